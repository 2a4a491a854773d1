// What the model readers keep between imports: the folder of the last opened file, the node
// count of the deck last read with the node-only flag, and per-format tables of the readers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace importer {

// A drag of a floating panel by its handle: the negated mouse position within the handle at the
// press, both 0 while no drag is under way; a move adds the mouse position to it to give the
// panel's shift.
struct PanelDrag {
  int x = 0, y = 0;
  // A press starts a drag unless one is under way.
  void press(int mouse_x, int mouse_y) {
    if (x + y == 0) x = -mouse_x, y = -mouse_y;
  }
  bool active() const { return x + y < 0; }
  void release() { x = y = 0; }
};

struct ImportState {
  // Folder, with trailing separator, of the last file opened through the read menu.
  std::string dname_last;
  // Node count of the deck last read with the node-only flag (the batch runner's count).
  std::int32_t run_node_count = 0;
  // Set by a reader that stopped on an error (bad line, capacity, missing include): the import
  // around it then puts the earlier model back instead of completing a half-read one.
  bool read_failed = false;
  // NISA element-type and real-constant lines kept for a thermal-stress deck, entries 1..; only
  // the rebuild from heat-transfer output sets eltype_rc_count.
  std::vector<std::string> eltype_rc_lines;
  std::int32_t eltype_rc_count = 0;
  // Move step of the node-move buttons, from the size of the model last read (0 until then).
  double idou_step = 0;
  // Material slots 1..4 of the NASTRAN material comment block: rows 1 Young's modulus, 2 Poisson's ratio, 3 expansion.
  double you_poa_bou[4][5] = {};
  // OpenFOAM times of the last controlDict read: [1] startTime, [2] endTime, [3] deltaT,
  // [4] writeInterval, [5] the last stepped time that has a folder (-1 for none).
  double dtime[6] = {0, 0, 0, 0, 0, -1};
  // Section values of the FrontISTR mesh last read: entry i (1..999) the shell thickness of
  // section i, entry 1000 + i 1.0 for a solid section; their rows are in mesh.line_node_list.
  std::array<double, 2001> attr_work{};
  // The drag of the main window's floating panels by their handles (one at a time).
  PanelDrag panel_drag;
};

}  // namespace importer
