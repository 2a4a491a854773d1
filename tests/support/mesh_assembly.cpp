// The assembly of the core and mesh tests: every part (data only), the handlers of the
// interpreter and of mesh, what mesh answers of the notifications, and the templates of output
// that set names go through (the interpreter's table entries that output fills).
// The other entries stay empty: their commands answer as not available, their news is not shown.
#include "app/state_parts.h"
#include "core/table_allocation.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "mesh/register_handlers.h"
#include "output/line_template.h"
#include "script/not_available.h"
#include "support/sized_state.h"

std::unique_ptr<State> assemble_state() {
  auto st = std::make_unique<State>(std::make_unique<app::StateParts>());
  auto& h = st->handlers;
  script::register_handlers(h);
  mesh::register_handlers(h);
  h.jyouhou_list = &mesh::jyouhou_list;
  h.but_set = &mesh::but_set;
  h.Label_junban_0 = &mesh::Label_junban_0;
  h.Form4_True = [](State& s, std::int32_t on) { mesh::Form4_True(s, on != 0); };
  h.First_show = &mesh::First_show;
  h.combo_set_nen = &mesh::combo_set_nen;
  h.combo_set_mac = &mesh::combo_set_mac;
  h.henkan_buf2_card = &output::henkan_buf2_card;
  h.buf_to_buf = &output::buf_to_buf;
  return st;
}

namespace {

// The stop button's flag stops the allocation as the main window's would.
struct StopFlag final : core::AllocationProgress {
  explicit StopFlag(const State& s) : st(s) {}
  const State& st;
  bool stopped() override { return st.stop_flag; }
};

}  // namespace

void allocate_state_tables(State& st) {
  StopFlag progress(st);
  core::allocate_tables(st.model, st.app, progress);
}
