/*
 * Answers the names by which scripts read pipe values, asking the core pipe functions on each
 * call. pipe_named_value matches the text and passes bent-row positions to upipe_xy_value, which
 * turns a fault code into a message and still returns the value.
 */
#include "script/pipe_values.h"

#include <cmath>
#include <string>

#include "core/qv_values.h"
#include "script/messages.h"

namespace script {

double upipe_xy_value(State& st, std::int32_t j, std::int32_t kx) {
  int fault = 0;
  const double v = core::upipe_xy(st, j, kx, fault);
  if (fault == 1) {
    const std::string n = std::to_string(std::lround(core::qv_slot(st, 24)));
    say(st, 0, "ERROR The bent pipe row holds " + n + " pipes: at most 10 can be placed",
        "エラー　上段の曲がり管列のパイプ数 " + n + " は多過ぎます。10本までです");
  } else if (fault == 2) {
    Write_Message(st, 0, "エラー　ピッチが短いため、配置困難です");
  }
  return v;
}

bool pipe_named_value(State& st, std::string_view lowered, double& v) {
  if (lowered == "dpipe_ge_cho_qv_ovant" || lowered == "dpipe_ue_cho_qv_ovant") {
    // Character 6 tells the two names apart: g in dpipe_ge, u in dpipe_ue.
    v = 2 * core::pipe_major_axis(st, lowered[6] == 'g' ? -1 : -2);
    return true;
  }
  constexpr std::string_view head = "upipe_xy_qv[";
  if (!lowered.starts_with(head)) return false;
  const std::int32_t N = std::int32_t(std::nearbyint(core::qv_slot(st, 24)));
  // With 14 pipes only j = 1 to 10 match; [11][1] returns false and leaves v untouched.
  for (std::int32_t j = 1; j <= N && j <= 10; ++j)
    for (std::int32_t kx = 1; kx <= 2; ++kx)
      if (lowered == std::string(head) + std::to_string(j) + "][" + std::to_string(kx) + "]") {
        v = upipe_xy_value(st, j, kx);
        return true;
      }
  return false;
}

}  // namespace script
