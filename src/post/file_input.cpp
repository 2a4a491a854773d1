#include "post/file_input.h"

#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "script/messages.h"
#include "script/table_file.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"
#include "import/abaqus_reader.h"
#include "import/adventure_reader.h"
#include "import/atlas_reader.h"
#include "import/frontistr_reader.h"
#include "import/marc_reader.h"
#include "import/nastran_reader.h"
#include "import/nisa_reader.h"
#include "post/frontistr_result.h"
#include "view/surface_sets.h"

namespace post {

namespace {

// The kinds of file the command hands on, each to its own reader.
enum class Reader { Table, Temperature, Marc, Nisa, Nastran, Abaqus, Atlas, FrontMesh, Adventure };

struct ReaderRow {
  Reader kind;
  void (*text)(State&, std::int32_t, const std::string&);  // script-side files (line index, path)
  void (*deck)(State&, const std::string&, bool);           // model decks (path, node-only check)
};

constexpr ReaderRow kReaders[] = {
    {Reader::Table, &script::Read_table, nullptr},
    {Reader::Temperature, &script::read_Temperature, nullptr},
    {Reader::Marc, nullptr, &importer::Read_Marc_file},
    {Reader::Nisa, nullptr, &importer::Read_nisa_file},
    {Reader::Nastran, nullptr, &importer::Read_NEi_file},
    {Reader::Abaqus, nullptr, &importer::Read_aba_file},
    {Reader::Atlas, nullptr, &importer::Read_atlas_file},
    {Reader::FrontMesh, nullptr, &importer::Read_frontistr_inFile},
    {Reader::Adventure, nullptr, &importer::Read_Adventure_inFile},
};

// The text between a pair of quotes that begins and ends it, first double quotes, then
// apostrophes.
std::string unquote(std::string s) {
  for (char q : {'"', '\''})
    if (s.size() >= 2 && s.front() == q && s.back() == q) s = s.substr(1, s.size() - 2);
  return s;
}

bool begins(const std::string& s, const char* head) { return s.starts_with(head); }

// The script being run is the run's first script or the script of slot 2 to 5.
bool top_level_script(const State& st) {
  const auto& rs = st.script.run;
  const auto& v = st.script.messages.Vname;
  const std::string& now = rs.macro_file_now;
  if (now.empty()) return false;
  if (v.size() > 1 && now == v[1]) return true;
  for (int slot = 2; slot <= 5; ++slot)
    if (now == rs.macro_file[std::size_t(slot)]) return true;
  return false;
}

// The labels the dialog's filter gets in front of it, each before what is there already.
std::string dialog_filter(const std::string& ext, const std::string& name, bool marc, bool& front_result) {
  std::string filter = "Input files (*" + ext + ")|*" + ext;
  auto label = [&](const char* text) { filter = text + filter; };
  if (ext == ".nis") label("Nisa ");
  if (ext == ".nas") label("Nastran ");
  if (ext == ".msh" && begins(name, "front")) label("FrontISTR ");
  if (ext == ".msh" && begins(name, "adv")) label("Adventure ");
  if (ext == ".inp") {
    label("Nastran ");
    if (begins(name, "aba")) label("Abaqus ");
    if (begins(name, "cal")) label("CalculiX ");
    if (begins(name, "fro")) {
      label("Frontistr ");
      front_result = true;
    }
  }
  if (marc) label("Marc ");
  return filter;
}

// Hands the file to its reader. False when the reader reported a failure.
bool read_with(State& st, std::int32_t i, Reader kind, const std::string& path) {
  for (const ReaderRow& row : kReaders) {
    if (row.kind != kind) continue;
    const bool error_before = st.script_error;
    if (row.text)
      row.text(st, i, path);
    else
      row.deck(st, path, false);
    return error_before || !st.script_error;
  }
  return false;
}

}  // namespace

void input_infile(State& st, std::int32_t i) {
  const auto& items = st.script.script_items;

  // 1. No period in the name: the extension is item 2.
  if (items[1].find('.') != std::string::npos) {
    script::say(st, i, "ERROR ERROR use of period is not acceptable " + items[1] + " " + items[2],
                "エラー(1) スペルに問題があります ピリオド使用不可です" + items[1] + " " + items[2]);
    return;
  }
  // 2. Only the run's own scripts read files.
  if (!top_level_script(st)) {
    const auto& v = st.script.messages.Vname;
    const std::string main_file = v.size() > 1 ? v[1] : std::string();
    script::say(st, i, "ERROR ERROR input_File can be used only at 1st Script file  " + st.script.run.macro_file_now,
                "エラー(2) 　「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。" +
                    st.script.run.macro_file_now + " " + main_file);
    return;
  }
  // 3. Quotes.
  const std::string name = unquote(items[1]);
  const std::string ext = core::lower_ascii(unquote(items[2]));
  const std::string kind = core::lower_ascii(unquote(items[3]));
  const std::string item4 = core::lower_ascii(items[4]);
  // The name and the extension stay inside the folder the command reads from.
  if ((name + ext).find_first_of("\\/:") != std::string::npos) {
    script::say(st, i, "ERROR ERROR File name must not contain a folder " + name + ext,
                "エラー　ファイル名にフォルダは指定できません " + name + ext);
    return;
  }

  // 4. Path and kind.
  const std::string& folder = st.script.run.macro_path;
  std::string path = folder + "\\" + name + ext;
  const bool temperature = ext == ".txt" && begins(kind, "node") && (kind.ends_with("ondo") || kind.ends_with("temp"));
  bool recognised = ext == ".nis" || ext == ".nas" || ext == ".dat" || ext == ".inp" || ext == ".msh" || temperature;

  // 5. Table data file.
  if ((ext == ".txt" || ext == ".csv") && core::lower_ascii(name).find("table") != std::string::npos) {
    if (kind == "work") path = st.app.work_folder + "tolvanrix\\" + name + ext;
    if (platform::file_exists(st.plat, path)) {
      read_with(st, i, Reader::Table, path);
      return;
    }
    const bool note_only = items[4] == "1";
    script::say(st, i, (note_only ? "" : "Error ") + std::string("Omit Reading data file. Because of no Table Data File ") + path,
                (note_only ? "" : "エラー ") + std::string("Tableファイル") + path + "が存在しないので、処理を飛ばします");
    return;
  }

  // 6. Atlas grid file: the name without extension.
  const bool atlas = kind == "atlas" && (ext.empty() || ext == "*");
  if (atlas) {
    recognised = true;
    path = folder + "\\" + name;
  }

  // 7. The file chosen in the dialog.
  bool front_result = false;
  if (kind == "gui" || item4 == "gui") {
    auto& f2 = st.forms.form2;
    auto& dialog = f2.OpenDialog1;
    dialog.default_ext = unquote(items[2]);
    dialog.filter = dialog_filter(ext, core::lower_ascii(name), kind == "marc" || item4 == "marc", front_result);
    dialog.filter_index = 1;
    if (!st.app.data_path.empty() && platform::dir_exists(st.plat, st.app.data_path))
      f2.SaveDialog1.initial_dir = st.app.data_path;
    if (!dialog.execute()) {
      script::say(st, i, "ERROR ERROR File Please Sellect Data File", "エラー、GUI　でデータを指定願います");
      return;
    }
    path = dialog.file_name;
  }

  // 8. The file must exist and be of a known kind.
  if (!platform::file_exists(st.plat, path)) {
    script::say(st, i, "ERROR ERROR File " + path + " does not exist", "エラー、(3) ファイル " + path + " が存在しません。");
    return;
  }
  if (!recognised) {
    script::say(st, i, "ERROR ERROR File name does not proper", "エラー、拡張子指定が不適切です");
    return;
  }

  // 9. The emergency stop panel while the reader runs; the heat-exchanger edition runs without it.
  if (!st.app.Qz_mode) st.forms.form1_view.kinkyuu_panel_ST.visible = true;

  // 10. The reader of the kind.
  if (front_result) {
    if (!Read_Front_Datafile_a(st, i, path)) return;
    st.forms.form13.Data_Type.set_text("FrontISTR");
  } else {
    Reader reader = Reader::Abaqus;
    if (temperature) reader = Reader::Temperature;
    else if (atlas) reader = Reader::Atlas;
    else if (ext == ".dat") reader = Reader::Marc;
    else if (ext == ".nis") reader = Reader::Nisa;
    else if (ext == ".nas") reader = Reader::Nastran;
    else if (ext == ".msh") {
      if (begins(kind, "front")) reader = Reader::FrontMesh;
      else if (begins(kind, "adv")) reader = Reader::Adventure;
      else if (!begins(kind, "cal")) {
        script::say(st, i, "ERROR ERROR    3rd item must be set to  Frontsitr otherwise Adventure",
                    "エラー、入力3番目で　Frontsitr Adventure　指定願います");
        return;
      }
    }
    // A reader that failed has said why; the file was not read.
    if (!read_with(st, i, reader, path)) return;
  }

  // 11.
  view::neset_visible(st);
  script::say(st, i, "Reading　Data file (" + path + ")　has finished", "ファイル　　" + path + "　を、読込みました。");
}

}  // namespace post
