/*
 * Packs model values into a comma-separated title text and unpacks them again. The writer joins a
 * number and a small code by appending a letter, rescales several values, and ends with a comma
 * because the reader takes only what lies between two commas. The reader handles the fields in
 * order and stores each into meta at once, so a failure midway leaves new and earlier values side
 * by side. A change to a scale, letter or field position has to be made in both functions.
 */
#include "core/title_meta.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/number_format.h"
#include "core/number_parse.h"

namespace core {

namespace {

// Code letters: "A".."Z" 1..26, "a".."j" 27..36.
char code_letter(std::int32_t c) { return c <= 26 ? char('A' + c - 1) : char('a' + c - 27); }
std::int32_t letter_code(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 1;
  if (ch >= 'a' && ch <= 'j') return ch - 'a' + 27;
  return 0;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t nearest_even(double v) { return std::int64_t(std::nearbyint(v)); }
std::string real(double v) { return float_to_str(v); }
std::string integer(std::int64_t v) { return std::to_string(v); }

std::int32_t clamp32(std::int64_t v) {
  return std::int32_t(std::max<std::int64_t>(-2147483647 - 1, std::min<std::int64_t>(2147483647, v)));
}

// The letter stands for the 1-based position in this table: 12 is written as C, and code 3 reads
// back as 12. Reordering the entries would change what existing titles mean.
constexpr std::int32_t kJondoCodes[] = {4, 8, 12, 16, 32};

}  // namespace

std::string Title_qv_ovant(const TitleMeta& meta, const TitleScriptValues& v, std::int32_t& field1_code) {
  // 1.
  const std::int64_t R = nearest_even(v.node_s1 - 1);
  // With title_node_k 5000 and node_s1 2001, R is 2000 and c is 3, so field 1 becomes "5C".
  const std::int64_t c = (std::int64_t(meta.title_node_k) - R) / 1000;
  field1_code = clamp32(c);
  // 3-4.
  std::string T = "$";
  if (c >= 1 && c <= 36) T = integer(meta.title_node_k / 1000) + code_letter(std::int32_t(c)) + ",";
  T += integer(meta.title_field2 / 100) + ",";
  // 5. Empty without a pitch count.
  const std::int64_t k = nearest_even(meta.qui_pitch_num);
  if (k >= 1 && k <= 12) T += real(meta.title_field3) + code_letter(std::int32_t(k));
  // 6-7.
  T += "," + integer(nearest_even(v.nd4));
  T += "," + integer(nearest_even(v.k_tai) / 100);
  T += "," + real(v.sui_atu_qqv);
  T += "," + real(v.shoki_ondo_qv);
  // 8. Without its code the field stays, empty.
  const std::int32_t a = std::abs(meta.title_f8_a);
  T += ",";
  if (a >= 1 && a <= 4) T += integer(std::int64_t(meta.qui_grp3_n) + meta.qui_grp4_n) + code_letter(a);
  // 9-10.
  T += "," + real(v.young / 100) + "," + real(v.bouch * 10000000.0) + "," + real(v.poason * 1000);
  T += "," + integer(std::llround(double(meta.qui_ast_count)));
  // 11-12. The number keeps its place without its letter.
  const std::int64_t mpa = nearest_even(v.MPA);
  T += "," + real(v.agousei);
  if (mpa >= 1 && mpa <= 3) T += code_letter(std::int32_t(mpa));
  T += "," + integer(nearest_even(v.jondo_1) / 1000);
  const std::int64_t j2 = nearest_even(v.jondo_2);
  for (int n = 0; n < 5; ++n)
    if (j2 == kJondoCodes[n]) T += code_letter(n + 1);
  // 13.
  return " Tv," + T + ",";
}

TitleRead Read_title(const std::string& line, TitleMeta& meta) {
  TitleRead out;
  // 1.
  meta.title_jondo = 0;
  // Cleared before any decoding, so a title that stops early leaves these at zero, while values
  // not reset here keep what they held.
  meta.title_field3 = 0;
  meta.stress_mat[2] = 0;
  meta.stress_mat[3] = 0;
  // 2. Fields between the first comma and each following one.
  std::vector<std::string> fields;
  std::size_t p = line.find(',');
  while (p != std::string::npos) {
    const std::size_t next = line.find(',', p + 1);
    // Text after the last comma is dropped; a line with fewer than two commas yields no field and
    // the outcome stays ok.
    if (next == std::string::npos) break;
    fields.push_back(line.substr(p + 1, next - p - 1));
    p = next;
  }
  auto bad = [&](std::int32_t j, const std::string& text) {
    out.outcome = TitleRead::Outcome::bad_number;
    out.field = j;
    out.message = text;
    return out;
  };
  for (std::size_t n = 0; n < fields.size() && n < 20; ++n) {
    const auto j = std::int32_t(n + 1);
    std::string f = fields[n];
    // 3. The code letter and the number before it.
    const std::int32_t code = f.empty() ? 0 : letter_code(f.back());
    std::int64_t number = 0;
    if (code > 0) {
      f.pop_back();
      // Up to field 10 the number before a letter must be an integer. Fields 13 and 14 parse f in
      // their own cases, as 13 may hold a fraction.
      if (j <= 10 && !parse_number(f, number)) return bad(j, fields[n]);
    }
    // 4. An old title has no code in field 1.
    if (j == 1 && code == 0) {
      out.outcome = TitleRead::Outcome::old_format;
      out.field = 1;
      out.message = "旧形式のデータです、再計算願います　bbuf[2]=" + (fields[n].empty() ? std::string(",") : fields[n].substr(fields[n].size() - 1)) +
                    "  " + line;
      return out;
    }
    // 5.
    std::int64_t iv = 0;
    double rv = 0;
    switch (j) {
      case 1:
        meta.title_node_k = clamp32(number * 1000);
        // For "5C" the number less the code is 2, the thousands of the writer's R, so the base
        // becomes 2221.
        meta.title_node_base = clamp32((number - code) * 1000 + 221);
        break;
      case 2:
      case 4:
      case 5:
      case 12:
        if (!parse_number(fields[n], iv)) return bad(j, fields[n]);
        // Undoes the writer's division by 100: 12 becomes 1200, while 150 is taken as it stands.
        if (j == 2) meta.title_field2 = clamp32(iv < 100 ? iv * 100 : iv);
        if (j == 4) meta.title_n4 = clamp32(iv);
        if (j == 5) meta.title_k_tai = clamp32(iv < 1000 ? iv * 100 : iv);
        if (j == 12) meta.qui_ast_count = float(iv);
        break;
      case 3:
        meta.title_field3 = code > 0 ? double(number) : 0.0;
        meta.qui_pitch_num = code > 0 ? code : 0;
        break;
      case 8:
        meta.title_f8_a = code > 0 ? code : 0;
        meta.title_f8_b = code > 0 ? clamp32(number) : 0;
        break;
      case 13:
        if (!parse_number(f, rv)) return bad(j, fields[n]);
        meta.stress_mat[3] = rv;
        // Undoes the writer's young / 100: 205000 travels as 2050 in field 9 and regains its scale
        // only once field 13 has parsed.
        meta.stress_mat[0] *= 100;
        break;
      case 14:
        if (!parse_number(f, iv)) return bad(j, fields[n]);
        meta.title_jondo = clamp32(iv * 1000);
        if (code >= 1 && code <= 5) meta.title_jondo_code = kJondoCodes[code - 1];
        // Must come before fields 15 to 20, which fill this array; the limit of 20 fields keeps
        // their index within its six entries.
        meta.reserved.fill(0);
        break;
      default:
        if (!parse_number(fields[n], rv)) return bad(j, fields[n]);
        if (j == 6) meta.stress_pressure = rv;
        if (j == 7) meta.stress_ldcase_value = rv;
        if (j == 9) meta.stress_mat[0] = rv;
        // Only a value above 10 is taken as scaled: 120 becomes 0.000012, while 0.000012 itself is
        // kept.
        if (j == 10) meta.stress_mat[1] = rv > 10 ? rv / 10000000.0 : rv;
        if (j == 11) meta.stress_mat[2] = rv > 100 ? rv / 1000 : rv;
        if (j >= 15) meta.reserved[std::size_t(j - 15)] = rv;
        break;
    }
  }
  return out;
}

}  // namespace core
