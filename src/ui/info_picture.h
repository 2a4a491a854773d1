// The input-information picture: the axes and, at every displayed node a script named, a dot
// and its names coloured by the command that named it; and the two toggle buttons of the main
// window that switch to it and switch the constraint marks.
#pragma once

#include <string>
#include <vector>

struct State;

namespace ui {

// The labels in drawing order (last row first): text, screen point and colour.
struct NodeLabel {
  std::string text;
  int x = 0, y = 0;
  unsigned colour = 0;
};
std::vector<NodeLabel> node_labels(State& st);

void Byouga_nyuryoku(State& st);
void nyuryoku_butClick(State& st);
void Panel40Click(State& st);
// The two buttons coloured for their states.
void kousoku_color(State& st);
void nyuryoku_color(State& st);

void attach_info_picture(State& st);

}  // namespace ui
