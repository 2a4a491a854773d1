// The start-up settings file: language, work-folder drive, capacity presets, capacity panel
// offer, instance count and start-panel mode, read once while the main window is created.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace app {

// What the lines of a settings file say, before it is applied.
struct StartupSettings {
  int english = -1;          // 1 English, 0 Japanese, -1 not said
  int qz_mode = -1;          // the heat-exchanger edition: "qz_mode=1" on, "qz_mode=0" off, -1 not said
  std::string work_folder;   // "x:\tolvatemp\" when a line names one
  int start_row = -1;        // 0..9 from "shoki=", -1 not said
  int face_factor = 0;       // 1..6 from "shoki_men=", 0 not said
  bool parametric = false;
  // Accepted values per capacity column (at most three each, in order of appearance).
  std::array<std::vector<std::int32_t>, 6> capacity;
  bool task_two = false;     // "task_num_max=2"
  bool scrip_sets = false;   // some capacity value was stored
  bool has_panel_mode = false;
  std::int32_t start_panel_mode = 0;
  std::string screen_size;   // the last "900-600"-like line
};

// Reads the lines by the rules of the file; english_ok / japanese_ok are the sample-folder tests
// that a language line needs.
StartupSettings parse_startup_settings(const std::vector<std::string>& lines, bool english_ok,
                                       bool japanese_ok);

// The edition the environment asks for: 1 when TOLVANRIX_EDITION is QZ (any case), else -1.
int edition_from_environment();

// The lines of the default file for a start-panel mode and build.
std::vector<std::string> default_settings_lines(std::int32_t start_panel_mode, bool bit64);

// The whole start-up settings procedure of main-window creation: drive and paths, base folders,
// default file, reading, capacity panel, work folder.
void tolva_init(State& st);
// Writes the default file to startup_ini_path (replacing any file there) with the given mode.
void tolva_init_s(State& st, std::int32_t start_panel_mode);

// Sample-folder tests beside the program: 7 of 8 English folders, all 8 Japanese folders.
bool eng_check(const State& st);
bool jap_check(const State& st);
// Whether any of the sixteen sample folders stands beside the program.
bool samples_installed(const State& st);

// The chosen drive's root ("C:\" ... "F:\", or "c:\" when none has a Program Files folder).
std::string choose_drive_root(const State& st);

}  // namespace app
