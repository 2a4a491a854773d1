// The help texts as data: tables of (key, line index, text) rows embedded at build time from
// data/help/*.tsv as CP932, and parsed once at first use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help {

struct HelpTable {
  const char* name;  // the file name without extension: "lists", "examples_ja", ...
  const char* text;  // the file's rows, CP932
};
extern const HelpTable kHelpTables[];
extern const int kHelpTableCount;

struct TextRow {
  int line;
  std::string text;
};

// The rows of `key` in table `table`, in the file's order; nullptr when the table has no such key.
const std::vector<TextRow>* rows(std::string_view table, std::string_view key);
// The text of row `line` of `key`, or `fallback` when there is none.
std::string row_text(std::string_view table, std::string_view key, int line, std::string_view fallback = {});
// Every key of a table, in the file's order of first appearance.
std::vector<std::string> keys(std::string_view table);

}  // namespace help
