/*
 * Turns a canvas's pixels into picture bytes and passes them to the platform's file writers. An
 * empty canvas is refused before any file is touched. The BMP is built whole in memory and written
 * in one call, while the JPEG path only unpacks the pixels and leaves compression to the platform.
 * A canvas colour keeps red in its lowest byte, so the two paths store its bytes in opposite
 * orders.
 */
#include "gui/picture_file.h"

#include "gui/canvas.h"
#include "platform/files.h"
#include "platform/jpeg_file.h"

namespace gui {

namespace {

// Low byte first on any machine, as BMP requires: 0x1234 goes out as 34 12.
void put16(std::string& out, std::uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::string encode_bmp(const Canvas& canvas) {
  if (canvas.empty()) return {};
  const std::uint32_t w = std::uint32_t(canvas.width()), h = std::uint32_t(canvas.height());
  // Rounds up to a multiple of four: w = 5 needs 15 bytes, and 18 masked gives 16.
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  const std::uint32_t image = stride * h, offset = 14 + 40;
  std::string out;
  out.reserve(offset + image);
  // File header, then the 40-byte info header.
  out += "BM";
  put32(out, offset + image);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, w);
  put32(out, h);  // positive: rows from the bottom
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // uncompressed
  put32(out, image);
  put32(out, 3780);  // 96 pixels an inch, in pixels a metre
  put32(out, 3780);
  put32(out, 0);
  put32(out, 0);
  // Reused for each row; the pixel loop stops at 3 * w, so the padding stays zero.
  std::string row(stride, '\0');
  // Testing before the decrement lets the unsigned y reach 0 without wrapping.
  for (std::uint32_t y = h; y-- > 0;) {
    const std::uint32_t* in = canvas.row(int(y));
    for (std::uint32_t x = 0; x < w; ++x) {
      const Color c = in[x];
      row[3 * x] = char((c >> 16) & 0xFF);  // blue, green, red
      row[3 * x + 1] = char((c >> 8) & 0xFF);
      row[3 * x + 2] = char(c & 0xFF);
    }
    out += row;
  }
  return out;
}

bool write_bmp(const platform::Platform& p, std::string_view path, const Canvas& canvas) {
  const std::string bytes = encode_bmp(canvas);
  return !bytes.empty() && platform::write_file_atomic(p, path, bytes);
}

bool write_jpeg(const platform::Platform& p, std::string_view path, const Canvas& canvas, int quality) {
  if (canvas.empty()) return false;
  platform::RgbPicture picture;
  picture.width = canvas.width();
  picture.height = canvas.height();
  picture.pixels.resize(std::size_t(picture.width) * picture.height * 3);
  std::uint8_t* out = picture.pixels.data();
  const std::uint32_t* in = canvas.pixels();
  for (std::size_t k = 0, n = std::size_t(picture.width) * picture.height; k < n; ++k) {
    out[3 * k] = std::uint8_t(in[k]);
    out[3 * k + 1] = std::uint8_t(in[k] >> 8);
    out[3 * k + 2] = std::uint8_t(in[k] >> 16);
  }
  return platform::write_jpeg(p, path, picture, quality);
}

}  // namespace gui
