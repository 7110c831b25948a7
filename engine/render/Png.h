#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// PNG files of our own making: 8-bit RGB or RGBA, unfiltered rows in stored (uncompressed)
/// deflate blocks. Big, but it needs no library and every viewer reads it.
class Png {
public:
    /// The file's bytes; without `alpha` the alpha channel is dropped.
    static std::vector<std::uint8_t> Encode(const PixelImage& image, bool alpha = false);
    /// False, with `error` naming the file and the cause, when it cannot be written.
    static bool Write(const std::string& path, const PixelImage& image, bool alpha = false,
                      std::string* error = nullptr);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
