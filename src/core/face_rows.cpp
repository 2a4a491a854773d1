/*
 * Gives the usable length of the face list and settles a drawing that was put off.
 */
#include "core/face_rows.h"

#include <algorithm>
#include <cstdlib>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/state.h"
#include "core/view_state.h"
#include "gui/widgets.h"

namespace core {

std::int32_t face_capacity(const State& st) {
  const auto& m = st.model;
  std::int64_t room = std::abs(std::int64_t(st.app.men_max));
  // Row 0 is not counted, so each table offers one row less than its size; an empty one gives -1,
  // which ends as 0.
  room = std::min<std::int64_t>(room, std::int64_t(m.face_list.rows()) - 1);
  room = std::min<std::int64_t>(room, std::int64_t(m.face_flag.rows()) - 1);
  room = std::min<std::int64_t>(room, std::int64_t(m.sort_key.size()) - 1);
  room = std::min<std::int64_t>(room, std::int64_t(m.sort_index.size()) - 1);
  return std::int32_t(std::max<std::int64_t>(room, 0));
}

bool picture_seen(const State& st) {
  return !st.app.command_line() || st.gui.pump_output != nullptr || st.view.windows_watched;
}

void pay_owed_picture(State& st) {
  const auto pay = st.view.picture_owed;
  if (pay == nullptr) return;
  // Cleared before the call, so that a nested pay_owed_picture inside it returns at once.
  st.view.picture_owed = nullptr;
  pay(st);
}

}  // namespace core
