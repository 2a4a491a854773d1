// The tables behind the positional settings file: the kinds of line give the file its shape,
// every field row is numbered in order and writes the width the reader takes, and a field
// without a number falls back to what the state held while the rest of the file is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/view_state.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "settings_support.h"
#include "ui/settings_fields.h"
#include "ui/settings_positional.h"
#include "view/picture_state.h"

using namespace settings_test;
using ui::Line;

namespace settings_table {

std::string join(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

// The first line (from 1) of a kind and how many lines it has.
struct Span {
  std::size_t first = 0, count = 0;
};
Span span_of(const std::vector<Line>& layout, Line kind) {
  Span s;
  for (std::size_t i = 0; i < layout.size(); ++i)
    if (layout[i] == kind) {
      if (s.count++ == 0) s.first = i + 1;
    }
  return s;
}

}  // namespace settings_table


TEST(SettingsTable, TheKindsOfLineGiveTheFileItsShape) {
  auto st = make_state("table_shape");
  set_known_values(*st);  // three filter slots
  const std::vector<Line> layout = ui::settings_layout(*st);
  const auto lines = ui::settings_lines(*st);
  ASSERT_EQ(layout.size(), lines.size());
  struct Case {
    Line kind;
    std::size_t first, count;
  };
  const Case cases[] = {
      {Line::general, 1, 1},         {Line::colours, 2, 1},         {Line::schemes, 3, 15},      {Line::places, 18, 1},
      {Line::marks, 19, 1},          {Line::flags, 20, 1},          {Line::choices, 21, 1},      {Line::script_folder, 22, 1},
      {Line::picture_folder, 23, 1}, {Line::data_folder, 24, 1},    {Line::last_result, 25, 1},  {Line::history_count, 26, 1},
      {Line::history, 27, 11},       {Line::view_counts, 38, 1},    {Line::views, 39, 30},       {Line::start_slots, 69, 30},
      {Line::steps, 99, 1},          {Line::labels, 100, 1},        {Line::row_counts, 101, 1},  {Line::filter_slots, 102, 3},
      {Line::solver_rows, 105, 18},  {Line::heat, 123, 1},          {Line::panel, 124, 1},       {Line::continuous_runs, 125, 30},
  };
  std::size_t total = 0;
  for (const Case& c : cases) {
    const settings_table::Span s = settings_table::span_of(layout, c.kind);
    EXPECT_EQ(s.first, c.first) << int(c.kind);
    EXPECT_EQ(s.count, c.count) << int(c.kind);
    total += c.count;
  }
  EXPECT_EQ(total, lines.size());
  // The kinds stand in the table in file order, each once.
  const auto kinds = ui::settings_line_kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(int(kinds[i].line), int(i));
}

TEST(SettingsTable, FieldRowsAreNumberedAndWriteTheWidthTheReaderTakes) {
  auto st = make_state("table_fields");
  set_known_values(*st);
  const std::vector<Line> layout = ui::settings_layout(*st);
  const auto lines = ui::settings_lines(*st);
  struct Case {
    Line kind;
    std::size_t fields, length;  // length 0: fields ended by commas
  };
  const Case cases[] = {
      {Line::general, 39, 0}, {Line::places, 29, 116}, {Line::marks, 5, 15},     {Line::flags, 7, 8},  {Line::choices, 4, 4},
      {Line::steps, 9, 79},   {Line::labels, 12, 72},  {Line::row_counts, 4, 9}, {Line::heat, 11, 113}, {Line::panel, 7, 20},
  };
  for (const Case& c : cases) {
    const auto rows = ui::settings_fields(c.kind);
    ASSERT_EQ(rows.size(), c.fields) << int(c.kind);
    std::size_t width = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ui::SettingsField& f = rows[i];
      EXPECT_EQ(int(f.line), int(c.kind)) << f.holds;
      EXPECT_EQ(f.field, int(i) + 1) << f.holds;
      EXPECT_NE(f.value == nullptr, f.text == nullptr) << f.holds;  // a number or a text, not both
      width += std::size_t(f.width) + std::string(f.sep).size();
    }
    const std::string& written = lines[std::size_t(std::find(layout.begin(), layout.end(), c.kind) - layout.begin())];
    EXPECT_EQ(written, ui::settings_field_line(*st, c.kind));
    if (c.length == 0) {
      EXPECT_EQ(std::size_t(std::count(written.begin(), written.end(), ',')), c.fields);
    } else {
      EXPECT_EQ(width, c.length) << int(c.kind);
      EXPECT_EQ(ui::settings_field_width(c.kind), c.length) << int(c.kind);
      EXPECT_EQ(written.size(), c.length) << int(c.kind);
    }
  }
  // Lines of another build (lists and texts) have no field rows.
  EXPECT_TRUE(ui::settings_fields(Line::views).empty());
}

// A field that does not hold its number leaves its control as the state had it; the other
// fields of its line, and the lines after it, are read as usual.
TEST(SettingsRead, AFieldWithoutItsNumberFallsBackAlone) {
  const auto src = [] {
    auto st = make_state("fallback_src");
    set_known_values(*st);
    st->forms.form2.width = 640;
    return ui::settings_lines(*st);
  }();
  // The columns of a comma-ended field of the general line.
  auto general_field = [](const std::string& l, int k) {
    std::size_t from = 0;
    for (int i = 1; i < k; ++i) from = l.find(',', from) + 1;
    return std::make_pair(from, l.find(',', from) - from);
  };
  struct Case {
    const char* what;
    std::size_t line;  // from 0
    std::string text;
  };
  const Case cases[] = {
      {"script window width", 17, "abcd"},  // field 6 of the places, columns 21-24
      {"legend box x", 99, "-0001"},        // a negative value is no digits
      {"restraint mark size", 0, "x"},      // field 8 of the general line
  };
  for (const Case& c : cases) {
    auto fresh = make_state(std::string("fallback_fresh_") + c.what);
    auto st = make_state(std::string("fallback_") + c.what);
    auto lines = src;
    auto cut = [&](const std::string& l) -> std::pair<std::size_t, std::size_t> {
      if (c.line == 17) return {20, 4};
      if (c.line == 99) return {0, 5};
      return general_field(l, 8);
    };
    const auto [from, n] = cut(lines[c.line]);
    lines[c.line].replace(from, n, c.text);
    write_file(*st, kBase, settings_table::join(lines));
    ASSERT_TRUE(ui::Readfile_F2x(*st, kBase, 3)) << c.what;
    if (c.line == 17) {
      EXPECT_EQ(st->forms.form2.width, fresh->forms.form2.width);
      EXPECT_NE(fresh->forms.form2.width, 640);
    } else if (c.line == 99) {
      EXPECT_EQ(st->picture.legend_box_x, fresh->picture.legend_box_x);
      EXPECT_NE(fresh->picture.legend_box_x, 10);
    } else {
      EXPECT_EQ(st->view.kousoku_mark_size, fresh->view.kousoku_mark_size);
      EXPECT_NE(fresh->view.kousoku_mark_size, 7);
    }
    // Written again, the line differs from the source only in the broken field, and the file's
    // last line is read too.
    const auto again = ui::settings_lines(*st);
    std::string got = again[c.line], want = src[c.line];
    const auto [gfrom, gn] = cut(got);
    got.erase(gfrom, gn);
    want.erase(from, n);
    EXPECT_EQ(got, want) << c.what;
    EXPECT_EQ(again.back(), src.back()) << c.what;
  }
}
