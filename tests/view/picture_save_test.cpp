// Pictures as files and on the clipboard: names, sizes, replacement, the batch renames and the
// failures that leave no half file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm14.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "platform/files.h"
#include "platform/jpeg_file.h"
#include "platform/platform.h"
#include "support/test_state.h"
#include "view/picture_save.h"
#include "view/picture_state.h"

namespace {

namespace fs = std::filesystem;

// Cuts the first three characters whatever they are, so it suits only absolute paths on drive C. A
// string shorter than three characters makes substr throw.
std::string linux_of(const State& st, const std::string& win) {
  // C:\TOLVATEMP\x -> <root>/C/TOLVATEMP/x
  std::string rest = win.substr(3);
  for (char& ch : rest)
    if (ch == '\\') ch = '/';
  return st.plat.env.root + "/C/" + rest;
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next call reads them. An existing file is truncated, folders are not created, and a failed open
// goes unnoticed.
void touch(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PictureNames, DialogAndBatchNames) {
  EXPECT_TRUE(view::third_last_is("a.jpg", 'j'));
  EXPECT_TRUE(view::third_last_is("A.JPG", 'j'));
  EXPECT_FALSE(view::third_last_is("a.jpeg", 'j'));  // only the third-last character counts
  EXPECT_TRUE(view::third_last_is("a.bmp", 'b'));
  // A name shorter than three characters has no third-last one and must give false.
  EXPECT_FALSE(view::third_last_is("ab", 'a'));
  // The solver code picks the ending, and the fraction counts: 11.5 gives _NEiH.jpg while 11 gives
  // the plain .jpg.
  EXPECT_EQ(view::jpeg_make_ending(2.5), "_heat.jpg");
  EXPECT_EQ(view::jpeg_make_ending(3), "_heat.jpg");
  EXPECT_EQ(view::jpeg_make_ending(11.5), "_NEiH.jpg");
  EXPECT_EQ(view::jpeg_make_ending(11), ".jpg");
  EXPECT_EQ(view::jpeg_make_ending(40), ".jpg");
  // Everything from .vis_psf on is dropped here, not just the last extension as with beam.frd.
  EXPECT_EQ(view::jpeg_make_2_source("r.vis_psf.0003.inp"), "r.jpg");
  EXPECT_EQ(view::jpeg_make_2_source("C:\\w\\beam.frd"), "C:\\w\\beam.jpg");
}

TEST(PictureNames, EightGrowingStepsAfterAWholePictureSave) {
  const auto steps = view::saved_picture_steps(800, 600, 8);
  ASSERT_EQ(steps.size(), 8u);
  // Step 1 of 8 is an eighth of the size, 800 / 8 = 100 wide, and is centred: (800 - 100) / 2 =
  // 350.
  EXPECT_EQ(steps[0].w, 100);
  EXPECT_EQ(steps[0].x, 350);
  EXPECT_EQ(steps[0].y, 263);  // (600 - 75) / 2 = 262.5, away from zero
  for (std::size_t i = 1; i < 8; ++i) EXPECT_GT(steps[i].w, steps[i - 1].w);
  EXPECT_EQ(steps[7].x, 0);
  EXPECT_EQ(steps[7].h, 600);
}

TEST(PictureFiles, ParameterBoxBesideTheDeckAtLeast40By20) {
  auto st = make_work_folder_state("para_box", true);
  gui::Canvas back(200, 200);
  // Canvas colours hold red in the low byte (0xBBGGRR), whereas the decoded JPEG checked below has
  // red first.
  back.clear(0x0000FF);  // red
  auto& ps = st->picture;
  // The box is 30 by 10, below the minimum on both sides, so the saved picture must grow to 40 by
  // 20.
  ps.para_box_x = 5, ps.para_box_y = 40, ps.para_box_w = 30, ps.para_box_h = 10;
  st->app.save_file_name[1] = "C:\\TOLVATEMP\\beam.nas";
  // This text is no JPEG, so the decode below succeeds only if the old file was really replaced.
  touch(linux_of(*st, "C:\\TOLVATEMP\\beam_temp.jpg"), "old");
  ASSERT_TRUE(view::jpeg_Save_para(*st, back, 1));
  const auto pic = platform::decode_jpeg(bytes_of(linux_of(*st, "C:\\TOLVATEMP\\beam_temp.jpg")));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 40);
  EXPECT_EQ(pic->height, 20);
  EXPECT_GT(pic->pixels[0], 200);  // red survives the compression
  EXPECT_LT(pic->pixels[2], 60);
}

TEST(PictureFiles, WholePictureReplacesWithoutAskingAndSaysSo) {
  auto st = make_work_folder_state("save_all", false);
  gui::Canvas back(64, 48);
  const std::string file = "C:\\TOLVATEMP\\draw.jpg";
  touch(linux_of(*st, file), "old");
  ASSERT_TRUE(view::jpeg_Save_all(*st, back, file));
  EXPECT_TRUE(st->plat.dialogs.shown.empty());
  // The blanks in the message are full-width spaces; ordinary ones would make the comparison fail.
  EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, "　画像を　" + file + "　として保存しました。");
  const auto pic = platform::decode_jpeg(bytes_of(linux_of(*st, file)));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 64);
}

TEST(PictureFiles, UnwritableFolderIsReportedAndLeavesNoFile) {
  auto st = make_work_folder_state("save_fail", true);
  gui::Canvas back(16, 16);
  const std::string missing = "C:\\TOLVATEMP\\nofolder\\p.jpg";
  EXPECT_FALSE(view::jpeg_Save_all(*st, back, missing));
  EXPECT_NE(st->forms.form1_status.StatusBar1.panels[0].text.find("ERROR Picture file could not be written. " + missing),
            std::string::npos);
  const std::string ro = linux_of(*st, "C:\\TOLVATEMP\\ro");
  fs::create_directories(ro);
  // Read and execute still let the test list the folder, but no file can be created in it.
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(ro.c_str(), W_OK) != 0) {  // not when the tests run as root
    EXPECT_FALSE(view::jpeg_Save_all(*st, back, "C:\\TOLVATEMP\\ro\\p.jpg"));
    EXPECT_TRUE(fs::is_empty(ro));
  }
  // Gives write access back so that entries can be made or removed again. The checks above are
  // EXPECT, not ASSERT, so this runs even when they fail.
  fs::permissions(ro, fs::perms::owner_all);
}

TEST(PictureFiles, BatchRunsMoveTheTempPicture) {
  auto st = make_work_folder_state("batch_pic", true);
  // A reference, so the names set through row further down land in the state that jpeg_make_2
  // reads.
  auto& row = st->solver.runs.batch_slot_files[3];
  row[1] = "C:\\TOLVATEMP\\plate.nas";
  st->solver.batch_solver_code[3] = 11.5;
  touch(linux_of(*st, "C:\\TOLVATEMP\\plate_temp.jpg"), "JPEGBYTES");
  view::jpeg_make(*st, 3);
  EXPECT_EQ(bytes_of(linux_of(*st, "C:\\TOLVATEMP\\plate_NEiH.jpg")), "JPEGBYTES");
  EXPECT_FALSE(fs::exists(linux_of(*st, "C:\\TOLVATEMP\\plate_temp.jpg")));
  EXPECT_EQ(st->forms.form14.Image1.picture_file, "C:\\TOLVATEMP\\plate_NEiH.jpg");
  view::jpeg_make(*st, 3);  // the source is gone: nothing happens
  EXPECT_EQ(bytes_of(linux_of(*st, "C:\\TOLVATEMP\\plate_NEiH.jpg")), "JPEGBYTES");
  // Slot 2 names the source and slot 3 the target: r.vis_psf.0003.inp leads to r.jpg, which is
  // moved to r_S.jpg.
  row[2] = "C:\\TOLVATEMP\\r.vis_psf.0003.inp";
  row[3] = "C:\\TOLVATEMP\\r_S.inp";
  touch(linux_of(*st, "C:\\TOLVATEMP\\r.jpg"), "STAGE");
  view::jpeg_make_2(*st, 3);
  EXPECT_EQ(bytes_of(linux_of(*st, "C:\\TOLVATEMP\\r_S.jpg")), "STAGE");
  EXPECT_FALSE(fs::exists(linux_of(*st, "C:\\TOLVATEMP\\r.jpg")));
}

TEST(PictureFiles, ClipboardGetsTheCropOnlyWhileTheCopyWindowIsShown) {
  auto st = make_test_state();
  gui::Canvas back(100, 100);
  back.set_pixel(10, 20, 0x123456);
  auto& ps = st->picture;
  // Left, top, right, bottom, then width and height: 13 - 10 = 3 and 22 - 20 = 2.
  ps.clip_rect = {10, 20, 13, 22, 3, 2};
  st->forms.form8.visible = false;
  view::BMP_Copy(*st, back);
  EXPECT_TRUE(st->plat.clipboard.picture_bmp.empty());
  st->forms.form8.visible = true;
  view::BMP_Copy(*st, back);
  const auto& b = st->plat.clipboard.picture_bmp;
  // The headers take 14 + 40 = 54 bytes. A row of 3 pixels is 9 bytes, padded to a multiple of
  // four, so 12. Being an ASSERT, it also guards the indexing below.
  ASSERT_GE(b.size(), 54u + 2 * 12);
  EXPECT_EQ(b[18], 3);  // width
  EXPECT_EQ(b[22], 2);  // height
  // Rows from the bottom: the first pixel of the top row (the copied (10, 20)) is in row 2, as B, G, R.
  EXPECT_EQ(b[54 + 12], 0x12);
  EXPECT_EQ(b[54 + 12 + 1], 0x34);
  EXPECT_EQ(b[54 + 12 + 2], 0x56);
  // The clipboard still holds the previous picture here, so the empty result shows that it was
  // dropped.
  ps.clip_rect = {10, 20, 10, 22, 0, 2};  // width 0: an empty bitmap
  view::BMP_Copy(*st, back);
  EXPECT_TRUE(st->plat.clipboard.picture_bmp.empty());
}

TEST(PictureFiles, DialogSaveOffersAnEmptyNameAfterTheOtherFormat) {
  auto st = make_work_folder_state("dialog_save", true);
  gui::Canvas back(40, 30), window(40, 30);
  back.clear(0x00FF00);
  auto& dlg = st->forms.form1_view.SavePictureDialog1;
  dlg.file_name = "C:\\TOLVATEMP\\a.jpg";
  // Queued answers stand in for the user: each dialog takes one, and with none left it counts as
  // cancelled.
  dlg.queued_answers.push_back("C:\\TOLVATEMP\\a.bmp");
  st->forms.form8.visible = false;
  view::bmp_save(*st, back, &window);
  EXPECT_EQ(dlg.filter, "BMP|*.bmp");
  EXPECT_EQ(st->picture.image_save_folder, "C:\\TOLVATEMP");
  EXPECT_EQ(window.pixel(20, 15), 0x00FF00u);  // the last step of the effect is the picture
  const std::string bmp = bytes_of(linux_of(*st, "C:\\TOLVATEMP\\a.bmp"));
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  dlg.file_name = "C:\\TOLVATEMP\\x.jpg";
  view::bmp_save(*st, back, &window);  // cancelled, but the JPEG name was not offered
  EXPECT_EQ(dlg.file_name, "");
  // A second save to the same file asks; No keeps the old file.
  touch(linux_of(*st, "C:\\TOLVATEMP\\a.jpg"), "keep");
  // The last name is a bitmap this time, so the JPEG save meets the opposite change of format.
  dlg.file_name = "C:\\TOLVATEMP\\a.bmp";
  dlg.queued_answers.push_back("C:\\TOLVATEMP\\a.jpg");
  st->plat.dialogs.queued.push_back(platform::Answer::No);
  view::jpeg_save(*st, back, &window);
  EXPECT_EQ(st->plat.dialogs.shown.back().text, " OverWrite  C:\\TOLVATEMP\\a.jpg ? ");
  // The dialog returned a name, yet the No to the overwrite question must stop the save before the
  // file is touched.
  EXPECT_EQ(bytes_of(linux_of(*st, "C:\\TOLVATEMP\\a.jpg")), "keep");
}

}  // namespace
