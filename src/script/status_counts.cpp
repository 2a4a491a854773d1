/*
 * Counts the model's nodes and elements and writes them as one text into the status bar. show_en
 * hands over to show_en_elf while rsol_elf is checked; both end in counts_text, where a solids
 * value of -1 leaves the solid count out.
 */
#include "script/status_counts.h"

#include <algorithm>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/forms.h"
#include "gui/widgets.h"

namespace script {

namespace {

int highest_node_number(const State& st) {
  const core::ModelTables& m = st.model;
  int n = 0;
  // Entries start at index 1, and the size test keeps the loop inside node_num; with no nodes the
  // result is 0.
  for (int i = 1; i <= m.node_count && std::size_t(i) < m.node_num.size(); ++i) n = std::max(n, int(m.node_num[std::size_t(i)]));
  return n;
}

void counts_text(State& st, int solids) {
  auto& bar = st.forms.form1_status.StatusBar1;
  const core::ModelTables& m = st.model;
  const int highest = highest_node_number(st);
  st.gui.process_messages();
  std::string t;
  if (st.english_ui)
    t = "Nodes=" + std::to_string(m.node_count) + "  Elements=" + std::to_string(m.elem_count);
  else
    t = "節点=" + std::to_string(m.node_count) + " 最大番号=" + std::to_string(highest) + " 要素=" +
        std::to_string(m.elem_count) + (solids >= 0 ? " ソリッド=" + std::to_string(solids) : std::string());
  if (bar.panels.size() > 1) bar.panels[1].text = t;
}

}  // namespace

bool elf_solid(const int* c, const int* a) {
  int k = 2;
  if (c[3] >= 1 && c[4] >= 1) {
    k = 4;
    if (c[5] >= 1 && c[8] >= 1) {
      k = 8;
      // Slots 3, 4, 5 and 8 filled with a[3] = -1 give k = 4, not counted; slots 9 and 10 filled
      // as well still give 10.
      if (a[3] <= -1) k = 4;
    }
    if (c[9] >= 1 && c[10] >= 1) k = 10;
  }
  return k >= 8;
}

void show_en(State& st) {
  if (st.forms.form1_solver.rsol_elf.checked()) return show_en_elf(st);
  counts_text(st, -1);
}

void show_en_elf(State& st) {
  const core::ModelTables& m = st.model;
  int solids = 0;
  for (int e = 1; e <= m.elem_count && std::size_t(e) < m.elem_conn.rows(); ++e)
    if (elf_solid(m.elem_conn[std::size_t(e)], m.elem_attr[std::size_t(e)])) ++solids;
  counts_text(st, solids);
}

}  // namespace script
