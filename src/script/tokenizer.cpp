#include "script/tokenizer.h"

#include "core/state.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace script {

namespace {

constexpr std::size_t kNoPosition = std::string::npos;

char lower_byte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Heads are a few bytes: compared in place, most words differ at the first byte.
bool begins_with(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t k = 0; k < head.size(); ++k)
    if (text[k] != head[k]) return false;
  return true;
}

// `head` is given in small letters.
bool begins_with_ignoring_case(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (std::size_t k = 0; k < head.size(); ++k)
    if (lower_byte(text[k]) != head[k]) return false;
  return true;
}

// `word` is given in small letters.
bool contains_ignoring_case(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t p = 0; p + word.size() <= text.size(); ++p)
    if (begins_with_ignoring_case(text.substr(p), word)) return true;
  return false;
}

// What the cleaning pass counted.
struct CleanCounts {
  int arrow_pairs = 0;
  int double_equals = 0;
};

// Bytes that the cleaning pass looks at; every other byte is copied as it is, in runs. The
// second pass looks only at quotes, commas, equals signs and the comment mark.
struct ByteClasses {
  bool plain[256] = {};
  bool quoted_plain[256] = {};
  bool second_pass_plain[256] = {};
  constexpr ByteClasses() {
    for (int c = 0; c < 256; ++c) {
      plain[c] = !(c == '"' || c == '+' || c == ' ' || c == '\t' || c == '<' || c == '>' ||
                   c == '=' || c == 0x81 || c == '!');
      quoted_plain[c] = !(c == '"' || c == '+');
      second_pass_plain[c] = !(c == '"' || c == ',' || c == '=' || c == '!');
    }
  }
};
constexpr ByteClasses kBytes;

// Step 1: blanks out of the text outside quotes, + inside quotes to the plus marker.
CleanCounts clean_line(std::string_view line, std::string& out, bool& use_p) {
  CleanCounts counts;
  out.clear();
  int quotes = 0;
  bool comment = false;
  const std::size_t n = line.size();
  std::size_t p = 0;
  while (p < n) {
    // A run of bytes that are copied unchanged in the current state.
    const bool* copy_as_is = quotes % 2 == 1 ? kBytes.quoted_plain : kBytes.plain;
    std::size_t run = p;
    while (run < n && copy_as_is[static_cast<unsigned char>(line[run])]) ++run;
    if (run > p) {
      out.append(line.data() + p, run - p);
      p = run;
      continue;
    }
    const char c = line[p];
    if (c == '"') ++quotes;
    if (quotes % 2 == 1) {
      if (c == '+') {
        out.append(plus_marker);
        use_p = true;
      } else {
        out.push_back(c);
      }
      ++p;
      continue;
    }
    if (c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    if (p + 1 == n || comment) {
      out.push_back(c);
      if (c == '!') comment = true;
      ++p;
      continue;
    }
    const char d = line[p + 1];
    if ((c == '<' && d == '<') || (c == '>' && d == '>')) {
      out.push_back(c);
      out.push_back(d);
      ++counts.arrow_pairs;
      p += 2;
    } else if (c == '=' && d == '=') {
      out.push_back(c);
      out.push_back(d);
      ++counts.double_equals;
      p += 2;
    } else if (static_cast<unsigned char>(c) == 0x81 && static_cast<unsigned char>(d) == 0x40) {
      p += 2;  // full-width blank
    } else {
      out.push_back(c);
      if (c == '!') comment = true;
      ++p;
    }
  }
  return counts;
}

// What the second pass found.
struct SecondPass {
  bool met_quote = false;
  int equals = 0;
  int commas_before_last_equals = 0;
  std::size_t split = kNoPosition;  // the last = before the first comma
};

// Step 3: commas inside quotes to the comma marker, counts of = and commas, comment cut off.
SecondPass second_pass(std::string& text) {
  SecondPass r;
  int quotes = 0;
  int commas = 0;
  const std::size_t n = text.size();
  for (std::size_t p = 0; p < n; ++p) {
    while (p < n && kBytes.second_pass_plain[static_cast<unsigned char>(text[p])]) ++p;
    if (p == n) break;
    const char c = text[p];
    if (c == '"') {
      ++quotes;
      r.met_quote = true;
    }
    const bool quoted = quotes % 2 == 1;
    if (c == ',') {
      if (quoted)
        text[p] = comma_marker;
      else
        ++commas;
    } else if (c == '=') {
      ++r.equals;
      r.commas_before_last_equals = commas;
      if (commas == 0) r.split = p;
    } else if (c == '!' && !quoted) {
      text.resize(p);
      break;
    }
  }
  return r;
}

// Step 4: the shorthand forms of the variable and parameter commands.
void rewrite_shorthand(const State& st, std::string& text, std::string& rebuilt, SecondPass pass,
                       CleanCounts counts) {
  if (begins_with(text, "!") || begins_with(text, "変") || begins_with_ignoring_case(text, "temp,") ||
      begins_with_ignoring_case(text, "if,"))
    return;
  int equals = pass.equals;
  if ((equals == 1 || equals == 2) &&
      (contains_ignoring_case(text, "koute") || contains_ignoring_case(text, "kowte") ||
       contains_ignoring_case(text, "sesse"))) {
    // The intersection and tangent value functions carry = inside their own items.
    const int before = pass.commas_before_last_equals;
    if (equals == 1 && before == 6)
      equals = 0;
    else if (equals == 2 && (before == 4 || before == 1))
      equals = 1;
  }
  const bool english = st.english_ui;
  rebuilt.clear();
  if (equals == 0 && counts.arrow_pairs == 1) {
    const std::size_t left = text.rfind("<<");
    const std::size_t right = text.rfind(">>");
    std::size_t at = kNoPosition;
    if (left != kNoPosition && (right == kNoPosition || left > right)) at = left;
    else if (right != kNoPosition) at = right;
    if (at == kNoPosition) return;
    rebuilt.append(english ? "changed_para," : "パラメーター警告,");
    rebuilt.append(text, 0, at);
    rebuilt.push_back(',');
    rebuilt.append(text, at + 2);
  } else if (equals == 1) {
    // An = that only follows the first comma ("x,y=1") leaves an ordinary command line.
    if (pass.split == kNoPosition) return;
    rebuilt.append(english ? "temp," : "変数,");
    rebuilt.append(text, 0, pass.split);
    rebuilt.push_back(',');
    rebuilt.append(text, pass.split + 1);
  } else if (equals == 2 && counts.double_equals == 1) {
    // The split position is the second = of the pair.
    if (pass.split == kNoPosition || pass.split == 0 || text[pass.split - 1] != '=') return;
    rebuilt.append(english ? "para," : "パラメータ,");
    rebuilt.append(text, 0, pass.split - 1);
    rebuilt.push_back(',');
    rebuilt.append(text, pass.split + 1);
  } else {
    return;
  }
  text.swap(rebuilt);
}

// Step 5: cuts at the commas into items 0..20; returns the last item filled.
int cut_items(std::string_view text, std::array<std::string, 21>& items) {
  int k = 0;
  items[0].clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find(',', start);
    if (p == std::string_view::npos) p = text.size();
    items[std::size_t(k)].append(text.data() + start, p - start);
    if (p == text.size()) break;
    if (k == 20) break;  // the 21st comma ends the line
    ++k;
    items[std::size_t(k)].clear();
    start = p + 1;
  }
  return k;
}

// Step 6: the comma markers of quoted text become commas again, except the second byte of
// ポ and an item's last byte.
void restore_commas(std::array<std::string, 21>& items, int last) {
  for (int k = 1; k <= last; ++k) {
    std::string& item = items[std::size_t(k)];
    for (std::size_t p = 0; p + 1 < item.size(); ++p) {
      if (item[p] != comma_marker) continue;
      if (p > 0 && static_cast<unsigned char>(item[p - 1]) == 0x83) continue;
      item[p] = ',';
    }
  }
}

// Step 7: 要素の選択 -> 要素選択, 定数設定 -> パラメータ.
void normalise_command_word(std::string& word, bool met_quote) {
  if (!met_quote && (begins_with(word, "部位") || begins_with(word, "パラ") ||
                     begins_with(word, "エラ") || begins_with(word, "ファ") ||
                     begins_with_ignoring_case(word, "inpu")))
    return;
  if (word.size() >= 8 && word.compare(4, 2, "の") == 0) word.erase(4, 2);
  if (word == "定数設定") word = "パラメータ";
}

}  // namespace

void Define_buf2x(State& st, std::int32_t i, const std::string& line) {
  ScriptState& s = st.script;
  std::string& text = s.tokenizer.work;
  auto& items = s.script_items;
  s.use_p = false;

  const CleanCounts counts = clean_line(line, text, s.use_p);

  if (begins_with(text, "!")) {
    // Comment and label lines: only items 0 and 1 are set.
    items[0].assign(1, '!');
    items[1].assign(text, 1);
    s.len_buf[0] = 1;
    return;
  }

  const SecondPass pass = second_pass(text);
  if (i >= 0 && !pass.met_quote && (counts.arrow_pairs == 1 || pass.equals >= 1))
    rewrite_shorthand(st, text, s.tokenizer.rebuilt, pass, counts);

  const int last = cut_items(text, items);
  if (pass.met_quote) restore_commas(items, last);
  normalise_command_word(items[0], pass.met_quote);
  s.len_buf[0] = std::int32_t(items[0].size());
  for (int k = last + 1; k <= 20; ++k) items[std::size_t(k)].clear();
}

bool Line_check(State& st, std::int32_t i, const std::string& line) {
  if (line.size() <= 2) return true;
  const std::size_t bang = line.find('!');
  const std::size_t end = bang == std::string::npos ? line.size() : bang;
  // Only a marker that stands wholly before the comment counts.
  const std::size_t found = line.find(plus_marker);
  if (found == std::string::npos || found + plus_marker.size() > end) return true;
  Write_Message(st, i, "エラー　}${　は利用できません。" + std::to_string(i));
  st.script_error = true;
  return false;
}

}  // namespace script
