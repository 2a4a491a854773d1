// Pictures of the canvas as BMP and JPEG files, read back by ImageMagick (an independent reader)
// and by libjpeg, and written whole or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform_fixture.h"
#include "gui/canvas.h"
#include "gui/picture_file.h"
#include "platform/jpeg_file.h"

namespace {

// The standard output of a shell command; no value when it fails.
std::optional<std::string> run(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// A small picture with a colour of its own in each corner, three pixels wide so rows need padding.
gui::Canvas corners() {
  gui::Canvas c(3, 2);
  c.set_pixel(0, 0, 0x0000FF);  // red
  c.set_pixel(2, 0, 0x00FF00);  // green
  c.set_pixel(0, 1, 0xFF0000);  // blue
  c.set_pixel(2, 1, 0x123456);
  return c;
}

class PictureFile : public platform_test::PlatformTest {};


TEST_F(PictureFile, BmpReadByAnIndependentReaderGivesTheCanvasPixels) {
  const gui::Canvas c = corners();
  const std::string bytes = gui::encode_bmp(c);
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // 9 bytes a row padded to 12
  ASSERT_TRUE(gui::write_bmp(plat, "C:\\pic.bmp", c));
  const std::filesystem::path file = drive('C') / "pic.bmp";
  EXPECT_EQ(platform_test::read_linux(file), bytes);
  // ImageMagick's raw RGB: rows from the top, three bytes a pixel.
  auto rgb = run("convert '" + file.string() + "' -depth 8 rgb:-");
  ASSERT_TRUE(rgb) << "ImageMagick's convert (scripts/deps.sh installs it) could not read the BMP";
  ASSERT_EQ(rgb->size(), 18u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const gui::Color p = c.pixel(x, y);
      const std::size_t at = std::size_t(3 * (y * 3 + x));
      EXPECT_EQ(std::uint8_t((*rgb)[at]), p & 0xFF) << x << "," << y;
      EXPECT_EQ(std::uint8_t((*rgb)[at + 1]), (p >> 8) & 0xFF) << x << "," << y;
      EXPECT_EQ(std::uint8_t((*rgb)[at + 2]), (p >> 16) & 0xFF) << x << "," << y;
    }
}

TEST_F(PictureFile, JpegReadsBackWithTheCanvasColours) {
  gui::Canvas c(64, 48);
  c.brush.color = 0x0000FF;
  c.pen.style = gui::PenStyle::clear;
  c.fill_rect(0, 0, 32, 48);
  ASSERT_TRUE(gui::write_jpeg(plat, "C:\\pic.jpg", c));
  const std::filesystem::path file = drive('C') / "pic.jpg";
  auto picture = platform::decode_jpeg(platform_test::read_linux(file));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 64);
  ASSERT_EQ(picture->height, 48);
  auto at = [&](int x, int y, int k) { return int(picture->pixels[std::size_t(3 * (y * 64 + x) + k)]); };
  EXPECT_GT(at(10, 20, 0), 230);  // red half
  EXPECT_LT(at(10, 20, 1), 25);
  EXPECT_GT(at(50, 20, 1), 230);  // white half
  auto size = run("identify -format '%m %w %h' '" + file.string() + "'");
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, "JPEG 64 48");
}

TEST_F(PictureFile, AFailedWriteLeavesTheOldPictureWhole) {
  ASSERT_TRUE(gui::write_bmp(plat, "C:\\keep.bmp", corners()));
  const std::filesystem::path file = drive('C') / "keep.bmp";
  const std::string good = platform_test::read_linux(file);
  const gui::Canvas empty;
  EXPECT_FALSE(gui::write_bmp(plat, "C:\\keep.bmp", empty));
  EXPECT_FALSE(gui::write_jpeg(plat, "C:\\keep.bmp", empty));
  EXPECT_FALSE(gui::write_bmp(plat, "C:\\no such folder\\a.bmp", corners()));
  EXPECT_EQ(platform_test::read_linux(file), good);
  // Only the picture is left in the folder: no temporary beside it.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(drive('C'))) entries += e.path().filename() != "run";
  EXPECT_EQ(entries, 1);
}

}  // namespace
