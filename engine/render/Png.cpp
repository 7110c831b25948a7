/*
 * Turns RGBA pixels into PNG bytes without compressing them, so the output is slightly larger than
 * the raw pixels. `Encode` lays out the rows, wraps them in a zlib stream of stored blocks that
 * ends in an Adler-32, and frames header, data and end as chunks, each with its own CRC-32.
 * `Write` puts the result in a file.
 */
#include "engine/render/Png.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

const std::array<std::uint32_t, 256>& CrcTable() {
    // Built once, on the first call. Each entry is the effect of eight shifts on one byte value,
    // so `Crc32` needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Highest byte first, as PNG and the zlib checksum need: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                           static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the CRC covers the type and data only.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Png::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Inverting on the way in and out lets an earlier result passed as `crc` continue over the next
// bytes.
std::uint32_t Png::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// The sums start at 1 and 0, so empty input gives 1 and the single byte 97 gives 98 in both
// halves.
std::uint32_t Png::Adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size;) {
        // 5552 bytes is the most that can be summed before b may pass 2^32.
        std::size_t end = std::min(size, i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> Png::Encode(const PixelImage& image, bool alpha) {
    const std::size_t width = static_cast<std::size_t>(std::max(image.width, 0));
    const std::size_t height = static_cast<std::size_t>(std::max(image.height, 0));
    const std::size_t channels = alpha ? 4 : 3;
    // With too few bytes for its size, the image is encoded as all zeros instead of being read
    // past its end.
    const bool complete = image.rgba.size() >= width * height * 4;

    // Each row: filter type 0, then the pixels as they are.
    std::vector<std::uint8_t> raw;
    raw.reserve(height * (1 + width * channels));
    for (std::size_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* p = complete ? &image.rgba[(y * width + x) * 4] : nullptr;
            for (std::size_t c = 0; c < channels; ++c) raw.push_back(p ? p[c] : 0);
        }
    }

    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so even empty data gets its final block. A block's length has
    // 16 bits: 100000 bytes split into 65535 and 34465.
    do {
        std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        bool last = offset + length == raw.size();
        zlib.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00: stored
        // Deflate wants the length low byte first, then its complement, unlike the big-endian
        // numbers around it.
        zlib.insert(zlib.end(),
                    {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                     static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // The checksum is over the raw rows, not the block headers.
    Put32(zlib, Adler32(raw.data(), raw.size()));

    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // Eight bits per channel, then colour type 6 for RGBA or 2 for RGB; the zeros are deflate,
    // standard filtering and no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(alpha ? 6 : 2), 0, 0, 0});

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", zlib);
    Chunk(out, "IEND", {});
    return out;
}

bool Png::Write(const std::string& path, const PixelImage& image, bool alpha, std::string* error) {
    // Tested before the file is opened, as opening truncates whatever is already at the path.
    if (image.empty()) {
        if (error) *error = path + ": there is no picture to write";
        return false;
    }
    std::vector<std::uint8_t> bytes = Encode(image, alpha);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        if (error) *error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
