// The help window's stored pictures: every picture the window names is embedded in its own
// format and decodes to a picture no larger than its box; the decoders agree with reference
// pixels; bad bytes decode to nothing; showing the window gives the image controls their pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/help_wiring.h"
#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/widgets.h"
#include "help/command_help.h"
#include "help/help_window.h"
#include "help/pictures.h"
#include "support/source_dir.h"
#include "support/test_state.h"

namespace {

std::string fixture_bytes(const std::string& name) {
  std::ifstream in(std::string(tolva_source_dir()) + "/tests/fixtures/help_pictures/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A binary PPM (P6, maxval 255) as RGB pixels.
platform::RgbPicture read_ppm(const std::string& name) {
  std::istringstream in(fixture_bytes(name));
  std::string magic;
  int maxval = 0;
  platform::RgbPicture p;
  in >> magic >> p.width >> p.height >> maxval;
  in.get();
  p.pixels.resize(std::size_t(p.width) * std::size_t(p.height) * 3);
  in.read(reinterpret_cast<char*>(p.pixels.data()), std::streamsize(p.pixels.size()));
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  return p;
}

// The largest difference of one channel between two pictures of the same size.
int largest_difference(const platform::RgbPicture& a, const platform::RgbPicture& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
  return worst;
}

}  // namespace

// The formats and boxes the window gives its pictures; a stored picture is drawn at its natural
// size, so it must be no larger than its box (it would be clipped) and may not be empty.
TEST(HelpPictures, EveryPictureIsStoredInItsFormatAndFitsItsBox) {
  auto st = make_work_folder_state("pictures", false);
  app::attach_help_window(*st);
  const auto& h = st->forms.help;
  const struct {
    const char* name;
    const char* format;
  } formats[] = {{"setten_sel_1", "gif"}, {"Image_setten_1", "jpg"}, {"Image_start", "gif"}, {"Image_click_e", "gif"},
                 {"Image_click_e2", "png"}, {"Image_dclick_e", "png"}, {"Image3", "jpg"}, {"Image_touroku", "gif"},
                 {"Image_touroku_mis", "gif"}, {"Main_Top", "gif"}, {"Image7", "gif"}, {"Image8", "jpg"},
                 {"Rcover", "gif"}, {"Rcover_Rkaku", "gif"}, {"Rcover_iRA", "gif"}, {"Rcover_H", "gif"},
                 {"Image_elem", "gif"}, {"Image_nodecopy", "gif"}, {"Image_NodeSEL_Image", "gif"},
                 {"Image_shortcut", "gif"}, {"image_nodefill", "gif"}, {"double_click", "gif"}, {"yomikomi", "jpg"},
                 {"yomikomi_2", "gif"}, {"sansho_para_panel", "jpg"}, {"auto_indent", "jpg"},
                 {"mesh_kyoukai_setten", "png"}, {"mesh_kyoukai_batu", "gif"}, {"copy_paste", "gif"},
                 {"solver_j", "png"}, {"debag_1", "jpg"}, {"touroku_3", "jpg"}, {"scripw_1", "jpg"},
                 {"Image_Debug_3", "jpg"}, {"Image_Debug_2", "jpg"}, {"zahyou_jiku", "jpg"},
                 {"Image_hyoujikanren_1", "png"}, {"zokusei_1", "gif"}, {"teikei_1", "gif"}, {"teikei_2", "jpg"},
                 {"Dos", "gif"}, {"kakudai", "jpg"}, {"zahyou_menu", "jpg"}};
  ASSERT_EQ(std::size(formats), ui::THELP::kPictureCount);
  EXPECT_EQ(help::kStoredPictureCount, int(ui::THELP::kPictureCount));
  std::size_t total = 0;
  for (const auto& f : formats) {
    const help::StoredPicture* p = help::stored_picture(f.name);
    ASSERT_NE(p, nullptr) << f.name;
    EXPECT_STREQ(p->format, f.format) << f.name;
    const std::string_view bytes = p->bytes();
    total += bytes.size();
    // The bytes are what the format says, not only the name.
    const std::string_view signature = std::string(f.format) == "gif" ? "GIF8" : std::string(f.format) == "png" ? "\x89PNG" : "\xFF\xD8\xFF";
    EXPECT_EQ(bytes.substr(0, signature.size()), signature) << f.name;
    const auto pic = help::decode_picture(bytes);
    ASSERT_TRUE(pic) << f.name;
    const gui::Image& box = h.picture(f.name);
    EXPECT_GT(pic->width, 0) << f.name;
    EXPECT_LE(pic->width, box.width) << f.name;
    EXPECT_LE(pic->height, box.height) << f.name;
    // A screenshot of a window: never one flat colour.
    bool varies = false;
    for (std::size_t i = 3; i < pic->pixels.size() && !varies; ++i) varies = pic->pixels[i] != pic->pixels[i % 3];
    EXPECT_TRUE(varies) << f.name;
  }
  // The pictures stay small: the program carries them in its own bytes.
  EXPECT_LT(total, std::size_t(2) << 20);
  EXPECT_EQ(help::stored_picture("no_such_picture"), nullptr);
}

// Reference pixels written by another program (ImageMagick) beside each file: a GIF of 256
// colours that fills the code table past its 4096 entries (so clear codes and 12-bit codes
// occur), the same interlaced, and PNGs of each colour type with the filters the writer chose.
TEST(HelpPictures, DecodersAgreeWithReferencePixels) {
  const struct {
    const char* file;
    const char* reference;
    int tolerance;  // alpha laid on white rounds either way
  } cases[] = {{"noise.gif", "noise.ppm", 0},          {"noise_interlaced.gif", "noise.ppm", 0},
               {"small_rgb.png", "small.ppm", 0},      {"small_palette.png", "small_palette.ppm", 0},
               {"small_grey.png", "small_grey.ppm", 0}, {"small_rgba.png", "small_rgba.ppm", 1}};
  for (const auto& c : cases) {
    const auto pic = help::decode_picture(fixture_bytes(c.file));
    ASSERT_TRUE(pic) << c.file;
    const auto ref = read_ppm(c.reference);
    ASSERT_EQ(pic->width, ref.width) << c.file;
    ASSERT_EQ(pic->height, ref.height) << c.file;
    EXPECT_LE(largest_difference(*pic, ref), c.tolerance) << c.file;
  }
  // The alpha picture is not flat white: the alpha ramp leaves colour on the left.
  const auto rgba = help::decode_png(fixture_bytes("small_rgba.png"));
  ASSERT_TRUE(rgba);
  EXPECT_NE(largest_difference(*rgba, read_ppm("small.ppm")), 0);
}

TEST(HelpPictures, BadBytesDecodeToNothing) {
  for (const char* file : {"noise.gif", "small_rgb.png", "small_palette.png"}) {
    const std::string good = fixture_bytes(file);
    ASSERT_TRUE(help::decode_picture(good)) << file;
    // Every cut: a picture or nothing, never a read past the bytes (the sanitizer watches).
    for (std::size_t cut = 0; cut < good.size(); cut += 7) (void)help::decode_picture(good.substr(0, cut));
    // A cut inside the data is refused.
    EXPECT_FALSE(help::decode_picture(good.substr(0, good.size() / 2))) << file;
    // One flipped byte inside the data: a PNG's checksum refuses it; a GIF gives a picture of the
    // same size or nothing.
    std::string flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5A);
    const auto f = help::decode_picture(flipped);
    if (std::string(file).ends_with(".png")) {
      EXPECT_FALSE(f) << file;
    } else if (f) {
      EXPECT_EQ(f->width, 96) << file;
    }
  }
  EXPECT_FALSE(help::decode_picture(""));
  EXPECT_FALSE(help::decode_picture("GIF89a"));
  EXPECT_FALSE(help::decode_picture(std::string("\x89PNG\r\n\x1a\n", 8)));
  EXPECT_FALSE(help::decode_picture("BM not a picture"));
  // A GIF whose screen claims 65535 x 65535 is refused before any memory is taken for it.
  std::string huge = fixture_bytes("noise.gif");
  huge[6] = huge[7] = huge[8] = huge[9] = char(0xFF);
  EXPECT_FALSE(help::decode_gif(huge));
}

// A shown picture of a shown window has its stored picture's pixels at natural size; the place
// and box stay those of the window. Pictures nobody looks at are never decoded.
TEST(HelpPictures, ShownPicturesGetTheirPixels) {
  auto st = make_work_folder_state("pictures", false);
  app::attach_help_window(*st);
  auto& h = st->forms.help;
  help::HELP_SET(*st, 1);
  help::show_setumei_text(*st, "節点コピー");
  EXPECT_FALSE(h.picture("Image_nodecopy").picture);  // the window is not shown yet
  h.show();
  EXPECT_TRUE(h.picture("Image_nodecopy").picture);  // shown with the window
  EXPECT_FALSE(h.picture("Rcover").picture);
  help::Picture_del(*st);
  help::show_setumei_text(*st, "節点マージ");  // a topic of the shown window
  for (const char* name : {"mesh_kyoukai_setten", "mesh_kyoukai_batu"}) {
    EXPECT_TRUE(h.picture(name).visible) << name;
    EXPECT_TRUE(h.picture(name).picture) << name;
  }
  EXPECT_EQ(h.picture("mesh_kyoukai_setten").left, 1);
  EXPECT_EQ(h.picture("mesh_kyoukai_setten").width, 850);
  EXPECT_FALSE(h.picture("Rcover").picture);
  // Every picture, once shown: pixel (x, y) of the control is pixel (x, y) of the picture (red in
  // the low byte), at the picture's own size.
  for (gui::Image* image : h.pictures) {
    image->visible = true;
    help::load_pictures(*st);
    ASSERT_TRUE(image->picture) << image->name();
    const auto pic = help::decode_picture(help::stored_picture(image->name())->bytes());
    ASSERT_TRUE(pic);
    EXPECT_EQ(image->picture->width(), pic->width) << image->name();
    EXPECT_EQ(image->picture->height(), pic->height) << image->name();
    EXPECT_FALSE(image->stretch) << image->name();
    for (const auto& [x, y] : {std::pair{0, 0}, {pic->width / 2, pic->height / 3}, {pic->width - 1, pic->height - 1}}) {
      const std::uint8_t* rgb = &pic->pixels[(std::size_t(y) * std::size_t(pic->width) + std::size_t(x)) * 3];
      EXPECT_EQ(image->picture->pixel(x, y), gui::Color(rgb[0] | rgb[1] << 8 | rgb[2] << 16)) << image->name();
    }
  }
  // A second state shares the decoded pixels instead of decoding again.
  auto other = make_work_folder_state("pictures2", false);
  app::attach_help_window(*other);
  other->forms.help.show();
  help::HELP_SET(*other, 1);
  help::show_setumei_text(*other, "rcover");
  EXPECT_EQ(other->forms.help.picture("Rcover").picture, h.picture("Rcover").picture);
}
