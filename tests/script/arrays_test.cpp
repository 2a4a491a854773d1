// Script arrays: declaration, element assignment, sort, the flat index and the suffix test.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "script/arrays.h"
#include "support/probes.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "script/script_state.h"

namespace {

// Arrays are numbered from 1, and the caller takes a result above 0 as found.
int array_number(State& st, const std::string& name) {
  auto& nm = st.script.names;
  return nm.script_array_names.find(name, nm.script_array_count);
}

// An empty item separates several names from their sizes: "a,b,,3,4" declares a and b with the
// sizes 3 and 4, while a single name takes its sizes directly. The fourth entry of dims is the
// number of dimensions. With the checks off a fourth size is dropped, so "a,2,3,4,5" becomes 2 by
// 3 by 4.
TEST(Arrays, DeclarationsAndTheirReports) {
  struct Case {
    bool english;
    bool checks;
    const char* line;
    const char* message;
    int arrays;
    std::array<std::int32_t, 4> dims;  // of the last array
  } cases[] = {
      {true, true, "define_dimension,a,10", "Define Dimension  a  Dimension Number=1 [ 10 0 0 ]", 1, {10, 0, 0, 1}},
      {false, true, "配列定義,a,10", "配列宣言、 a  　次元＝1 [ 10 0 0 ]  定義数=1", 1, {10, 0, 0, 1}},
      {true, true, "define_dimension,a,b,,3,4", "Define Dimension  a b  Dimension Number=2 [ 3 4 0 ]", 2, {3, 4, 0, 2}},
      {true, true, "define_dimension,t,2,3,4", "Define Dimension  t  Dimension Number=3 [ 2 3 4 ]", 1, {2, 3, 4, 3}},
      // Without the checks "a,3,,4" declares the arrays a and 3; check 5 does not apply.
      {true, false, "define_dimension,a,3,,4", "Define Dimension  a 3  Dimension Number=1 [ 4 0 0 ]", 2, {4, 0, 0, 1}},
      {true, false, "define_dimension,a,2,3,4,5", "Define Dimension  a  Dimension Number=3 [ 2 3 4 ]", 1, {2, 3, 4, 3}},
      {true, true, "define_dimension,p1,p2,p3,p4,p5,p6,p7,p8,,2",
       "Define Dimension  p1 p2 p3 p4 p5 p6 p7 p8  Dimension Number=1 [ 2 0 0 ]", 8, {2, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    // The stricter checks apply when the script window is shown, so this must come before
    // run_script.
    if (c.checks) show_script_window(*st);
    run_script(*st, std::string(c.line) + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    EXPECT_EQ(messages(*st)[0], c.message) << c.line;
    const auto& nm = st->script.names;
    EXPECT_EQ(nm.script_array_count, c.arrays) << c.line;
    EXPECT_EQ(nm.script_array_dims[std::size_t(nm.script_array_count)], c.dims) << c.line;
  }
}

// Case is ignored when names are compared, so A clashes with a, and V with the temporary v. The
// size reported as too big equals the flat index of the last element: sizes 200 and 100 give
// 200*100 + 100 = 20100. Three sizes of 2000000000 give a number far beyond 64 bits, which must be
// printed without wrapping.
TEST(Arrays, RefusedDeclarations) {
  struct Case {
    bool english;
    bool checks;
    const char* lines;
    const char* error;
    int arrays;  // declared afterwards
  } cases[] = {
      {true, true, "define_dimension,a,3,,4", "Error please do not set Number.", 0},
      {false, true, "define_dimension,a,3,,4", "エラー　配列設定、数値でなく、適切な文字列を入力して下さい。", 0},
      {true, true, "define_dimension,a,2,3,4,5", "ERROR ERROR DImension must be less than 3 ", 0},
      {true, true, "define_dimension,a,-2", "ERROR ERROR     integer less than 0  cannot be applyed", 0},
      {true, true, "define_dimension,a,b,0,,3", "ERROR ERROR  wrong statement .", 0},
      {true, true, "define_dimension,a,3\ndefine_dimension,A,4", "ERROR ERROR   Dimension a has already defined.", 1},
      {false, true, "define_dimension,a,3\ndefine_dimension,A,4",
       "エラー、配列２重定義です。既に1回目で、宣言されています。　既定義数=1", 1},
      {true, true, "temp,v,1\ndefine_dimension,V,3",
       "ERROR ERROR  V has already defined. Temporary (File name=test_script) Line number= 0", 0},
      {false, true, "temp,z,0\npara,p,1\ndefine_dimension,p,3",
       "エラー p 　は、  パラメータで既に定義されています。(ファイル名=test_script) 1 行目でも定義されてます。", 0},
      {true, true, "loop1,i=1,i=2\ndefine_dimension,w,3", "ERROR   Canot be defined at loop sentence. ", 0},
      {true, false, "define_dimension,a,b,c,d,e,f,g,h,i,,2",
       "Error number of array setting at one line must be less than 8.", 0},
      // The size test comes after storing: the array stays declared.
      {true, false, "define_dimension,a,200,100", "ERROR ERROR Dimension number is too big. 20100", 1},
      {false, true, "define_dimension,a,2000000000,2000000000,2000000000",
       "エラー、配列数が大き過ぎます。 0も利用された上で上限15000となります。8000000004000000002000000000", 1},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    if (c.checks) show_script_window(*st);
    // The added temp line would report a message of its own if the run went on, so finding the
    // error last shows that the run stopped at the refused line.
    run_script(*st, std::string(c.lines) + "\ntemp,after,1\nend\n");
    EXPECT_TRUE(st->script_error) << c.lines;
    EXPECT_EQ(messages(*st).back(), c.error) << c.lines;
    EXPECT_EQ(st->script.names.script_array_count, c.arrays) << c.lines;
  }
  // A parameter defined on line 0 (or before the run) does not clash.
  auto st = make_test_state(2000, true);
  show_script_window(*st);
  run_script(*st, "para,p,1\ndefine_dimension,p,3\nend\n");
  EXPECT_FALSE(st->script_error) << messages(*st).back();
}

// The limit holds with and without the checks. It is tested for the whole line before any name is
// stored; storing name by name would have reached 50 instead of staying at 45.
TEST(Arrays, FiftyArraysAtMost) {
  for (bool checks : {true, false}) {
    for (bool english : {true, false}) {
      auto st = make_test_state(2000, english);
      if (checks) show_script_window(*st);
      std::string text;
      for (int k = 1; k <= 45; ++k) text += "define_dimension,a" + std::to_string(k) + ",2\n";
      text += "define_dimension,b1,b2,b3,b4,b5,b6,,2\n";  // 45 + 6 > 50: nothing of the line
      run_script(*st, text + "end\n");
      EXPECT_TRUE(st->script_error);
      EXPECT_EQ(st->script.names.script_array_count, 45);
      EXPECT_EQ(messages(*st).back(), english ? "ERROR ERROR  Number of defined dimension exceed 51"
                                              : "エラー、51個以上の配列定義は出来ません");
    }
  }
}

// An array of size 10 has elements 0 to 10, and both ends can be set. The arrays named na hold
// integers and round halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. The last index runs
// fastest in the flat order, so t[2][3] with sizes 4 and 5 is slot 2*5 + 3 = 13, and u[1][2][3]
// with sizes 2, 3 and 4 is 1*12 + 2*4 + 3 = 23.
TEST(Arrays, ElementAssignment) {
  struct Case {
    bool english;
    const char* lines;
    const char* array;
    int flat;
    double value;
    const char* message;
  } cases[] = {
      {true, "define_dimension,a,10\ndim,a[3],2.5", "a", 3, 2.5, "Aray (Real)  a[ 3 ] has been set to 2.5"},
      {false, "define_dimension,a,10\ndim,a[3],2.5\ndim,a[3],-1",
       "a", 3, -1, "配列(実数)  a[ 3 ] を、-1 に再設定しました。以前の値=2.5"},
      {true, "define_dimension,na,10\ndim,na[0],2.5", "na", 0, 3, "Aray (Integer)  na[ 0 ] has been set to 3"},
      {true, "define_dimension,na,10\ndim,na[10],-2.5", "na", 10, -3, "Aray (Integer)  na[ 10 ] has been set to -3"},
      {true, "define_dimension,t,4,5\ntemp,j,1\ndim,T[j+1][3],7", "t", 13, 7, "Aray (Real)  t[ 2][3 ] has been set to 7"},
      {true, "define_dimension,u,2,3,4\ndim,u[1][2][3],8", "u", 23, 8, "Aray (Real)  u[ 1][2][3 ] has been set to 8"},
      {true, "define_dimension,a,4\ntemp,a[2],2^3", "a", 2, 8, "Aray (Real)  a[ 2 ] has been set to 8"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string(c.lines) + "\nend\n");
    EXPECT_FALSE(st->script_error) << c.lines << ": " << messages(*st).back();
    const int k = array_number(*st, c.array);
    ASSERT_GT(k, 0) << c.lines;
    EXPECT_EQ(st->script.names.script_array_values[std::size_t(k)][std::size_t(c.flat)], c.value) << c.lines;
    const auto msgs = messages(*st);
    // The report is next to last, because one more message follows it before the run ends.
    EXPECT_EQ(msgs[msgs.size() - 2], c.message) << c.lines;
  }
}

// Element a[2] is set to 9 beforehand, so a line that writes before it is refused shows up: a bad
// value such as 3* must leave the 9, and a bad index must leave the zeros. The errors are in
// Japanese under both languages.
TEST(Arrays, RefusedAssignmentsChangeNoElement) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"dim,a[11],1", "エラー、配列数が、定義された値をオーバーしています。(11, )"},
      {"dim,a[-1],1", "エラー、配列は、０以上の値でなければなりません。"},
      {"dim,a[1][2],1", "エラー、a は、配列数に問題があります。宣言配列数をオーバーしてます。"},
      {"dim,a[1][2][3][4],1", "エラー、配列宣言が不適切です。配列個数は３までです。 a[1][2][3][4]"},
      {"dim,zz[1],1", "エラー、zz は、配列宣言されていません。"},
      {"dim,a[1,1", "エラー、配列定義に誤りがあります。"},
      {"dim,a[1]x,1", "エラー、配列宣言が不適切です。 a[1]x"},
      {"dim,a[2],3*", "エラー　変数 3* に問題があります。"},
      {"dim,a[2],(3", "エラー　変数 (3 に問題があります。"},
      {"dim,t[5][1],1", "エラー、配列数が、定義された値をオーバーしています。(5, 1, )"},
  };
  for (bool english : {true, false}) {
    for (const auto& c : cases) {
      auto st = make_test_state(2000, english);
      run_script(*st, std::string("define_dimension,a,10\ndefine_dimension,t,4,5\ndim,a[2],9\n") + c.line + "\nend\n");
      EXPECT_TRUE(st->script_error) << c.line;
      EXPECT_EQ(messages(*st).back(), c.error) << c.line;
      const auto& v = st->script.names.script_array_values[1];
      // Slots 11 and 12 lie past a's last index, 10, and would reveal a refused a[11] that was
      // stored after all.
      for (int f = 0; f <= 12; ++f) EXPECT_EQ(v[std::size_t(f)], f == 2 ? 9.0 : 0.0) << c.line << " slot " << f;
    }
  }
}

// After the array name come the direction, 1 for ascending or -1 for descending, and the first and
// last element, both included. With -1,1,3 the values 3 1 2 become 3 2 1, and elements 4 and 5
// stay as they were.
TEST(Arrays, Sort) {
  struct Case {
    bool english;
    const char* line;
    std::vector<double> after;  // elements 1..5
    const char* message;
  } cases[] = {
      {true, "配列並替,a,-1,1,3", {3, 2, 1, 5, -4}, "並替　1～3　 3.000 1.000 2.000 --> 3.000 2.000 1.000"},
      {false, "配列並替,a,1,1,5", {-4, 1, 2, 3, 5}, "並替　1～5　 3.000 1.000 2.000 5.000 -4.000 → -4.000 1.000 2.000 3.000 5.000"},
      {true, "配列並替,a,1,2,2", {3, 1, 2, 5, -4}, "並替　2～2　 1.000 --> 1.000"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string("define_dimension,a,12\ndim,a[1],3\ndim,a[2],1\ndim,a[3],2\ndim,a[4],5\ndim,a[5],-4\n") +
                        c.line + "\nend\n");
    ASSERT_FALSE(st->script_error) << c.line << ": " << messages(*st).back();
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(st->script.names.script_array_values[1][std::size_t(j)], c.after[std::size_t(j - 1)]) << c.line << " " << j;
    const auto msgs = messages(*st);
    EXPECT_EQ(msgs[msgs.size() - 2], c.message) << c.line;
  }
  // More than eight elements: the lists end with an ellipsis.
  auto st = make_test_state(2000, true);
  run_script(*st, "define_dimension,a,12\n配列並替,a,1,1,12\nend\n");
  const auto msgs = messages(*st);
  EXPECT_EQ(msgs[msgs.size() - 2], "並替　1～12　 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000… --> 0.000 0.000 0.000 "
                                   "0.000 0.000 0.000 0.000 0.000…");
}

// A range must satisfy 1 <= first <= last <= size. Element 0 can be assigned but not sorted, so a
// first element of 0 is refused, as is a last element of 11 in an array of 10.
TEST(Arrays, RefusedSorts) {
  struct Case {
    bool english;
    const char* line;
    const char* error;
  } cases[] = {
      {true, "配列並替,zz,1,1,2", "ERROR wrong dimension"},
      {false, "配列並替,zz,1,1,2", "エラー　設定にミスがあります　配列zzは定義されていません"},
      {false, "配列並替,t,1,1,2", "エラー　並替機能は　一次元配列のみ利用可能です" "tの　ディメンションは2です"},
      {true, "配列並替,a,2,1,2", "ERROR wrong setting　set to 1 othewise -1"},
      {false, "配列並替,a,2,1,2", "エラー　設定ミスです　2番目は　1 または　-1　と設定して下さい"},
      {false, "配列並替,a,1,0,2", "エラー　設定にミスがあります　入力項目3番目　4番目が間違っています"},
      {false, "配列並替,a,1,3,2", "エラー　設定にミスがあります　入力項目3番目　4番目が間違っています"},
      {false, "配列並替,a,1,1,11", "エラー　4番目が上限を超えています　配列aの　配列数は10です"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(2000, c.english);
    run_script(*st, std::string("define_dimension,a,10\ndefine_dimension,t,2,2\n") + c.line + "\nend\n");
    EXPECT_TRUE(st->script_error) << c.line;
    EXPECT_EQ(messages(*st).back(), c.error) << c.line;
  }
}

TEST(Arrays, FlatIndexAndSuffixTest) {
  auto st = make_test_state(2000, true);
  run_script(*st, "define_dimension,Table_X,4,5\ndefine_dimension,cube,2,3,4\nend\n");
  // The arguments after the state are the array number, the number of indices and three indices.
  // Table_X has sizes 4 and 5, which gives 2*5 + 3 = 13.
  EXPECT_EQ(script::set_hairetu_j(*st, 1, 2, 2, 3, 0), 13);
  EXPECT_EQ(script::set_hairetu_j(*st, 1, 2, 1, 0, 0), 5) << "a[1][0] meets a[0][5]";
  EXPECT_EQ(script::set_hairetu_j(*st, 2, 3, 2, 3, 4), 2 * 12 + 3 * 4 + 4);
  // The index count selects the formula, not the declared shape: with 1 the first index comes back
  // unchanged although cube has three sizes. With 0 the result is the second index.
  EXPECT_EQ(script::set_hairetu_j(*st, 2, 1, 7, 0, 0), 7);
  EXPECT_EQ(script::set_hairetu_j(*st, 2, 0, 7, 9, 0), 9);
  // The text must end in a complete array name, whatever its case; what stands before the name
  // does not matter. Part of a name, or a name with a letter after it, fails.
  EXPECT_TRUE(script::hairetu_check_mae(*st, "xx+table_x"));
  EXPECT_TRUE(script::hairetu_check_mae(*st, "CUBE"));
  EXPECT_FALSE(script::hairetu_check_mae(*st, "table_"));
  EXPECT_FALSE(script::hairetu_check_mae(*st, "cubes"));
}

}  // namespace
