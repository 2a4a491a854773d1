/*
 * Moves data between the script-selected nodes and a one-dimensional script array, in both
 * directions. nsel_to_Hairetu stores node numbers or coordinates in the array; Hairetu_to_nsel
 * reads the array back and either renumbers the nodes or replaces one of their coordinates, in one
 * of four modes chosen by items 2 and 4 of the statement. Both look the array up with find_array
 * and collect the selected rows. Mostly it is sort_by that then decides which node belongs to
 * which value. An array can carry its own count in element 1, with the values from element 2 on.
 * The replacing modes finish their checks before the first change, so a rejected statement leaves
 * the nodes as they were.
 */
#include "mesh/array_nodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/number_format.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "script/arrays.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/queries.h"
#include "script/script_state.h"

namespace mesh {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string low(State& st, int k) { return script::lower_ascii(item(st, k)); }
std::string dec(std::int64_t v) { return std::to_string(v); }
// A stored value as the array reports show it: 5 characters, 6 for a negative value.
std::string five(double v) { return core::henkan_xxx_keta_e2(v, v < 0 ? 6 : 5, 0); }

// Passes the same Japanese text for both languages, so these messages do not depend on the user
// interface language.
void say_ja(State& st, std::int32_t i, const std::string& text) { script::say(st, i, text, text); }

// The one-dimensional array of a statement: its number, size and values.
struct ArrayRef {
  // Array numbers start at 1, so 0 means not found; find_array relies on this to end its search.
  std::int32_t k = 0;
  std::int32_t size = 0;
  State* st = nullptr;
  // Gives a reference into the live array, so assigning to it changes the script's data even
  // through a const ArrayRef. Elements count from 1; the callers compare count plus offset with
  // size before they run through the values.
  double& at(std::int32_t e) const {
    auto& row = st->script.names.script_array_values[std::size_t(k)];
    return row[std::size_t(script::set_hairetu_j(*st, k, 1, e, 0, 0))];
  }
};

// Searches from the last defined array down, so the newest of several arrays with one name wins.
// Only the stored names are put in lower case, so the caller must pass name in lower case already.
// On false the message has been given and the ArrayRef must not be used.
bool find_array(State& st, std::int32_t i, const std::string& name, ArrayRef& a) {
  const auto& nm = st.script.names;
  a.st = &st;
  for (std::int32_t k = nm.script_array_count; k >= 1 && a.k == 0; --k)
    if (script::lower_ascii(nm.script_array_names[k]) == name) a.k = k;
  if (a.k == 0) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " not defined yet.", "エラー　配列　" + name + "　が未設定です");
    return false;
  }
  if (nm.script_array_dims[std::size_t(a.k)][3] != 1) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " Dimensoin must be One ",
                "エラー　配列　" + name + "　は１次元配列でなければなりません。");
    return false;
  }
  a.size = nm.script_array_dims[std::size_t(a.k)][0];
  return true;
}

// Indices of the script-selected nodes in index order.
std::vector<std::int32_t> selected_nodes(const State& st) {
  std::vector<std::int32_t> out;
  // Collects row indices, not node numbers; num_of turns a row into the number the user knows.
  // Rows start at 1, which leaves 0 free to mean no node.
  for (std::int32_t n = 1; n <= st.model.node_count; ++n)
    if (st.model.node_flag[std::size_t(n)][2] != 0) out.push_back(n);
  return out;
}

bool no_selection(State& st, std::int32_t i, std::size_t n) {
  if (n != 0) return false;
  script::say(st, i, "ERROR ERROR No Nodes　sellected ", "エラー 選択節点がありません　選択節点数=0");
  return true;
}

// An order word: axis 1..3 (4 node numbers), descending or not. False for another word.
struct Order {
  int axis = 0;
  bool descending = false;
};
// Matches one word and fills the order through the comma operator; on false the order keeps its
// former value, so callers can preset a default. plus_words also admits "+x"; node_prefix accepts
// whatever begins with "node" or "-nod", while without it only the exact words node, nodes, -node
// and -nodes count.
bool order_word(const std::string& w, bool plus_words, bool node_prefix, Order& o) {
  static constexpr const char* kAxes[] = {"x", "y", "z"};
  for (int a = 1; a <= 3; ++a) {
    const std::string l = kAxes[a - 1];
    if (w == l || (plus_words && w == "+" + l)) return o = {a, false}, true;
    if (w == "-" + l) return o = {a, true}, true;
  }
  if (node_prefix) {
    if (w.starts_with("node")) return o = {4, false}, true;
    if (w.starts_with("-nod")) return o = {4, true}, true;
  } else {
    if (w == "node" || w == "nodes") return o = {4, false}, true;
    if (w == "-node" || w == "-nodes") return o = {4, true}, true;
  }
  return false;
}

// The nodes sorted by the signed key of an order (global coordinates unless `local`); equal
// keys keep index order.
void sort_by(State& st, std::vector<std::int32_t>& nodes, const Order& o, bool local) {
  std::vector<std::pair<double, std::int32_t>> keys;
  keys.reserve(nodes.size());
  for (const std::int32_t n : nodes) {
    double v = 0;
    if (o.axis == 4) {
      v = st.model.node_num[std::size_t(n)];
    } else if (local) {
      const double* p = st.model.node_xyz[std::size_t(n)];
      v = script::local_point(st, p[1], p[2], p[3])[std::size_t(o.axis - 1)];
    } else {
      v = st.model.node_xyz[std::size_t(n)][o.axis];
    }
    // Descending order negates the key instead of reversing the result, so that ties keep index
    // order both ways: rows 3 and 7 at the same x come out as 3, 7 for "x" and for "-x".
    keys.emplace_back(o.descending ? -v : v, n);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t q = 0; q < keys.size(); ++q) nodes[q] = keys[q].second;
}

double coord(const State& st, std::int32_t n, int axis) { return st.model.node_xyz[std::size_t(n)][axis]; }
std::string num_of(const State& st, std::int32_t n) { return dec(st.model.node_num[std::size_t(n)]); }

// Compares the text itself, so only these exact spellings select the count kept in element 1.
bool count_form(const std::string& w) { return w == "-100" || w == "-101"; }

// m and the offset from item 3: a count of at least 1, or -100 / -101 for the count in
// element 1. False after a message when neither, or when the values would leave the array.
bool read_count(State& st, std::int32_t i, const std::string& name, const ArrayRef& a, std::int32_t& m,
                std::int32_t& offset) {
  if (count_form(item(st, 3))) {
    m = std::int32_t(std::lround(a.at(1)));
    offset = 1;
  } else {
    m = script::Buf_to_Int(st, i, item(st, 3));
    if (st.script_error) return false;
    offset = 0;
  }
  // The sum is taken in 64 bits so that a huge count cannot wrap around. With a size of 10, a
  // count of 10 fits when given directly, but not with -100, where element 1 is taken and the
  // values would run to element 11.
  if (m < 1 || std::int64_t(m) + offset > a.size) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " holds " + dec(a.size) + " values: count " + dec(m) + " does not fit",
                "エラー　配列　" + name + "　の値数 " + dec(a.size) + " に対し　個数 " + dec(m) + " が不適切です");
    return false;
  }
  return true;
}

// ---- the store statement ----

}  // namespace

// Stores one value for each selected node. Item 2 says what is stored, item 3 the order, and item
// 4 how far the values are shifted into the array. The rows are also left in sort_work in stored
// order, from index 1.
void nsel_to_Hairetu(State& st, std::int32_t i, const std::string& name) {
  auto& m = st.model;
  ArrayRef a;
  if (!find_array(st, i, name, a)) return;
  std::vector<std::int32_t> nodes = selected_nodes(st);
  const std::int32_t n = std::int32_t(nodes.size());
  if (a.size < n) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " must be greater than  " + dec(n),
                "エラー　配列　" + name + "　は、配列数が不足しています　選択節点数=" + dec(n));
    return;
  }
  if (no_selection(st, i, nodes.size())) return;
  // 3. What, order and shift.
  Order what, order;
  const bool what_ok = order_word(low(st, 2), true, true, what);
  bool order_ok = what_ok;
  // Without item 3 the stored quantity is its own sort key: "x" alone stores the x values in
  // ascending order.
  order = what;
  if (!item(st, 3).empty()) order_ok = order_word(low(st, 3), true, true, order);
  if (!what_ok || !order_ok) {
    script::say(st, i, "ERROR " + item(st, 2) + ", " + item(st, 3) + " Plase set X-Y-Z or Node.",
                "エラー " + item(st, 2) + ", " + item(st, 3) + " 設定ミスです");
    return;
  }
  // An array whose name marks it as integer may take node numbers but no coordinates.
  if (what.axis != 4 && script::is_integer_name(item(st, 1))) {
    script::say(st, i, "ERROR " + item(st, 1) + " is Integer array.  Please change name of array",
                "エラー " + item(st, 1) + " は整数配列で利用できません");
    return;
  }
  // The shift is the number of elements skipped at the front. A shift of 1, however it is given,
  // reserves element 1 for the count: three nodes then give 3 in element 1 and values in elements
  // 2 to 4, the layout that -100 makes Hairetu_to_nsel read back.
  std::int32_t shift = 0;
  const std::string s4 = low(st, 4);
  if (s4.starts_with("shift_")) {
    shift = script::Buf_to_Int(st, i, item(st, 4).substr(6));
    if (st.script_error) return;
  } else if (count_form(s4)) {
    shift = 1;
  } else if (!s4.empty()) {
    const std::int32_t v = script::Buf_to_Int(st, i, item(st, 4));
    if (st.script_error) return;
    // A bare number above 10 counts as no shift: 4 skips four elements, 12 skips none. A larger
    // shift has to be written as "shift_12", which has no such limit.
    shift = v <= 10 ? v : 0;
  }
  if (shift < 0 || std::int64_t(shift) + n > a.size) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " Shift=" + dec(shift) + " puts values beyond its size " + dec(a.size),
                "エラー　配列　" + name + "　シフト=" + dec(shift) + " では値が配列数 " + dec(a.size) + " を超えます");
    return;
  }
  // 4, 5. Coordinates are those of the current system, global or cylindrical; another system
  // gives no coordinate keys.
  const int type = int(std::lround(st.mesh.coord_sys[0]));
  const bool local = type == 11;
  std::int32_t k = n;
  // With no usable keys nothing is stored: the loops below run zero times, and with a shift of 1
  // the count in element 1 becomes 0. An order by node number needs no coordinate system and is
  // not affected.
  if (order.axis != 4 && type != 0 && type != 11) k = 0, nodes.clear();
  sort_by(st, nodes, order, local);
  // Yields the quantity of item 2, which may differ from the sort key: "node" with order "x"
  // stores node numbers in order of x. Coordinates follow the same system, global or local, as the
  // sort did.
  auto stored = [&](std::int32_t node) {
    if (what.axis == 4) return double(m.node_num[std::size_t(node)]);
    const double* p = m.node_xyz[std::size_t(node)];
    if (!local) return p[what.axis];
    return script::local_point(st, p[1], p[2], p[3])[std::size_t(what.axis - 1)];
  };
  // Filled from index 1 and without the shift, so the test and the report below can use it without
  // regard to where the values lie in the array.
  std::vector<double> values(std::size_t(k) + 1);
  for (std::int32_t q = 1; q <= k; ++q) {
    const std::int32_t node = nodes[std::size_t(q - 1)];
    values[std::size_t(q)] = stored(node);
    a.at(q + shift) = values[std::size_t(q)];
    m.sort_work[std::size_t(q)] = node;
  }
  // 6. Two nodes at one place along a coordinate order cannot be told apart.
  if (order.axis != 4 && k >= 2) {
    const std::string letter = order.axis == 1 ? "X" : order.axis == 2 ? "Y" : "Z";
    for (std::int32_t q = 1; q < k; ++q)
      if (std::abs(values[std::size_t(q + 1)] - values[std::size_t(q)]) < st.mesh.sel.sel_tolerance) {
        const std::string p1 = num_of(st, nodes[std::size_t(q - 1)]), p2 = num_of(st, nodes[std::size_t(q)]);
        script::say(st, i, "ERROR Node" + p1 + " and " + p2 + " located on same " + letter + " place",
                    "エラー 同一 " + letter + " 座標に節点があります   節点番号" + p1 + "と" + p2);
        return;
      }
  }
  // 7.
  if (shift == 1) a.at(1) = k;
  // 8.
  const bool en = st.english_ui;
  std::string text = low(st, 2);
  if (order.axis != 4) {
    text += order.descending ? (en ? " Sorting　" : " 座標値逆順に格納　") : (en ? " Sorting " : " 座標値順に格納　");
    text += type == 11 ? (en ? " Cylindrical " : " 円筒系 ") : (en ? " Global " : " 全体系 ");
  } else {
    text += order.descending ? (en ? " Sorting　" : " 節点番号逆順に格納　") : (en ? " Sorintg　" : " 節点番号順に格納　");
  }
  text += (en ? " Num. of sellected nodes=" : " 選択節点数=") + dec(k) + "　";
  for (std::int32_t q = 1; q <= std::min(k, 8); ++q)
    text += " " + (what.axis == 4 ? core::float_to_str(values[std::size_t(q)]) : five(values[std::size_t(q)]));
  text += "…";
  if (shift != 0) text += " Shift=" + dec(shift);
  script::Write_Message(st, i, text);
}

namespace {

// ---- the renumbering mode ----

void renumber_nodes(State& st, std::int32_t i, const ArrayRef& a) {
  auto& m = st.model;
  // The test for free numbers and the translation of the element rows both read node_num_to_idx,
  // so it is brought up to date before anything else.
  core::node_lookup_rebuild(st);
  std::vector<std::int32_t> nodes = selected_nodes(st);
  const std::int32_t n = std::int32_t(nodes.size());
  std::int32_t count = 0, offset = 0;
  if (count_form(item(st, 3))) {
    count = std::int32_t(std::lround(a.at(1)));
    offset = 1;
  } else {
    count = script::Buf_to_Int(st, i, item(st, 3));
    if (st.script_error) return;
  }
  // The count must equal the number of selected nodes exactly; unlike in the coordinate modes, no
  // partial assignment is possible.
  if (count != n || count < 1 || std::int64_t(count) + offset > a.size) {
    say_ja(st, i, "エラー 置換数と選択節点数が不一致　または設定が不適切です　 置換数(予定)=" + dec(count) + "　選択節点数=" + dec(n));
    return;
  }
  // 3. Every new number must be free, within the range and given once.
  std::vector<std::int32_t> fresh(std::size_t(count) + 1);
  std::vector<std::int32_t> seen;
  for (std::int32_t q = 1; q <= count; ++q) {
    // Rounded but kept as a double until the range has been tested, because converting a value
    // outside the range of int32 would be undefined.
    const double v = std::round(a.at(q + offset));
    if (v < 1 || v >= double(st.app.node_num_max)) {
      say_ja(st, i, "エラー　節点番号 " + core::float_to_str(v) + " は 1～" + dec(st.app.node_num_max - 1) + " の範囲外です");
      return;
    }
    const std::int32_t number = std::int32_t(v);
    // Numbers of the selected nodes themselves count as used too, so nodes 1 and 2 cannot swap
    // numbers in one statement. Because of this rule no new number can collide with an old one
    // while the changes are made.
    if (m.node_num_to_idx[std::size_t(number)] != 0) {
      say_ja(st, i, "エラー　すでに利用済みの節点 " + dec(number) + " に対し　節点置き換えはできません");
      return;
    }
    fresh[std::size_t(q)] = number;
    seen.push_back(number);
  }
  // Sorting a separate copy brings duplicates next to each other while fresh keeps the array
  // order, which decides the node each number goes to.
  std::sort(seen.begin(), seen.end());
  if (const auto twice = std::adjacent_find(seen.begin(), seen.end()); twice != seen.end()) {
    say_ja(st, i, "エラー　節点番号 " + dec(*twice) + " が配列に２回あります");
    return;
  }
  // 4. Order.
  const std::string w4 = low(st, 4);
  // An empty item 4 means ascending node number. A given word must name an axis; the node words
  // parse but are turned down by the test on axis 4.
  Order order{4, false};
  if (!w4.empty() && !(order_word(w4, false, false, order) && order.axis != 4)) {
    say_ja(st, i, "エラー　入力4番目は x y z -x -y -z のいずれかとして下さい　現在の入力4番目=" + item(st, 4));
    return;
  }
  sort_by(st, nodes, order, false);
  if (order.axis != 4) {
    const std::string letter(1, w4.back());
    // Two nodes at the same place would get their numbers by index order alone, so the statement
    // stops instead. Comparing neighbours is enough because the list is sorted along this axis.
    for (std::int32_t q = 1; q < n; ++q)
      if (std::abs(coord(st, nodes[std::size_t(q)], order.axis) - coord(st, nodes[std::size_t(q - 1)], order.axis)) <
          st.mesh.sel.sel_tolerance) {
        say_ja(st, i, "エラー 同一 " + letter + " 座標に、選択節点があります" + num_of(st, nodes[std::size_t(q - 1)]) + " と " +
                          num_of(st, nodes[std::size_t(q)]));
        return;
      }
  }
  // 5. New numbers, in the element rows and the node names too.
  std::vector<std::int32_t> new_of_row(std::size_t(m.node_count) + 1, 0);
  std::string noted;
  for (std::int32_t q = 1; q <= n; ++q) {
    const std::int32_t row = nodes[std::size_t(q - 1)];
    const std::int32_t old = m.node_num[std::size_t(row)];
    if (q <= 7) noted += " " + dec(old) + "→" + dec(fresh[std::size_t(q)]);
    new_of_row[std::size_t(row)] = fresh[std::size_t(q)];
  }
  // Translates an old number through the lookup to its row and from there to the new number;
  // numbers out of range, unknown or not selected come back unchanged. It needs the old lookup, so
  // every use must come before the node table is altered.
  auto renumbered = [&](std::int32_t number) {
    if (number < 1 || number >= st.app.node_num_max) return number;
    const std::int32_t row = m.node_num_to_idx[std::size_t(number)];
    return row != 0 && new_of_row[std::size_t(row)] != 0 ? new_of_row[std::size_t(row)] : number;
  };
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    for (int s = 1; s <= 10; ++s) {
      // A slot holds a node number, 0 when empty, and its sign carries meaning of its own. Only
      // the magnitude is translated: if node 12 becomes 112, a slot of -12 becomes -112.
      std::int32_t& slot = m.elem_conn[std::size_t(e)][s];
      if (slot != 0) slot = slot < 0 ? -renumbered(-slot) : renumbered(slot);
    }
  for (std::int32_t k = 1; k <= st.mesh.node_name_count; ++k) {
    auto& entry = st.mesh.node_name_list[std::size_t(k)];
    entry.node_number = renumbered(entry.node_number);
  }
  for (std::int32_t q = 1; q <= n; ++q) {
    const std::int32_t row = nodes[std::size_t(q - 1)];
    // The entry of the old number is cleared while node_num still holds that number; after the
    // next line it could no longer be found.
    m.node_num_to_idx[std::size_t(m.node_num[std::size_t(row)])] = 0;
    m.node_num[std::size_t(row)] = new_of_row[std::size_t(row)];
  }
  core::node_lookup_rebuild(st);
  // Each replacing mode raises this counter once its changes are complete; the error returns leave
  // it alone.
  ++m.node_generation;
  // 6.
  say_ja(st, i, "節点番号を配列値で置換えました　設定された節点数=" + dec(n) + " " +
                    (order.descending ? "座標値逆順に格納　" : "座標値順に格納　") + noted);
}

// ---- the coordinate mode ----

constexpr const char* kAxisText[] = {"選択点のX座標値を配列値で置換", "選択点のY座標値を配列値で置換", "選択点のZ座標値を配列値で置換"};
// First index 1 for descending, second the axis less one, with the node number order last.
constexpr const char* kOrderText[2][4] = {{"（X座標値順）", "（Y座標値順）", "（Z座標値順）", "（節点番号順）"},
                                          {"（X座標値逆順）", "（Y座標値逆順）", "（Z座標値逆順）", "（節点番号逆順）"}};

// Puts array values at the front fa and the back fb nodes of the order and leaves the nodes
// between them alone. The coordinate replaced comes from item 2, while the order may follow
// another key from item 4. Works in global coordinates.
void coordinate_mode(State& st, std::int32_t i, const std::string& name, const ArrayRef& a, const Order& axis,
                     std::vector<std::int32_t> nodes) {
  const std::int32_t n = std::int32_t(nodes.size());
  // The last character is the axis letter for "x", "+x" and "-x" alike.
  const std::string letter(1, item(st, 2).back());
  // 1. The counts of the front and of the back of the order.
  std::int32_t fa = script::Buf_to_Int(st, i, item(st, 3));
  if (st.script_error) return;
  std::int32_t fb = script::Buf_to_Int(st, i, item(st, 5));
  if (st.script_error) return;
  std::int32_t m = 0, offset = 0;
  const std::string short_en = "ERROR ERROR ARRAY " + name + " must be greater than  " + dec(n);
  // Three forms are told apart. With -100 or -101 the count stands in element 1 and all values go
  // to the front. A count with no back count (0 or -1) reads the values from element 1 on. Counts
  // for both ends take the number of values from element 1 and the values from element 2.
  if (count_form(item(st, 3))) {
    fa = m = std::int32_t(std::lround(a.at(1)));
    fb = 0;
    offset = 1;
  } else if (fa >= 1 && (fb == 0 || fb == -1)) {
    m = fa;
    fb = 0;
  } else if (fa >= 1 && fb >= 1) {
    if (fa + fb > n) {
      script::say(st, i, short_en, "エラー　座標移動させる節点の総数" + dec(fa + fb) + "が　　選択節点数" + dec(n) + "を超えています");
      return;
    }
    m = std::int32_t(std::lround(a.at(1)));
    offset = 1;
  } else {
    script::say(st, i, short_en, "エラー　入力５番目は、-100　または　正の整数として下さい 　現在の入力５番目=" + dec(fb));
    return;
  }
  if (std::int64_t(m) + offset > a.size) {
    script::say(st, i, short_en, "エラー　配列　" + name + "　は、配列数が不足しています　選択節点数=" + dec(n));
    return;
  }
  // The values must cover both ends.
  if (m < 1 || m < std::min(fa, n) || m < fb) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " count " + dec(m) + " is too small",
                "エラー　配列　" + name + "　の値数 " + dec(m) + " が不足しています");
    return;
  }
  // Surplus values and a surplus front count are cut to the number of selected nodes, so the
  // indices below stay inside the node list.
  m = std::min(m, n);
  fa = std::min(fa, n);
  // 2.
  if (script::is_integer_name(item(st, 1))) {
    say_ja(st, i, "エラー " + item(st, 1) + " は整数配列　座標置換では利用できません　(節点置換では利用可）");
    return;
  }
  // 3, 4. Order and the same-coordinate test.
  Order order = axis;
  Order over;
  // Another word in item 4 is not an error here; the order then stays that of the replaced axis.
  if (order_word(low(st, 4), false, false, over)) order = over;
  sort_by(st, nodes, order, false);
  if (order.axis != 4)
    for (std::int32_t q = 1; q < n; ++q)
      if (std::abs(coord(st, nodes[std::size_t(q)], order.axis) - coord(st, nodes[std::size_t(q - 1)], order.axis)) <
          st.mesh.sel.sel_tolerance) {
        say_ja(st, i, "エラー 同一 " + letter + " 座標に、選択節点があります 　節点番号=" + num_of(st, nodes[std::size_t(q - 1)]) +
                          " と " + num_of(st, nodes[std::size_t(q)]));
        return;
      }
  // 5.
  auto v = [&](std::int32_t e) { return a.at(e + offset); };
  // Only neighbours touching a value that will be used are compared. With m = 8, fa = 3 and fb = 2
  // the pairs starting at 1, 2, 6 and 7 are tested; equal values in the unused middle do no harm.
  // With fb = 0 the second condition never holds.
  for (std::int32_t q = 1; q <= m - 1; ++q)
    if (std::abs(v(q + 1) - v(q)) < st.mesh.sel.sel_tolerance && (q <= fa - 1 || q >= m - fb)) {
      say_ja(st, i, "エラー 配列が同一 " + letter + " 座標値設定です");
      return;
    }
  // 6.
  std::int32_t given = 0;
  // The front nodes take the first values and the back nodes the last ones. With n = 10, m = 5, fa
  // = 3 and fb = 2, nodes 1 to 3 get values 1 to 3, and nodes 9 and 10 get values 5 - 10 + 9 = 4
  // and 5.
  for (std::int32_t q = 1; q <= n; ++q) {
    double* p = st.model.node_xyz[std::size_t(nodes[std::size_t(q - 1)])];
    if (q <= fa) p[axis.axis] = v(q), ++given;
    else if (q >= n - fb + 1) p[axis.axis] = v(m - n + q), ++given;
  }
  ++st.model.node_generation;
  // 7.
  std::string text = "設定された節点数=" + dec(given) + "　" + kAxisText[axis.axis - 1] +
                     kOrderText[order.descending ? 1 : 0][order.axis - 1];
  for (std::int32_t q = 1; q <= std::min(m, 8); ++q) text += " " + five(v(q));
  say_ja(st, i, text + "…");
}

// ---- the nearest mode ----

void nearest_mode(State& st, std::int32_t i, const std::string& name, const ArrayRef& a, const Order& axis,
                  std::vector<std::int32_t> nodes) {
  // Moves to each value the selected node lying nearest, working from both ends inwards in up to
  // three passes. Item 5 tunes it: -1 switches off the tests for equal places, 1 adds smoothing.
  const double tol0 = st.mesh.sel.sel_tolerance;
  std::int32_t smooth = 0;
  if (!item(st, 5).empty()) {
    smooth = script::Buf_to_Int(st, i, item(st, 5));
    if (st.script_error) return;
  }
  // No difference of sorted keys and no absolute difference is below -1, so this tolerance
  // disables the three tests that use it. The smoothing keeps the real tolerance.
  const double t = smooth == -1 ? -1.0 : tol0;
  std::int32_t m = 0, offset = 0;
  if (!read_count(st, i, name, a, m, offset)) return;
  const std::string letter(1, item(st, 2).back());
  const int ax = axis.axis;
  const double sgn = axis.descending ? -1.0 : 1.0;
  // 2. Sorted values.
  std::vector<double> keys(static_cast<std::size_t>(m));
  // The sign is applied before sorting and taken off again afterwards, so the values end up in
  // axis order. For "-x", values 1, 5, 3 become keys -5, -3, -1 and then 5, 3, 1.
  for (std::int32_t q = 1; q <= m; ++q) keys[std::size_t(q - 1)] = sgn * a.at(q + offset);
  std::stable_sort(keys.begin(), keys.end());
  for (std::int32_t q = 1; q < m; ++q)
    if (keys[std::size_t(q)] - keys[std::size_t(q - 1)] <= t) {
      say_ja(st, i, "エラー 配列が同一 " + letter + " 座標値設定に、なっています" + core::float_to_str(keys[std::size_t(q - 1)]) +
                        " " + core::float_to_str(keys[std::size_t(q)]));
      return;
    }
  std::vector<double> sorted(std::size_t(m) + 1);
  for (std::int32_t q = 1; q <= m; ++q) sorted[std::size_t(q)] = sgn * keys[std::size_t(q - 1)];
  // 3, 4.
  sort_by(st, nodes, axis, false);
  const std::int32_t nn = std::int32_t(nodes.size());
  for (std::int32_t q = 1; q < nn; ++q)
    if (std::abs(coord(st, nodes[std::size_t(q)], ax) - coord(st, nodes[std::size_t(q - 1)], ax)) < t) {
      say_ja(st, i, "エラー 同一 " + letter + " 座標に、選択節点があります 節点" + num_of(st, nodes[std::size_t(q - 1)]) + "-" +
                        num_of(st, nodes[std::size_t(q)]));
      return;
    }
  for (std::int32_t q = 1; q < m; ++q)
    if (std::abs(a.at(q + 1 + offset) - a.at(q + offset)) < t) {
      say_ja(st, i, "エラー 配列が同一 " + letter + " 座標値設定に、なっています");
      return;
    }
  // 5. Passes from both ends of the sorted values towards the middle.
  auto cur = [&](std::int32_t node) -> double& { return st.model.node_xyz[std::size_t(node)][ax]; };
  // Number of steps from the ends to the middle: 2 for four values, 3 for five, where the last
  // step has a single value.
  const std::int32_t h = (m + 1) / 2;
  std::vector<double> start(static_cast<std::size_t>(nn));
  std::vector<std::int32_t> front, back;
  // Stays 4 when none of the three passes ends in a settled state; otherwise it becomes the number
  // of the finishing pass, which also stops the loop.
  std::int32_t passes = 4;
  for (std::int32_t pass = 1; pass <= 3 && passes == 4; ++pass) {
    // Distances within a pass are measured from these positions, so a node moved earlier in the
    // pass is still judged by where it began. Moves persist into the next pass, which takes a new
    // snapshot.
    for (std::int32_t q = 0; q < nn; ++q) start[std::size_t(q)] = cur(nodes[std::size_t(q)]);
    // The margin of 1 lets the outermost nodes themselves pass the strict window test in the first
    // step.
    double lo = std::min(cur(nodes.front()), cur(nodes.back())) - 1;
    double hi = std::max(cur(nodes.front()), cur(nodes.back())) + 1;
    front.clear();
    back.clear();
    std::int32_t last_front = 0, last_back = 0;
    double d_front = 1e20, d_back = 1e20;
    bool found = false, moved = false;
    // One search: the candidate inside the window whose start position is nearest the value.
    auto search = [&](double value, bool is_front) {
      std::int32_t best = -1;
      double best_d = 1e20;
      for (std::int32_t q = 0; q < nn; ++q) {
        const double c = cur(nodes[std::size_t(q)]);
        // The window looks at the current position, unlike the distance. Once it has narrowed to
        // the outer values, nodes already placed on those values fall outside it and stay there.
        if (!(lo < c && c < hi)) continue;
        const double d = std::abs(start[std::size_t(q)] - value);
        if (d < best_d) best = q, best_d = d;
      }
      found = best >= 0;
      moved = false;
      if (!found) return;
      const std::int32_t node = nodes[std::size_t(best)];
      // The same code serves both ends; own is the end that is searching, other the opposite one.
      // The last node and its distance are kept for each end, with 0 for no node yet.
      std::int32_t& own_last = is_front ? last_front : last_back;
      std::int32_t& other_last = is_front ? last_back : last_front;
      double& own_d = is_front ? d_front : d_back;
      double& other_d = is_front ? d_back : d_front;
      std::vector<std::int32_t>& own = is_front ? front : back;
      std::vector<std::int32_t>& other = is_front ? back : front;
      // A node that is not the latest of either end is simply taken. If it is the latest of one,
      // it changes its value only when the new one is nearer than the distance recorded for that
      // end.
      if (node != own_last && node != other_last && best_d < 9e19) {
        cur(node) = value;
        own.push_back(node);
        own_last = node, own_d = best_d, moved = true;
      } else if (node == own_last && best_d < own_d) {
        // The node gives up its former value for the nearer one, so the list of this end does not
        // grow.
        cur(node) = value;
        own.back() = node;
        own_d = best_d, moved = true;
      } else if (node == other_last && best_d < other_d) {
        // It moves over to this end.
        cur(node) = value;
        // The list of the other end loses its latest entry, and its marker falls back to the entry
        // before, or to 0 when none is left. This keeps each marker equal to the end of its list.
        other.pop_back();
        own.push_back(node);
        other_last = other.empty() ? 0 : other.back();
        own_last = node, own_d = best_d, moved = true;
      }
    };
    for (std::int32_t p = 1; p <= h; ++p) {
      search(sorted[std::size_t(p)], true);
      // With an odd count the middle value is both p and m + 1 - p; it is searched once, from the
      // front.
      if (!(m % 2 == 1 && p == h)) search(sorted[std::size_t(m + 1 - p)], false);
      if (p == 1) lo = std::min(sorted[1], sorted[std::size_t(m)]), hi = std::max(sorted[1], sorted[std::size_t(m)]);
      // found and moved describe the latest search only, so the pass counts as finished when its
      // innermost search either had no candidate or placed a node.
      if (p == h && (!found || moved)) passes = pass;
    }
  }
  // 6. Smoothing between the assigned nodes, by rank.
  std::int32_t smoothed = 0;
  if (smooth == 1) {
    std::vector<std::int32_t> chain{nodes.front()};
    // The back list was filled from the far end inwards and is reversed, so the chain follows the
    // axis order, framed by the first and the last node of the selection.
    chain.insert(chain.end(), front.begin(), front.end());
    chain.insert(chain.end(), back.rbegin(), back.rend());
    chain.push_back(nodes.back());
    // Rank in the sorted node list of the last node standing within the tolerance of the given
    // one. The list is not sorted again after the moves, so ranks still refer to the original
    // order.
    auto position = [&](std::int32_t node) {
      std::int32_t at = -1;
      for (std::int32_t q = 0; q < nn; ++q)
        if (std::abs(cur(nodes[std::size_t(q)]) - cur(node)) < tol0) at = q;
      return at;
    };
    for (std::size_t c = 0; c + 1 < chain.size(); ++c) {
      const std::int32_t ip = position(chain[c]), iq = position(chain[c + 1]);
      // Neighbouring ranks have no node between them, so there is nothing to interpolate.
      if (ip < 0 || iq < 0 || std::abs(iq - ip) < 2) continue;
      const double vp = cur(chain[c]), vq = cur(chain[c + 1]);
      const std::int32_t step = iq > ip ? 1 : -1;
      // Spreads the nodes evenly by rank. Between rank 2 at 10 and rank 5 at 16, rank 3 has x =
      // 2/3 and gets 12, rank 4 gets 14. Both ends are rewritten with their own values and are
      // included in the smoothed count, here 4.
      for (std::int32_t j = ip;; j += step) {
        const double x = double(iq - j) / double(iq - ip);
        cur(nodes[std::size_t(j)]) = x * vp + (1 - x) * vq;
        ++smoothed;
        if (j == iq) break;
      }
    }
  }
  ++st.model.node_generation;
  // 7.
  std::vector<std::int32_t> assigned = front;
  assigned.insert(assigned.end(), back.rbegin(), back.rend());
  std::string text = "設定された節点数=" + dec(std::int64_t(assigned.size())) + " 節点リスト";
  for (std::size_t q = 0; q < std::min<std::size_t>(assigned.size(), 8); ++q) text += " " + num_of(st, assigned[q]);
  if (assigned.size() > 8) text += "…";
  text += "  処理回数=" + dec(passes);
  if (smoothed > 0) text += " スムージング" + dec(smoothed);
  say_ja(st, i, text);
}

// ---- the outside-in mode ----

void outside_in_mode(State& st, std::int32_t i, const std::string& name, const ArrayRef& a, const Order& axis,
                     std::vector<std::int32_t> nodes) {
  const double tol = st.mesh.sel.sel_tolerance;
  std::int32_t m = 0, offset = 0;
  if (!read_count(st, i, name, a, m, offset)) return;
  const std::string letter(1, item(st, 2).back());
  const int ax = axis.axis;
  sort_by(st, nodes, axis, false);
  const std::int32_t nn = std::int32_t(nodes.size());
  for (std::int32_t q = 1; q < nn; ++q)
    if (std::abs(coord(st, nodes[std::size_t(q)], ax) - coord(st, nodes[std::size_t(q - 1)], ax)) < tol) {
      say_ja(st, i, "エラー 同一 " + letter + " 座標に、選択節点があります");
      return;
    }
  // Values are used in array order here, not sorted: the first and the last go out first, then the
  // next pair inwards.
  auto v = [&](std::int32_t e) { return a.at(e + offset); };
  for (std::int32_t q = 1; q < m; ++q)
    if (std::abs(v(q + 1) - v(q)) < tol) {
      say_ja(st, i, "エラー 配列が同一 " + letter + " 座標値設定に、なっています");
      return;
    }
  auto cur = [&](std::int32_t node) -> double& { return st.model.node_xyz[std::size_t(node)][ax]; };
  double lo = std::min(cur(nodes.front()), cur(nodes.back())) - 1;
  double hi = std::max(cur(nodes.front()), cur(nodes.back())) + 1;
  double c_left = lo, c_right = hi;
  // Puts the value on the nearest node strictly inside the window, measured from current
  // positions, and records it as the new limit of its side. Without a candidate the value is
  // skipped and the limit stays.
  auto place = [&](double value, double& c) {
    std::int32_t best = -1;
    double best_d = 1e10;
    for (std::int32_t q = 0; q < nn; ++q) {
      const double x = cur(nodes[std::size_t(q)]);
      if (!(lo < x && x < hi)) continue;
      const double d = std::abs(x - value);
      if (d < best_d) best = q, best_d = d;
    }
    if (best < 0) return;
    cur(nodes[std::size_t(best)]) = value;
    c = value;
  };
  // With nodes at 0 to 4 and values 0.2, 2.1, 3.9, the first step moves the nodes at 0 and 4 and
  // narrows the window to 0.2 and 3.9; the second moves the node at 2. An odd count places its
  // middle value twice; inside the window the second call finds a node already on it, at distance
  // 0.
  for (std::int32_t p = 1; p <= (m + 1) / 2; ++p) {
    place(v(p), c_left);
    place(v(m + 1 - p), c_right);
    // The limits may come in either order, since a descending array has its larger value on the
    // left side.
    lo = std::min(c_left, c_right);
    hi = std::max(c_left, c_right);
  }
  ++st.model.node_generation;
  std::string text = "設定された節点数=" + dec(m) + "　" + (axis.descending ? "座標値逆順に格納　" : "座標値順に格納　");
  for (std::int32_t q = 1; q <= std::min(m, 8); ++q) text += " " + five(v(q));
  say_ja(st, i, text + "…");
}

}  // namespace

// Chooses the mode: a node word in item 2 renumbers, an axis word replaces that coordinate. For an
// axis, item 4 selects the nearest mode (near, snear), the mode from outside in (out, soto), or
// otherwise the assignment by rank, which reads item 4 again as an order word.
void Hairetu_to_nsel(State& st, std::int32_t i, const std::string& name) {
  ArrayRef a;
  if (!find_array(st, i, name, a)) return;
  std::vector<std::int32_t> nodes = selected_nodes(st);
  if (no_selection(st, i, nodes.size())) return;
  const std::string w2 = low(st, 2);
  if (w2 == "node" || w2 == "nodes") return renumber_nodes(st, i, a);
  Order axis;
  if (!order_word(w2, true, false, axis) || axis.axis == 4) {
    script::say(st, i, "ERROR ERROR ARRAY " + name + " eguation must be set to Nodes ",
                "エラー　配列　" + name + "　等式右辺は(入力2番目) node　または　x～z　としてください 　現在の入力２番目= " + item(st, 2));
    return;
  }
  const std::string w4 = low(st, 4);
  if (w4 == "near" || w4 == "snear") return nearest_mode(st, i, name, a, axis, std::move(nodes));
  if (w4 == "out" || w4 == "soto") return outside_in_mode(st, i, name, a, axis, std::move(nodes));
  coordinate_mode(st, i, name, a, axis, std::move(nodes));
}

}  // namespace mesh
