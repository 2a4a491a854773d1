/*
 * Turns the stored GIF, PNG and JPEG bytes into canvases for the help window's images.
 * load_pictures walks the window's images and asks picture_pixels for each visible one that has no
 * picture yet. That looks the name up in the stored table, has decode_picture choose a decoder by
 * the leading bytes, and keeps the resulting canvas in a process-wide cache shared by all callers.
 * The decoders return an RgbPicture of three bytes per pixel, or nothing when the data is
 * malformed or of a kind they do not take.
 */
#include "help/pictures.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/canvas.h"

namespace help {

namespace {

using platform::RgbPicture;

// Pictures larger than this are refused: the stored ones are at most 1000 x 450.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 24;

// Fills the picture with 255, so pixels a decoder never writes stay white. The GIF reader relies
// on this for the part of the screen its image does not cover.
bool sized(RgbPicture& p, std::int64_t w, std::int64_t h) {
  if (w < 1 || h < 1 || w * h > kMaxPixels) return false;
  p.width = int(w);
  p.height = int(h);
  p.pixels.assign(std::size_t(w * h * 3), 255);
  return true;
}

// The bytes go through uint8_t because a plain char may be signed and would extend its sign into
// the higher bits. Neither reader checks the range; the caller must have done so.
unsigned u16le(std::string_view b, std::size_t at) { return unsigned(std::uint8_t(b[at])) | unsigned(std::uint8_t(b[at + 1])) << 8; }
std::uint32_t u32be(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// GIF: the first image of the file, drawn on its logical screen (white where it does not reach).
// The LZW codes are read least significant bit first, growing from min size + 1 up to 12 bits.
class GifReader {
 public:
  explicit GifReader(std::string_view b) : b_(b) {}

  std::optional<RgbPicture> read() {
    if (b_.size() < 13 || (b_.substr(0, 6) != "GIF87a" && b_.substr(0, 6) != "GIF89a")) return std::nullopt;
    RgbPicture pic;
    if (!sized(pic, u16le(b_, 6), u16le(b_, 8))) return std::nullopt;
    // The signature and screen header take 13 bytes; a global colour table, when bit 7 of the
    // flags announces one, follows directly and moves at_ past itself.
    at_ = 13;
    const unsigned flags = std::uint8_t(b_[10]);
    if ((flags & 0x80) && !table(global_, flags)) return std::nullopt;
    while (at_ < b_.size()) {
      const auto kind = std::uint8_t(b_[at_++]);
      if (kind == 0x3B) break;
      if (kind == 0x21) {
        // at_ stands on the extension's label, so its sub-blocks start one byte later. Extensions
        // are passed over unread, their transparency settings included.
        if (at_ >= b_.size() || !skip_blocks(at_ + 1)) return std::nullopt;
        continue;
      }
      if (kind != 0x2C) return std::nullopt;
      return image(pic) ? std::optional<RgbPicture>(std::move(pic)) : std::nullopt;
    }
    return std::nullopt;  // no image in the file
  }

 private:
  bool table(std::vector<std::uint8_t>& t, unsigned flags) {
    // The low three flag bits give the table size: 0 means 2 colours in 6 bytes, 7 means 256
    // colours in 768 bytes.
    const std::size_t n = std::size_t(3) << ((flags & 7) + 1);
    if (at_ + n > b_.size()) return false;
    t.assign(b_.begin() + std::ptrdiff_t(at_), b_.begin() + std::ptrdiff_t(at_ + n));
    at_ += n;
    return true;
  }
  // Sub-blocks from `from` up to the empty one; their bytes appended to `out` when given.
  bool skip_blocks(std::size_t from, std::string* out = nullptr) {
    at_ = from;
    while (at_ < b_.size()) {
      const std::size_t n = std::uint8_t(b_[at_++]);
      if (n == 0) return true;
      if (at_ + n > b_.size()) return false;
      // Joining the sub-blocks matters for image data, as an LZW code may straddle the boundary
      // between two of them.
      if (out) out->append(b_.substr(at_, n));
      at_ += n;
    }
    return false;
  }

  bool image(RgbPicture& pic) {
    // Nine bytes of descriptor and at least the one byte of the minimum code size must follow.
    if (at_ + 10 > b_.size()) return false;
    const unsigned left = u16le(b_, at_), top = u16le(b_, at_ + 2), w = u16le(b_, at_ + 4), h = u16le(b_, at_ + 6);
    const unsigned flags = std::uint8_t(b_[at_ + 8]);
    at_ += 9;
    std::vector<std::uint8_t> local;
    if ((flags & 0x80) && !table(local, flags)) return false;
    // A local table replaces the global one for this image. With neither present the image is
    // refused.
    const auto& colours = (flags & 0x80) ? local : global_;
    if (colours.empty() || at_ >= b_.size()) return false;
    const unsigned min_size = std::uint8_t(b_[at_]);
    // The first codes are min_size + 1 bits wide, so 11 is the largest size that stays within
    // 12-bit codes.
    if (min_size < 2 || min_size > 11) return false;
    std::string data;
    if (!skip_blocks(at_ + 1, &data)) return false;
    std::vector<std::uint8_t> indices;
    if (!lzw(data, min_size, std::size_t(w) * h, indices)) return false;
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
    // every 2nd from 1.
    std::vector<unsigned> rows;
    // rows maps the k-th stored row to its place in the image. Ten interlaced rows give 0, 8, 4,
    // 2, 6, 1, 3, 5, 7, 9.
    if (flags & 0x40) {
      static constexpr unsigned kPass[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
      for (const auto& pass : kPass)
        for (unsigned r = pass[0]; r < h; r += pass[1]) rows.push_back(r);
    } else {
      for (unsigned r = 0; r < h; ++r) rows.push_back(r);
    }
    // With a width of zero there are no indices, so the division by w is never reached.
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const unsigned x = left + unsigned(k % w), y = top + rows[k / w];
      const std::size_t c = std::size_t(indices[k]) * 3;
      // Pixels beyond the screen and indices beyond the colour table are dropped, leaving white,
      // and do not fail the picture.
      if (x >= unsigned(pic.width) || y >= unsigned(pic.height) || c + 2 >= colours.size()) continue;
      std::memcpy(&pic.pixels[(std::size_t(y) * unsigned(pic.width) + x) * 3], &colours[c], 3);
    }
    return true;
  }

  // Decodes up to `count` colour indices; a stream that ends early leaves the rest at 0.
  static bool lzw(const std::string& data, unsigned min_size, std::size_t count, std::vector<std::uint8_t>& out) {
    // For min_size 2 the colours are codes 0 to 3, clear is 4, stop is 5, and the first string
    // defined is 6, read with 3-bit codes.
    const unsigned clear = 1u << min_size, stop = clear + 1;
    std::vector<std::uint16_t> prefix(4096);
    std::vector<std::uint8_t> suffix(4096), first(4096), stack;
    for (unsigned c = 0; c < clear; ++c) suffix[c] = first[c] = std::uint8_t(c);
    // 4096 in previous means that no code has come since the last clear; real codes end at 4095.
    unsigned size = min_size + 1, next = clear + 2, previous = 4096;
    std::uint32_t bits = 0;
    unsigned have = 0;
    std::size_t at = 0;
    out.clear();
    out.reserve(count);
    while (out.size() < count) {
      while (have < size && at < data.size()) bits |= std::uint32_t(std::uint8_t(data[at++])) << have, have += 8;
      if (have < size) break;
      const unsigned code = bits & ((1u << size) - 1);
      bits >>= size;
      have -= size;
      if (code == clear) {
        size = min_size + 1, next = clear + 2, previous = 4096;
        continue;
      }
      if (code == stop) break;
      unsigned walk = code;
      // The first code after a clear must be a plain colour, and it defines no string because
      // there is nothing before it to extend.
      if (previous == 4096) {
        if (code >= clear) return false;
        out.push_back(std::uint8_t(code));
        previous = code;
        continue;
      }
      if (code > next || (code == next && next >= 4096)) return false;
      stack.clear();
      // Example with min_size 2: after colour 1, code 6 arrives while 6 is still undefined. It
      // stands for 1 1, and is entered in the table below.
      if (code == next) {  // the code being defined: the previous string and its own first byte
        stack.push_back(first[previous]);
        walk = previous;
      }
      // Walks from the last byte of the string to its first. Each prefix is lower than the code it
      // belongs to, so the walk ends at a colour.
      while (walk >= clear) {
        stack.push_back(suffix[walk]);
        walk = prefix[walk];
      }
      stack.push_back(std::uint8_t(walk));
      // A full table stays as it is and keeps serving codes until the next clear.
      if (next < 4096) {
        prefix[next] = std::uint16_t(previous);
        suffix[next] = std::uint8_t(walk);
        first[next] = first[previous];
        ++next;
        // The width grows as soon as the next free code needs another bit: with 3-bit codes,
        // defining 7 makes next 8 and the following code is read with 4 bits.
        if (next == (1u << size) && size < 12) ++size;
      }
      for (auto it = stack.rbegin(); it != stack.rend() && out.size() < count; ++it) out.push_back(*it);
      previous = code;
    }
    out.resize(count, 0);
    return true;
  }

  std::string_view b_;
  std::size_t at_ = 0;
  std::vector<std::uint8_t> global_;
};

// The Paeth predictor of the PNG filters.
std::uint8_t paeth(int a, int b, int c) {
  // a is the left byte, b the one above, c the one above left. The order of the tests settles ties
  // as PNG requires: a before b before c. For 10, 20, 15 the estimate is 15 and c is taken.
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::optional<RgbPicture> decode_gif(std::string_view bytes) { return GifReader(bytes).read(); }

// PNG of 8-bit channels, not interlaced: grey, RGB, palette, grey with alpha, RGBA (alpha is
// laid on white). Every chunk's CRC is checked.
std::optional<RgbPicture> decode_png(std::string_view b) {
  if (b.size() < 8 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n") return std::nullopt;
  std::size_t at = 8;
  std::uint32_t w = 0, h = 0;
  int type = -1;
  std::string idat;
  std::string_view palette;
  bool ended = false;
  while (at + 12 <= b.size() && !ended) {
    const std::uint32_t n = u32be(b, at);
    // The loop condition guarantees 12 bytes of chunk framing, so the subtraction cannot wrap.
    if (n > b.size() - at - 12) return std::nullopt;
    const std::string_view kind = b.substr(at + 4, 4), data = b.substr(at + 8, n);
    // The checksum covers the four kind bytes and the data, but not the length.
    const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), uInt(n + 4));
    if (crc != u32be(b, at + 8 + n)) return std::nullopt;
    at += 12 + std::size_t(n);
    if (kind == "IHDR") {
      if (n < 13) return std::nullopt;
      w = u32be(data, 0), h = u32be(data, 4);
      // These are bit depth, compression, filter and interlace method.
      if (data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0) return std::nullopt;
      type = std::uint8_t(data[9]);
    } else if (kind == "PLTE") {
      palette = data;
    } else if (kind == "IDAT") {
      // The chunks together hold one zlib stream, so they are joined before inflating.
      idat.append(data);
    } else if (kind == "IEND") {
      ended = true;
    }
  }
  const int channels = type == 0 ? 1 : type == 2 ? 3 : type == 3 ? 1 : type == 4 ? 2 : type == 6 ? 4 : 0;
  RgbPicture pic;
  // A file without its IEND chunk is refused, as is a palette picture without a palette.
  if (!ended || channels == 0 || (type == 3 && palette.empty()) || !sized(pic, w, h)) return std::nullopt;
  const std::size_t stride = std::size_t(w) * std::size_t(channels);
  // Each row carries a filter byte in front: 10 x 4 RGB pixels need 31 * 4 = 124 bytes, and the
  // stream must inflate to exactly that.
  std::vector<std::uint8_t> raw((stride + 1) * h);
  uLongf got = uLongf(raw.size());
  if (::uncompress(raw.data(), &got, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())) != Z_OK ||
      got != raw.size())
    return std::nullopt;
  // Zeros stand in for the row above the first one.
  std::vector<std::uint8_t> line(stride), above(stride, 0);
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* in = &raw[y * (stride + 1)];
    const int filter = in[0];
    if (filter > 4) return std::nullopt;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= std::size_t(channels) ? line[i - std::size_t(channels)] : 0, up = above[i];
      const int c = i >= std::size_t(channels) ? above[i - std::size_t(channels)] : 0;
      const int pred = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? up : filter == 3 ? (a + up) / 2 : paeth(a, up, c);
      // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
      line[i] = std::uint8_t(in[1 + i] + pred);
    }
    std::uint8_t* o = &pic.pixels[std::size_t(y) * w * 3];
    for (std::uint32_t x = 0; x < w; ++x, o += 3) {
      const std::uint8_t* p = &line[std::size_t(x) * std::size_t(channels)];
      if (type == 3) {
        // Unlike in the GIF reader, an index outside the palette refuses the whole picture. Two
        // colours take 6 bytes, so index 2 fails.
        if (std::size_t(p[0]) * 3 + 2 >= palette.size()) return std::nullopt;
        for (int k = 0; k < 3; ++k) o[k] = std::uint8_t(palette[std::size_t(p[0]) * 3 + std::size_t(k)]);
      } else if (channels <= 2) {
        o[0] = o[1] = o[2] = p[0];
      } else {
        std::memcpy(o, p, 3);
      }
      if (channels == 2 || channels == 4) {  // alpha over white
        const int alpha = p[channels - 1];
        // Adding 127 rounds to nearest: a value of 30 at alpha 200 gives 20152 / 255 = 79.
        for (int k = 0; k < 3; ++k) o[k] = std::uint8_t((o[k] * alpha + 255 * (255 - alpha) + 127) / 255);
      }
    }
    // The finished row becomes the row above. The old contents left in line are overwritten before
    // they are read.
    above.swap(line);
  }
  return pic;
}

std::optional<RgbPicture> decode_picture(std::string_view bytes) {
  // Input shorter than a signature simply fails to match, so empty data yields nothing.
  if (bytes.substr(0, 3) == "GIF") return decode_gif(bytes);
  if (bytes.substr(0, 4) == "\x89PNG") return decode_png(bytes);
  if (bytes.substr(0, 2) == "\xFF\xD8") return platform::decode_jpeg(bytes);
  return std::nullopt;
}

const StoredPicture* stored_picture(std::string_view name) {
  // The result points into kStoredPictures itself; picture_pixels subtracts the table's start from
  // it to get the cache index.
  for (int i = 0; i < kStoredPictureCount; ++i)
    if (name == kStoredPictures[i].name) return &kStoredPictures[i];
  return nullptr;
}

std::shared_ptr<const gui::Canvas> picture_pixels(std::string_view name) {
  // The pictures are constants of the program: each is decoded once for the whole process.
  static std::vector<std::shared_ptr<const gui::Canvas>> decoded(static_cast<std::size_t>(kStoredPictureCount));
  const StoredPicture* p = stored_picture(name);
  if (!p) return nullptr;
  auto& slot = decoded[std::size_t(p - kStoredPictures)];
  if (!slot) {
    const auto pic = decode_picture(p->bytes());
    // The slot stays empty after a failure, so a later call decodes again.
    if (!pic) return nullptr;
    auto c = std::make_shared<gui::Canvas>(pic->width, pic->height);
    const std::uint8_t* o = pic->pixels.data();
    for (int y = 0; y < pic->height; ++y)
      for (int x = 0; x < pic->width; ++x, o += 3) c->set_pixel(x, y, gui::Color(o[0] | o[1] << 8 | o[2] << 16));
    // The slot is filled after the last pixel is set; from then on the canvas is shared as const.
    slot = std::move(c);
  }
  return slot;
}

void load_pictures(State& st) {
  const auto& h = st.forms.help;
  // While the window is hidden nothing is decoded. Code that makes an image visible has to call
  // this afterwards for its pixels to appear.
  if (!h.visible) return;
  for (gui::Image* image : h.pictures)
    if (image->visible && !image->picture) image->picture = picture_pixels(image->name());
}

}  // namespace help
