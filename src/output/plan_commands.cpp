#include "output/plan_commands.h"

#include <cstdio>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "output/line_template.h"
#include "output/output_checks.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "solver/batch_templates.h"

namespace output {

namespace {

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string num(std::int64_t v) { return std::to_string(v); }

// The line limit of the text-line table.
bool within_line_limit(State& st, std::int32_t i) {
  const auto& plan = st.output_plan;
  if (plan.out_line_count <= plan.out_plan_counts[9]) return true;
  const std::string limit = num(plan.out_plan_counts[9]);
  script::say(st, i, "ERROR ERROR Total use exceed Limttation " + limit,
              "エラー、出力記述回数の上限を超えました　【記述回数上限=" + limit + "】");
  return false;
}

bool lower_starts(const std::string& s, std::string_view k) {
  return s.size() >= k.size() && core::lower_ascii(s.substr(0, k.size())) == k;
}

// Conversion families of a text line asked to be converted (item 3 henkan...): 0 when none.
std::int32_t conversion_mode(const std::string& text, std::int32_t f) {
  const std::string t = core::lower_ascii(text);
  bool aat = false, name = false, solver = false;
  for (std::size_t p = 0; p + 4 < t.size(); ++p) {
    const std::string_view three = std::string_view(t).substr(p, 3);
    const std::string_view five = std::string_view(t).substr(p, 5);
    if (three == "aaw" || three == "aat" || three == "aaq") aat = true;
    if (five == "dname" || five == "dnamy") name = true;
    if (five == "slv_a") solver = true;
  }
  std::int32_t mode = 0;
  if (aat && name) mode = 21;
  else if (aat) mode = 22;
  else if (name) mode = 23;
  else if (solver) mode = 24;
  return mode == 0 ? 0 : mode + (f == 2 ? 10 : 0);
}

}  // namespace

bool solver_defined(State& st, std::int32_t i) {
  if (st.output_plan.out_file_range[0] != 0) return true;
  script::say(st, i, "ERROR　ERROR.　Solver is not defined yet.", "エラー　ソルバー設定を行って下さい");
  return false;
}

bool extend_range(State& st, std::int32_t i) {
  if (!solver_defined(st, i)) return false;
  auto& plan = st.output_plan;
  const auto f = std::size_t(plan.out_file_range[0]);
  plan.out_file_range[2 * f + 1] = plan.out_entry_count;
  plan.out_file_range[2 * f + 2] = plan.out_entry_count + 1;
  return true;
}

void Set_ShutuRyoku(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  // 1-4. Solver chosen, balanced quotes, range, room for the line.
  if (!solver_defined(st, i)) return;
  if (!bufcheck(st, i, item(st, 1))) return;
  extend_range(st, i);
  if (!within_line_limit(st, i)) return;
  // 5. The template to its text, with no current element for the field words.
  const std::string written = item(st, 1);
  plan.card_elem_nnodes = -2;
  const bool failed_before = st.script_error;
  std::string line = shutu_buf_to_buf(st, i, written);
  if (st.script_error && !failed_before) return;
  // 6. Conversion of the placeholders of the solver and output file names, when asked.
  const std::string form = core::lower_ascii(item(st, 3));
  std::int32_t mode = 0;
  if (form == "henkan" || form == "henkanf" || form == "henkand") {
    mode = conversion_mode(line, plan.out_file_range[0]);
    if (mode == 0) {
      script::say(st, i, "ERROR ERROR not aceptable! aat** must be needed.",
                  "エラー、aat*　dname  dnamy　slv_a いずれかが、記載されていません。");
      return;
    }
  }
  // 7. An Abaqus keyword line tells whether constraint cards follow (tested on the line as
  // written, where the quotes still stand).
  const std::string compact = core::buf_short(written);
  if (compact.size() >= 2 && compact[0] == '"' && compact[1] == '*')
    plan.abaqus_bound_flag = lower_starts(compact, "\"*bound") ? 1 : 0;
  // 8. The line of this entry. The expansion puts each name in double quotes (for a batch
  // line); here the names join the text around them, the whole evaluated as one quoted text
  // (taken as written, "beam".msh would keep a stray quote and a line not opening with a
  // name would be evaluated as a number).
  if (mode != 0) {
    std::string names = solver::henkan_marc_line(st, line, i, mode);
    if (st.script_error && !failed_before) return;
    std::erase(names, '"');
    line = buf_to_buf(st, i, "\"" + names + "\"");
    if (st.script_error && !failed_before) return;
  }
  plan.out_line_tab[std::size_t(plan.out_line_count)] = line;
  script::check_NE_CARD_Moji(st, i, 1, line);
  // 9. Message.
  const std::string uses = num(plan.out_line_count - plan.out_rename_count);
  script::say(st, i, "Write down File to " + line + " Number of use=" + uses,
              "文字列出力　" + line + "　 出力記述数=【" + uses + "】【記述上限=" + num(plan.out_plan_counts[9]) +
                  "】　順番=" + num(plan.out_entry_count) + " " + line);
}

void Set_ShutuRyoku_Henkou(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  // 1. Solver chosen.
  if (!solver_defined(st, i)) return;
  // 2. Quotes of the name.
  std::string name = item(st, 1);
  std::int32_t count = 0;
  for (char c : name) {
    if (c == '"') ++count;
    else if ((count == 0 || count == 2) && c != ' ') count += 10;
  }
  if (count == 2) {
    const std::size_t a = name.find('"');
    const std::size_t b = name.find('"', a + 1);
    name = name.substr(a + 1, b - a - 1);
  }
  if (count % 2 == 1 || name.empty()) {
    script::say(st, i, "ERROR ERRR at Input 1st item", "エラー　ダブルクオテーションが不適切です  または　出力の未記載");
    return;
  }
  // 3. Kind of change.
  const std::string& kind = item(st, 2);
  const std::string kind_l = core::lower_ascii(kind);
  std::int32_t mode = 0;
  if (kind_l == "new" || kind_l == "clear" || kind_l == "old") {
    mode = 999;
    for (std::size_t len : {std::size_t(12), std::size_t(13), std::size_t(14)}) {
      static constexpr std::string_view heads[] = {":\\tolvatemp\\", "\\:\\tolvatemp\\", ":\\:\\tolvatemp\\"};
      const std::string_view head = heads[len - 12];
      if (lower_starts(name, head)) {
        name = st.app.work_folder + name.substr(len);
        break;
      }
    }
  } else {
    if (name.size() >= 3 && name[1] == ':' && name[2] == '\\') {
      script::say(st, i, "ERROR Error in case of Full path 2nd item must be new", "エラー　フルパスでは ②は new　として下さい");
      return;
    }
    mode = kind.empty() ? 0 : script::Buf_to_Int(st, i, kind);
    if (mode >= 100 || mode <= -99) {
      script::say(st, i, "ERROR Error wrong usage of 2nd item", "エラー　入力②　設定不適切です");
      return;
    }
  }
  // 4. Mode field of three characters.
  char field[16];
  std::snprintf(field, sizeof field, "%3d", mode);
  // 5-7. Quotes, range, room for the line, a period in the name.
  if (!bufcheck(st, i, name)) return;
  extend_range(st, i);
  ++plan.out_rename_count;
  if (!within_line_limit(st, i)) return;
  if (name.find('.') == std::string::npos) {
    script::say(st, i, "ERROR ERROR use of period is necessary " + name + " " + kind,
                "エラー(1) スペルに問題があります ピリオド必須です" + name + " " + kind);
    return;
  }
  // 8. The line: the name and the mode field.
  const std::string line = buf_to_buf_mama(st, name) + field;
  plan.out_line_tab[std::size_t(plan.out_line_count)] = line;
  // 9. Message.
  const auto f = std::size_t(plan.out_file_range[0]);
  script::say(st, i, "Write down File Change to " + line,
              "出力ファイルの変更　" + line + "  " + (mode == 999 ? " 新規でファイル作成　" : "") + "  ファイル=" +
                  num(std::int64_t(f)) + "つめ 　開始-" + num(plan.out_file_range[2 * f]) + "～終了-" +
                  num(plan.out_file_range[2 * f + 1]) + " ファイル名の途中変更あり");
}

void Set_keta(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  auto& c = plan.out_plan_counts;
  // 1. The values, in force at once.
  c[5] = script::Buf_to_Int(st, i, item(st, 1));
  c[6] = script::Buf_to_Int(st, i, item(st, 2));
  c[7] = script::Buf_to_Int(st, i, item(st, 4));
  plan.keta_zero = item(st, 5).empty() ? 0.0 : script::Buf_To_Float(st, i, item(st, 5));
  // 2-3. Message.
  const std::string threshold = core::henkan_xxx_keta_e2(plan.keta_zero, 13, 2);
  const std::string en_fill = c[7] >= 1 ? "Integer less than Digit is filled by 0"
                              : c[7] <= -1 ? "Integer less than Digit is filled by brunc" : "";
  const std::string ja_fill = c[7] >= 1 ? "整数は0で埋めます。" : c[7] <= -1 ? "整数は空欄で埋めます。" : "";
  script::say(st, i,
              "Digit at Real   =" + num(c[5]) + " Exp=" + num(c[6]) + " Float Less than " + threshold +
                  " Regard as 0.  Digit at Integer=" + num(c[7]) + " " + en_fill + " Order=" + num(plan.out_entry_count),
              "実数出力を 桁数=" + num(c[5]) + " 指数部桁数=" + num(c[6]) + " 絶対値" + threshold + "以下は0とする 整数出力を 桁数=" +
                  num(c[7]) + " に設定しました。 " + ja_fill + "  順番=" + num(plan.out_entry_count));
  // 4. Exponent digits and the number of uses.
  if (c[6] >= 3 || c[6] < 0) {
    script::say(st, i, "ERROR 2nd item mustt be between 1 to 2", "エラー、２番目は通常１です。１～３の値を指定願います。");
    return;
  }
  if (plan.keta_settings[3 * kKetaRows] >= 8)
    script::say(st, i, "ERROR ERROR Usage Exceed limitation ", "エラー、桁設定の利用回数は、８回までです。");
}

bool set_kousoku_xyz(State& st, std::int32_t i, std::int32_t xyz) {
  auto& m = st.model;
  auto& plan = st.output_plan;
  std::int64_t selected = 0;
  for (std::int32_t k = 1; k <= m.node_count; ++k)
    if (m.node_flag[std::size_t(k)][2] != 0) ++selected;
  // The constraint rows share node_vec: refuse what would run past its rows.
  const std::int64_t room = std::int64_t(m.node_vec.rows()) - 1 - plan.kousoku_num;
  if (selected > room) {
    const std::string n = num(std::int64_t(m.node_vec.rows()) - 1);
    script::say(st, i, "ERROR ERROR Too many constraint rows. Limit=" + n, "エラー　拘束の行数が上限を超えます。上限=" + n);
    return false;
  }
  for (std::int32_t k = 1; k <= m.node_count; ++k) {
    if (m.node_flag[std::size_t(k)][2] == 0) continue;
    double* row = m.node_vec[std::size_t(++plan.kousoku_num)];
    row[1] = m.node_num[std::size_t(k)];
    row[2] = xyz;
  }
  return true;
}

void set_kousoku(State& st, std::int32_t i) {
  const std::int32_t code = script::Buf_to_Int(st, i, item(st, 1));
  if (code < 1) return;
  set_kousoku_xyz(st, i, code);
}

}  // namespace output
