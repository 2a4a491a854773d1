/*
 * Gives the main window its words, and the sizes those words need, in Japanese or English. One
 * table holds each text as a row: a control's name, an item index or -1 for the control's own
 * text, and one column per dress. main_form_texts must run first: it fills the lists and writes
 * the base column. Eng_set then lays the Japanese or English column over it, depending on
 * st.english_ui, and adjusts widths, fonts and selections. Both write through apply and
 * set_dress_text, and a null cell leaves the text already in the control.
 */
#include "app/main_captions.h"

#include "core/app_state.h"
#include "core/state.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/forms.h"

namespace app {

namespace {

// Every text of a control in one row (DressText). The English texts are the program's own,
// misspellings included.
constexpr DressText kTexts[] = {
    {"QvOvant1", -1, "Qv-Ovant読み込み", nullptr, "Read Qv-Ovant"},
    {"LineEnds", -1, "改行キー設定", nullptr, "Line End"},
    {"QvOvant_read", -1, "Qv_Ovant読込時", nullptr, "On Qv_Ovant Read"},
    {"Pset_FM", -1, "要素・節点選択　パネル（ポスト）", nullptr, "Select Panel (Post)"},
    {"Cal_Mar_Nei_Iter_read", 0, "Read_Alll", "一括で読む", nullptr},
    {"Cal_Mar_Nei_Iter_read", 1, "One_by_One", "一つずつ読む(推奨)", nullptr},
    {"data_readg", -1, "data_read", "結果読込設定", nullptr},
    {"ReadWhole", -1, "Read_Whole", "一括読込み&", nullptr},
    {"ReadOneByeOne", -1, "Read_One_Bye_One", "一つずつ読む(推奨)&", nullptr},
    {"Displacement_ON", -1, "変位考慮", "変位を考慮&", nullptr},
    {"Displacement_OF", -1, "変位未考慮", "変位を未考慮&", nullptr},
    {"AutoFucus_set", -1, "auto_focus_set", " オートフォーカス設定&", nullptr},
    {"AutoFocus1", -1, "Auto_Focus Auto_Size", nullptr, nullptr},
    {"AutoSize1", -1, "Auto_Size", nullptr, nullptr},
    {"Pane_0", -1, "要素・節点選択　パネル", nullptr, nullptr},
    {"Pane_1", -1, "&_1", nullptr, nullptr},
    {"Pane_2", -1, "&_2", nullptr, nullptr},
    {"Pane_3", -1, "&_3", nullptr, nullptr},
    {"Pane_4", -1, "&_4", nullptr, nullptr},
    {"Pane_5", -1, "&_5", nullptr, nullptr},
    {"pane_6", -1, "&_6", nullptr, nullptr},
    {"Reading_Result_Data", -1, "Reading_Result_Data", " 非線形･非定常･振動 読込設定&", nullptr},
    {"Version_information_Start", -1, "バージョン情報&", " バージョン情報&", nullptr},
    {"Read_Para", -1, "形状パラメータ読込", nullptr, "Read Parameters"},
    {"File1", -1, "データ入力　", nullptr, "File  "},
    {"Output", -1, "データ出力　", nullptr, "Output     "},
    {"hyouji", -1, "View/View登録　 ", nullptr, "View/View_Set   "},
    {"settei", -1, "設定/スクリプト登録　", nullptr, "Set_Script Etc.   "},
    {"hyouji_k", -1, "表示項目 ", nullptr, "Show_Script"},
    {"Read_VTKG", -1, "デ-タ読込 VTK ファイル Ascii (.vtk)", nullptr, "Read VTK File Ascii (.vtk)"},
    {"Read_Foam", -1, "デ-タ読込 OpenFoam Polymesh Ascii", nullptr, "Read OpenFoam Polymesh Ascii"},
    {"Read_star", -1, "デ-タ読込 StarCD Ver3 (.cel)", nullptr, "Read StarCD Ver3 (.cel)"},
    {"Read_univ", -1, "デ-タ読込 Ideas UniversalFile (.unv)", nullptr, "Read Ideas UniversalFile (.unv)"},
    {"Read_Nisa", -1, "デ-タ読込 NISA", nullptr, "Read NISA InputFile     (.nis)"},
    {"Read_nas", -1, "デ-タ読込 NASTRAN(.NAS .OUT 結果)", nullptr, "Read NASTRAN InputFile  (.nas)"},
    {"Read_Marc", -1, "デ-タ読込 MARC (.dat .t19)", nullptr, "Read MARC Inputfile     (.dat)"},
    {"Read_Msh", -1, "デ-タ読込 CalculiX FrontISTR Adventure (.Msh)", nullptr, "Read CalculiX FrontISTR Adventure InputFile (.Msh)"},
    {"Read_Adv", -1, "デ-タ読込 CalculiX　(.inp .Msh)", nullptr, "Read CalculiX InputFile (.inp .Msh)"},
    {"read_atlas", -1, "デ-タ読込 Atlas　( * )", nullptr, "Read InputFile Atlas　  ( * )"},
    {"Read_ABAQ", -1, "デ-タ読込 CalculiX(.INP .FRD 結果)  ABAQUS (*Node *Element)", nullptr, "REad CalculiX(.INP .FRD)  ABAQUS (*Node *Element)"},
    {"readELF_MEG", -1, "デ-タ読込 ELF(.MEG 磁場 .MAG 結果)", nullptr, "Read ELF(.MEG  .MAG)"},
    {"read_nisa_nas", -1, "&(入力)ファイル読込", nullptr, "Read_Input_File"},
    {"Exit1", -1, "  Tolvanrix 終了", nullptr, "  Exit_Tolvanrix"},
    {"Dread", -1, "計算結果読込　&", nullptr, "Read_Result_File"},
    // The second result read's form caption, which the English dress keeps (the solver command
    // renames it in Japanese).
    {"Dread_2", -1, "計算結果読込　2 &", nullptr, nullptr},
    {"Read", -1, "  スクリプト読込み　　&", nullptr, "  Read_Script_File"},
    {"Read_Tvx", -1, "　Tolvanrix 標準形式　読込　", nullptr, "  Read Neutral File"},
    {"y_solve", -1, "ポストデータ（ソルバー指定）　&", nullptr, "Select Solver"},
    // The standard (.tvx) file's writers: named in English as the file menu's reader names it.
    {"Tolvanrix_HO", -1, "Tolvanrix標準", nullptr, "Neutral File"},
    {"out_kinkyuu", -1, "緊急用パラメータ保存&", nullptr, "Write down Parameter File"},
    {"Output_2", -1, "&出力ファイルに名前をつけて保存", nullptr, "Save(New or Rename)"},
    {"Output_1", -1, "&前回のバッチ計算ファイルに上書保存", nullptr, "Save(Replace)"},
    {"output_3", -1, "熱応力入力ファイルとして保存&", nullptr, "Save(Thermal Stress Aalisys)"},
    {"RfOvant", -1, "&_Qv-Ovantデータ読込", nullptr, nullptr},
    {"node_h", -1, "節点 &", nullptr, "Node"},
    {"node_h2", -1, "節点番号 &", nullptr, "Node_Number"},
    {"elem_h", -1, "要素 &", nullptr, "Element"},
    {"enum_h", -1, "要素番号&", nullptr, "Element_Number"},
    {"shoumen_v", -1, "正面&", nullptr, "View_Front"},
    {"sokumen_v", -1, "側面&", nullptr, "View_Right"},
    {"jyoumen_v", -1, "上面&", nullptr, "View_Upper"},
    {"h_zahyou_0", -1, "座標軸の表示&　", nullptr, "Showcoordinate"},
    {"h_zahyou_1", -1, " なし", nullptr, "None"},
    {"h_zahyou_2", -1, " 全体座標", nullptr, "Grobal coordinate"},
    {"h_zahyou_3", -1, " 全体座標＆円筒座標", nullptr, "Grobal and Local coordinate"},
    {"gcopy", -1, "画像のコピー 保存 &", nullptr, "Graphic copy"},
    {"touroku_x", -1, "&View登録", nullptr, "Set_View"},
    {"N31", -1, "フォントサイズ&", nullptr, "Font_Size"},
    {"kidou_mac", -1, " ボタン等サイズ設定　デザイン設定", nullptr, "Design of Form"},
    {"fbyouga", -1, "枠を描画", nullptr, "Frame"},
    {"nbyouga", -1, "節点を描画", nullptr, "Node"},
    {"tbyouga", -1, "対象を描画(要素)", nullptr, "Elements"},
    {"midouset", -1, " マウス移動時の描画設定", nullptr, "Mouse_Move"},
    {"fbyougam", -1, "枠を描画", nullptr, "Draw Frame"},
    {"nbyougam", -1, "節点を描画", nullptr, "Draw Nodes"},
    {"idouset", -1, " 拡大縮小-移動時の描画設定", nullptr, "Set View Control"},
    {"kankaku", -1, " スクリプト実行時の描画間隔 ", nullptr, "Interval of Model Drawings"},
    {"FsetPre", -1, " 要素・節点選択 パネル数   プリ", nullptr, "Num of Panel  Pre."},
    {"FsetPost", -1, " 要素・節点選択 パネル数 ポスト", nullptr, "Num of Panel Post."},
    {"kidou_0", -1, " 起動スクリプト登録", nullptr, "Set_Script"},
    {"FIX1", -1, " スクリプト固定", nullptr, "Fix_the_Script"},
    {"rireki_set", -1, " 計算履歴保存", nullptr, "Write process"},
    {"rireki_set_no", -1, " 履歴保存しない", nullptr, "does not Write Down process"},
    {"rireki_set_yes", -1, " 履歴保存をする", nullptr, "Write down process"},
    {"mac_num", -1, " 起動スクリプト登録削除", nullptr, "Delete_Script"},
    {"solid", -1, " ソリッド描画", nullptr, "Solid"},
    {"scrip_set", -1, " 初期設定　(言語設定等)", nullptr, "Initial_Set&"},
    {"scrip_sets", -1, " 初期設定　(言語設定等)", nullptr, "Initial_Set_Language&"},
    {"N38", -1, "現在の状態を保存&", nullptr, "Save Situation&"},
    {"para_tomo", -1, "  パラメータ　ウィンドウ", nullptr, "Show parameter Window"},
    {"para_nomi", -1, "  パラメータ　ウィンドウ(のみ)", nullptr, "Show parameter Window (Only)"},
    {"para_nashi", -1, "  パラメータ　ウィンドウ(非表示)", nullptr, "Delete parameter Window"},
    {"k_set", -1, "  繰返し保存の設定", nullptr, "Set Successfull data saving"},
    {"yusen", -1, " 優先スクリプト実行", nullptr, "  Execute Script in Start folda"},
    {"color_p", -1, "カラーパレット&", nullptr, "Color_Panel&"},
    {"jiku_h", -1, "円筒座標軸  形状設定パネル&", nullptr, "Local_coordinate_Style"},
    {"macro_h", -1, "　スクリプト表示 ", nullptr, " Show_Script"},
    {"macro_h2", -1, "　スクリプト表示(その２) ", nullptr, " Show_Script(2)"},
    {"para_h", -1, "　パラメータ　ウィンドウ", nullptr, " Parameter Window"},
    {"h_kyoyou", -1, "　許容値 ", nullptr, " Show Tolerance"},
    {"h_kyoyou_ue", -1, "　上に表示", nullptr, "on the Node and Element sellect panel"},
    {"h_kyoyou_sita", -1, "　メイン画面に表示", nullptr, "on the Main Window"},
    {"SVTK", -1, "&OpenFoam データ作成用パネル", nullptr, "OpenFoam"},
    {"spanel_0", -1, "　スクリプト処理表示 ", nullptr, " Process Panel"},
    {"spanel_1", -1, "  常に表示 ", nullptr, "Always visible"},
    {"spanel_2", -1, "  常に非表示 ", nullptr, "Always imvisible"},
    {"spanel_3", -1, "  スクリプト実行時のみ表示 ", nullptr, "Visible only at processing"},
    {"jyouhou_h", -1, "　節点・要素情報表示ウィンドウ ", nullptr, " Node Elements Information"},
    {"bpanel_h", -1, "バッチ計算パネル&", nullptr, " Batch Panel"},
    {"hojyo", -1, "  補助ウィンドウ ", nullptr, "-"},
    {"p_param", -1, "　パラメータ　【ポスト処理時】", nullptr, " Parameter"},
    // The help menu's own English caption is this program's choice.
    {"Version_info", -1, "HELP/例題　", nullptr, "HELP/Examples  "},
    {"V_info", -1, "バージョン情報/スクリプト情報  ", nullptr, "Version Information"},
    {"HELP_EX", -1, "●　HELP/簡単な例題　", nullptr, "HELP/Example"},
    {"SHELP", -1, "●　スクリプトHELP　", nullptr, "Script HELP "},
    {"Read_para_Tolva", -1, "形状パラメータ読込", nullptr, "Read Parameters"},
    {"Panel26", -1, "パラメータ表示", nullptr, "Parameter "},
    {"yusen_panel_2", -1, "優先スクリプト", nullptr, nullptr},
    {"nyuryoku_but", -1, "入力情報", nullptr, "Node Inp."},
    {"Button4", -1, "仮作成", nullptr, "Make"},
    {"Button8", -1, "値設定", nullptr, "Set_Fig."},
    {"Button1", -1, "形状作成", nullptr, "Make_All"},
    {"Teisi", -1, "停止", nullptr, "Stop"},
    {"e_zokusei_mat", 0, "要素属性", nullptr, "Real"},
    {"e_zokusei_mat", 1, "材料番号", nullptr, "Material"},
    {"e_zokusei_mat", 2, "要素タイプ", nullptr, "Type"},
    {"e_zokusei_mat", 3, "*", nullptr, "*"},
    {"e_zokusei_mat", 4, "メッシュ境界", nullptr, "Surface"},
    {"e_zokusei_mat", 5, "要素節点共有", nullptr, "Connectivity"},
    {"i_Panel_3", -1, "描画", nullptr, "Draw"},
    {"me_all", -1, "全て", nullptr, "ALL"},
    {"face_label", 0, "NISA 面番号", nullptr, "MARC"},
    {"face_label", 1, "ABAQUS 面番号", nullptr, "NISA"},
    {"face_label", 2, "CALCULIX 面番号", nullptr, "ABAQUS"},
    {"face_label", 3, "MARC 面番号", nullptr, "MARC"},
    {"face_label", 4, "Mentat 面番号", nullptr, "Mentat"},
    {"face_label", 5, "FrontISTR 面番号", nullptr, "FrontISTR"},
    {"mesh_but", -1, "描画", nullptr, "Draw"},
    {"solid_check", 0, "ソリッド進行方向", nullptr, "Solid Direction"},
    {"solid_check", 1, "ソリッド底面", nullptr, "Solid Buttom"},
    {"solid_check", 2, "ソリッド上面", nullptr, "Solid Top"},
    {"Out_BT_Red", -1, "描画", nullptr, "Draw"},
    {"out_BT_Blue", -1, "描画", nullptr, "Draw"},
    {"NE_set_byouga_but_blue", -1, "描画", nullptr, "Draw"},
    {"NE_set_byouga_but_Red", -1, "描画", nullptr, "Draw"},
    {"combo_me", 0, "面", nullptr, "Face"},
    {"combo_me", 1, "要素", nullptr, "Element"},
    {"combo_me", 2, "*", nullptr, "*"},
    {"surface_blue", -1, "描画", nullptr, "Draw"},
    {"surface_red", -1, "描画", nullptr, "Draw"},
    {"para_blue", -1, "描画", nullptr, "Draw"},
    {"Para_red", -1, "描画", nullptr, "Draw"},
    {"ComboBox4", 0, "色設定", nullptr, "Color Set"},
    {"ComboBox4", 1, "イエロー", nullptr, "Yellow"},
    {"ComboBox4", 2, "オレンジ", nullptr, "Orange"},
    {"ComboBox4", 3, "ダークグレー", nullptr, "Dark Gray"},
    {"ComboBox4", 4, "グレー", nullptr, "Gray"},
    {"ComboBox4", 5, "ライトグレー", nullptr, "Right Gray"},
    {"ComboBox4", 6, "ベージュ", nullptr, "Beige"},
    {"ComboBox4", 7, "モカ", nullptr, "Mocha"},
    {"ComboBox4", 8, "ブルー", nullptr, "Blue"},
    {"ComboBox4", 9, "ライトブルー", nullptr, "Right Blue"},
    {"ComboBox4", 10, "パープル", nullptr, "Purple"},
    {"ComboBox4", 11, "グリーン", nullptr, "GreenP"},
    {"ComboBox4", 12, "モスグリーン", nullptr, "Moss Green"},
    {"ComboBox4", 13, "ワインレッド", nullptr, "Wine Red"},
    {"ComboBox4", 14, "レッド", nullptr, "Red"},
    {"zent_hyouji", -1, "全体系", nullptr, "Grobal"},
    {"ent_hyouji", -1, "円筒系", nullptr, "Local"},
    {"zahyou_suu_panel", -1, "円筒座標", nullptr, "Number"},
    {"j_panel2", -1, "j_panel2", nullptr, "draw"},
    {"kaiten_label", -1, "回転", nullptr, "Rotate"},
    {"Idou_label", -1, "移動", nullptr, "Move"},
    {"Kakudai_label", -1, "拡大", nullptr, "Zoom"},
    {"taiseki_label_1", -1, "taiseki_label_1", nullptr, "Scale"},
    {"omosa_panel", -1, "重量", nullptr, "Weight"},
    {"keisan_voL", -1, "計算", nullptr, "cal."},
    {"zah_set_hozon", -1, "保存", nullptr, "Save"},
    {"zah_set_end", -1, "終　了", nullptr, "Exit"},
    {"Panel50", -1, "設定保存", nullptr, "Save"},
    {"Panel53", -1, "終了", nullptr, "Exit"},
    {"Batch_label_Y1", -1, "容量(KB)", nullptr, "File Size (KB)"},
    {"batch_label_1", -1, "ファイル名", nullptr, "File Name"},
    {"B_shokyo", -1, "パネル消去", nullptr, "Quit"},
    {"button7", -1, "登録クリア", nullptr, "All Clear"},
    // The start button's caption is this build's: the batch runs from it.
    {"B_Start", -1, "計算開始", nullptr, "Start"},
    {"Button5", -1, "閉じる", nullptr, "Close"},
    {"ken_b2", -1, "検索↓", nullptr, "SearchDown"},
    {"ken_b1", -1, "検索↑", nullptr, "SearchUp"},
    {"Panel83", -1, "左上主画面パラメタパネル幅", nullptr, "Parameter Panel Width"},
    {"Design_panel", -1, "起動パネルデザイン", nullptr, "Desingn  Color"},
    {"design_color", 0, "格子", nullptr, "Lattice"},
    {"design_color", 1, "千鳥", nullptr, "Staggered"},
    {"design_color", 2, "同色", nullptr, "SameColor"},
    {"teikei_setp", -1, "定型処理パネル", nullptr, "Prepost But. Width"},
    {"Panel71", -1, "選択パネル数・描画間隔", nullptr, "Num. of Sellect panel  times"},
    {"Panel60", -1, "ボタン幅", nullptr, "Button Width"},
    {"Panel62", -1, "パネル幅", nullptr, "Panel Width"},
    {"Panel81", -1, "拡大-縮小-移動 描画", nullptr, "While Moving Mouse"},
    {"Panel82", -1, "マウス移動時の描画", nullptr, "While Moving Models"},
    {"Panel35", -1, "設定", nullptr, "Set"},
    {"Panel30", -1, "閉じる", nullptr, "Exit"},
    {"data_read_panel", -1, "表入力部の幅", nullptr, "Data Read Menu"},
    {"data_Edit_combo", 0, "-4", nullptr, "Not Visible"},
    {"data_Edit_combo", 1, "-3", nullptr, "Visible"},
    {"View_touroku_win", -1, "Viewメニュー", nullptr, "View Set"},
    {"View_touroku_win", 0, "非表示", nullptr, "Not Visible"},
    {"View_touroku_win", 1, "表示", nullptr, "Visible"},
    {"Rireki_group", -1, "計算履歴", nullptr, "Process"},
    {"Rireki_group", 0, "保存する", nullptr, "Write"},
    {"Rireki_group", 1, "保存しない", nullptr, "No Write"},
    {"Location_Teikei", -1, "定型処理パネル", nullptr, "Pre-Post-Panel"},
    {"Location_Teikei", 0, "トップ右", nullptr, "Right Side"},
    {"Location_Teikei", 1, "トップ下", nullptr, "Lower"},
    {"Front_Adv_Keikoku", -1, "225", nullptr, "After construction"},
    {"Front_Adv_Keikoku", 1, "250", nullptr, "Show Arrert"},
    {"Front_Adv_Keikoku", 0, "225", nullptr, "No Arrert"},
    {"j_onof_p", -1, "起動パネル", nullptr, "PrePost Panel"},
    {"j_onof_p", 0, "実行後_表示", nullptr, "Always Visible"},
    {"j_onof_p", 1, "実行後_消去", nullptr, "Disappear"},
    {"Panel41", -1, "スクリプト起動パネル幅", nullptr, "Width of Script Panel"},
    {"Panel27", -1, "節点要素選択パネル幅", nullptr, "Node-Elem. Sellect Panel"},
    {"Panel42", -1, "通常時", nullptr, "Unsellected"},
    {"Panel43", -1, "選択時", nullptr, "Sellected"},
    {"Panel31", -1, "通常時", nullptr, "Unsellected"},
    {"Panel34", -1, "選択時", nullptr, "Sellected"},
    {"P_NEi", -1, "確認", nullptr, "Check"},
    {"P_Nis", -1, "確認", nullptr, "Check"},
    {"p_cal", -1, "確認", nullptr, "Check"},
    {"P_spooles", -1, "確認", nullptr, "Check"},
    {"p_front", -1, "確認", nullptr, "Check"},
    {"P_ABAQ", -1, "確認", nullptr, "Check"},
    {"P_Marc", -1, "確認", nullptr, "Check"},
    {"P_ELF", -1, "確認", nullptr, "Check"},
    {"P_blue", -1, "確認", nullptr, "Check"},
    {"c_cal", 0, "ccx.exe  ccx_mt.exe 等ダブルクリック", nullptr, "Read ccx_MT or ccx.exe by double clicking Textbox"},
    {"c_cal", 1, "No use", nullptr, "No use"},
    {"c_cal", 2, "Auto (bConverged)", nullptr, "Auto"},
    {"C_Front", 0, "fistr1.exe　を　ダブルクリックで読む", nullptr, "Read fistr1.exe  after double clicking Textbox"},
    {"C_Front", 1, "フルパスで　fistr1.exe　を記述", nullptr, "Write Full Path fistr1.exe"},
    {"C_Front", 2, "Batch編集ファイル利用", nullptr, "**"},
    {"C_Spooles", 3, "優先", nullptr, "Always Use"},
    {"bch_wait", 0, "Copy後の待時間", nullptr, "Waiting_Time"},
    {"bch_wait", 4, "Copyしない", nullptr, "No_Copy"},
    {"E_Front", -1, "fistr1.exe　を　ダブルクリックで読込ませます", nullptr, "Double click here and read fistr1.exe"},
    {"C_NIS", -1, "V16以降", nullptr, "V16 and later "},
    {"T_Other", -1, "Other　バッチ編集ファイルを用いてバッチファイルを設定", nullptr, "Using Batch making Script"},
    {"Edit23", -1, "未使用", nullptr, "No use"},
    {"panel37", -1, "ワークフォルダ", nullptr, "WORK FOLDER"},
    {"panel38", -1, "バッチファイル", nullptr, "Batch File"},
    {"panel39", -1, "バッチ編集ファイル", nullptr, "Batch Making File"},
    {"a_panel3", -1, "ソルバー設定", nullptr, "Set Solver"},
    {"sol_Set_panel", -1, "設定(保存)", nullptr, "Set"},
    {"sol_close_panel", -1, "閉じる", nullptr, "Close"},
    {"s_set", -1, nullptr, " ソルバー設定&", "Solver_Set"},
};

// The column `text` of every row that has one.
void apply(State& st, const char* DressText::*text) {
  // Rows find their control by name through form1_window, while the layout code below uses the
  // typed form members. The name is a plain string, so renaming a control means changing its row
  // too; the compiler will not notice a mismatch.
  auto& f = st.forms.form1_window;
  // Rows are applied in table order, and a null cell is skipped, not written as an empty text.
  // Pane_1, for example, has only its base text "&_1", so it reads the same in Japanese and in
  // English. The skip also means that set_dress_text never receives a null from here.
  for (const DressText& row : kTexts)
    if (row.*text) set_dress_text(f.control(row.control), row.item, row.*text);
}

// Changes the font size alone; no bounds are set here, so a caller that needs another width or
// height sets it itself. The pointers are used without a null check, so the list must hold
// existing controls.
void set_items_font(std::initializer_list<gui::Control*> cs, int size) {
  for (gui::Control* c : cs) c->font.size = size;
}

}  // namespace

// The span points at the constant table itself, which lives as long as the program, so a caller
// may keep it but cannot change the rows through it.
std::span<const DressText> dress_texts() { return kTexts; }

// Writes one text to one control. An item of 0 or more addresses an entry of a combo box, radio
// group or list box; a negative item addresses the control's own text. The type is found at run
// time because the table knows controls only by name. The text must not be null.
void set_dress_text(gui::Control& c, int item, const char* text) {
  // Shared by the three kinds of control that own a list. It is called only after item has been
  // found to be 0 or more, which is what makes the casts to an unsigned index valid.
  auto set_item = [&](gui::StringList& items) {
    // A row may name an entry past the end of the list, because the table need not describe every
    // entry. The list then grows just far enough to hold it. For C_Spooles the table names item 3
    // alone: on a list with one entry, the size becomes 4, entries 1 and 2 are empty strings and
    // entry 3 receives the text.
    if (item >= items.count()) {
      std::vector<std::string> v = items.items();
      v.resize(std::size_t(item) + 1);
      // The enlarged copy replaces the whole list, with the earlier entries kept at their indices,
      // so the write below always finds an existing entry.
      items.assign(std::move(v));
    }
    items.set(std::size_t(item), text);
  };
  // Item texts are settled completely inside this block. A radio group can therefore have both
  // kinds of row, as View_touroku_win does with its title at -1 and its choices at 0 and 1,
  // without one overwriting the other.
  if (item >= 0) {
    if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) return set_item(cb->items);
    if (auto* rg = dynamic_cast<gui::RadioGroup*>(&c)) return set_item(rg->items);
    if (auto* lb = dynamic_cast<gui::ListBox*>(&c)) return set_item(lb->items);
    // An item text for a control without a list is dropped. Without this return it would go on to
    // the lines below and replace the control's own text.
    return;
  }
  // Edits and combo boxes show their text property, so a text at -1 goes there and not into the
  // caption. Everything else, including radio groups and list boxes, falls through to the caption
  // at the end.
  if (auto* e = dynamic_cast<gui::Edit*>(&c)) return e->set_text(text);
  if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) return cb->set_text(text);
  c.caption = text;
}

// Puts the window into its base state, before any language is chosen. Lists and boxes are filled
// only while they are empty, so a second call keeps their contents, but the texts of the base
// column are written again each time. A call after Eng_set would therefore undo much of the chosen
// dress, and Eng_set has to follow.
void main_form_texts(State& st) {
  auto& f = st.forms;
  // Lists whose tables name only some entries.
  if (f.form1_read.bch_wait.items.empty()) f.form1_read.bch_wait.items.assign({"Copy後の待時間", "1 sec", "2 sec", "*", "Copyしない"});
  // The full lists must be in place before apply runs, since the table names only some entries and
  // apply would leave the list no longer empty. With bch_wait, rows 0 and 4 on an empty list would
  // give five entries with 1 to 3 blank, and the test for an empty list would then never supply "1
  // sec", "2 sec" and "*" on a later call.
  if (f.form1_read.Front_Adv_Keikoku.items.empty()) f.form1_read.Front_Adv_Keikoku.items.assign({"225", "250", "275", "300", "325", "350"});
  if (f.form1_toprow.data_Edit_combo.items.empty())
    f.form1_toprow.data_Edit_combo.items.assign({"-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"});
  // The area and volume panel starts on area, factor 1, face 1.
  if (f.form1_params.taiseki_panel.items.empty()) f.form1_params.taiseki_panel.items.assign({"面積", "体積"});
  // The list and the shown text are tested separately, so a choice already present in the box
  // survives even when the list had to be filled.
  if (f.form1_params.taiseki_panel.text().empty()) f.form1_params.taiseki_panel.set_text("面積");
  if (f.form1_view.men_panel.items.empty()) f.form1_view.men_panel.items.assign({"1", "2", "3", "4", "5", "6"});
  // The comma joins both assignments under the one condition, so index and text change together:
  // entry 0 is "1". Splitting them into two statements without braces would reset the text on
  // every call.
  if (f.form1_view.men_panel.text().empty()) f.form1_view.men_panel.item_index = 0, f.form1_view.men_panel.set_text("1");
  // Only an empty box gets the factor 1; a value already entered stays.
  if (f.form1_params.Edit_sunpouhi.text().empty()) f.form1_params.Edit_sunpouhi.set_text("1");
  if (f.form1_params.edit_Hijyuu.text().empty()) f.form1_params.edit_Hijyuu.set_text("1");
  // Comes last, so that the rows overwrite entries in complete lists. For data_Edit_combo the rows
  // rewrite entries 0 and 1 with the same "-4" and "-3", and the other eight stay as assigned
  // above.
  apply(st, &DressText::form);
}

// Lays the language named by st.english_ui over the base texts. It relies on main_form_texts
// having run: the Japanese column is null wherever the base text already serves, as for File1, so
// calling this with Japanese chosen after an English dress would leave "File  " standing. The
// fonts, hidden menus and zoom panel layout set by the English branch are likewise not reset by
// the Japanese one.
void Eng_set(State& st) {
  auto& f = st.forms;
  // 1. Both dresses.
  f.form1_view.Cal_Mar_Nei_Iter_read.select(1);
  // Matches the choice made just above: entry 1 of Cal_Mar_Nei_Iter_read reads the steps one by
  // one, so the command for reading all at once is disabled in both languages.
  f.form1_view.ReadWhole.enabled = false;
  f.form1_view.ReadOneByeOne.enabled = true;
  // The Japanese branch is complete in itself and returns, so nothing after it runs for Japanese.
  if (!st.english_ui) {
    // 2.
    f.form1_build.Button8.width = f.form1_build.Button4.width = 41;
    f.form1_build.Button1.width = 56;
    // This width comes first because the three lines after it are derived from it. The division
    // drops a remainder, and ent_hyouji takes what is left instead of a second half: if j_panel
    // and j_Panel_2 are both 101 wide, the two get 50 and 51 and meet without a gap.
    f.form1_panels.zent_hyouji.width = f.form1_view.j_panel.width / 2;
    f.form1_filter.ent_hyouji.width = f.form1_coords.j_Panel_2.width - f.form1_panels.zent_hyouji.width;
    f.form1_filter.ent_hyouji.left = f.form1_panels.zent_hyouji.left + f.form1_panels.zent_hyouji.width;
    f.form1_view.Panel70.width = f.form1_panels.zent_hyouji.width;
    // Few rows have a Japanese cell, because the base column is largely Japanese already. This
    // step turns, for example, "One_by_One" into its Japanese wording, and gives s_set its text,
    // which has no base cell at all.
    apply(st, &DressText::ja);
    return;
  }
  // 3.-4. English: every text of the tables, then the fonts and sizes the longer words need.
  apply(st, &DressText::en);
  // These entries are hidden in English only. AutoFucus_set has no English cell and Display has no
  // row in the table, so both would otherwise keep the text they had.
  f.form1_menus.AutoFucus_set.visible = false;
  f.form1_menus.hojyo.visible = false;
  f.form1_menus.Display.visible = false;
  // The selections here and below follow the English apply on purpose: they are made on lists
  // whose entries already carry the English words, and whose rows have made sure that entry 0
  // exists.
  f.form1_solver.c_cal.select(0);
  f.form1_solver.C_Front.select(0);
  // The last entry is taken by count, not by a fixed number: with the five entries from
  // main_form_texts it is index 4, "No_Copy". In Qz_mode it is index 2, "2 sec". Index 3, the "*"
  // that bch_waitClick and shudouClick test for, has no row in the table and must stay the same in
  // both languages, or those tests would fail.
  f.form1_read.bch_wait.select(st.app.Qz_mode ? 2 : f.form1_read.bch_wait.items.count() - 1);
  f.form1_choices.e_zokusei_mat.select(0);
  f.form1_choices.combo_me.select(0);
  f.form1_params.elf_real.color = gui::rgb(200, 255, 255);
  // The captions and boxes of the solver settings share one smaller size, since the English hints
  // are long, such as the one for entry 0 of c_cal. Their bounds are not changed here.
  set_items_font({&f.form1_solver.T_Nei, &f.form1_solver.c_NEi, &f.form1_solver.T_Nis, &f.form1_solver.C_NIS, &f.form1_solver.T_Spooles, &f.form1_solver.C_Spooles, &f.form1_solver.T_Marc, &f.form1_solver.C_Marc, &f.form1_solver.t_ABAQ,
                  &f.form1_solver.C_ABAQ, &f.form1_params.T_Front, &f.form1_solver.C_Front, &f.form1_solver.T_Other, &f.form1_solver.panel37, &f.form1_toprow.Edit22, &f.form1_solver.panel38, &f.form1_solver.Edit25,
                  &f.form1_solver.panel39, &f.form1_solver.Edit23},
                 9);
  // English replaces "-4" and "-3" by "Not Visible" and "Visible", which need more room than the
  // numbers; the entries from "-2" to "+5" stay numbers.
  f.form1_toprow.data_Edit_combo.font.size = 8;
  // The top command row.
  set_items_font({&f.form1_build.Button4, &f.form1_build.Button8, &f.form1_build.Button1}, 9);
  // The Japanese branch uses 41, 41 and 56 for the same three buttons; "Set_Fig." needs the
  // largest increase. Only the widths are set here, not the left edges, so the placing of the row
  // has to allow for them.
  f.form1_build.Button4.width = 45;
  f.form1_build.Button8.width = 55;
  f.form1_build.Button1.width = 58;
  set_items_font({&f.form1_busy.Teisi, &f.form1_coords.Edit1, &f.form1_coords.Edit2, &f.form1_coords.Edit3, &f.form1_coords.Edit4, &f.form1_coords.Edit5, &f.form1_coords.Edit6, &f.form1_coords.Edit7, &f.form1_busy.Edit11, &f.form1_para.para_combo},
                 10);
  f.form1_params.nyuryoku_but.height = 20;
  f.form1_params.nyuryoku_but.font.size = 10;
  // The zoom/move/rotate panel: the arrow pairs from left 38, the combos (font 8) right of them
  // to 1 pixel inside the panel, one below the other; buttons 3 and labels 7 below a combo's top.
  {
    auto& zoom = f.form1_filter;
    zoom.BitBtn14.left = 38;
    // The first row's two buttons fix the columns for all three rows. With both 20 wide, the
    // second starts at 58 and the combo boxes at 78.
    zoom.BitBtn13.left = zoom.BitBtn14.left + zoom.BitBtn14.width;
    gui::ComboBox* combos[3] = {&zoom.kakudai_combo, &f.form1_params.idou_combo, &zoom.ComboBox8};
    gui::BitButton* rows[3][2] = {{&zoom.BitBtn14, &zoom.BitBtn13}, {&zoom.BitBtn16, &zoom.BitBtn15}, {&zoom.BitBtn21, &zoom.BitBtn22}};
    gui::Label* labels[3] = {&f.form1_coords.Kakudai_label, &f.form1_coords.Idou_label, &f.form1_coords.kaiten_label};
    const int left = zoom.BitBtn13.left + zoom.BitBtn13.width;
    // Rows must be done from top to bottom, because each combo box is placed from the finished top
    // and height of the one above it.
    for (int r = 0; r < 3; ++r) {
      gui::ComboBox& c = *combos[r];
      c.font.size = 8;
      // The first combo box keeps its own top and the others follow directly below. With a left
      // edge of 78 in a panel 150 wide, the width is 150 - 1 - 78 = 71, so the box ends at 149.
      // The height is read after the font has been set, so any change the font makes to it is
      // carried into the next row.
      c.set_bounds(left, r == 0 ? c.top : combos[r - 1]->top + combos[r - 1]->height, f.form1_coords.KI_panel_2.width - 1 - left, c.height);
      for (int k = 0; k < 2; ++k) {
        // The left edges come from the first row, but each button keeps its own width, so the
        // buttons of the lower rows must not be wider than those of the first or they would
        // overlap. For a combo box at top 22 the buttons run from 25 to 43.
        rows[r][k]->set_bounds(k == 0 ? zoom.BitBtn14.left : zoom.BitBtn13.left, c.top + 3, rows[r][k]->width, 18);
      }
      // The label starts at 2 and is 38 - 2 = 36 wide, so it ends exactly where the first button
      // begins and cannot run under it.
      labels[r]->set_bounds(2, c.top + 7, zoom.BitBtn14.left - 2, labels[r]->height);
      labels[r]->font.size = 8;
    }
  }
  // The option row.
  for (gui::Control* c : {(gui::Control*)&f.form1_choices.out_panel, (gui::Control*)&f.form1_modes.i_Panel, (gui::Control*)&f.form1_modes.elf_panel,
                          (gui::Control*)&f.form1_choices.face_p, (gui::Control*)&f.form1_view.mesh_h, (gui::Control*)&f.form1_sets.NodeElem_setp,
                          (gui::Control*)&f.form1_modes.Iro_panel, (gui::Control*)&f.form1_view.kyoyou_panel, (gui::Control*)&f.form1_choices.men_setp,
                          (gui::Control*)&f.form1_choices.face_label, (gui::Control*)&f.form1_filter.solid_check})
    c->height = 26;
  // Size 9 lets the longer English entries, such as "Connectivity" in e_zokusei_mat or "Solid
  // Direction" in solid_check, take less width. The list differs from the one given the height of
  // 26 above, so a control added to the row may belong in both.
  set_items_font({&f.form1_sets.Combo_NE, &f.form1_choices.e_zokusei_mat, &f.form1_modes.ComboBox4, &f.form1_choices.Combo_OUT, &f.form1_choices.face_label, &f.form1_filter.solid_check, &f.form1_modes.i_Panel_3,
                  &f.form1_params.elf_real, &f.form1_modes.mesh_but, &f.form1_panels.me_all, &f.form1_choices.Combo_men, &f.form1_panels.zent_hyouji, &f.form1_coords.zahyou_suu_panel},
                 9);
  // The script text panel's search buttons.
  f.form1_panels.ken_b1.font.size = f.form1_panels.ken_b2.font.size = 8;
  // This width has to be set before ken_b1 is placed, because ken_b1 starts at the right edge of
  // ken_b2. With ken_b2 at 10, ken_b1 runs from 75 to 128.
  f.form1_panels.ken_b2.width = 65;
  f.form1_panels.ken_b1.width = 53;
  f.form1_panels.ken_b1.left = f.form1_panels.ken_b2.left + f.form1_panels.ken_b2.width;
  // The start-script buttons.
  for (gui::Panel* b : f.form1_panels.slot_buttons)
    if (b) b->font.size = 10, b->height = 19;
}

}  // namespace app
