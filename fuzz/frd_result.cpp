// Fuzz harness: one input is a CalculiX result file (.frd) beside a fixed deck of an 8-node
// brick beam, loaded as the post panel loads a CalculiX result.
#include "reader_harness.h"
#include "post/calculix_load.h"
#include "post/post_panel.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_input("job.inp", reinterpret_cast<const std::uint8_t*>(kDeck), sizeof kDeck - 1);
  const std::string path = fuzz::put_input("job.frd", data, size);
  auto st = fuzz::reader_state();
  post::attach_post_panel(*st);
  st->forms.form11.visible = true;
  post::load_calculix_result(*st, path);
  return 0;
}
