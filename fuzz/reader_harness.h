// What the harnesses share: one small state a process, built once and brought back before every
// input to what a read meets after the program's own reset before a read, and the input written
// as the file a reader is handed, in a folder of this process (in memory where /dev/shm exists).
//
// Building a state costs far more than reading a small input (every form and table, at -O0 under
// the sanitizers), so it is not done per input. That makes a leak from one input into the next
// possible, which would make a crash depend on the inputs before it; with TOLVA_FUZZ_CHECK=1 in
// the environment (the corpus tests set it) every input is run three times: on the shared state
// after whatever ran before, on a state of its own, and on the shared state again, and the
// process aborts when the outcomes (model, messages, boxes) differ.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/app_state.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "script/messages.h"
#include "script/run_reset.h"
#include "script/script_state.h"
#include "platform/platform.h"
#include "support/sized_state.h"

extern "C" int tolva_coverage_paused;  // fuzz/coverage_hooks.cpp

namespace fuzz {

// No edge is counted while one of these lives (the state's construction and reset, the same for
// every input).
struct CoveragePause {
  CoveragePause() { ++tolva_coverage_paused; }
  ~CoveragePause() { --tolva_coverage_paused; }
  CoveragePause(const CoveragePause&) = delete;
  CoveragePause& operator=(const CoveragePause&) = delete;
};

// The drive root of this process, made once: C:\TOLVATEMP is the work folder as in a start.
inline const std::string& drive_root() {
  // Never destroyed, so that the clean-up at exit can still read it.
  static const std::string& root = *new std::string([] {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm, ec) && access("/dev/shm", W_OK) == 0
                          ? shm
                          : std::filesystem::temp_directory_path();
    const auto p = base / ("tolva_fuzz_" + std::to_string(getpid()));
    std::filesystem::create_directories(p / "C" / "TOLVATEMP");
    std::filesystem::create_directories(p / "run");
    // The folder goes with the process (a crash leaves it, with the input that caused it).
    std::atexit([] { std::error_code e; std::filesystem::remove_all(drive_root(), e); });
    return p.string();
  }());
  return root;
}

// A fresh state of `capacity` rows, its drives in this process's folder.
inline std::unique_ptr<State> reader_state(int capacity = 200) {
  auto st = make_sized_state(capacity);
  st->plat.env.root = drive_root();
  st->plat.env.runtime_dir = drive_root() + "/run";
  st->app.work_folder = "C:\\TOLVATEMP\\";
  return st;
}

// Writes the input as C:\TOLVATEMP\NAME and returns that Windows path. Written with the system
// calls, not a stream: a stream's buffer, taken and filled by the sanitizer's allocator for every
// input, cost more than the write.
inline std::string put_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = drive_root() + "/C/TOLVATEMP/" + name;
  // As the stream did, a file that cannot be written leaves the reader what is there.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "C:\\TOLVATEMP\\" + name;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  ::close(fd);
  return "C:\\TOLVATEMP\\" + name;
}

// Sets every entry of a model table back to the 0 it was allocated with.
template <class T>
void zero(core::Column<T>& c) {
  if (!c.empty()) std::memset(static_cast<void*>(c.data()), 0, c.size() * sizeof(T));
}
template <class Table>
void zero(Table& t) {
  zero(t.data);
}

// Brings a used state back to where a read starts. The program's reset before a read (the run
// reset, then the model emptied) runs once, when the state is made (prepared below); before each
// input only what a read changes is put back, as the run reset would: the model tables to the 0
// they were allocated with (a reader may leave rows beyond its counts, a result load keeps the
// rows of an earlier one; at the harnesses' capacity this is a few hundred kilobytes), the
// counts and set marks, the message list, the boxes, the readers' own state and the marks of the
// mesh commands that readers use. The run reset itself, at -O0 under the sanitizers, cost as much
// as a read. Whether this is enough is what TOLVA_FUZZ_CHECK checks.
inline void reset_for_input(State& st) {
  CoveragePause pause;
  auto& m = st.model;
  zero(m.node_xyz), zero(m.node_num), zero(m.node_work_int), zero(m.node_plot_value), zero(m.node_vec);
  zero(m.node_flag), zero(m.node_num_to_idx), zero(m.elem_conn), zero(m.elem_attr), zero(m.elem_flag);
  zero(m.elem_draw_flag), zero(m.face_list), zero(m.face_flag), zero(m.sort_key), zero(m.sort_key_buf);
  zero(m.sort_index), zero(m.sort_work), zero(m.result_table), zero(m.result_cube), zero(m.neset_kind);
  zero(m.set_member), zero(m.neset_post_flag), zero(m.faceset_nface), zero(m.faceset_faces);
  zero(m.out_group_member);
  for (auto& name : m.neset_names) name.clear();
  for (auto& name : m.faceset_names) name.clear();
  core::reset_run_sets(m, st.app.node_ele_set);
  core::reset_run_counts(m);
  m.layer_cur = 0;
  m.layer_end = 1;
  script::reset_messages(st);
  auto& ms = st.script.messages;
  ms.error_msg_index = 0;
  ms.message_warned = false;
  ms.last_msg_pos = {};
  // Zeroed, not emptied: a link is read only below the message count, and an emptied table
  // grew again row by row through the program's unoptimised code with every input.
  std::fill(ms.List_to_Memo.begin(), ms.List_to_Memo.end(), 0);
  std::fill(ms.List_to_File.begin(), ms.List_to_File.end(), std::array<std::int32_t, 2>{0, 0});
  ms.Memo_to_vlist.clear();
  mesh::reset_run_start(st.mesh);
  mesh::reset_run_bases(st.mesh);
  mesh::reset_run_tables(st.mesh);
  // The error box and the list's error colour, which decide whether a later error is listed.
  st.forms.form1_busy.Edit11.visible = false;
  st.forms.form1_busy.Edit11.set_text("");
  st.forms.form2.ListBox_Process.color = gui::clWhite;
  st.forms.form1_sets.Combo_NE.items.clear();
  st.forms.form1_choices.Combo_men.items.clear();
  st.plat.dialogs.shown.clear();
  st.plat.dialogs.queued.clear();
  st.import_state = importer::ImportState{};
  st.stop_flag = st.script_error = false;
}

// A state for the harness: `make`'s state after the program's reset before a read.
inline std::unique_ptr<State> prepared(std::unique_ptr<State> (*make)()) {
  CoveragePause pause;
  auto st = make();
  script::Trace_Shokica(*st, false);
  return st;
}

// FNV-1a over raw bytes, for the outcome of an input.
inline void mix(std::uint64_t& h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t k = 0; k < n; ++k) h = (h ^ b[k]) * 1099511628211ull;
}

// What an input left: the counts and rows of the model, the sets, the listed messages and the
// boxes shown, and the failure marks, as text (the rows as a hash) for a readable difference.
inline std::string outcome(const State& st) {
  const auto& m = st.model;
  std::string out = "nodes " + std::to_string(m.node_count) + " elements " + std::to_string(m.elem_count) +
                    " faces " + std::to_string(m.face_count) + " sets " + std::to_string(m.neset_count) +
                    " surfaces " + std::to_string(m.faceset_count) + " layers " + std::to_string(m.layer_cur) +
                    "/" + std::to_string(m.layer_end) + " failed " + std::to_string(st.import_state.read_failed) +
                    " error " + std::to_string(st.script_error) + " stop " + std::to_string(st.stop_flag) + "\n";
  // One line a table, its rows in use as a hash.
  auto hashed = [&](const char* name, const void* p, std::size_t bytes) {
    std::uint64_t h = 1469598103934665603ull;
    mix(h, p, bytes);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %016llx\n", name, static_cast<unsigned long long>(h));
    out += buf;
  };
  auto rows = [&](const char* name, const auto& table, std::int32_t count) {
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)) + 1, table.rows());
    hashed(name, n ? table[0] : nullptr, n * std::decay_t<decltype(table)>::width * sizeof(*table[0]));
  };
  auto column = [&](const char* name, const auto& col, std::int32_t count) {
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)) + 1, col.size());
    hashed(name, col.data(), n * sizeof(col[0]));
  };
  const std::int32_t nodes = m.node_count, elems = m.elem_count;
  rows("node_xyz", m.node_xyz, nodes);
  column("node_num", m.node_num, nodes);
  rows("node_flag", m.node_flag, nodes);
  rows("node_vec", m.node_vec, nodes);
  column("node_num_to_idx", m.node_num_to_idx, std::int32_t(m.node_num_to_idx.size()) - 1);
  rows("elem_conn", m.elem_conn, elems);
  rows("elem_attr", m.elem_attr, elems);
  rows("elem_flag", m.elem_flag, elems);
  rows("result_table", m.result_table, nodes);
  column("neset_kind", m.neset_kind, m.neset_count);
  column("faceset_nface", m.faceset_nface, m.faceset_count);
  for (std::int32_t k = 1; k <= m.neset_count && std::size_t(k) < m.neset_names.size(); ++k)
    out += "set " + m.neset_names[std::size_t(k)] + "\n";
  for (std::int32_t k = 1; k <= m.faceset_count && std::size_t(k) < m.faceset_names.size(); ++k)
    out += "surface " + m.faceset_names[std::size_t(k)] + "\n";
  for (const auto& line : st.forms.form2.ListBox_Process.items.items()) out += "message " + line + "\n";
  for (const auto& box : st.plat.dialogs.shown) out += "box " + box.caption + ": " + box.text + "\n";
  return out;
}

// True when TOLVA_FUZZ_CHECK is set to something other than 0.
inline bool checking() {
  static const bool on = [] {
    const char* v = std::getenv("TOLVA_FUZZ_CHECK");
    return v != nullptr && *v != '\0' && std::string(v) != "0";
  }();
  return on;
}

// A harness: `make` builds its state (a reader_state with what the harness attaches), `run`
// reads one input on a state just put back (by reset_for_input, then the harness's own `put_back`
// when it has one, for what its reader or script changes beyond the model).
struct Harness {
  std::unique_ptr<State> (*make)();
  void (*run)(State&, const std::uint8_t*, std::size_t);
  void (*put_back)(State&) = nullptr;
};

inline void put_back(const Harness& h, State& st) {
  reset_for_input(st);
  if (h.put_back) {
    CoveragePause pause;
    h.put_back(st);
  }
}

// One input on the process's state; with checking(), compared against a state of its own and
// a second run (see the top of this file). The state is put back after each input rather than
// before the next, so that what an input took from the allocator it also gives back within
// its own run: libFuzzer runs an input again, and then looks for leaks through the whole heap,
// whenever a run ends with more allocations than releases, which putting back the previous
// input's memory at the start of the next made true of about every other input.
inline int test_one_input(const Harness& h, const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<State> shared = [&h] {
    auto st = prepared(h.make);
    put_back(h, *st);
    // Counting starts paused in every program that links the instrumented objects (the tests
    // count nothing); a harness resumes it at its first input.
    --tolva_coverage_paused;
    return st;
  }();
  h.run(*shared, data, size);
  if (!checking()) {
    put_back(h, *shared);
    return 0;
  }
  const std::string after_others = outcome(*shared);
  put_back(h, *shared);
  std::string alone;
  {
    auto own = prepared(h.make);
    put_back(h, *own);
    h.run(*own, data, size);
    alone = outcome(*own);
  }
  h.run(*shared, data, size);
  const std::string again = outcome(*shared);
  put_back(h, *shared);
  if (after_others != alone || again != alone) {
    std::fprintf(stderr,
                 "fuzz: the outcome of this input depends on what ran before it\n"
                 "--- on a state of its own:\n%s--- on the shared state after other inputs:\n%s"
                 "--- on the shared state again:\n%s",
                 alone.c_str(), after_others.c_str(), again.c_str());
    std::abort();
  }
  return 0;
}

}  // namespace fuzz
