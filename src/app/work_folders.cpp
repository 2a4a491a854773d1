/*
 * Creates the work folders and then composes the two settings-file names from mode, user, language
 * and build. The folders come first because an unreachable profile folder changes the mode the
 * names depend on. A folder that cannot be made is reported and clears startup_ok, yet the
 * remaining steps still run.
 */
#include "app/work_folders.h"

#include <cstdlib>
#include <string>

#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/system_info.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_coords.h"

namespace app {

namespace {

// Makes a missing folder; a failure is reported (Japanese in both languages) and marks the start.
void ensure_folder(State& st, const std::string& folder, const std::string& failure_text) {
  if (platform::dir_exists(st.plat, folder)) return;
  // The second test accepts a folder that appeared after the first one, for example made by
  // another instance.
  if (platform::create_dir(st.plat, folder) || platform::dir_exists(st.plat, folder)) return;
  st.plat.dialogs.message(failure_text);
  st.app.startup_ok = 0;
}

}  // namespace

std::string CMM_GetUserName(const State& st) {
  std::string name = platform::user_name(st.plat.env);
  // The system call reads at most 50 characters; an unreadable name counts as "User".
  if (name.size() >= 50) name.resize(49);
  const auto blank = name.find(' ');
  if (blank != std::string::npos) name.resize(blank);
  return name.empty() ? "User" : name;
}

std::string henkan_f2f_eng64(const State& st, const std::string& buf) {
  std::string s = buf;
  // With both switches on, "_V15J1.ini" becomes "_V15J1_eng.ini" and then "_V15J1_eng_64.ini". A
  // text shorter than four characters is replaced whole.
  auto replace_last4 = [](std::string& t, const char* with) { t = t.substr(0, t.size() >= 4 ? t.size() - 4 : 0) + with; };
  if (st.english_ui) replace_last4(s, "_eng.ini");
  if (st.app.bit64) replace_last4(s, "_64.ini");
  return s;
}

void init_file_set(State& st) {
  core::AppState& a = st.app;
  auto& f = st.forms.form1_coords;
  const std::string d = a.work_folder.substr(0, 2);
  // Evaluated anew at each use, since step 2 may change the mode; the sign is ignored.
  auto m = [&] { return std::abs(a.start_panel_mode); };
  // 1. The user tag.
  const std::string user = CMM_GetUserName(st);
  std::string tag;
  // "administrator" has 13 characters, so a longer name beginning with it also gets "Admi".
  if (m() == 3)
    tag = core::lower_ascii(user.substr(0, 13)) == "administrator" ? "Admi" : "User";
  else
    tag = user.substr(0, 3);
  // 2. Mode 1: the settings live in the user's profile folder.
  std::string base;
  if (m() == 1) {
    const std::string profile = a.program_files_dir.substr(0, 2) + "\\Documents and Settings\\" + tag;
    if (!platform::set_current_folder(st.plat, profile)) {
      // From here on the mode 2 branches apply: both work folders are made and the settings go
      // there.
      a.start_panel_mode = 2;
    } else {
      base = st.plat.current_folder;
      while (!base.empty() && base.back() == '\\') base.pop_back();
      ensure_folder(st, base + "\\Tolvanrix", "フォルダ" + base + "\\Tolvanrix" + "を作成できません");
    }
  }
  // 3-4. The work tree (messages in Japanese in both languages).
  if (m() >= 1) ensure_folder(st, d + "\\TOLVATEMP\\", "フォルダ " + d + "\\TOLVATEMP " + "を作成できません");
  if (m() >= 2)
    ensure_folder(st, d + "\\TOLVATEMP\\TOLVANRIX", "フォルダ " + d + "\\TOLVATEMP\\TOLVANRIX " + "を作成できません");
  // 5.
  f.Read_Tvx.visible = false;
  for (gui::MenuItem* item : {&f.Set_kidou9, &f.Set_kidou19, &f.Set_kidou29, &f.mp9, &f.mp19, &f.mp29})
    item->visible = true;
  // 6-7. The names, only when the settings folder exists.
  const std::string first = henkan_f2f_eng64(st, "_V15J1.ini");
  const std::string second = henkan_f2f_eng64(st, "_V15J1_2T.ini");
  if (!platform::dir_exists(st.plat, d + "\\TOLVATEMP\\TOLVANRIX")) return;
  std::string stem;
  switch (m()) {
    case 1: stem = base + "\\Tolvanrix\\Tolva_set"; break;
    case 2: stem = d + "\\TOLVATEMP\\TOLVANRIX\\Tolva_set"; break;
    case 3:
    case 4: stem = d + "\\TOLVATEMP\\TOLVANRIX\\Tolva_set_" + tag; break;
    default: return;
  }
  // Mode 4 with user "Operator" on drive C:, English and 64-bit, gives
  // C:\TOLVATEMP\TOLVANRIX\Tolva_set_Ope_V15J1_eng_64.ini as the first name.
  a.setting_file_stem[0] = stem + first;
  a.setting_file_stem[1] = stem + second;
}

}  // namespace app
