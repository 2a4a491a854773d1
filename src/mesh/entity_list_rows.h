// What the list window's refreshes and its copies share: the number settings of the window,
// the texts of one node's coordinates and value, the node slots of an element line, and the
// rows of the element list.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

struct ListSettings {
  std::int32_t D = 10;    // total width of reals
  std::int32_t E = 2;     // exponent digits, at most 2
  std::int32_t Wn = 6;    // node number width
  std::int32_t We = 6;    // element integer width
  std::int32_t L = 1000;  // list limit
  std::string sep = ",";
  double ds = 1.0;        // dimension scale
  int type = 0;           // current coordinate system: 0 global, 11 cylindrical, 12 spherical
};
ListSettings list_settings(State& st);

// Coordinate `axis` (1..3) of node index j in the current system (cylindrical: R, theta, Z),
// lengths divided by the dimension scale, as the list writes it.
std::string coord_text(const State& st, const ListSettings& s, std::int32_t j, std::int32_t axis);
std::string value_text(const State& st, const ListSettings& s, std::int32_t j);

// Node slots of element j in a line: 1..3 and 5..7 for a wedge (code 6), 1..n otherwise, all
// ten with `all_ten`. Returns the count.
std::int32_t elem_node_slots_listed(const State& st, std::int32_t j, bool all_ten, std::int32_t* slots);

// The rows of the element list: the first `limit` selected elements in model order, sorted by
// element number into sort_index 1..rows; `total` counts every selected element.
std::int32_t collect_elements(State& st, std::int32_t limit, std::int32_t& total);

// The "Re Display" button's working look, held long enough to be seen, and its idle look.
void redisplay_busy(State& st);
void redisplay_idle(State& st);

}  // namespace mesh
