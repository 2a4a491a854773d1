/*
 * Builds the title text by evaluating a fixed set of script names and handing their values, with
 * the run's title settings, to the core writer, then reports a count that is out of range.
 */
#include "output/title_writer.h"

#include <cmath>

#include "core/post_state.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/title_meta.h"
#include "platform/platform.h"
#include "script/expression.h"

namespace output {

std::string Title_qv_ovant(State& st) {
  core::TitleScriptValues v;
  auto real = [&](const char* name) { return script::Buf_To_Float(st, 0, name); };
  auto integer = [&](const char* name) { return double(script::Buf_to_Int(st, 0, name)); };
  v.node_s1 = real("node_s1");
  v.nd4 = integer("nd4");
  v.k_tai = integer("k_tai");
  v.sui_atu_qqv = real("sui_atu_qqv");
  v.shoki_ondo_qv = real("shoki_ondo_qv");
  v.young = real("young");
  v.bouch = real("bouch");
  v.poason = real("poason");
  v.agousei = real("agousei");
  v.MPA = integer("MPA");
  v.jondo_1 = integer("jondo_1");
  v.jondo_2 = integer("jondo_2");
  integer("jondo_3");  // evaluated, as the name must exist, and not used
  const auto& meta = st.output_plan.title;
  std::int32_t c = 0;
  std::string text = core::Title_qv_ovant(meta, v, c);
  // The core writer sets c, and 1 to 36 pass: 0 or 37 brings up the message, but only while
  // Qv_data_on is set. The text is returned in either case.
  if ((c < 1 || c > 36) && st.post.Qv_data_on)
    st.plat.dialogs.message("制限オーバーでタイトル設定不可　J=" + std::to_string(c) +
                            " Node_S1=" + std::to_string(std::llround(std::nearbyint(v.node_s1 - 1))) +
                            " Nsel[5]=" + std::to_string(meta.title_node_k));
  return text;
}

}  // namespace output
