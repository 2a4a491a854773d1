// The parameter files: their number forms and layout, both files of a save, the read back with
// its version gates, the refusal of bad files, and the round trip.
#include "ui/param_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/selection_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "ui/param_state.h"
#include "ui/startup_slots.h"

namespace {

namespace fs = std::filesystem;

const char* const kScript =
    "param_file,\"_cant_pa.txt\"\n"
    "const,xa,1.5\nconst,xb,-1.5\nconst,xc,1e-101\nconst,xd,-1e-13\nconst,ne,10\n"
    "temp,tv,2.5\n"
    "para_change,\"k1\",xa,xb\npara_change,\"k2\",xc,,xd\npara_change,\"k3\",ne\n"
    "end\n";

std::vector<std::string> lines_of(const std::string& text) { return platform::split_lines(text);
}

// The Windows name of a Linux path (drive Z: is the root).
std::string zpath(const std::string& linux_path) {
  std::string w = "Z:";
  for (char c : linux_path) w += c == '/' ? '\\' : c;
  return w;
}

struct Files {
  std::unique_ptr<State> st;
  std::string root;
  explicit Files(const std::string& name, int capacity = 2000) {
    st = make_work_folder_state(name, true, capacity);
    root = st->plat.env.root;
  }
  std::string path(const std::string& windows_tail) const { return root + "/C/TOLVATEMP/" + windows_tail;
}
  void write(const std::string& tail, const std::string& bytes) const { std::ofstream(path(tail), std::ios::binary) << bytes;
}
  std::string read(const std::string& tail) const {
    std::ifstream in(path(tail), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool shown(const std::string& part) const {
    for (const auto& d : st->plat.dialogs.shown)
      if (d.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool error_shown() const {
    for (const auto& d : st->plat.dialogs.shown)
      if (d.text.rfind("ERROR", 0) == 0) return true;
    return false;
  }
};

// The number forms byte for byte, and the layout of both files.
TEST(ParamFile, NumberFormsAndLayout) {
  Files f("param_file_forms");
  State& st = *f.st;
  run_script(st, kScript);
  ASSERT_FALSE(st.script_error);
  st.app.save_file_name[1] = "C:\\TOLVATEMP\\model.inp";
  st.param.para_item_kihon[1][1] = 10;
  st.param.para_item_kihon[1][2] = -10;
  const auto full = lines_of(ui::para_file_text(st, "C:\\TOLVATEMP\\model_Pam.txt", false));
  ASSERT_GE(full.size(), 20u);
  // The view-button captions as the view control window shows them, each closed by a quote.
  std::string captions = "\"";
  for (const char* p : {"Panel13", "Panel14", "Panel11", "Panel12", "Panel09", "Panel10"})
    captions += st.forms.form7.control(p).caption + "\"";
  EXPECT_EQ(full[0], ",3,0,-1.43063,C:\\TOLVATEMP\\model.inp,_cant_pa.txt,12," + captions + ",0,");
  // The English interface names them in English (the run reset's captions).
  EXPECT_EQ(captions, "\"Front\"Back\"Left\"Righy\"Top\"Buttom\"");
  EXPECT_EQ(full[3], "\"k1\",xa,1.500000E+00,xb,-1.50000E+00,");
  EXPECT_EQ(full[4], "\"k2\",xc,0.000000E+00,xd,-1.00000E-13,");
  EXPECT_EQ(full[5], "\"k3\",ne,1.000000E+01,");
  EXPECT_EQ(full[6], "座標許容値,1.000000E-02,,-1,-1,,0.000000E+00,");
  EXPECT_EQ(full[7], ",2,5,0,");  // the run's own variable yomikomi and tv
  EXPECT_EQ(full[8], "1.500000E+00,xa");
  EXPECT_EQ(full[9], "-1.50000E+00,xb");
  EXPECT_EQ(full[10], "0.000000E+00,xc");
  EXPECT_EQ(full[11], "-1.00000E-13,xd");
  EXPECT_EQ(full[12], "1.000000E+01,ne");
  EXPECT_EQ(full[14], "2.500000E+00,tv");
  EXPECT_EQ(full[15], "拘束,0000000000");
  EXPECT_EQ(full[15].size(), 15u);
  EXPECT_EQ(full[16], "節点要素セット,00000000,00000000,00000000,");
  EXPECT_EQ(full[17], "kjyousu");
  EXPECT_EQ(full[18].substr(0, 28), "00001,1.0000E+01,-1.000E+01,");
  EXPECT_EQ(full[18].size(), 116u);
  EXPECT_EQ(full[21], "-1");  // the derived-name combo has no item chosen
  ASSERT_EQ(full.size(), 22u + 15u);
  EXPECT_EQ(full[22].substr(0, 12), "00001,00001,");
  EXPECT_EQ(full[22].size(), 342u);
  EXPECT_EQ(full.back().substr(0, 12), "00005,00003,");
  // The ending file: the version positive, no arrays, constraints or sets.
  const auto ending = lines_of(ui::para_file_text(st, "C:\\TOLVATEMP\\model_cant_pa.txt", true));
  EXPECT_EQ(ending[0].substr(0, 13), ",3,0,1.43063,");
  EXPECT_EQ(ending[7], ",2,5,0,");
}

// The tolerance line carries the imported exchanger model: its file name, its placement (only in
// the heat-exchanger edition and when its model file stands beside the design data; the left
// button wins), the join mode's item and the join edit.
TEST(ParamFile, ToleranceLineCarriesTheImport) {
  Files f("param_file_import");
  State& st = *f.st;
  run_script(st, kScript);
  fs::create_directories(f.path("d"));
  f.write("d/imp.qui", "x");
  st.heatx.Qv_data_file = "C:\\TOLVATEMP\\d\\x.qui";
  auto& fb = st.forms.form1_build;
  auto& fm = st.forms.form1_menus;
  fb.ComboBox10.item_index = 1;
  fb.Edit43.set_text("2.5");
  struct Case {
    bool edition;
    const char* name;
    bool ticked, right, left;
    int placement;
  };
  const Case cases[] = {{false, "imp", true, true, false, -1}, {true, "", true, true, false, -1},
                        {true, "gone", true, true, false, -1}, {true, "imp", false, true, true, 0},
                        {true, "imp", true, false, false, 0},  {true, "imp", true, true, false, 1},
                        {true, "imp", true, false, true, 2},   {true, "imp", true, true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.placement));
    st.app.Qz_mode = c.edition ? 1 : 0;
    fb.fname_torikomi.caption = c.name;
    st.forms.form1_choices.CheckBox1.set_checked(c.ticked);
    fm.migi.bevel_outer = c.right ? gui::bvLowered : gui::bvRaised;
    fm.hida.bevel_outer = c.left ? gui::bvLowered : gui::bvRaised;
    const auto full = lines_of(ui::para_file_text(st, "C:\\TOLVATEMP\\model_Pam.txt", false));
    st.app.Qz_mode = 0;
    ASSERT_GE(full.size(), 7u);
    EXPECT_EQ(full[6], "座標許容値,1.000000E-02," + std::string(c.name) + "," + std::to_string(c.placement) + ",1,2.5,0.000000E+00,");
  }
}

// Both files of a save; the failure of one is reported and leaves no half file; the previous
// ending's file of the same length goes unless its extension is upper case.
TEST(ParamFile, BothFilesOfASave) {
  Files f("param_file_both");
  State& st = *f.st;
  run_script(st, kScript);
  st.app.save_file_name[1] = "C:\\TOLVATEMP\\model.inp";
  auto& pw = st.script.param_window;
  f.write("model_cant_pb.txt", "old");
  pw.para_file_ext[1] = "_cant_pb.txt";
  ASSERT_TRUE(ui::Write_combo_jyousuu(st, 1));
  EXPECT_TRUE(fs::exists(f.path("model_cant_pa.txt")));
  EXPECT_TRUE(fs::exists(f.path("model_Pam.txt")));
  EXPECT_FALSE(fs::exists(f.path("model_cant_pb.txt")));
  EXPECT_EQ(st.forms.form13.Edit29.text(), "model");
  f.write("model_cant_pb.TXT", "kept");
  pw.para_file_ext[1] = "_cant_pb.TXT";
  ASSERT_TRUE(ui::Write_combo_jyousuu(st, 1));
  EXPECT_TRUE(fs::exists(f.path("model_cant_pb.TXT")));
  // An ending that ends with _Pam.txt is a full file.
  EXPECT_EQ(lines_of(ui::para_file_text(st, "C:\\TOLVATEMP\\x_Pam.txt", true))[7], ",2,5,0,");
  // A folder that does not exist: reported with the name, false, nothing written.
  st.app.save_file_name[1] = "C:\\TOLVATEMP\\nofolder\\model.inp";
  EXPECT_FALSE(ui::Write_combo_jyousuu(st, 1));
  EXPECT_TRUE(f.shown("ERROR The parameter file C:\\TOLVATEMP\\nofolder\\model_cant_pa.txt"));
  EXPECT_FALSE(fs::exists(f.path("nofolder")));
}

// Every value comes back as the double its text denotes; up to 7 significant digits (6 when
// negative) that is the value written, bit for bit (-0 as +0); a file read and written again
// is the same file.
TEST(ParamFile, RoundTrip) {
  const double values[] = {0.1, 2.5, 1e-13, -1e-13, 123456.7, 1e99, 1e100, 1e-100, 1e-101, -0.0, -2.71828, 3.141593};
  Files f("param_file_round");
  State& st = *f.st;
  const std::string script = "param_file,\"_cant_pa.txt\"\nconst,xv,1\ntemp,tv,2\npara_change,\"k\",xv\nend\n";
  for (double v : values) {
    SCOPED_TRACE(v);
    run_script(st, script);
    ASSERT_FALSE(st.script_error);
    st.app.save_file_name[1] = "C:\\TOLVATEMP\\r.inp";
    st.script.names.param_values[1] = v;
    st.script.names.script_var_values[2] = -v;
    ASSERT_TRUE(ui::Write_combo_jyousuu(st, 1));
    const std::string first = f.read("r_Pam.txt");
    // A fresh start: the script, then the file.
    Files g("param_file_round2");
    State& s2 = *g.st;
    run_script(s2, script);
    s2.app.save_file_name[1] = "C:\\TOLVATEMP\\r.inp";
    ASSERT_TRUE(ui::Read_para_File(s2, zpath(f.path("r_Pam.txt")), false));
    const double back = s2.script.names.param_values[1];
    const std::string text = lines_of(first)[6].substr(0, lines_of(first)[6].find(','));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr))) << text;
    const double expect = std::fabs(v) <= 1e-100 ? 0.0 : v;
    if (std::fabs(v) < 1e99 || v == 1e99) { EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(expect + 0.0)); }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s2.script.names.script_var_values[2]),
              std::bit_cast<std::uint64_t>(std::strtod(lines_of(first)[8].c_str(), nullptr)));
    EXPECT_EQ(ui::para_file_text(s2, "C:\\TOLVATEMP\\r_Pam.txt", false).substr(first.find("\r\n")),
              first.substr(first.find("\r\n")));
  }
}

// The version gates on fixtures of each version.
TEST(ParamFile, VersionGates) {
  Files f("param_file_gates");
  State& st = *f.st;
  run_script(st, "const,xa,1\nconst,xb,2\npara_change,\"k\",xa,xb\nend\n");
  const std::string script = st.script.run.macro_file[1];
  ASSERT_FALSE(script.empty());
  const std::string body = script + "\r\n\r\n\"k\",xa,5.000000E+00,xb,6.000000E+00,\r\n座標許容値,2.000000E-02,,-1,-1,,0.000000E+00,\r\n"
                           ",0,2,0,\r\n7.000000E+00,xa\r\n8.000000E+00,xb\r\n";
  struct Case {
    const char* version;
    double xa, tol;
  };
  // At most 1.3024 only the header; above it the entries and tolerance; from 1.3308 the
  // parameters, which up to 1.33178 are taken from the entries.
  const Case cases[] = {{"1.3024", 1, 0.01}, {"1.33", 5, 0.02}, {"1.3308", 5, 0.02}, {"1.34", 7, 0.02}, {"-1.43063", 7, 0.02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    run_script(st, "const,xa,1\nconst,xb,2\npara_change,\"k\",xa,xb\nend\n");
    f.write("g.txt", ",1,0," + std::string(c.version) + ",,,12,\"\",0,\r\n" + body);
    ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\g.txt", false));
    EXPECT_DOUBLE_EQ(st.script.names.param_values[1], c.xa);
    EXPECT_DOUBLE_EQ(st.mesh.sel.sel_tolerance, c.tol);
    EXPECT_DOUBLE_EQ(st.param.para_file_version, std::fabs(std::atof(c.version)));
  }
}

// A file of this program's version around a parameter xa and the given sections after it.
std::string file_of(const std::string& script, const std::string& version, const std::string& entries,
                    const std::string& after_params, int entry_count = 1) {
  return "," + std::to_string(entry_count) + ",0," + version + ",C:\\TOLVATEMP\\m.inp,_cant_pa.txt,12,\"*\",0,\r\n" + script +
         "\r\n\r\n" + entries + "座標許容値,1.000000E-02,,-1,-1,,0.000000E+00,\r\n,0,1,0,\r\n5.000000E+00,xa\r\n" + after_params;
}

// Bad files change nothing and say which line is wrong.
TEST(ParamFile, BadFilesChangeNothing) {
  Files f("param_file_bad");
  State& st = *f.st;
  const std::string good_script = "const,xa,1\npara_change,\"k\",xa\nend\n";
  run_script(st, good_script);
  const std::string script = st.script.run.macro_file[1];
  const std::string entry = "\"k\",xa,5.000000E+00,\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool design;
  };
  const Case cases[] = {
      {"truncated entries", file_of(script, "1.43063", entry, "", 3).substr(0, 120), false},
      {"wrong version", file_of(script, "9.9", entry, ""), false},
      {"counts beyond the lines", ",1,0,1.43063,,,12,\"*\",0,\r\n" + script + "\r\n\r\n" + entry +
                                      "座標許容値,1.000000E-02,\r\n,0,3,0,\r\n5.000000E+00,xa\r\n", false},
      {"non-numeric parameter", file_of(script, "1.43063", entry, "").replace(file_of(script, "1.43063", entry, "").find("5.000000E+00,xa"), 12, "five"), false},
      {"non-numeric entry value", file_of(script, "1.43063", "\"k\",xa,abc,\r\n", ""), false},
      {"binary garbage", std::string("\x01\x02\xff\xfe,1,0,1.43063\r\n\x00\x07", 16), false},
      {"UTF-8 text", ",1,0,1.43063,,,12,\"*\",0,\r\n" + script + "\r\n\r\n" + entry +
                         "\xE5\xBA\xA7\xE6\xA8\x99\xE8\xA8\xB1\xE5\xAE\xB9\xE5\x80\xA4,1.000000E-02,\r\n", false},
      {"design data of another folder", file_of(script, "1.43063", entry, "").replace(
           file_of(script, "1.43063", entry, "").find("\r\n\r\n") + 2, 0, "Z:\\elsewhere\\d.qui"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_script(st, good_script);
    st.plat.dialogs.shown.clear();
    f.write("bad_cant_pa.txt", c.bytes);
    const std::int32_t nodes = st.model.node_count;
    EXPECT_FALSE(ui::Read_para_File(st, "C:\\TOLVATEMP\\bad_cant_pa.txt", c.design));
    EXPECT_TRUE(f.error_shown());
    EXPECT_TRUE(f.shown("bad_cant_pa.txt line ")) << (st.plat.dialogs.shown.empty() ? "" : st.plat.dialogs.shown[0].text);
    EXPECT_DOUBLE_EQ(st.script.names.param_values[1], 1);
    EXPECT_EQ(st.script.run.macro_file[1], script);
    EXPECT_EQ(st.model.node_count, nodes);
  }
}

// A script line naming a script that no longer exists: the script shown stays registered and
// every section after it is still read, without a message.
TEST(ParamFile, AMissingScriptIsOnlyNotRegistered) {
  Files f("param_file_noscript");
  State& st = *f.st;
  run_script(st, "const,xa,1\npara_change,\"k\",xa\nend\n");
  const std::string script = st.script.run.macro_file[1];
  st.plat.dialogs.shown.clear();
  f.write("n_cant_pa.txt", file_of("Z:\\nowhere\\x.kzt", "1.43063", "\"k\",xa,6.000000E+00,\r\n", ""));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\n_cant_pa.txt", false));
  EXPECT_FALSE(f.error_shown());
  EXPECT_EQ(st.script.run.macro_file[1], script);
  EXPECT_DOUBLE_EQ(st.script.param_window.para_item_value[1][1], 6);  // the entry line
  EXPECT_DOUBLE_EQ(st.mesh.sel.sel_tolerance, 0.01);                 // the tolerance line
  EXPECT_DOUBLE_EQ(st.script.names.param_values[1], 5);              // the parameter line
}

// The mended reads: the basic values, derived name and repeats of this program's files; a value
// of 1e100 or more; set rows as entity indices; more than 100 entries; a window held to the
// screen; a constraint line of another length; sets beyond the capacity; comparison mode.
TEST(ParamFile, MendedReads) {
  Files f("param_file_mends", 200);
  State& st = *f.st;
  const std::string good = "const,xa,1\ntemp,window_x,1\npara_change,\"k\",xa\n"
                           "node,1,0,0,0\nnode,2,1,0,0\nnode,3,1,1,0\nelem,1,2,3\nelem,1,3,2\nend\n";
  run_script(st, good);
  std::string said;
  for (const auto& m : messages(st)) said += m + "\n";
  ASSERT_FALSE(st.script_error) << said;
  ASSERT_EQ(st.model.elem_count, 2);
  // Elements numbered 7 and 9: no element is numbered 1.
  st.model.elem_attr[1][4] = 7;
  st.model.elem_attr[2][4] = 9;
  const std::string script = st.script.run.macro_file[1];
  const std::string entry = "\"k\",xa,1.000000E+100,\r\n";
  std::string tail = "kjyousu\r\n00001,";
  for (int c = 1; c <= 10; ++c) tail += "2.5000E+00,";
  tail += "\r\n3\r\n";
  for (int p = 1; p <= 5; ++p) {
    tail += "0000" + std::to_string(p) + ",00001,";
    for (int c = 1; c <= 10; ++c) tail += (p == 1 && c == 1 ? "3.0000E+00,1.5000E+00,1.0000E+00," : "0.0000E+00,0.0000E+00,0.0000E+00,");
    tail += "\r\n";
  }
  const std::string sets = "拘束,0000000001\r\n0000000001,0000000123\r\n節点要素セット,00000003,00000001,00000000,\r\n2\r\nES\r\n1\r\n0\r\n0\r\n";
  std::string body = file_of(script, "1.43063", entry, "1.000000E+05,window_x\r\n" + sets + tail);
  body.replace(body.find(",0,1,0,"), 7, ",1,1,0,");
  f.write("m_cant_pa.txt", body);
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.visible = false;
  bar.max = 100;
  bar.position = 0;
  auto& f13 = st.forms.form13;
  st.solver.data_ext = ".inp";
  st.script.param_window.para_file_ext[0] = "_cant_pa.txt";
  f13.Panel1.top = 40;
  f13.Panel1.height = 20;
  f13.Edit_Save.top = f13.edit_kaku.top = 0;
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\m_cant_pa.txt", false));
  // The data file offered for the save, below the script line with its extension box.
  EXPECT_EQ(f13.Edit_Save.text(), "C:\\TOLVATEMP\\m.inp");
  EXPECT_EQ(f13.Edit_Save.top, 60);
  EXPECT_EQ(f13.edit_kaku.top, 60);
  // The set rows moved the progress bar, which went again with the read.
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(bar.position, 1);
  // The repeat settings read are counted: pattern 1 varies one item three times.
  EXPECT_EQ(st.forms.form17.hozon_suu_pt.caption, "Save Num.=3");
  EXPECT_EQ(st.forms.form17.hozon_suu_pt.font.color, gui::clBlue);
  EXPECT_DOUBLE_EQ(st.script.names.param_values[1], 5);  // the parameter line, read to its comma
  EXPECT_DOUBLE_EQ(st.script.param_window.para_item_value[1][1], 1e100);
  EXPECT_EQ(st.forms.form1_window.width, st.plat.screen.width);
  EXPECT_EQ(st.forms.form17.Edit17.item_index, 3);
  EXPECT_DOUBLE_EQ(st.param.para_item_kihon[1][10], 2.5);
  EXPECT_DOUBLE_EQ(st.param.para_repeat_set[1][1][3][1], 3);
  EXPECT_DOUBLE_EQ(st.param.para_repeat_set[1][1][5][1], 1);
  EXPECT_EQ(st.forms.form17.Edit12.color, core::RColor(225, 255, 225));
  // The set: element index 1 (element number 7), although no element is numbered 1.
  auto& m = st.model;
  ASSERT_EQ(m.neset_count, 1);
  EXPECT_EQ(m.set_member[1][1], 1);
  EXPECT_EQ(m.set_member[2][1], 0);
  EXPECT_EQ(st.output_plan.kousoku_num, 1);
  EXPECT_EQ(m.elem_attr[std::size_t(m.elem_count + 1)][2], 123);

  // A 14-byte constraint line skips the section; M beyond the capacity reads no set.
  run_script(st, good);
  std::string other = file_of(script, "1.43063", entry, "拘束,000000001\r\n節点要素セット,00099999,00000001,00000000,\r\n2\r\nES\r\n");
  f.write("o_cant_pa.txt", other);
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\o_cant_pa.txt", false));
  EXPECT_EQ(m.neset_count, 0);
  EXPECT_EQ(st.output_plan.kousoku_num, 0);

  // 101 entries: the first 100, with a message.
  run_script(st, good);
  st.plat.dialogs.shown.clear();
  std::string many;
  for (int r = 1; r <= 101; ++r) many += "\"k\",xa,1.000000E+00,\r\n";
  f.write("e_cant_pa.txt", file_of(script, "1.43063", many, "", 101));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\e_cant_pa.txt", false));
  EXPECT_TRUE(f.shown("the first 100 were read"));
  EXPECT_EQ(st.script.names.para_item_text[100][1], "xa");

  // Comparison mode: the values go to the reference only; what follows the parameters is
  // not read.
  run_script(st, good);
  st.forms.form1_params.hikaku_combo.font.color = core::RColor(0, 0, 255);
  f.write("c_cant_pa.txt", file_of(script, "1.43063", entry, "this is not read\r\n"));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\c_cant_pa.txt", false));
  EXPECT_DOUBLE_EQ(st.script.names.param_values[1], 1);
  EXPECT_DOUBLE_EQ(st.param.para_item_ref[1][1][1], 5);
  EXPECT_EQ(st.script.run.macro_file[1], script);
}

// A script file in folder `dir` of the test folder, with PrePost companion scripts when asked;
// its Windows name.
std::string script_at(const Files& f, const std::string& dir, const std::string& name, bool companions) {
  fs::create_directories(f.path(dir));
  f.write(dir + "/" + name, "end\n");
  if (companions) f.write(dir + "/PrePost_2.kzt", "end\n");
  return "C:\\TOLVATEMP\\" + dir + "\\" + name;
}

// Runs a script and answers the script file it ran from.
std::string script_of_run(State& st, const std::string& text) {
  run_script(st, text);
  return st.script.run.macro_file[1];
}

// The script a file names: a start slot of the same name is taken, the first whose script has
// companions ending the search; the difference panel shows both scripts in the colours of the
// move panel and the stop button; a full file of a script with companions shows the PrePost
// panel, a script without them hides it.
TEST(ParamFile, ScriptChoiceAndDifferencePanel) {
  Files f("param_file_choice");
  State& st = *f.st;
  auto& f1 = st.forms.form1_params;
  const std::string good = "const,xa,1\npara_change,\"k\",xa\nend\n";
  const std::string script0 = script_of_run(st, good);
  // Colours of their own, so that the panel's are seen to come from them.
  st.forms.form1_coords.KI_panel_2.color = core::RColor(1, 2, 3);
  st.forms.form1_busy.Teisi.color = core::RColor(4, 5, 6);
  auto& slots = st.slots;
  slots.kidou_file[4] = script_at(f, "s1", "same.kzt", false);
  slots.kidou_file[7] = script_at(f, "s2", "same.kzt", true);
  slots.kidou_file[9] = script_at(f, "s3", "same.kzt", true);
  st.forms.form18.visible = false;
  f.write("c1_cant_pa.txt", file_of("C:\\TOLVATEMP\\gone\\same.kzt", "-1.43063", "\"k\",xa,6.000000E+00,\r\n", ""));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\c1_cant_pa.txt", false));
  EXPECT_EQ(st.script.run.macro_file[1], slots.kidou_file[7]);
  EXPECT_EQ(st.forms.form13.Script_Path_E.text(), slots.kidou_file[7]);
  EXPECT_DOUBLE_EQ(slots.kidou_step_tbl[0][0], 7);
  EXPECT_EQ(f1.genz_s.caption, script0);
  EXPECT_EQ(f1.yomi_s.caption, "C:\\TOLVATEMP\\gone\\same.kzt");
  EXPECT_FALSE(f1.qz_S_Panel.visible);
  EXPECT_EQ(f1.qz_S_Panel.color, core::RColor(1, 2, 3));
  EXPECT_EQ(f1.Panel58.color, core::RColor(1, 2, 3));
  EXPECT_EQ(f1.Panel59.color, core::RColor(4, 5, 6));
  EXPECT_TRUE(st.forms.form18.visible);

  // The file of the script registered: the panel keeps its colours; no companions, no panel.
  run_script(st, good);
  f1.qz_S_Panel.color = f1.Panel58.color = f1.Panel59.color = gui::clWhite;
  const std::string own = st.script.run.macro_file[1];
  f.write("c2_cant_pa.txt", file_of(own, "-1.43063", "\"k\",xa,6.000000E+00,\r\n", ""));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\c2_cant_pa.txt", false));
  EXPECT_EQ(st.script.run.macro_file[1], own);
  EXPECT_EQ(f1.genz_s.caption, f1.yomi_s.caption);
  EXPECT_EQ(f1.qz_S_Panel.color, gui::clWhite);
  EXPECT_EQ(f1.Panel59.color, gui::clWhite);
  EXPECT_FALSE(st.forms.form18.visible);
}

// The heat-exchanger edition picks the script by the name's ending or leading digits, and shows
// the difference panel for a name ending in "m" that is not the script registered, unless the
// post-processing panel is shown.
TEST(ParamFile, EditionScriptChoice) {
  Files f("param_file_edition");
  State& st = *f.st;
  run_script(st, "const,xa,1\npara_change,\"k\",xa\nend\n");
  const std::string script0 = st.script.run.macro_file[1];
  auto& slots = st.slots;
  slots.kidou_file[1] = script_at(f, "q1", "base.kzt", false);
  slots.kidou_file[2] = script_at(f, "q2", "two.kzt", false);
  slots.kidou_file[3] = script_at(f, "q3", "twelve.kzt", false);
  const std::string own6 = script_at(f, "q6", "k6HN.kzt", false);
  struct Case {
    std::string named;
    std::string registered;
    bool post_shown, panel;
  };
  const Case cases[] = {
      {"C:\\TOLVATEMP\\gone\\1xm.kzt", slots.kidou_file[1], false, true},
      {"C:\\TOLVATEMP\\gone\\1xm.kzt", slots.kidou_file[1], true, false},
      {"C:\\TOLVATEMP\\gone\\12ab.kzt", slots.kidou_file[3], false, false},
      {"C:\\TOLVATEMP\\gone\\2M.kzt", slots.kidou_file[2], false, true},
      {own6, own6, false, false},
      {"C:\\TOLVATEMP\\gone\\zzm.kzt", script0, false, true},
  };
  auto& f1 = st.forms.form1_params;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named + (c.post_shown ? " post shown" : ""));
    st.script.run.macro_file[1] = script0;
    st.forms.form13.Script_Path_E.set_text(script0);
    f1.qz_S_Panel.visible = false;
    f1.genz_s.color = f1.yomi_s.color = gui::clWhite;
    st.forms.form11.visible = c.post_shown;
    st.app.Qz_mode = 1;
    f.write("q_cant_pa.txt", file_of(c.named, "-1.43063", "\"k\",xa,6.000000E+00,\r\n", ""));
    ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\q_cant_pa.txt", false));
    st.app.Qz_mode = 0;
    EXPECT_EQ(st.script.run.macro_file[1], c.registered);
    EXPECT_EQ(f1.qz_S_Panel.visible, c.panel);
    EXPECT_EQ(f1.genz_s.color, c.panel ? core::RColor(200, 200, 255) : gui::clWhite);
    EXPECT_EQ(f1.yomi_s.color, f1.genz_s.color);
  }
  // With the script fixed the edition keeps the script shown.
  st.forms.form1_menus.FIX1.checked = true;
  st.script.run.macro_file[1] = script0;
  st.forms.form13.Script_Path_E.set_text(script0);
  st.app.Qz_mode = 1;
  f.write("q_cant_pa.txt", file_of("C:\\TOLVATEMP\\gone\\1xm.kzt", "-1.43063", "\"k\",xa,6.000000E+00,\r\n", ""));
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\q_cant_pa.txt", false));
  st.app.Qz_mode = 0;
  EXPECT_EQ(st.script.run.macro_file[1], script0);
}

// An old file with counts builds the parameters from the entries (the entries of the file, or
// in an emergency read those shown); the exchanger's load values follow the parameters of their
// names.
TEST(ParamFile, OldFilesBuildParametersFromEntries) {
  Files f("param_file_old");
  State& st = *f.st;
  const std::string good = "const,xa,1\nconst,sui_atu_qqv,1\npara_change,\"k\",xa,sui_atu_qqv\nend\n";
  const std::string script = script_of_run(st, good);
  auto& nm = st.script.names;
  const std::string file = ",1,0,1.331,,,12,\"\",0,\r\n" + script + "\r\n\r\n\"k\",xa,5.000000E+00,sui_atu_qqv,4.000000E+00,\r\n" +
                           "座標許容値,2.000000E-02,,-1,-1,,0.000000E+00,\r\n,0,1,0,\r\n7.000000E+00,xa\r\n";
  f.write("old.txt", file);
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\old.txt", false));
  ASSERT_EQ(nm.param_count, 2);
  EXPECT_EQ(nm.param_names[2], "sui_atu_qqv");
  EXPECT_DOUBLE_EQ(nm.param_values[1], 5);
  EXPECT_DOUBLE_EQ(st.output_plan.title.stress_pressure, 4);
  // Emergency: the entries keep their values and the parameters take them.
  run_script(st, good);
  st.script.param_window.para_item_value[1][1] = 9;
  st.script.param_window.para_item_value[1][2] = 3;
  st.forms.form1_params.hikaku_combo.font.color = core::RColor(0, 128, 0);
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\old.txt", false));
  st.forms.form1_params.hikaku_combo.font.color = gui::clBlack;
  ASSERT_EQ(nm.param_count, 2);
  EXPECT_DOUBLE_EQ(nm.param_values[1], 9);
  EXPECT_DOUBLE_EQ(st.output_plan.title.stress_pressure, 3);
  // A file of this version: a parameter line of that name sets the load value.
  run_script(st, good);
  std::string with_load = file_of(script, "1.43063", "\"k\",xa,5.000000E+00,\r\n", "2.500000E+00,sui_atu_qqv\r\n");
  with_load.replace(with_load.find(",0,1,0,"), 7, ",0,2,0,");
  f.write("new_cant_pa.txt", with_load);
  ASSERT_TRUE(ui::Read_para_File(st, "C:\\TOLVATEMP\\new_cant_pa.txt", false));
  EXPECT_DOUBLE_EQ(st.output_plan.title.stress_pressure, 2.5);
}

}  // namespace
