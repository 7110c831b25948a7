/*
 * Turns the bytes of a PNG back into RGBA pixels, checking them on the way. DecodeStoredPng walks
 * the chunks, joins the IDAT data into one zlib stream, unpacks its stored blocks and then strips
 * the filter byte from each row. Failures are recorded as test failures; those that make further
 * decoding pointless also return nullopt.
 */
#pragma once

// A reader for the PNG files our writer makes, written from the file format rather than from the
// writer: zlib with stored blocks only, rows unfiltered. Anything malformed fails the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace engine::test {

// Reads four bytes, most significant first. The casts come before the shifts because a byte
// promoted to int could overflow when shifted by 24.
inline std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// channels is an output, set from the header chunk to 4 or 3, or to 0 for another colour type.
inline std::optional<PixelImage> DecodeStoredPng(const std::vector<std::uint8_t>& file,
                                                 int& channels) {
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) {
        ADD_FAILURE() << "no PNG signature";
        return std::nullopt;
    }
    PixelImage image;
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    for (std::size_t at = 8; at < file.size() && !ended;) {
        // Even an empty chunk takes 12 bytes: length, type and CRC, four each.
        if (at + 12 > file.size()) {
            ADD_FAILURE() << "truncated chunk";
            return std::nullopt;
        }
        std::uint32_t length = Be32(&file[at]);
        std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data but not the length field, hence the start at +4 and
        // the 4 extra bytes.
        EXPECT_EQ(Be32(data + length), Png::Crc32(&file[at + 4], length + 4)) << type << " CRC";
        if (type == "IHDR") {
            image.width = static_cast<int>(Be32(data));
            image.height = static_cast<int>(Be32(data + 4));
            EXPECT_EQ(data[8], 8) << "bit depth";
            // Colour type 6 is RGBA and 2 is RGB.
            channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, at any byte.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    EXPECT_TRUE(ended) << "no IEND";
    // Two header bytes and a four-byte checksum are the minimum. The header read as one number
    // must divide by 31, as 0x7801 = 31 × 991 does, and the low four bits name deflate.
    if (zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) {
        ADD_FAILURE() << "bad zlib header";
        return std::nullopt;
    }
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > zlib.size()) {
            ADD_FAILURE() << "truncated deflate block";
            return std::nullopt;
        }
        last = zlib[at] & 1;
        EXPECT_EQ((zlib[at] >> 1) & 3, 0) << "only stored blocks are expected";
        // Deflate stores lengths low byte first, unlike the PNG fields around it; the complement
        // that follows guards the length.
        std::uint16_t len = zlib[at + 1] | zlib[at + 2] << 8;
        std::uint16_t nlen = zlib[at + 3] | zlib[at + 4] << 8;
        EXPECT_EQ(static_cast<std::uint16_t>(~len), nlen);
        at += 5;
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    // After the last block comes the checksum of the unpacked bytes, high byte first.
    EXPECT_EQ(Be32(&zlib[at]), Png::Adler32(raw.data(), raw.size()));

    // Each row starts with a filter byte: 320 RGBA pixels take 1 + 1280 = 1281 bytes.
    const std::size_t stride =
        1 + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(channels);
    if (raw.size() != stride * static_cast<std::size_t>(image.height)) {
        ADD_FAILURE() << "image data is " << raw.size() << " bytes, not " << stride * image.height;
        return std::nullopt;
    }
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * stride];
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                row + 1 + static_cast<std::size_t>(x) * static_cast<std::size_t>(channels);
            // Pixels without alpha become opaque, so callers can step by four either way.
            image.rgba.insert(image.rgba.end(),
                              {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t(255)});
        }
    }
    return image;
}

}  // namespace engine::test
