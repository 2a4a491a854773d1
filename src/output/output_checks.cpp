/*
 * Validates what a script asks to be written and derives the name of the next deck. The two checks
 * report through script::say and return false on failure, leaving the caller to stop. The name
 * rule touches no state: it works only on its two strings.
 */
#include "output/output_checks.h"

#include <algorithm>
#include <cstdlib>

#include "core/model_tables.h"
#include "core/state.h"
#include "script/messages.h"

namespace output {

bool elem_type_check(State& st, std::int32_t i) {
  const auto& m = st.model;
  std::int32_t smallest = 10000000, largest = -10000000, count = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (m.elem_flag[std::size_t(e)][2] == 0) continue;
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    // Equal slots 3 and 4 mark a collapsed corner, so a triangle gives 3 and a wedge 6; mixing
    // triangles with quads (3 and 4) is therefore refused.
    std::int32_t cls = 2;
    if (c[3] >= 1 && c[4] >= 1) {
      cls = c[3] == c[4] ? 3 : 4;
      if (c[5] >= 1 && c[8] >= 1) cls = c[3] == c[4] ? 6 : 8;
    }
    ++count;
    smallest = std::min(smallest, cls);
    largest = std::max(largest, cls);
  }
  if (count == 0) {
    script::say(st, i, "ERROR ERROR No sellected output elements.", "エラー　選択要素が存在しません");
    return false;
  }
  if (smallest == largest) return true;
  script::say(st, i, "ERROR ERROR sellected output elements are not unique",
              "エラー　選択された出力要素は（シェル・ソリッドなど）構成単位が、同一である必要があります  要素構成節点　最小,最大=" +
                  std::to_string(smallest) + "," + std::to_string(largest));
  return false;
}

bool bufcheck(State& st, std::int32_t i, const std::string& buf) {
  std::int32_t quotes = 0;
  for (char c : buf) {
    // A "!" inside an open quote is text and does not end the scan.
    if (c == '"') ++quotes;
    else if (c == '!' && quotes % 2 == 0) break;
  }
  if (quotes % 2 == 0) return true;
  script::say(st, i, "ERROR ERROR No sentence!  " + buf, "エラー、　　出力記述が不適切です。 " + buf);
  return false;
}

std::string Change_output_name(const std::string& buf1, const std::string& buf2) {
  if (buf2.size() < 3) return buf1;
  const std::string field = buf2.substr(buf2.size() - 3);
  const std::string name = buf2.substr(0, buf2.size() - 3);
  const std::int32_t k = std::int32_t(std::strtol(field.c_str(), nullptr, 10));
  if (name.size() >= 3 && name[1] == ':' && name[2] == '\\') return name;
  const auto len_name = std::int32_t(name.size());
  const auto len_cur = std::int32_t(buf1.size());
  if (std::abs(k) <= 10) {
    // Mode 0 overwrites an equally long tail, and a positive k keeps k more characters:
    // "model1.dat" with "b.dat" gives "modelb.dat" for 0 and "model1.b.dat" for 2.
    const std::int32_t kept = len_cur - len_name + std::min(k, len_name);
    return buf1.substr(0, std::size_t(std::clamp(kept, 0, len_cur))) + name;
  }
  // These modes keep only the current folder, up to its last backslash.
  if (k == 99 || k == 999) {
    const std::size_t slash = buf1.rfind('\\');
    return (slash == std::string::npos ? std::string() : buf1.substr(0, slash + 1)) + name;
  }
  return buf1;
}

}  // namespace output
