// The help window's stored pictures: their bytes are embedded in the program in each picture's
// own format (GIF, JPEG or PNG) and decoded in memory; no picture file is read at run time.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/jpeg_file.h"

struct State;
namespace gui {
class Canvas;
}

namespace help {

// One embedded picture: the window's name for it, its format ("gif", "jpg" or "png") and bytes.
struct StoredPicture {
  const char* name;
  const char* format;
  const unsigned char* begin;
  const unsigned char* end;
  std::string_view bytes() const { return {reinterpret_cast<const char*>(begin), std::size_t(end - begin)}; }
};
extern const StoredPicture kStoredPictures[];
extern const int kStoredPictureCount;

// The embedded picture of that name; null when the program holds none.
const StoredPicture* stored_picture(std::string_view name);

// Decoders of the three formats; no value for bytes that are not a picture they can read
// (truncated, corrupt, or a kind they do not take: an interlaced PNG, a PNG of 16-bit channels).
std::optional<platform::RgbPicture> decode_gif(std::string_view bytes);
std::optional<platform::RgbPicture> decode_png(std::string_view bytes);
// By the bytes' own signature, whatever the stored format name says.
std::optional<platform::RgbPicture> decode_picture(std::string_view bytes);

// The pixels of the stored picture of that name, decoded at the first call; null when the program
// holds no such picture or its bytes cannot be decoded.
std::shared_ptr<const gui::Canvas> picture_pixels(std::string_view name);
// While the window is shown: gives each shown image control of the picture panel that has none
// the pixels of its stored picture. Called when the window is shown and after each topic, so
// that only the pictures someone looks at are ever decoded.
void load_pictures(State& st);

}  // namespace help
