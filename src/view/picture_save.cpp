/*
 * Writes the drawn picture, or a cut-out of it, to BMP and JPEG files and to the clipboard, and
 * renames pictures after batch runs. Dialog saves, the parameter-box save and the clipboard copy
 * all cut into the one shared buffer st.view.BBAKBMP, so a cut-out lasts only until the next one
 * is made. A parameter-box picture is first written under a "_temp.jpg" name; jpeg_make later
 * moves it to its final name, and jpeg_make_2 does a similar move for the second stage.
 */
#include "view/picture_save.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/message_box.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm14.h"
#include "forms/TForm8.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/picture_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "view/image_copy.h"
#include "core/view_state.h"
#include "view/picture_state.h"

namespace view {

namespace {

// A string of n characters or fewer gives "", which jpeg_make relies on to recognise a slot
// without a usable name.
std::string drop_tail(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }

// The int cast cuts toward zero, so negatives are mirrored first: 2.5 gives 3 and -2.5 gives -3.
int round_away(double v) { return v >= 0 ? int(v + 0.5) : -int(-v + 0.5); }

void picture_not_written_status(State& st, const std::string& file) {
  st.forms.form1_status.StatusBar1.panels[0].text =
      (st.english_ui ? "ERROR Picture file could not be written. " : "エラー　画像ファイルを書き込めません　") + file;
}

void picture_not_written(State& st, const std::string& file) {
  core::message_box_unless_command_line(st, "ERROR Picture file could not be written. " + file,
                                        "エラー　画像ファイルを書き込めません　" + file);
  picture_not_written_status(st, file);
}

// Moves a picture file: its bytes under the new name (replacing one there), then the old name
// deleted; the picture window shows it. Nothing when the source is missing.
void move_picture(State& st, const std::string& source, const std::string& target) {
  if (!platform::file_exists(st.plat, source)) return;
  const auto bytes = platform::read_file(st.plat, source);
  // The source is deleted only after the target is written, so a failure leaves the old picture in
  // place. A failed read is also reported under the target's name.
  if (!bytes || !platform::write_file_atomic(st.plat, target, *bytes)) return picture_not_written(st, target);
  st.forms.form14.Image1.picture_file = target;
  platform::delete_file(st.plat, source);
}

// Each step stretches the whole back buffer into its rectangle; the last one covers the full
// picture.
void saved_picture_effect(const gui::Canvas& back, gui::Canvas* window, int n) {
  if (window == nullptr) return;
  for (const StepRect& r : saved_picture_steps(back.width(), back.height(), n))
    window->copy_rect(r.x, r.y, r.x + r.w, r.y + r.h, back, 0, 0, back.width(), back.height());
}

// The common path of the two dialog saves; `bmp` picks the format.
void dialog_save(State& st, const gui::Canvas& back, gui::Canvas* window, bool bmp) {
  auto& f1 = st.forms;
  auto& ps = st.picture;
  const bool crop = st.forms.form8.visible;
  if (crop) {
    crop_picture(back, ps.clip_rect[0], ps.clip_rect[1], ps.clip_rect[2], ps.clip_rect[3], ps.clip_rect[4],
                 ps.clip_rect[5], st.view.BBAKBMP);
  }
  // A reference, not a copy: BBAKBMP must stay unchanged until the file is written below.
  const gui::Canvas& picture = crop ? st.view.BBAKBMP : back;
  auto& dlg = f1.form1_view.SavePictureDialog1;
  const char other = bmp ? 'j' : 'b';
  // A name left from the other format is dropped: "a.jpg" has 'j' third from the end and is
  // cleared for a BMP save, while "a.jpeg" has 'p' there and stays.
  if (third_last_is(dlg.file_name, other)) dlg.file_name.clear();
  if (!ps.image_save_folder.empty() && platform::dir_exists(st.plat, ps.image_save_folder))
    dlg.initial_dir = ps.image_save_folder;
  dlg.filter = bmp ? "BMP|*.bmp" : "Jpeg|*.jpg";
  dlg.default_ext = bmp ? "bmp" : "jpg";
  // Every exit after this point goes through here, cancelled and failed saves included; visibility
  // is read anew, not taken from `crop`.
  const auto end = [&st] {
    if (st.forms.form8.visible) Edit_set(st);
  };
  if (!dlg.execute()) return end();
  const std::string file = dlg.file_name;
  if (platform::file_exists(st.plat, file)) {
    const std::string q = st.english_ui ? " OverWrite  " + file + " ? " : file + "に上書きします";
    if (st.plat.dialogs.ask(q, "", platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
      return end();
  }
  const bool ok = bmp ? gui::write_bmp(st.plat, file, picture) : gui::write_jpeg(st.plat, file, picture);
  if (!ok) {
    picture_not_written(st, file);
    return end();
  }
  const std::size_t slash = file.rfind('\\');
  // A name without a backslash stores an empty folder, which the next save skips when it sets the
  // starting folder.
  ps.image_save_folder = slash == std::string::npos ? std::string() : file.substr(0, slash);
  // Even after a crop the effect draws the whole back buffer, in one step instead of eight.
  saved_picture_effect(back, window, crop ? 1 : 8);
  f1.form1_status.StatusBar1.panels[0].text = !bmp && st.english_ui ? "save " + file + " as Jpeg data."
                                                       : "　画像を　" + file + "　として保存しました。";
  end();
}

}  // namespace

std::string jpeg_make_ending(double solver_code) {
  // In the default rounding mode 2.5 becomes 2 and still counts as heat, while 3.5 becomes 4 and
  // gets the plain ending.
  const double c = std::nearbyint(solver_code);
  if (c == 2 || c == 3) return "_heat.jpg";
  if (c == 12) return "_NEiH.jpg";
  return ".jpg";
}

std::string jpeg_make_2_source(const std::string& f) {
  // The marker is 9 characters and 8 follow it: "run.vis_psf.00000001" gives "run.jpg", as does
  // "run.vis" through the line below.
  if (f.size() >= 17 && f.compare(f.size() - 17, 9, ".vis_psf.") == 0) return drop_tail(f, 17) + ".jpg";
  return drop_tail(f, 4) + ".jpg";
}

bool third_last_is(const std::string& name, char c) {
  // The cast is needed because tolower is undefined for negative char values, which bytes of
  // Japanese names can have. Only the name is lowered, so `c` must be lower case.
  return name.size() >= 3 && std::tolower(static_cast<unsigned char>(name[name.size() - 3])) == c;
}

std::vector<StepRect> saved_picture_steps(int W, int H, int n) {
  std::vector<StepRect> steps;
  for (int i = 1; i <= n; ++i) {
    const int w = round_away(double(W) / n * i);
    const int h = round_away(double(H) / n * i);
    // For 100 x 50 and n = 8, step 1 is 12.5 x 6.25, rounded to 13 x 6, at (44, 22); step 8 is the
    // full picture at (0, 0).
    steps.push_back({round_away((W - w) / 2.0), round_away((H - h) / 2.0), w, h});
  }
  return steps;
}

void crop_picture(const gui::Canvas& back, int x1, int y1, int x2, int y2, int w, int h, gui::Canvas& out) {
  out.set_size(w, h);
  if (out.empty()) return;
  out.copy_rect(0, 0, w, h, back, x1, y1, x2, y2);
}

bool jpeg_Save_all(State& st, const gui::Canvas& back, const std::string& jfile) {
  if (!gui::write_jpeg(st.plat, jfile, back)) {
    picture_not_written(st, jfile);
    return false;
  }
  st.forms.form1_status.StatusBar1.panels[0].text = "　画像を　" + jfile + "　として保存しました。";
  if (st.forms.form8.visible) Edit_set(st);
  return true;
}

bool jpeg_Save_para(State& st, const gui::Canvas& back, std::int32_t k) {
  // Entry 0 is not accepted, and an index outside the list returns false without any status text.
  if (k < 1 || std::size_t(k) >= st.app.save_file_name.size()) return false;
  auto& ps = st.picture;
  // Trims the box's border, with a floor that keeps tiny boxes croppable: a width of 100 gives 96,
  // a width of 30 gives 40.
  const int W = std::max(ps.para_box_w - 4, 40);
  const int H = std::max(ps.para_box_h - 4, 20);
  crop_picture(back, ps.para_box_x + 2, ps.para_box_y + 2, ps.para_box_x + W, ps.para_box_y + H, W, H, st.view.BBAKBMP);
  const std::string file = drop_tail(st.app.save_file_name[std::size_t(k)], 4) + "_temp.jpg";
  if (!gui::write_jpeg(st.plat, file, st.view.BBAKBMP)) {
    picture_not_written_status(st, file);
    return false;
  }
  return true;
}

void jpeg_make(State& st, std::int32_t k) {
  if (k < 1 || k > 10) return;
  const std::string base = drop_tail(st.solver.runs.batch_slot_files[std::size_t(k)][1], 4);
  if (base.empty()) return;
  // With "beam.dat" and solver code 2, "beam_temp.jpg" becomes "beam_heat.jpg".
  move_picture(st, base + "_temp.jpg", base + jpeg_make_ending(st.solver.batch_solver_code[std::size_t(k)]));
}

void jpeg_make_2(State& st, std::int32_t k) {
  if (k < 1 || k > 10) return;
  const auto& row = st.solver.runs.batch_slot_files[std::size_t(k)];
  // Both names need something left once their last four characters are dropped.
  if (row[2].size() <= 4 || row[3].size() <= 4) return;
  move_picture(st, jpeg_make_2_source(row[2]), drop_tail(row[3], 4) + ".jpg");
}

void bmp_save(State& st, const gui::Canvas& back, gui::Canvas* window) { dialog_save(st, back, window, true); }

void jpeg_save(State& st, const gui::Canvas& back, gui::Canvas* window) { dialog_save(st, back, window, false); }

void BMP_Copy(State& st, const gui::Canvas& back) {
  if (!st.forms.form8.visible) return;
  auto& ps = st.picture;
  crop_picture(back, ps.clip_rect[0], ps.clip_rect[1], ps.clip_rect[2], ps.clip_rect[3], ps.clip_rect[4], ps.clip_rect[5],
               st.view.BBAKBMP);
  const std::string bytes = gui::encode_bmp(st.view.BBAKBMP);
  // The clipboard gets its own copy of the encoded bytes, so later crops into BBAKBMP do not alter
  // it.
  st.plat.clipboard.picture_bmp.assign(bytes.begin(), bytes.end());
}

}  // namespace view
