#include "post/register_handlers.h"

#include "core/command_handlers.h"
#include "post/file_input.h"
#include "post/node_select_post.h"
#include "post/post_panel.h"
#include "post/result_load.h"

namespace post {

// The script commands of post: the file-input command (it reads decks, tables and results) and
// the result quantity per node of the node selection; and the contour button that a redraw of
// the picture shows raised.
void register_handlers(core::CommandHandlers& h) {
  h.input_infile = &input_infile;
  h.Set_nsel_Post = &Set_nsel_Post;
  h.contour_button_up = [](State& st) { bunpu_on(st, false); };
}

}  // namespace post
