// What the contour pictures, the movable boxes, the frame lines, the registered views and the
// picture copy keep between drawings. Positions are pixels of the main picture; rows are 1-based.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/canvas.h"

namespace view {

// A registered view: [1..3] angles in thousandths of a degree, [4..5] pan and [6] scale in
// thousandths; [0] unused.
using view_row = std::array<std::int32_t, 7>;

// The pan of a preset view that the drawing fits to the model.
constexpr std::int32_t kAutoPan = -1000000;

// The 30 registered views with their start-up presets (rows 1..30, row 0 unused). Kept with the
// part, which is data: a state holds it without the view folder's code.
inline std::array<view_row, 31> preset_view_table() {
  std::array<view_row, 31> t{};
  const auto angles = [&t](int row, std::int32_t x, std::int32_t y, std::int32_t z) {
    t[std::size_t(row)][1] = x;
    t[std::size_t(row)][2] = y;
    t[std::size_t(row)][3] = z;
  };
  angles(1, -126567, -53439, 120942);
  angles(17, -126567, -53439, 120942);
  angles(2, -42192, -53439, 47800);
  angles(18, -42192, -53439, 47800);
  angles(3, -15000, 17000, 0);
  angles(4, -15000, -17000, 0);
  angles(5, 15000, 163000, 0);
  angles(6, 15000, -163000, 0);
  angles(9, -46406, 203907, -291094);
  angles(10, 227812, 209531, 293906);
  angles(11, -39774, 151874, -240773);
  angles(12, 225008, 213758, 119531);
  for (int r = 1; r <= 12; ++r) t[std::size_t(r)][4] = t[std::size_t(r)][5] = kAutoPan;
  return t;
}

// Band and line contour scratch: current level, band bounds, collected crossings. The picture
// keeps one; each band of rows painted on a thread of its own has its own.
struct ContourScratch {
  std::array<double, 3> band_level{};
  std::array<std::int32_t, 9> band_pts_x{}, band_pts_y{};
  std::int32_t band_pt_count = 0;
  std::int32_t band_pair_open = 0;
  struct Crossing {
    std::int32_t k1 = 0, k2 = 0;
    gui::Point p1, p2, c;
  };
  std::array<Crossing, 3> band_pair{};
  std::uint8_t iso_line_open = 0;
};

struct PictureState : ContourScratch {
  // Contour legend, extreme-value label and data-file caption.
  std::int32_t legend_box_x = 40, legend_box_y = 60, legend_box_w = 60, legend_box_h = 240;
  std::int32_t maxmin_box_x = 300, maxmin_box_y = 70, maxmin_box_w = 100, maxmin_line_h = 20;
  std::int32_t label_box_x = 30, label_box_y = 3500, label_box_w = 100, label_box_h = 20;

  // Crop rectangle of the image copy window: x1, y1, x2, y2, width, height; and the held corner
  // (0 none, 1 first, 2 second, 3 moved by the arrow buttons).
  std::array<std::int32_t, 6> clip_rect{120, 80, 520, 370, 400, 290};
  std::int32_t clip_grab = 0;
  // The rectangle as the window shows it over the picture while the image copy window is shown,
  // and whether its corner edits hold typed corners not yet taken into clip_rect.
  gui::PictureFrame clip_frame;
  bool clip_typed = false;
  bool clip_filling = false;  // the edits are being filled from the rectangle, not typed
  // The parameter list box on the picture: top left and size.
  std::int32_t para_box_x = 5, para_box_y = 40, para_box_w = 100, para_box_h = 200;
  std::string image_save_folder;      // folder of the last picture saved from a dialog

  std::array<view_row, 31> view_table = preset_view_table();

};

}  // namespace view
