#include "core/output_plan.h"

namespace output {

void reset_run(OutputPlan& plan) {
  plan.out_file_range[0] = 0;
  plan.out_file_range[2] = 1;
  plan.out_file_range[3] = 0;
  plan.out_file_range[5] = 0;
  plan.out_entry_count = 0;
  plan.out_line_count = 0;
  plan.out_rename_count = 0;
  plan.out_plan_counts[0] = plan.out_plan_counts[1] = plan.out_plan_counts[2] = 0;
  plan.out_plan_counts[5] = 12;
  plan.out_plan_counts[6] = 2;
  plan.out_plan_counts[7] = 0;
  plan.out_plan_counts[10] = plan.out_plan_counts[11] = plan.out_plan_counts[12] = 0;
  plan.keta_settings.fill(0);
  plan.out_name_tail[1].clear();
  plan.out_name_tail[2].clear();
  for (auto& f : plan.nout_format) f = {};
  plan.kousoku_num = 0;
  plan.abaqus_bound_flag = 0;
  // Every set's flags, whatever the limit: a later run never finds cards of an earlier one.
  for (auto& f : plan.card_set_used) f.fill(0);
  plan.node_card_last = plan.elem_card_last = 0;
}

}  // namespace output
