#include "script/variable_cmd.h"
#include "script/table_file.h"

#include "script/not_available.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/text_helpers.h"
#include "core/state.h"
#include "script/arrays.h"
#include "script/card_watch.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/names.h"
#include "script/value_functions.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_para.h"
#include "gui/widgets.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"

namespace script {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// The window names of real-valued variables beginning with "w": each changes a window at once.
// Appends to the confirmation's tail the English and Japanese texts. False (the message written)
// when the value is no pixel count a window can take.
bool window_name_action(State& st, std::int32_t i, const std::string& lowered, double v, std::string& tail_en,
                        std::string& tail_ja) {
  auto& f1 = st.forms;
  const bool place = lowered == "window_x" || lowered == "window_y" || lowered == "window_xp" || lowered == "window_yp";
  if (place && !int_in_range(st, i, v, lowered + "=" + core::float_to_str(v))) return false;
  // In range now; a value that is no number at all places nothing beyond 0.
  auto nearest = [](double x) { return std::isnan(x) ? 0 : std::int32_t(std::nearbyint(x)); };
  // A place beside the main window, kept within the 32-bit range.
  auto beside = [](std::int32_t from, std::int32_t by) {
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(from) + by, INT32_MIN, INT32_MAX));
  };
  auto mark = [&]() { st.forms.form13.Edit32.color = gui::rgb(192, 192, 192); };
  if (lowered == "window_x") {
    mark();
    // As the window system resizes: the layout follows and the frame keeps its size.
    f1.form1_window.resize(nearest(v), f1.form1_window.height);
    tail_en += " ";
    tail_ja += " ";
  } else if (lowered == "window_y") {
    mark();
    f1.form1_window.resize(f1.form1_window.width, nearest(v));
    tail_en += " ";
    tail_ja += " ";
  } else if (lowered == "window_xp") {
    mark();
    st.forms.form17.left = beside(f1.form1_window.left, nearest(v));
  } else if (lowered == "window_yp") {
    mark();
    st.forms.form17.top = beside(f1.form1_window.top, nearest(v));
  } else if (lowered == "window_quit") {
    const std::int32_t k = Roundoff(v);
    const double off = std::fabs(v - k);
    if (off <= 0.0001 && !f1.form1_para.macro_h.checked) {
      Set_quit(st, k);
      tail_en += "  Setting quit. ";
      tail_ja += "   Quit 停止設定";
    }
    if (std::fabs(off - 0.1) <= 0.0001) {
      Set_quit(st, k);
      tail_en += "  Setting quit.(always) ";
      tail_ja += "   Quit 停止設定(常時)";
    }
  }
  return true;
}

// The name tests of step 3, made only while the script window is shown. False when the line
// was refused (its message is written).
bool name_tests(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  const std::string& name = item(st, 1);
  if (Intcheck(name) || Floatcheck(name)) {
    say(st, std::abs(i), "Error please do not set Number.",
        "エラー　変数設定、数値でなく、適切な文字列を入力して下さい。");
    return false;
  }
  if (dame_name_buf(st, name, i)) return false;
  if (!bufcheck_e(st, name, i)) return false;
  // The exchanger edition predefines parameters at line 0, whose names a variable may take.
  const std::int32_t clash_from = st.app.Qz_mode ? 1 : 0;
  if (std::int32_t q = jtarget_j(st, name, 0); q > 0 && nm.param_origin[std::size_t(q)].line >= clash_from) {
    const def_place& o = nm.param_origin[std::size_t(q)];
    const std::string file = def_place_file_name(st, o);
    const std::string line = std::to_string(o.line);
    say(st, i, "ERROR ERROR " + name + " has already defined .  See line " + line + "+at file=" + file,
        "エラー " + name + " 　は、パラメータで既に定義済です。(ファイル名=" + file + ") " + line +
            " 行目でも定義されてます。");
    return false;
  }
  if (jtarget_j(st, name, 4) > 0) {
    say(st, i, "ERROR ERROR " + name + " has already defined at　ARRAY.  ",
        "エラー " + name + " 　は、既に配列にて定義済です。");
    return false;
  }
  if (jtarget_j(st, name, 5) > 0) {
    say(st, i, "ERROR  " + name + " has already defined at loop sentence. ",
        "エラー " + name + " 　は、  繰り返しLoopで既に定義されています。");
    return false;
  }
  const std::string& value = item(st, 2);
  if (value.empty()) {
    say(st, i, "ERROR ERROR 2nd input is wrong.", "エラー 、２番目に数値を入れてください。");
    return false;
  }
  if (has_dangling_operator(value)) {
    say(st, i, "ERROR ERROR temporary number" + value + " is wrong", "エラー　変数 " + value + " に問題があります。");
    return false;
  }
  return true;
}

}  // namespace

bool has_dangling_operator(const std::string& value) {
  if (!value.empty()) {
    const char last = value.back();
    if (last == '*' || last == '/' || last == '+' || last == '-' || last == '^' || last == '>') return true;
  }
  std::ptrdiff_t depth = 0;
  for (char c : value) depth += (c == '(') - (c == ')');
  return depth != 0;
}

std::string def_place_file_name(const State& st, const def_place& where) {
  if (where.file_no <= 0) return "";
  const auto& names = st.script.messages.Vname;
  if (std::size_t(where.file_no) >= names.size()) return "";
  return core::Aname(names[std::size_t(where.file_no)]);
}

void Set_quit(State& st, std::int32_t j) {
  auto& f2 = st.forms.form2;
  if (f2.Sakusei_Start.caption != "*" && st.forms.form1_para.macro_h.checked) return;
  std::int32_t units = j % 10;
  std::int32_t tens = (j - units) / 10;
  f2.quit_1kt.set_text(std::to_string(tens));
  f2.quit_2kt.set_text(std::to_string(units));
  // The boxes are read back, as the user may have typed into them meanwhile.
  auto read_back = [](const std::string& t, std::int32_t& v) {
    if (!core::Intcheck_0_9(t) || t.size() > 9) return;
    v = std::int32_t(std::strtol(t.c_str(), nullptr, 10));
  };
  read_back(f2.quit_1kt.text(), tens);
  read_back(f2.quit_2kt.text(), units);
  st.script.run.quit_count[1] = tens * 10 + units;
}

void Set_hensuu(State& st, std::int32_t i) {
  NamesState& nm = st.script.names;
  st.script.values.atai_flag = false;  // no explanation of an earlier line may reach this report
  st.script.values.buf_atai.clear();
  // 1. Keep mode: "(name)" defines the variable only when it does not exist yet.
  std::string& name = item(st, 1);
  const bool keep = name.size() >= 2 && name.front() == '(' && name.back() == ')';
  if (keep) name = name.substr(1, name.size() - 2);

  // 2. Existing row.
  const std::int32_t r = jtarget_j(st, name, 3);

  // 3. Name tests, only while the script window is shown.
  if (st.forms.form1_para.macro_h.checked && !name_tests(st, i)) return;

  // 4. The value.
  double value = 0.0;
  const std::string& value_item = item(st, 2);
  if (lower_ascii(value_item) == "tid_to_k") {
    // The block of a table data file with the identifiers of items 3 and 4.
    if (st.script.values.table_read) {
      const double id1 = Buf_To_Float(st, i, item(st, 3));
      const double id2 = Buf_To_Float(st, i, item(st, 4));
      if (st.script_error) return;
      value = tid12_to_k(st, i, id1, id2);
    }
  } else {
    const bool brackets = name.find_first_of("[]") != std::string::npos;
    const bool parens = name.find_first_of("()") != std::string::npos;
    if (brackets && !parens) {
      Set_Hairetu(st, i);
      return;
    }
    // Node-coordinate statements belong to the node commands.
    const CommandHandlers& h = st.handlers;
    if (name.find('.') != std::string::npos && h.period_check_set && h.period_check_set(st, i, name) >= 1)
      return;
    if (parens) {
      if (!h.xxn_set || !h.xxn_set(st, i, name))
        say(st, i, "ERROR ERROR temporary " + name + " is wrong", "エラー　変数 " + name + " に問題があります。");
      return;
    }
    value = define_atai(st, i);
    if (!st.script.values.atai_flag) value = Buf_To_Float(st, i, value_item);
  }

  // 5. Type by the name rule; the window names act at once.
  const bool integer = is_integer_name(name);
  std::string tail_en, tail_ja;
  if (integer) {
    if (!int_in_range(st, i, value, name + "=" + core::float_to_str(value))) return;
    value = Roundoff(value);
  } else if (!name.empty() && (name[0] == 'w' || name[0] == 'W')) {
    if (!window_name_action(st, i, lower_ascii(name), value, tail_en, tail_ja)) return;
  }
  const std::string label_en = integer ? "(Integer) " : "(Real) ";
  const std::string label_ja = integer ? "(整数) " : "(実数) ";
  auto shown = [&](double v) { return integer ? core::float_to_str(v) : core::henkan_xxx_keta_e2(v, 10, 2); };

  // 6. Store. The texts of the confirmation are composed only when it is listed.
  const bool listed = lists_plain_message(st, i);
  double stored = value;
  if (r > 0) {
    const std::string old = listed ? shown(nm.script_var_values[std::size_t(r)]) : std::string();
    if (keep) {
      stored = nm.script_var_values[std::size_t(r)];
      if (listed) {
        tail_en = " Replace to " + core::float_to_str(value) + " is quitted.  Set to " + old + "  " + tail_en;
        tail_ja = "値 " + core::float_to_str(value) + " の代入は行いません。 ( 設定値=" + old + " )　変更なし";
      }
    } else {
      nm.script_var_values[std::size_t(r)] = value;
      nm.script_var_origin[std::size_t(r)] = {i, st.script.run.read_file_count};
      if (listed) {
        tail_en = " reset  from " + old + ".　" + tail_en;
        tail_ja = "再設定  ( 以前の値=" + old + " ) " + tail_ja;
      }
    }
  } else {
    if (nm.script_var_count >= NamesState::kVarRows) {
      // Written at |i| even for a silent call: a command's result that cannot be stored must
      // stop the run rather than vanish.
      Write_Message(st, std::abs(i), "エラー 変数設定数が多すぎます Max=" + std::to_string(NamesState::kVarRows));
      return;
    }
    const std::int32_t row = add_script_var(st, name, value, {std::abs(i), st.script.run.read_file_count});
    tail_en += "  [" + std::to_string(row - 1) + "]";
    tail_ja += " 【" + std::to_string(row - 1) + "】個目";
  }

  // A variable read by a recorded card must keep its value.
  std::string watch;
  if (st.output_plan.out_plan_counts[11] >= 1) watch = " " + check_NE_CARD_ALL(st, i);

  // 7. Confirmation.
  if (!listed) {
    Write_Message(st, i, {});
    return;
  }
  const std::string v = shown(stored);
  say(st, i,
      "Temporary " + label_en + name + " has been set to " + v + " .  " + tail_en + st.script.values.buf_atai + watch,
      "変数 " + label_ja + name + " を " + v + " に設定しました。 " + tail_ja + st.script.values.buf_atai + watch);
}

std::string set_if_temp_hensuu(State& st, std::int32_t i, std::int32_t k, std::int32_t p) {
  auto& items = st.script.script_items;
  if (k < 1 || k + 1 > 20 || lower_ascii(items[std::size_t(k)]) != "else") return "";
  const std::string then_item = items[std::size_t(k - 1)];
  const std::string then_left = then_item.substr(0, std::size_t(std::max(p - 1, 0)));
  const std::string else_item = items[std::size_t(k + 1)];
  const std::size_t eq = else_item.find('=');
  const bool one_eq = eq != std::string::npos && else_item.find('=', eq + 1) == std::string::npos;
  if (!one_eq || std::int32_t(eq) + 1 != p) {
    say(st, i, "ERROR ERROR Equation is not correct",
        "エラー　 " + then_left + "　を設定する等式を記述願います ");
    return "";
  }
  const std::string left = else_item.substr(0, eq);
  const std::string right = else_item.substr(eq + 1);
  if (lower_ascii(left) != lower_ascii(then_left)) {
    say(st, i, "ERROR ERROR Equation is not correct",
        "エラー　エラー　" + left + " 等式記述ミスです 変数文字列は " + then_left + " でないと行けません  ");
    return "";
  }
  const std::string saved1 = items[1], saved2 = items[2];
  items[1] = left;
  items[2] = right;
  Set_hensuu(st, -i);
  items[1] = saved1;
  items[2] = saved2;
  return "　(当初一時的に " + left + "=" + right + " 仮設定)";
}

}  // namespace script
