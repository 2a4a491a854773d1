/*
 * Turns output templates into text in two stages. Freezing replaces indices and plain names by
 * their present values, written as numbers or quoted pieces, so that they no longer follow the
 * variables; evaluation puts in the current card's values, cuts the template into quoted texts and
 * terms, and formats each term by its class. The text output path runs both stages in one call.
 * The stages share the plan's widths (integer 7, real 5 and 6) and its card values, which must be
 * set before a template with card words is evaluated.
 */
#include "output/line_template.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "output/title_writer.h"
#include "script/arrays.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/script_state.h"
#include "script/terms.h"
#include "script/tokenizer.h"

namespace output {

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }

bool one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Pass 1: the card field words, substituted in place from the end of the template.
void substitute_card_words(const OutputPlan& plan, std::string& t) {
  // The starting length stays fixed while t changes. Scanning from the end keeps the positions
  // still to be visited valid, because a replacement only moves text to its right.
  const std::int32_t L = std::int32_t(t.size());
  const std::int32_t keta_int = plan.out_plan_counts[7];
  const std::int32_t keta_real = plan.out_plan_counts[5];
  const std::int32_t keta_exp = plan.out_plan_counts[6];
  // Character at 1-based position q; past the starting length it reads "+".
  auto at = [&](std::int32_t q) -> char {
    // Reading "+" beyond the end lets a word at the very end of the template pass the same follow
    // tests as one that stands before another piece.
    if (q > L || q > std::int32_t(t.size()) || q < 1) return '+';
    return t[std::size_t(q - 1)];
  };
  auto int_text = [&](std::int32_t v) { return core::Num_keta(v, keta_int); };
  auto real_text = [&](double v) { return core::henkan_xxx_keta_e2(v, keta_real, keta_exp); };
  for (std::int32_t p = L - 3; p >= 1; --p) {
    const char c = lower(at(p));
    if (c != 'n' && c != 'e') continue;
    const char prev = p == 1 ? '+' : at(p - 1);
    if (!one_of(prev, "+*-/[")) continue;
    std::string w5, w6;
    for (std::int32_t k = 0; k < 6; ++k) (k < 5 ? w5 : w6) += lower(at(p + k));
    w6 = w5 + w6;
    const char f5 = at(p + 5);
    const char f6 = at(p + 6);
    // A word standing as a piece of its own is put in as quoted text, so the later passes copy it
    // as formatted. Elsewhere, as in an index [n_num], the bare number goes in and stays part of
    // the term.
    const bool quote_rule = prev == '+' && (at(p + 4) == '+' || f5 == '+' || f6 == '+');
    const std::int32_t now = std::int32_t(t.size());
    auto whole_term = [&](char follow, std::int32_t len) {
      return (p == 1 && follow == '+') || (prev == '+' && follow == '+') || (prev == '[' && follow == ']') ||
             (prev == '+' && p == L - len) || now == len;
    };
    auto put = [&](std::int32_t len, const std::string& value) {
      t.replace(std::size_t(p - 1), std::size_t(len), value);
    };
    // The character after the five letters must end the word, so a longer name such as n_number is
    // left alone.
    if (one_of(f5, "+*-/])")) {
      if (w5 == "elemn" || w5 == "elemb" || w5 == "elemm") {
        const std::string sep = w5 == "elemn" ? "," : (w5 == "elemb" ? " " : "");
        std::string list;
        // Slots are read from 1, and the count is held between 1 and 10 whatever card_elem_nnodes
        // says. With nodes 1 to 4, elemn lists them with commas, elemb with blanks and elemm with
        // nothing between them.
        const std::int32_t n = std::max<std::int32_t>(1, std::min<std::int32_t>(plan.card_elem_nnodes, 10));
        for (std::int32_t k = 1; k <= n; ++k) {
          if (k > 1) list += sep;
          list += int_text(plan.card_elem_nodes[std::size_t(k)]);
        }
        put(5, quoted(list));
        continue;
      }
      if (w5 == "n_xyz" || w5 == "nmxyz" || w5 == "nbxyz") {
        const std::string sep = w5 == "n_xyz" ? "," : (w5 == "nbxyz" ? " " : "");
        put(5, quoted(real_text(plan.xyz_work[1]) + sep + real_text(plan.xyz_work[2]) + sep +
                      real_text(plan.xyz_work[3])));
        continue;
      }
      if ((w5 == "n_num" || w5 == "e_num" || w5 == "e_mat") && whole_term(f5, 5)) {
        const std::int32_t v = w5 == "n_num" ? plan.card_node_no : (w5 == "e_num" ? plan.card_elem_no : plan.card_elem_mat);
        put(5, quote_rule ? quoted(int_text(v)) : int_text(v));
        continue;
      }
    }
    if ((w6 == "e_real" || w6 == "e_type") && whole_term(f6, 6)) {
      const std::int32_t v = w6 == "e_real" ? plan.card_elem_real : plan.card_elem_type;
      put(6, quote_rule ? quoted(int_text(v)) : int_text(v));
    }
  }
}

struct Piece {
  std::string text;
  bool quoted = false;
};

// Pass 2: splits the template into quoted texts and terms. False at the 60th piece.
bool split_pieces(const std::string& t, std::vector<Piece>& pieces, std::int32_t& count) {
  // A small state machine over the characters. A "+" separates pieces only after a closed piece or
  // before an opening quote or bracket; any other "+" stays in the term as an addition. So
  // "A"+n+1+"B" gives the quoted A, the term n+1 and the quoted B.
  pieces.assign(1, Piece{});
  count = 1;
  const std::size_t n = t.size();
  bool in_quote = false, in_bracket = false, just_closed = false;
  auto next_piece = [&](bool q) {
    pieces.push_back(Piece{{}, q});
    // The count includes empty pieces: closing a piece opens a new one at once, so "A"+"B" makes
    // three, the middle one empty. buf_to_buf skips the empty ones.
    return ++count < 60;
  };
  for (std::size_t j = 0; j < n; ++j) {
    const char c = t[j];
    const char next = j + 1 < n ? t[j + 1] : '\0';
    const bool after_plus = j == 0 || t[j - 1] == '+';
    if (in_quote) {
      // A quote closes only before "+" or at the end of the template; a quote anywhere else inside
      // the text is kept as a character.
      if (c == '"' && next == '+') {
        in_quote = false;
        just_closed = true;
        if (!next_piece(false)) return false;
      } else if (!(c == '"' && j + 1 == n)) {
        pieces.back().text += c;
      }
      continue;
    }
    if (in_bracket) {
      if (c == ']' && next == '+') {
        in_bracket = false;
        just_closed = true;
        if (!next_piece(false)) return false;
      } else if (!(c == ']' && j + 1 == n)) {
        pieces.back().text += c;
      }
      continue;
    }
    if (c == '"' && after_plus) {
      in_quote = true;
      just_closed = false;
      if (j == 0) {
        pieces.back().quoted = true;
      } else if (!next_piece(true)) {
        return false;
      }
      continue;
    }
    // Only a bracket at the start or after "+" encloses a term, and it is dropped. The bracket of
    // an array element such as a[1] follows a name and stays in the term.
    if (c == '[' && after_plus) {
      in_bracket = true;
      just_closed = false;
      if (j != 0 && !next_piece(false)) return false;
      continue;
    }
    if (c == '+' && (just_closed || next == '"' || next == '[')) {
      just_closed = false;
      continue;
    }
    just_closed = false;
    pieces.back().text += c;
  }
  return true;
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The class follows the start of the term, not its value or the rest of it: n*1.5 begins with n
// and is therefore written as an integer. The term must not be empty.
bool integer_class(const std::string& term) {
  const std::string t = core::lower_ascii(term);
  const char c = t[0];
  if (c == 'k' || c == 'i' || c == 'j' || c == 'm') return true;
  if (c == 'n') return t != "n_temp" && t != "n_tmp";
  if (c == 'e') {
    if (t == "elemmax") return true;
    const std::string_view f5 = std::string_view(t).substr(0, 5);
    if (f5 == "e_num" || f5 == "e_mat" || f5 == "e_rea") return true;
    return t.size() >= 4 && t.compare(0, 3, "elm") == 0 && t[3] >= '1' && t[3] <= '9';
  }
  return false;
}

// Width of a digit word (keta0 .. keta15), -1 when the term is none.
std::int32_t digit_word_width(const std::string& term) {
  const std::string t = core::lower_ascii(term);
  if (t.compare(0, 4, "keta") != 0) return -1;
  // The two-digit form is tested first; otherwise keta12 would be read as width 1 instead of 12.
  if (t.size() >= 6 && t[4] == '1' && t[5] >= '0' && t[5] <= '5') return 10 + (t[5] - '0');
  if (t.size() >= 5 && t[4] >= '0' && t[4] <= '9') return t[4] - '0';
  return -1;
}

// Pass 3 for one term.
std::string term_text(State& st, std::int32_t i, const std::string& term) {
  const auto& counts = st.output_plan.out_plan_counts;
  const double v = script::Buf_To_Float(st, i, term);
  if (integer_class(term)) {
    // A digit word carries its own field width, so keta8 is written 8 wide whatever the plan's
    // integer width is. It is reached here because its leading k already puts it in the integer
    // class.
    const std::int32_t w = digit_word_width(term);
    if (w >= 0) return core::Num_keta(script::round_half_even(v), w);
    return core::Num_keta(script::Roundoff(v), counts[7]);
  }
  if (all_digits(term)) return core::Num_keta(script::Roundoff(v), counts[7]);
  return core::henkan_xxx_keta_e2(v, counts[5], counts[6]);
}

}  // namespace

// Runs on finished text, after the pieces have been cut. A "+" restored earlier could be taken for
// a separator.
std::string buf_to_buf_mama(const State& st, const std::string& s) {
  if (!st.script.use_p) return s;
  std::string out;
  out.reserve(s.size());
  const std::string_view m = script::plus_marker;
  for (std::size_t j = 0; j < s.size();) {
    if (s.compare(j, m.size(), m) == 0) {
      out += '+';
      j += m.size();
    } else {
      out += s[j++];
    }
  }
  return out;
}

std::string blunk(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '"' && c != ' ') out += c;
  return out;
}

std::string buf_to_buf(State& st, std::int32_t i, const std::string& templ) {
  std::string t = templ;
  // Must come before the split, because it produces quoted pieces that the split has to recognise.
  // With node number 12 formatted as 12, "GRID,"+n_num becomes "GRID,"+"12" and comes out as
  // GRID,12.
  substitute_card_words(st.output_plan, t);
  std::vector<Piece> pieces;
  std::int32_t count = 0;
  if (!split_pieces(t, pieces, count)) {
    const std::string k = std::to_string(count);
    script::say(st, i, "Error Error too long sentence k=" + k,
                "エラー　１行が長過ぎます　区切って記述してみて下さい　K1=" + k);
    return {};
  }
  std::string out;
  for (const Piece& p : pieces) {
    if (p.text.empty()) continue;
    out += p.quoted ? p.text : term_text(st, i, p.text);
  }
  return buf_to_buf_mama(st, out);
}

namespace {

// The value a frozen term stands for: an active loop's variable first, then a parameter over a
// variable of the same name, else the term as an expression (array elements among them).
double term_value(State& st, std::int32_t i, const std::string& term) {
  const std::string t = core::lower_ascii(term);
  const auto& run = st.script.run;
  // Levels are searched from 1 upwards, so if two active loops use the same variable name, the
  // lower level gives the value.
  for (int n = 1; n <= script::loop_level_count; ++n)
    if (run.loop_active[std::size_t(n)] && core::lower_ascii(run.loop_var_names[std::size_t(n)]) == t)
      return double(run.loop_value(n));
  const auto& names = st.script.names;
  if (std::int32_t row = names.param_names.find(t, names.param_count); row > 0)
    return names.param_values[std::size_t(row)];
  if (std::int32_t row = names.script_var_names.find(t, names.script_var_count); row > 0)
    return names.script_var_values[std::size_t(row)];
  return script::Buf_To_Float(st, i, term);
}

}  // namespace

std::string henkan_naka(State& st, std::int32_t i, const std::string& term) {
  if (term.size() >= 2 && term.front() == '"' && term.back() == '"') return term;
  const auto& counts = st.output_plan.out_plan_counts;
  const double v = term_value(st, i, term);
  const std::string t = core::lower_ascii(term);
  // This test is separate from integer_class and differs from it: of the words starting with e
  // only elemmax counts as an integer here, and the digit words below go up to width 20. A change
  // to one does not carry over to the other.
  const bool integer = t == "elemmax" || (!t.empty() && one_of(t[0], "nkijm") && t != "n_temp");
  if (integer) {
    if (t.compare(0, 4, "keta") == 0) {
      if ((t.size() == 6 || t.size() == 7) && t[4] >= '1' && t[4] <= '2' && t[5] >= '0' && t[5] <= '9') {
        const std::int32_t w = (t[4] - '0') * 10 + (t[5] - '0');
        if (w >= 10 && w <= 20) return quoted(core::Num_keta(script::round_half_even(v), w));
      }
      if ((t.size() == 5 || t.size() == 6) && t[4] >= '0' && t[4] <= '9')
        return quoted(core::Num_keta(script::round_half_even(v), t[4] - '0'));
    }
    return quoted(core::Num_keta(script::Roundoff(v), counts[7]));
  }
  if (all_digits(term)) return quoted(core::Num_keta(script::Roundoff(v), counts[7]));
  return quoted(core::henkan_xxx_keta_e2(v, counts[5], counts[6]));
}

std::string henkan_buf2_card(State& st, std::int32_t i, const std::string& templ) {
  std::string t = templ;
  // Phase 1: array indices named by a variable become their value.
  std::size_t close = std::string::npos;
  // Works from right to left, so a replaced index does not shift the part still to be scanned.
  // With k = 3, a[k] becomes a[3], provided the text before the bracket passes the array check and
  // the index passes the name check.
  for (std::size_t j = t.size(); j-- > 0;) {
    const char c = t[j];
    if (c == ']') {
      const bool next_open = j + 1 < t.size() && t[j + 1] == '[';
      const bool prev_digit = j > 0 && t[j - 1] >= '0' && t[j - 1] <= '9';
      if (!next_open && !prev_digit) close = j;
    } else if (c == '[' && close != std::string::npos && close > j) {
      const bool next_digit = j + 1 < t.size() && t[j + 1] >= '1' && t[j + 1] <= '9';
      if (next_digit) continue;
      const std::string index = t.substr(j + 1, close - j - 1);
      if (script::hairetu_check_mae(st, t.substr(0, j)) && !index.empty() && script::hencheck_buf(st, index)) {
        const std::string value = std::to_string(script::Buf_to_Int(st, i, index));
        t.replace(j + 1, close - j - 1, value);
        close = std::string::npos;
      }
    }
  }
  // Phase 2: a plain name between quoted pieces becomes its quoted value.
  if (t.find('+') == std::string::npos) return t;
  std::vector<std::size_t> plus;
  for (std::size_t j = 0; j < t.size(); ++j)
    if (t[j] == '+') plus.push_back(j);
  // Pieces from the last to the first: piece k lies between plus[k-1] and plus[k].
  for (std::size_t k = plus.size() + 1; k-- > 0;) {
    const std::size_t begin = k == 0 ? 0 : plus[k - 1] + 1;
    const std::size_t end = k == plus.size() ? t.size() : plus[k];
    // Both neighbours must be quoted or be the end of the template. In "A"+k+m the "+" between k
    // and m may be a sum, so neither name is frozen; in "A"+k+"B" k is replaced. Going from the
    // last piece to the first keeps the recorded "+" positions valid for the pieces still to come.
    const bool left = k == 0 || (plus[k - 1] > 0 && t[plus[k - 1] - 1] == '"');
    const bool right = k == plus.size() || (end + 1 < t.size() && t[end + 1] == '"');
    if (!left || !right || end <= begin) continue;
    const std::string piece = t.substr(begin, end - begin);
    if (!script::hencheck_buf(st, piece)) continue;
    t.replace(begin, end - begin, henkan_naka(st, i, piece));
  }
  return t;
}

std::string shutu_buf_to_buf(State& st, std::int32_t i, const std::string& text) {
  const std::size_t before = text.size();
  std::string t = henkan_buf2_card(st, i, text);
  // The words of the output-name form: the deck title, the title metadata and the data name.
  for (std::size_t p = before >= 6 ? std::min(before - 5, t.size()) : 0; p-- > 0;) {
    // Freezing and the replacements can change the length, so the room for six letters is checked
    // again at each position.
    if (p + 6 > t.size()) continue;
    const std::string w = core::lower_ascii(t.substr(p, 6));
    if (w == "qz_tit" && (p == 0 || t[p - 1] != '"')) {
      // The title metadata field, computed now, becomes a quoted piece of the line.
      const std::string field = Title_qv_ovant(st);
      if (st.script_error) return {};
      t.replace(p, 6, "\"" + field + "\"");
      continue;
    }
    if (w == "mtitle" && (p == 0 || t[p - 1] != '"')) {
      t.replace(p, 6, "\"" + st.output_plan.deck_title_buf + "\"");
      continue;
    }
    if (w == "data_n" && (p == 0 || t[p - 1] != '"') && core::lower_ascii(t.substr(p, 9)) == "data_name") {
      t.replace(p, 9, "\"" + st.output_plan.data_name + "\"");
      continue;
    }
  }
  // Quote count as for set names.
  std::int32_t quotes = 0;
  std::size_t first = std::string::npos, last = std::string::npos;
  bool plus_outside = false;
  for (std::size_t j = 0; j < t.size(); ++j) {
    const char c = t[j];
    if (c == '"') {
      ++quotes;
      if (first == std::string::npos) first = j;
      last = j;
      continue;
    }
    // Marks that something other than blanks follows the second quote, so the test for a single
    // quoted text further down fails. Adding ten keeps the parity: "A"+"B" ends at 14, and with
    // the last quote left out it ends at 13 and is refused as odd.
    if (quotes == 2 && c != ' ') quotes += 10;
    if (quotes % 2 == 0) {
      if (t.compare(j, 2, "！") == 0) {
        script::say(st, i, "ERROR ERRR at Input 1st item",
                    "エラー（出力）　ダブルクオテーションが不適切です  「！」は利用できません");
        return t;
      }
      if (c == '+') plus_outside = true;
    }
  }
  if (quotes % 2 == 1 || t.empty()) {
    script::say(st, i, "ERROR ERRR at Input 1st item",
                "エラー　（出力）ダブルクオテーションが不適切です  または　出力未記載  k0=" + std::to_string(quotes));
    return t;
  }
  // One quoted text alone is returned directly, without card words or term evaluation. The
  // plus_outside flag is needed for a term placed before the text, as in 2*k+"A": nothing follows
  // the second quote there, and without the flag only A would come out. An empty pair of quotes
  // takes the full evaluation and gives an empty text.
  if (quotes == 2 && last > first + 1 && !plus_outside)
    return buf_to_buf_mama(st, t.substr(first + 1, last - first - 1));
  return buf_to_buf(st, i, t);
}

}  // namespace output
