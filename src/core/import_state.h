// What the model readers keep between imports: the folder of the last opened file, the node
// count of the deck last read with the node-only flag, and per-format tables of the readers.
#pragma once

#include <cstdint>
#include <string>

namespace core {

struct ImportState {
  // Folder, with trailing separator, of the last file opened through the read menu.
  std::string dname_last;
  // Node count of the deck last read with the node-only flag (the batch runner's count).
  std::int32_t run_node_count = 0;
  // Set by a reader that stopped on an error (bad line, capacity, missing include): the import
  // around it then puts the earlier model back instead of completing a half-read one.
  bool read_failed = false;
  // OpenFOAM times of the last controlDict read: [1] startTime, [2] endTime, [3] deltaT,
  // [4] writeInterval, [5] the last stepped time that has a folder (-1 for none).
  double dtime[6] = {0, 0, 0, 0, 0, -1};
};

}  // namespace core
