/*
 * Selects the element face numbering from the first three letters of the face label, ignoring
 * case. face_no_set copies the matching set of tables into the mesh state, then has set_captions
 * relabel the face panels and combo when their first number must change between 0 and 1. The
 * combo's font colour records which captions are in place. An unknown label leaves the number
 * tables untouched.
 */
#include "mesh/face_numbers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "core/mesh_state.h"
#include "core/number_format.h"
#include "core/state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_view.h"

namespace mesh {

namespace {

struct FaceTables {
  std::array<std::int32_t, 6> hexa;
  std::array<std::int32_t, 5> prism;
  std::array<std::int32_t, 4> tetra;
  std::array<std::int32_t, 5> pyramid;
};
// Each row is a permutation of 1..n for its shape. Entry 2 of a hexa is 3 here and 1 in kMarc.
constexpr FaceTables kFromFirst{{1, 3, 4, 5, 6, 2}, {1, 3, 4, 5, 2}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}};
constexpr FaceTables kMarc{{5, 1, 2, 3, 4, 6}, {4, 1, 2, 3, 5}, {4, 1, 2, 3}, {5, 1, 2, 3, 4}};

// Captions "first" .. "first+5" on the six face panels and the face combo's items, keeping the
// combo's chosen item.
void set_captions(State& st, int first, gui::Color colour) {
  auto& f1 = st.forms.form1_view;
  gui::Panel* panels[] = {&f1.me1, &f1.me2, &f1.me3, &f1.me4, &f1.me5, &f1.me6};
  // Saved before the items are rewritten and put back at the end.
  const int chosen = f1.men_panel.item_index;
  for (int k = 0; k < 6; ++k) {
    const std::string text = std::to_string(first + k);
    panels[k]->caption = text;
    if (std::size_t(k) < f1.men_panel.items.size())
      f1.men_panel.items.set(std::size_t(k), text);
    else
      f1.men_panel.items.add(text);
  }
  f1.men_panel.font.color = colour;
  f1.men_panel.item_index = chosen;
}

}  // namespace

void face_no_set(State& st) {
  std::string key = st.forms.form1_choices.face_label.text().substr(0, 3);
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  const FaceTables* t = nullptr;
  if (key == "nis" || key == "aba" || key == "cal" || key == "fro") t = &kFromFirst;
  if (key == "mar" || key == "men") t = &kMarc;
  auto& m = st.mesh;
  if (t != nullptr) {
    // The target arrays are filled from index 1; entry 0 is not written.
    std::copy(t->hexa.begin(), t->hexa.end(), m.men_no_tbl.begin() + 1);
    std::copy(t->prism.begin(), t->prism.end(), m.face_no_prism.begin() + 1);
    std::copy(t->tetra.begin(), t->tetra.end(), m.face_no_tetra.begin() + 1);
    std::copy(t->pyramid.begin(), t->pyramid.end(), m.face_no_pyramid.begin() + 1);
  }
  // Black means captions 1..6, so repeated calls with the same label rewrite nothing.
  const bool black = st.forms.form1_view.men_panel.font.color == gui::clBlack;
  if (key == "men" && black)
    set_captions(st, 0, core::RColor(0, 0, 100));
  else if (key != "men" && !black)
    set_captions(st, 1, gui::clBlack);
}

}  // namespace mesh
