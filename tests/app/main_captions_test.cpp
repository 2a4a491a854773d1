/*
 * Starts the main window as the program does, in Japanese or in English, and compares what its
 * controls show with fixed expectations. The helper created() prepares a folder tree whose
 * settings file selects the language, then runs attachment, creation and captioning in that order,
 * and shown_text() turns a control and an item number into the visible string. The tests go from
 * single texts to whole lists, visibilities, widths and window titles. The last one skips the full
 * start and checks the caption tables themselves for gaps, duplicates and unknown control names.
 */
#include "app/main_captions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/main_window.h"
#include "platform/platform.h"
#include "core/app_state.h"
#include "core/colour_scheme.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "gui/widgets.h"
#include "forms/forms.h"
#include "support/test_state.h"
#include "ui/script_window/script_window.h"

namespace fs = std::filesystem;

namespace {

// The main window created as a start creates it, its language from the start-up settings.
std::unique_ptr<State> created(const std::string& name, bool english) {
  // The state begins as Japanese even when English is wanted. The switch has to come from the
  // settings file written below, so an English window proves that the start really read it.
  auto st = make_test_state(2000, false);
  // The folder belongs to the given name, so a Japanese and an English start need different names:
  // a settings file left by an English run would otherwise reach the Japanese one. Starts in the
  // same language can share a name, because they need the same files.
  st->plat.env.root = test_temp_dir(name);
  st->plat.env.exe_path = st->plat.env.root + "/bin/tolvanrix";
  // This folder must exist before the settings file is written. An ofstream creates a file but not
  // its directory, and a failed open raises no error here, so the English start would simply find
  // no settings.
  fs::create_directories(st->plat.env.root + "/C/TOLVATEMP/Tolvanrix");
  fs::create_directories(st->plat.env.root + "/C/TOLVATEMP/data_a");
  fs::create_directories(st->plat.env.root + "/bin");
  // English needs the sample folders beside the program.
  for (const char* d : {"Demo_Script", "Vaper_CoiL", "Rainforced_concrete", "RaiL_Script", "Molecular_Script",
                        "Heat_exchanger_e", "BEARING", "BGA"})
    fs::create_directories(st->plat.env.root + "/bin/" + d);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before FormCreate runs. Binary mode keeps the line end as exactly \r\n on every platform. A
  // Japanese start writes no file, which makes Japanese the language of a start without settings.
  if (english) std::ofstream(st->plat.env.root + "/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini", std::ios::binary) << "eng\r\n";
  // The order matters. Attaching comes first, so that controls can be found by name, and
  // caption_set comes last, because it picks its texts by the language that the start has settled
  // by then.
  app::attach_main_window(*st);
  app::FormCreate(*st);
  app::caption_set(*st);
  return st;
}

// Finds the string a user would see for one table row. A negative item asks for the control's own
// text and an item from 0 up asks for a list entry. The control arrives as its base class, so the
// dynamic casts decide which kind it is, and a cast that does not fit gives null and falls through
// to the next test.
std::string shown_text(const gui::Control& c, int item) {
  // An index past the end returns a marker instead of reading outside the list, so a list that is
  // too short shows up as an ordinary mismatch naming its row. The cast to size_t is valid because
  // callers reach this only with an item of 0 or more.
  auto entry = [item](const gui::StringList& items) {
    return item < items.count() ? items[std::size_t(item)] : std::string("(no item)");
  };
  if (item >= 0) {
    if (auto* cb = dynamic_cast<const gui::ComboBox*>(&c)) return entry(cb->items);
    if (auto* rg = dynamic_cast<const gui::RadioGroup*>(&c)) return entry(rg->items);
    // Differs from the marker for a short list, so a failure tells whether the entry is missing or
    // the control has no list at all.
    return "(no items)";
  }
  // Edits and combo boxes show their text, not their caption, so both must be tried before the
  // fallback. A radio group does fall through: Rireki_group with item -1 yields its heading, and
  // with item 0 its first choice.
  if (auto* e = dynamic_cast<const gui::Edit*>(&c)) return e->text();
  if (auto* cb = dynamic_cast<const gui::ComboBox*>(&c)) return cb->text();
  return c.caption;
}

}  // namespace

// Every caption, text and item of the two dresses, byte for byte (misspellings are the
// program's own): the control, its item (-1 for the caption or text), the Japanese and the
// English text shown after the main window's creation.
TEST(MainCaptions, EveryTextOfBothDresses) {
  // Each row is looked up by control name at run time, so a renamed control has to be renamed here
  // as well. Some English cells hold Japanese text, as for Dread_2 and Displacement_ON. That is
  // what the English window shows, and translating such a text in the program makes this test fail
  // until its row follows.
  struct Row {
    const char* control;
    int item;
    // Leading and trailing blanks, full-width blanks and ampersands are part of the comparison, so
    // "File  " does not match "File".
    const char* japanese;
    const char* english;
  } rows[] = {
      {"Cal_Mar_Nei_Iter_read", 0, "一括で読む", "Read_Alll"},
      {"Cal_Mar_Nei_Iter_read", 1, "一つずつ読む(推奨)", "One_by_One"},
      {"data_readg", -1, "結果読込設定", "data_read"},
      {"ReadWhole", -1, "一括読込み&", "Read_Whole"},
      {"ReadOneByeOne", -1, "一つずつ読む(推奨)&", "Read_One_Bye_One"},
      {"Displacement_ON", -1, "変位を考慮&", "変位考慮"},
      {"Displacement_OF", -1, "変位を未考慮&", "変位未考慮"},
      {"AutoFucus_set", -1, " オートフォーカス設定&", "auto_focus_set"},
      {"Reading_Result_Data", -1, " 非線形･非定常･振動 読込設定&", "Reading_Result_Data"},
      {"Version_information_Start", -1, " バージョン情報&", "Version information"},
      {"s_set", -1, " ソルバー設定&", "Solver_Set"},
      {"Read_Para", -1, "形状パラメータ読込", "Read Parameters"},
      {"File1", -1, "データ入力　", "File  "},
      {"Output", -1, "データ出力　", "Output     "},
      {"hyouji", -1, "View/View登録　 ", "View/View_Set   "},
      {"settei", -1, "設定/スクリプト登録　", "Set_Script Etc.   "},
      {"hyouji_k", -1, "表示項目 ", "Show_Script"},
      {"Read_VTKG", -1, "デ-タ読込 VTK ファイル Ascii (.vtk)", "Read VTK File Ascii (.vtk)"},
      {"Read_Foam", -1, "デ-タ読込 OpenFoam Polymesh Ascii", "Read OpenFoam Polymesh Ascii"},
      {"Read_star", -1, "デ-タ読込 StarCD Ver3 (.cel)", "Read StarCD Ver3 (.cel)"},
      {"Read_univ", -1, "デ-タ読込 Ideas UniversalFile (.unv)", "Read Ideas UniversalFile (.unv)"},
      {"Read_Nisa", -1, "デ-タ読込 NISA", "Read NISA InputFile     (.nis)"},
      {"Read_nas", -1, "デ-タ読込 NASTRAN(.NAS .OUT 結果)", "Read NASTRAN InputFile  (.nas)"},
      {"Read_Marc", -1, "デ-タ読込 MARC (.dat .t19)", "Read MARC Inputfile     (.dat)"},
      {"Read_Msh", -1, "デ-タ読込 CalculiX FrontISTR Adventure (.Msh)", "Read CalculiX FrontISTR Adventure InputFile (.Msh)"},
      {"Read_Adv", -1, "デ-タ読込 CalculiX　(.inp .Msh)", "Read CalculiX InputFile (.inp .Msh)"},
      {"read_atlas", -1, "デ-タ読込 Atlas　( * )", "Read InputFile Atlas　  ( * )"},
      {"Read_ABAQ", -1, "デ-タ読込 CalculiX(.INP .FRD 結果)  ABAQUS (*Node *Element)", "REad CalculiX(.INP .FRD)  ABAQUS (*Node *Element)"},
      {"readELF_MEG", -1, "デ-タ読込 ELF(.MEG 磁場 .MAG 結果)", "Read ELF(.MEG  .MAG)"},
      {"read_nisa_nas", -1, "&(入力)ファイル読込", "Read_Input_File"},
      {"Exit1", -1, "  Tolvanrix 終了", "  Exit_Tolvanrix"},
      {"Dread", -1, "計算結果読込　&", "Read_Result_File"},
      {"Dread_2", -1, "計算結果読込　2 &", "計算結果読込　2 &"},
      {"Read", -1, "  スクリプト読込み　　&", "  Read_Script_File"},
      {"Read_Tvx", -1, "　Tolvanrix 標準形式　読込　", "  Read Neutral File"},
      {"y_solve", -1, "ポストデータ（ソルバー指定）　&", "Select Solver"},
      {"out_kinkyuu", -1, "緊急用パラメータ保存&", "Write down Parameter File"},
      {"QvOvant1", -1, "Qv-Ovant読み込み", "Read Qv-Ovant"},
      {"RfOvant", -1, "&_Qv-Ovantデータ読込", "&_Qv-Ovantデータ読込"},
      {"Read_Qvovant_GUI", -1, "QV_Ovant データ読込", "QV_Ovant データ読込"},
      {"read_para_QZ_Nomi", -1, "パラメータのみ読込", "パラメータのみ読込"},
      {"Read_Para_And_QV", -1, "形状パラメータ＆Qv-Ovantデータ読込", "形状パラメータ＆Qv-Ovantデータ読込"},
      {"Read_para_4", -1, "パラメータ読込(緊急時)", "パラメータ読込(緊急時)"},
      {"Output_2", -1, "&出力ファイルに名前をつけて保存", "Save(New or Rename)"},
      {"Output_1", -1, "&前回のバッチ計算ファイルに上書保存", "Save(Replace)"},
      {"output_3", -1, "熱応力入力ファイルとして保存&", "Save(Thermal Stress Aalisys)"},
      {"node_h", -1, "節点 &", "Node"},
      {"node_h2", -1, "節点番号 &", "Node_Number"},
      {"elem_h", -1, "要素 &", "Element"},
      {"enum_h", -1, "要素番号&", "Element_Number"},
      {"shoumen_v", -1, "正面&", "View_Front"},
      {"sokumen_v", -1, "側面&", "View_Right"},
      {"jyoumen_v", -1, "上面&", "View_Upper"},
      {"h_zahyou_0", -1, "座標軸の表示&　", "Showcoordinate"},
      {"h_zahyou_1", -1, " なし", "None"},
      {"h_zahyou_2", -1, " 全体座標", "Grobal coordinate"},
      {"h_zahyou_3", -1, " 全体座標＆円筒座標", "Grobal and Local coordinate"},
      {"gcopy", -1, "画像のコピー 保存 &", "Graphic copy"},
      {"touroku_x", -1, "&View登録", "Set_View"},
      {"N31", -1, "フォントサイズ&", "Font_Size"},
      {"kidou_mac", -1, " ボタン等サイズ設定　デザイン設定", "Design of Form"},
      {"fbyouga", -1, "枠を描画", "Frame"},
      {"nbyouga", -1, "節点を描画", "Node"},
      {"tbyouga", -1, "対象を描画(要素)", "Elements"},
      {"midouset", -1, " マウス移動時の描画設定", "Mouse_Move"},
      {"fbyougam", -1, "枠を描画", "Draw Frame"},
      {"nbyougam", -1, "節点を描画", "Draw Nodes"},
      {"idouset", -1, " 拡大縮小-移動時の描画設定", "Set View Control"},
      {"kankaku", -1, " スクリプト実行時の描画間隔 ", "Interval of Model Drawings"},
      {"FsetPre", -1, " 要素・節点選択 パネル数   プリ", "Num of Panel  Pre."},
      {"FsetPost", -1, " 要素・節点選択 パネル数 ポスト", "Num of Panel Post."},
      {"kidou_0", -1, " 起動スクリプト登録", "Set_Script"},
      {"FIX1", -1, " スクリプト固定", "Fix_the_Script"},
      {"rireki_set", -1, " 計算履歴保存", "Write process"},
      {"rireki_set_no", -1, " 履歴保存しない", "does not Write Down process"},
      {"rireki_set_yes", -1, " 履歴保存をする", "Write down process"},
      {"mac_num", -1, " 起動スクリプト登録削除", "Delete_Script"},
      {"solid", -1, " ソリッド描画", "Solid"},
      {"scrip_set", -1, " 初期設定　(言語設定等)", "Initial_Set&"},
      {"scrip_sets", -1, " 初期設定　(言語設定等)", "Initial_Set_Language&"},
      {"N38", -1, "現在の状態を保存&", "Save Situation&"},
      {"para_tomo", -1, "  パラメータ　ウィンドウ", "Show parameter Window"},
      {"para_nomi", -1, "  パラメータ　ウィンドウ(のみ)", "Show parameter Window (Only)"},
      {"para_nashi", -1, "  パラメータ　ウィンドウ(非表示)", "Delete parameter Window"},
      {"k_set", -1, "  繰返し保存の設定", "Set Successfull data saving"},
      {"yusen", -1, " 優先スクリプト実行", "  Execute Script in Start folda"},
      {"color_p", -1, "カラーパレット&", "Color_Panel&"},
      {"jiku_h", -1, "円筒座標軸  形状設定パネル&", "Local_coordinate_Style"},
      {"macro_h", -1, "　スクリプト表示 ", " Show_Script"},
      {"macro_h2", -1, "　スクリプト表示(その２) ", " Show_Script(2)"},
      {"para_h", -1, "　パラメータ　ウィンドウ", " Parameter Window"},
      {"h_kyoyou", -1, "　許容値 ", " Show Tolerance"},
      {"h_kyoyou_ue", -1, "　上に表示", "on the Node and Element sellect panel"},
      {"h_kyoyou_sita", -1, "　メイン画面に表示", "on the Main Window"},
      {"SVTK", -1, "&OpenFoam データ作成用パネル", "OpenFoam"},
      {"spanel_0", -1, "　スクリプト処理表示 ", " Process Panel"},
      {"spanel_1", -1, "  常に表示 ", "Always visible"},
      {"spanel_2", -1, "  常に非表示 ", "Always imvisible"},
      {"spanel_3", -1, "  スクリプト実行時のみ表示 ", "Visible only at processing"},
      {"jyouhou_h", -1, "　節点・要素情報表示ウィンドウ ", " Node Elements Information"},
      {"bpanel_h", -1, "バッチ計算パネル&", " Batch Panel"},
      {"hojyo", -1, "  補助ウィンドウ ", "-"},
      {"p_param", -1, "　パラメータ　【ポスト処理時】", " Parameter"},
      {"V_info", -1, "バージョン情報/スクリプト情報  ", "Version Information"},
      {"HELP_EX", -1, "●　HELP/簡単な例題　", "HELP/Example"},
      {"SHELP", -1, "●　スクリプトHELP　", "Script HELP "},
      {"Read_para_Tolva", -1, "形状パラメータ読込", "Read Parameters"},
      {"Panel26", -1, "パラメータ表示", "Parameter "},
      {"nyuryoku_but", -1, "入力情報", "Node Inp."},
      {"Button4", -1, "仮作成", "Make"},
      {"Button8", -1, "値設定", "Set_Fig."},
      {"Button1", -1, "形状作成", "Make_All"},
      {"Teisi", -1, "停止", "Stop"},
      {"e_zokusei_mat", 0, "要素属性", "Real"},
      {"e_zokusei_mat", 1, "材料番号", "Material"},
      {"e_zokusei_mat", 2, "要素タイプ", "Type"},
      {"e_zokusei_mat", 3, "*", "*"},
      {"e_zokusei_mat", 4, "メッシュ境界", "Surface"},
      {"e_zokusei_mat", 5, "要素節点共有", "Connectivity"},
      {"i_Panel_3", -1, "描画", "Draw"},
      {"me_all", -1, "全て", "ALL"},
      {"face_label", 0, "NISA 面番号", "MARC"},
      {"face_label", 1, "ABAQUS 面番号", "NISA"},
      {"face_label", 2, "CALCULIX 面番号", "ABAQUS"},
      {"face_label", 3, "MARC 面番号", "MARC"},
      {"face_label", 4, "Mentat 面番号", "Mentat"},
      {"face_label", 5, "FrontISTR 面番号", "FrontISTR"},
      {"mesh_but", -1, "描画", "Draw"},
      {"solid_check", 0, "ソリッド進行方向", "Solid Direction"},
      {"solid_check", 1, "ソリッド底面", "Solid Buttom"},
      {"solid_check", 2, "ソリッド上面", "Solid Top"},
      {"Out_BT_Red", -1, "描画", "Draw"},
      {"out_BT_Blue", -1, "描画", "Draw"},
      {"NE_set_byouga_but_blue", -1, "描画", "Draw"},
      {"NE_set_byouga_but_Red", -1, "描画", "Draw"},
      {"combo_me", 0, "面", "Face"},
      {"combo_me", 1, "要素", "Element"},
      {"combo_me", 2, "*", "*"},
      {"surface_blue", -1, "描画", "Draw"},
      {"surface_red", -1, "描画", "Draw"},
      {"para_blue", -1, "描画", "Draw"},
      {"Para_red", -1, "描画", "Draw"},
      {"ComboBox4", 0, "色設定", "Color Set"},
      {"ComboBox4", 1, "イエロー", "Yellow"},
      {"ComboBox4", 2, "オレンジ", "Orange"},
      {"ComboBox4", 3, "ダークグレー", "Dark Gray"},
      {"ComboBox4", 4, "グレー", "Gray"},
      {"ComboBox4", 5, "ライトグレー", "Right Gray"},
      {"ComboBox4", 6, "ベージュ", "Beige"},
      {"ComboBox4", 7, "モカ", "Mocha"},
      {"ComboBox4", 8, "ブルー", "Blue"},
      {"ComboBox4", 9, "ライトブルー", "Right Blue"},
      {"ComboBox4", 10, "パープル", "Purple"},
      {"ComboBox4", 11, "グリーン", "GreenP"},
      {"ComboBox4", 12, "モスグリーン", "Moss Green"},
      {"ComboBox4", 13, "ワインレッド", "Wine Red"},
      {"ComboBox4", 14, "レッド", "Red"},
      {"zent_hyouji", -1, "全体系", "Grobal"},
      {"ent_hyouji", -1, "円筒系", "Local"},
      {"zahyou_suu_panel", -1, "円筒座標", "Number"},
      {"j_panel2", -1, "j_panel2", "draw"},
      {"kaiten_label", -1, "回転", "Rotate"},
      {"Idou_label", -1, "移動", "Move"},
      {"Kakudai_label", -1, "拡大", "Zoom"},
      {"taiseki_label_1", -1, "taiseki_label_1", "Scale"},
      {"omosa_panel", -1, "重量", "Weight"},
      {"keisan_voL", -1, "計算", "cal."},
      {"zah_set_hozon", -1, "保存", "Save"},
      {"zah_set_end", -1, "終　了", "Exit"},
      {"Panel50", -1, "設定保存", "Save"},
      {"Panel53", -1, "終了", "Exit"},
      {"Batch_label_Y1", -1, "容量(KB)", "File Size (KB)"},
      {"batch_label_1", -1, "ファイル名", "File Name"},
      {"B_shokyo", -1, "パネル消去", "Quit"},
      {"button7", -1, "登録クリア", "All Clear"},
      {"B_Start", -1, "計算開始", "Start"},
      {"Button5", -1, "閉じる", "Close"},
      {"ken_b2", -1, "検索↓", "SearchDown"},
      {"ken_b1", -1, "検索↑", "SearchUp"},
      {"Panel83", -1, "左上主画面パラメタパネル幅", "Parameter Panel Width"},
      {"Design_panel", -1, "起動パネルデザイン", "Desingn  Color"},
      {"design_color", 0, "格子", "Lattice"},
      {"design_color", 1, "千鳥", "Staggered"},
      {"design_color", 2, "同色", "SameColor"},
      {"teikei_setp", -1, "定型処理パネル", "Prepost But. Width"},
      {"Panel71", -1, "選択パネル数・描画間隔", "Num. of Sellect panel  times"},
      {"Panel60", -1, "ボタン幅", "Button Width"},
      {"Panel62", -1, "パネル幅", "Panel Width"},
      {"Panel81", -1, "拡大-縮小-移動 描画", "While Moving Mouse"},
      {"Panel82", -1, "マウス移動時の描画", "While Moving Models"},
      {"Panel35", -1, "設定", "Set"},
      {"Panel30", -1, "閉じる", "Exit"},
      {"data_read_panel", -1, "表入力部の幅", "Data Read Menu"},
      {"data_Edit_combo", 0, "-4", "Not Visible"},
      {"data_Edit_combo", 1, "-3", "Visible"},
      {"View_touroku_win", -1, "Viewメニュー", "View Set"},
      {"View_touroku_win", 0, "非表示", "Not Visible"},
      {"View_touroku_win", 1, "表示", "Visible"},
      {"Rireki_group", -1, "計算履歴", "Process"},
      {"Rireki_group", 0, "保存する", "Write"},
      {"Rireki_group", 1, "保存しない", "No Write"},
      {"Location_Teikei", -1, "定型処理パネル", "Pre-Post-Panel"},
      {"Location_Teikei", 0, "トップ右", "Right Side"},
      {"Location_Teikei", 1, "トップ下", "Lower"},
      {"Front_Adv_Keikoku", -1, "225", "After construction"},
      {"Front_Adv_Keikoku", 1, "250", "Show Arrert"},
      {"Front_Adv_Keikoku", 0, "225", "No Arrert"},
      {"j_onof_p", -1, "起動パネル", "PrePost Panel"},
      {"j_onof_p", 0, "実行後_表示", "Always Visible"},
      {"j_onof_p", 1, "実行後_消去", "Disappear"},
      {"Panel41", -1, "スクリプト起動パネル幅", "Width of Script Panel"},
      {"Panel27", -1, "節点要素選択パネル幅", "Node-Elem. Sellect Panel"},
      {"Panel42", -1, "通常時", "Unsellected"},
      {"Panel43", -1, "選択時", "Sellected"},
      {"Panel31", -1, "通常時", "Unsellected"},
      {"Panel34", -1, "選択時", "Sellected"},
      {"P_NEi", -1, "確認", "Check"},
      {"P_Nis", -1, "確認", "Check"},
      {"p_cal", -1, "確認", "Check"},
      {"P_spooles", -1, "確認", "Check"},
      {"p_front", -1, "確認", "Check"},
      {"P_ABAQ", -1, "確認", "Check"},
      {"P_Marc", -1, "確認", "Check"},
      {"P_ELF", -1, "確認", "Check"},
      {"P_blue", -1, "確認", "Check"},
      {"c_cal", 0, "ccx.exe  ccx_mt.exe 等ダブルクリック", "Read ccx_MT or ccx.exe by double clicking Textbox"},
      {"c_cal", 1, "No use", "No use"},
      {"c_cal", 2, "Auto (bConverged)", "Auto"},
      {"C_Front", 0, "fistr1.exe　を　ダブルクリックで読む", "Read fistr1.exe  after double clicking Textbox"},
      {"C_Front", 1, "フルパスで　fistr1.exe　を記述", "Write Full Path fistr1.exe"},
      {"C_Front", 2, "Batch編集ファイル利用", "**"},
      {"C_Spooles", 3, "優先", "Always Use"},
      {"bch_wait", 0, "Copy後の待時間", "Waiting_Time"},
      {"bch_wait", 4, "Copyしない", "No_Copy"},
      {"E_Front", -1, "fistr1.exe　を　ダブルクリックで読込ませます", "Double click here and read fistr1.exe"},
      {"C_NIS", -1, "V16以降", "V16 and later "},
      {"T_Other", -1, "Other　バッチ編集ファイルを用いてバッチファイルを設定", "Using Batch making Script"},
      {"Edit23", -1, "未使用", "No use"},
      {"panel37", -1, "ワークフォルダ", "WORK FOLDER"},
      {"panel38", -1, "バッチファイル", "Batch File"},
      {"panel39", -1, "バッチ編集ファイル", "Batch Making File"},
      {"a_panel3", -1, "ソルバー設定", "Set Solver"},
      {"sol_Set_panel", -1, "設定(保存)", "Set"},
      {"sol_close_panel", -1, "閉じる", "Close"},
  };
  // One window per language serves all rows, since the loop only reads from them.
  auto ja = created("captions_ja", false);
  auto en = created("captions_en", true);
  // These are assertions that end the test. If the language were wrong, going on would report a
  // mismatch for nearly every row and bury the real cause.
  ASSERT_FALSE(ja->english_ui);
  ASSERT_TRUE(en->english_ui);
  // The control name is wrapped in a std::string for the Panel26 test below, because comparing two
  // const char pointers would compare addresses and not characters.
  for (const Row& r : rows) {
    // The capacity panel borrows Panel26 for its own caption until the tables are allocated.
    if (std::string(r.control) != "Panel26") {
      EXPECT_EQ(shown_text(ja->forms.form1_window.control(r.control), r.item), r.japanese) << r.control << " item " << r.item;
    }
    // Stands outside the Panel26 exception, so the English text of that panel is still checked.
    EXPECT_EQ(shown_text(en->forms.form1_window.control(r.control), r.item), r.english) << r.control << " item " << r.item;
  }
}

TEST(MainCaptions, ListsAndVisibilitiesOfTheEnglishDress) {
  auto en = created("captions_lists_en", true);
  auto& f = en->forms;
  auto items = [](const gui::ComboBox& c) { return c.items.items(); };
  using V = std::vector<std::string>;
  // Whole lists are compared here, which also catches surplus entries and a wrong length that
  // checks of single items would miss. The parentheses around V{...} are needed because the
  // preprocessor would otherwise split the macro's arguments at the commas inside the braces.
  EXPECT_EQ(items(f.form1_choices.face_label), (V{"MARC", "NISA", "ABAQUS", "MARC", "Mentat", "FrontISTR"}));
  // Only the first two entries are worded in English; they take the places of 225 and 250, and the
  // numbers after them stay. An index therefore means the same choice in both languages.
  EXPECT_EQ(items(f.form1_read.Front_Adv_Keikoku), (V{"No Arrert", "Show Arrert", "275", "300", "325", "350"}));
  // The visible text is a heading that is not among the entries, so it has to be checked apart
  // from the list.
  EXPECT_EQ(f.form1_read.Front_Adv_Keikoku.text(), "After construction");
  // The words replace -4 and -3 at the front, and the order is kept, so the number is still the
  // index minus 4: index 2 is "-2", index 4 is "0" and index 9 is "+5".
  EXPECT_EQ(items(f.form1_toprow.data_Edit_combo), (V{"Not Visible", "Visible", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"}));
  EXPECT_EQ(f.form1_read.bch_wait.text(), "No_Copy");
  EXPECT_FALSE(f.form1_menus.hojyo.visible);
  EXPECT_FALSE(f.form1_menus.AutoFucus_set.visible);
  // Index 1 is the one-by-one choice. The two menu entries have to agree with it, so ReadOneByeOne
  // is enabled and ReadWhole is not.
  EXPECT_EQ(f.form1_view.Cal_Mar_Nei_Iter_read.item_index, 1);
  EXPECT_FALSE(f.form1_view.ReadWhole.enabled);
  EXPECT_TRUE(f.form1_view.ReadOneByeOne.enabled);
  // The width depends on the language: 55 goes with "Set_Fig." and the Japanese start below
  // expects 41 for its shorter caption.
  EXPECT_EQ(f.form1_build.Button8.width, 55);

  // The Japanese window is the counter-check. Without it, a form that hid hojyo or had the wider
  // button by default would also pass the English expectations.
  auto ja = created("captions_lists_ja", false);
  EXPECT_TRUE(ja->forms.form1_menus.hojyo.visible);
  EXPECT_EQ(ja->forms.form1_build.Button8.width, 41);
  EXPECT_EQ(ja->forms.form1_build.Button1.width, 56);
}

// The CalculiX core-count box offers every count a run can take, in both dresses, and starts at two
// cores in the 64-bit build; a count above two reaches the run batch's thread line.
TEST(MainCaptions, CoreCountBoxOffersEveryCount) {
  for (bool english : {false, true}) {
    auto st = created(english ? "core_count_en" : "core_count_ja", english);
    const auto& d_cal = st->forms.form1_sets.d_cal;
    // Compares the complete list, so a count that is added, dropped or moved in one language only
    // fails for that language.
    EXPECT_EQ(d_cal.items.items(),
              (std::vector<std::string>{"01-Core", "02-Core", "04-Core", "06-Core", "08-Core", "10-Core", "12-Core"}));
    // Text and index are checked separately because a box can show a text without having that
    // entry selected. The index counts from 0, so "02-Core" is at 1.
    EXPECT_EQ(d_cal.text(), "02-Core");
    EXPECT_EQ(d_cal.item_index, 1);
  }
}

// The window titles per dress, edition and task: the heat-exchanger edition names itself in
// the Japanese titles only, and the second task marks the filter bar's title.
TEST(MainCaptions, WindowTitlesByDressEditionAndTask) {
  // The inputs are the language, the edition flag and the task number; the other four fields are
  // the titles expected from them. The last row sets the edition flag in English and still expects
  // the plain program name, which pins down that the flag changes Japanese titles only.
  struct Row {
    bool english;
    int qz;
    int task;
    const char* main;
    const char* exit;
    const char* script;
    const char* filter;
  } rows[] = {
      {false, 0, 1, "Tolvanrix    プリ処理  15J", "  Tolvanrix 終了", "Tolvanrix  スクリプト", "要素・節点選択　表示"},
      {false, 1, 1, "QZ-Ovant    プリ処理  15J", "  QZ-Ovant 終了", "QZ-Ovant  スクリプト", "要素・節点選択　表示"},
      {false, 1, -2, "QZ-Ovant    プリ処理  15J", "  QZ-Ovant 終了", "QZ-Ovant  スクリプト",
       "要素・節点選択　表示  Task-2"},
      {true, 0, 1, "Tolvanrix   15J", "  Exit_Tolvanrix", "Tolvanrix  Script ", "Node and Elements Select   15J"},
      {true, 1, -2, "Tolvanrix   15J", "  Exit_Tolvanrix", "Tolvanrix  Script ",
       "Node and Elements Select   15J  Task-2"},
  };
  for (const Row& r : rows) {
    // The folder name carries the language alone, so several rows reuse one folder. That works
    // because edition, task and version are set in memory afterwards and do not come from the
    // files.
    auto st = created(std::string("captions_titles_") + (r.english ? "en" : "ja"), r.english);
    st->app.Qz_mode = std::uint8_t(r.qz);
    st->app.task_num_max = r.task;
    // The label brings its own two leading blanks. The English main title adds one more, which
    // gives the three blanks in "Tolvanrix   15J".
    st->app.version_label = "  15J";
    // This is the second captioning of the same window, as created() has already done one with the
    // starting values. The titles must therefore be built anew from the current state; appending
    // to the old caption would double the label.
    app::caption_set(*st);
    const auto& f = st->forms;
    // Names the row in a failure message, since the four titles alone do not tell which edition
    // and task were set.
    const std::string what = std::string(r.english ? "en" : "ja") + " qz " + std::to_string(r.qz) + " task " + std::to_string(r.task);
    EXPECT_EQ(f.form1_window.caption, r.main) << what;
    EXPECT_EQ(f.form1_panels.Exit1.caption, r.exit) << what;
    EXPECT_EQ(f.form2.caption, r.script) << what;
    EXPECT_EQ(f.form4.caption, r.filter) << what;
  }
}

// The caption tables hold both texts of a control in one row: a row gives each dress its text
// (the main window's rows may leave a dress on the form's own text), names a control the window
// has, and no control's text has two rows, so that neither language can lose a text to another row.
TEST(CaptionTables, EveryRowHoldsBothTexts) {
  // Attaching is enough here, because the tables are read directly and the window only has to
  // answer whether it declares a name. Nothing is created or captioned, so no settings folder is
  // needed.
  auto st = make_test_state(2000, false);
  app::attach_main_window(*st);
  // Holds the control and item pairs met so far. The item belongs to the key because one control
  // can have several rows, as combo_me has for its entries 0, 1 and 2.
  std::set<std::pair<std::string, int>> seen;
  for (const app::DressText& r : app::dress_texts()) {
    // A missing text is accepted only when the row is marked as relying on the form's own text. A
    // row without that mark must supply both languages.
    EXPECT_TRUE(r.ja || r.form) << r.control << " item " << r.item;
    EXPECT_TRUE(r.en || r.form) << r.control << " item " << r.item;
    // insert() reports false in its second member when the pair is already present, which is how a
    // duplicate row is found.
    EXPECT_TRUE(seen.insert({r.control, r.item}).second) << r.control << " item " << r.item;
    // Catches a misspelt or removed control name in the table itself, before any captioning
    // depends on it.
    EXPECT_TRUE(st->forms.form1_window.declares(r.control)) << r.control;
  }
  // Both calls must return the same type, or the braced list would not compile.
  for (const auto rows : {ui::script_window_captions(), ui::script_window_box_texts()}) {
    // Cleared for each table, so a control may have one row for its caption and another for its
    // box text, but not two rows in the same table.
    seen.clear();
    for (const ui::CaptionRow& r : rows) {
      // The pointer is tested before it is dereferenced, so a null text fails the check without
      // crashing. An empty text fails too, and these tables have no fallback to the form's own
      // text.
      EXPECT_TRUE(r.ja && *r.ja) << r.name;
      EXPECT_TRUE(r.en && *r.en) << r.name;
      // These rows carry no item number, so a constant -1 fills that half of the key and the name
      // alone decides.
      EXPECT_TRUE(seen.insert({r.name, -1}).second) << r.name;
      EXPECT_TRUE(st->forms.form2.declares(r.name)) << r.name;
    }
  }
  // Every theme index needs a name in three places: Japanese, the English dialog and the English
  // combo box. Raising kThemes without adding all three fails here and prints the index.
  for (int k = 0; k < core::kThemes; ++k) {
    EXPECT_STRNE(core::theme_name_ja(k), "") << k;
    EXPECT_STRNE(core::theme_name_dialog_en(k), "") << k;
    EXPECT_STRNE(core::theme_name_combo_en(k), "") << k;
  }
}
