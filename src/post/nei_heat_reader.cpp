/*
 * Streams a heat-transfer listing once, line by line, and turns it into nodes, elements and one
 * temperature per node. Flags carry the state from grid table to element table to property table
 * to temperature block, and each stage opens only after the one before has closed. The nodes are
 * compacted to those in use before the first temperature is stored. The title and the property
 * rows reach the application state only through the image's after_store callback.
 */
#include "post/nei_heat_reader.h"

#include <vector>

#include "core/app_state.h"
#include "core/post_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/platform.h"
#include "core/text_helpers.h"
#include "post/listing_title.h"
#include "post/nei_listing_mesh.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace post {

namespace {

class NeiHeatReader : ListingCursor {
 public:
  NeiHeatReader(State& st, StreamedFile& file, const std::string& name, ResultImage& image)
      : ListingCursor(file, name), st_(st), img_(image) {}

  void run() {
    auto& bar = st_.forms.form1_progress.ProgressBar1;
    bar.visible = true;
    bar.max = 200000;
    bar.position = 1;
    skip_to(160);
    while (L.next()) {
      if ((L.line & 4095) == 1) st_.gui.process_messages_in_loop();
      if (L.line % 3000 == 1) bar.position = std::int32_t(L.line % 200000);
      line(L.cur);
    }
    // A file cut off inside a table also has no ready mesh, so this test comes before the mesh
    // test to give the more exact message.
    if (in_grid_ || in_elements_) fail("the file ends inside the grid or element table", "ファイルが節点表または要素表の途中で終わっています");
    if (in_temp_) fail("the file ends inside the temperature block", "ファイルが温度データの途中で終わっています");
    if (!mesh_ready_) fail("no grid point and element tables: not an NEi Nastran heat-transfer listing",
                           "節点表と要素表がありません（NEi Nastran 伝熱解析の出力ではありません）");
    nei_materials(img_, mesh_);
    auto rows = mesh_.property_rows;
    // Everything is captured by value, because the reader is gone by the time the callback runs.
    // The title codes are cleared even when no title was found, so that none stay from an earlier
    // result.
    img_.after_store = [rows, found = title_found_, title = title_](State& s) {
      s.post.nei_property_rows = rows;
      clear_title_codes(s);
      if (found) take_listing_title(s, title, 2);
    };
    bar.visible = false;
  }

 private:
  void line(std::string_view l) {
    // 1. The exchanger edition's title line, the first one only.
    if (st_.app.Qz_mode && !title_found_ && core::lower_ascii(std::string(cols(l, 2, 3))) == "tv,") {
      title_found_ = true;
      title_ = std::string(l);
      return;
    }
    // 2. Page headers.
    if (nei_page_header(l, 95)) return;
    // 3.
    if (!in_temp_ && mesh_ready_ && text_at(l, 6, "GRID      TEMPERATURE")) {
      // Tested before the length rule below: the title fills columns 6 to 26, so a line ending
      // right after it has 26 characters and would be dropped there.
      in_temp_ = true;
      return;
    }
    // 4.
    if (l.size() < 27) return;
    // 5.
    if (!grid_done_ && !in_grid_ && l.size() > 83 && text_at(l, 44, "G R I D   P O I N T")) {
      in_grid_ = true;
      return;
    }
    // 7. Grid table; its lines move the progress bar by their own count.
    if (in_grid_) {
      if (++grid_lines_ % 300 == 1) st_.forms.form1_progress.ProgressBar1.position = std::int32_t(grid_lines_ % 200000);
      if (digit_at(l, 9)) {
        nei_grid_line(st_, *this, l, mesh_, img_);
      } else if (text_at(l, 5, "ELEMENT")) {
        in_grid_ = false;
        grid_done_ = true;
        // No more grids come after this point, so the size is final; the extra entry is there
        // because rows count from 1.
        used_.assign(img_.node_num.size() + 1, 0);
      }
      return;
    }
    // Element-table titles.
    if (!in_elements_ && grid_done_ && !mesh_ready_ && l.size() > 50) {
      const bool tri = text_at(l, 46, "T R I");
      if (text_at(l, 45, "Q U A D") || text_at(l, 46, "H E X") || tri) {
        in_elements_ = true;
        if (tri) st_.plat.dialogs.message("tri");
        return;
      }
    }
    if (in_elements_) {
      if (nei_element_line(st_, *this, l, mesh_, img_, used_, false)) return;
      if (text_at(l, 4, "PROPERTY")) {
        in_elements_ = false;
        mesh_ready_ = true;
        // Rewrites the lookup to the compacted rows, so it must run before node_vec is sized and
        // before any temperature is looked up.
        nei_keep_used_nodes(img_, mesh_, used_);
        img_.node_vec.assign(img_.node_num.size(), {});
        // 6. The property table follows at once.
        nei_property_table(*this, "I S O T R O P I", mesh_);
      }
      return;
    }
    // Temperature lines.
    if (in_temp_) {
      if (text_at(l, 2, "MAXIMUM TEMP")) {
        in_temp_ = false;
        return;
      }
      if (!digit_at(l, 9)) return;
      const std::int64_t g = integer(l, 1, 9);
      const double t = real(l, 16, 12);
      // Grids that no element uses have lookup 0 since the compaction; their temperatures are
      // passed over without an error.
      const std::int32_t row = g > 0 && std::size_t(g) < mesh_.lookup.size() ? mesh_.lookup[std::size_t(g)] : 0;
      if (row > 0) img_.node_vec[std::size_t(row - 1)][3] = t;
    }
  }

  State& st_;
  ResultImage& img_;
  NeiListingMesh mesh_;
  std::vector<std::uint8_t> used_;
  std::string title_;
  bool title_found_ = false;
  std::int64_t grid_lines_ = 0;
  bool in_grid_ = false, grid_done_ = false, in_elements_ = false, mesh_ready_ = false, in_temp_ = false;
};

}  // namespace

void read_nei_heat_listing(State& st, const std::string& linux_path, const std::string& name, ResultImage& image) {
  StreamedFile file(linux_path);
  if (!file.ok()) throw cannot_open(name);
  NeiHeatReader(st, file, name, image).run();
}

}  // namespace post
