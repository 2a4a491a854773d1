/*
 * Gives access to the built-in help texts by table name and key. The tables are parsed once, on
 * the first request, into one shared index that rows, row_text and keys then read without changing
 * it.
 */
#include "help/help_data.h"

#include <cstdlib>
#include <map>

namespace help {

namespace {

struct Parsed {
  // The separator keeps pairs apart that would join to the same string, such as \"ab\" with \"c\"
  // and \"a\" with \"bc\".
  std::map<std::string, std::vector<TextRow>, std::less<>> by_key;  // "table\x1fkey"
  // Keys per table in order of first appearance, which the sorted map above cannot give.
  std::map<std::string, std::vector<std::string>, std::less<>> key_order;
};

std::string joined(std::string_view table, std::string_view key) {
  std::string k(table);
  k += '\x1f';
  k += key;
  return k;
}

// Rows are "key TAB index TAB text"; "#" lines and lines without two tabs are notes. The text
// runs to the end of the line, trailing blanks included.
void parse_table(const HelpTable& t, Parsed& p) {
  std::string_view all(t.text);
  auto& order = p.key_order[t.name];
  while (!all.empty()) {
    const auto nl = all.find('\n');
    std::string_view line = all.substr(0, nl);
    all = nl == std::string_view::npos ? std::string_view() : all.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const auto t1 = line.find('\t');
    if (t1 == std::string_view::npos) continue;
    const auto t2 = line.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, t1);
    const std::string index(line.substr(t1 + 1, t2 - t1 - 1));
    auto& list = p.by_key[joined(t.name, key)];
    // An empty list means the key is new, so it enters the order once even if its rows are
    // scattered.
    if (list.empty()) order.emplace_back(key);
    list.push_back({std::atoi(index.c_str()), std::string(line.substr(t2 + 1))});
  }
}

const Parsed& parsed() {
  // Built once and kept until the program ends, so the pointers handed out by rows stay valid.
  static const Parsed p = [] {
    Parsed q;
    for (int i = 0; i < kHelpTableCount; ++i) parse_table(kHelpTables[i], q);
    return q;
  }();
  return p;
}

}  // namespace

const std::vector<TextRow>* rows(std::string_view table, std::string_view key) {
  const auto& p = parsed();
  const auto it = p.by_key.find(joined(table, key));
  return it == p.by_key.end() ? nullptr : &it->second;
}

std::string row_text(std::string_view table, std::string_view key, int line, std::string_view fallback) {
  // The first row with this number wins. The fallback covers a missing key or line, but a row with
  // empty text is returned as it is.
  if (const auto* r = rows(table, key))
    for (const auto& row : *r)
      if (row.line == line) return row.text;
  return std::string(fallback);
}

std::vector<std::string> keys(std::string_view table) {
  const auto& p = parsed();
  const auto it = p.key_order.find(table);
  return it == p.key_order.end() ? std::vector<std::string>() : it->second;
}

}  // namespace help
