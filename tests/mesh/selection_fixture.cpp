/*
 * Builds small models directly in the state's tables, runs single script lines on them and reads
 * the outcome back as plain vectors. Rows count from 1, and nodes have both a row and a number,
 * whereas elements are known by row alone. A test typically starts from an empty model, adds a
 * block or single entities, selects or groups some of them, runs a line and compares flags. The
 * helpers check no bounds, so numbers, slots and rows must fit the tables.
 */
#include "mesh/selection_fixture.h"

#include <algorithm>

#include "script/dispatch.h"
#include "script/tokenizer.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"

namespace selection_test {

std::unique_ptr<State> empty_model(bool english) {
  auto st = make_test_state(2000, english);
  clear_model(*st);
  return st;
}

// Coordinates, connectivity, the number lookup and named sets stay as they were; only flags,
// counts and the listed settings are reset.
void clear_model(State& st) {
  auto& m = st.model;
  // The bound comes from the old counts, so this must precede their reset. One loop serves both
  // tables: 18 nodes and 4 elements clear rows 1 to 18 in each.
  for (std::int32_t r = 1; r <= std::max(m.node_count, m.elem_count); ++r) {
    std::fill(m.node_flag[std::size_t(r)], m.node_flag[std::size_t(r)] + core::entity_flag_row, 0);
    std::fill(m.elem_flag[std::size_t(r)], m.elem_flag[std::size_t(r)] + core::entity_flag_row, 0);
  }
  m.node_count = 0;
  m.elem_count = 0;
  st.mesh.sel_counters[0] = 1;
  st.mesh.sel_counters[1] = 1;
  st.mesh.coord_sys[0] = 0;
  st.forms.form1_toprow.gokan_c.item_index = -1;
}

// A number used twice gets two rows, and the lookup then points to the later one.
void add_node(State& st, std::int32_t number, double x, double y, double z) {
  auto& m = st.model;
  const auto k = std::size_t(++m.node_count);
  m.node_num[k] = number;
  m.node_xyz[k][1] = x;
  m.node_xyz[k][2] = y;
  m.node_xyz[k][3] = z;
  m.node_num_to_idx[std::size_t(number)] = std::int32_t(k);
}

std::int32_t add_elem(State& st, std::initializer_list<std::int32_t> slots, std::int32_t prop, std::int32_t mat,
                      std::int32_t type) {
  auto& m = st.model;
  const std::int32_t e = ++m.elem_count;
  std::int32_t* row = m.elem_conn[std::size_t(e)];
  // The row may still hold an element from before clear_model, so unused slots have to be zeroed.
  std::fill(row, row + core::elem_row, 0);
  int s = 1;
  for (std::int32_t n : slots) row[s++] = n;
  row[0] = std::int32_t(slots.size());
  std::int32_t* a = m.elem_attr[std::size_t(e)];
  a[0] = std::int32_t(slots.size());
  a[1] = prop;
  a[2] = mat;
  a[3] = type;
  a[4] = e;
  return e;
}

// Numbers start at 1 whatever the model holds, so number and row agree only when it was empty.
void hex_block(State& st, std::int32_t nx, std::int32_t ny, std::int32_t nz) {
  // For a 2 x 2 x 1 block the far corner (2, 2, 1) is 1 + 2 + 3 * 2 + 9 * 1 = 18.
  auto id = [&](int i, int j, int k) { return 1 + i + (nx + 1) * j + (nx + 1) * (ny + 1) * k; };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) add_node(st, id(i, j, k), i, j, k);
  // Corners go round the lower face and then the upper one; the first element of that block is 1,
  // 2, 5, 4, 10, 11, 14, 13.
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        add_elem(st,
                 {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
                  id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1)},
                 k + 1, 1, 1);
}

std::string run_line(State& st, const std::string& line) {
  // An error or stop left by the previous line must not carry over into this one.
  st.script_error = false;
  st.stop_flag = false;
  st.forms.form1_busy.Edit11.visible = false;  // as at the start of a run: no error shown
  // The list is kept (emptying it costs more than the line); only the line's own messages count.
  const std::size_t before = st.forms.form2.ListBox_Process.items.size();
  script::Define_buf2x(st, 1, line);
  if (st.english_ui)
    script::Baai_wake_eng(st, 1);
  else
    script::Baai_wake_jap(st, 1, true);
  const auto& all = st.forms.form2.ListBox_Process.items;
  // Without growth of the list the line said nothing, and an older message must not be returned as
  // its own.
  return all.size() > before ? all[all.size() - 1] : std::string();
}

std::vector<std::int32_t> flagged_nodes(const State& st, int col) {
  std::vector<std::int32_t> out;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k)
    if (st.model.node_flag[std::size_t(k)][col]) out.push_back(st.model.node_num[std::size_t(k)]);
  // Rows need not be in number order, so sorting lets tests compare with a plain ascending list.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::int32_t> flagged_elems(const State& st, int col) {
  std::vector<std::int32_t> out;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e)
    if (st.model.elem_flag[std::size_t(e)][col]) out.push_back(e);
  return out;
}

void select_nodes(State& st, const std::vector<std::int32_t>& numbers) {
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) {
    const std::int32_t n = st.model.node_num[std::size_t(k)];
    // Writes 0 as well as 1, which drops any earlier selection; numbers not in the model are
    // ignored.
    st.model.node_flag[std::size_t(k)][2] = std::find(numbers.begin(), numbers.end(), n) != numbers.end();
  }
}

void select_elems(State& st, const std::vector<std::int32_t>& indices) {
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e)
    st.model.elem_flag[std::size_t(e)][2] = std::find(indices.begin(), indices.end(), e) != indices.end();
}

// Membership is only added, so defining the same set again keeps its earlier rows.
void make_set(State& st, int s, const char* name, int kind, const std::vector<std::int32_t>& rows, bool marked) {
  auto& m = st.model;
  m.neset_count = std::max(m.neset_count, s);
  m.neset_names[std::size_t(s)] = name;
  m.neset_kind[std::size_t(s)] = kind;
  m.neset_post_flag[std::size_t(s)] = marked;
  for (std::int32_t k : rows) m.set_member[std::size_t(k)][s] = 1;
}

// The caller gives the last row because a set may hold nodes or elements, whose counts differ.
std::vector<std::int32_t> member_rows(const State& st, int s, int last) {
  std::vector<std::int32_t> v;
  for (int k = 1; k <= last; ++k)
    if (st.model.set_member[std::size_t(k)][s]) v.push_back(k);
  return v;
}

// Left in row order, so a test can see how the rows are arranged.
std::vector<std::int32_t> node_numbers(const State& st) {
  std::vector<std::int32_t> v;
  for (std::int32_t k = 1; k <= st.model.node_count; ++k) v.push_back(st.model.node_num[std::size_t(k)]);
  return v;
}

std::vector<std::int32_t> first_slots(const State& st) {
  std::vector<std::int32_t> v;
  for (std::int32_t e = 1; e <= st.model.elem_count; ++e) v.push_back(st.model.elem_conn[std::size_t(e)][1]);
  return v;
}

}  // namespace selection_test
