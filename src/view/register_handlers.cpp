#include "view/register_handlers.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/command_handlers.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "view/axes.h"
#include "view/view_fit.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view/zoom.h"
#include "view/frames.h"
#include "view/image_copy.h"
#include "view/surface_sets.h"

namespace view {

namespace {

// The fit to a newly shown model; the main frame around all its nodes comes first, so that a
// frame preview of the next drag shows it. When the size fit turns the model (modes 1 and 2),
// fit_turning does the same with the projection after the centring left out (the size fit turns
// every point it would write before it reads any, and projects them again, frame and axes
// included, at its end) and the frame's, the centre's and the box's passes over the nodes in one.
void fit_display_mode(State& st) {
  const std::int32_t disp = std::abs(st.mesh.sel.disp_mode);
  const bool size_turns = st.model.node_count >= 1 && (disp % 10 == 1 || disp % 10 == 2);
  if (size_turns && !core::read_tuning().plain_drawing) return fit_turning(st);
  if (st.model.node_count >= 1) make_waku(st, 0, 0);
  Auto_Focus(st);
  Auto_Size(st);
}

}  // namespace

void register_handlers(core::CommandHandlers& h) {
  h.constraint_marks_on = [](State& st) { kousoku_on(st, true); };
  h.Byouga_nmaru = &Byouga_nmaru;
  h.Byouga_nmaru_t = [](State& st, std::int32_t byouga) { Byouga_nmaru_t(st, byouga != 0); };
  h.men_make_mac = &men_make_mac;
  h.men_make_px2f = &men_make_px2f;
  h.Byouga_e = &Byouga_e;
  h.byouga_x = &byouga_x;
  h.kakudai_Idou_e = &kakudai_Idou_e;
  h.Kaiten = &project_current;
  h.Set_waku_form = &Set_waku_form;
  h.neset_visible = &neset_visible;
  h.Auto_Size_m = &Auto_Size_m;
  h.Auto_Focus_m = &Auto_Focus_m;
  h.Auto_Focus_size_traceend = &Auto_Focus_size_traceend;
  h.fit_display_mode = &fit_display_mode;
  h.Edit_set = &Edit_set;
}

}  // namespace view
