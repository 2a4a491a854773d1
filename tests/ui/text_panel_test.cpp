#include "ui/text_panel.h"

#include <gtest/gtest.h>

#include "forms/TForm1.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/run_state.h"
#include "script/script_state.h"
#include "support/test_state.h"

namespace {

gui::StringList lines_of(std::vector<std::string> v) {
  gui::StringList l;
  l.assign(std::move(v));
  return l;
}

}  // namespace

TEST(TextPanel, NumberingAndUnnumbering) {
  using V = std::vector<std::string>;
  struct Case {
    V in;
    bool on;
    V out;
  } cases[] = {
      {{"a", "", "b"}, true, {"0000| a", "0001| ", "0002| b"}},
      {{"12345678"}, true, {"0000| 12345678"}},
      {{"0007| x", " 0007| x"}, false, {"x", " 0007| x"}},
      {{"0005| a", "0009| b", "c"}, true, {"0000| a", "0001| b", "0002| c"}},  // fresh numbers
      {{"a", "b", "", ""}, true, {"0000| a", "0001| b", "", ""}},             // nothing after the last
  };
  for (Case& c : cases) {
    auto l = lines_of(c.in);
    ui::number_lines(l, c.on);
    EXPECT_EQ(l.items(), c.out) << c.in[0];
  }
  EXPECT_EQ(ui::line_prefix(1234), "1234| ");
  EXPECT_EQ(ui::line_prefix(12345), "12345| ");
  auto l = lines_of({"ab", "c"});
  EXPECT_EQ(ui::number_lines(l, false), (std::vector<int>{1, 5, 8}));
}

TEST(TextPanel, SavedTextHasNoNumbersAndKeepsAShortLastLine) {
  auto numbered = lines_of({"0000| node 1 0 0 0", "0001| {", "0002| }"});
  EXPECT_EQ(ui::text_without_numbers(numbered), "node 1 0 0 0\r\n{\r\n}\r\n");
  auto plain = lines_of({"if a then", "}", ""});
  EXPECT_EQ(ui::text_without_numbers(plain), "if a then\r\n}\r\n");
  // Nothing that counts: lines 0 to 10.
  auto empty = lines_of({});
  std::string eleven;
  for (int k = 0; k < 11; ++k) eleven += "\r\n";
  EXPECT_EQ(ui::text_without_numbers(empty), eleven);
}

TEST(TextPanel, ControlDictStartFromSwitch) {
  struct Case {
    const char* line;
    bool whole;
    const char* written;
    bool changed;
  } cases[] = {
      {"startFrom       latestTime;", true, "startFrom       startTime;", true},
      {"startFrom       latestTime;", false, "startFrom       latestTime;", false},
      {"startFrom       startTime;", false, "startFrom       latestTime;", true},
      {"STARTFROM LATESTTIME;", true, "startFrom       startTime;", true},
      {"  startFrom       latestTime;", true, "  startFrom       latestTime;", false},
      {"0003| startFrom       latestTime;", true, "startFrom       startTime;", true},  // never a number
  };
  for (const Case& c : cases) {
    auto l = lines_of({"FoamFile", c.line, "endTime 1;"});
    int changed = -2;
    std::string new_line;
    const std::string text = ui::controldict_text(l, c.whole, changed, new_line);
    EXPECT_EQ(text, std::string("FoamFile\r\n") + c.written + "\r\nendTime 1;\r\n") << c.line;
    EXPECT_EQ(changed, c.changed ? 1 : -1) << c.line;
  }
}

TEST(TextPanel, SaveWritesTheFileAndClearsTheChangeMark) {
  auto st = make_work_folder_state("text_panel_save", false);
  auto& f = st->forms.form1;
  f.Memo_macro_2.lines.assign({"0000| a", "0001| }"});
  st->script.run.macro_changed = true;
  ASSERT_TRUE(ui::Save_macro_2(*st, "C:\\TOLVATEMP\\panel.kzt"));
  EXPECT_EQ(platform::read_file(st->plat, "C:\\TOLVATEMP\\panel.kzt").value_or(""), "a\r\n}\r\n");
  EXPECT_FALSE(st->script.run.macro_changed);
  st->script.run.macro_changed = true;
  EXPECT_FALSE(ui::Save_macro_2(*st, "Q:\\no\\such\\folder\\x.kzt"));
  EXPECT_TRUE(st->script.run.macro_changed);
  // A settings file is never numbered; a hidden panel is left alone.
  f.e_panel.visible = true;
  f.Memo_macro_2.lines.assign({"eng"});
  ui::auto_num_2(*st, "C:\\TOLVATEMP\\Tolvanrix_64H.INI", true);
  EXPECT_EQ(f.Memo_macro_2.lines[0], "eng");
  ui::auto_num_2(*st, "C:\\TOLVATEMP\\a.kzt", true);
  EXPECT_EQ(f.Memo_macro_2.lines[0], "0000| eng");
}
