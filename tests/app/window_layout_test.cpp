// Every window laid out through the resolver after the program's start-up, in both languages, at
// the sizes a user can give it: each shown control lies inside its parent's client area, shown
// siblings do not overlap unless the window stacks them on purpose, and every caption fits its
// control in its font. One row a window; a window joins by adding its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "support/run_script.h"
#include "support/test_state.h"

namespace {

// Two controls that the window lays one over the other on purpose ("*" stands for any control).
struct Stacked {
  const char* a;
  const char* b;
};

struct WindowCase {
  const char* form;
  bool resizable;  // else the window has one size, its default
  std::vector<Stacked> stacked;
  std::set<std::string> sizeless = {};  // shown with no width or height on purpose
  std::set<std::string> overhang = {};  // reaches past its parent's area by design (clipped there)
  std::set<std::string> cut = {};       // a caption the designed places cannot hold
};

// The filter bar's choice combos lie over the value boxes they replace, and the set-name combo
// over the value row.
std::vector<Stacked> filter_bar_stacks() {
  static const char* const mins[6] = {"Edit_min_1", "Edit_min_2", "edit_min_3", "Edit_min_4", "Edit_min_5", "edit_min_6"};
  static const char* const maxs[6] = {"Edit_max_1", "Edit_max_2", "edit_max_3", "Edit_max_4", "Edit_max_5", "Edit_max_6"};
  static const char* const mids[6] = {"Edit_mid_1", "Edit_mid_2", "Edit_mid_3", "Edit_mid_4", "edit_mid_5", "edit_mid_6"};
  static const char* const sets[6] = {"Combo_NE_1", "combo_NE_2", "Combo_NE_3", "Combo_NE_4", "Combo_NE_5", "Combo_NE_6"};
  static const char* const elf_mins[6] = {"ELF_min_1", "ELF_min_2", "ELF_min_3", "ELF_min_4", "ELF_min_5", "ELF_min_6"};
  static const char* const elf_maxs[6] = {"ELF_max_1", "ELF_max_2", "ELF_max_3", "ELF_max_4", "ELF_max_5", "ELF_max_6"};
  std::vector<Stacked> v;
  for (int k = 0; k < 6; ++k)
    for (const char* box : {mins[k], maxs[k], mids[k]}) {
      v.push_back({elf_mins[k], box});
      v.push_back({elf_maxs[k], box});
      v.push_back({sets[k], box});
    }
  return v;
}

// Tool windows and dialogs have a fixed frame; the script window and the help window are sized
// by the user (their can-resize handlers keep the minimums); the two empty forms keep the
// platform's sizeable frame.
const std::vector<WindowCase>& windows() {
  static const std::vector<WindowCase> cases = {
      // The layout rules put the used-script caption one pixel into the registered files' list;
      // the English run button "Execute All" needs more than a third of the default file column.
      {"Form2", true, {{"shori_kekka_P", "List_file"}}, {}, {}, {"ren_RP"}},
      // The English reset caption ("... set to Orginal Position") is longer than its place.
      {"Form3", false, {}, {}, {}, {"Panel2"}},
      {"Form4", false, filter_bar_stacks()},
      {"Form5", false, {}},
      {"Form6", false, {}},
      // The English layout puts the centre boxes at top 11 under the 12 high heading and the
      // scale label at the bank row under the third box; the heading is spaced for narrow blanks.
      {"Form7", false, {{"Label2", "Edit4"}, {"Label2", "Edit5"}, {"Label1", "Edit6"}}, {}, {}, {"Label2"}},
      {"Form8", false, {}},
      {"Form9", true, {}},
      {"Form10", true, {}},
      // The designed places leave the English "Lines at Black" (at 20 in the 74 wide contour box)
      // and " Dis. Scale" (before the scale box at 53) less room than their text.
      {"Form11", false, {}, {}, {}, {"Label7", "Label2"}},
      {"Form13", false, {}},
      {"Form14", false, {}},
      // The frame of the lists spans the window; the text area and the picture panel lie on it.
      {"HELP", true, {{"TabControl1", "list_top"}, {"TabControl1", "Panel1"}}},
      {"Form16", false, {}},
      // The grid panel lies on the page of the item-group tabs; the repeat panel and the pattern
      // choice stand over the top strip; the toggles sit in the blank foot of the grids, the
      // selector strip over the right edge of the name grid.
      {"Form17",
       false,
       {{"GPanel", "koumoku"}, {"Panel8", "Panel5"}, {"Panel9", "Panel5"}, {"StringGridc", "StringGrid1"},
        {"Repeat_set", "StringGrid1"}, {"Panel6", "StringGrid1"}, {"Edit11", "StringGrid1"}, {"edit16", "StringGrid1"},
        {"Edit17", "StringGrid1"}, {"Panel4", "StringGrid2"}, {"Panel7", "StringGrid2"}, {"Edit11", "StringGrid2"},
        {"Panel4", "StringGridk"}, {"Panel7", "StringGrid5"}, {"Panel6", "StringGridk"}},
       // The summary of the repeat setting has no room outside repeat mode; the top strip is 4
       // pixels wider than the window.
       {"Edit11"},
       {"Panel5"}},
      {"Form18", false, {}},
  };
  return cases;
}

bool stacked(const WindowCase& w, const std::string& a, const std::string& b) {
  auto match = [](const char* pattern, const std::string& name) { return std::string(pattern) == "*" || name == pattern; };
  for (const Stacked& s : w.stacked)
    if ((match(s.a, a) && match(s.b, b)) || (match(s.a, b) && match(s.b, a))) return true;
  return false;
}

// Controls the resolver places: menus and file dialogs have no rectangle of their own.
bool placed(const gui::Control& c) {
  return !dynamic_cast<const gui::MenuItem*>(&c) && !dynamic_cast<const gui::Menu*>(&c) &&
         !dynamic_cast<const gui::FileDialog*>(&c);
}

// The caption as the platform shows it: "&" underlines the next letter, "&&" is one ampersand.
std::string shown_caption(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Room a control's frame and marks take beside its caption.
int caption_margin(const gui::Control& c) {
  if (dynamic_cast<const gui::CheckBox*>(&c)) return 16;  // the box and its gap (radio buttons too)
  if (dynamic_cast<const gui::Button*>(&c)) return 4;
  if (dynamic_cast<const gui::Panel*>(&c)) return c.bevel_outer == gui::bvNone ? 0 : 2 * c.bevel_width;
  return 2;  // a label's text stands a pixel in from its edges
}

bool shows_caption(const gui::Control& c) {
  return dynamic_cast<const gui::Label*>(&c) || dynamic_cast<const gui::Panel*>(&c) ||
         dynamic_cast<const gui::Button*>(&c) || dynamic_cast<const gui::CheckBox*>(&c);
}

struct Size {
  const char* name;
  int w, h;  // outer size asked of the window; 0: as it is
};

std::string rect_text(const gui::Rect& r) {
  std::ostringstream s;
  s << r.x << "," << r.y << " " << r.w << "x" << r.h;
  return s.str();
}

// The faults of one window at its present size, one line each.
std::vector<std::string> layout_faults(gui::Form& f, const WindowCase& w) {
  std::vector<std::string> faults;
  const std::vector<gui::Placed> all = gui::resolve(f);
  std::vector<const gui::Placed*> shown;
  for (const gui::Placed& p : all) {
    if (!p.shown || !placed(*p.control)) continue;
    if (p.rect.w > 0 && p.rect.h > 0)
      shown.push_back(&p);
    else if (!w.sizeless.count(p.control->name()))
      faults.push_back(f.name() + "." + p.control->name() + " is shown without a size (" + rect_text(p.rect) + ")");
  }
  auto rect_of = [&](const gui::Control* c) -> gui::Rect {
    if (!c) return {0, 0, f.client_w, f.client_h};
    for (const gui::Placed& p : all)
      if (p.control == c) return p.rect;
    return {};
  };
  gui::Canvas canvas(1, 1);
  for (const gui::Placed* p : shown) {
    const gui::Control& c = *p->control;
    const gui::Rect r = p->rect, in = rect_of(c.parent);
    const std::string where = f.name() + "." + c.name() + " at " + rect_text(r);
    if ((r.x < in.x || r.y < in.y || r.x + r.w > in.x + in.w || r.y + r.h > in.y + in.h) && !w.overhang.count(c.name()))
      faults.push_back(where + " leaves its parent's area " + rect_text(in));
    if (shows_caption(c) && !c.caption.empty() && !w.cut.count(c.name())) {
      canvas.font.name = c.font.name;
      canvas.font.size = c.font.size;
      int tw = 0, th = 0, lines = 0;
      std::istringstream text(shown_caption(c.caption));
      for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const gui::TextExtent e = canvas.text_extent(line);
        tw = std::max(tw, e.width);
        th += e.height;
        ++lines;
      }
      // A glyph's advance ends in its own blank: one pixel of it may meet the border.
      if (tw + caption_margin(c) > r.w + 1 || (lines > 0 && th > r.h + 3))
        faults.push_back(where + " cuts its caption (" + std::to_string(tw) + "x" + std::to_string(th) + ")");
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const gui::Placed &a = *shown[i], &b = *shown[j];
      if (a.control->parent != b.control->parent) continue;
      const gui::Rect &p = a.rect, &q = b.rect;
      const bool meet = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
      if (meet && !stacked(w, a.control->name(), b.control->name()))
        faults.push_back(f.name() + "." + a.control->name() + " at " + rect_text(p) + " overlaps " + b.control->name() +
                         " at " + rect_text(q));
    }
  return faults;
}

gui::Form& form_named(State& st, const std::string& name) {
  for (gui::Form* f : st.gui.forms())
    if (f->name() == name) return *f;
  throw std::logic_error("no window " + name);
}

class WindowLayout : public ::testing::TestWithParam<bool> {};

TEST_P(WindowLayout, EveryWindowIsCleanAtItsSizes) {
  const bool english = GetParam();
  auto st = make_window_start_state(english ? "windows_en" : "windows_ja", english);
  ASSERT_EQ(st->english_ui, english);
  for (const WindowCase& w : windows()) {
    gui::Form& f = form_named(*st, w.form);
    f.show();
    st->gui.process_messages();
    std::vector<Size> sizes = {{"default", 0, 0}};
    if (w.resizable) sizes.push_back({"minimum", 1, 1}), sizes.push_back({"1600 x 1200", 1600, 1200});
    for (const Size& s : sizes) {
      if (s.w > 0) f.resize(s.w, s.h);
      st->gui.process_messages();
      for (const std::string& fault : layout_faults(f, w))
        ADD_FAILURE() << (english ? "English, " : "Japanese, ") << s.name << ": " << fault;
    }
    f.hide();
    st->gui.process_messages();
  }
}

// A start with saved settings sets the script font size before any help list is chosen (the
// settings reader calls the font routine): the help window still shows its text area and its
// picture panel apart, and its tab buttons and link button with their captions whole, at every
// font size, at its smallest size and at a large one; a size set on a widened window keeps them
// whole when the window is narrowed again, and a size set on the narrowest window widens it.
TEST_P(WindowLayout, TheHelpWindowIsCleanAfterTheSavedFontSize) {
  const bool english = GetParam();
  for (int size : {9, 10, 11, 12, 13, 14}) {
    auto st = make_window_start_state(english ? "help_size_en" : "help_size_ja", english);
    core::call(*st, st->settings.slots.font_size_set, size);
    for (const WindowCase& w : windows()) {
      if (std::string(w.form) != "HELP") continue;
      gui::Form& f = form_named(*st, w.form);
      f.show();
      st->gui.process_messages();
      for (const std::string& fault : layout_faults(f, w))
        ADD_FAILURE() << (english ? "English, " : "Japanese, ") << size << ": " << fault;
      for (const Size& s : {Size{"minimum", 1, 1}, Size{"1600 x 1200", 1600, 1200}}) {
        f.resize(s.w, s.h);
        st->gui.process_messages();
        for (const std::string& fault : layout_faults(f, w))
          ADD_FAILURE() << (english ? "English, " : "Japanese, ") << size << ", " << s.name << ": " << fault;
      }
      core::call(*st, st->settings.slots.font_size_set, size);
      f.resize(1, 1);
      st->gui.process_messages();
      for (const std::string& fault : layout_faults(f, w))
        ADD_FAILURE() << (english ? "English, " : "Japanese, ") << size << ", set wide, then minimum: " << fault;
      core::call(*st, st->settings.slots.font_size_set, 9);
      f.resize(1, 1);
      core::call(*st, st->settings.slots.font_size_set, size);
      st->gui.process_messages();
      for (const std::string& fault : layout_faults(f, w))
        ADD_FAILURE() << (english ? "English, " : "Japanese, ") << size << ", set at the smallest: " << fault;
    }
  }
}

// The contrast of two colours as the accessibility guidelines measure it (1 to 21).
double contrast(gui::Color a, gui::Color b) {
  auto luminance = [](gui::Color c) {
    auto lin = [](unsigned v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin(c >> 8 & 0xFF) + 0.0722 * lin(c >> 16 & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a control's text stands on: its own colour, or for a transparent label its panel's.
gui::Color ground(const gui::Form& f, const gui::Control* c) {
  for (; c; c = c->parent) {
    const auto* l = dynamic_cast<const gui::Label*>(c);
    if (!l || !l->transparent) return c->color;
  }
  return f.color;
}

// The texts a window shows whole and readable: every shown caption and edit text fits its control
// in its font, and stands out from what it stands on (a contrast of 3 at least).
std::vector<std::string> text_faults(gui::Form& f) {
  std::vector<std::string> faults;
  gui::Canvas canvas(1, 1);
  for (const gui::Placed& p : gui::resolve(f)) {
    const gui::Control& c = *p.control;
    if (!p.shown || !placed(c) || p.rect.w <= 0) continue;
    std::string text;
    int margin = 0;
    if (const auto* e = dynamic_cast<const gui::Edit*>(&c))
      text = e->text(), margin = 6;  // the edit's sunken frame and the blanks inside it
    else if (shows_caption(c))
      text = shown_caption(c.caption), margin = caption_margin(c);
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    const std::string where = f.name() + "." + c.name() + " \"" + text + "\"";
    canvas.font.name = c.font.name;
    canvas.font.size = c.font.size;
    const int tw = canvas.text_width(text);
    if (tw + margin > p.rect.w + 1) faults.push_back(where + " is cut: " + std::to_string(tw) + " in " + std::to_string(p.rect.w));
    const double k = contrast(c.font.color, ground(f, &c));
    if (k < 3) faults.push_back(where + " does not stand out from its ground (contrast " + std::to_string(k) + ")");
  }
  return faults;
}

// The information window as the help menu shows it, for the first and the second running task
// (their panel colours differ), and the list window as its menu item shows it after a build, under
// each colour scheme of the main window's scheme combo: every text whole and readable.
TEST_P(WindowLayout, InformationAndListWindowsShowTheirTextsWholeAndReadable) {
  const bool english = GetParam();
  const std::string lang = english ? "English, " : "Japanese, ";
  for (int task : {1, 2}) {
    auto st = make_window_start_state(std::string("texts_info_") + (english ? "en" : "ja") + std::to_string(task), english);
    st->app.task_num_max = task == 2 ? -2 : 1;
    st->forms.form1.control<gui::MenuItem>("V_info").click();
    st->gui.process_messages();
    gui::Form& info = form_named(*st, "Form13");
    ASSERT_TRUE(info.visible);
    for (const std::string& fault : text_faults(info)) ADD_FAILURE() << lang << "task " << task << ": " << fault;
  }
  auto st = make_window_start_state(std::string("texts_list_") + (english ? "en" : "ja"), english);
  run_script(*st, "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nnode,4,0,1,0\nelem,1,2,3,4\nelemsel,all\nend\n");
  ASSERT_EQ(st->model.node_count, 4);
  auto& schemes = st->forms.form1.ComboBox4;
  for (int k = 0; k < schemes.items.count(); ++k) {
    schemes.select(k);
    st->forms.form1.control<gui::MenuItem>("jyouhou_h").click();
    st->gui.process_messages();
    gui::Form& list = form_named(*st, "Form6");
    ASSERT_TRUE(list.visible) << "scheme " << k;
    for (const std::string& fault : text_faults(list)) ADD_FAILURE() << lang << "scheme " << k << ": " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "English" : "Japanese"; });

}  // namespace
