#include "view/register_handlers.h"

#include "core/command_handlers.h"
#include "view/frames.h"
#include "view/picture_save.h"
#include "view/surface_sets.h"

namespace view {

void register_handlers(core::CommandHandlers& h) {
  h.Set_waku_form = &Set_waku_form;
  h.jpeg_make = &jpeg_make;
  h.jpeg_make_2 = &jpeg_make_2;
  h.neset_visible = &neset_visible;
}

}  // namespace view
