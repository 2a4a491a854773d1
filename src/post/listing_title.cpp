/*
 * Passes a title line to the title decoder and keeps its tail in the output plan.
 */
#include "post/listing_title.h"

#include "core/output_plan.h"
#include "core/state.h"
#include "import/reader_tables.h"

namespace post {

void take_listing_title(State& st, const std::string& line, std::size_t marker_column) {
  auto& title = st.output_plan.title;
  title.title_field3 = 0;
  importer::read_title_line(st, line);
  // With marker column 5, a line of 20 characters gives columns 5 to 19.
  if (marker_column >= 1 && line.size() >= marker_column)
    st.output_plan.deck_title_buf = " " + line.substr(marker_column - 1, line.size() - marker_column);
}

void clear_title_codes(State& st) {
  st.output_plan.title.title_f8_a = 0;
  st.output_plan.title.title_f8_b = 0;
}

}  // namespace post
