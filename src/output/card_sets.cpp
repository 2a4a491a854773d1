/*
 * Records card templates for the selected nodes or elements while script lines run, and later
 * expands them into deck lines for each member. Set_Node_card and Set_Elem_Card store each
 * template, flag its card number and, with card 1, copy the selection into a column.
 * Save_Node_Card and Save_Elem_card load one member at a time into the card state of output_plan,
 * which the expansions read. A trial member first decides between quick word replacement and full
 * evaluation. In both phases out_plan_counts tells which column, set and templates are current.
 */
#include "output/card_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/constraint_codes.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "output/element_output.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "output/plan_commands.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "forms/TForm2.h"
#include "mesh/element_checks.h"

namespace output {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(std::int64_t v) { return std::to_string(v); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

// The op code of the entry being recorded.
std::int32_t& entry_op(State& st) {
  auto& plan = st.output_plan;
  return plan.out_entry_type[std::size_t(plan.out_entry_count)][0];
}

// Flags of set s, the table grown to the set limit.
std::array<std::uint8_t, 7>& set_flags(State& st, std::int32_t s) {
  auto& used = st.output_plan.card_set_used;
  // The flags have slots 0 to 6, so a card number indexes them directly. A call that grows the
  // table invalidates references returned earlier.
  const auto need = std::size_t(std::max({st.app.node_ele_out, s, 0})) + 1;
  if (used.size() < need) used.resize(need, std::array<std::uint8_t, 7>{});
  return used[std::size_t(s)];
}

const std::string& card_template(const State& st, std::int32_t t) {
  static const std::string none;
  const auto& tab = st.output_plan.card_template_tab;
  // A number outside the table gives an empty text; it is static, so the returned reference stays
  // valid.
  return t >= 1 && std::size_t(t) < tab.size() ? tab[std::size_t(t)] : none;
}

// A first card claims the next description column d and card-set number s; the column, or null
// (after the message, which names the limit as `limit_word` and the card kind as `kind`) past
// the tables.
std::uint8_t* claim_plan_column(State& st, std::int32_t i, std::int32_t N, std::int32_t& d, std::int32_t& s,
                                const std::string& limit_word, const std::string& kind) {
  auto& plan = st.output_plan;
  // Both counters advance before the limit is tested and are not put back when the claim is
  // refused.
  d = ++plan.out_plan_counts[0];
  s = ++plan.out_plan_counts[2];
  // The column has to fit the configured limit and also the rows the membership table really has.
  if (d > N || std::size_t(d) >= st.model.out_group_member.rows()) {
    script::say(st, i, "error Error. Exceed limitation  " + limit_word + "=" + num(N),
                "エラー、" + kind + "出力カード　は、利用制限回数上限があります。上限=" + num(N) + " 現在=" + num(d));
    return nullptr;
  }
  return st.model.out_group_member[std::size_t(d)];
}

// The card state of node index k; coordinates divided by the dimension scale when asked.
void node_card_state(State& st, std::int32_t k, bool scaled) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  plan.card_node_no = m.node_num[std::size_t(k)];
  const double* v = m.node_vec[std::size_t(k)];
  plan.card_node_tmp = v[4];
  const double* xyz = m.node_xyz[std::size_t(k)];
  // A zero scale means no division. With a scale of 1000 a coordinate of 1500 is held as 1.5.
  const double scale = scaled && plan.dim_scale != 0 ? plan.dim_scale : 1.0;
  for (int j = 1; j <= 3; ++j) {
    plan.xyz_work[std::size_t(j)] = xyz[j] / scale;
    // The vector values go to slots 7 to 9, apart from the coordinates in 1 to 3, and are not
    // scaled; buf_to_bufn adds the two for its nodeh words.
    plan.xyz_work[std::size_t(j + 6)] = v[j];
  }
}

// The slot count the element card's list words write, from the recording's rule.
std::int32_t recorded_nnodes(const std::int32_t* c) {
  // Equal slots 3 and 4 mark a collapsed quad. Slots 7 8 9 9 alone give 4 and then 3; with 17 18
  // 19 19 in slots 5 to 8 the result is 6 instead of 8.
  std::int32_t n = 2;
  if (c[3] >= 1 && c[4] >= 1) {
    n = 4;
    if (c[5] >= 1) {
      if (c[6] == 0) n = 5;
      if (c[7] >= 1) n = 7;
      if (c[8] >= 1) n = c[3] == c[4] ? 6 : 8;
    }
  }
  if (n == 4 && c[3] == c[4]) n = 3;
  return n;
}

// The card state of element e: attributes as stored (recording) or absolute (writing).
void elem_card_state(State& st, std::int32_t e, bool absolute) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const std::int32_t* a = m.elem_attr[std::size_t(e)];
  const std::int32_t* c = m.elem_conn[std::size_t(e)];
  // A stored attribute of -3 is held as 3 for writing and stays -3 for the recording sample. The
  // element number in a[4] is taken unchanged in both cases.
  auto v = [&](std::int32_t x) { return absolute ? std::abs(x) : x; };
  plan.card_elem_pos = e;
  plan.card_elem_no = a[4];
  plan.card_elem_real = v(a[1]);
  plan.card_elem_mat = v(a[2]);
  plan.card_elem_type = v(a[3]);
  for (int k = 1; k <= 10; ++k) plan.card_elem_nodes[std::size_t(k)] = c[k];
  if (absolute) {
    const std::int32_t code = node_count_code(st, e);
    // The repeated corner of a triangle is not counted, so the list words write three nodes and
    // not the last one twice.
    plan.card_elem_nnodes = code == 4 && c[3] == c[4] ? 3 : code;
  } else {
    plan.card_elem_nnodes = recorded_nnodes(c);
  }
}

// Joins the quoted pieces of an expanded template: quotes and the "+" between pieces go, the
// text inside quotes stays as it is.
std::string join_pieces(const std::string& t) {
  // The text "N,"+"12"+",a+b" becomes N,12,a+b: the joining pluses stand outside the quotes and
  // go, the plus inside stays. Other characters outside quotes are kept, which lets bare numbers
  // through.
  std::string out;
  out.reserve(t.size());
  bool quoted = false;
  const std::size_t last = t.empty() ? 0 : t.size() - 1;
  for (std::size_t j = 0; j < t.size(); ++j) {
    const char c = t[j];
    if (c == '"') {
      if (j == last) break;
      quoted = !quoted;
      continue;
    }
    if (!quoted && c == '+') continue;
    out += c;
  }
  return out;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Counts the double quotes of a text.
std::size_t quote_count(const std::string& s) { return std::size_t(std::count(s.begin(), s.end(), '"')); }

// Steps 1 to 7 common to both card commands; the card number, or 0 after a refusal.
struct CardStart {
  std::int32_t n = 0;
  std::string templ;
};

bool template_room(State& st, std::int32_t i) {
  // The count is also the index that store_template writes to, so a count equal to the limit still
  // passes.
  if (st.output_plan.out_plan_counts[1] <= kCardTemplateMax) return true;
  script::say(st, i, "Error Error .   Exceed the table of card templates. Limit=" + num(kCardTemplateMax),
              "エラー、カードのテンプレート数が上限を超えています　上限=" + num(kCardTemplateMax));
  return false;
}

// The Marc variant asked by items 3 and 4 while the Marc solver is chosen.
bool marc_asked(const State& st) {
  if (st.solver.radio != core::SolverRadio::marc) return false;
  // Items 3 and 4 are searched as one joined text and in any letter case, so the word may stand in
  // either of them.
  return core::lower_ascii(item(st, 3) + item(st, 4)).find("marc") != std::string::npos;
}

// The character before the last one of a template (the last inside its closing quote).
char before_last(const std::string& t) { return t.size() >= 2 ? t[t.size() - 2] : '\0'; }

void store_template(State& st, const std::string& templ) {
  auto& tab = st.output_plan.card_template_tab;
  const auto t = std::size_t(st.output_plan.out_plan_counts[1]);
  // The slot is the template count as it stands; this function does not advance it. The table
  // starts with at least 64 entries, so it seldom has to grow.
  if (tab.size() <= t) tab.resize(std::max<std::size_t>(t + 1, 64));
  tab[t] = templ;
}

}  // namespace

std::string buf_to_bufn(const State& st, const std::string& templ) {
  const auto& plan = st.output_plan;
  // Slots 5 to 7 of out_plan_counts hold digit settings for the number formats, not counts.
  const std::int32_t keta_real = plan.out_plan_counts[5];
  const std::int32_t keta_exp = plan.out_plan_counts[6];
  const std::int32_t keta_int = plan.out_plan_counts[7];
  const auto& w = plan.xyz_work;
  std::string t = templ;
  const auto L = std::int32_t(t.size());
  // Reals in the digits of the full evaluation, so that a template of quoted texts and words it
  // writes alike (n_tmp among them) is written by this expansion.
  auto real = [&](double v) { return quoted(core::henkan_xxx_keta_e2(v, keta_real, keta_exp)); };
  // The scan goes from right to left because a value may be longer or shorter than its word: a
  // replacement then moves only text already scanned, and the positions still to come keep their
  // meaning. p counts from 1, and L - 4 is the last place where five characters fit.
  for (std::int32_t p = L - 4; p >= 1; --p) {
    // A value written at the end may be shorter than its word: the window then reaches past
    // the text's end, where no word can stand.
    std::string word(5, ' ');
    for (int k = 0; k < 5; ++k) {
      const auto at = std::size_t(p - 1 + k);
      word[std::size_t(k)] = at < t.size() ? lower(t[at]) : '\0';
    }
    // The sixth character is needed only for the nodeu and nodeh words, which end in an axis
    // letter.
    const char sixth = p + 5 <= std::int32_t(t.size()) ? lower(t[std::size_t(p + 4)]) : '\0';
    std::size_t len = 5;
    std::string value;
    if (word == "n_xyz" || word == "nmxyz" || word == "nbxyz") {
      // The three words differ only in the separator: a comma, nothing for nmxyz, a blank for
      // nbxyz.
      const std::string sep = word == "n_xyz" ? "," : (word == "nbxyz" ? " " : "");
      value = quoted(core::henkan_xxx_keta_e2(w[1], keta_real, keta_exp) + sep +
                     core::henkan_xxx_keta_e2(w[2], keta_real, keta_exp) + sep +
                     core::henkan_xxx_keta_e2(w[3], keta_real, keta_exp));
    } else if (word == "n_num") {
      // The number goes in without quotes, unlike the other values; join_pieces keeps it all the
      // same. If it formats as 12, "N,"+n_num gives N,12.
      value = core::Num_keta(plan.card_node_no, keta_int);
    } else if (word == "nodex" || word == "nodey" || word == "nodez") {
      // The letter selects the slot: nodex reads w[1] and nodez w[3].
      value = real(w[std::size_t(1 + (word[4] - 'x'))]);
    } else if (word == "n_tmp") {
      value = real(plan.card_node_tmp);
    } else if ((word == "nodeu" || word == "nodeh") && sixth >= 'x' && sixth <= 'z') {
      const auto j = std::size_t(sixth - 'x');
      // For nodeuy j is 1 and w[8] is written; nodehy writes w[2] + w[8], the coordinate plus its
      // vector value.
      value = real(word == "nodeu" ? w[7 + j] : w[1 + j] + w[7 + j]);
      len = 6;
    } else {
      continue;
    }
    t.replace(std::size_t(p - 1), len, value);
  }
  return join_pieces(t);
}

std::string buf_to_bufe(const State& st, const std::string& templ) {
  const auto& plan = st.output_plan;
  const std::int32_t keta_int = plan.out_plan_counts[7];
  std::string t = templ;
  const auto L = std::int32_t(t.size());
  auto text = [&](std::int32_t v) { return core::Num_keta(v, keta_int); };
  for (std::int32_t p = L - 3; p >= 1; --p) {
    if (p > 1) {
      // Unlike the node words, an element word counts only at the start of the template or right
      // after +, [ or (, so the same letters in the middle of another word are left alone.
      const char before = t[std::size_t(p - 2)];
      if (before != '+' && before != '[' && before != '(') continue;
    }
    const std::size_t at = std::size_t(p - 1);
    auto window = [&](std::size_t len) {
      std::string w;
      // A window cut off by the end of the text is shorter than the word and so matches nothing.
      for (std::size_t k = 0; k < len && at + k < t.size(); ++k) w += lower(t[at + k]);
      return w;
    };
    const std::string w4 = window(4), w5 = window(5), w6 = window(6);
    if (w4.size() == 4 && w4.compare(0, 3, "elm") == 0 && w4[3] >= '1' && w4[3] <= '8') {
      // The digit is the slot: elm3 writes the node in slot 3.
      t.replace(at, 4, quoted(text(plan.card_elem_nodes[std::size_t(w4[3] - '0')])));
    } else if (w5 == "elemn" || w5 == "elemb" || w5 == "elemm") {
      const std::string sep = w5 == "elemn" ? "," : (w5 == "elemb" ? " " : "");
      std::string list;
      // The clamp keeps the loop inside the ten node slots. A triangle held as 7 8 9 9 has a count
      // of 3, so the list ends after 9.
      const std::int32_t n = std::clamp<std::int32_t>(plan.card_elem_nnodes, 1, 10);
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k > 1) list += sep;
        list += text(plan.card_elem_nodes[std::size_t(k)]);
      }
      t.replace(at, 5, quoted(list));
    } else if (w5 == "e_num" || w5 == "e_mat") {
      t.replace(at, 5, quoted(text(w5 == "e_num" ? plan.card_elem_no : plan.card_elem_mat)));
    } else if (w6 == "e_real" || w6 == "e_type") {
      t.replace(at, 6, quoted(text(w6 == "e_real" ? plan.card_elem_real : plan.card_elem_type)));
    }
  }
  return join_pieces(t);
}

// A refused card returns before its flag, its template and node_card_last are written, so a
// follow-up card can be given again under the same number. Only card 1 takes the selection; cards
// 2 to 6 add further lines for the same members.
void Set_Node_card(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  auto& m = st.model;
  size_description_tables(st);
  entry_op(st) = 3;  // writes nothing until the card is accepted
  const std::int32_t N = st.app.node_ele_out;
  // 1-2.
  if (!solver_defined(st, i)) return;
  extend_range(st, i);
  // 3-7.
  const std::int32_t n = script::Buf_to_Int(st, i, item(st, 1));
  plan.card_elem_nnodes = 4;
  // Card 1 passes this test at any time, because it opens a new set. A later card must follow the
  // last accepted one: after card 2 only 3 or a new 1 gets through.
  if (n >= 2 && n != plan.node_card_last + 1) {
    script::say(st, i, "ERROR　ERROR.　Card　Number " + num(n) + " is notcorrect",
                "エラー　カード" + num(n) + "番目は、不適切な設定です。設定にミスがあります");
    return;
  }
  if (n < 1 || n > 6) {
    script::say(st, i, "Error Error .  Card number must be in between 1 to 6.", "エラー、カードの1番目～6番目を設定してください");
    return;
  }
  if (plan.out_plan_counts[2] >= N) {
    script::say(st, i, "Error Error .   Exceed use of limitation.", "エラー、カードの利用制限回数を超えています  上限=" + num(N));
    return;
  }
  if (quote_count(item(st, 2)) % 2 == 1) {
    script::say(st, i, "Error Error .   Usage of double quatation is wrong.", "エラー、ダブルクォーテーション使用が不適切です");
    return;
  }
  if (!template_room(st, i)) return;
  // 8. Names standing alone are frozen now.
  const std::string templ = henkan_buf2_card(st, i, item(st, 2));
  std::string sample;
  std::int32_t op = 3;
  std::int32_t d = 0, s = plan.out_plan_counts[2];
  if (n == 1) {
    // 9.
    std::uint8_t* column = claim_plan_column(st, i, N, d, s, "Limit", "節点");
    if (!column) return;
    std::int32_t q = 0;
    for (std::int32_t k = 1; k <= m.node_count; ++k) {
      const std::uint8_t b = m.node_flag[std::size_t(k)][2];
      // The flag is copied, so changing the selection afterwards does not change this set. The
      // first selected node also fills the card state from which the sample is made.
      column[k] = b;
      if (b == 0) continue;
      if (q++ == 0) {
        plan.card_node_no = m.node_num[std::size_t(k)];
        plan.card_node_tmp = m.node_vec[std::size_t(k)][4];
        for (int j = 1; j <= 3; ++j) plan.xyz_work[std::size_t(j)] = m.node_xyz[std::size_t(k)][j];
      }
    }
    // The row count fixes the extent of the column: nodes appended later lie beyond it and are not
    // members.
    plan.out_desc_rows[std::size_t(d)] = m.node_count;
    if (q == 0) {
      script::say(st, i, "Error error. No Node selected", "エラー、節点選択されていません。");
      return;
    }
    sample = buf_to_buf(st, i, templ);
    op = 2;
    if (marc_asked(st)) {
      // The template is expected to end with a closing quote, so the mark is looked for one
      // character earlier. A template of fewer than two characters gives a null there and is
      // refused as well.
      if (lower(before_last(templ)) != 'c') {
        script::say(st, i, "Error Please set Last Output Caracter to C. meaning of continue.",
                    "エラー　最後はCで終わる文に設定願います。");
        return;
      }
      op = 62;
    }
    script::say(st, i,
                "Output node card. " + num(q) + "    Number of Card=[" + num(d) + " Limitation=[" + num(N) + "] " +
                    "    Number of Output =[" + num(s) + "] li,itation=[" + num(N) + "]",
                "節点出力カ-ドで出力。総出力数=" + num(q) + "  出力記述回数=【" + num(d) + "】 上限=【" + num(N) + "】" +
                    "   カード出力記述回数=【" + num(s) + "】 上限=【" + num(N) + "】 Jun=" + num(op) + " " + templ + " " +
                    sample);
  } else {
    // 10.
    sample = buf_to_buf(st, i, templ);
    const auto& flags = set_flags(st, s);
    // All lower cards of the current set must have been accepted, since the writers output every
    // template up to the highest flagged card.
    for (std::int32_t k = 1; k < n; ++k)
      if (flags[std::size_t(k)] != 1) {
        script::say(st, i, "Error error. Not Proper", "エラー、節点出力カード設定が不適切です。");
        return;
      }
    // The file ranges are stored in pairs from slot 2 on: file 1 uses slots 2 and 3, file 2 uses 4
    // and 5.
    const std::int32_t F = plan.out_file_range[0];
    const std::string f = "   ファイル=" + num(F) + "つめ 　開始=" + num(plan.out_file_range[std::size_t(2 * F)]) +
                          "～終了=" + num(plan.out_file_range[std::size_t(2 * F + 1)]);
    script::say(st, i, "Output node card. card number=" + num(n),
                "節点出力カード" + num(n) + "番目、を出力します。" + f + "   " + sample);
  }
  // 11. The card's variables are watched from now on, once the card is accepted.
  entry_op(st) = op;
  set_flags(st, s)[std::size_t(n)] = 1;
  store_template(st, templ);
  script::check_NE_CARD_Moji(st, i, 2, templ);
  // 12.
  if (n == 1) {
    st.forms.form1_choices.Combo_OUT.items.add(num(d) + " " + item(st, 0) + " " + blunk(templ));
    plan.out_desc_tab[std::size_t(d)] = {st.script.messages.message_count, op, i};
  }
  // 13. Constraint directions the card writes, for the constraint display.
  const std::int32_t code = core::define_ux_buf(templ, st.solver.solver_code(), plan.abaqus_bound_flag);
  if (code >= 1) set_kousoku_xyz(st, i, code);
  // 14.
  plan.node_card_last = n;
}

// Takes the same steps as Set_Node_card, but allows four cards and also tests the element kind.
// Until the card is accepted its op code is 13, which follow-up cards then keep.
void Set_Elem_Card(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  auto& m = st.model;
  size_description_tables(st);
  entry_op(st) = 13;
  const std::int32_t N = st.app.node_ele_out;
  if (!solver_defined(st, i)) return;
  extend_range(st, i);
  const std::int32_t n = script::Buf_to_Int(st, i, item(st, 1));
  if (n >= 2 && n != plan.elem_card_last + 1) {
    script::say(st, i, "ERROR　ERROR.　Card　Number " + num(n) + " is notcorrect",
                "エラー　カード" + num(n) + "番目は、不適切な設定です。設定にミスがあります");
    return;
  }
  if (n < 1 || n > 4) {
    script::say(st, i, "Error Error .  Card number must be in between 1 to 4.", "エラー、カードの1番目から4番目を設定してください");
    return;
  }
  if (plan.out_plan_counts[2] >= N) {
    script::say(st, i, "error Error. Exceed limitation  Limit=" + num(N), "エラー、カードの利用制限回数を超えています　　上限=" + num(N));
    return;
  }
  if (quote_count(item(st, 2)) % 2 == 1) {
    script::say(st, i, "Error Error .   Usage of double quatation is wrong.", "エラー、ダブルクォーテーション使用が不適切です");
    return;
  }
  if (!template_room(st, i)) return;
  // The element kinds the card is for.
  const std::string word = core::lower_ascii(item(st, 5));
  std::int32_t kind = 0;
  // Three letters are enough, so shell gives 2 and solid gives 3. Any other text, an empty one
  // included, is read as a number.
  if (word.compare(0, 3, "bar") == 0) kind = 1;
  else if (word.compare(0, 3, "she") == 0) kind = 2;
  else if (word.compare(0, 3, "sol") == 0) kind = 3;
  else kind = script::Buf_to_Int(st, i, item(st, 5));
  if (kind == 100 && !st.forms.form2.visible) kind = -100;
  // A result of 0 refuses the card; no column or set number has been claimed yet at this point.
  if (mesh::shell_solid_check(st, i, kind) == 0) return;
  const std::string templ = henkan_buf2_card(st, i, item(st, 2));
  std::string sample;
  std::int32_t op = 13;
  std::int32_t d = 0, s = plan.out_plan_counts[2];
  if (n == 1) {
    std::uint8_t* column = claim_plan_column(st, i, N, d, s, "Limitation", "要素");
    if (!column) return;
    std::int32_t q = 0, p1 = 0, p2 = 0;
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::uint8_t b = m.elem_flag[std::size_t(e)][2];
      column[e] = b;
      if (b == 0) continue;
      if (q++ == 0) {
        p1 = e;
        // The first selected element supplies the sample, with the signs of its attributes as
        // stored.
        elem_card_state(st, e, false);
      }
      p2 = e;
    }
    plan.out_desc_rows[std::size_t(d)] = m.elem_count;
    if (q == 0) {
      script::say(st, i, "Error Error .   No element selected ", "エラー、要素選択されていません");
      return;
    }
    sample = buf_to_buf(st, i, templ);
    // 12 and 63 play the part for elements that 2 and 62 play for nodes.
    op = 12;
    if (marc_asked(st)) {
      if (lower(before_last(templ)) != 'c') {
        script::say(st, i, "Error Please set Last Output Caracter to C. meaning of continue.",
                    "エラー　最後はCで終わる文に設定願います。" + std::string(1, before_last(templ)));
        return;
      }
      op = 63;
    }
    // Shows the user at once whether quick and full expansion agree for the sample. The writers do
    // not rely on this result; plan_set compares again when the set is saved.
    const std::string same = sample == buf_to_bufe(st, templ) ? "演算なし" : "演算あり";
    script::say(st, i,
                "Output element card. " + num(p1) + "    Number of Card=[" + num(d) + " Limit.=[" + num(N) + "] " +
                    "  Number of Output=[" + num(s) + " ]",
                "カ-ド出力  " + same + " 要素番号" + num(p1) + "～" + num(p2) + "  出力総数=" + num(q) + "  出力記述回数=【" +
                    num(d) + "】 上限=【" + num(N) + "】 カ-ド出力回数=【" + num(s) + "】Jun=" + num(op) + " " + sample);
  } else {
    sample = buf_to_buf(st, i, templ);
    const auto& flags = set_flags(st, s);
    for (std::int32_t k = 1; k < n; ++k)
      if (flags[std::size_t(k)] != 1) {
        script::say(st, i, "Error Error .   Usage is wrong. ", "エラー、要素出力カード設定が不適切です。");
        return;
      }
    const std::string t = sample + "  " + templ;
    script::say(st, i, "Output Element card. card number=" + num(n) + "  " + t, "要素出力カード" + num(n) + "番目、を出力します。 " + t);
  }
  entry_op(st) = op;
  set_flags(st, s)[std::size_t(n)] = 1;
  store_template(st, templ);
  script::check_NE_CARD_Moji(st, i, 3, templ);
  if (n == 1) {
    st.forms.form1_choices.Combo_OUT.items.add(num(d) + " " + item(st, 0) + " " + blunk(templ));
    plan.out_desc_tab[std::size_t(d)] = {st.script.messages.message_count, op, i};
  }
  // Kept apart from node_card_last, so the card order of nodes and of elements is checked
  // independently.
  plan.elem_card_last = n;
}

namespace {

// What the trial member says about a set: whether the full evaluation is needed, and how many
// cards the set has.
struct SetPlan {
  // One card whose two expansions differ puts the whole set on the full evaluation. K is the
  // highest recorded card number.
  bool arithmetic = false;
  std::int32_t K = 0;
  std::string quick, full;  // of the last card
};

// The p.K lines of one member: each template expanded with arithmetic, or else by `quick`; the
// last member of a Marc set loses its continuation mark.
template <class Quick>
void write_card_lines(State& st, platform::LineWriter& deck, const SetPlan& p, std::int32_t t0, std::int32_t line,
                      bool marc_last, Quick quick) {
  // The member's card state has to be loaded before the call, because the expansions read it. With
  // t0 = 3 and K = 2 the templates 4 and 5 are written, in that order.
  for (std::int32_t k = 1; k <= p.K; ++k) {
    const std::string& t = card_template(st, t0 + k);
    std::string text = p.arithmetic ? buf_to_buf(st, line, t) : quick(t);
    // The restoring applies to quick expansions only; a fully evaluated text goes on as it is.
    if (!p.arithmetic && st.output_plan.quoted_plus_flag == 1) text = buf_to_buf_mama(st, text);
    if (marc_last) text = c_jyokyo(st, text);
    deck.write_line(text);
  }
}

// Expands each recorded template both ways for the member now in the card state and compares the
// texts. With a node at x = 1.5, the template nodex*2 comes out of the quick way as 1.5*2 but
// evaluates to 3, so the set needs arithmetic. The verdict from this one member then holds for all
// of them.
template <class Quick>
SetPlan plan_set(State& st, std::int32_t line, std::int32_t s, std::int32_t t0, std::int32_t cards, Quick quick) {
  SetPlan p;
  auto& plan = st.output_plan;
  // The flag is the one the tokenizer keeps for the line being run: the restoring of the
  // expansions reads it.
  plan.quoted_plus_flag = 0;
  st.script.use_p = false;
  const auto& flags = set_flags(st, s);
  for (std::int32_t k = 1; k <= cards; ++k) {
    if (flags[std::size_t(k)] != 1) continue;
    const std::string& t = card_template(st, t0 + k);
    p.quick = quick(t);
    p.full = buf_to_buf(st, line, t);
    if (p.quick != p.full) p.arithmetic = true;
    const std::string_view marker = script::plus_marker;
    // One marker in either expansion of one card sets the flag for the whole set; write_card_lines
    // tests it for each line.
    if (p.quick.find(marker) != std::string::npos || p.full.find(marker) != std::string::npos) {
      plan.quoted_plus_flag = 1;
      st.script.use_p = true;
    }
    // Card numbers rise through the loop, so the last flagged one remains.
    p.K = k;
  }
  return p;
}

}  // namespace

// Writes K lines for each member, in order of node number. On entry the counters must already
// stand on this set: slot 0 on its column, slot 2 on its flags and slot 1 on the number of
// templates before it. When progress_stop asks for an end, the lines written so far have gone to
// the deck and the template counter is not moved.
WriterStatus Save_Node_Card(State& st, platform::LineWriter& deck, std::int32_t line, std::int32_t slot,
                            std::int32_t fileno, bool marc) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  auto& f1 = st.forms;
  // 1.
  const std::int32_t d = plan.out_plan_counts[0], s = plan.out_plan_counts[2], t0 = plan.out_plan_counts[1];
  st.script.run.macro_slot = slot;
  st.script.run.read_file_count = fileno;
  // The smaller count leaves out nodes added since the recording, and after a removal it keeps the
  // loops inside the present table. An unknown column gives 0 rows; the pointer is then null and
  // no loop touches it.
  const std::int32_t rows = d >= 1 && std::size_t(d) < plan.out_desc_rows.size()
                                ? std::min(m.node_count, plan.out_desc_rows[std::size_t(d)])
                                : 0;
  const std::uint8_t* column = rows > 0 ? m.out_group_member[std::size_t(d)] : nullptr;
  // 2. The trial node: the last member.
  std::int32_t trial = 1;
  for (std::int32_t k = rows; k >= 1; --k)
    if (column[k] != 0) {
      trial = k;
      break;
    }
  // The trial only feeds the comparison in plan_set and its lines do not reach the deck; the scale
  // is applied when the members are written.
  node_card_state(st, trial, false);
  // 3.
  const SetPlan p = plan_set(st, line, s, t0, 6, [&](const std::string& t) { return buf_to_bufn(st, t); });
  // 4. Members by node number.
  std::vector<std::pair<std::int32_t, std::int32_t>> members;
  for (std::int32_t k = 1; k <= rows; ++k)
    if (column[k] != 0) members.emplace_back(m.node_num[std::size_t(k)], k);
  // Equal numbers keep their index order. With numbers 30, 10, 20 at indices 1 to 3 the members
  // are written from indices 2, 3 and 1. The sort is skipped when the table is already in order.
  if (!std::is_sorted(members.begin(), members.end()))
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto count = std::int32_t(members.size());
  // 5.
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.max = count;
  // At least 1, because fewer than five members would give 0 and the modulus in the loop would
  // divide by zero.
  const std::int32_t step = std::max(1, count / 5);
  if (p.arithmetic) {
    f1.form1_status.StatusBar1.panels[0].text = " カ-ド出力による節点デ-タ保存　【数値演算あり】";
  } else {
    f1.form1_status.StatusBar1.panels[0].text = " カード出力による節点データ保存　　【数値演算なし】";
  }
  // The expansions of the last card go to panel 1 only when arithmetic is needed (as for the
  // element cards): a save without arithmetic leaves the model's counts there.
  if (p.arithmetic && f1.form1_status.StatusBar1.panels.size() > 1)
    f1.form1_status.StatusBar1.panels[1].text = p.quick + "  " + p.full + (p.quick == p.full ? " itti " : "");
  // 6.
  for (std::int32_t r = 1; r <= count; ++r) {
    // About five polls for a stop in a long set: 23 members give a step of 4, polled at 1, 5, 9
    // and so on with arithmetic and at 4, 8, 12 without. The 1 % step keeps the test true for
    // every member when the step is 1.
    if (r % step == (p.arithmetic ? 1 % step : 0) && progress_stop(st, r)) return writer_stopped();
    node_card_state(st, members[std::size_t(r - 1)].second, true);
    // The last member is recognised by its place after sorting, so the mark is dropped from the
    // line block that really ends the set.
    write_card_lines(st, deck, p, t0, line, marc && r == count, [&](const std::string& t) { return buf_to_bufn(st, t); });
  }
  // 7-8.
  f1.form1_status.StatusBar3.panels[0].text = p.arithmetic ? " カ-ド出力による節点デ-タ保存　数値演算あり(低速) 処理数=" + num(count)
                                              : " カ-ド出力による節点デ-タ保存　数値演算なし(高速) 処理数=" + num(count);
  // Moves past this set's templates: after t0 = 3 and K = 2 the next set begins with template 6.
  plan.out_plan_counts[1] += p.K;
  return {};
}

// Works as the node writer does, except that members go out in index order without sorting and the
// trial is the first member instead of the last.
WriterStatus Save_Elem_card(State& st, platform::LineWriter& deck, std::int32_t line, std::int32_t slot,
                            std::int32_t fileno, bool marc) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  auto& f1 = st.forms;
  const std::int32_t d = plan.out_plan_counts[0], s = plan.out_plan_counts[2], t0 = plan.out_plan_counts[1];
  st.script.run.macro_slot = slot;
  st.script.run.read_file_count = fileno;
  // Members, and the trial: the first of them.
  std::int32_t count = 0, trial = 0;
  // The members are counted ahead of the writing because the end of a Marc set is found by r ==
  // count.
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    if (element_member(st, d, e)) {
      if (count++ == 0) trial = e;
    }
  // With no members the card state stays as it was; plan_set still runs, since K is needed to step
  // over the templates.
  if (trial >= 1) elem_card_state(st, trial, true);
  const SetPlan p = plan_set(st, line, s, t0, 4, [&](const std::string& t) { return buf_to_bufe(st, t); });
  f1.form1_progress.ProgressBar1.position = 1;
  f1.form1_progress.ProgressBar1.max = m.elem_count;
  const std::int32_t step = std::max(1, m.elem_count / 5);
  f1.form1_status.StatusBar1.panels[0].text = p.arithmetic ? " カード出力による要素データ保存　　【数値演算あり】"
                                              : " カード出力による要素データ保存　　【数値演算なし】";
  if (p.arithmetic && f1.form1_status.StatusBar1.panels.size() > 1) f1.form1_status.StatusBar1.panels[1].text = p.quick + "  " + p.full;
  std::int32_t r = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    // Tested before the membership, so a stop is noticed at elements 1, 201, 401 and so on even
    // when few of them belong to the set.
    if (e % 200 == 1 && progress_stop(st, e)) return writer_stopped();
    if (!element_member(st, d, e)) continue;
    ++r;
    if (e % step == 0) f1.form1_progress.ProgressBar1.position = e;
    elem_card_state(st, e, true);
    write_card_lines(st, deck, p, t0, line, marc && r == count, [&](const std::string& t) { return buf_to_bufe(st, t); });
  }
  f1.form1_status.StatusBar3.panels[0].text = p.arithmetic ? " カード出力保存　数値演算あり(低速) 処理数=" + num(count)
                                              : " カード出力保存　数値演算なし(中速) 処理数=" + num(count);
  // Advanced even when no member was written, because the next set's templates lie behind these.
  plan.out_plan_counts[1] += p.K;
  if (count == 0) st.plat.dialogs.message("出力要素がありません。" + num(d));
  return {};
}

}  // namespace output
