#include "script/arrays.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/number_format.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/not_available.h"
#include "core/command_handlers.h"
#include "script/variable_cmd.h"
#include "script/value_functions.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_para.h"

namespace script {

namespace {

constexpr std::int32_t kLastSlot = NamesState::kArraySlots - 1;  // 15100
constexpr std::int32_t kNamesPerLine = 8;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// Number of the last declared array of this name (any case), 0 when none: a later declaration
// of a name hides an earlier one.
std::int32_t last_array_named(const State& st, const std::string& name) {
  const NamesState& nm = st.script.names;
  const std::string low = lower_ascii(name);
  for (std::int32_t k = nm.script_array_count; k >= 1; --k)
    if (lower_ascii(nm.script_array_names[k]) == low) return k;
  return 0;
}

// Decimal text of a wide integer (the flat index of an oversized declaration).
std::string wide_to_str(__int128 v) {
  if (v == 0) return "0";
  const bool neg = v < 0;
  std::string s;
  while (v != 0) {
    int d = int(v % 10);
    s.push_back(char('0' + (d < 0 ? -d : d)));
    v /= 10;
  }
  if (neg) s.push_back('-');
  std::reverse(s.begin(), s.end());
  return s;
}

// Flat index of the last element of an array of the given sizes, without overflow.
__int128 last_flat_index(std::int32_t nd, const std::array<std::int32_t, 4>& d) {
  const __int128 d1 = d[0], d2 = d[1], d3 = d[2];
  switch (nd) {
    case 1: return d1;
    case 2: return d1 * d2 + d2;
    case 3: return d1 * d2 * d3 + d2 * d3 + d3;
    default: return d2;
  }
}

// True (with its message) when `names` more arrays would pass the limit of 50; tested in every
// run, whether or not the other checks are made.
bool over_array_limit(State& st, std::int32_t i, std::int32_t names) {
  if (st.script.names.script_array_count + names <= NamesState::kArrayRows) return false;
  const std::string limit = std::to_string(NamesState::kArrayRows + 1);
  say(st, i, "ERROR ERROR  Number of defined dimension exceed " + limit, "エラー、" + limit + "個以上の配列定義は出来ません");
  return true;
}

// The declaration checks that are made only while the script window is shown (or during a
// provisional build). False when a check refused the line (its message is written).
bool declaration_checks(State& st, std::int32_t i, std::int32_t names, std::int32_t size_at,
                        const std::function<const std::array<std::int32_t, 3>&()>& sizes) {
  RunState& run = st.script.run;
  NamesState& nm = st.script.names;
  // 1. No loop may be active.
  if (run.any_loop_active()) {
    say(st, i, "ERROR   Canot be defined at loop sentence. ", "エラー 繰り返しLoop内では配列定義できません");
    return false;
  }
  // 2. Every name: not empty, not reserved, no refused symbol, not a number.
  for (std::int32_t k = 1; k <= names; ++k) {
    const std::string name = item(st, k);
    if (name.empty() || name == "0") {
      say(st, i, "ERROR ERROR  wrong statement .", "エラー　不適切な設定です");
      return false;
    }
    if (dame_name_buf(st, name, i)) return false;
    if (!bufcheck_e(st, name, i)) return false;
    if (Intcheck(name.substr(0, 1)) || Floatcheck(name)) {
      say(st, i, "Error please do not set Number.", "エラー　配列設定、数値でなく、適切な文字列を入力して下さい。");
      return false;
    }
  }
  // 3. Sizes must not be negative.
  for (std::int32_t s = 0; s < 3; ++s) {
    if (!item(st, size_at + s).empty() && sizes()[std::size_t(s)] < 0) {
      say(st, i, "ERROR ERROR     integer less than 0  cannot be applyed",
          "エラー、配列数は、０以上の値を、入力して下さい。");
      return false;
    }
  }
  // 4. A name may not be an array, a variable or a parameter defined on a script line.
  for (std::int32_t k = 1; k <= names; ++k) {
    const std::string name = item(st, k);
    if (name.empty()) {
      say(st, i, "ERROR ERROR  No Name Definition ", "エラー、配列名を入力して下さい。");
      return false;
    }
    const std::string low = lower_ascii(name);
    if (std::int32_t a = nm.script_array_names.find(low, nm.script_array_count); a > 0) {
      say(st, i, "ERROR ERROR   Dimension " + nm.script_array_names[a] + " has already defined.",
          "エラー、配列２重定義です。既に" + std::to_string(a) + "回目で、宣言されています。　既定義数=" +
              std::to_string(nm.script_array_count));
      return false;
    }
    if (std::int32_t v = nm.script_var_names.find(low, nm.script_var_count); v > 0) {
      const def_place& o = nm.script_var_origin[std::size_t(v)];
      const std::string file = def_place_file_name(st, o);
      say(st, i,
          "ERROR ERROR  " + name + " has already defined. Temporary (File name=" + file +
              ") Line number= " + std::to_string(o.line),
          "エラー 配列 " + name + " 　は、  変数で既に定義されています。(ファイル名=" + file + ") " +
              std::to_string(o.line) + " 行目でも定義されてます。");
      return false;
    }
    for (std::int32_t p = 1; p <= nm.param_count; ++p) {
      const def_place& o = nm.param_origin[std::size_t(p)];
      if (o.line <= 0 || lower_ascii(nm.param_names[p]) != low) continue;
      const std::string file = def_place_file_name(st, o);
      say(st, i,
          "Error" + name + "  has already defined. Constunt  (File name=" + file +
              ")     Line number=" + std::to_string(o.line),
          "エラー " + name + " 　は、  パラメータで既に定義されています。(ファイル名=" + file + ") " +
              std::to_string(o.line) + " 行目でも定義されてます。");
      return false;
    }
  }
  if (over_array_limit(st, i, names)) return false;
  // 5. Nothing after the third size, up to item 8.
  for (std::int32_t k = size_at + 3; k <= kNamesPerLine; ++k) {
    if (!item(st, k).empty()) {
      say(st, i, "ERROR ERROR DImension must be less than 3 ", "エラー、配列の次数は、最大３です。");
      return false;
    }
  }
  return true;
}

}  // namespace

std::int32_t set_hairetu_j(const State& st, std::int32_t k, std::int32_t n, std::int32_t i1,
                           std::int32_t i2, std::int32_t i3) {
  const auto& d = st.script.names.script_array_dims[std::size_t(k)];
  // Worked out wide so that the sizes of a refused oversized declaration cannot overflow; such
  // an index lies outside every array and is refused by the callers' range tests.
  const std::int64_t d2 = d[1], d3 = d[2];
  std::int64_t f = i2;
  switch (n) {
    case 1: f = i1; break;
    case 2: f = i1 * d2 + i2; break;
    case 3: f = (std::int64_t(i1) * d2 + i2) * d3 + i3; break;
    default: break;
  }
  return std::int32_t(std::clamp<std::int64_t>(f, INT32_MIN, INT32_MAX));
}

bool hairetu_check_mae(const State& st, const std::string& text) {
  const NamesState& nm = st.script.names;
  const std::string low = lower_ascii(text);
  for (std::int32_t k = 1; k <= nm.script_array_count; ++k) {
    const std::string name = lower_ascii(nm.script_array_names[k]);
    if (!name.empty() && low.size() >= name.size() &&
        low.compare(low.size() - name.size(), name.size(), name) == 0)
      return true;
  }
  return false;
}

void Set_Hairetu_define(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  // Layout: N names, an empty item, then the sizes; without that pattern one name and the
  // sizes in items 2 to 4.
  if (!item(st, 9).empty() && item(st, 10).empty() && !item(st, 11).empty()) {
    say(st, i, "Error number of array setting at one line must be less than 8.",
        "エラー　一行で８個まで設定可能です　９位以上の場合２行に分けて記述願います");
    return;
  }
  std::int32_t names = 0;
  for (std::int32_t k = 1; k <= kNamesPerLine; ++k)
    if (!item(st, k).empty() && item(st, k + 1).empty() && !item(st, k + 2).empty()) names = k;
  const std::int32_t size_at = names > 0 ? names + 2 : 2;
  if (names == 0) names = 1;

  // The sizes are evaluated once, when the checks or the storing first need them.
  std::array<std::int32_t, 3> sizes{};
  std::int32_t dims = 0;
  bool evaluated = false;
  const std::function<const std::array<std::int32_t, 3>&()> size_values = [&]() -> const std::array<std::int32_t, 3>& {
    if (!evaluated) {
      evaluated = true;
      for (std::int32_t s = 0; s < 3; ++s) {
        const std::string& t = item(st, size_at + s);
        if (t.empty()) continue;
        sizes[std::size_t(s)] = Buf_to_Int(st, i, t);
        dims = s + 1;
      }
    }
    return sizes;
  };

  const bool checks = st.forms.form1_para.macro_h.checked || st.script.run.kari_mode == 1;
  if (checks && !declaration_checks(st, i, names, size_at, size_values)) return;
  size_values();
  if (over_array_limit(st, i, names)) return;

  std::string listed = " ";
  std::int32_t k = 0;
  for (std::int32_t n = 1; n <= names; ++n) {
    k = add_script_array(st, item(st, n));
    auto& values = nm.script_array_values[std::size_t(k)];
    std::fill(values.begin() + 1, values.end(), 0.0);
    nm.script_array_dims[std::size_t(k)] = {sizes[0], sizes[1], sizes[2], dims};
    listed += item(st, n) + " ";
  }

  // The size test comes after storing: the arrays stay declared and the error stops the run.
  const __int128 last = last_flat_index(dims, nm.script_array_dims[std::size_t(k)]);
  if (last > kLastSlot) {
    say(st, i, "ERROR ERROR Dimension number is too big. " + wide_to_str(last),
        "エラー、配列数が大き過ぎます。 0も利用された上で上限15000となります。" + wide_to_str(last));
    return;
  }
  const std::string shape = std::to_string(dims) + " [ " + std::to_string(sizes[0]) + " " +
                            std::to_string(sizes[1]) + " " + std::to_string(sizes[2]) + " ]";
  say(st, i, "Define Dimension " + listed + " Dimension Number=" + shape,
      "配列宣言、" + listed + " 　次元＝" + shape + "  定義数=" + std::to_string(nm.script_array_count));
}

void Set_Hairetu(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  // 1. Reserved names.
  if (dame_name(st, i)) return;

  // 2. Read the reference: the name before the first "[" and up to three bracketed indices.
  const std::string ref = lower_ascii(item(st, 1));
  std::int32_t opens = 0, closes = 0, groups = 0;
  std::array<std::int32_t, 4> idx{};
  std::string name;
  bool group_open = false, closed_at_end = false;
  std::size_t group_start = 0;
  for (std::size_t p = 0; p < ref.size(); ++p) {
    if (ref[p] == '[') {
      ++opens;
      if (p > 0) {
        group_open = true;
        group_start = p + 1;
        if (ref[p - 1] != ']') name = ref.substr(0, p);
      }
    } else if (ref[p] == ']') {
      ++closes;
      group_open = false;
      ++groups;
      if (groups <= 3)
        idx[std::size_t(groups)] =
            Buf_to_Int(st, i, p >= group_start ? ref.substr(group_start, p - group_start) : "");
      if (p + 1 == ref.size()) closed_at_end = true;
    }
  }

  // 3. The node-selection forms.
  if (groups == 1 && ((ref.size() >= 7 && ref.ends_with("[nsel]")) ||
                      (ref.size() >= 8 && ref.ends_with("[-nsel]")))) {
    // Node commands: the array name before the first "[", lower-cased.
    const std::string array = lower_ascii(ref.substr(0, ref.find('[')));
    const auto& h = st.handlers;
    const bool store = ref.ends_with("[nsel]");
    const auto run = store ? h.nsel_to_Hairetu : h.Hairetu_to_nsel;
    // Storing the selection is announced before its own report.
    if (store) Write_Message(st, i, "***");
    if (run == nullptr)
      say_not_available(st, i);
    else
      run(st, i, array);
    return;
  }

  // 4. The value: a value function, or item 2 as an expression.
  double value = define_atai(st, i);
  if (!st.script.values.atai_flag) {
    const std::string& v = item(st, 2);
    if (has_dangling_operator(v)) {
      Write_Message(st, i, "エラー　変数 " + v + " に問題があります。");
      return;
    }
    value = Buf_To_Float(st, i, v);
  }

  // 5. Nothing more once the main window shows an error of this run.
  if (st.forms.form1_busy.Edit11.visible) return;

  // 6. The reference must fit the declaration.
  const std::int32_t k = last_array_named(st, name);
  auto fail = [&](const std::string& text) { Write_Message(st, i, text); };
  if (opens != closes) return fail("エラー、配列定義に誤りがあります。");
  if (k == 0) return fail("エラー、" + name + " は、配列宣言されていません。");
  if (groups < 1) return fail("エラー、配列宣言が不適切です。 " + ref);
  if (groups > 3) return fail("エラー、配列宣言が不適切です。配列個数は３までです。 " + ref);
  const auto& dims = nm.script_array_dims[std::size_t(k)];
  if (groups != dims[3])
    return fail("エラー、" + name + " は、配列数に問題があります。宣言配列数をオーバーしてます。");
  if (group_open) return fail("エラー、配列宣言が不適切です。" + ref);
  if (!closed_at_end || !ref.ends_with("]")) return fail("エラー、配列宣言が不適切です。 " + ref);
  std::string listed = "(";
  for (std::int32_t r = 1; r <= groups; ++r) listed += std::to_string(idx[std::size_t(r)]) + ", ";
  listed += ")";
  for (std::int32_t r = 1; r <= groups; ++r)
    if (idx[std::size_t(r)] > dims[std::size_t(r - 1)])
      return fail("エラー、配列数が、定義された値をオーバーしています。" + listed);
  for (std::int32_t r = 1; r <= groups; ++r)
    if (idx[std::size_t(r)] < 0) return fail("エラー、配列は、０以上の値でなければなりません。");

  // 7. The element, and the integer rule of the name.
  const std::int32_t f = set_hairetu_j(st, k, groups, idx[1], idx[2], idx[3]);
  if (f < 0 || f > kLastSlot)  // only an oversized declaration that did not stop the run
    return fail("エラー、配列数が、定義された値をオーバーしています。" + listed);
  const bool integer = is_integer_name(item(st, 1));
  if (integer) {
    if (!int_in_range(st, i, value, name + "=" + core::float_to_str(value))) return;
    value = Roundoff(value);
  }

  // 8. Report, then store.
  std::string shown = name + "[ " + std::to_string(idx[1]);
  for (std::int32_t r = 2; r <= groups; ++r) shown += "][" + std::to_string(idx[std::size_t(r)]);
  shown += " ]";
  double& slot = nm.script_array_values[std::size_t(k)][std::size_t(f)];
  say(st, i,
      "Aray " + std::string(integer ? "(Integer) " : "(Real) ") + " " + shown + " has been set to " +
          core::float_to_str(value) + st.script.values.buf_atai,
      "配列" + std::string(integer ? "(整数) " : "(実数) ") + " " + shown + " を、" + core::float_to_str(value) +
          " に再設定しました。以前の値=" + core::float_to_str(slot) + st.script.values.buf_atai);
  slot = value;
}

void Set_Hairetu_narabi(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  const std::string& name = item(st, 1);
  const std::int32_t dir = Buf_to_Int(st, i, item(st, 2));
  const std::int32_t first = Buf_to_Int(st, i, item(st, 3));
  const std::int32_t last = Buf_to_Int(st, i, item(st, 4));

  const std::int32_t k = last_array_named(st, name);
  auto fail = [&](const std::string& ja) { say(st, i, "ERROR wrong dimension", ja); };
  if (k == 0) return fail("エラー　設定にミスがあります　配列" + name + "は定義されていません");
  const auto& dims = nm.script_array_dims[std::size_t(k)];
  if (dims[3] != 1)
    return fail("エラー　並替機能は　一次元配列のみ利用可能です" + name + "の　ディメンションは" +
                std::to_string(dims[3]) + "です");
  if (dir != 1 && dir != -1) {
    say(st, i, "ERROR wrong setting　set to 1 othewise -1",
        "エラー　設定ミスです　2番目は　1 または　-1　と設定して下さい");
    return;
  }
  if (first < 1 || first > last) return fail("エラー　設定にミスがあります　入力項目3番目　4番目が間違っています");
  if (last > dims[0])
    return fail("エラー　4番目が上限を超えています　配列" + name + "の　配列数は" + std::to_string(dims[0]) + "です");

  auto& values = nm.script_array_values[std::size_t(k)];
  // Up to eight values of the range, each as the first 5 (6 when negative) characters of its
  // fixed text; more than eight are marked with an ellipsis.
  auto listing = [&]() {
    std::string s;
    for (std::int32_t j = first; j <= last && j < first + 8; ++j) {
      const double v = values[std::size_t(j)];
      s += " " + core::henkan_xxx_keta_e2(v, v < 0 ? 6 : 5, 0);
    }
    if (last - first + 1 > 8) s += "…";
    return s;
  };
  const std::string before = listing();
  // Descending order comes from sorting the negated values.
  std::vector<double> keys;
  keys.reserve(std::size_t(last - first + 1));
  for (std::int32_t j = first; j <= last; ++j) keys.push_back(values[std::size_t(j)] * dir);
  std::sort(keys.begin(), keys.end());
  for (std::int32_t j = first; j <= last; ++j) values[std::size_t(j)] = keys[std::size_t(j - first)] * dir;
  const std::string head = "並替　" + std::to_string(first) + "～" + std::to_string(last) + "　" + before;
  say(st, i, head + " -->" + listing(), head + " →" + listing());
}

}  // namespace script
