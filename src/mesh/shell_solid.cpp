#include "mesh/shell_solid.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state.h"
#include "mesh/element_checks.h"
#include "mesh/node_define.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "core/node_table.h"

namespace mesh {

namespace {

// Faces of an eight-slot solid in the order they are examined.
constexpr int kSolidFaces[7][4] = {{0, 0, 0, 0}, {1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                   {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string lower_item(const State& st, int k) { return script::lower_ascii(item(st, k)); }
std::string txt(std::int64_t n) { return std::to_string(n); }
bool is_add(const std::string& w) { return w == "a" || w == "add"; }

// Whether node number n has a node (the number lookup must be up to date).
bool node_defined(const State& st, std::int64_t n) {
  const auto& m = st.model;
  if (n < 1 || n >= std::int64_t(m.node_num_to_idx.size())) return false;
  const std::int32_t k = m.node_num_to_idx[std::size_t(n)];
  return k >= 1 && k <= m.node_count && m.node_num[std::size_t(k)] == n;
}

// Room for `added` more element rows: the run ends in an overflow error once elem_count reaches
// the capacity less 1, so a line may fill the table up to the row before that.
bool elements_fit(State& st, std::int32_t i, std::int64_t added) {
  const std::int32_t max = st.app.node_ele_max;
  if (std::int64_t(st.model.elem_count) + added <= std::int64_t(max) - 2) return true;
  script::say(st, i, "ERROR Number of Elements Exceed " + txt(max), "エラー 要素数が　上限(" + txt(max) + ")を超えています。");
  return false;
}

// Clears element row e before a command writes it as a new element; it is not selected.
void clear_row(State& st, std::int32_t e) {
  auto& m = st.model;
  for (std::size_t s = 0; s < core::elem_row; ++s) m.elem_conn[std::size_t(e)][s] = 0;
  for (std::size_t s = 0; s < core::elem_attr_row; ++s) m.elem_attr[std::size_t(e)][s] = 0;
  m.elem_flag[std::size_t(e)][2] = 0;
}

void copy_attributes(State& st, std::int32_t from, std::int32_t to) {
  auto& m = st.model;
  for (int c = 1; c <= 3; ++c) m.elem_attr[std::size_t(to)][c] = m.elem_attr[std::size_t(from)][c];
}

// The source elements of a line: the script-selected ones ("sall") or a range of indices
// (f..l, or the last -f made, last one first).
struct Sources {
  bool selected = false;
  std::int32_t f = 0, l = 0;
  std::vector<std::int32_t> list;
};

// Reads the range from items 3 and 4 (item 4 "auto" means l = f). False after an evaluation
// error (already reported).
bool read_range(State& st, std::int32_t i, Sources& src, bool& auto_in_item4) {
  const bool error_before = st.script_error;
  src.selected = lower_item(st, 3) == "sall";
  auto_in_item4 = lower_item(st, 4) == "auto";
  if (src.selected) return true;
  src.f = script::Buf_to_Int(st, i, item(st, 3));
  if (!error_before && st.script_error) return false;
  if (auto_in_item4) {
    src.l = src.f;
  } else {
    src.l = script::Buf_to_Int(st, i, item(st, 4));
    if (!error_before && st.script_error) return false;
  }
  return true;
}

// Lists the source elements among rows 1..elem_count; false after the range error (a range
// that is empty, reversed or reaches past the elements made is refused).
bool list_sources(State& st, std::int32_t i, Sources& src) {
  const auto& m = st.model;
  const std::int32_t e0 = m.elem_count;
  if (src.selected) {
    for (std::int32_t k = 1; k <= e0; ++k)
      if (m.elem_flag[std::size_t(k)][2] != 0) src.list.push_back(k);
    return true;
  }
  if (src.f == 0 || (src.f < 0 && std::int64_t(-src.f) > e0)) {
    script::say(st, i, "Error value of 3rd input is wrong.", "エラー、3番目の設定値が不適切です。");
    return false;
  }
  if (src.f > 0 && (src.l < src.f || src.l > e0)) {
    script::say(st, i, "Error value of 3rd and 4th inputis wrong.", "エラー、3番目,4番目の設定値が不適切です。");
    return false;
  }
  if (src.f > 0) {
    src.list.reserve(std::size_t(src.l - src.f + 1));
    for (std::int32_t k = src.f; k <= src.l; ++k) src.list.push_back(k);
  } else {
    src.list.reserve(std::size_t(-src.f));
    for (std::int32_t k = e0; k >= e0 + src.f + 1; --k) src.list.push_back(k);
  }
  return true;
}

// The missing-node error of the conversions.
void say_missing_node(State& st, std::int32_t i, std::int64_t n, const std::string& ja_selected, bool selected) {
  script::say(st, i, "ERROR ERROR  Node" + txt(n) + " is not defined",
              selected ? ja_selected : "エラー、節点番号 " + txt(n) + " が定義されていません");
}

}  // namespace

void Set_Elem_Copy_shell_solid(State& st, std::int32_t i, bool unused) {
  (void)unused;
  auto& m = st.model;
  // 1.-2. Items; an evaluation error has been reported and ends the command.
  core::node_lookup_rebuild(st);
  const bool error_before = st.script_error;
  const std::int32_t d = script::Buf_to_Int(st, i, item(st, 2));
  if (!error_before && st.script_error) return;
  Sources src;
  bool flip = false;
  if (!read_range(st, i, src, flip)) return;
  const std::string w5 = lower_item(st, 5);
  bool add = is_add(lower_item(st, 6));
  std::int32_t empty_is_fine = 0;
  if (w5 == "auto") {
    flip = true;
  } else if (is_add(w5)) {
    add = true;
  } else if (!w5.empty()) {
    empty_is_fine = script::Buf_to_Int(st, i, item(st, 5));
    if (!error_before && st.script_error) return;
  }
  // 3. The increment.
  if (d == 0) {
    script::say(st, i, "ERROR ERROR 2nd Item must be Greater than 1", "エラー、2番目の設定値が不適切です。");
    return;
  }
  // 5. The sources; every one is checked before any row changes, so a refused line leaves the
  // model as it was.
  if (!list_sources(st, i, src)) return;
  for (const std::int32_t k : src.list) {
    const std::int32_t* c = m.elem_conn[std::size_t(k)];
    if (!(c[3] > 0 && c[4] > 0) || (c[5] > 0 && c[8] > 0)) {
      script::say(st, i,
                  std::string("ERROR Original element must be shell but not shell Element. Element ") +
                      (src.selected ? "Numbae=" : "Number=") + txt(k),
                  "エラー、コピー元要素がシェル要素でありません。要素番号＝" + txt(k));
      return;
    }
    for (int s = 1; s <= 4; ++s) {
      const std::int64_t top = std::int64_t(c[s]) + d;
      if (!node_defined(st, top)) {
        say_missing_node(st, i, top, "エラー、ソリッド構築に必要な節点番号 " + txt(top) + " が定義されていません", src.selected);
        return;
      }
    }
  }
  if (src.selected && src.list.empty() && empty_is_fine != -1) {
    script::say(st, i, "Error No elements sellected", "エラー　選択要素がありません");
    return;
  }
  if (add && !elements_fit(st, i, std::int64_t(src.list.size()))) return;

  // 6. Convert or add.
  const auto& order = st.script.dispatch.ecopy_opt;
  std::array<int, 9> from{0, 1, 2, 3, 4, 5, 6, 7, 8};
  bool order_given = true;
  for (int s = 1; s <= 8; ++s) order_given = order_given && order[std::size_t(s)] >= 1 && order[std::size_t(s)] <= 8;
  if (order_given)
    for (int s = 1; s <= 8; ++s) from[std::size_t(s)] = order[std::size_t(s)];
  const NodePositions nodes = node_positions(st);
  const std::int32_t e0 = m.elem_count;
  std::int32_t cursor = e0;
  bool flipped = false;
  for (const std::int32_t k : src.list) {
    std::int32_t list[9];
    const std::int32_t* c = m.elem_conn[std::size_t(k)];
    for (int s = 1; s <= 4; ++s) list[s] = c[s], list[s + 4] = c[s] + d;
    std::int32_t target = k;
    if (add) {
      target = ++cursor;
      clear_row(st, target);
      m.elem_count = cursor;  // an added solid is an element at once, so that it can be turned
    }
    std::int32_t* t = m.elem_conn[std::size_t(target)];
    for (int s = 1; s <= 8; ++s) t[s] = list[from[std::size_t(s)]];
    copy_attributes(st, k, target);
    if (flip && hexa_twice_volume(nodes, t) < 0.0) {
      solid_kaiten_rev(st, target);
      flipped = true;
    }
  }

  // 7.-8. Report.
  const std::string count = txt(std::int64_t(src.list.size()));
  std::string en_mid, ja_mid;
  if (flipped) {
    en_mid = ja_mid = "　（底面-上面　自動反転）";
  } else if (add) {
    en_mid = "  Excanget to Solid Elements and add to Original model";
    ja_mid = "　ソリッドに変換した要素を元のモデルに追加";
  }
  std::string en, ja;
  if (src.selected) {
    en = "Selected Shell element has change to solid element. " + en_mid + " Num. of transported elements=" + count;
    ja = "選択されたシェル要素を、ソリッド要素に変換しました。　" + ja_mid + "  変換要素数=" + count;
  } else if (src.f < 0) {
    en = "Shell element has change to solid element. " + en_mid + " Num. of transported elements=" + count;
    ja = "最後に生成された要素から順に、　シェル要素を、ソリッド要素に変換しました。変換個数＝" + txt(src.f) + ja_mid;
  } else {
    en = "Shell element number " + txt(src.f) + " to " + txt(src.l) +
         " has changed to solid element.　 Num. of transported elements=" + count;
    ja = "シェル要素を、要素番号" + txt(src.f) + "～" + txt(src.l) + " を、ソリッド要素に変換しました" + ja_mid + "  変換要素数=" + count;
  }
  if (add) {
    en += " " + txt(m.elem_count - e0) + " of Elements has added";
    ja += " 追加要素数=" + txt(m.elem_count - e0);
  }
  script::say(st, i, en, ja);
}

std::int32_t elem_node_sel(State& st, std::int32_t k, std::int32_t p) {
  const auto& m = st.model;
  if (k < 1 || k > m.elem_count) return 0;
  const std::int32_t* c = m.elem_conn[std::size_t(k)];
  bool marked[9] = {};
  for (int s = 1; s <= 8; ++s) {
    const std::int32_t n = c[s];
    if (!node_defined(st, n)) continue;
    marked[s] = m.node_flag[std::size_t(m.node_num_to_idx[std::size_t(n)])][2] == 1;
  }
  int face = 0;
  for (int f = 1; f <= 6; ++f) {
    const int* slots = kSolidFaces[f];
    if (marked[slots[0]] && marked[slots[1]] && marked[slots[2]] && marked[slots[3]]) face = f;
  }
  if (face == 0) return 0;
  if (p == 0) return face;
  return p >= 1 && p <= 4 ? kSolidFaces[face][p - 1] : 0;
}

void Set_Elem_Copy_solid_shell(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1. The face: four slot digits after "solidshell" (reversed after a leading "-"), or "nnnn"
  // for the face whose nodes are selected.
  const std::string w1 = lower_item(st, 1);
  const bool by_selection = w1.size() >= 4 && w1.compare(w1.size() - 4, 4, "nnnn") == 0;
  std::array<int, 5> digit{};
  if (!by_selection) {
    const bool reversed = !w1.empty() && w1[0] == '-';
    const std::string body = reversed ? w1.substr(1) : w1;
    bool usable = body.size() == 14;
    for (int p = 0; usable && p < 4; ++p) {
      const char ch = body[std::size_t(10 + p)];
      usable = ch >= '1' && ch <= '8';
      digit[std::size_t(p + 1)] = ch - '0';
    }
    if (!usable) {
      script::say(st, i, "ERROR Error urong usage of solidshell", "エラー、記述が不適切です " + item(st, 1));
      return;
    }
    if (reversed) digit = {0, digit[4], digit[3], digit[2], digit[1]};
  }
  // 2.-4. Items.
  core::node_lookup_rebuild(st);
  const bool error_before = st.script_error;
  const double d_real = script::Buf_To_Float(st, i, item(st, 2));
  if (!error_before && st.script_error) return;
  const std::int32_t d = script::Buf_to_Int(st, i, item(st, 2));
  const bool add = is_add(lower_item(st, 5)) || lower_item(st, 6) == "add" || d_real != 0.0;
  Sources src;
  bool unused_auto = false;
  if (!read_range(st, i, src, unused_auto)) return;
  // 5. A first index of 0, or a first index above the last, does nothing and says nothing here.
  if (!src.selected && (src.f == 0 || (src.f > 0 && src.l < src.f))) return;
  if (!list_sources(st, i, src)) return;

  // 6. Check every source and find its shell before any row changes.
  std::vector<std::array<std::int32_t, 4>> shells(src.list.size());
  for (std::size_t j = 0; j < src.list.size(); ++j) {
    const std::int32_t k = src.list[j];
    const std::int32_t* c = m.elem_conn[std::size_t(k)];
    if (!(c[4] > 0 && c[5] > 0 && c[6] > 0 && c[7] > 0 && c[8] > 0)) {
      script::say(st, i, "ERROR Original element must be solid but not solid Element. Element Number=" + txt(k),
                  "エラー、コピー元要素がソリッド要素でありません。要素番号＝" + txt(k));
      return;
    }
    std::array<int, 5> slot = digit;
    if (by_selection) {
      if (elem_node_sel(st, k, 0) == 0) {
        script::say(st, i, "ERROR No face of element " + txt(k) + " has all its nodes selected",
                    "エラー、要素番号＝" + txt(k) + " に全節点が選択された面がありません");
        return;
      }
      for (int s = 1; s <= 4; ++s) slot[std::size_t(s)] = elem_node_sel(st, k, s);
    }
    for (int s = 1; s <= 4; ++s) {
      const std::int64_t n = std::int64_t(c[slot[std::size_t(s)]]) + d;
      if (!node_defined(st, n)) {
        say_missing_node(st, i, n,
                         "エラー、ソリッド構築に必要な節点番号 " + txt(n) + " が定義されていません  要素節点番号=" +
                             txt(slot[std::size_t(s)]) + " 要素番号=" + txt(k),
                         src.selected);
        return;
      }
      shells[j][std::size_t(s - 1)] = std::int32_t(n);
    }
  }
  if (add && !elements_fit(st, i, std::int64_t(src.list.size()))) return;

  const std::int32_t e0 = m.elem_count;
  std::int32_t cursor = e0;
  for (std::size_t j = 0; j < src.list.size(); ++j) {
    const std::int32_t k = src.list[j];
    std::int32_t target = k;
    if (add) {
      target = ++cursor;
      clear_row(st, target);
    }
    std::int32_t* t = m.elem_conn[std::size_t(target)];
    for (int s = 1; s <= 4; ++s) t[s] = shells[j][std::size_t(s - 1)];
    // The solid's other slots go, slots 9 and 10 too, so the row reads as a shell.
    for (int s = 5; s <= 10; ++s) t[s] = 0;
    copy_attributes(st, k, target);
  }
  if (add) m.elem_count = cursor;

  // 7. Report.
  const std::string count = txt(std::int64_t(src.list.size()));
  const std::string ja_add = add ? " （追加） " : " （追加しない） ";
  const std::string en_add = add ? " (added) " : " (not added) ";
  if (src.selected) {
    script::say(st, i, "Solid elements have changed to shell elements. " + en_add + " Node increment=" + txt(d) + " Total=" + count,
                "ソリッド要素を、シェル要素に変換しました。　" + ja_add + "　節点増分=" + txt(d) + "　総数=" + count);
  } else {
    const std::int32_t first = src.list.empty() ? 0 : src.list.front(), last = src.list.empty() ? 0 : src.list.back();
    script::say(st, i,
                "Solid element number " + txt(first) + " to " + txt(last) + " has changed to shell elements. " + en_add +
                    " Node increment=" + txt(d) + " Total=" + count,
                "ソリッド要素を、要素番号" + txt(first) + "～" + txt(last) + " をシェル要素に変換しました。　" + ja_add +
                    "　節点増分=" + txt(d) + "　総数=" + count);
  }
}

void set_elemcopy_nodeshell(State& st, std::int32_t i) {
  auto& m = st.model;
  // 1.-2. The selected nodes.
  std::int64_t selected = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_flag[std::size_t(k)][2] != 0) ++selected;
  const std::string en_s = "Number of Nodes sellected = " + txt(selected);
  const std::string ja_s = "選択節点数 = " + txt(selected);
  if (selected == 0) {
    const bool quiet = item(st, 3) == "-1";
    script::say(st, i, (quiet ? "" : "ERROR ") + en_s + " ", (quiet ? "" : "エラー  ") + ja_s + " ");
    return;
  }
  // 3.-4. Every face of a hexahedron whose four corners are selected; counted first so that a
  // table without room for them all is refused before anything is added.
  auto corner_selected = [&](std::int32_t n) {
    if (n < 1 || !node_defined(st, n)) return false;
    return m.node_flag[std::size_t(m.node_num_to_idx[std::size_t(n)])][2] == 1;
  };
  const std::int32_t e0 = m.elem_count;
  std::vector<std::pair<std::int32_t, int>> faces;  // source element, face
  for (std::int32_t k = 1; k <= e0; ++k) {
    const std::int32_t* c = m.elem_conn[std::size_t(k)];
    if (!(c[3] > 0 && c[4] > 0 && c[5] > 0 && c[8] > 0)) continue;
    if (m.elem_node_slots >= 10 && c[9] > 0 && c[10] > 0) continue;
    for (int f = 1; f <= 6; ++f) {
      bool all = true;
      for (int p = 0; all && p < 4; ++p) all = corner_selected(std::abs(c[kSolidFaces[f][p]]));
      if (all) faces.emplace_back(k, f);
    }
  }
  if (!elements_fit(st, i, std::int64_t(faces.size()))) return;
  for (const auto& [k, f] : faces) {
    const std::int32_t e = ++m.elem_count;
    clear_row(st, e);
    for (int p = 0; p < 4; ++p)
      m.elem_conn[std::size_t(e)][p + 1] = std::abs(m.elem_conn[std::size_t(k)][kSolidFaces[f][p]]);
    // The new shells take the attribute numbers of the solid they lie on.
    copy_attributes(st, k, e);
  }
  // 5. Report.
  script::say(st, i, en_s + " " + "Number of Elements generateded = " + txt(std::int64_t(faces.size())),
              ja_s + " " + "作成要素数 = " + txt(std::int64_t(faces.size())));
}

}  // namespace mesh
