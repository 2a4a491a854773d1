// Pictures of the main picture as files and on the clipboard: the crop of the image copy window
// or the whole picture through a save dialog, the whole picture from the draw command, the
// parameter box beside each saved deck, and the renaming of that picture after a batch run.
// Every file is written beside its target and renamed into place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace gui {
class Canvas;
}

namespace view {

// Ending of a batch slot's picture by its solver code (rounded halves to even).
std::string jpeg_make_ending(double solver_code);
// The stage picture of a result file: the name without its last four characters and ".jpg",
// or, for a name ending in ".vis_psf." and eight more characters, without its last 17.
std::string jpeg_make_2_source(const std::string& result_file);
// The save dialogs' rule: a name whose third-last character is `c` (either case) is cleared.
bool third_last_is(const std::string& name, char c);

// The rectangles of the saved-picture effect: n steps growing from the centre to the whole
// W x H picture, halves rounded away from zero.
struct StepRect {
  int x, y, w, h;
};
std::vector<StepRect> saved_picture_steps(int W, int H, int n);

// Copies the back buffer's rectangle (x1, y1)-(x2, y2) into `out` sized w x h.
void crop_picture(const gui::Canvas& back, int x1, int y1, int x2, int y2, int w, int h, gui::Canvas& out);

// The whole back buffer to jfile, replacing it without a question; the status text names it.
// False, with a message naming the file, when it cannot be written.
bool jpeg_Save_all(State& st, const gui::Canvas& back, const std::string& jfile);
// The parameter box of the back buffer beside output file k: "<deck without extension>_temp.jpg".
// False when it cannot be written: the status bar names the file and the save that asked for
// it reports the failure.
bool jpeg_Save_para(State& st, const gui::Canvas& back, std::int32_t k);
// After batch slot k's run: its "_temp.jpg" picture moves to the name for its solver code.
void jpeg_make(State& st, std::int32_t k);
// After slot k's second stage: the stage picture moves to the thermal-stress deck's name.
void jpeg_make_2(State& st, std::int32_t k);

// The interactive saves of the image copy window's menu: the crop while that window is shown,
// else the whole picture; `window`, when given, is the main window's surface for the
// saved-picture effect.
void bmp_save(State& st, const gui::Canvas& back, gui::Canvas* window = nullptr);
void jpeg_save(State& st, const gui::Canvas& back, gui::Canvas* window = nullptr);
// Copies the crop to the clipboard as a bitmap; nothing when the image copy window is hidden.
void BMP_Copy(State& st, const gui::Canvas& back);

}  // namespace view
