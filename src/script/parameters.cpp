/*
 * Turns a parameter line into a stored value: item 1 is the name, item 2 the value and item 3 an
 * optional reset word. Set_jyousuu looks the name up, tests it, works out a value if one is
 * needed, and then either updates the existing row or adds a new one. Parameters and reset entries
 * share the same name and value arrays, with the reset entries in the rows after kParamLimit.
 * jyousuu_shokika_para copies those entries back by name, so both functions depend on that layout
 * and on para_reset_count.
 */
#include "script/parameters.h"

#include "core/number_format.h"
#include "core/state.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/value_functions.h"
#include "script/variable_cmd.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"

namespace script {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// A third item that asks for a reset-block entry: "re..." or a quoted "re...".
bool reset_block_word(const std::string& word) {
  // Looser than the test in Set_jyousuu, which needs exactly reset without quotes: the word "ret"
  // gives a new parameter a reset entry but does not reset an existing one.
  const std::string low = lower_ascii(word);
  return low.starts_with("re") || low.starts_with("\"re");
}

// The tests of step 3, made only while the script window is shown. False when refused.
bool name_tests(State& st, std::int32_t i, std::int32_t j, bool reset) {
  NamesState& nm = st.script.names;
  const std::string& name = item(st, 1);
  auto place = [&](const def_place& o, std::string& file, std::string& line) {
    file = def_place_file_name(st, o);
    line = std::to_string(o.line);
  };
  std::string file, line;
  // A row counts as defined only when its origin line is 1 or more; Set_jyousuu stores that line,
  // which makes a second plain definition fail here.
  if (j >= 1 && !reset && nm.param_origin[std::size_t(j)].line >= 1) {
    place(nm.param_origin[std::size_t(j)], file, line);
    say(st, i, "Error " + name + " has defined doubly.",
        "エラー " + name + " 　は、  パラメータで既に定義されています。(ファイル名=" + file + ") " + line +
            " 行目でも定義されてます。");
    return false;
  }
  if (Intcheck(name) || Floatcheck(name)) {
    say(st, i, "Error please do not set Number.", "エラー　パラメータ設定、数値でなく、適切な文字列を入力して下さい。");
    return false;
  }
  if (dame_name(st, i)) return false;
  if (!bufcheck_e(st, name, i)) return false;
  if (std::int32_t v = jtarget_j(st, name, 3); v > 0) {
    place(nm.script_var_origin[std::size_t(v)], file, line);
    say(st, i,
        "ERROR " + name + " has already defined as temporary.　Please Check line " + line + "+at file=" + file,
        "エラー パラメータ " + name + " は、変数で既に定義済。(ファイル名=" + file + ") " + line + " 行目でも定義されてます");
    return false;
  }
  if (jtarget_j(st, name, 4) > 0) {
    say(st, i, "ERROR ERROR " + name + " has already defined as ARRAY. ", "エラー " + name + " 　は、既に配列にて定義済です。");
    return false;
  }
  if (jtarget_j(st, name, 5) > 0) {
    say(st, i, "ERROR ERROR " + name + " has already used at Loop. ", "エラー " + name + " 　は、既に繰り返しLoopで利用済です。");
    return false;
  }
  if (has_dangling_operator(item(st, 2))) {
    say(st, i, "ERROR ERROR " + name + " is something wrong.", "エラー　パラメータ設定　" + item(st, 2) + " に問題があります。");
    return false;
  }
  return true;
}

}  // namespace

void Set_jyousuu(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  ValueFunctionState& vf = st.script.values;
  vf.atai_flag = false;  // no explanation of an earlier line may reach this line's report
  vf.buf_atai.clear();
  const std::string name = item(st, 1);

  // 1.-2. Reset word and the row of the name (parameters, else the preset list).
  const bool reset = lower_ascii(item(st, 3)) == "reset";
  std::int32_t j = jtarget_j(st, name, -1);
  std::int32_t pr = 0;
  std::string diag;
  // A result from 10000 up points into the preset list: 10003 means preset row 3. Setting j to 0
  // then sends the line down the path of a new parameter.
  if (j >= 10000) {
    pr = j - 10000;
    diag = " 読込デ-タ値に設定　Rj=" + std::to_string(pr) + " Njyou=" + std::to_string(nm.param_count);
    j = 0;
  } else {
    diag = " Jtarg=" + std::to_string(j);
  }

  // 3. Tests while the script window is shown.
  if (st.forms.form1_para.macro_h.checked && !name_tests(st, i, j, reset)) return;

  // 4. Value, only for a new name or a reset: a value read from a parameter file wins.
  double value = 0.0;
  const bool integer = is_integer_name(name);
  // An existing parameter without reset skips the evaluation, so value stays 0.0 and must not be
  // used for it; its report reads the stored value instead.
  if (j == 0 || reset) {
    bool preset = false;
    // Presets are consulted for a reset as well, so a preset value replaces item 2 there too. The
    // search by lower-case name serves names whose lookup gave no preset row.
    if (nm.para_preset_num > 0) {
      if (pr >= 1) {
        value = nm.para_preset_values[std::size_t(pr)];
        preset = true;
      } else if (std::int32_t q = nm.para_preset_names.find(lower_ascii(name), nm.para_preset_num); q > 0) {
        value = nm.para_preset_values[std::size_t(q)];
        preset = true;
      }
    }
    if (!preset) {
      // define_atai gets the first try; the general evaluator runs only when atai_flag is still
      // false, which is why the flag is cleared at the top.
      value = define_atai(st, i);
      if (!vf.atai_flag) value = Buf_To_Float(st, i, item(st, 2));
    }
    if (integer) {
      // The range is tested before rounding, and a refusal returns before any row or origin has
      // been changed.
      if (!int_in_range(st, i, value, name + "=" + core::float_to_str(value))) return;
      value = Roundoff(value);
    }
  }
  const std::string label_en = integer ? "(Integer) " : "(Real) ";
  const std::string label_ja = integer ? "(整数) " : "(実数) ";
  const def_place origin{i < 0 ? 0 : i, st.script.run.read_file_count};

  // 5. Existing parameter: keep the value chosen outside the script unless reset.
  if (j >= 1) {
    nm.param_origin[std::size_t(j)] = origin;
    if (reset) {
      nm.param_values[std::size_t(j)] = value;
      nm.para_changed[std::size_t(j)] = 0;
      const std::string v = core::float_to_str(value);
      say(st, i, "Parametor " + label_en + name + " 　may Reset. " + v + vf.buf_atai,
          "パラメータ　" + label_ja + name + " 　は、リセットされます。" + v + vf.buf_atai);
    } else {
      const std::string v = core::float_to_str(nm.param_values[std::size_t(j)]);
      say(st, i, "Parametor " + name + " 　may set by Keyboard input on main Window. " + v,
          "パラメータ　" + name + " 　は、パラメータ変更　で設定された値を使用します。" + v + diag);
    }
    return;
  }

  // 6. New parameter.
  if (st.script.run.any_loop_active()) {
    say(st, i, "Error using at loop is not acceptable.", "エラー 　パラメータを、繰返し文の中で定義することはできません。");
    return;
  }
  // Row kParamLimit + 1 is the first reset entry, so a parameter beyond the limit would overwrite
  // it.
  if (nm.param_count >= NamesState::kParamLimit) {
    const std::string limit = std::to_string(NamesState::kParamLimit);
    say(st, i, "Error Error Exceed limitation =" + limit, "エラー　パラメータ設定数が多すぎます　上限=" + limit);
    return;
  }
  // Both limits are tested before add_param, so a refused line leaves no parameter without its
  // reset entry.
  const bool block = reset_block_word(item(st, 3));
  if (block && nm.para_reset_count >= NamesState::kResetRows) {
    // The reset block has 20 rows; a further entry would overwrite what lies beyond it.
    const std::string limit = std::to_string(NamesState::kResetRows);
    say(st, i, "Error Error too many parameters with reset. Max=" + limit,
        "エラー　リセット指定のパラメータが多すぎます　上限=" + limit);
    return;
  }
  const std::int32_t row = add_param(st, name, value, origin);
  nm.para_changed[std::size_t(row)] = 0;
  nm.para_window_flag[std::size_t(row)] = 0;
  const std::string v = core::float_to_str(value);
  std::string prefix;
  if (block) {
    ++nm.para_reset_count;
    // The count is raised first, so entries start at 1 and the first lies at kParamLimit + 1.
    const std::int32_t r = NamesState::kParamLimit + nm.para_reset_count;
    nm.param_names.set(r, name);
    nm.param_values[std::size_t(r)] = value;
    prefix = "Reset to " + v + ". ";
  }
  const std::string count = std::to_string(nm.param_count);
  say(st, i, prefix + "Parametor " + label_en + name + " has been set to " + v + " .    [" + count + "]" + diag,
      prefix + "パラメータ設定　 " + label_ja + name + " を " + v + " に設定しました。 【" + count + "】個目" +
          std::to_string(i) + diag);
}

void jyousuu_shokika_para(State& st) {
  NamesState& nm = st.script.names;
  // Names must match in exact spelling. Parameters without an entry keep their value, and if two
  // entries shared a name the later one would win.
  for (std::int32_t p = 1; p <= nm.param_count; ++p) {
    for (std::int32_t r = 1; r <= nm.para_reset_count; ++r) {
      const std::int32_t row = NamesState::kParamLimit + r;
      if (nm.param_names[p] == nm.param_names[row])
        nm.param_values[std::size_t(p)] = nm.param_values[std::size_t(row)];
    }
  }
}

}  // namespace script
