// JPEG pictures: an RGB pixel buffer encoded through libjpeg and written as a whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Platform;

// An RGB picture, 3 bytes a pixel, rows from the top.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The JPEG bytes of a picture (quality 0..100); empty for an empty picture.
std::string encode_jpeg(const RgbPicture& picture, int quality);

// Decodes JPEG bytes; no value when they are no JPEG picture.
std::optional<RgbPicture> decode_jpeg(std::string_view bytes);

// Writes the picture at a Windows path, beside the old file and renamed over it; false when it
// cannot be written.
bool write_jpeg(const Platform& p, std::string_view path, const RgbPicture& picture, int quality = 90);

}  // namespace platform
