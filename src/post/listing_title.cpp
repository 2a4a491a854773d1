#include "post/listing_title.h"

#include "core/output_plan.h"
#include "core/state.h"
#include "core/title_meta.h"
#include "import/reader_tables.h"
#include "platform/platform.h"

namespace post {

void take_listing_title(State& st, const std::string& line, std::size_t marker_column) {
  auto& title = st.output_plan.title;
  title.title_field3 = 0;
  const core::TitleRead r = core::Read_title(line, title);
  if (marker_column >= 1 && line.size() >= marker_column)
    st.output_plan.deck_title_buf = " " + line.substr(marker_column - 1, line.size() - marker_column);
  if (r.outcome == core::TitleRead::Outcome::old_format) st.plat.dialogs.message(r.message);
  if (r.outcome == core::TitleRead::Outcome::bad_number) st.plat.dialogs.message(importer::bad_number(st, r.message));
}

void clear_title_codes(State& st) {
  st.output_plan.title.title_f8_a = 0;
  st.output_plan.title.title_f8_b = 0;
}

}  // namespace post
