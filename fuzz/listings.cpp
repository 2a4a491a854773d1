// Fuzz harness for the printed result listings: the first byte of an input picks the file name
// (an Abaqus printed output .dat, a NISA or NEi Nastran listing .out whose kind the loader tells
// from its content, a Marc .t19), the rest is the file, loaded as the post panel's read does.
#include "core/post_state.h"
#include "reader_harness.h"
#include "post/post_panel.h"
#include "post/result_load.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace {

constexpr const char* kNames[] = {"job.dat", "job.out", "job.t19"};

std::unique_ptr<State> make() {
  auto st = fuzz::reader_state();
  post::attach_post_panel(*st);
  return st;
}

// The result tables of the previous input go with the rest of what is put back.
void put_back(State& st) { st.post = post::PostState{}; }

void run(State& st, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  st.forms.form11.visible = true;
  st.post.data_file = fuzz::put_input(name, data + 1, size - 1);
  post::Read_Result(st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::test_one_input({make, run, put_back}, data, size);
}
