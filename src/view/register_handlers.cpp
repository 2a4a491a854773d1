#include "view/register_handlers.h"

#include "core/command_handlers.h"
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
}

}  // namespace view
