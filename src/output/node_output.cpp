#include "output/node_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "gui/widgets.h"
#include "output/deck_text.h"
#include "output/line_template.h"
#include "output/plan_commands.h"
#include "platform/files.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"

namespace output {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(std::int64_t v) { return std::to_string(v); }

bool lower_starts(const std::string& s, std::string_view k) {
  return s.size() >= k.size() && core::lower_ascii(s.substr(0, k.size())) == k;
}

// One custom text: empty, or enclosed in double quotes with an even count of them. False (after
// the message) otherwise.
bool custom_text(State& st, std::int32_t i, int j, std::string& out) {
  const std::string& t = item(st, j);
  out.clear();
  if (t.empty()) return true;
  const auto quotes = std::count(t.begin(), t.end(), '"');
  if (quotes % 2 == 1) {
    script::say(st, i, "Error Error .   Usage of double quatation is wrong.",
                "エラー、ダブルクォテーションの使用が不正です。" + num(j) + "番目　" + t);
    return false;
  }
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') {
    script::say(st, i, "Error Error .   Usage of double quatation is wrong.",
                "エラー、ダブルクォテーションで区切って指定ください。" + t);
    return false;
  }
  out = t.substr(1, t.size() - 2);
  return true;
}

// Coordinate texts by the stored value, the last one of each slot kept: a mesh holds few
// distinct coordinates against its nodes (grids, extrusions, copies), and the digit conversion
// is most of the time of the writing. The same value always gives the same text.
class CoordTexts {
 public:
  // A text of at most 32 bytes kept in place (its 32 bytes readable).
  struct Entry {
    std::uint64_t bits = 0;
    bool used = false;
    std::uint8_t length = 0;
    char text[32] = {};
  };

  // The entry of the value's text, or null when the text is too long to keep: long_text() then.
  template <class Format>
  const Entry* text(double stored, const Format& format) {
    std::uint64_t bits;
    std::memcpy(&bits, &stored, sizeof bits);
    Entry& e = slots_[std::size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits))];
    if (e.used && e.bits == bits) return &e;
    long_text_ = format(stored);
    if (long_text_.size() > sizeof e.text) return nullptr;  // too long to keep: in long_text()
    std::memcpy(e.text, long_text_.data(), long_text_.size());
    e.length = std::uint8_t(long_text_.size());
    e.bits = bits;
    e.used = true;
    return &e;
  }
  const std::string& long_text() const { return long_text_; }

 private:
  static constexpr int kSlotBits = 12;
  // The texts are kept in place, so that a chunk's table asks for no memory of its own (it
  // lives on the formatting thread's stack).
  Entry slots_[std::size_t(1) << kSlotBits];
  std::string long_text_;
};

// A piece of the line layout, padded for DeckText::put_padded when it is short enough.
struct LayoutPiece {
  explicit LayoutPiece(const std::string& s) : whole(s), fits(s.size() <= sizeof text) {
    if (fits) std::memcpy(text, s.data(), s.size());
  }
  void put(DeckText& out) const {
    if (fits)
      out.put_padded(text, whole.size());
    else
      out.put(whole);
  }
  std::string_view whole;
  bool fits;
  char text[32] = {};
};

// Element class of the ELF check: 2, 4 or 8 by the filled slots.
std::int32_t mgr_class(const std::int32_t* c) {
  if (c[3] < 1 || c[4] < 1) return 2;
  if (c[5] < 1 || c[8] < 1) return 4;
  return 8;
}

}  // namespace

void size_description_tables(State& st) {
  auto& plan = st.output_plan;
  const auto n = std::size_t(std::max(st.app.node_ele_out, 0)) + 1;
  if (plan.nout_format.size() < n) plan.nout_format.resize(n);
  if (plan.out_desc_tab.size() < n) plan.out_desc_tab.resize(n);
  if (plan.out_desc_rows.size() < n) plan.out_desc_rows.resize(n);
}

bool mgr_check(const State& st, std::int32_t ii) {
  const auto& m = st.model;
  const std::int32_t demanded = ii == 1 ? 8 : (ii == 2 ? 4 : 0);
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    const std::int32_t cls = mgr_class(c);
    if (cls == demanded) continue;
    for (std::int32_t s = 1; s <= cls; ++s) {
      const std::int64_t number = std::abs(std::int64_t(c[s]));
      if (number <= 0 || number >= std::int64_t(m.node_num_to_idx.size())) continue;
      const std::int32_t k = m.node_num_to_idx[std::size_t(number)];
      if (k >= 1 && k <= m.node_count && m.node_flag[std::size_t(k)][2] != 0) return false;
    }
  }
  return true;
}

void Set_nout(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  auto& m = st.model;
  size_description_tables(st);
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t limit = st.app.node_ele_out;
  // 1. Room for the description.
  if (d >= limit || d < 1) {
    script::say(st, i, "error Error. Exceed limitation  Limitation=" + num(limit),
                "エラー、節点出力 節点出力カード、要素出力カード　は、利用制限回数の上限があります。上限＝" + num(limit));
    return;
  }
  // 2-3. Solver chosen; the file's range ends here.
  if (!extend_range(st, i)) return;
  // 4. Snapshot of the script selection into column d; rows past node_count are no members.
  std::int64_t n = 0;
  std::uint8_t* column = m.out_group_member[std::size_t(d)];
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    const std::uint8_t b = m.node_flag[std::size_t(k)][2];
    column[k] = b;
    if (b != 0) ++n;
  }
  plan.out_desc_rows[std::size_t(d)] = m.node_count;
  // 5. Some node must be selected.
  if (n == 0) {
    script::say(st, i, "ERROR ERROR No Node has sellected ", "エラー　選択節点がありません");
    return;
  }
  // 6. The layout of item 1.
  auto& F = plan.nout_format[std::size_t(d)];
  const std::string& form = item(st, 1);
  const std::string lf = core::lower_ascii(form);
  const std::int32_t keta_int = plan.out_plan_counts[7];
  const std::int32_t keta_real = plan.out_plan_counts[5];
  std::string text;
  if (lf == "mgr1" || lf == "mgr2") {
    const bool solids = lf == "mgr1";
    F = {solids ? "MGR1  " : "MGR2  ", "     0  ", "  ", "  ", ""};
    if (!mgr_check(st, solids ? 1 : 2)) {
      script::Write_Message(st, i, solids ? "エラー、節点は、ソリッド要素に属している必要があります"
                                  : "エラー、節点は、シェル要素に属している必要があります");
      return;
    }
    text = "ELF 形式で、節点を出力します。 　　出力節点数= " + num(n);
  } else if (lower_starts(form, "nisa")) {
    F = {"", ",,,,", ",", ",", ","};
    if (std::abs(keta_int) >= 7) {
      script::Write_Message(st, i, "エラー、整数桁数を6桁以内に設定して下さい   NISAiiに適した設定例：　桁設定,9,1,,6");
      return;
    }
    text = "NISAii 形式で、節点を出力します。 　　　出力節点数= " + num(n);
  } else if (lower_starts(form, "nastran")) {
    std::int32_t cp = 0;
    bool fixed = false;
    for (int j : {2, 3}) {
      const std::string& t = item(st, j);
      if (t.empty()) continue;
      if (lower_starts(t, "kot") || lower_starts(t, "fix")) fixed = true;
      else cp = script::Buf_to_Int(st, i, t);
    }
    if (fixed) {
      F = {"GRID    ", cp >= 1 ? core::Num_keta(cp, keta_int) : "       0", "", "", "       0"};
    } else {
      std::string f2 = ",       0,";
      if (cp >= 10) f2 = "," + core::Num_keta(cp, keta_int) + ",";
      else if (cp >= 1) f2 = ",      " + num(cp) + ",";
      F = {"GRID,", f2, ",", ",", ",       0"};
    }
    if (std::abs(keta_int) >= 9 || std::abs(keta_real) >= 9) {
      const bool integer = std::abs(keta_int) >= 9;
      script::say(st, i, "ERROR nubber must be less than 8   ,8,0,,8",
                  integer ? "エラー、整数桁数を8桁以内に設定して下さい   NASTRANに適した設定例：　桁設定,8,0,,8"
                          : "エラー、実数桁数を8桁以内に設定して下さい   NASTRANに適した設定例：　桁設定,8,0,,8");
      return;
    }
    text = "NASTRAN 形式で、節点を出力します。 　　出力節点数= " + num(n);
  } else if (lower_starts(form, "ansys")) {
    F = {"N,", ",", ",", ",", ","};
    text = "ANSYS 形式で、節点を出力します。 　　　出力節点数= " + num(n);
  } else if (lower_starts(form, "front") || lower_starts(form, "abaq") || lower_starts(form, "calc")) {
    const char first = lf[0];
    const std::string name = first == 'f' ? "FRONTISTR " : (first == 'a' ? "ABAQUS " : "CalculiX ");
    const std::string& i2 = item(st, 2);
    const std::string& i3 = item(st, 3);
    if ((i2.empty() && i3.empty()) || lower_starts(i3, "c") || lower_starts(i2, "c")) {
      F = {"", ",", ",", ",", ","};
      text = name + "形式で、節点を出力します。 　　　出力節点数= " + num(n) + "  comma";
    } else if (lower_starts(i3, "b") || lower_starts(i2, "b")) {
      F = {"", " ", " ", " ", " "};
      text = name + "形式で、節点を出力します。 　　　出力節点数= " + num(n) + "  blank";
    } else {
      script::Write_Message(st, i, "エラー　入力3番目で　comma　または　blank　指定願います");
      return;
    }
  } else {
    static constexpr const char* labels[] = {"", "", "Node_Number", "X", "Y", "Z"};
    std::string preview;
    for (int j = 1; j <= 5; ++j) {
      std::string t;
      if (!custom_text(st, i, j, t)) return;
      F[std::size_t(j - 1)] = t;
      if (!item(st, j).empty()) preview += j == 1 ? t : labels[j] + t;
    }
    text = "節点座標を出力します。 　　　" + preview;
  }
  // 7. Success: message, output list line, description row.
  script::say(st, i, text + "　　　Node Elements   output number ＝[" + num(d) + "] Limitation=[" + num(limit) + "]",
              text + "　　　節点・要素　出力記述回数=【" + num(d) + "】【上限" + num(limit) + "】");
  st.forms.form1_choices.Combo_OUT.items.add(num(d) + " " + item(st, 0) + " " + blunk(form));
  plan.out_desc_tab[std::size_t(d)] = {st.script.messages.message_count, plan.out_entry_type[std::size_t(plan.out_entry_count)][0], i};
}

bool Save_Node(State& st, platform::LineWriter& deck) {
  auto& plan = st.output_plan;
  auto& m = st.model;
  size_description_tables(st);
  const std::int32_t d = plan.out_plan_counts[0];
  if (d < 1 || std::size_t(d) >= plan.nout_format.size()) return true;
  // 1. Node sets kept for post-processing keep the creation order.
  bool post_sets = false;
  for (std::int32_t s = 1; s <= m.neset_count; ++s)
    if (m.neset_post_flag[std::size_t(s)] == 1 && m.neset_kind[std::size_t(s)] == 1) post_sets = true;
  // 2. Digit settings in force at this point of the replay.
  const std::int32_t keta_real = plan.out_plan_counts[5];
  const std::int32_t keta_exp = plan.out_plan_counts[6];
  const std::int32_t keta_int = plan.out_plan_counts[7];
  const double zero = plan.keta_zero;
  // 3. Coordinates below a positive threshold become 0 in the model itself, every node's, so
  // that the model shown after the save is the one the deck holds.
  if (zero > 0)
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      double* xyz = m.node_xyz[std::size_t(k)];
      for (int c = 1; c <= 3; ++c)
        if (std::fabs(xyz[c]) < zero) xyz[c] = 0.0;
    }
  // 4. Members of the snapshot, taken only from the rows the snapshot saw.
  const std::int32_t rows = std::min(m.node_count, plan.out_desc_rows[std::size_t(d)]);
  std::vector<std::pair<std::int32_t, std::int32_t>> members;  // (node number, index)
  members.reserve(std::size_t(std::max(rows, 0)));
  const std::uint8_t* column = m.out_group_member[std::size_t(d)];
  for (std::int32_t k = 1; k <= rows; ++k)
    if (column[k] != 0) members.emplace_back(m.node_num[std::size_t(k)], k);
  // 5. By ascending node number (usually already so: then nothing is moved).
  if (!post_sets && !std::is_sorted(members.begin(), members.end()))
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  // 6. Progress between the chunks of the block.
  const auto n = std::int64_t(members.size());
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.position = 1;
  bar.max = int(std::min<std::int64_t>(n, 2147483647));
  const auto& F = plan.nout_format[std::size_t(d)];
  const double scale = plan.dim_scale;
  // 7. One line a node, formatted in chunks on several threads, each chunk with its own
  // coordinate texts.
  auto format_value = [zero, scale, keta_real, keta_exp](double stored) {
    const double v = (zero > 0 && std::fabs(stored) < zero) ? 0.0 : stored / scale;
    return core::henkan_xxx_keta_e2(v, keta_real, keta_exp);
  };
  const LayoutPiece pieces[5] = {LayoutPiece(F[0]), LayoutPiece(F[1]), LayoutPiece(F[2]), LayoutPiece(F[3]),
                                 LayoutPiece(F[4])};
  auto format = [&m, &members, &pieces, &format_value, keta_int](std::int32_t first, std::int32_t last,
                                                                 DeckText& text) -> std::int32_t {
    CoordTexts texts;
    for (std::int32_t l = first; l <= last; ++l) {
      const std::int32_t k = members[std::size_t(l - 1)].second;
      const std::int32_t number = m.node_num[std::size_t(k)];
      const double* xyz = m.node_xyz[std::size_t(k)];
      pieces[0].put(text);
      if (keta_int == 0)
        text.put_nnn(number);
      else
        text.put_int(number, keta_int);
      for (int j = 1; j <= 3; ++j) {
        pieces[j].put(text);
        if (const auto* coord = texts.text(xyz[j], format_value))
          text.put_padded(coord->text, coord->length);
        else
          text.put(texts.long_text());
      }
      pieces[4].put(text);
      text.end_line();
    }
    return 0;
  };
  const ChunkOutcome r = write_chunks(deck, std::int32_t(n), format, [&st, &bar](std::int32_t l) {
    bar.position = l;
    st.gui.process_messages_in_loop();
    return st.stop_flag;
  });
  return !r.stopped;
}

std::string Int_to_Elf(std::int32_t, std::int32_t Real) {
  if (Real < 0) return {};
  static constexpr char first[] = {'M', 'N', 'E'};
  static constexpr char last[] = {' ', 'K', 'R', 'T'};
  std::string out(5, ' ');
  out[0] = first[Real % 3];
  out[1] = char('A' + (Real / 3) % 26);
  out[2] = char('A' + (Real / 78) % 26);
  out[3] = char('0' + (Real / 2028) % 9);
  out[4] = last[(Real / 18252) % 4];
  return out;
}

}  // namespace output
