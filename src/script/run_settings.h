// The run-setting commands: script version and stop number, rapid mode, selection tolerance and
// dimension scale, the draw command (view scale, angles, display mode, picture files) and the
// string check.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace platform {
struct RgbPicture;
}

namespace script {

// What the setting commands keep besides the controls that show it. The tolerance flag and the
// temporary mode are the fonts of the filter bar's labels (e_sunpou not black, e_scale red).
struct RunSettings {
  double dim_scale = 1.0;  // dimension scale; 1 after the run reset
  // View state: scale, the three angles in degrees and the face display selectors.
  double kakudai_scale = 1.0;
  double kaiten_x = 0.0, kaiten_y = 0.0, kaiten_z = 0.0;
  std::int32_t men_disp_mode = -1;
  std::int32_t men_disp_group = -1;
  std::int32_t view_swap_code = 0;  // swap digits of custom view-button captions
  std::int32_t picture_count = 0;   // running number of the priority panel's picture copies
};

// The run reset's share: tolerance and scale back to their defaults.
void reset_run_settings(State& st);

bool tolerance_given(const State& st);
bool temp_mode(const State& st);
// Sets the run-wide temporary mode (the tolerance and node delete commands).
void set_temp_mode(State& st);

// The five handlers.
void Set_version(State& st, std::int32_t i);
void Define_Kousoku(State& st, std::int32_t i);
void Set_kyoyou(State& st, std::int32_t i);
void Set_Byouga(State& st, std::int32_t i);
void Set_Moji(State& st, std::int32_t i);

// The main picture as it stands: the blank view inside its frame until the 3-D view paints it.
platform::RgbPicture main_picture(const State& st);
// Saves the main picture as a JPEG file at a Windows path; false when it cannot be written.
bool jpeg_Save_all(State& st, const std::string& path);

}  // namespace script
