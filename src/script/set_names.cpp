#include "script/set_names.h"

#include "core/state.h"
#include "platform/encoding.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/tokenizer.h"

namespace script {

namespace {

std::string restore_plus(std::string s) {
  for (std::size_t p = s.find(plus_marker); p != std::string::npos; p = s.find(plus_marker, p + 1))
    s.replace(p, plus_marker.size(), "+");
  return s;
}

}  // namespace

bool set_buf_to_buf(State& st, std::int32_t i, const std::string& written, std::string& name) {
  // Names standing between quoted pieces take their values first.
  const auto freeze = st.handlers.henkan_buf2_card;
  const std::string text = freeze != nullptr ? freeze(st, i, written) : written;
  // One scan: quotes counted (a non-blank after the second quote lifts the count off 2, keeping
  // its parity), and outside quotes the full-width "！" refused and the "+" signs counted.
  const std::string bang = "！";
  std::int32_t quotes = 0, plus_outside = 0;
  std::size_t first = std::string::npos, last = std::string::npos;
  for (std::size_t p = 0; p < text.size(); ++p) {
    const char c = text[p];
    if (c == '"') {
      ++quotes;
      if (first == std::string::npos) first = p;
      last = p;
      continue;
    }
    if (quotes == 2 && c != ' ') quotes += 10;
    if (quotes % 2 != 0) continue;
    if (text.compare(p, bang.size(), bang) == 0) {
      say(st, i, "ERROR ERRR at Input 1st item", "エラー　ダブルクオテーションが不適切です  「！」は利用できません");
      return false;
    }
    if (c == '+') ++plus_outside;
    if (platform::is_sjis_lead(static_cast<unsigned char>(c))) ++p;  // a trail byte starts nothing
  }
  if (quotes % 2 != 0 || text.empty()) {
    say(st, i, "ERROR ERRR at Input 1st item",
        "エラー　ダブルクオテーションが不適切です  または　出力未記載  K0=" + std::to_string(quotes));
    return false;
  }
  if (quotes == 0) {
    name = restore_plus(text);
    return true;
  }
  if (quotes == 2 && plus_outside == 0) {
    name = restore_plus(text.substr(first + 1, last - first - 1));
    return true;
  }
  // Quoted pieces joined with values: the output-template expander's work.
  return expand_text(st, i, st.handlers.buf_to_buf, text, name);
}

bool expand_text(State& st, std::int32_t i, Expander expand, const std::string& text, std::string& out) {
  if (expand == nullptr) {
    say_not_available(st, i);
    return false;
  }
  const bool error_before = st.script_error;
  out = expand(st, i, text);
  return error_before || !st.script_error;
}

}  // namespace script
