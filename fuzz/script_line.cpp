// Fuzz harness: runs every line of one input through the line tokenizer and the expression
// evaluator on a small state, the way the interpreter reads the items of a script line, then the
// whole input as a script. Any byte sequence must end without a crash or a sanitizer report.
// The state is built once (reader_harness.h); between inputs the interpreter's tables are
// made anew and the names below put back, so one input cannot change what the next one meets.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>

#include "core/model_tables.h"
#include "core/state.h"
#include "script/array_values.h"
#include "script/expression.h"
#include "script/interpreter.h"
#include "script/run_reset.h"
#include "script/names.h"
#include "script/tokenizer.h"
#include "reader_harness.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm2.h"

namespace {

// A few nodes and names on a state just reset, so that inputs can reach variables, parameters,
// loop variables and array elements. What a script may change and the run reset keeps (the
// parameters, the settings, the values of the value functions, ...) is put back first: the name
// tables from a copy (making them costs more than copying them), the smaller parts anew.
//
// Each part is copied from a fresh one made once: a copy into tables of the same size keeps their
// memory, where assigning a new part gave back and took again every table (thousands of rows, the
// memory zeroed and mapped in anew through the sanitizer's allocator), most of an input's time.
void put_names(State& st) {
  static const script::ScriptState fresh;
  auto& sc = st.script;
  sc.names = fresh.names;
  sc.run = fresh.run;
  sc.tokenizer = fresh.tokenizer;
  sc.queries = fresh.queries;
  sc.dispatch = fresh.dispatch;
  sc.expr = fresh.expr;
  sc.prepost = fresh.prepost;
  sc.settings = fresh.settings;
  sc.values = fresh.values;
  sc.card_watch = fresh.card_watch;
  sc.param_window = fresh.param_window;
  sc.script_items = fresh.script_items;
  sc.len_buf = fresh.len_buf;
  sc.use_p = false;
  auto& m = st.model;
  for (int k = 1; k <= 3; ++k) {
    m.node_num[std::size_t(k)] = k;
    m.node_num_to_idx[std::size_t(k)] = k;
    m.node_xyz[std::size_t(k)][1] = k;
    m.node_flag[std::size_t(k)][2] = 1;
  }
  m.node_count = 3;
  m.elem_conn[1][1] = 1;
  m.elem_conn[1][2] = 2;
  m.elem_count = 1;
  script::add_script_var(st, "a", 2, {});
  script::add_script_var(st, "b", 3, {});
  script::add_script_var(st, "i", 1, {});
  script::add_param(st, "p", 0.5, {});
  auto& names = st.script.names;
  const std::int32_t ab = script::add_script_array(st, "ab");
  names.script_array_dims[std::size_t(ab)] = {3, 4, 0, 2};
  const std::int32_t c = script::add_script_array(st, "cc");
  names.script_array_dims[std::size_t(c)] = {10, 0, 0, 1};
  auto& run = st.script.run;
  run.loop_active[1] = 1;
  run.loop_var_names[1] = std::string(1, 'k');  // a loop variable named k
  run.loop_index(1) = 2;
  run.loop_step(1) = 1;
}

// Tokenizes every line and evaluates each item; the failure flags are cleared between items so
// that every item is evaluated from the start.
void evaluate_lines(State& st, const std::string& input) {
  std::size_t from = 0;
  std::int32_t line = 0;
  while (from <= input.size()) {
    std::size_t to = input.find('\n', from);
    if (to == std::string::npos) to = input.size();
    script::Define_buf2x(st, line, input.substr(from, to - from));
    const auto items = st.script.script_items;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (items[k].empty()) continue;
      st.script_error = st.stop_flag = false;
      volatile double v = script::Buf_To_Float(st, line, items[k]);
      (void)v;
      st.script_error = st.stop_flag = false;
      v = script::Buf_To_Float(st, -1, items[k]);
      st.script_error = st.stop_flag = false;
      volatile std::int32_t s = script::Hai_to_Floatj(st, line, 1, items[k]);
      (void)s;
      (void)script::Buf_To_Buf_Sin(line, items[k]);
    }
    from = to + 1;
    ++line;
  }
}

std::unique_ptr<State> make() { return fuzz::reader_state(50); }

// One input: every line through the evaluator, then the whole input as a script text, run by
// the interpreter's line loop after a run reset.
void run(State& st, const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  evaluate_lines(st, input);
  // Further stages that take a script line are added below.

  {
    // The run reset, too, is the same for every input; its edges would only add to what the
    // fuzzer sorts through after each one.
    fuzz::CoveragePause pause;
    script::Trace_Shokica(st, false);
  }
  st.forms.form2.memo_macro.set_text(input);
  (void)script::Trace_memo(st);
  script::Trace_end(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Putting the names back, like the state's reset, reaches the same edges for every input (it
  // runs with the coverage paused).
  return fuzz::test_one_input({make, run, put_names}, data, size);
}
