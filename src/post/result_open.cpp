#include "post/result_open.h"

#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "post/calculix_load.h"
#include "post/result_kind.h"
#include "post/step_select.h"
#include "ui/forms/forms.h"

namespace post {

void Dread_click(State& st) {
  auto& dialog = st.forms.form1.OpenDialog1;
  dialog.filter = "Calculix files (*.frd)|*.frd|All files (*.*)|*.*";
  dialog.initial_dir = core::Dname_EN_nashi(st.post.data_file);
  if (!dialog.execute()) return;
  const std::string file = dialog.file_name;
  Iterb_reset(st);
  const std::int32_t kind = define_k10_f(st, file);
  if (kind == 40) {
    st.forms.form11.show();
    load_calculix_result(st, file);
    return;
  }
  st.plat.dialogs.message(st.english_ui ? "Error: reading this kind of result file is not available in this build"
                                        : "エラー　この種類の結果ファイルの読込はこの版では利用できません");
}

}  // namespace post
