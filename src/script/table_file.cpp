#include "script/table_file.h"

#include <charconv>
#include <vector>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "platform/files.h"
#include "script/arrays.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"
#include "forms/TForm14.h"

namespace script {

namespace {

std::string squeeze_lower(const std::string& line, std::string& kept) {
  kept.clear();
  for (char c : line)
    if (c != ' ' && c != '\t') kept += c;
  std::string low = kept;
  for (char& c : low)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return low;
}

// Text of key (already lower case) in the squeezed line: from behind the key to the next ',',
// '"', 'i' or 'I', or the end. Absent key: no value.
bool key_value(const std::string& low, const std::string& kept, const char* key, std::string& out) {
  const std::size_t at = low.find(key);
  if (at == std::string::npos) return false;
  const std::size_t from = at + std::char_traits<char>::length(key);
  std::size_t to = from;
  while (to < low.size() && low[to] != ',' && low[to] != '"' && low[to] != 'i') ++to;
  out = kept.substr(from, to - from);
  return true;
}

// Writes one array element through the element assignment (evaluated and checked there).
bool put(State& st, std::int32_t i, const std::string& ref, const std::string& value) {
  auto& items = st.script.script_items;
  items[1] = ref;
  items[2] = value;
  Set_Hairetu(st, i);
  return !st.script_error;
}

std::string ref(const char* array, std::int32_t b, std::int32_t c) {
  return std::string(array) + "[" + std::to_string(b) + "][" + std::to_string(c) + "]";
}

}  // namespace

void Read_table(State& st, std::int32_t i, const std::string& data) {
  auto& nm = st.script.names;
  // 1. Both arrays declared, both two-dimensional.
  const std::int32_t ax = jtarget_j(st, "table_x", 4);
  const std::int32_t ay = jtarget_j(st, "table_y", 4);
  if (ax == 0 || ay == 0) {
    say(st, i, "Error to define 2 dimentional array of both tabel_x and table_y is necesarry. But not defined.",
        "エラー　2次元配列　table_x　table_y　の　配列事前設定が必要です");
    return;
  }
  if (nm.script_array_dims[std::size_t(ax)][3] != 2 || nm.script_array_dims[std::size_t(ay)][3] != 2) {
    say(st, i, "Error both tabel_x and table_y must be 2 dimensional.",
        "エラー　配列　table_x　table_y　は、二次元配列でなければなりません");
    return;
  }
  const auto lines = platform::read_lines(st.plat, data);
  if (!lines) {
    say(st, i, "Error the table data file " + data + " cannot be read.",
        "エラー　テーブルデータファイル " + data + " を読めません");
    return;
  }
  // 2.
  say(st, i, "Start Reading table data file " + data, "テーブルデータの読込開始スタート" + data);
  // 3. Blocks go behind those already stored.
  std::int32_t b = std::int32_t(std::lround(Buf_To_Float(st, i, "table_y[1][2]")));
  if (st.script_error) return;
  bool open = false;
  std::int32_t r = 0;
  std::string id1, id2, kept;
  auto missing_end = [&] { say(st, i, "Error please write down end", "エラー　 end　記述が抜けています"); };
  for (const std::string& raw : *lines) {
    const std::string low = squeeze_lower(raw, kept);
    if (low.find("start") != std::string::npos) {
      if (open) return missing_end();
      st.script.values.table_read = true;
      ++b;
      open = true;
      r = 0;
      // A key left out keeps the previous block's value.
      key_value(low, kept, "id1=", id1);
      key_value(low, kept, "id2=", id2);
      if (!put(st, i, ref("table_x", b, 1), id1) || !put(st, i, ref("table_x", b, 2), id2)) return;
      continue;
    }
    if (!open) continue;
    if (low.find("end") != std::string::npos) {
      if (!put(st, i, ref("table_y", 1, 2), std::to_string(b)) || !put(st, i, ref("table_y", b, 1), std::to_string(r)))
        return;
      open = false;
      continue;
    }
    const std::size_t c1 = kept.find(',');
    if (c1 == std::string::npos) continue;
    const std::size_t c2 = kept.find(',', c1 + 1);
    ++r;
    const std::string x = kept.substr(0, c1);
    const std::string y = kept.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (!put(st, i, ref("table_x", b, r + 2), x) || !put(st, i, ref("table_y", b, r + 2), y)) return;
  }
  if (open) missing_end();
}

std::int32_t tid12_to_k(State& st, std::int32_t i, double id1, double id2) {
  if (!st.script.values.table_read) return 0;
  const std::int32_t n = std::int32_t(std::lround(Buf_To_Float(st, i, "table_y[1][2]")));
  for (std::int32_t k = 1; k <= n && !st.script_error; ++k) {
    if (Buf_To_Float(st, i, ref("table_X", k, 1)) == id1 && Buf_To_Float(st, i, ref("table_X", k, 2)) == id2)
      return k;
  }
  return 0;
}

namespace {

bool value_char(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == ' '; }

// Node number and temperature of one data line: digits from the first character, a separator,
// the value ending at the second-to-last character (the last one is not read). A value written
// with an exponent is read whole.
bool parse_temperature_line(const std::string& s, std::int64_t& number, double& value) {
  if (s.size() < 3) return false;
  std::size_t d = 0;
  while (d < s.size() && s[d] >= '0' && s[d] <= '9') ++d;
  if (d == 0 || d > 9) return false;
  number = std::stoll(s.substr(0, d));
  const std::size_t end = s.size() - 1;  // one past the value
  std::size_t from = end;
  // The scan stops behind the node number's separator at the latest.
  while (from > d + 1 && value_char(s[from - 1])) --from;
  if (from > d + 1 && (s[from - 1] == 'e' || s[from - 1] == 'E')) {
    --from;
    while (from > d + 1 && value_char(s[from - 1])) --from;
  }
  std::string text;
  for (std::size_t k = from; k < end; ++k)
    if (s[k] != ' ') text += s[k];
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (text.empty()) return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

}  // namespace

void read_Temperature(State& st, std::int32_t i, const std::string& Tname) {
  auto& m = st.model;
  // 1.
  const auto lines = platform::read_lines(st.plat, Tname);
  if (!lines) return;
  // 2.
  const std::string& head = st.script.script_items[4];
  std::size_t skip = 0;
  if (!head.empty() && head.size() <= 9 && head.find_first_not_of("0123456789") == std::string::npos)
    skip = std::size_t(std::stoul(head));
  // Every line is checked before any temperature is stored: a bad line changes nothing.
  std::vector<std::pair<std::int64_t, double>> rows;
  rows.reserve(lines->size());
  for (std::size_t l = skip; l < lines->size(); ++l) {
    std::int64_t number = 0;
    double value = 0;
    if (!parse_temperature_line((*lines)[l], number, value)) {
      const std::string at = std::to_string(l + 1);
      say(st, i, "Error line " + at + " of the nodal temperature file " + Tname + " is not a node number and a temperature.",
          "エラー　節点温度ファイル " + Tname + " の " + at + " 行目が、節点番号と温度ではありません");
      return;
    }
    rows.emplace_back(number, value);
  }
  // 3.-4.
  core::node_lookup_rebuild(st);
  for (const auto& [number, value] : rows) {
    const std::int32_t k = core::node_index_of(st, std::int32_t(number));
    if (k >= 1) m.node_vec[std::size_t(k)][4] = value;
  }
  // 6.
  // The temperature field is shown in place of the parameter picture.
  if (std::int64_t(rows.size()) == m.node_count) {
    st.forms.form11.show();
    st.forms.form14.visible = false;
  }
}

}  // namespace script
