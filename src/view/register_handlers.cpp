#include "view/register_handlers.h"

#include <cstdint>
#include <string>

#include "core/command_handlers.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "view/axes.h"
#include "view/back_buffer.h"
#include "view/contour_legend.h"
#include "view/contour_sequence.h"
#include "view/view_fit.h"
#include "view/face_list.h"
#include "view/nodes.h"
#include "view/painting.h"
#include "view/projection.h"
#include "view/shape_check.h"
#include "view/zoom.h"
#include "view/frames.h"
#include "view/picture_save.h"
#include "view/surface_sets.h"

namespace view {

namespace {

// The slots that save or draw on the main picture take its back buffer.
bool save_whole_picture(State& st, const std::string& file) { return jpeg_Save_all(st, back_buffer(st), file); }
bool save_parameter_box(State& st, std::int32_t k) { return jpeg_Save_para(st, back_buffer(st), k); }
void legend_on_picture(State& st, std::int32_t drag) { Draw_conter_Scale(st, back_buffer(st), drag != 0); }
void caption_on_picture(State& st, std::int32_t drag) { draw_Fname(st, back_buffer(st), drag != 0); }
// The fit to a newly shown model; the main frame around all its nodes comes first, so that a
// frame preview of the next drag shows it.
void fit_display_mode(State& st) {
  if (st.model.node_count >= 1) make_waku(st, 0, 0);
  Auto_Focus(st);
  Auto_Size(st);
}

}  // namespace

void register_handlers(core::CommandHandlers& h) {
  h.Byouga_nmaru = &Byouga_nmaru;
  h.men_make_mac = &men_make_mac;
  h.men_make_px2f = &men_make_px2f;
  h.Byouga_e = &Byouga_e;
  h.byouga_x = &byouga_x;
  h.kakudai_Idou_e = &kakudai_Idou_e;
  h.Kaiten = &project_current;
  h.elem_check_from_eok = &elem_check_from_eok;
  h.Set_waku_form = &Set_waku_form;
  h.jpeg_make = &jpeg_make;
  h.jpeg_make_2 = &jpeg_make_2;
  h.neset_visible = &neset_visible;
  h.Byouga_bunpu = &contour_button_plot;
  h.jpeg_Save_all = &save_whole_picture;
  h.jpeg_Save_para = &save_parameter_box;
  h.Draw_conter_Scale = &legend_on_picture;
  h.draw_Fname = &caption_on_picture;
  h.Auto_Size_m = &Auto_Size_m;
  h.Auto_Focus_m = &Auto_Focus_m;
  h.Auto_Focus_size_traceend = &Auto_Focus_size_traceend;
  h.Byouga_Jiku = &Byouga_Jiku;
  h.fit_display_mode = &fit_display_mode;
  h.Byouga_Frame = &Byouga_Frame;
}

}  // namespace view
