// The reader of the positional settings file: walks the table of line kinds (settings_lines.cpp),
// applying each value to its control or variable in file order, stops at the first line that has
// not the expected form, and judges whether the file is usable. Counts a file carries never index
// past the tables they name.
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/TForm1_status.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/sample_scripts.h"
#include "ui/settings_fields.h"
#include "ui/settings_positional.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// A settings file is about 20 KB; anything far larger is read only as far as this.
constexpr std::int64_t kMaxBytes = 16 << 20;

struct Lines {
  std::vector<std::string> v;
  std::size_t next = 0;
  // The next line; false at the end of the file, which stops the reading like a bad line.
  bool take(std::string& out) {
    if (next >= v.size()) return false;
    out = v[next++];
    return true;
  }
};

// Reads the kinds of line before the judgement (after_judgement false) or after it, in the
// table's order; false at the first line that has not its form or is missing.
bool read_kinds(SettingsReading& r, Lines& in, bool after_judgement) {
  std::string l;
  for (const SettingsLine& kind : settings_line_kinds()) {
    if (kind.after_judgement != after_judgement) continue;
    const int n = kind.read_count ? kind.read_count(r) : 1;
    for (int k = 1; k <= n; ++k)
      if (!in.take(l) || !kind.read(r, l, k)) return false;
    if (kind.after) kind.after(r);
  }
  return true;
}

// Slots whose script names an existing file.
int existing_scripts(State& st, int S) {
  int count = 0;
  for (int v = 1; v <= S; ++v) {
    const std::string& name = st.slots.kidou_file[std::size_t(v)];
    if (!name.empty() && platform::file_exists(st.plat, name)) ++count;
  }
  return count;
}

// A newest generation that was not usable is kept under a name that is no generation, so that
// the start falls back to the one before and nothing the user set is lost.
void put_aside(State& st, const std::string& name) {
  for (int k = 0; k < 100; ++k) {
    const std::string aside = name + (k == 0 ? ".unusable" : ".unusable" + std::to_string(k));
    if (platform::file_exists(st.plat, aside) || platform::dir_exists(st.plat, aside)) continue;
    if (platform::move_file(st.plat, name, aside)) return;
    break;
  }
  platform::delete_file(st.plat, name);
}

}  // namespace

bool has_default_scripts(State& st) {
  if ((st.app.Qz_mode ? st.settings.slots.define_QZ_kidou : st.settings.slots.define_Tvx_kidou) == nullptr) return false;
  if (installed_samples(st) >= (st.app.Qz_mode ? 3 : 20)) return true;
  // Without the samples the count cannot be met by any file: the file is read, and the user is
  // told why empty slots stay empty.
  st.forms.form1_status.StatusBar1.panels[0].text =
      st.english_ui ? "NOTE  No sample start-up scripts: empty slots stay empty."
                    : "注意　サンプル起動スクリプトなし：空きスロットは空のまま";
  return false;
}

bool Readfile_F2x(State& st, const std::string& name, std::int32_t kx) {
  const bool exists = platform::file_exists(st.plat, name) || platform::dir_exists(st.plat, name);
  if (!exists) return false;
  SettingsReading r{st};
  r.own = kx != -3;
  Lines in;
  // The dialog's handlers stay quiet while the file sets its boxes.
  const bool was_updating = st.settings.dialog_updating;
  st.settings.dialog_updating = true;
  const auto bytes = platform::read_regular_file(st.plat, name, kMaxBytes);
  bool accepted = false;
  if (bytes.failure == platform::ReadFailure::none || bytes.failure == platform::ReadFailure::too_large) {
    in.v = platform::split_lines(bytes.bytes);
    const bool reached = read_kinds(r, in, false);
    if (reached) {
      if (st.app.Qz_mode) core::call(st, st.settings.slots.define_QZ_kidou, 1);
      const int count = existing_scripts(st, r.slots);
      // The count is judged against the default scripts of the installation; a build without
      // them judges the file by its form alone, or no saved file would ever be read again.
      accepted = !has_default_scripts(st) || count >= (st.app.Qz_mode ? 3 : 20);
      if (!st.app.Qz_mode) {
        if (count <= 28)
          for (gui::Edit* e : {&st.forms.form7.Edit1, &st.forms.form7.Edit2, &st.forms.form7.Edit3})
            e->color = gui::rgb(235, 255, 255);
        if (count <= 10)
          for (int v = 1; v <= 30; ++v)
            if (!platform::file_exists(st.plat, st.slots.kidou_file[std::size_t(v)]))
              core::call(st, st.settings.slots.define_Tvx_kidou, v);
      }
      read_kinds(r, in, true);
    }
  }
  st.settings.dialog_updating = was_updating;
  if (!accepted && (kx == 3 || kx == -3)) {
    std::string text = st.english_ui ? "Please Close Tolvanrix and Restart Again."
                                     : "初期化ミスです　一旦終了後、再起動願います(三回繰返して改善されない場合、連絡願います)";
    if (kx == -3) text += "  Task 2";
    st.forms.form1_window.show();
    st.plat.dialogs.message(text);
    put_aside(st, name);
    st.app.startup_ok = 0;
    st.forms.form1_window.close();
  }
  return accepted;
}

}  // namespace ui
