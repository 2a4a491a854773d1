/*
 * Sets the program's start values, then overrides them from the start-up settings file. tolva_init
 * picks a drive, makes the base folders, writes a default file if there is none, and hands the
 * lines to parse_startup_settings. That function touches no State: it returns what it found, and
 * tolva_init applies only the values that were given. If a base folder cannot be made, the file is
 * skipped and startup_ok is cleared. The bit64 flag and the caption of menu_komma must be set
 * before the call, since the file path and the quote character come from them.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/capacity.h"
#include "app/startup.h"
#include "core/wait.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "core/app_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "platform/platform.h"
#include "ui/sample_scripts.h"
#include "ui/startup_panel.h"

namespace app {

namespace {

// The capacity keys: 13 characters each, the smallest accepted value and the preset column
// they fill (-1: accepted, no column).
struct CapacityKey {
  const char* key;
  std::int32_t minimum;
  int column;
};
// Differs from -1, the mark for keys without a column, so that the parser can send the task line
// to its own branch.
constexpr int kTaskKey = -2;
constexpr CapacityKey kCapacityKeys[] = {
    {"node_ele_max=", 100000, core::capa_node_ele_max}, {"node_num_max=", 100000, core::capa_node_num_max},
    {"node_ele_dat=", 100000, core::capa_node_ele_dat}, {"elem_men_max=", 100000, core::capa_elem_men_max},
    {"node_ele_set=", 10, core::capa_node_ele_set},     {"node_ele_out=", 10, core::capa_node_ele_out},
    {"task_num_max=", 2, kTaskKey},               {"ele_face_max=", 100000, -1},
    {"elem_fac_max=", 100000, -1},
};

// Both sample lists must keep eight names, because the checks below pass the count 8 as a plain
// number.
constexpr const char* kEnglishSamples[] = {"Demo_Script",      "Vaper_CoiL",       "Rainforced_concrete",
                                           "RaiL_Script",      "Molecular_Script", "Heat_exchanger_e",
                                           "BEARING",          "BGA"};
constexpr const char* kJapaneseSamples[] = {"デモ版起動スクリプト", "ベアリング", "モーターTVX", "ラジエター",
                                            "蒸気コイル",           "鉄筋コンクリート", "鉛フリーはんだデモ",
                                            "レールスクリプト"};

// Files larger than this are no settings file (the default one is under 2 KB).
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The key text of a line: up to the first "!", without commas and blanks, ASCII letters lowered.
std::string key_text(const std::string& line) {
  // "Node_Ele_Max= 2,000,000 ! note" becomes "node_ele_max=2000000", so digit groups and blanks
  // may be used freely in the file. A line starting with "!" gives an empty key.
  std::string k;
  for (char c : line) {
    if (c == '!') break;
    if (c == ',' || c == ' ') continue;
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    k += c;
  }
  return k;
}

// One or more decimal digits whose value fits a 32-bit integer.
std::optional<std::int32_t> digits_value(const std::string& s) {
  if (s.empty()) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (!is_digit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    // Testing after each digit keeps v small enough that the next step cannot overflow. 2147483647
    // passes and 2147483648 is refused, as is any text with a sign.
    if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return std::int32_t(v);
}

// A work folder line: characters 2..12 are ":\tolvatemp".
void work_folder_test(const std::string& k, StartupSettings& s) {
  // The text after the drive letter is 11 characters long, and anything behind it is cut off:
  // "D:\TOLVATEMP\job" gives "d:\tolvatemp\". The result is in lower case because the key text is.
  if (k.size() >= 12 && k.compare(1, 11, ":\\tolvatemp") == 0) s.work_folder = k.substr(0, 12) + "\\";
}

// A binary, empty or oversized file is not read.
bool looks_like_text(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > kMaxSettingsBytes) return false;
  // The bytes are taken as unsigned so that Japanese multi-byte text, with values from 0x80 up,
  // does not count as negative and fail the test. 0x1A is the old DOS end-of-text mark and is let
  // through.
  for (unsigned char c : bytes)
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) return false;
  return true;
}

int count_folders(const State& st, const char* const* names, int n) {
  const std::string dir = ui::program_folder(st);
  // An unknown program folder counts as no samples, and tolva_init then takes the language line of
  // the file as it stands.
  if (dir.empty()) return 0;
  int found = 0;
  for (int i = 0; i < n; ++i)
    if (platform::dir_exists(st.plat, dir + names[i])) ++found;
  return found;
}

void message(State& st, const std::string& text) { st.plat.dialogs.message(text); }

}  // namespace

int edition_from_environment() {
  const char* e = std::getenv("TOLVANRIX_EDITION");
  // -1 means that the variable gives no instruction. 0 is never returned, so the environment can
  // switch the mode on but not off.
  return e && core::lower_ascii(e) == "qz" ? 1 : -1;
}

// Runs every line through all the tests, so one line may match several. For single values the last
// matching line wins; capacity values are collected in file order instead.
StartupSettings parse_startup_settings(const std::vector<std::string>& lines, bool english_ok,
                                       bool japanese_ok) {
  StartupSettings s;
  for (const std::string& line : lines) {
    const std::string k = key_text(line);
    const std::size_t n = k.size();
    // Nothing after a key beginning with "end" is read. A comment line cannot stop the parsing,
    // since its key is empty.
    if (starts_with(k, "end")) break;
    // Comment lines are skipped with one exception: the heading that opens the default file marks
    // it as Japanese, without asking japanese_ok. A later "English" line can still change this.
    if (!line.empty() && line[0] == '!') {
      if (starts_with(line, "! 起動")) s.english = 0;
      continue;
    }
    if (n >= 3) {
      if (starts_with(k, "eng") && english_ok) s.english = 1;
      if (starts_with(k, "jap") && japanese_ok) s.english = 0;
      if (k == "qz_mode=1") s.qz_mode = 1;
      if (k == "qz_mode=0") s.qz_mode = 0;
      work_folder_test(k, s);
      // Only one digit is read: "Shoki=1" has its digit at index 6 and gives row 1, and "Shoki=12"
      // gives row 1 too.
      if (starts_with(k, "shoki=") && n >= 7 && is_digit(k[6])) s.start_row = k[6] - '0';
      // The digit is brought into 1..6, so 0 gives 1 and 9 gives 6. tolva_init uses the value
      // minus 1 as a list index.
      if (starts_with(k, "shoki_men=") && n >= 11 && is_digit(k[10]))
        s.face_factor = std::clamp(k[10] - '0', 1, 6);
    }
    // 14 is a 13-character key plus at least one digit, so substr(13) below always has something
    // to read. The shortest parametric keyword also has 14 characters.
    if (n >= 14) {
      if (k == "parametric_sta" || starts_with(k, "parametric_size") || k == "parametlic_sta" ||
          starts_with(k, "parametlic_size"))
        s.parametric = true;
      for (const CapacityKey& key : kCapacityKeys) {
        if (!starts_with(k, key.key)) continue;
        const auto v = digits_value(k.substr(13));
        // A value that is no number or lies under the minimum drops this line only; values already
        // collected stay.
        if (!v || *v < key.minimum) break;
        if (key.column == kTaskKey) {
          if (*v == 2) s.task_two = true;
        } else if (key.column >= 0 && s.capacity[key.column].size() < 3) {
          // A key may appear up to three times, and its nth value belongs to the nth preset. A
          // fourth value is ignored.
          s.capacity[key.column].push_back(*v);
          s.scrip_sets = true;
        }
        break;
      }
    }
    // Only the leading characters decide: "3" gives 3 and "-2" gives -2.
    if (n >= 1 && n <= 4) {
      if (k[0] >= '1' && k[0] <= '4') {
        s.has_panel_mode = true;
        s.start_panel_mode = k[0] - '0';
      } else if (n >= 2 && k[0] == '-' && k[1] >= '1' && k[1] <= '4') {
        s.has_panel_mode = true;
        s.start_panel_mode = -(k[1] - '0');
      }
    }
    // A minus at index 3 to 7 marks a screen size: "900-600" has it at 3, "1200-800" at 4. The
    // whole key is kept as text.
    for (std::size_t p = 3; p < 8 && p < n; ++p)
      if (k[p] == '-') {
        s.screen_size = k;
        break;
      }
    work_folder_test(k, s);
  }
  return s;
}

std::vector<std::string> default_settings_lines(std::int32_t start_panel_mode, bool bit64) {
  // The values feed two preset blocks, both above the parser's minimum of 100000, so a freshly
  // written file is accepted in full.
  const std::int32_t a = bit64 ? 2000000 : 900000, b = bit64 ? 4500000 : 1500000;
  const std::int32_t a3 = bit64 ? 3000000 : 1000000, b3 = bit64 ? 6000000 : 2000000;
  auto block = [](std::int32_t n, std::int32_t m) {
    return std::vector<std::string>{"node_ele_max=" + std::to_string(n), "node_num_max=" + std::to_string(m),
                                    "node_ele_dat=" + std::to_string(n), "node_ele_set=200", "node_ele_out=200"};
  };
  // The parser reads this text back, so its form matters: the first line sets the language, the
  // mode number needs a line of its own, and the order of the two blocks decides which preset each
  // one fills.
  std::vector<std::string> l = {
      "! 起動スクリプト登録ボタンなどについて、設定を行います。",
      "",
      "!1：ユーザー別 【スクリプトをログインユーザー別に設定】",
      "!2：全て同じ 　【スクリプトをログインユーザーに関わらず同一に設定】",
      "!3：全て同じ 　【ただしアドミは別設定】",
      "!4：ユーザー別 【C:\\Documents and Settingsを用いず、C:\\TOLVATEMPに登録】",
      "!（　負に設定すると、終了時に状態保存を行いません　）",
      std::to_string(start_panel_mode),
      "", "", "", "",
      "Parametric_Size",
      "",
      "! Setteing of Limitation Size of Mesh construction.",
      "! ★設定-2"};
  for (auto& x : block(a, b)) l.push_back(x);
  l.push_back("");
  l.push_back("! ★設定-3");
  for (auto& x : block(a3, b3)) l.push_back(x);
  for (const char* x : {"", "Shoki=1", "", "! 上記の設定で、モデルの上限（節点要素数など）を大きくできます",
                        "", "! Englishと記述なら英語となる", "Japanese", "", "end"})
    l.push_back(x);
  return l;
}

// Seven of the eight English samples are enough, while the Japanese set has to be complete.
bool eng_check(const State& st) { return count_folders(st, kEnglishSamples, 8) >= 7; }
bool jap_check(const State& st) { return count_folders(st, kJapaneseSamples, 8) == 8; }

bool samples_installed(const State& st) {
  return count_folders(st, kEnglishSamples, 8) + count_folders(st, kJapaneseSamples, 8) > 0;
}

std::string choose_drive_root(const State& st) {
  std::string root = "c:\\";
  // The loop does not stop at a match, so the last one wins and C comes before D, E and F in rank.
  // With "Program Files" on both E and C the result is C:\; with none it stays "c:\".
  for (char d : {'F', 'E', 'D', 'C'}) {
    const std::string r = std::string(1, d) + ":\\";
    if (platform::drive_exists(st.plat, d) && platform::dir_exists(st.plat, r + "Program Files")) root = r;
  }
  return root;
}

// Also stores the mode in State, so that the running program and the new file agree.
void tolva_init_s(State& st, std::int32_t start_panel_mode) {
  st.app.start_panel_mode = start_panel_mode;
  std::string text;
  for (const std::string& l : default_settings_lines(start_panel_mode, st.app.bit64)) text += l + "\r\n";
  platform::write_file_atomic(st.plat, st.app.startup_ini_path, text);
}

void tolva_init(State& st) {
  core::AppState& a = st.app;
  auto& f = st.forms;
  // 1. Initial values.
  a.start_panel_mode = 2;
  // Same form as a screen size line of the file, which replaces it in step 7.
  f.form1_toprow.Edit32.set_text("900-600");
  a.task_num_max = 1;
  a.start_row = 1;
  a.parametric = false;
  ui::macro_panel_hyouji(st, -1);
  f.form1_toprow.data_Edit_combo.item_index = 6;
  f.form1_toprow.data_Edit_combo.set_text("+2");

  // 2. Drive and paths.
  const std::string root = choose_drive_root(st);
  const std::string pf86 = root + "Program Files (x86)";
  // A system without the "(x86)" folder gets the plain "Program Files" for all three paths.
  a.program_files_dir = platform::dir_exists(st.plat, pf86) ? pf86 : root + "Program Files";
  a.program_files_x86 = a.program_files_dir;
  a.program_files_64 = root + "Program Files";
  a.work_folder = root + "TOLVATEMP\\";
  a.temp_root_dir = root + "TOLVATEMP\\";
  // The 32-bit and 64-bit builds read separate files, since their default capacities differ.
  a.startup_ini_path = root + (a.bit64 ? "TOLVATEMP\\TOLVANRIX\\Tolvanrix_64H.ini" : "TOLVATEMP\\TOLVANRIX\\Tolvanrix_32H.ini");

  bool folders_ok = true;
  // 3. Base folders (the language is not known yet: Japanese texts); the data folder is made
  // without a word.
  const struct {
    const char* sub;
    bool announced;
  } base_folders[] = {{"TOLVATEMP", true}, {"TOLVATEMP\\Tolvanrix", true}, {"TOLVATEMP\\data_a", false}};
  for (const auto& [sub, announced] : base_folders) {
    const std::string folder = root + sub;
    if (platform::dir_exists(st.plat, folder)) continue;
    if (announced) message(st, "フォルダ" + folder + "　を作成します　　　　初回のみ");
    // A failed creation still counts as success if the folder is there afterwards, for example
    // because another instance made it in between.
    if (!platform::create_dir(st.plat, folder) && !platform::dir_exists(st.plat, folder)) {
      message(st, folder + "が作成できません。　フォルダを手動作成するか、セキュリティソフトが効いてる場合は外してみて下さい");
      a.startup_ok = 0;
      folders_ok = false;
      // The remaining folders lie under the first one, so there is no use in going on. Steps 11 to
      // 13 still run.
      break;
    }
  }

  if (folders_ok) {
    // 4. The quote character comes from the caption of menu_komma.
    if (!f.form1_read.menu_komma.caption.empty()) a.quote_char = f.form1_read.menu_komma.caption.substr(0, 1);
    // The caption only brings the quote character in and is emptied once that is copied. On a
    // second call the test above finds it empty and the character stays.
    f.form1_read.menu_komma.caption.clear();
    // 5. Presets start as copies of the defaults.
    copy_default_presets(st);
    // A start killed while it wrote the file left its temporary behind.
    platform::remove_stale_temporaries(st.plat, a.startup_ini_path, 60);
    // 6. First start: the commented default file.
    if (!platform::file_exists(st.plat, a.startup_ini_path)) {
      tolva_init_s(st, a.start_panel_mode);
      core::WaitTime_2(st, 0.6);
    }
    // 7. Read. A file that is empty, binary or unreadable is left as it is and the defaults hold.
    std::vector<std::string> lines;
    // A settings file is a few kilobytes: anything but a regular file of at most 1 MB is broken.
    const auto read = platform::read_regular_file(st.plat, a.startup_ini_path, std::int64_t(1) << 20);
    // If either test fails, lines stays empty, the parser finds nothing, and the initial values
    // from above hold.
    if (read.failure == platform::ReadFailure::none && looks_like_text(read.bytes)) {
      lines = platform::split_lines(read.bytes);
    } else {
      message(st, "起動設定ファイル " + a.startup_ini_path +
                      " を読めません（空、またはテキストではありません）。既定の設定で起動します。 / The start-up settings file " +
                      a.startup_ini_path + " cannot be read (empty or not a text file); the defaults are used.");
    }
    // The folder tests guard a language whose samples are installed incompletely; a program
    // installed without any sample folders takes the file's language line as it stands.
    const bool bare = !samples_installed(st);
    const StartupSettings s = parse_startup_settings(lines, bare || eng_check(st), bare || jap_check(st));
    // A negative value means that the file did not name a language, so the one set before the call
    // is kept.
    if (s.english >= 0) st.english_ui = s.english == 1;
    if (s.qz_mode >= 0) a.Qz_mode = std::uint8_t(s.qz_mode);
    // Comes after the file's value, so the environment wins over "qz_mode=0".
    if (edition_from_environment() == 1) a.Qz_mode = 1;
    if (!s.work_folder.empty()) a.work_folder = s.work_folder;
    // "Shoki=0" (or a digit above 3) names no row: none is checked and the view menu stays.
    if (s.start_row >= 0) a.start_row = s.start_row;
    if (s.face_factor > 0) {
      f.form1_view.men_set_combo.item_index = s.face_factor - 1;
      f.form1_view.men_set_combo.set_text(std::to_string(s.face_factor));
    }
    a.parametric = s.parametric;
    // The file's presets begin at row 2: the second node_ele_max goes to row 3. Columns without a
    // value keep the defaults copied in step 5.
    for (int c = 0; c < 6; ++c)
      for (std::size_t i = 0; i < s.capacity[c].size(); ++i) a.capa_preset[2 + i][c] = s.capacity[c][i];
    if (s.task_two) a.task_num_max = 2;
    if (s.scrip_sets) f.form1_read.scrip_sets.checked = true;
    if (s.has_panel_mode) a.start_panel_mode = s.start_panel_mode;
    if (!s.screen_size.empty()) f.form1_toprow.Edit32.set_text(s.screen_size);

    // 8. Without the profile folder the settings live in the work tree.
    const std::string pf_drive = a.program_files_dir.substr(0, 2);
    // Placed after step 7 on purpose: without that folder, any mode from the file, a negative one
    // too, is replaced by 2.
    if (!platform::dir_exists(st.plat, pf_drive + "\\Documents and Settings")) a.start_panel_mode = 2;

    // 9. Face capacity and the panel's rows.
    a.men_max = -4 * a.node_ele_max;
    f.form1_view.NER1.visible = true;
    f.form1_view.NER2.visible = false;
    f.form1_view.NER3.visible = false;

    // 10. Offer the capacity panel when the file gives presets.
    const std::size_t c0 = s.capacity[core::capa_node_ele_max].size(), c1 = s.capacity[core::capa_node_num_max].size(),
                      c2 = s.capacity[core::capa_node_ele_dat].size();
    // One value in each of the three main columns opens the panel with NER2, and two in each add
    // NER3. The default file gives two of each, so all three rows show; a file with two
    // node_ele_max but one node_num_max shows only NER2.
    if (s.parametric && c0 >= 1 && c1 >= 1 && c2 >= 1) {
      f.form1_view.Capa_set_panel.visible = true;
      f.form1_view.Capa_set_panel.font.color = gui::clBlue;
      f.form1_view.NER2.visible = true;
      f.form1_view.NER3.visible = c0 >= 2 && c1 >= 2 && c2 >= 2;
      menu_ok(st, false);
    }
    knn_set(st);
  }

  // 11. The work folder.
  if (!platform::dir_exists(st.plat, a.work_folder) && !platform::create_dirs(st.plat, a.work_folder)) {
    message(st, st.english_ui ? "Cannot create folda " + a.work_folder : "フォルダ " + a.work_folder + " を作成できません");
    // The work folder may be on another drive named in the file, so it can fail although the base
    // folders were made.
    a.startup_ok = 0;
  }
  // 12.
  f.form1_toprow.Edit22.set_text(a.work_folder);
  // 13. Start row.
  int r = a.start_row;
  if (r >= 1 && r <= 3) {
    // A start row of 3 falls back to 2 when the third row is hidden, so no invisible button gets
    // checked for it.
    if (!f.form1_view.NER3.visible) r = std::min(r, 2);
    gui::RadioButton* radios[] = {&f.form1_view.NER1, &f.form1_view.NER2, &f.form1_view.NER3};
    radios[r - 1]->set_checked(true);
    f.form1_view.hyouji.visible = false;
  }
}

}  // namespace app
