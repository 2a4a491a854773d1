// Tables that the start could not allocate (memory ran out, or the allocation was stopped): every
// entry that would write them refuses with one message, writes nothing and does not crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/state.h"
#include "forms/TForm1_panels.h"
#include "forms/forms.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/result_load.h"
#include "post/result_open.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/read_menu.h"
#include "ui/text_panel.h"

namespace {

std::string win(const std::string& linux_path) { return *platform::linux_to_windows_path(linux_path); }

enum class Why { memory, stopped, not_yet };

// A state whose tables are not allocated: after a start whose allocation did not complete
// (memory ran out, or the user stopped it), or before the capacity panel's Start; one run has
// made the script folder known.
std::unique_ptr<State> unallocated(bool english, Why why = Why::memory) {
  auto st = make_test_state(2000, english);
  run_script(*st, "end\n");
  st->model = core::ModelTables{};
  st->model.allocation_failed = why == Why::memory;
  st->model.allocation_stopped = why == Why::stopped;
  return st;
}

int refusals(const State& st) {
  int n = 0;
  for (const auto& m : messages(st))
    if (m.find("model tables") != std::string::npos || m.find("モデルの配列") != std::string::npos) ++n;
  return n;
}

TEST(UnallocatedTables, ScriptCommandsThatTouchTheModelAreRefused) {
  struct Case {
    const char* script;
    bool english;
    Why why;
    const char* said;  // start of the one refusal
  } cases[] = {
      {"node,1,0,0,0\nnode,2,1,0,0\nend\n", true, Why::memory, "ERROR Not enough memory for the model tables"},
      {"inputfile,mesh,.inp\nend\n", true, Why::memory, "ERROR Not enough memory for the model tables"},
      {"temp,a,2\nnode,1,a,0,0\nend\n", false, Why::memory, "エラー　起動時にメモリが不足して"},
      {"inputfile,mesh,.inp\nend\n", true, Why::stopped, "ERROR The allocation of the model tables was stopped"},
      {"elem,1,2,3,4\nend\n", true, Why::not_yet, "ERROR The model tables are not allocated yet"},
  };
  for (const auto& c : cases) {
    auto st = unallocated(c.english, c.why);
    std::ofstream(script_folder(*st) + "/mesh.inp") << "*NODE\n7, 6., 0., 0.\n";
    run_script(*st, c.script);
    EXPECT_TRUE(st->script_error) << c.script;
    EXPECT_EQ(refusals(*st), 1) << c.script;
    EXPECT_TRUE(has_message(*st, c.said)) << c.script;
    EXPECT_EQ(st->model.node_count, 0) << c.script;
    EXPECT_TRUE(st->model.node_xyz.empty()) << c.script;
  }
}

TEST(UnallocatedTables, StatementsAloneStillRun) {
  auto st = unallocated(true);
  run_script(*st, "temp,a,2\npara,b,3\nloop,i=1,i=2\ntemp,c,a*b*i\nloopend\nif,a<b,then,begin\ntemp,d,1\nendif\nend\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_EQ(refusals(*st), 0);
}

TEST(UnallocatedTables, MenuReadsRefuseBeforeTheDialog) {
  auto st = unallocated(true);
  const std::string dir = script_folder(*st);
  std::ofstream(dir + "/mesh.inp") << "*NODE\n7, 6., 0., 0.\n";
  std::ofstream(dir + "/mesh.frd") << "    1C\n";
  struct Entry {
    const char* name;
    void (*open)(State&);
  } entries[] = {
      {"result menu", [](State& s) { post::DreadClick(s); }},
      {"import menu", [](State& s) { ui::read_nisa_nas_rr(s, ".inpc"); }},
  };
  for (const auto& e : entries) {
    st->plat.dialogs.shown.clear();
    st->gui.queued_open_files = {win(dir + "/mesh.inp")};
    e.open(*st);
    ASSERT_EQ(st->plat.dialogs.shown.size(), 1u) << e.name;
    EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("ERROR Not enough memory for the model tables", 0), 0u) << e.name;
    EXPECT_EQ(st->gui.queued_open_files.size(), 1u) << e.name << ": the dialog opened";
    EXPECT_EQ(st->model.node_count, 0) << e.name;
  }
  // A deck of the data-set list, opened by its entry.
  st->plat.dialogs.shown.clear();
  st->forms.form1_panels.list_renzoku.items.assign({win(dir + "/mesh.inp")});
  ui::open_data_set(*st, 0);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("ERROR Not enough memory for the model tables", 0), 0u);
  EXPECT_EQ(st->model.node_count, 0);
  // The one result load, whatever reached it (solver panel, batch slots, run completion).
  st->plat.dialogs.shown.clear();
  st->post.data_file = win(dir + "/mesh.frd");
  post::Read_Result(*st);
  ASSERT_EQ(st->plat.dialogs.shown.size(), 1u);
  EXPECT_EQ(st->plat.dialogs.shown[0].text.rfind("ERROR", 0), 0u);
  EXPECT_TRUE(st->script_error);
  EXPECT_EQ(st->model.node_count, 0);
}

}  // namespace
