#include "solver/solver_paths.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/app_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "solver/solver_command.h"
#include "forms/forms.h"
#include "forms/TForm1_solver.h"

namespace solver {
namespace {

// The batch-editing template choice: "バッ..." or "batc..." in any case.
bool template_text(const std::string& t) { return t.rfind("バッ", 0) == 0 || core::lower_ascii(t.substr(0, 4)) == "batc"; }

// Sets entry := k + 1 when the text equals item k of the first `count` items.
void match_items(const gui::ComboBox& c, int count, std::int32_t& entry) {
  for (int k = 0; k < count && k < c.items.count(); ++k) {
    if (c.text() == c.items[std::size_t(k)]) entry = k + 1;
  }
}

// NEi Nastran install folders by version entry 1..10: 64-bit program folder or not, folder name.
struct NeiFolder {
  bool x64;
  const char* name;
};
constexpr NeiFolder kNeiFolders[] = {
    {false, "\\NEiNastran Engine V84"},  {false, "\\NEiNastran Engine V9"},    {false, "\\NEiNastran Engine V91"},
    {false, "\\NEiNastran Engine V92"},  {false, "\\NEiNastran Engine V100"},  {true, "\\NEiNastran Engine V100"},
    {false, "\\NEi Nastran Engine V101"}, {true, "\\NEi Nastran Engine V101"}, {false, "\\NEi Nastran Engine V102"},
    {true, "\\NEi Nastran Engine V102"},
};
constexpr const char* kNisaPrograms[] = {"NISA2-V12", "NISA2-V14", "NISA2-V15", "NISA2", "NISA2"};
constexpr const char* kAbaqusCommands[] = {"SIMULIA\\Abaqus\\6.8-2SE\\exec\\abq682se", "SIMULIA\\Abaqus\\6.8-4SE\\exec\\abq684se",
                                           "SIMULIA\\Abaqus\\6.8-2\\exec\\abq682", "SIMULIA\\Abaqus\\6.8-4\\exec\\abq684"};

// The text put in place of a program when the row runs through the batch-editing template.
std::string template_notice(const State& st) {
  return st.app.work_folder.substr(0, 2) + "\\TOLVATEMP\\TOLVANRIX　内の　バッチ編集ファイル　により、バッチ計算指定を行います。";
}

}  // namespace

bool own_program_text(const std::string& t) { return t.rfind("そ", 0) == 0 || core::lower_ascii(t.substr(0, 2)) == "ot"; }

void solve_set(State& st) {
  auto& f1 = st.forms.form1_solver;
  auto& s = st.solver;
  auto& choice = s.solver_choice;
  // 1.
  f1.e_NEi.read_only = true;
  f1.E_Nis.read_only = true;
  f1.E_ABAQ.read_only = true;
  // 2-7. A text that matches no choice leaves its entry as it was.
  match_items(f1.c_NEi, 10, choice[1]);
  if (own_program_text(f1.c_NEi.text())) {
    f1.e_NEi.read_only = false;
    choice[1] = 90;
  }
  match_items(f1.C_NIS, 5, choice[2]);
  if (template_text(f1.C_NIS.text())) choice[2] = 20;
  if (f1.C_NIS.text() == "その他") {
    f1.E_Nis.read_only = false;
    choice[2] = 90;
  }
  match_items(f1.C_ABAQ, 4, choice[5]);
  if (template_text(f1.C_ABAQ.text())) choice[5] = 20;
  if (own_program_text(f1.C_ABAQ.text())) {
    f1.E_ABAQ.read_only = false;
    choice[5] = 90;
  }
  match_items(f1.C_Spooles, 4, choice[3]);
  match_items(f1.c_cal, 2, choice[6]);
  choice[7] = f1.C_Front.item_index + 1;
  // 8-10. Other values leave the path box unchanged.
  const std::int32_t nei = choice[1];
  if (nei >= 1 && nei <= 10) {
    const NeiFolder& n = kNeiFolders[nei - 1];
    f1.e_NEi.set_text((n.x64 ? st.app.program_files_64 : st.app.program_files_x86) + n.name);
  } else if (nei == 90) {
    f1.e_NEi.set_text(s.solver_path_hint);
  }
  const std::int32_t nisa = choice[2];
  if (nisa >= 1 && nisa <= 5) f1.E_Nis.set_text(kNisaPrograms[nisa - 1]);
  else if (nisa == 20) f1.E_Nis.set_text(template_notice(st));
  else if (nisa == 90) f1.E_Nis.set_text(s.nisa_path_hint);
  const std::int32_t abaqus = choice[5];
  if (abaqus >= 1 && abaqus <= 4) f1.E_ABAQ.set_text(st.app.program_files_dir.substr(0, 3) + kAbaqusCommands[abaqus - 1]);
  else if (abaqus == 20) f1.E_ABAQ.set_text(template_notice(st));
  else if (abaqus == 90) f1.E_ABAQ.set_text(s.abaqus_path_hint);
  // 11.
  solve_color_set(st);
}

void solve_set_b(State& st) {
  auto& f1 = st.forms.form1_solver;
  const auto& choice = st.solver.solver_choice;
  // Shows item k of the combo as its text; nothing when the combo has no such item.
  const auto show_item = [](gui::ComboBox& c, std::int32_t k) {
    if (k >= 0 && k < std::int32_t(c.items.count())) c.set_text(c.items[std::size_t(k)]);
  };
  // 1.
  if (choice[1] >= 1 && choice[1] <= 10) show_item(f1.c_NEi, choice[1] - 1);
  else if (choice[1] == 90) f1.c_NEi.set_text("Other");
  // 2.
  if (choice[2] >= 1 && choice[2] <= 6) show_item(f1.C_NIS, choice[2] - 1);
  else if (choice[2] == 20) f1.C_NIS.set_text(template_notice(st));
  else if (choice[2] == 90) f1.C_NIS.set_text("");
  // 3.
  if (choice[5] >= 1 && choice[5] <= 4) show_item(f1.C_ABAQ, choice[5] - 1);
  else if (choice[5] == 20) f1.C_ABAQ.set_text(template_notice(st));
  else if (choice[5] == 90) f1.C_ABAQ.set_text(st.english_ui ? "Other" : "その他");
  // 4-5.
  if (choice[6] == 1 || choice[6] == 2) show_item(f1.c_cal, choice[6] - 1);
  if (choice[3] >= 1 && choice[3] <= 4) show_item(f1.C_Spooles, choice[3] - 1);
  // 6.
  const std::int32_t front = std::clamp(choice[7] - 1, 0, 2);
  show_item(f1.C_Front, front);
  f1.C_Front.item_index = front;
}

}  // namespace solver
