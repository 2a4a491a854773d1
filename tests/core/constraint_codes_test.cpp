// Constraint codes read from card templates and decoded into directions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/constraint_codes.h"

namespace {

TEST(ConstraintCodes, TemplateLinesGiveTheirCodeBySolver) {
  struct Case {
    const char* line;
    double solver;
    std::int32_t bound;
    std::int32_t code;
  } cases[] = {
      {"n_num , ux , 0.", 1, 0, 1},                  // NISA, blanks ignored
      {"n_num,ux,0,n_num,uz,0", 1, 0, 3},            // the later match wins
      {"N_NUM,UY,0", -2, 0, 2},                      // any case, the solver's sign
      {"\"x\",n_num,ux,0", 1, 0, 0},                 // not beginning with n_num
      {"n_num+\",1,3\"", 30, 1, 31},                 // Abaqus with the boundary keyword
      {"n_num+\",2,2\"", 30, 1, 2},
      {"n_num+\",1,3\"", 30, 0, 0},                  // boundary keyword not active
      {"\"x\"+n_num+\",1,3\"", 30, 1, 0},
      {"\"spc,1\"+n_num+\",123,0\"", 11, 0, 123},     // NEi Nastran
      {"\"spc,1\"+n_num+\",3,3\"", 15, 0, 3},
      {"\"spc,1\"+n_num+\",3,3\"", 30, 1, 0},        // Abaqus rules need n_num first
      {"n_num,ux,0", 20, 0, 0},                      // a solver without rules
  };
  for (const auto& c : cases) EXPECT_EQ(core::define_ux_buf(c.line, c.solver, c.bound), c.code) << c.line;
}

TEST(ConstraintCodes, CodesNameTheirLowestSixDigits) {
  using F = std::array<std::uint8_t, 6>;
  EXPECT_EQ(core::define_ux(123), (F{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(core::define_ux(1234567), (F{0, 1, 1, 1, 1, 1}));  // seventh digit and 7 name nothing
  EXPECT_EQ(core::define_ux(9080), (F{}));
  EXPECT_EQ(core::define_ux(-123), (F{}));
  EXPECT_EQ(core::define_ux(0), (F{}));
  EXPECT_EQ(core::define_ux(31), (F{1, 0, 1, 0, 0, 0}));
}

}  // namespace
