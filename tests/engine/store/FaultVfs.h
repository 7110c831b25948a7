#pragma once

#include "engine/store/Prefs.h"

#include <sqlite3.h>

#include <atomic>

namespace engine::store_test {

// A shim over the default VFS that counts xWrite, xSync and xTruncate calls and fails chosen
// ones, fails the first reads, and can stand for a read-only directory.
namespace fault {

inline constexpr const char* kVfsName = "dino-fault";

inline std::atomic<bool> armed{false};
inline std::atomic<int> calls{0};
inline int firstFailure = 0;
inline bool sticky = false;
inline int writeError = SQLITE_IOERR_WRITE;
/// Reads that fail before the first one that works, as a flaky device gives at open.
inline std::atomic<int> failingReads{0};
/// Writes are refused, and no file can be made beside the store, as in a read-only directory.
inline std::atomic<bool> readOnlyDirectory{false};
inline sqlite3_vfs* real = nullptr;

/// Counts from zero; the `first`th call (1-based) fails, and every later one when `always`.
/// `first` 0 only counts.
inline void Arm(int first, bool always = false, int error = SQLITE_IOERR_WRITE) {
    calls = 0;
    firstFailure = first;
    sticky = always;
    writeError = error;
    armed = true;
}
inline void Disarm() {
    armed = false;
}

inline bool Fails() {
    if (!armed) return false;
    const int call = ++calls;
    return firstFailure > 0 && (call == firstFailure || (sticky && call > firstFailure));
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

inline const sqlite3_io_methods kMethods = {
    2,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
        if (failingReads > 0 && failingReads.fetch_sub(1) > 0) return SQLITE_IOERR_READ;
        return Real(f)->pMethods->xRead(Real(f), data, n, at);
    },
    [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        if (readOnlyDirectory) return SQLITE_READONLY;
        return Fails() ? writeError : Real(f)->pMethods->xWrite(Real(f), data, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        return Fails() ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
    },
    [](sqlite3_file* f, int flags) {
        return Fails() ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        // The index of the write-ahead log is a file beside the store.
        if (readOnlyDirectory) return SQLITE_CANTOPEN;
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    },
    nullptr,
    nullptr,
};

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    file->pMethods = nullptr;
    if (readOnlyDirectory) {
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        // As the default VFS does for a file it may not write: it opens it for reading.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    file->pMethods = shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}

/// Store options that open through the shim, registered on first use.
inline const PrefsOptions& Options() {
    static sqlite3_vfs vfs;
    static const PrefsOptions options = [] {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = kVfsName;
        vfs.szOsFile = int(sizeof(File)) + real->szOsFile;
        vfs.xOpen = &Open;
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            if (readOnlyDirectory) return SQLITE_IOERR_DELETE;
            return real->xDelete(real, name, syncDir);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real->xAccess(real, name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return real->xFullPathname(real, name, size, out);
        };
        sqlite3_vfs_register(&vfs, 0);
        // The writer never checkpoints, so every counted call comes from the writes and the close.
        return PrefsOptions{.vfs = kVfsName, .checkpointPages = 1 << 30};
    }();
    return options;
}

}  // namespace fault

}  // namespace engine::store_test
