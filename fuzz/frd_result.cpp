// Fuzz harness: one input is a CalculiX result file (.frd) beside a fixed deck of an 8-node
// brick beam, loaded as the post panel loads a CalculiX result.
#include "reader_harness.h"
#include "post/calculix_load.h"
#include "post/post_panel.h"
#include "core/post_state.h"
#include "forms/forms.h"
#include "forms/TForm11.h"

namespace {

constexpr const char kDeck[] = R"(*NODE
1, 0., 0., 0.
2, 1., 0., 0.
3, 1., 1., 0.
4, 0., 1., 0.
5, 0., 0., 1.
6, 1., 0., 1.
7, 1., 1., 1.
8, 0., 1., 1.
*ELEMENT, TYPE=C3D8, ELSET=EALL
1, 1, 2, 3, 4, 5, 6, 7, 8
)";

std::unique_ptr<State> make() {
  // The deck beside the result is the same for every input; written once.
  static const bool deck_written =
      (fuzz::put_input("job.inp", reinterpret_cast<const std::uint8_t*>(kDeck), sizeof kDeck - 1), true);
  (void)deck_written;
  auto st = fuzz::reader_state();
  post::attach_post_panel(*st);
  return st;
}

// The result tables of the previous input go with the rest of what is put back.
void put_back(State& st) { st.post = post::PostState{}; }

void run(State& st, const std::uint8_t* data, std::size_t size) {
  st.forms.form11.visible = true;
  post::load_calculix_result(st, fuzz::put_input("job.frd", data, size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::test_one_input({make, run, put_back}, data, size);
}
