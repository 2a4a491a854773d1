// The stop and emergency buttons that a script run shows are placed by the resolver where a user
// can click them: shown and whole inside their panels, in the main, script and parameter windows,
// in both languages and in both modes of the parameter window. Hidden at the start, they escape
// the start-up layout checks; a button put outside its panel is clipped away and never shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "forms/TForm17.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "script/busy_state.h"
#include "script/run_reset.h"
#include "support/test_state.h"

// Named: the test batches compile several files as one.
namespace run_buttons_layout {

struct RunButton {
  const char* form;
  const char* control;
};

constexpr RunButton kRunButtons[] = {
    {"Form1", "Teisi"},           {"Form1", "kinkyuu_panel_R1"}, {"Form1", "kinkyuu_panel_L1"},
    {"Form2", "teisi"},           {"Form2", "kinkyuu_panel_4"},  {"Form2", "kinkyuu_panel_5"},
    {"Form17", "Teisi"},          {"Form17", "kinkyuu_panel_3"},
};

gui::Form& form_named(State& st, const std::string& name) {
  for (gui::Form* f : st.gui.forms())
    if (f->name() == name) return *f;
  throw std::logic_error("no window " + name);
}

std::string rect_text(const gui::Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Each run button that the run shows but the window would not show whole, one line each.
std::vector<std::string> hidden_run_buttons(State& st) {
  std::vector<std::string> faults;
  for (const RunButton& b : kRunButtons) {
    gui::Form& f = form_named(st, b.form);
    const gui::Control& c = f.control<gui::Panel>(b.control);
    const std::string where = std::string(b.form) + "." + b.control;
    if (!c.visible) {
      faults.push_back(where + " is not shown by the run");
      continue;
    }
    for (const gui::Placed& p : gui::resolve(f)) {
      if (p.control != &c) continue;
      const gui::Rect& r = p.rect;
      const gui::Rect& in = p.clip;
      if (!p.shown)
        faults.push_back(where + " lies in a hidden panel");
      else if (r.w <= 0 || r.h <= 0 || r.x < in.x || r.y < in.y || r.x + r.w > in.x + in.w || r.y + r.h > in.y + in.h)
        faults.push_back(where + " at " + rect_text(r) + " is cut by its panels' area " + rect_text(in));
    }
  }
  return faults;
}

class RunButtonsLayout : public ::testing::TestWithParam<bool> {};

TEST_P(RunButtonsLayout, ARunShowsItsStopButtonsWhole) {
  const bool english = GetParam();
  // The parameter window as it starts and in repeat mode, wider, with the repeat panel at the
  // right of its top rows.
  for (const bool repeat : {false, true}) {
    const std::string name = std::string("run_buttons_") + (english ? "en" : "ja") + (repeat ? "_repeat" : "");
    auto st = make_window_start_state(name, english);
    for (const char* form : {"Form1", "Form2", "Form17"}) form_named(*st, form).show();
    st->gui.process_messages();
    if (repeat) {
      st->forms.form17.Repeat_set.click();
      st->gui.process_messages();
      ASSERT_TRUE(st->forms.form17.Panel8.visible);
    }
    // What a run's start does to the windows: the emergency buttons shown, the windows busy
    // with their stop buttons.
    script::Trace_Shokica(*st, false);
    script::pal_visi(*st, 2);
    st->gui.process_messages();
    for (const std::string& fault : hidden_run_buttons(*st)) ADD_FAILURE() << (repeat ? "repeat mode: " : "") << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RunButtonsLayout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "English" : "Japanese"; });

}  // namespace run_buttons_layout
