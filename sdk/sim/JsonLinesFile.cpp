/*
 * Takes lines from callers into a bounded queue and lets one writer thread do the disk work.
 * `Append` only counts and queues; `Run` swaps the whole queue out, lets go of the mutex, has
 * `WriteBatch` append it and `ReportWrite` log a change between working and failing, then locks
 * again to add up the counters. `settledCount_` rises for written and dropped lines alike, and
 * `Flush` waits on it.
 */
#include "sdk/sim/JsonLinesFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace sdk {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::string service)
    : JsonLinesFile(std::move(path), std::move(service), Options{}) {}

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::string service, Options options)
    : path_(std::move(path)), service_(std::move(service)), options_(options) {
    writer_ = std::thread([this] { Run(); });
}

JsonLinesFile::~JsonLinesFile() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the writer cannot test the flag and fall asleep between the
        // change and the notify.
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void JsonLinesFile::Append(std::string line) {
    bool wakeWriter = false;
    {
        std::lock_guard lock(mutex_);
        ++appended_;
        if (queue_.size() >= options_.capacity) {
            ++dropped_;
            // A dropped line counts as settled, or a flush would wait for a line that never
            // reaches the writer.
            ++settledCount_;
            if (!queueFullReported_) {
                queueFullReported_ = true;
                engine::Log::Error(service_ + ": " + path_.string() +
                                   " is not keeping up; new events are dropped until it does");
            }
            return;
        }
        queueFullReported_ = false;
        queue_.push_back(std::move(line));
        // At half capacity the writer is woken early, at 2048 lines with the default 4096; below
        // that it waits out its interval.
        wakeWriter = queue_.size() * 2 >= options_.capacity;
    }
    if (wakeWriter) wake_.notify_one();
}

bool JsonLinesFile::Flush(std::chrono::milliseconds budget) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = appended_;
    flushAsked_ = true;
    wake_.notify_one();
    return settled_.wait_for(lock, budget, [&] { return settledCount_ >= target; });
}

std::uint64_t JsonLinesFile::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::uint64_t JsonLinesFile::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void JsonLinesFile::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, options_.flushInterval, [&] {
            return stopping_ || flushAsked_ || queue_.size() * 2 >= options_.capacity;
        });
        flushAsked_ = false;
        // Taken with the batch under one lock: a stop that comes during the write gets another
        // round, which takes the lines queued meanwhile.
        const bool last = stopping_;
        std::deque<std::string> batch;
        batch.swap(queue_);
        if (!batch.empty()) {
            lock.unlock();
            std::string error;
            const bool ok = WriteBatch(batch, error);
            ReportWrite(ok, error);
            lock.lock();
            (ok ? written_ : dropped_) += batch.size();
            settledCount_ += batch.size();
        }
        settled_.notify_all();
        if (last) return;
    }
}

bool JsonLinesFile::WriteBatch(const std::deque<std::string>& batch, std::string& error) {
    std::error_code ignored;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    // A batch the disk refused halfway must leave no half line for the next one to follow.
    std::error_code noFile;
    const std::uintmax_t sizeBefore = std::filesystem::file_size(path_, noFile);
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (const std::string& line : batch) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
            std::fputc('\n', file) == EOF) {
            ok = false;
            break;
        }
    }
    // Stdio buffers the lines, so a full disk may show only here or at the close.
    if (std::fflush(file) != 0) ok = false;
    if (!ok) error = std::strerror(errno);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    // Cuts a failed batch away whole: a file of 100 bytes that took 30 more goes back to 100, and
    // a file this batch created goes to 0.
    if (!ok && std::filesystem::is_regular_file(path_, ignored)) {
        std::filesystem::resize_file(path_, noFile ? 0 : sizeBefore, ignored);
    }
    return ok;
}

void JsonLinesFile::ReportWrite(bool ok, const std::string& error) {
    // Logs only when the outcome changes, so a run of failed batches gives one error line.
    if (ok == !writeFailing_) return;
    writeFailing_ = !ok;
    if (writeFailing_) {
        engine::Log::Error(service_ + ": cannot write to " + path_.string() + " (" + error +
                           "); events are dropped until it can");
    } else {
        engine::Log::Info(service_ + ": writing to " + path_.string() + " works again");
    }
}

}  // namespace sdk
