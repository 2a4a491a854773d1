// The metadata field of deck title lines (" Tv," and fourteen coded fields): model values that
// the heat-exchanger workflow reads back from a deck or from the listing a solver made of it.
// The writer builds the text from the values and the script's named values; the reader decodes
// a title line into the values. Reals are written and read with "." whatever the locale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

// The values the field carries (owned by the model; the codec only moves them).
struct TitleMeta {
  std::int32_t title_field2 = 0;     // counter words 3, 4 and 5
  std::int32_t title_node_k = 0;
  std::int32_t title_k_tai = 0;
  std::int32_t title_node_base = 0;  // node-number bases of the thermal-stress decks
  std::int32_t title_n4 = 0;
  double title_field3 = 0;           // heat-exchanger values: tube positions across the width
  double qui_pitch_num = 0;
  std::int32_t qui_grp3_n = 0;       // design data counts
  std::int32_t qui_grp4_n = 0;
  float qui_ast_count = 0;           // record count of qui_ast_tbl
  double stress_pressure = 0;        // water pressure and initial temperature
  double stress_ldcase_value = 0;
  // Young's modulus, thermal expansion, Poisson's ratio, joint and gasket stiffness factor.
  std::array<double, 4> stress_mat{};
  std::int32_t title_f8_a = 0;
  std::int32_t title_f8_b = 0;
  std::int32_t title_jondo = 10000;  // node-number base of the temperature sensors
  std::int32_t title_jondo_code = 0; // their layout code 4, 8, 12, 16 or 32
  std::array<double, 6> reserved{};
};

// The script's named values the writer reads (node_s1, nd4, k_tai, sui_atu_qqv, shoki_ondo_qv,
// young, bouch, poason, agousei, MPA, jondo_1, jondo_2).
struct TitleScriptValues {
  double node_s1 = 0, nd4 = 0, k_tai = 0, sui_atu_qqv = 0, shoki_ondo_qv = 0, young = 0, bouch = 0, poason = 0,
         agousei = 0, MPA = 0, jondo_1 = 0, jondo_2 = 0;
};

// The field text " Tv,...,". field1_code is the code of field 1 (outside 1..36 it is written
// as "$"). A field whose code is missing keeps its place: field 8 is written empty, fields 13
// and 14 without their letter.
std::string Title_qv_ovant(const TitleMeta& meta, const TitleScriptValues& v, std::int32_t& field1_code);

// What a decode came to.
struct TitleRead {
  enum class Outcome { ok, old_format, bad_number } outcome = Outcome::ok;
  std::int32_t field = 0;  // the field that could not be read
  std::string message;     // the old-format text, or the field that is no number
};

// Decodes the fields after the first comma of a title line into meta; a field that is no
// number ends the decode (the fields before it stay applied).
TitleRead Read_title(const std::string& line, TitleMeta& meta);

}  // namespace core
