// Program-wide start-up state: the model capacity with its presets, the instance role, the paths
// fixed at start-up and the command line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// One capacity: node_ele_max, node_num_max, node_ele_dat, elem_men_max, node_ele_set,
// node_ele_out, in this order.
using capa_record = std::array<std::int32_t, 6>;
enum CapaColumn : int {
  capa_node_ele_max = 0,
  capa_node_num_max = 1,
  capa_node_ele_dat = 2,
  capa_elem_men_max = 3,
  capa_node_ele_set = 4,
  capa_node_ele_out = 5,
};

struct AppState {
  bool bit64 = true;  // the build is 64-bit

  // Working capacity (fixed before the tables are allocated, never changed afterwards).
  std::int32_t node_ele_max = 1000000;
  std::int32_t node_num_max = 3000000;
  std::int32_t node_ele_dat = 1000000;
  std::int32_t elem_men_max = 1000000;
  std::int32_t node_ele_set = 200;
  std::int32_t node_ele_out = 200;
  std::int32_t men_max = -4000000;  // -(face factor) * node_ele_max after start-up
  // Rows 1..5 (row 0 unused): row 1 the built-in defaults, rows 2..4 from the settings file,
  // row 5 always equal to row 1.
  std::array<capa_record, 6> capa_preset{};

  // Instance role and health of the start.
  std::int32_t task_num_max = 1;   // 1 or 2 allowed; -2 second task; 0 refused
  std::uint8_t startup_ok = 1;     // 1 from main-window creation on while the start goes right
  bool instance_declined = false;  // another instance runs and this start did not go on
  int user_batch_group = 0;        // process group of the running start batch file, 0 none
  std::string version_label = "  15J";  // caption suffix ("  15J", a second task adds "   Task-2")
  double prog_version = 1.43063;
  std::int32_t start_panel_mode = 2;  // settings-location mode 1..4 or -1..-4
  std::int32_t start_row = 1;         // capacity row pre-selected on the panel
  bool parametric = false;            // the capacity panel may be offered
  // The heat-exchanger edition, a setting like the interface language: the start-up settings
  // file's "qz_mode=1", or TOLVANRIX_EDITION=QZ in the environment; the heat-exchanger module
  // and the thermal-stress chaining of a batch key on it.
  std::uint8_t Qz_mode = 0;

  // Paths fixed at start-up (Windows paths, CP932).
  std::string program_files_dir;
  std::string program_files_x86;
  std::string program_files_64;
  std::string work_folder;       // with trailing backslash
  std::string data_path;         // folder of the last data file, no trailing backslash
  std::string temp_root_dir;     // root + "TOLVATEMP\"
  std::string startup_ini_path;  // the start-up settings file
  std::string quote_char = "'";
  // Positional settings files: [0] first instance, [1] second task.
  std::array<std::string, 2> setting_file_stem;

  // Fields of the information window: Windows generation, lines of the last run, height of the
  // start-script buttons (13..21; negative asks for widths fitted to the free space).
  bool vista = true;
  std::int32_t file_lines = 0;
  std::int32_t Etaka = 15;
  // Caption of the PrePost panel for this instance.
  std::string captionx;

  // Command line: [1] data file, [2] script, [3] list file (as given; [0] unused).
  std::array<std::string, 4> args;
  // Names the model is saved under: [1] the first output file (given by a command-line start).
  std::array<std::string, 3> save_file_name;
  bool command_line() const { return !args[1].empty() || !args[2].empty(); }
};

}  // namespace core
