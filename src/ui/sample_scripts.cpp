/*
 * Finds which sample and circuit scripts are installed by joining relative paths from fixed tables
 * to several candidate folders and asking the platform layer whether each file exists. The lookups
 * change no slot themselves; the hooks wired at the end pass their results to fill_slot, which
 * writes the path into the shared slot table. "Nothing found" is an empty string from the sample
 * lookup and "*" from the circuit lookup, so callers test the length. Folder strings carry a
 * trailing backslash because names are appended directly.
 */
#include "ui/sample_scripts.h"

#include <array>
#include <initializer_list>

#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "ui/startup_slots.h"

namespace ui {

namespace {

// Up to three variants of a slot's sample; later existing ones win.
using Variants = std::array<const char*, 3>;

// Row 0 is a placeholder so that the slot number indexes the table directly. Entries a row leaves
// out are nullptr, which readers must test for.
constexpr Variants kJapanese[kStartupSlots + 1] = {
    Variants{},
    {"デモ版起動スクリプト\\壁紙_1.kzt"},
    {"分子モデル_2\\分子モデル_2.kzt"},
    {"鉛フリーはんだデモ\\鉛フリーはんだ.kzt"},
    {"ベアリング\\ベアリング_1.kzt"},
    {"蒸気コイル\\蒸気コイル.kzt"},
    {"分子モデル\\分子モデル_1.kzt"},
    {"デモ版起動スクリプト\\十字型.kzt"},
    {"デモ版起動スクリプト\\段重ね.kzt"},
    {"デモ版起動スクリプト\\円錐_1.kzt"},
    {"デモ版起動スクリプト\\分割領域.kzt", "デモ版起動スクリプト\\シャフトと輪.kzt"},
    {"デモ版起動スクリプト\\300節点円筒モデル.kzt", "デモ版起動スクリプト\\4000節点円筒.kzt",
     "デモ版起動スクリプト\\8000節点円筒.kzt"},
    {"デモ版起動スクリプト\\1000節点円筒モデル.kzt", "デモ版起動スクリプト\\1000節点円筒.kzt"},
    {"デモ版起動スクリプト\\300節点棒モデル.kzt"},
    {"デモ版起動スクリプト\\1000節点棒モデル.kzt"},
    {"デモ版起動スクリプト\\円筒例題_CALX_NEi.kzt"},
    {"デモ版起動スクリプト\\棒モデル_NEi_CALX.kzt"},
    {"デモ版起動スクリプト\\四角穴.kzt"},
    {"デモ版起動スクリプト\\中空カムシャフト.kzt"},
    {"デモ版起動スクリプト\\簡単な筒接合.kzt", "簡単筒接合\\簡単な筒接合.kzt"},
    {"鉄筋コンクリート\\主筋補強筋_2.kzt"},
    {"デモ版起動スクリプト\\台形.kzt", "伝熱例題Front\\フィン-パイプ-FSTR.kzt"},
    {"ラジエター\\ラジエター.kzt", "レールスクリプト\\レール_N50_N60.kzt"},
    {"ラジエター2\\ラジエター2.kzt", "レールスクリプト\\PC枕木_1.kzt"},
    {"デモ版起動スクリプト\\溝-構造.kzt"},
    {"蒸気コイル\\シェル要素フィレット例.kzt"},
    {"歯車スクリプト\\歯車-1.kzt"},
    {"フレキ管_デモ\\フレキ管熱交.kzt", "モーターTVX\\SPMモーター.kzt"},
    {"多管式熱交換器\\多管式熱交換器_2.kzt"},
    {"デモ版起動スクリプト\\コア磁石.kzt"},
    {"デモ版起動スクリプト\\ピラミッド_1.kzt"},
};

// Rows are not translations of the Japanese ones: slot 30 is the pyramid there and Gear_1 here.
// Changing a slot in one table therefore says nothing about the other.
constexpr Variants kEnglish[kStartupSlots + 1] = {
    Variants{},
    {"Demo_Script\\kabegami_1.kzt"},
    {"Molecular_script\\Molecular_Model.kzt"},
    {"BGA\\BGA_1.kzt"},
    {"BEARing\\BeaRing_1.kzt"},
    {"Vaper_coiL\\Vaper_coiL.kzt"},
    {"Molecular_script_2\\Molecular_Model_2.kzt"},
    {"Demo_Script\\cross.kzt"},
    {"Demo_Script\\Box_Layered.kzt"},
    {"Heat_exchanger_e\\Heatex_2.kzt"},
    {"Demo_Script\\Rall_shaft.kzt"},
    {"Demo_Script\\300_ent.kzt", "Demo_Script\\4000_ent.kzt"},
    {"Demo_Script\\1000_ent.kzt"},
    {"Demo_Script\\300_Bar.kzt", "Demo_Script\\2000_Bar.kzt"},
    {"Demo_Script\\1000_bar.kzt"},
    {"Demo_Script\\Ent_CALX_NEi.kzt"},
    {"Demo_Script\\Bar_NEi_CALX.kzt"},
    {"Demo_Script\\box_1.kzt"},
    {"Demo_Script\\camm_shaft.kzt"},
    {"Demo_Script\\Pipe_connect.kzt"},
    {"Rainforced_concrete\\Rainforced_concrete.kzt"},
    {"FIN_Pipe\\Fin_Pipe_FSTR.kzt"},
    {"rail_Script\\RaiL_N50_N60.kzt"},
    {"rail_Script\\PC_rail.kzt"},
    {"demo_script\\channel.kzt"},
    {"motor_script\\SPM_Motor.kzt"},
    {"Demo_Script\\Magnet_1.kzt"},
    {"Demo_Script\\Piramid_1.kzt"},
    {"Demo_Script\\Divided_Area.kzt"},
    {"Demo_Script\\conic_1.kzt"},
    {"Gear_1\\Gear_1.kzt"},
};

// Circuit scripts 1..4, oldest version first.
const std::initializer_list<const char*> kCircuits[5] = {
    {},
    {"1回路-Ver5\\1回路-Ver5.kzt", "1回路-Ver6\\1回路-Ver6F.kzt", "1回路-Ver6G\\1回路-Ver6G.kzt",
     "1回路-Ver6H\\1回路-Ver6H.kzt", "1回路-Ver6J\\1回路-Ver6J.kzt"},
    {"2回路-Ver4\\2回路-Ver4.kzt", "2回路-Ver5\\2回路-Ver5F.kzt", "2回路-Ver6H\\2回路-Ver6H.kzt",
     "2回路-Ver6J\\2回路-Ver6J.kzt"},
    {"12回路-Ver3G\\12回路-Ver3G.kzt", "12回路-Ver4E\\12回路-Ver4E.kzt", "12回路-Ver6\\12回路-Ver6F.kzt",
     "12回路-Ver6G\\12回路-Ver6G.kzt", "12回路-Ver6H\\12回路-Ver6H.kzt", "12回路-Ver6J\\12回路-Ver6J.kzt"},
    {"1回路SUS-Ver1H\\1回路SUS-Ver1H.kzt", "1回路SUS-Ver1J\\1回路SUS-Ver1J.kzt"},
};

// Order matters in the opposite sense to the script tables: the first source that exists is copied
// and the search ends.
constexpr const char* kAnsysSources[] = {"1回路-Ver6\\batch_make_ansys.txt", "1回路-Ver6H\\batch_make_ansys.txt",
                                         "1回路-Ver6J\\batch_make_ansys.txt"};

// The folder above a folder given with a trailing backslash ("Z:\a\b\" gives "Z:\a\"); empty
// when there is none.
std::string parent_folder(const std::string& dir) {
  if (dir.size() < 2) return {};
  // The search starts at size - 2 to step over the trailing backslash. "Z:\a\" has length 5, so it
  // starts at index 3, finds index 2 and gives "Z:\"; "Z:\" itself has no earlier backslash and
  // gives an empty string.
  const auto cut = dir.rfind('\\', dir.size() - 2);
  return cut == std::string::npos ? std::string() : dir.substr(0, cut + 1);
}

// An unknown base folder gives no candidate: a bare relative name would be looked up in the
// process's own folder.
bool exists_below(State& st, const std::string& base, const char* rel) {
  return !base.empty() && platform::file_exists(st.plat, base + rel);
}

// Puts a found script into the slot; a slot without one keeps what it had (it counts as
// unregistered either way, and a path the user chose is not thrown away).
void fill_slot(State& st, std::int32_t i, const std::string& found) {
  if (i < 1 || i > kStartupSlots) return;
  // The length test rejects both "not found" results, the empty string and "*".
  if (found.size() > 1) st.slots.kidou_file[std::size_t(i)] = found;
}

}  // namespace

std::string program_folder(const State& st) {
  const std::string& exe = st.plat.env.exe_path;
  const auto slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  // A program directly under the root has its slash at index 0; keeping one character passes "/"
  // instead of an empty path.
  auto win = platform::linux_to_windows_path(exe.substr(0, slash == 0 ? 1 : slash));
  if (!win) return {};
  std::string dir = *win;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::string define_Tvx_kidou(State& st, std::int32_t i) {
  if (i < 1 || i > kStartupSlots) return {};
  const std::string prog = program_folder(st);
  const std::string& pf = st.app.program_files_dir;
  // Bases run from lowest to highest priority, since the last hit wins: parent folder, Ver15H,
  // Ver15J, then the program's own folder. An empty base is skipped, which is how the program's
  // folder drops out when the version label contains "15H".
  const std::string bases[4] = {parent_folder(prog), pf.empty() ? std::string() : pf + "\\TVX_Ver15H\\",
                                pf.empty() ? std::string() : pf + "\\TVX_Ver15J\\",
                                st.app.version_label.find("15H") != std::string::npos ? std::string() : prog};
  const Variants& row = (st.english_ui ? kEnglish : kJapanese)[i];
  std::string found;
  // The base outranks the variant: a first variant in a later base replaces a third variant found
  // in an earlier one.
  for (const std::string& base : bases)
    for (const char* rel : row)
      if (rel && exists_below(st, base, rel)) found = base + rel;
  return found;
}

std::string define_QZ_kidou(State& st, std::int32_t i) {
  const bool install = i == -1;
  if (!install && (i < 1 || i > 4)) return "*";
  const std::string prog = program_folder(st);
  const std::string up = parent_folder(prog);
  std::string target;
  if (install) {
    const std::string& pf = st.app.program_files_dir;
    // At least three characters are needed because the target is built from the drive part, such
    // as "C:\".
    if (pf.size() < 3) return "*";
    target = pf.substr(0, 3) + "TOLVATEMP\\TOLVANRIX\\batch_make_ansys.txt";
  }
  std::string found = "*";
  const int passes = st.app.bit64 ? 2 : 1;
  // Because found survives from one root to the next, the k == 0 test also ends the search as soon
  // as an earlier root has matched. So the (x86) folder goes before the 64-bit one and family 1
  // before family 2, while inside one root the last match wins.
  for (int family = 1; family <= 3; ++family)
    for (int pass = 1; pass <= passes; ++pass) {
      std::string root = pass == 1 ? st.app.program_files_x86 : st.app.program_files_64;
      // Family 3 looks for the version folders beside the program's own folder, so its root is the
      // same in both passes.
      if (family == 3) root = up;
      else if (!root.empty()) root += family == 1 ? "\\QZ_Ovant\\" : "\\Tolvanrix\\";
      for (int k = 0; k <= 5; ++k) {
        static constexpr const char* versions[4] = {"QZ_Ver15F\\", "QZ_Ver15G\\", "QZ_Ver15H\\", "QZ_Ver15J\\"};
        // k = 2..5 maps to versions[0..3]. An unknown root gives an empty folder, which
        // exists_below rejects.
        const std::string folder = k == 0 ? prog : k == 1 ? up : root.empty() ? std::string() : root + versions[k - 2];
        if (install) {
          for (const char* rel : kAnsysSources) {
            // An existing target is left alone, so a batch file already in place is not
            // overwritten.
            if (!exists_below(st, folder, rel) || platform::file_exists(st.plat, target)) continue;
            st.plat.dialogs.message("ANSYS用バッチ編集ファイル " + target + " を作成します");
            platform::copy_file(st.plat, folder + rel, target, true);
            return "*";
          }
          // Installing never reaches kCircuits[i] below, where i = -1 would be out of range.
          continue;
        }
        for (const char* rel : kCircuits[i])
          if (exists_below(st, folder, rel)) found = folder + rel;
        // A script beside the program wins over every install folder.
        if (k == 0 && found.size() > 5) return found;
      }
    }
  return found;
}

int kidou_check(State& st) {
  int n = 0;
  for (int k = 1; k <= kStartupSlots; ++k) {
    const std::string& f = st.slots.kidou_file[std::size_t(k)];
    if (f.size() >= 10 && platform::file_exists(st.plat, f)) ++n;
  }
  return n;
}

// A line without the separator leaves both stored scripts as they were.
void set_sub_file(State& st, std::int32_t k, const std::string& line) {
  if (k < 1 || k > kStartupSlots) return;
  static const std::string sep = "_$$_";
  const auto a = line.find(sep);
  if (a == std::string::npos) return;
  const auto b = line.find(sep, a + sep.size());
  auto& sub = st.slots.kidou_sub_file[std::size_t(k)];
  sub[1] = line.substr(0, a);
  // Without a second separator the rest of the line is taken; otherwise anything after it is
  // dropped. For "A_$$_B_$$_C", a = 1 and b = 6, so the length is 6 - 1 - 4 = 1 and the result is
  // "B".
  sub[2] = line.substr(a + sep.size(), b == std::string::npos ? std::string::npos : b - a - sep.size());
}

const char* sample_relative_path(bool english, int i, int v) {
  if (i < 1 || i > kStartupSlots || v < 1 || v > 3) return nullptr;
  return (english ? kEnglish : kJapanese)[i][std::size_t(v - 1)];
}

// Each call probes the disk again through the lookups and leaves the registered slots untouched.
int installed_samples(State& st) {
  int n = 0;
  if (st.app.Qz_mode) {
    // "Not found" is "*" here, so the test is for more than one character, not for an empty
    // string.
    for (int i = 1; i <= 3; ++i)
      if (define_QZ_kidou(st, i).size() > 1) ++n;
    return n;
  }
  for (int i = 1; i <= kStartupSlots; ++i)
    if (!define_Tvx_kidou(st, i).empty()) ++n;
  return n;
}

void attach_sample_scripts(State& st) {
  auto& sl = st.settings.slots;
  sl.define_Tvx_kidou = [](State& s, std::int32_t i) { fill_slot(s, i, define_Tvx_kidou(s, i)); };
  sl.define_QZ_kidou = [](State& s, std::int32_t i) {
    const std::string found = define_QZ_kidou(s, i);
    // With i = -1 the call is made only for its copying of the template, and no slot is filled.
    if (i >= 1) fill_slot(s, i, found);
  };
}

}  // namespace ui
