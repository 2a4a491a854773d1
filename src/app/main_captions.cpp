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

struct Text {
  const char* control;
  int item;  // -1: the caption or text
  const char* text;
};

// The form's own texts.
constexpr Text kFormTexts[] = {
    {"Cal_Mar_Nei_Iter_read", 0, "Read_Alll"},
    {"Cal_Mar_Nei_Iter_read", 1, "One_by_One"},
    {"data_readg", -1, "data_read"},
    {"ReadWhole", -1, "Read_Whole"},
    {"ReadOneByeOne", -1, "Read_One_Bye_One"},
    {"Displacement_ON", -1, "変位考慮"},
    {"Displacement_OF", -1, "変位未考慮"},
    {"AutoFucus_set", -1, "auto_focus_set"},
    {"AutoFocus1", -1, "Auto_Focus Auto_Size"},
    {"AutoSize1", -1, "Auto_Size"},
    {"Pane_0", -1, "要素・節点選択　パネル"},
    {"Pane_1", -1, "&_1"},
    {"Pane_2", -1, "&_2"},
    {"Pane_3", -1, "&_3"},
    {"Pane_4", -1, "&_4"},
    {"Pane_5", -1, "&_5"},
    {"pane_6", -1, "&_6"},
    {"Reading_Result_Data", -1, "Reading_Result_Data"},
    {"Version_information_Start", -1, "バージョン情報&"},
    {"Read_Para", -1, "形状パラメータ読込"},
    {"File1", -1, "データ入力　"},
    {"Output", -1, "データ出力　"},
    {"hyouji", -1, "View/View登録　 "},
    {"settei", -1, "設定/スクリプト登録　"},
    {"hyouji_k", -1, "表示項目 "},
    {"Read_VTKG", -1, "デ-タ読込 VTK ファイル Ascii (.vtk)"},
    {"Read_Foam", -1, "デ-タ読込 OpenFoam Polymesh Ascii"},
    {"Read_star", -1, "デ-タ読込 StarCD Ver3 (.cel)"},
    {"Read_univ", -1, "デ-タ読込 Ideas UniversalFile (.unv)"},
    {"Read_Nisa", -1, "デ-タ読込 NISA"},
    {"Read_nas", -1, "デ-タ読込 NASTRAN(.NAS .OUT 結果)"},
    {"Read_Marc", -1, "デ-タ読込 MARC (.dat .t19)"},
    {"Read_Msh", -1, "デ-タ読込 CalculiX FrontISTR Adventure (.Msh)"},
    {"Read_Adv", -1, "デ-タ読込 CalculiX　(.inp .Msh)"},
    {"read_atlas", -1, "デ-タ読込 Atlas　( * )"},
    {"Read_ABAQ", -1, "デ-タ読込 CalculiX(.INP .FRD 結果)  ABAQUS (*Node *Element)"},
    {"readELF_MEG", -1, "デ-タ読込 ELF(.MEG 磁場 .MAG 結果)"},
    {"read_nisa_nas", -1, "&(入力)ファイル読込"},
    {"Exit1", -1, "  Tolvanrix 終了"},
    {"Dread", -1, "計算結果読込　&"},
    {"Read", -1, "  スクリプト読込み　　&"},
    {"Read_Tvx", -1, "　Tolvanrix 標準形式　読込　"},
    {"y_solve", -1, "ポストデータ（ソルバー指定）　&"},
    {"out_kinkyuu", -1, "緊急用パラメータ保存&"},
    {"Output_2", -1, "&出力ファイルに名前をつけて保存"},
    {"Output_1", -1, "&前回のバッチ計算ファイルに上書保存"},
    {"output_3", -1, "熱応力入力ファイルとして保存&"},
    {"RfOvant", -1, "&_Qv-Ovantデータ読込"},
    {"node_h", -1, "節点 &"},
    {"node_h2", -1, "節点番号 &"},
    {"elem_h", -1, "要素 &"},
    {"enum_h", -1, "要素番号&"},
    {"shoumen_v", -1, "正面&"},
    {"sokumen_v", -1, "側面&"},
    {"jyoumen_v", -1, "上面&"},
    {"h_zahyou_0", -1, "座標軸の表示&　"},
    {"h_zahyou_1", -1, " なし"},
    {"h_zahyou_2", -1, " 全体座標"},
    {"h_zahyou_3", -1, " 全体座標＆円筒座標"},
    {"gcopy", -1, "画像のコピー 保存 &"},
    {"touroku_x", -1, "&View登録"},
    {"N31", -1, "フォントサイズ&"},
    {"kidou_mac", -1, " ボタン等サイズ設定　デザイン設定"},
    {"fbyouga", -1, "枠を描画"},
    {"nbyouga", -1, "節点を描画"},
    {"tbyouga", -1, "対象を描画(要素)"},
    {"midouset", -1, " マウス移動時の描画設定"},
    {"fbyougam", -1, "枠を描画"},
    {"nbyougam", -1, "節点を描画"},
    {"idouset", -1, " 拡大縮小-移動時の描画設定"},
    {"kankaku", -1, " スクリプト実行時の描画間隔 "},
    {"FsetPre", -1, " 要素・節点選択 パネル数   プリ"},
    {"FsetPost", -1, " 要素・節点選択 パネル数 ポスト"},
    {"kidou_0", -1, " 起動スクリプト登録"},
    {"FIX1", -1, " スクリプト固定"},
    {"rireki_set", -1, " 計算履歴保存"},
    {"rireki_set_no", -1, " 履歴保存しない"},
    {"rireki_set_yes", -1, " 履歴保存をする"},
    {"mac_num", -1, " 起動スクリプト登録削除"},
    {"solid", -1, " ソリッド描画"},
    {"scrip_set", -1, " 初期設定　(言語設定等)"},
    {"scrip_sets", -1, " 初期設定　(言語設定等)"},
    {"N38", -1, "現在の状態を保存&"},
    {"para_tomo", -1, "  パラメータ　ウィンドウ"},
    {"para_nomi", -1, "  パラメータ　ウィンドウ(のみ)"},
    {"para_nashi", -1, "  パラメータ　ウィンドウ(非表示)"},
    {"k_set", -1, "  繰返し保存の設定"},
    {"yusen", -1, " 優先スクリプト実行"},
    {"color_p", -1, "カラーパレット&"},
    {"jiku_h", -1, "円筒座標軸  形状設定パネル&"},
    {"macro_h", -1, "　スクリプト表示 "},
    {"macro_h2", -1, "　スクリプト表示(その２) "},
    {"para_h", -1, "　パラメータ　ウィンドウ"},
    {"h_kyoyou", -1, "　許容値 "},
    {"h_kyoyou_ue", -1, "　上に表示"},
    {"h_kyoyou_sita", -1, "　メイン画面に表示"},
    {"SVTK", -1, "&OpenFoam データ作成用パネル"},
    {"spanel_0", -1, "　スクリプト処理表示 "},
    {"spanel_1", -1, "  常に表示 "},
    {"spanel_2", -1, "  常に非表示 "},
    {"spanel_3", -1, "  スクリプト実行時のみ表示 "},
    {"jyouhou_h", -1, "　節点・要素情報表示ウィンドウ "},
    {"bpanel_h", -1, "バッチ計算パネル&"},
    {"hojyo", -1, "  補助ウィンドウ "},
    {"p_param", -1, "　パラメータ　【ポスト処理時】"},
    {"V_info", -1, "バージョン情報/スクリプト情報  "},
    {"HELP_EX", -1, "●　HELP/簡単な例題　"},
    {"SHELP", -1, "●　スクリプトHELP　"},
    {"Read_para_Tolva", -1, "形状パラメータ読込"},
    {"Panel26", -1, "パラメータ表示"},
    {"nyuryoku_but", -1, "入力情報"},
    {"Button4", -1, "仮作成"},
    {"Button8", -1, "値設定"},
    {"Button1", -1, "形状作成"},
    {"Teisi", -1, "停止"},
    {"e_zokusei_mat", 0, "要素属性"},
    {"e_zokusei_mat", 1, "材料番号"},
    {"e_zokusei_mat", 2, "要素タイプ"},
    {"e_zokusei_mat", 3, "*"},
    {"e_zokusei_mat", 4, "メッシュ境界"},
    {"e_zokusei_mat", 5, "要素節点共有"},
    {"i_Panel_3", -1, "描画"},
    {"me_all", -1, "全て"},
    {"face_label", 0, "NISA 面番号"},
    {"face_label", 1, "ABAQUS 面番号"},
    {"face_label", 2, "CALCULIX 面番号"},
    {"face_label", 3, "MARC 面番号"},
    {"face_label", 4, "Mentat 面番号"},
    {"face_label", 5, "FrontISTR 面番号"},
    {"mesh_but", -1, "描画"},
    {"solid_check", 0, "ソリッド進行方向"},
    {"solid_check", 1, "ソリッド底面"},
    {"solid_check", 2, "ソリッド上面"},
    {"Out_BT_Red", -1, "描画"},
    {"out_BT_Blue", -1, "描画"},
    {"NE_set_byouga_but_blue", -1, "描画"},
    {"NE_set_byouga_but_Red", -1, "描画"},
    {"combo_me", 0, "面"},
    {"combo_me", 1, "要素"},
    {"surface_blue", -1, "描画"},
    {"surface_red", -1, "描画"},
    {"para_blue", -1, "描画"},
    {"Para_red", -1, "描画"},
    {"ComboBox4", 0, "色設定"},
    {"ComboBox4", 1, "イエロー"},
    {"ComboBox4", 2, "オレンジ"},
    {"ComboBox4", 3, "ダークグレー"},
    {"ComboBox4", 4, "グレー"},
    {"ComboBox4", 5, "ライトグレー"},
    {"ComboBox4", 6, "ベージュ"},
    {"ComboBox4", 7, "モカ"},
    {"ComboBox4", 8, "ブルー"},
    {"ComboBox4", 9, "ライトブルー"},
    {"ComboBox4", 10, "パープル"},
    {"ComboBox4", 11, "グリーン"},
    {"ComboBox4", 12, "モスグリーン"},
    {"ComboBox4", 13, "ワインレッド"},
    {"ComboBox4", 14, "レッド"},
    {"zent_hyouji", -1, "全体系"},
    {"ent_hyouji", -1, "円筒系"},
    {"zahyou_suu_panel", -1, "円筒座標"},
    {"j_panel2", -1, "j_panel2"},
    {"kaiten_label", -1, "回転"},
    {"Idou_label", -1, "移動"},
    {"Kakudai_label", -1, "拡大"},
    {"taiseki_label_1", -1, "taiseki_label_1"},
    {"omosa_panel", -1, "重量"},
    {"keisan_voL", -1, "計算"},
    {"zah_set_hozon", -1, "保存"},
    {"zah_set_end", -1, "終　了"},
    {"Panel50", -1, "設定保存"},
    {"Panel53", -1, "終了"},
    {"Batch_label_Y1", -1, "容量(KB)"},
    {"batch_label_1", -1, "ファイル名"},
    {"B_shokyo", -1, "パネル消去"},
    {"button7", -1, "登録クリア"},
    {"Button5", -1, "閉じる"},
    {"ken_b2", -1, "検索↓"},
    {"ken_b1", -1, "検索↑"},
    {"Panel83", -1, "左上主画面パラメタパネル幅"},
    {"Design_panel", -1, "起動パネルデザイン"},
    {"design_color", 0, "格子"},
    {"design_color", 1, "千鳥"},
    {"design_color", 2, "同色"},
    {"teikei_setp", -1, "定型処理パネル"},
    {"Panel71", -1, "選択パネル数・描画間隔"},
    {"Panel60", -1, "ボタン幅"},
    {"Panel62", -1, "パネル幅"},
    {"Panel81", -1, "拡大-縮小-移動 描画"},
    {"Panel82", -1, "マウス移動時の描画"},
    {"Panel35", -1, "設定"},
    {"Panel30", -1, "閉じる"},
    {"data_read_panel", -1, "表入力部の幅"},
    {"data_Edit_combo", 0, "-4"},
    {"data_Edit_combo", 1, "-3"},
    {"View_touroku_win", -1, "Viewメニュー"},
    {"View_touroku_win", 0, "非表示"},
    {"View_touroku_win", 1, "表示"},
    {"Rireki_group", -1, "計算履歴"},
    {"Rireki_group", 0, "保存する"},
    {"Rireki_group", 1, "保存しない"},
    {"Location_Teikei", -1, "定型処理パネル"},
    {"Location_Teikei", 0, "トップ右"},
    {"Location_Teikei", 1, "トップ下"},
    {"Front_Adv_Keikoku", -1, "225"},
    {"Front_Adv_Keikoku", 1, "250"},
    {"Front_Adv_Keikoku", 0, "225"},
    {"j_onof_p", -1, "起動パネル"},
    {"j_onof_p", 0, "実行後_表示"},
    {"j_onof_p", 1, "実行後_消去"},
    {"Panel41", -1, "スクリプト起動パネル幅"},
    {"Panel27", -1, "節点要素選択パネル幅"},
    {"Panel42", -1, "通常時"},
    {"Panel43", -1, "選択時"},
    {"Panel31", -1, "通常時"},
    {"Panel34", -1, "選択時"},
    {"P_NEi", -1, "確認"},
    {"P_Nis", -1, "確認"},
    {"p_cal", -1, "確認"},
    {"P_spooles", -1, "確認"},
    {"p_front", -1, "確認"},
    {"P_ABAQ", -1, "確認"},
    {"P_Marc", -1, "確認"},
    {"P_ELF", -1, "確認"},
    {"P_blue", -1, "確認"},
    {"c_cal", 0, "ccx.exe  ccx_mt.exe 等ダブルクリック"},
    {"c_cal", 1, "No use"},
    {"c_cal", 2, "Auto (bConverged)"},
    {"C_Front", 0, "fistr1.exe　を　ダブルクリックで読む"},
    {"C_Front", 1, "フルパスで　fistr1.exe　を記述"},
    {"C_Front", 2, "Batch編集ファイル利用"},
    {"C_Spooles", 3, "優先"},
    {"bch_wait", 0, "Copy後の待時間"},
    {"bch_wait", 4, "Copyしない"},
    {"E_Front", -1, "fistr1.exe　を　ダブルクリックで読込ませます"},
    {"C_NIS", -1, "V16以降"},
    {"T_Other", -1, "Other　バッチ編集ファイルを用いてバッチファイルを設定"},
    {"Edit23", -1, "未使用"},
    {"panel37", -1, "ワークフォルダ"},
    {"panel38", -1, "バッチファイル"},
    {"panel39", -1, "バッチ編集ファイル"},
    {"a_panel3", -1, "ソルバー設定"},
    {"sol_Set_panel", -1, "設定(保存)"},
    {"sol_close_panel", -1, "閉じる"},
};

// Japanese texts that replace English placeholders of the form.
constexpr Text kJapanese[] = {
    {"Cal_Mar_Nei_Iter_read", 0, "一括で読む"},
    {"Cal_Mar_Nei_Iter_read", 1, "一つずつ読む(推奨)"},
    {"data_readg", -1, "結果読込設定"},
    {"ReadWhole", -1, "一括読込み&"},
    {"ReadOneByeOne", -1, "一つずつ読む(推奨)&"},
    {"Displacement_ON", -1, "変位を考慮&"},
    {"Displacement_OF", -1, "変位を未考慮&"},
    {"AutoFucus_set", -1, " オートフォーカス設定&"},
    {"Reading_Result_Data", -1, " 非線形･非定常･振動 読込設定&"},
    {"Version_information_Start", -1, " バージョン情報&"},
    {"s_set", -1, " ソルバー設定&"},
};

// The English dress. Texts are the program's own, misspellings included.
constexpr Text kEnglish[] = {
    {"Read_Para", -1, "Read Parameters"},
    {"File1", -1, "File  "},
    {"Output", -1, "Output     "},
    {"hyouji", -1, "View/View_Set   "},
    {"settei", -1, "Set_Script Etc.   "},
    {"hyouji_k", -1, "Show_Script"},
    {"Read_VTKG", -1, "Read VTK File Ascii (.vtk)"},
    {"Read_Foam", -1, "Read OpenFoam Polymesh Ascii"},
    {"Read_star", -1, "Read StarCD Ver3 (.cel)"},
    {"Read_univ", -1, "Read Ideas UniversalFile (.unv)"},
    {"Read_Nisa", -1, "Read NISA InputFile     (.nis)"},
    {"Read_nas", -1, "Read NASTRAN InputFile  (.nas)"},
    {"Read_Marc", -1, "Read MARC Inputfile     (.dat)"},
    {"Read_Msh", -1, "Read CalculiX FrontISTR Adventure InputFile (.Msh)"},
    {"Read_Adv", -1, "Read CalculiX InputFile (.inp .Msh)"},
    {"read_atlas", -1, "Read InputFile Atlas　  ( * )"},
    {"Read_ABAQ", -1, "REad CalculiX(.INP .FRD)  ABAQUS (*Node *Element)"},
    {"readELF_MEG", -1, "Read ELF(.MEG  .MAG)"},
    {"read_nisa_nas", -1, "Read_Input_File"},
    {"Exit1", -1, "  Exit_Tolvanrix"},
    {"Dread", -1, "Read_Result_File"},
    {"Read", -1, "  Read_Script_File"},
    {"Read_Tvx", -1, "  Read Neutral File"},
    {"y_solve", -1, "Select Solver"},
    {"out_kinkyuu", -1, "Write down Parameter File"},
    {"Output_2", -1, "Save(New or Rename)"},
    {"Output_1", -1, "Save(Replace)"},
    {"output_3", -1, "Save(Thermal Stress Aalisys)"},
    {"node_h", -1, "Node"},
    {"node_h2", -1, "Node_Number"},
    {"elem_h", -1, "Element"},
    {"enum_h", -1, "Element_Number"},
    {"shoumen_v", -1, "View_Front"},
    {"sokumen_v", -1, "View_Right"},
    {"jyoumen_v", -1, "View_Upper"},
    {"h_zahyou_0", -1, "Showcoordinate"},
    {"h_zahyou_1", -1, "None"},
    {"h_zahyou_2", -1, "Grobal coordinate"},
    {"h_zahyou_3", -1, "Grobal and Local coordinate"},
    {"gcopy", -1, "Graphic copy"},
    {"touroku_x", -1, "Set_View"},
    {"N31", -1, "Font_Size"},
    {"kidou_mac", -1, "Design of Form"},
    {"fbyouga", -1, "Frame"},
    {"nbyouga", -1, "Node"},
    {"tbyouga", -1, "Elements"},
    {"midouset", -1, "Mouse_Move"},
    {"fbyougam", -1, "Draw Frame"},
    {"nbyougam", -1, "Draw Nodes"},
    {"idouset", -1, "Set View Control"},
    {"kankaku", -1, "Interval of Model Drawings"},
    {"FsetPre", -1, "Num of Panel  Pre."},
    {"FsetPost", -1, "Num of Panel Post."},
    {"kidou_0", -1, "Set_Script"},
    {"FIX1", -1, "Fix_the_Script"},
    {"rireki_set", -1, "Write process"},
    {"rireki_set_no", -1, "does not Write Down process"},
    {"rireki_set_yes", -1, "Write down process"},
    {"mac_num", -1, "Delete_Script"},
    {"solid", -1, "Solid"},
    {"scrip_set", -1, "Initial_Set&"},
    {"scrip_sets", -1, "Initial_Set_Language&"},
    {"N38", -1, "Save Situation&"},
    {"s_set", -1, "Solver_Set"},
    {"para_tomo", -1, "Show parameter Window"},
    {"para_nomi", -1, "Show parameter Window (Only)"},
    {"para_nashi", -1, "Delete parameter Window"},
    {"k_set", -1, "Set Successfull data saving"},
    {"yusen", -1, "  Execute Script in Start folda"},
    {"color_p", -1, "Color_Panel&"},
    {"jiku_h", -1, "Local_coordinate_Style"},
    {"macro_h", -1, " Show_Script"},
    {"macro_h2", -1, " Show_Script(2)"},
    {"para_h", -1, " Parameter Window"},
    {"h_kyoyou", -1, " Show Tolerance"},
    {"h_kyoyou_ue", -1, "on the Node and Element sellect panel"},
    {"h_kyoyou_sita", -1, "on the Main Window"},
    {"SVTK", -1, "OpenFoam"},
    {"spanel_0", -1, " Process Panel"},
    {"spanel_1", -1, "Always visible"},
    {"spanel_2", -1, "Always imvisible"},
    {"spanel_3", -1, "Visible only at processing"},
    {"jyouhou_h", -1, " Node Elements Information"},
    {"bpanel_h", -1, " Batch Panel"},
    {"hojyo", -1, "-"},
    {"p_param", -1, " Parameter"},
    {"V_info", -1, "Version Information"},
    {"HELP_EX", -1, "HELP/Example"},
    {"SHELP", -1, "Script HELP "},
    {"Read_para_Tolva", -1, "Read Parameters"},
    {"Panel26", -1, "Parameter "},
    {"nyuryoku_but", -1, "Node Inp."},
    {"Button4", -1, "Make"},
    {"Button8", -1, "Set_Fig."},
    {"Button1", -1, "Make_All"},
    {"Teisi", -1, "Stop"},
    {"e_zokusei_mat", 0, "Real"},
    {"e_zokusei_mat", 1, "Material"},
    {"e_zokusei_mat", 2, "Type"},
    {"e_zokusei_mat", 3, "*"},
    {"e_zokusei_mat", 4, "Surface"},
    {"e_zokusei_mat", 5, "Connectivity"},
    {"i_Panel_3", -1, "Draw"},
    {"me_all", -1, "ALL"},
    {"face_label", 0, "MARC"},
    {"face_label", 1, "NISA"},
    {"face_label", 2, "ABAQUS"},
    {"face_label", 3, "MARC"},
    {"face_label", 4, "Mentat"},
    {"face_label", 5, "FrontISTR"},
    {"mesh_but", -1, "Draw"},
    {"solid_check", 0, "Solid Direction"},
    {"solid_check", 1, "Solid Buttom"},
    {"solid_check", 2, "Solid Top"},
    {"Out_BT_Red", -1, "Draw"},
    {"out_BT_Blue", -1, "Draw"},
    {"NE_set_byouga_but_blue", -1, "Draw"},
    {"NE_set_byouga_but_Red", -1, "Draw"},
    {"combo_me", 0, "Face"},
    {"combo_me", 1, "Element"},
    {"surface_blue", -1, "Draw"},
    {"surface_red", -1, "Draw"},
    {"para_blue", -1, "Draw"},
    {"Para_red", -1, "Draw"},
    {"ComboBox4", 0, "Color Set"},
    {"ComboBox4", 1, "Yellow"},
    {"ComboBox4", 2, "Orange"},
    {"ComboBox4", 3, "Dark Gray"},
    {"ComboBox4", 4, "Gray"},
    {"ComboBox4", 5, "Right Gray"},
    {"ComboBox4", 6, "Beige"},
    {"ComboBox4", 7, "Mocha"},
    {"ComboBox4", 8, "Blue"},
    {"ComboBox4", 9, "Right Blue"},
    {"ComboBox4", 10, "Purple"},
    {"ComboBox4", 11, "GreenP"},
    {"ComboBox4", 12, "Moss Green"},
    {"ComboBox4", 13, "Wine Red"},
    {"ComboBox4", 14, "Red"},
    {"zent_hyouji", -1, "Grobal"},
    {"ent_hyouji", -1, "Local"},
    {"zahyou_suu_panel", -1, "Number"},
    {"j_panel2", -1, "draw"},
    {"kaiten_label", -1, "Rotate"},
    {"Idou_label", -1, "Move"},
    {"Kakudai_label", -1, "Zoom"},
    {"taiseki_label_1", -1, "Scale"},
    {"omosa_panel", -1, "Weight"},
    {"keisan_voL", -1, "cal."},
    {"zah_set_hozon", -1, "Save"},
    {"zah_set_end", -1, "Exit"},
    {"Panel50", -1, "Save"},
    {"Panel53", -1, "Exit"},
    {"Batch_label_Y1", -1, "File Size (KB)"},
    {"batch_label_1", -1, "File Name"},
    {"B_shokyo", -1, "Quit"},
    {"button7", -1, "All Clear"},
    {"Button5", -1, "Close"},
    {"ken_b2", -1, "SearchDown"},
    {"ken_b1", -1, "SearchUp"},
    {"Panel83", -1, "Parameter Panel Width"},
    {"Design_panel", -1, "Desingn  Color"},
    {"design_color", 0, "Lattice"},
    {"design_color", 1, "Staggered"},
    {"design_color", 2, "SameColor"},
    {"teikei_setp", -1, "Prepost But. Width"},
    {"Panel71", -1, "Num. of Sellect panel  times"},
    {"Panel60", -1, "Button Width"},
    {"Panel62", -1, "Panel Width"},
    {"Panel81", -1, "While Moving Mouse"},
    {"Panel82", -1, "While Moving Models"},
    {"Panel35", -1, "Set"},
    {"Panel30", -1, "Exit"},
    {"data_read_panel", -1, "Data Read Menu"},
    {"data_Edit_combo", 0, "Not Visible"},
    {"data_Edit_combo", 1, "Visible"},
    {"View_touroku_win", -1, "View Set"},
    {"View_touroku_win", 0, "Not Visible"},
    {"View_touroku_win", 1, "Visible"},
    {"Rireki_group", -1, "Process"},
    {"Rireki_group", 0, "Write"},
    {"Rireki_group", 1, "No Write"},
    {"Location_Teikei", -1, "Pre-Post-Panel"},
    {"Location_Teikei", 0, "Right Side"},
    {"Location_Teikei", 1, "Lower"},
    {"Front_Adv_Keikoku", -1, "After construction"},
    {"Front_Adv_Keikoku", 1, "Show Arrert"},
    {"Front_Adv_Keikoku", 0, "No Arrert"},
    {"j_onof_p", -1, "PrePost Panel"},
    {"j_onof_p", 0, "Always Visible"},
    {"j_onof_p", 1, "Disappear"},
    {"Panel41", -1, "Width of Script Panel"},
    {"Panel27", -1, "Node-Elem. Sellect Panel"},
    {"Panel42", -1, "Unsellected"},
    {"Panel43", -1, "Sellected"},
    {"Panel31", -1, "Unsellected"},
    {"Panel34", -1, "Sellected"},
    {"P_NEi", -1, "Check"},
    {"P_Nis", -1, "Check"},
    {"p_cal", -1, "Check"},
    {"P_spooles", -1, "Check"},
    {"p_front", -1, "Check"},
    {"P_ABAQ", -1, "Check"},
    {"P_Marc", -1, "Check"},
    {"P_ELF", -1, "Check"},
    {"P_blue", -1, "Check"},
    {"c_cal", 0, "Read ccx_MT or ccx.exe by double clicking Textbox"},
    {"c_cal", 1, "No use"},
    {"c_cal", 2, "Auto"},
    {"C_Front", 0, "Read fistr1.exe  after double clicking Textbox"},
    {"C_Front", 1, "Write Full Path fistr1.exe"},
    {"C_Front", 2, "**"},
    {"C_Spooles", 3, "Always Use"},
    {"bch_wait", 0, "Waiting_Time"},
    {"bch_wait", 4, "No_Copy"},
    {"E_Front", -1, "Double click here and read fistr1.exe"},
    {"C_NIS", -1, "V16 and later "},
    {"T_Other", -1, "Using Batch making Script"},
    {"Edit23", -1, "No use"},
    {"panel37", -1, "WORK FOLDER"},
    {"panel38", -1, "Batch File"},
    {"panel39", -1, "Batch Making File"},
    {"a_panel3", -1, "Set Solver"},
    {"sol_Set_panel", -1, "Set"},
    {"sol_close_panel", -1, "Close"},
};

void apply(State& st, const Text* rows, std::size_t n) {
  auto& f = st.forms.form1_window;
  for (std::size_t k = 0; k < n; ++k) set_dress_text(f.control(rows[k].control), rows[k].item, rows[k].text);
}

void set_items_font(std::initializer_list<gui::Control*> cs, int size) {
  for (gui::Control* c : cs) c->font.size = size;
}

}  // namespace

void set_dress_text(gui::Control& c, int item, const char* text) {
  auto set_item = [&](gui::StringList& items) {
    if (item >= items.count()) {
      std::vector<std::string> v = items.items();
      v.resize(std::size_t(item) + 1);
      items.assign(std::move(v));
    }
    items.set(std::size_t(item), text);
  };
  if (item >= 0) {
    if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) return set_item(cb->items);
    if (auto* rg = dynamic_cast<gui::RadioGroup*>(&c)) return set_item(rg->items);
    if (auto* lb = dynamic_cast<gui::ListBox*>(&c)) return set_item(lb->items);
    return;
  }
  if (auto* e = dynamic_cast<gui::Edit*>(&c)) return e->set_text(text);
  if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) return cb->set_text(text);
  c.caption = text;
}

void main_form_texts(State& st) {
  auto& f = st.forms;
  // Lists whose tables name only some entries.
  if (f.form1_read.bch_wait.items.empty()) f.form1_read.bch_wait.items.assign({"Copy後の待時間", "1 sec", "2 sec", "*", "Copyしない"});
  if (f.form1_read.Front_Adv_Keikoku.items.empty()) f.form1_read.Front_Adv_Keikoku.items.assign({"225", "250", "275", "300", "325", "350"});
  if (f.form1_toprow.data_Edit_combo.items.empty())
    f.form1_toprow.data_Edit_combo.items.assign({"-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4", "+5"});
  // The area and volume panel starts on area, factor 1, face 1.
  if (f.form1_params.taiseki_panel.items.empty()) f.form1_params.taiseki_panel.items.assign({"面積", "体積"});
  if (f.form1_params.taiseki_panel.text().empty()) f.form1_params.taiseki_panel.set_text("面積");
  if (f.form1_view.men_panel.items.empty()) f.form1_view.men_panel.items.assign({"1", "2", "3", "4", "5", "6"});
  if (f.form1_view.men_panel.text().empty()) f.form1_view.men_panel.item_index = 0, f.form1_view.men_panel.set_text("1");
  if (f.form1_params.Edit_sunpouhi.text().empty()) f.form1_params.Edit_sunpouhi.set_text("1");
  if (f.form1_params.edit_Hijyuu.text().empty()) f.form1_params.edit_Hijyuu.set_text("1");
  apply(st, kFormTexts, std::size(kFormTexts));
}

void Eng_set(State& st) {
  auto& f = st.forms;
  // 1. Both dresses.
  f.form1_view.Cal_Mar_Nei_Iter_read.select(1);
  f.form1_view.ReadWhole.enabled = false;
  f.form1_view.ReadOneByeOne.enabled = true;
  if (!st.english_ui) {
    // 2.
    f.form1_build.Button8.width = f.form1_build.Button4.width = 41;
    f.form1_build.Button1.width = 56;
    f.form1_panels.zent_hyouji.width = f.form1_view.j_panel.width / 2;
    f.form1_filter.ent_hyouji.width = f.form1_coords.j_Panel_2.width - f.form1_panels.zent_hyouji.width;
    f.form1_filter.ent_hyouji.left = f.form1_panels.zent_hyouji.left + f.form1_panels.zent_hyouji.width;
    f.form1_view.Panel70.width = f.form1_panels.zent_hyouji.width;
    apply(st, kJapanese, std::size(kJapanese));
    return;
  }
  // 3.-4. English: every text of the tables, then the fonts and sizes the longer words need.
  apply(st, kEnglish, std::size(kEnglish));
  f.form1_menus.AutoFucus_set.visible = false;
  f.form1_menus.hojyo.visible = false;
  f.form1_menus.Display.visible = false;
  f.form1_solver.c_cal.select(0);
  f.form1_solver.C_Front.select(0);
  f.form1_read.bch_wait.select(st.app.Qz_mode ? 2 : f.form1_read.bch_wait.items.count() - 1);
  f.form1_choices.e_zokusei_mat.select(0);
  f.form1_choices.combo_me.select(0);
  f.form1_params.elf_real.color = gui::rgb(200, 255, 255);
  set_items_font({&f.form1_solver.T_Nei, &f.form1_solver.c_NEi, &f.form1_solver.T_Nis, &f.form1_solver.C_NIS, &f.form1_solver.T_Spooles, &f.form1_solver.C_Spooles, &f.form1_solver.T_Marc, &f.form1_solver.C_Marc, &f.form1_solver.t_ABAQ,
                  &f.form1_solver.C_ABAQ, &f.form1_params.T_Front, &f.form1_solver.C_Front, &f.form1_solver.T_Other, &f.form1_solver.panel37, &f.form1_toprow.Edit22, &f.form1_solver.panel38, &f.form1_solver.Edit25,
                  &f.form1_solver.panel39, &f.form1_solver.Edit23},
                 9);
  f.form1_toprow.data_Edit_combo.font.size = 8;
  // The top command row.
  set_items_font({&f.form1_build.Button4, &f.form1_build.Button8, &f.form1_build.Button1}, 9);
  f.form1_build.Button4.width = 45;
  f.form1_build.Button8.width = 55;
  f.form1_build.Button1.width = 58;
  set_items_font({&f.form1_busy.Teisi, &f.form1_coords.Edit1, &f.form1_coords.Edit2, &f.form1_coords.Edit3, &f.form1_coords.Edit4, &f.form1_coords.Edit5, &f.form1_coords.Edit6, &f.form1_coords.Edit7, &f.form1_busy.Edit11, &f.form1_para.para_combo},
                 10);
  f.form1_params.nyuryoku_but.height = 20;
  f.form1_params.nyuryoku_but.font.size = 10;
  // The option row.
  for (gui::Control* c : {(gui::Control*)&f.form1_choices.out_panel, (gui::Control*)&f.form1_modes.i_Panel, (gui::Control*)&f.form1_modes.elf_panel,
                          (gui::Control*)&f.form1_choices.face_p, (gui::Control*)&f.form1_view.mesh_h, (gui::Control*)&f.form1_sets.NodeElem_setp,
                          (gui::Control*)&f.form1_modes.Iro_panel, (gui::Control*)&f.form1_view.kyoyou_panel, (gui::Control*)&f.form1_choices.men_setp,
                          (gui::Control*)&f.form1_choices.face_label, (gui::Control*)&f.form1_filter.solid_check})
    c->height = 26;
  set_items_font({&f.form1_sets.Combo_NE, &f.form1_choices.e_zokusei_mat, &f.form1_modes.ComboBox4, &f.form1_choices.Combo_OUT, &f.form1_choices.face_label, &f.form1_filter.solid_check, &f.form1_modes.i_Panel_3,
                  &f.form1_params.elf_real, &f.form1_modes.mesh_but, &f.form1_panels.me_all, &f.form1_choices.Combo_men, &f.form1_panels.zent_hyouji, &f.form1_coords.zahyou_suu_panel},
                 9);
  // The script text panel's search buttons.
  f.form1_panels.ken_b1.font.size = f.form1_panels.ken_b2.font.size = 8;
  f.form1_panels.ken_b2.width = 65;
  f.form1_panels.ken_b1.width = 53;
  f.form1_panels.ken_b1.left = f.form1_panels.ken_b2.left + f.form1_panels.ken_b2.width;
  // The start-script buttons.
  for (gui::Panel* b : f.form1_panels.slot_buttons)
    if (b) b->font.size = 10, b->height = 19;
}

}  // namespace app
