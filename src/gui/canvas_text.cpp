// The canvas's text: faces found by fontconfig, glyphs rendered monochrome by FreeType and kept
// in one process-wide cache. The placement rules are written in canvas.h.
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <ft2build.h>
#include <freetype/freetype.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "gui/canvas.h"
#include "platform/encoding.h"

namespace gui {

namespace {

// The Japanese-capable face that stands in for unknown names and missing characters.
constexpr const char* kFallbackFamily = "IPAGothic";

// One rendered glyph: a byte a pixel (0 or 1), rows from the top.
struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<std::uint8_t> bits;
};

// A face at one pixel size with its glyphs.
struct SizedFace {
  FT_Face face = nullptr;
  std::map<char32_t, Glyph> glyphs;
};

// A loaded font: the face of its name and the fallback face, at one size.
struct LoadedFont {
  SizedFace main;
  SizedFace fallback;  // null face when main is the fallback itself
  int ascent = 0, descent = 0;
  std::string problem;  // a message when no face or only a stand-in was found
};

// The file of the face fontconfig matches for a family, when its family is that name.
std::string face_file(FcConfig* config, const std::string& family_utf8, bool accept_any_japanese) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  if (accept_any_japanese)
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  else
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_utf8.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  std::string file;
  bool accepted = false;
  FcChar8* value = nullptr;
  if (accept_any_japanese) {
    FcLangSet* langs = nullptr;
    accepted = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
               FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
  } else {
    for (int k = 0; FcPatternGetString(match, FC_FAMILY, k, &value) == FcResultMatch; ++k)
      if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family_utf8.c_str())) == 0) accepted = true;
  }
  if (accepted && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
    file = reinterpret_cast<const char*>(value);
  FcPatternDestroy(match);
  return file;
}

// The em of a font size in points at 96 pixels an inch, rounded to the nearest pixel.
int em_pixels(int size) { return std::max(1, (std::abs(size) * 96 + 36) / 72); }

class FontCache {
 public:
  static FontCache& instance() {
    static FontCache cache;
    return cache;
  }
  std::mutex mutex;

  // The font of a name (UTF-8) and size; its problem says why no face is there.
  LoadedFont& font(const std::string& name, int size) {
    auto key = std::make_pair(name, em_pixels(size));
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return *it->second;
    auto loaded = std::make_unique<LoadedFont>();
    load(*loaded, name, key.second);
    return *fonts_.emplace(key, std::move(loaded)).first->second;
  }

 private:
  // A fontconfig configuration of our own, so that its end touches no other user of fontconfig
  // (the display's toolkit).
  // fontconfig does not survive a failed allocation while it loads its configuration (it
  // crashes): under a tight address space it is started only when room is left for it.
  FontCache() : config_(room_for_fonts() ? FcInitLoadConfigAndFonts() : nullptr) {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  static bool room_for_fonts() {
    constexpr std::size_t kRoom = std::size_t(96) << 20;
    void* p = mmap(nullptr, kRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    munmap(p, kRoom);
    return true;
  }
  // Faces live as long as the process: glyphs are wanted until the end. At the exit the
  // library goes with its faces, and the configuration with its fonts.
  ~FontCache() {
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
    if (config_) FcConfigDestroy(config_);
  }

  FT_Face open(const std::string& file, int pixels) {
    if (!library_ || file.empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  void load(LoadedFont& f, const std::string& name, int pixels) {
    if (!library_ || !config_) {
      f.problem = "ERROR: the font library could not be started; no text is drawn";
      return;
    }
    std::string main_file = name.empty() ? std::string() : face_file(config_, name, false);
    std::string fallback_file = face_file(config_, kFallbackFamily, false);
    if (fallback_file.empty()) {
      // No IPA Gothic: any face fontconfig has for Japanese stands in, with a message.
      fallback_file = face_file(config_, "", true);
      f.problem = "ERROR: the font IPAGothic (fonts-ipafont-gothic) was not found";
      f.problem += fallback_file.empty() ? "; no text is drawn" : "; another face stands in";
    }
    if (main_file.empty() || main_file == fallback_file) {
      f.main.face = open(fallback_file, pixels);
    } else {
      f.main.face = open(main_file, pixels);
      f.fallback.face = open(fallback_file, pixels);
    }
    if (!f.main.face) {
      if (f.problem.empty()) f.problem = "ERROR: the font file could not be read; no text is drawn";
      return;
    }
    const FT_Size_Metrics& m = f.main.face->size->metrics;
    f.ascent = int((m.ascender + 63) >> 6);
    f.descent = int((-m.descender + 63) >> 6);
  }

  FcConfig* config_ = nullptr;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<LoadedFont>> fonts_;
};

// The thread of warm_text, joined at the process's end. It is made before the cache that its
// thread makes, so it is destroyed after it: an end that comes while the cache is still being
// made waits for it here.
struct WarmUp {
  std::thread thread;
  ~WarmUp() {
    if (thread.joinable()) thread.join();
  }
};

// Renders one character of a face; false when the face lacks it.
bool render(SizedFace& sized, char32_t ch, bool accept_missing, const Glyph*& out) {
  auto it = sized.glyphs.find(ch);
  if (it != sized.glyphs.end()) {
    out = &it->second;
    return true;
  }
  if (!sized.face) return false;
  FT_UInt index = FT_Get_Char_Index(sized.face, ch);
  if (index == 0 && !accept_missing) return false;
  Glyph g;
  if (FT_Load_Glyph(sized.face, index, FT_LOAD_TARGET_MONO) == 0 &&
      FT_Render_Glyph(sized.face->glyph, FT_RENDER_MODE_MONO) == 0) {
    const FT_GlyphSlot slot = sized.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.rows = int(bm.rows);
    g.advance = int((slot->advance.x + 32) >> 6);
    g.bits.resize(std::size_t(g.width) * g.rows);
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) g.bits[std::size_t(y) * g.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
  }
  out = &sized.glyphs.emplace(ch, std::move(g)).first->second;
  return true;
}

// The glyph of a character: from the main face, else from the fallback, else the main face's
// missing-glyph shape.
const Glyph* glyph_of(LoadedFont& f, char32_t ch) {
  const Glyph* g = nullptr;
  if (render(f.main, ch, false, g)) return g;
  if (f.fallback.face && render(f.fallback, ch, false, g)) return g;
  render(f.main, ch, true, g);
  return g;
}

// The code points of UTF-8 text (well formed: it comes from the CP932 conversion).
std::vector<char32_t> code_points(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

// A limited address space is shared with the load that follows: the fonts take their room first,
// on this thread, so that the load's allocations cannot starve fontconfig half-way.
bool address_space_limited() {
  rlimit r{};
  return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
}

}  // namespace

void warm_text() {
  static WarmUp warm;
  static std::once_flag started;
  std::call_once(started, [] {
    if (address_space_limited()) {
      FontCache::instance();
      return;
    }
    try {
      warm.thread = std::thread([] { FontCache::instance(); });
    } catch (const std::system_error&) {
      // No thread to spare: the first text makes the cache itself.
    }
  });
}

TextExtent Canvas::text_extent(std::string_view cp932) {
  FontCache& cache = FontCache::instance();
  std::lock_guard lock(cache.mutex);
  LoadedFont& f = cache.font(platform::cp932_to_utf8(font.name), font.size);
  text_problem_ = f.problem;
  if (!f.main.face) return {};
  TextExtent e{0, f.ascent + f.descent};
  for (char32_t ch : code_points(platform::cp932_to_utf8(cp932))) e.width += glyph_of(f, ch)->advance;
  return e;
}

bool Canvas::text_out(int x, int y, std::string_view cp932) {
  settle();
  if (x < -kCoordinateLimit || x > kCoordinateLimit || y < -kCoordinateLimit || y > kCoordinateLimit) return false;
  FontCache& cache = FontCache::instance();
  std::lock_guard lock(cache.mutex);
  LoadedFont& f = cache.font(platform::cp932_to_utf8(font.name), font.size);
  text_problem_ = f.problem;
  if (!f.main.face) return false;
  const std::vector<char32_t> chars = code_points(platform::cp932_to_utf8(cp932));
  std::vector<const Glyph*> glyphs;
  std::int64_t width = 0;
  for (char32_t ch : chars) {
    glyphs.push_back(glyph_of(f, ch));
    width += glyphs.back()->advance;
  }
  if (empty()) return true;
  if (brush.style == BrushStyle::solid) {
    const Color bc = brush.color & 0xFFFFFF;
    for (std::int64_t row = std::max<std::int64_t>(y, row_first_); row < std::min<std::int64_t>(std::int64_t(y) + f.ascent + f.descent, row_end_); ++row)
      span(int(row), int(std::max<std::int64_t>(x, -1)), int(std::min<std::int64_t>(x + width, width_ + 1)), bc);
  }
  const Color fc = font.color & 0xFFFFFF;
  const std::int64_t baseline = std::int64_t(y) + f.ascent;
  std::int64_t pen_x = x;
  for (const Glyph* g : glyphs) {
    for (int gy = 0; gy < g->rows; ++gy) {
      const std::int64_t py = baseline - g->top + gy;
      if (py < row_first_ || py >= row_end_) continue;
      for (int gx = 0; gx < g->width; ++gx) {
        const std::int64_t px = pen_x + g->left + gx;
        if (px >= 0 && px < width_ && g->bits[std::size_t(gy) * g->width + gx])
          data_[std::size_t(py) * width_ + std::size_t(px)] = fc;
      }
    }
    pen_x += g->advance;
  }
  return true;
}

}  // namespace gui
