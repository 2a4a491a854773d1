/*
 * Records one numbered output description of type 121 from the node flags as they stand when the
 * script line runs. The number is read from the plan's counters, and the tables are sized before
 * anything is written to its row. The range check and extend_range both come before the snapshot,
 * so a refusal by either leaves the description's row, choice list entry and table entry
 * unwritten.
 */
#include "output/heat_output.h"

#include <cmath>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_solver.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "output/line_template.h"
#include "output/node_output.h"
#include "output/plan_commands.h"
#include "script/messages.h"
#include "script/script_state.h"

namespace output {

void Set_Dennetu_Out(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  auto& m = st.model;
  auto& f1 = st.forms;
  size_description_tables(st);
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t limit = st.app.node_ele_out;
  // 1.
  f1.form1_solver.Panel5.font.color = gui::clBlack;
  // The dispatcher refuses a description beyond the limit; this guards the tables' rows.
  if (d > limit || d < 1) {
    script::say(st, i, "error Error. Exceed limitation  Limitation=" + std::to_string(limit),
                "エラー、節点出力 節点出力カード、要素出力カード　は、利用制限回数の上限があります。上限＝" + std::to_string(limit));
    return;
  }
  // 2.
  if (!extend_range(st, i)) return;
  // 3. Node snapshot into the description's group.
  std::uint8_t* column = m.out_group_member[std::size_t(d)];
  // Copies the flag values themselves, so later changes to node_flag do not reach this
  // description. Rows run from 1, and the node count stored next to them tells how many rows this
  // snapshot filled.
  for (std::int32_t k = 1; k <= m.node_count; ++k) column[k] = m.node_flag[std::size_t(k)][2];
  plan.out_desc_rows[std::size_t(d)] = m.node_count;
  // 4.-5.
  const auto& items = st.script.script_items;
  f1.form1_choices.Combo_OUT.items.add(std::to_string(d) + " 節点_" + items[0] + " " + blunk(items[1]));
  plan.out_desc_tab[std::size_t(d)] = {st.script.messages.message_count, 121, i};
  // 6.
  script::Write_Message(st, i,
                        "フィン伝熱領域を設定します   出力タイプ= 121　　計算ソフトID=" + std::to_string(std::lround(std::nearbyint(st.solver.solver_code()))) +
                            "    出力記述回数=【" + std::to_string(d) + "】 上限=【" + std::to_string(limit) + "】");
}

}  // namespace output
