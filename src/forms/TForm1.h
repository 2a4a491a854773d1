// The main window: its controls. The logic lives with the subsystem that owns each behaviour.
// Code that uses a few controls includes the parts that hold them (forms/TForm1_<part>.h, bound
// in forms/TForm1_parts.cpp) rather than this header, which every new control changes. A new
// control is made here, in its place in the order; code outside reaches it through a part.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets.h"

namespace ui {

struct TForm1 : gui::Form {
  explicit TForm1(gui::Application& app) : gui::Form(app, "Form1") {
    // Design-time properties that the program reads before any window logic sets them.
    for (const char* item : {"要素属性", "材料番号", "要素タイプ", "*", "メッシュ境界", "要素節点共有", "*", "*"})
      e_zokusei_mat.items.add(item);
    const char* const interval_captions[] = {"&_5",   "&_10",  "&_20",  "&_30",   "&_40",  "&_50",
                                             "&_100", "&_200", "&_500", "&_1000", "_2000"};
    for (int k = 0; k < 11; ++k) drawing_interval_items[k]->caption = interval_captions[k];
    Read_para_4.caption = "パラメータ読込(緊急時)";
    edit_hika.set_text("30");
    hikaku_combo.set_text("パラメータ確認");
    sansho_set.caption = "比較";
    para_nashi.caption = "パラメータウィンドウ非表示";
    para_tomo.caption = "パラメータウィンドウ";
    para_nomi.caption = "パラメータウィンドウ（のみ）";
    Read_Para_And_QV.caption = "形状パラメータ＆Qv-Ovantデータ読込";
    Read_Qvovant_GUI.caption = "QV_Ovant データ読込";
    qv_kari.caption = "仮作成";
    qv_zentai.caption = "全体作成";
    osens.caption = "温度センサー";
    Label22.caption = "長さ(mm)　　　　 　伸び(mm)    　　　　　伸び率(%)";
    RadioButton5.caption = "全体";
    RadioButton6.caption = "前後";
    RadioButton7.caption = "側面";
    Button11.caption = "×";
    out_tvx_2.caption = "out_2";
    out_tvx_1.caption = "out_1";
    Tolvanrix_HO.caption = "Tolvanrix標準";
    output_3.caption = "熱応力入力ファイルとして保存&";
    nyuryoku_but.caption = "入力情報";
    // The build buttons are raised panels, as the program's other push buttons.
    for (gui::Panel* p : {&Button1, &Button4, &Button8}) p->bevel_outer = gui::bvRaised;
    Button1.caption = "形状作成";
    Button4.caption = "仮作成";
    Button8.caption = "値設定";
    b_start_rev.caption = "2 Task";
    for (const char* item : {"Copy後の待時間", "1 sec", "2 sec", "*", "Copyしない"}) bch_wait.items.add(item);
    bch_wait.item_index = 0;
    bch_wait.set_text("Copy後の待時間");
    for (const char* item : {"ccx.exe  ccx_mt.exe 等ダブルクリック", "No use", "Auto (bConverged)"}) c_cal.items.add(item);
    c_cal.item_index = 0;
    c_cal.set_text(c_cal.items[0]);
    for (const char* item : {"ccx_mt.exe DoubleClick", "Auto (ccx_2.13_MT)", "No_use", "優先"}) C_Spooles.items.add(item);
    C_Spooles.item_index = 2;
    C_Spooles.set_text("No_use");
    for (const char* item : {"Use_Vsn", "No use"}) vsn_use.items.add(item);
    vsn_use.item_index = 1;
    vsn_use.set_text("No use");
    for (const char* item : {"MS-DOS", "Power-Shell"}) power_shell.items.add(item);
    batch_label_1.caption = "ファイル名";
    Batch_label_Y1.caption = "容量(KB)";
    Radio_netu_nomi.caption = "熱応力解析を行わない（伝熱のみ）";
    radio_Stress.caption = "熱応力解析を行う";
    save_ondo_radio.caption = "温度データを残す";
    Delete_ondo_radio.caption = "温度データを消去";
    B_shokyo.caption = "パネル消去";
    button7.caption = "登録クリア";
    batch_inf.caption = "バッチ情報";
    CheckBox2.caption = "バッチ情報";
    bpanel_h.caption = "バッチ計算";
    shudou.caption = "終了手動検知";
    E_Blue.set_text("C:\\BlueCFD\\blueCFD-Core-2016");
    for (const char* item : {"fistr1.exe　を　ダブルクリックで読む", "フルパスで　fistr1.exe　を記述", "Batch編集ファイル利用"})
      C_Front.items.add(item);
    C_Front.item_index = 0;
    C_Front.set_text(C_Front.items[0]);
    for (const char* item : {"ELF430.exe  等ダブルクリック", "Auto (430以降　C:\\にインスト)"}) c_elf.items.add(item);
    c_elf.item_index = 0;
    c_elf.set_text(c_elf.items[0]);
    for (const char* item : {"blueCFD-Core-2016  ダブルクリック", "Auto (C:\\ 又はC:\\ProgramFiles)"}) C_Blue.items.add(item);
    C_Blue.item_index = 0;
    C_Blue.set_text(C_Blue.items[0]);
    Foa_sol_panel.caption = foam_mesh_app.caption = "***";
    VTK_PANEL.visible = foam_mesh_panel.visible = false;
    // The solver settings panel and the size settings panel open only from their menu items.
    a_panel.visible = Set_Whole_Style.visible = false;
    for (gui::Control* c : {&foam_s, &VTK_S, &Foam_mesh_ReadB, &ControlDict_B, &Foam_mesh_makeB}) c->enabled = false;
    VTK_E2.set_text("クリック system 又は \\constant\\polyMesh\\内のファイルを読む");
    DEL_VTK.caption = "パネル消去";
    VTK_S.caption = "VTK-作成";
    vtks_panel.caption = "クリック　\\constant\\polyMesh\\内　読み登録後に、ボタンを押します";
    Read_VTKG2.caption = "VTK-読込";
    foam_s.caption = "計算開始";
    vtk_tcombo.items.assign({"最終ステップのみ", "すべて"});
    vtk_tcombo.item_index = 0;
    vtk_tcombo.set_text("最終ステップのみ");
    Retry.caption = "再計算";
    ControlDict_B.caption = "ControlDict";
    Foam_mesh_makeB.caption = "メッシュ作成";
    Foam_mesh_ReadB.caption = "メッシュ読込";
    macro_h2.caption = "スクリプト表示ウィンドウ";
    vtk_combo.items.assign({"メッシュのみ", "解を読む"});
    vtk_combo.item_index = 0;
    vtk_combo.set_text("メッシュのみ");
    rireki_set.caption = "履歴表示設定";
    rireki_set_no.caption = "履歴表示しない";
    rireki_set_yes.caption = "履歴表示をする";
    rireki_set_no.checked = true;
    Rireki_group.caption = "計算履歴";
    Rireki_group.items.assign({"保存する", "保存しない"});
    Rireki_group.set_item_index(1);
    for (int k = 0; k < 6; ++k) slot_count_items[k]->caption = "&_" + std::to_string(k + 1);
    combo_sentaku_num.items.assign({"1", "2", "3", "4", "5", "6"});
    Edit20.set_text("152");
    Edit21.set_text("152");
    f4_edit_set.caption = "設定";
    Panel55.caption = "消去";
    Panel75.caption = "左右・中央に移動可";
    Panel77.caption = "入力補助";
    set_min_max_f4.items.assign({"右", "中", "左", "非表示"});
    set_min_max_f4.item_index = 0;
    set_min_max_f4.set_text("右");
    c_NEi.items.assign({"V8.4", "V9", "V9.1", "V9.2", "V10.0_32", "V10.0_64", "V101.0_32", "V101.0_64", "V102.0_32",
                        "V102.0_64", "Other (DoubleClick&ReadNastran.EXE)"});
    c_NEi.set_text("V10.0_64");
    C_NIS.items.assign({"V12", "V14", "V15", "V16", "V17以降", "その他", "バッチ編集ファイル利用"});
    C_NIS.set_text("V16以降");
    C_Marc.items.assign({"ＭＡＲＣ"});
    C_ABAQ.items.assign({"6.8.2 Student Edition", "6.8.4 Student Edition", "6.8.2", "6.8.4", "その他", "バッチ編集ファイル利用"});
    E_ABAQ.set_text("abq682se");
    Edit22.read_only = true;
    Edit22.set_text("c:\\tolvatemp");
    Edit25.set_text("tolva_bat.bat");
    Edit23.set_text("未使用");
    Cal_Mar_Nei_Iter_read.items.assign({"Read_Alll", "One_by_One"});
    data_readg.enabled = false;
    vsn_use.enabled = false;
    Combo_static.items.assign({"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "*Auto*"});
    Combo_static.set_text("**");
  }
  // The tool bar strip along the top, declared first: the top row's controls are drawn over it.
  gui::Panel& ToolBar1 = add<gui::Panel>("ToolBar1");
  gui::Panel& Panel26 = add<gui::Panel>("Panel26");
  // Picture copy and save: the menu item, the save dialog and the deformed-shape switch of the fit.
  gui::MenuItem& gcopy = add<gui::MenuItem>("gcopy");
  gui::SaveDialog& SavePictureDialog1 = add<gui::SaveDialog>("SavePictureDialog1");
  gui::MenuItem& Displacement_OF = add<gui::MenuItem>("Displacement_OF");  // "変位未考慮"
  // The view registration panel: six buttons, save and end.
  gui::Panel& t_Panel = add<gui::Panel>("t_Panel");
  gui::Panel& tr1 = add<gui::Panel>("tr1");
  gui::Panel& tr2 = add<gui::Panel>("tr2");
  gui::Panel& tr3 = add<gui::Panel>("tr3");
  gui::Panel& tr4 = add<gui::Panel>("tr4");
  gui::Panel& tr5 = add<gui::Panel>("tr5");
  gui::Panel& tr6 = add<gui::Panel>("tr6");
  gui::Panel& zah_set_hozon = add<gui::Panel>("zah_set_hozon");
  gui::Panel& zah_set_end = add<gui::Panel>("zah_set_end");
  gui::ProgressBar& ProgressBar1 = add<gui::ProgressBar>("ProgressBar1");
  gui::ComboBox& Cal_Mar_Nei_Iter_read = add<gui::ComboBox>("Cal_Mar_Nei_Iter_read");  // result step mode
  gui::MenuItem& ReadWhole = add<gui::MenuItem>("ReadWhole");          // read every step at once
  gui::MenuItem& ReadOneByeOne = add<gui::MenuItem>("ReadOneByeOne");  // read one step at a time
  gui::RadioButton& Rsol_Nis = add<gui::RadioButton>("Rsol_Nis");  // NISA is the chosen solver
  gui::Edit& E_Front = add<gui::Edit>("E_Front");  // FrontISTR program; its font colour marks the analysis kind
  gui::Panel& Teisi = add<gui::Panel>("Teisi");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::StatusBar& StatusBar3 = add<gui::StatusBar>("StatusBar3", 4);
  gui::Edit& Editk = add<gui::Edit>("Editk");
  gui::Panel& Panel70 = add<gui::Panel>("Panel70");
  gui::Edit& editb = add<gui::Edit>("editb");
  gui::Panel& kyoyou_panel = add<gui::Panel>("kyoyou_panel");
  gui::Panel& j_panel = add<gui::Panel>("j_panel");
  gui::MenuItem& hyouji = add<gui::MenuItem>("hyouji");
  // Items of the view, settings, display and help menus.
  gui::MenuItem& AutoFucus_set = add<gui::MenuItem>("AutoFucus_set");
  gui::MenuItem& Displacement_ON = add<gui::MenuItem>("Displacement_ON");
  gui::MenuItem& FsetPost = add<gui::MenuItem>("FsetPost");
  gui::MenuItem& FsetPre = add<gui::MenuItem>("FsetPre");
  gui::MenuItem& N31 = add<gui::MenuItem>("N31");
  gui::MenuItem& fsize_9 = add<gui::MenuItem>("fsize_9");
  gui::MenuItem& fsize_10 = add<gui::MenuItem>("fsize_10");
  gui::MenuItem& fsize_11 = add<gui::MenuItem>("fsize_11");
  gui::MenuItem& fsize_12 = add<gui::MenuItem>("fsize_12");
  gui::MenuItem& fsize_13 = add<gui::MenuItem>("fsize_13");
  gui::MenuItem& fsize_14 = add<gui::MenuItem>("fsize_14");
  gui::MenuItem& N38 = add<gui::MenuItem>("N38");
  gui::MenuItem& Reading_Result_Data = add<gui::MenuItem>("Reading_Result_Data");
  gui::MenuItem& SHELP = add<gui::MenuItem>("SHELP");
  gui::MenuItem& V_info = add<gui::MenuItem>("V_info");
  gui::MenuItem& color_p = add<gui::MenuItem>("color_p");
  gui::MenuItem& elem_h = add<gui::MenuItem>("elem_h");
  gui::MenuItem& enum_h = add<gui::MenuItem>("enum_h");
  gui::MenuItem& fbyouga = add<gui::MenuItem>("fbyouga");
  gui::MenuItem& fbyougam = add<gui::MenuItem>("fbyougam");
  gui::MenuItem& h_kyoyou = add<gui::MenuItem>("h_kyoyou");
  gui::MenuItem& h_kyoyou_sita = add<gui::MenuItem>("h_kyoyou_sita");
  gui::MenuItem& h_kyoyou_ue = add<gui::MenuItem>("h_kyoyou_ue");
  gui::MenuItem& h_zahyou_0 = add<gui::MenuItem>("h_zahyou_0");
  gui::MenuItem& h_zahyou_1 = add<gui::MenuItem>("h_zahyou_1");
  gui::MenuItem& h_zahyou_2 = add<gui::MenuItem>("h_zahyou_2");
  gui::MenuItem& h_zahyou_3 = add<gui::MenuItem>("h_zahyou_3");
  gui::MenuItem& hojyo = add<gui::MenuItem>("hojyo");
  gui::MenuItem& idouset = add<gui::MenuItem>("idouset");
  gui::MenuItem& jiku_h = add<gui::MenuItem>("jiku_h");
  gui::MenuItem& jyoumen_v = add<gui::MenuItem>("jyoumen_v");
  gui::MenuItem& kankaku = add<gui::MenuItem>("kankaku");
  gui::MenuItem& kidou_mac = add<gui::MenuItem>("kidou_mac");
  gui::MenuItem& midouset = add<gui::MenuItem>("midouset");
  gui::MenuItem& nbyouga = add<gui::MenuItem>("nbyouga");
  gui::MenuItem& nbyougam = add<gui::MenuItem>("nbyougam");
  gui::MenuItem& node_h = add<gui::MenuItem>("node_h");
  gui::MenuItem& node_h2 = add<gui::MenuItem>("node_h2");
  gui::MenuItem& para_h = add<gui::MenuItem>("para_h");
  gui::MenuItem& para_nashi = add<gui::MenuItem>("para_nashi");
  gui::MenuItem& para_nomi = add<gui::MenuItem>("para_nomi");
  gui::MenuItem& para_tomo = add<gui::MenuItem>("para_tomo");
  gui::MenuItem& shoumen_v = add<gui::MenuItem>("shoumen_v");
  gui::MenuItem& sokumen_v = add<gui::MenuItem>("sokumen_v");
  gui::MenuItem& AutoFocus1 = add<gui::MenuItem>("AutoFocus1");  // fit centre and scale
  gui::MenuItem& AutoSize1 = add<gui::MenuItem>("AutoSize1");    // fit the scale
  gui::MenuItem& solid = add<gui::MenuItem>("solid");
  gui::MenuItem& spanel_0 = add<gui::MenuItem>("spanel_0");
  gui::MenuItem& spanel_1 = add<gui::MenuItem>("spanel_1");
  gui::MenuItem& spanel_2 = add<gui::MenuItem>("spanel_2");
  gui::MenuItem& spanel_3 = add<gui::MenuItem>("spanel_3");
  gui::MenuItem& tbyouga = add<gui::MenuItem>("tbyouga");
  gui::MenuItem& touroku_x = add<gui::MenuItem>("touroku_x");
  gui::MenuItem& Display = add<gui::MenuItem>("Display");
  gui::MenuItem& File1 = add<gui::MenuItem>("File1");
  gui::MenuItem& settei = add<gui::MenuItem>("settei");
  gui::MenuItem& Read = add<gui::MenuItem>("Read");
  gui::MenuItem& Dread = add<gui::MenuItem>("Dread");
  gui::MenuItem& y_solve = add<gui::MenuItem>("y_solve");
  gui::MenuItem& read_nisa_nas = add<gui::MenuItem>("read_nisa_nas");
  // Items of the read submenu, one per model format.
  gui::MenuItem& Read_VTKG = add<gui::MenuItem>("Read_VTKG");
  gui::MenuItem& Read_Foam = add<gui::MenuItem>("Read_Foam");
  gui::MenuItem& Read_star = add<gui::MenuItem>("Read_star");
  gui::MenuItem& Read_univ = add<gui::MenuItem>("Read_univ");
  gui::MenuItem& Read_Nisa = add<gui::MenuItem>("Read_Nisa");
  gui::MenuItem& Read_nas = add<gui::MenuItem>("Read_nas");
  gui::MenuItem& Read_Marc = add<gui::MenuItem>("Read_Marc");
  gui::MenuItem& Read_ABAQ = add<gui::MenuItem>("Read_ABAQ");
  gui::MenuItem& Read_Msh = add<gui::MenuItem>("Read_Msh");
  gui::MenuItem& Read_Adv = add<gui::MenuItem>("Read_Adv");
  gui::MenuItem& readELF_MEG = add<gui::MenuItem>("readELF_MEG");
  gui::MenuItem& read_atlas = add<gui::MenuItem>("read_atlas");
  gui::Edit& E_CAL = add<gui::Edit>("E_CAL");  // font colour red: a .msh file is read as CalculiX
  gui::ComboBox& Front_Adv_Keikoku = add<gui::ComboBox>("Front_Adv_Keikoku");  // 1: ask before a .msh read
  gui::MenuItem& Output = add<gui::MenuItem>("Output");
  gui::MenuItem& Output_2 = add<gui::MenuItem>("Output_2");  // save the output file under a new name
  gui::Panel& Panel44 = add<gui::Panel>("Panel44");            // "2次要素", shown by 15/20-node output
  gui::Panel& Panel40 = add<gui::Panel>("Panel40");  // "拘束点表示"
  gui::Panel& Qv_PANEL_TOP = add<gui::Panel>("Qv_PANEL_TOP");  // QV-Ovant information panel
  gui::ComboBox& gokan_c = add<gui::ComboBox>("gokan_c");      // compatibility level "0", "1", "2"
  gui::MenuItem& hyouji_k = add<gui::MenuItem>("hyouji_k");
  gui::MenuItem& Version_info = add<gui::MenuItem>("Version_info");
  gui::BitButton& BitBtn1 = add<gui::BitButton>("BitBtn1");
  gui::BitButton& BitBtn2 = add<gui::BitButton>("BitBtn2");
  gui::Edit& Edit32 = add<gui::Edit>("Edit32");
  gui::Edit& Edit22 = add<gui::Edit>("Edit22");
  gui::MenuItem& menu_komma = add<gui::MenuItem>("menu_komma");
  gui::MenuItem& scrip_sets = add<gui::MenuItem>("scrip_sets");
  gui::ComboBox& data_Edit_combo = add<gui::ComboBox>("data_Edit_combo");
  gui::Panel& elf_panel = add<gui::Panel>("elf_panel");
  gui::Panel& Iro_panel = add<gui::Panel>("Iro_panel");
  gui::Panel& i_Panel = add<gui::Panel>("i_Panel");
  gui::Panel& i_Panel_3 = add<gui::Panel>("i_Panel_3");  // "描画" of the attribute colouring
  gui::Panel& Macro_Panel = add<gui::Panel>("Macro_Panel");
  gui::ComboBox& ComboBox4 = add<gui::ComboBox>("ComboBox4");
  gui::Panel& KI_panel_1 = add<gui::Panel>("KI_panel_1");
  gui::Panel& yusen_panel = add<gui::Panel>("yusen_panel");
  gui::Panel& mesh_but = add<gui::Panel>("mesh_but");  // the mesh display button
  gui::Edit& Edit34 = add<gui::Edit>("Edit34");
  gui::Edit& Edit35 = add<gui::Edit>("Edit35");  // wait countdown, initially "START"
  gui::ComboBox& bch_wait = add<gui::ComboBox>("bch_wait");  // batch-run copy setting
  gui::MenuItem& kidou_0 = add<gui::MenuItem>("kidou_0");
  gui::MenuItem& mac_num = add<gui::MenuItem>("mac_num");
  gui::MenuItem& scrip_set = add<gui::MenuItem>("scrip_set");
  gui::MenuItem& rireki_set = add<gui::MenuItem>("rireki_set");
  gui::MenuItem& rireki_set_no = add<gui::MenuItem>("rireki_set_no");    // run history not kept
  gui::MenuItem& rireki_set_yes = add<gui::MenuItem>("rireki_set_yes");  // run history kept
  gui::RadioGroup& Rireki_group = add<gui::RadioGroup>("Rireki_group");  // the same choice on Set_Whole_Style
  // Values the positional settings file keeps and the panels the colour scheme paints: the
  // size settings boxes, drawing choices, save items, theme frames, face and draw buttons.
  gui::Edit& Edit24 = add<gui::Edit>("Edit24");
  gui::Edit& Edit26 = add<gui::Edit>("Edit26");
  gui::Edit& Edit37 = add<gui::Edit>("Edit37");
  gui::Edit& Edit_koum = add<gui::Edit>("Edit_koum");
  gui::Edit& Edit40 = add<gui::Edit>("Edit40");
  gui::Edit& Edit39 = add<gui::Edit>("Edit39");
  gui::Edit& Edit41 = add<gui::Edit>("Edit41");
  gui::Edit& Edit38 = add<gui::Edit>("Edit38");
  gui::RadioGroup& Location_Teikei = add<gui::RadioGroup>("Location_Teikei");
  gui::Edit& Edit42 = add<gui::Edit>("Edit42");
  gui::MenuItem& qv_zentai = add<gui::MenuItem>("qv_zentai");
  gui::MenuItem& qv_kari = add<gui::MenuItem>("qv_kari");
  gui::Edit& Edit45 = add<gui::Edit>("Edit45");
  gui::Panel& teikei_setp = add<gui::Panel>("teikei_setp");
  gui::RadioGroup& j_onof_p = add<gui::RadioGroup>("j_onof_p");
  gui::ComboBox& design_combo = add<gui::ComboBox>("design_combo");
  gui::Edit& edit_hika = add<gui::Edit>("edit_hika");
  gui::Panel& zent_hyouji = add<gui::Panel>("zent_hyouji");
  gui::ComboBox& ik_idou = add<gui::ComboBox>("ik_idou");
  gui::ComboBox& m_idou = add<gui::ComboBox>("m_idou");
  gui::ComboBox& Combo_elemNode = add<gui::ComboBox>("Combo_elemNode");
  gui::ComboBox& design_color = add<gui::ComboBox>("design_color");
  gui::RadioGroup& View_touroku_win = add<gui::RadioGroup>("View_touroku_win");
  gui::RadioGroup& RadioGroup4 = add<gui::RadioGroup>("RadioGroup4");
  gui::Panel& j_panel2 = add<gui::Panel>("j_panel2");
  gui::Panel& j_panel4 = add<gui::Panel>("j_panel4");
  gui::Panel& ken_b1 = add<gui::Panel>("ken_b1");
  gui::Panel& ken_b2 = add<gui::Panel>("ken_b2");
  gui::Panel& Panel50 = add<gui::Panel>("Panel50");
  gui::Panel& zah_set_Pa2 = add<gui::Panel>("zah_set_Pa2");
  gui::Panel& taiseki_1 = add<gui::Panel>("taiseki_1");
  gui::Panel& kr_1 = add<gui::Panel>("kr_1");
  gui::Panel& kr_2 = add<gui::Panel>("kr_2");
  gui::Panel& kr_3 = add<gui::Panel>("kr_3");
  gui::Panel& kr_4 = add<gui::Panel>("kr_4");
  gui::Panel& kr_5 = add<gui::Panel>("kr_5");
  gui::Panel& taiseki_2 = add<gui::Panel>("taiseki_2");
  gui::Panel& torikomi_panel = add<gui::Panel>("torikomi_panel");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::ListBox& list_renzoku = add<gui::ListBox>("list_renzoku");
  gui::Panel& e_panel = add<gui::Panel>("e_panel");
  // The script text panel's own controls (its editor Memo_macro_2 and StatusBar4 stand below).
  gui::BitButton& read_mac_2 = add<gui::BitButton>("read_mac_2");
  gui::BitButton& BitBtn3 = add<gui::BitButton>("BitBtn3");
  gui::BitButton& BitBtn8 = add<gui::BitButton>("BitBtn8");
  gui::ComboBox& kensaku_combo = add<gui::ComboBox>("kensaku_combo");
  gui::Edit& Edit17 = add<gui::Edit>("Edit17");
  gui::Edit& Edit18 = add<gui::Edit>("Edit18");
  gui::Edit& Edit19 = add<gui::Edit>("Edit19");
  gui::Panel& Panel24 = add<gui::Panel>("Panel24");
  gui::Panel& vssz = add<gui::Panel>("vssz");
  gui::MenuItem& N36 = add<gui::MenuItem>("N36");  // output menu spacer; its caption length is the stage code
  // The file the script text panel shows; the panel's place after the last drag (its size during
  // a resize drag) and the drag state (both 0: none; sum below 0: a move; 10 or more: a resize).
  std::string macro_file_2;
  std::int32_t e_panel_left = 0, e_panel_top = 0, e_panel_drag_x = 0, e_panel_drag_y = 0;
  gui::Panel& yusen_panel_2 = add<gui::Panel>("yusen_panel_2");
  gui::Panel& me_all = add<gui::Panel>("me_all");
  gui::Panel& surface_blue = add<gui::Panel>("surface_blue");
  gui::Panel& surface_red = add<gui::Panel>("surface_red");
  gui::Panel& para_blue = add<gui::Panel>("para_blue");
  gui::Panel& Para_red = add<gui::Panel>("Para_red");
  gui::Panel& keisan_voL = add<gui::Panel>("keisan_voL");
  gui::Panel& omosa_panel = add<gui::Panel>("omosa_panel");
  gui::MenuItem& Pset_FM0 = add<gui::MenuItem>("Pset_FM0");
  gui::MenuItem& Pset_FM1 = add<gui::MenuItem>("Pset_FM1");
  gui::MenuItem& Pset_FM2 = add<gui::MenuItem>("Pset_FM2");
  gui::MenuItem& Pset_FM3 = add<gui::MenuItem>("Pset_FM3");
  gui::Panel& Design_panel = add<gui::Panel>("Design_panel");
  // Output menu: the line-end pair (only the tick moves) and the output list's draw panels.
  gui::MenuItem& Unix1 = add<gui::MenuItem>("Unix1");
  gui::MenuItem& Unix2 = add<gui::MenuItem>("Unix2");
  gui::Panel& Out_BT_Red = add<gui::Panel>("Out_BT_Red");
  gui::Panel& out_BT_Blue = add<gui::Panel>("out_BT_Blue");
  // Normal face colours of Out_BT_Red and out_BT_Blue, set with the colour scheme.
  gui::Color btn_red = gui::clBtnFace;
  gui::Color Btn_ble = gui::clBtnFace;
  gui::MenuItem& macro_h = add<gui::MenuItem>("macro_h");
  gui::MenuItem& Version_information_Start = add<gui::MenuItem>("Version_information_Start");
  gui::ComboBox& para_combo = add<gui::ComboBox>("para_combo");
  gui::Panel& sansho_para_panel = add<gui::Panel>("sansho_para_panel");  // comparison with a reference parameter file
  // The comparison panel's list of references, its button, name panel, column width and the
  // reference value of each item under the value edits.
  gui::ComboBox& hikaku_combo = add<gui::ComboBox>("hikaku_combo");
  gui::Panel& sansho_set = add<gui::Panel>("sansho_set");
  gui::Panel& hikaku_panel = add<gui::Panel>("hikaku_panel");
  gui::Edit& ha01 = add<gui::Edit>("ha01");
  gui::Edit& ha02 = add<gui::Edit>("ha02");
  gui::Edit& ha03 = add<gui::Edit>("ha03");
  gui::Edit& ha04 = add<gui::Edit>("ha04");
  gui::Edit& ha05 = add<gui::Edit>("ha05");
  gui::Edit& ha06 = add<gui::Edit>("ha06");
  gui::Edit& ha07 = add<gui::Edit>("ha07");
  gui::Edit& ha08 = add<gui::Edit>("ha08");
  gui::Edit& ha09 = add<gui::Edit>("ha09");
  gui::Edit& ha10 = add<gui::Edit>("ha10");
  gui::Panel& Batch_Panel = add<gui::Panel>("Batch_Panel");
  gui::ComboBox& Combo_NE = add<gui::ComboBox>("Combo_NE");
  gui::ComboBox& elf_real = add<gui::ComboBox>("elf_real");  // attribute values in use
  gui::Panel& NodeElem_setp = add<gui::Panel>("NodeElem_setp");
  // Set buttons of the set panel ("描画"): show the set named in Combo_NE.
  gui::Panel& NE_set_byouga_but_blue = add<gui::Panel>("NE_set_byouga_but_blue");
  gui::Panel& NE_set_byouga_but_Red = add<gui::Panel>("NE_set_byouga_but_Red");
  gui::ComboBox& d_cal = add<gui::ComboBox>("d_cal");
  gui::MenuItem& osens = add<gui::MenuItem>("osens");
  gui::MenuItem& Dread_2 = add<gui::MenuItem>("Dread_2");
  gui::MenuItem& yusen = add<gui::MenuItem>("yusen");
  gui::Edit& Edit49 = add<gui::Edit>("Edit49");
  gui::MenuItem& SHELL_SOLID = add<gui::MenuItem>("SHELL_SOLID");
  gui::MenuItem& Shell_4 = add<gui::MenuItem>("Shell_4");  // four-node elements as shells
  gui::MenuItem& solid_4 = add<gui::MenuItem>("solid_4");  // four-node elements as solids
  gui::MenuItem& gokan_set = add<gui::MenuItem>("gokan_set");  // the size settings panel again
  gui::Panel& Set_Whole_Style = add<gui::Panel>("Set_Whole_Style");
  // Set by the panel's close button: its choices are in arrangement mode (a click drags them and
  // does not act) until the panel is opened again.
  bool Set_Whole_Style_drag_auto = false;
  // Group frames of the size settings panel: drawing choices, radio choices, widths, set panel,
  // compatibility level.
  gui::Panel& Panel45 = add<gui::Panel>("Panel45");
  gui::Panel& Panel21 = add<gui::Panel>("Panel21");
  gui::Panel& Panel29 = add<gui::Panel>("Panel29");
  gui::Panel& Panel69 = add<gui::Panel>("Panel69");
  gui::Panel& Panel54 = add<gui::Panel>("Panel54");
  // Labels and choices of the size settings panel.
  gui::Panel& Panel27 = add<gui::Panel>("Panel27");
  gui::Panel& Panel30 = add<gui::Panel>("Panel30");
  gui::Panel& Panel31 = add<gui::Panel>("Panel31");
  gui::Panel& Panel34 = add<gui::Panel>("Panel34");
  gui::Panel& Panel41 = add<gui::Panel>("Panel41");
  gui::Panel& Panel42 = add<gui::Panel>("Panel42");
  gui::Panel& Panel43 = add<gui::Panel>("Panel43");
  gui::Panel& Panel60 = add<gui::Panel>("Panel60");
  gui::Panel& Panel62 = add<gui::Panel>("Panel62");
  gui::Panel& Panel71 = add<gui::Panel>("Panel71");
  gui::Panel& Panel81 = add<gui::Panel>("Panel81");
  gui::Panel& Panel82 = add<gui::Panel>("Panel82");
  gui::Panel& Panel83 = add<gui::Panel>("Panel83");
  gui::Panel& data_read_panel = add<gui::Panel>("data_read_panel");
  // The width edits of the size settings panel and their label panels.
  gui::Panel& Panel87 = add<gui::Panel>("Panel87");
  gui::Panel& Panel63 = add<gui::Panel>("Panel63");
  gui::Panel& Panel64 = add<gui::Panel>("Panel64");
  gui::Panel& Panel65 = add<gui::Panel>("Panel65");
  gui::Panel& Panel66 = add<gui::Panel>("Panel66");
  gui::Panel& Panel67 = add<gui::Panel>("Panel67");
  gui::Panel& Panel68 = add<gui::Panel>("Panel68");
  gui::Panel& Panel_koumoku = add<gui::Panel>("Panel_koumoku");
  gui::Panel& panel_hikaku = add<gui::Panel>("panel_hikaku");
  gui::Panel& hojyo_set_panel = add<gui::Panel>("hojyo_set_panel");
  gui::ComboBox& Combo_kankaku = add<gui::ComboBox>("Combo_kankaku");
  gui::ComboBox& mp_on_of = add<gui::ComboBox>("mp_on_of");
  gui::Panel& Panel35 = add<gui::Panel>("Panel35");
  gui::MenuItem& Exit1 = add<gui::MenuItem>("Exit1");
  // Local coordinate-system indicators.
  gui::Edit& edit36 = add<gui::Edit>("edit36");
  gui::ComboBox& Entou_Large = add<gui::ComboBox>("Entou_Large");
  gui::ComboBox& entou_small = add<gui::ComboBox>("entou_small");
  gui::Panel& j_Panel_2 = add<gui::Panel>("j_Panel_2");
  gui::Panel& zahyou_suu_panel = add<gui::Panel>("zahyou_suu_panel");  // "円筒座標", the count of systems
  gui::Panel& KI_panel_2 = add<gui::Panel>("KI_panel_2");
  gui::Label& Idou_label = add<gui::Label>("Idou_label");
  gui::Label& Kakudai_label = add<gui::Label>("Kakudai_label");
  gui::Label& kaiten_label = add<gui::Label>("kaiten_label");
  gui::MenuItem& Read_Tvx = add<gui::MenuItem>("Read_Tvx");
  gui::MenuItem& Set_kidou9 = add<gui::MenuItem>("Set_kidou9");
  gui::MenuItem& Set_kidou19 = add<gui::MenuItem>("Set_kidou19");
  gui::MenuItem& Set_kidou29 = add<gui::MenuItem>("Set_kidou29");
  gui::MenuItem& mp9 = add<gui::MenuItem>("mp9");
  gui::MenuItem& mp19 = add<gui::MenuItem>("mp19");
  gui::MenuItem& mp29 = add<gui::MenuItem>("mp29");
  gui::Edit& Edit1 = add<gui::Edit>("Edit1");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Edit& Edit3 = add<gui::Edit>("Edit3");
  gui::Edit& Edit4 = add<gui::Edit>("Edit4");
  gui::Edit& Edit5 = add<gui::Edit>("Edit5");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Edit& Edit7 = add<gui::Edit>("Edit7");
  gui::Edit& Edit8 = add<gui::Edit>("Edit8");
  gui::Edit& Edit9 = add<gui::Edit>("Edit9");
  gui::Edit& Edit10 = add<gui::Edit>("Edit10");
  gui::BitButton& BitBtn_hida = add<gui::BitButton>("BitBtn_hida");
  gui::BitButton& BitBtn_ueue = add<gui::BitButton>("BitBtn_ueue");
  gui::BitButton& BitBtn_sita = add<gui::BitButton>("BitBtn_sita");
  gui::BitButton& BitBtn_chuo = add<gui::BitButton>("BitBtn_chuo");
  gui::MenuItem& HELP_EX = add<gui::MenuItem>("HELP_EX");
  gui::ComboBox& power_shell = add<gui::ComboBox>("power_shell");
  gui::Panel& VISTA_XP = add<gui::Panel>("VISTA_XP");
  gui::Panel& vista_xp2 = add<gui::Panel>("vista_xp2");
  gui::MenuItem& Read_para_Tolva = add<gui::MenuItem>("Read_para_Tolva");
  gui::Panel& e_mac_1 = add<gui::Panel>("e_mac_1");
  gui::Panel& e_mac_2 = add<gui::Panel>("e_mac_2");
  gui::Panel& e_mac_3 = add<gui::Panel>("e_mac_3");
  gui::Panel& e_mac_4 = add<gui::Panel>("e_mac_4");
  gui::Panel& e_mac_5 = add<gui::Panel>("e_mac_5");
  gui::Panel& e_mac_6 = add<gui::Panel>("e_mac_6");
  gui::Panel& e_mac_7 = add<gui::Panel>("e_mac_7");
  gui::Panel& e_mac_8 = add<gui::Panel>("e_mac_8");
  gui::Panel& e_mac_9 = add<gui::Panel>("e_mac_9");
  gui::Panel& e_mac_10 = add<gui::Panel>("e_mac_10");
  gui::Panel& e_mac_11 = add<gui::Panel>("e_mac_11");
  gui::Panel& e_mac_12 = add<gui::Panel>("e_mac_12");
  gui::Panel& e_mac_13 = add<gui::Panel>("e_mac_13");
  gui::Panel& e_mac_14 = add<gui::Panel>("e_mac_14");
  gui::Panel& e_mac_15 = add<gui::Panel>("e_mac_15");
  gui::Panel& e_mac_16 = add<gui::Panel>("e_mac_16");
  gui::Panel& e_mac_17 = add<gui::Panel>("e_mac_17");
  gui::Panel& e_mac_18 = add<gui::Panel>("e_mac_18");
  gui::Panel& e_mac_19 = add<gui::Panel>("e_mac_19");
  gui::Panel& e_mac_20 = add<gui::Panel>("e_mac_20");
  gui::Panel& e_mac_21 = add<gui::Panel>("e_mac_21");
  gui::Panel& e_mac_22 = add<gui::Panel>("e_mac_22");
  gui::Panel& e_mac_23 = add<gui::Panel>("e_mac_23");
  gui::Panel& e_mac_24 = add<gui::Panel>("e_mac_24");
  gui::Panel& e_mac_25 = add<gui::Panel>("e_mac_25");
  gui::Panel& e_mac_26 = add<gui::Panel>("e_mac_26");
  gui::Panel& e_mac_27 = add<gui::Panel>("e_mac_27");
  gui::Panel& e_mac_28 = add<gui::Panel>("e_mac_28");
  gui::Panel& e_mac_29 = add<gui::Panel>("e_mac_29");
  gui::Panel& e_mac_30 = add<gui::Panel>("e_mac_30");
  gui::MenuItem& set_kidou1 = add<gui::MenuItem>("set_kidou1");
  gui::MenuItem& Set_kidou2 = add<gui::MenuItem>("Set_kidou2");
  gui::MenuItem& Set_kidou3 = add<gui::MenuItem>("Set_kidou3");
  gui::MenuItem& Set_kidou4 = add<gui::MenuItem>("Set_kidou4");
  gui::MenuItem& Set_kidou5 = add<gui::MenuItem>("Set_kidou5");
  gui::MenuItem& Set_kidou6 = add<gui::MenuItem>("Set_kidou6");
  gui::MenuItem& Set_kidou7 = add<gui::MenuItem>("Set_kidou7");
  gui::MenuItem& Set_kidou8 = add<gui::MenuItem>("Set_kidou8");
  gui::MenuItem& Set_kidou10 = add<gui::MenuItem>("Set_kidou10");
  gui::MenuItem& Set_kidou11 = add<gui::MenuItem>("Set_kidou11");
  gui::MenuItem& Set_kidou12 = add<gui::MenuItem>("Set_kidou12");
  gui::MenuItem& Set_kidou13 = add<gui::MenuItem>("Set_kidou13");
  gui::MenuItem& Set_kidou14 = add<gui::MenuItem>("Set_kidou14");
  gui::MenuItem& Set_kidou15 = add<gui::MenuItem>("Set_kidou15");
  gui::MenuItem& Set_kidou16 = add<gui::MenuItem>("Set_kidou16");
  gui::MenuItem& Set_kidou17 = add<gui::MenuItem>("Set_kidou17");
  gui::MenuItem& Set_kidou18 = add<gui::MenuItem>("Set_kidou18");
  gui::MenuItem& Set_kidou20 = add<gui::MenuItem>("Set_kidou20");
  gui::MenuItem& Set_kidou21 = add<gui::MenuItem>("Set_kidou21");
  gui::MenuItem& Set_kidou22 = add<gui::MenuItem>("Set_kidou22");
  gui::MenuItem& Set_kidou23 = add<gui::MenuItem>("Set_kidou23");
  gui::MenuItem& Set_kidou24 = add<gui::MenuItem>("Set_kidou24");
  gui::MenuItem& Set_kidou25 = add<gui::MenuItem>("Set_kidou25");
  gui::MenuItem& Set_kidou26 = add<gui::MenuItem>("Set_kidou26");
  gui::MenuItem& Set_kidou27 = add<gui::MenuItem>("Set_kidou27");
  gui::MenuItem& Set_kidou28 = add<gui::MenuItem>("Set_kidou28");
  gui::MenuItem& Set_kidou30 = add<gui::MenuItem>("Set_kidou30");
  gui::MenuItem& mp1 = add<gui::MenuItem>("mp1");
  gui::MenuItem& mp2 = add<gui::MenuItem>("mp2");
  gui::MenuItem& mp3 = add<gui::MenuItem>("mp3");
  gui::MenuItem& mp4 = add<gui::MenuItem>("mp4");
  gui::MenuItem& mp5 = add<gui::MenuItem>("mp5");
  gui::MenuItem& mp6 = add<gui::MenuItem>("mp6");
  gui::MenuItem& mp7 = add<gui::MenuItem>("mp7");
  gui::MenuItem& mp8 = add<gui::MenuItem>("mp8");
  gui::MenuItem& mp10 = add<gui::MenuItem>("mp10");
  gui::MenuItem& mp11 = add<gui::MenuItem>("mp11");
  gui::MenuItem& mp12 = add<gui::MenuItem>("mp12");
  gui::MenuItem& mp13 = add<gui::MenuItem>("mp13");
  gui::MenuItem& mp14 = add<gui::MenuItem>("mp14");
  gui::MenuItem& mp15 = add<gui::MenuItem>("mp15");
  gui::MenuItem& mp16 = add<gui::MenuItem>("mp16");
  gui::MenuItem& mp17 = add<gui::MenuItem>("mp17");
  gui::MenuItem& mp18 = add<gui::MenuItem>("mp18");
  gui::MenuItem& mp20 = add<gui::MenuItem>("mp20");
  gui::MenuItem& mp21 = add<gui::MenuItem>("mp21");
  gui::MenuItem& mp22 = add<gui::MenuItem>("mp22");
  gui::MenuItem& mp23 = add<gui::MenuItem>("mp23");
  gui::MenuItem& mp24 = add<gui::MenuItem>("mp24");
  gui::MenuItem& mp25 = add<gui::MenuItem>("mp25");
  gui::MenuItem& mp26 = add<gui::MenuItem>("mp26");
  gui::MenuItem& mp27 = add<gui::MenuItem>("mp27");
  gui::MenuItem& mp28 = add<gui::MenuItem>("mp28");
  gui::MenuItem& mp30 = add<gui::MenuItem>("mp30");
  gui::StatusBar& StatusBar1 = add<gui::StatusBar>("StatusBar1", 3);
  gui::Panel& B_teisi = add<gui::Panel>("B_teisi");
  gui::MenuItem& p_param = add<gui::MenuItem>("p_param");
  gui::MenuItem& s_set = add<gui::MenuItem>("s_set");
  gui::MenuItem& Output_1 = add<gui::MenuItem>("Output_1");
  gui::Panel& B_shokyo = add<gui::Panel>("B_shokyo");
  gui::Panel& button7 = add<gui::Panel>("button7");
  gui::Panel& B_Start = add<gui::Panel>("B_Start");
  gui::Panel& smooz = add<gui::Panel>("smooz");
  gui::MenuItem& RfOvant = add<gui::MenuItem>("RfOvant");
  gui::MenuItem& QvOvant1 = add<gui::MenuItem>("QvOvant1");                  // file menu: design data read
  gui::MenuItem& Read_Qvovant_GUI = add<gui::MenuItem>("Read_Qvovant_GUI");  // item of RfOvant
  gui::MenuItem& Read_Para_And_QV = add<gui::MenuItem>("Read_Para_And_QV");
  gui::MenuItem& Read_Para = add<gui::MenuItem>("Read_Para");
  // How a model is built after design data or a parameter file were read: provisional or whole.
  gui::ComboBox& idou_combo = add<gui::ComboBox>("idou_combo");
  gui::Panel& kpanel = add<gui::Panel>("kpanel");
  gui::Panel& taiseki_label_1 = add<gui::Panel>("taiseki_label_1");
  gui::Button& Button5 = add<gui::Button>("Button5");
  gui::Panel& hyouka_panel_1 = add<gui::Panel>("hyouka_panel_1");  // evaluation strip
  gui::Panel& hyouka_panel_1B = add<gui::Panel>("hyouka_panel_1B");
  gui::Panel& Batch_Panel2 = add<gui::Panel>("Batch_Panel2");
  gui::Panel& batch_inf = add<gui::Panel>("batch_inf");
  gui::MenuItem& k_set = add<gui::MenuItem>("k_set");
  // Display modes of the parameter window.
  gui::ComboBox& taiseki_panel = add<gui::ComboBox>("taiseki_panel");
  gui::Edit& Edit_sunpouhi = add<gui::Edit>("Edit_sunpouhi");  // dimension factor
  gui::Edit& edit_Hijyuu = add<gui::Edit>("edit_Hijyuu");  // specific gravity
  gui::Edit& taiseki_hyouji = add<gui::Edit>("taiseki_hyouji");
  gui::Edit& Omosa_hyouji = add<gui::Edit>("Omosa_hyouji");
  gui::Panel& renzoku = add<gui::Panel>("renzoku");
  gui::OpenDialog& OpenDialog1 = add<gui::OpenDialog>("OpenDialog1");
  gui::MenuItem& Script_Demo = add<gui::MenuItem>("Script_Demo");
  gui::MenuItem& jyouhou_h = add<gui::MenuItem>("jyouhou_h");
  // Drawing interval menu: the ticked item is the interval of script runs.
  gui::MenuItem& K5 = add<gui::MenuItem>("K5");
  gui::MenuItem& K10 = add<gui::MenuItem>("K10");
  gui::MenuItem& K20 = add<gui::MenuItem>("K20");
  gui::MenuItem& K30 = add<gui::MenuItem>("K30");
  gui::MenuItem& K40 = add<gui::MenuItem>("K40");
  gui::MenuItem& K50 = add<gui::MenuItem>("K50");
  gui::MenuItem& K100 = add<gui::MenuItem>("K100");
  gui::MenuItem& K200 = add<gui::MenuItem>("K200");
  gui::MenuItem& K500 = add<gui::MenuItem>("K500");
  gui::MenuItem& K1000 = add<gui::MenuItem>("K1000");
  gui::MenuItem& K2000 = add<gui::MenuItem>("K2000");
  gui::MenuItem* const drawing_interval_items[11] = {&K5, &K10, &K20, &K30, &K40, &K50, &K100, &K200, &K500, &K1000, &K2000};
  // Drawing after zoom and move: nodes, the current display, the frame; during mouse moves:
  // nodes or the frame.
  // Run and stop indicators.
  gui::Panel& Edit_box = add<gui::Panel>("Edit_box");  // input aid
  gui::Panel& nryk_hyojyo = add<gui::Panel>("nryk_hyojyo");
  gui::Panel& b_teisi_2 = add<gui::Panel>("b_teisi_2");  // running banner
  gui::Panel& kinkyuu_panel_R1 = add<gui::Panel>("kinkyuu_panel_R1");
  gui::Panel& kinkyuu_panel_ST = add<gui::Panel>("kinkyuu_panel_ST");
  gui::Panel& kinkyuu_panel_L1 = add<gui::Panel>("kinkyuu_panel_L1");
  // Build buttons.
  gui::Panel& Button1 = add<gui::Panel>("Button1");
  gui::Panel& Button4 = add<gui::Panel>("Button4");
  gui::Panel& Button8 = add<gui::Panel>("Button8");
  // Panels and boxes the run reset clears or hides.
  gui::CheckBox& CheckBox1 = add<gui::CheckBox>("CheckBox1");  // import panel: keep node vectors
  gui::ComboBox& Combo_OUT = add<gui::ComboBox>("Combo_OUT");  // output list
  gui::Panel& out_panel = add<gui::Panel>("out_panel");
  gui::Panel& men_setp = add<gui::Panel>("men_setp");
  gui::ComboBox& Combo_men = add<gui::ComboBox>("Combo_men");  // element-surface sets
  gui::ComboBox& combo_me = add<gui::ComboBox>("combo_me");  // faces or elements of the set
  gui::ComboBox& e_zokusei_mat = add<gui::ComboBox>("e_zokusei_mat");  // colouring attribute
  gui::ComboBox& face_label = add<gui::ComboBox>("face_label");  // face number
  gui::Panel& face_p = add<gui::Panel>("face_p");
  // Face-number captions: six face panels and the face combo.
  gui::Panel& me1 = add<gui::Panel>("me1");
  gui::Panel& me2 = add<gui::Panel>("me2");
  gui::Panel& me3 = add<gui::Panel>("me3");
  gui::Panel& me4 = add<gui::Panel>("me4");
  gui::Panel& me5 = add<gui::Panel>("me5");
  gui::Panel& me6 = add<gui::Panel>("me6");
  gui::ComboBox& men_panel = add<gui::ComboBox>("men_panel");
  gui::Panel& mesh_h = add<gui::Panel>("mesh_h");
  gui::Panel& Panel28 = add<gui::Panel>("Panel28");  // length panel
  gui::Label& Label22 = add<gui::Label>("Label22");
  gui::Edit& Edit27 = add<gui::Edit>("Edit27");  // length
  gui::Edit& Edit28 = add<gui::Edit>("Edit28");  // elongation
  gui::Edit& Edit29 = add<gui::Edit>("Edit29");  // elongation in per cent
  gui::RadioButton& RadioButton5 = add<gui::RadioButton>("RadioButton5");
  gui::RadioButton& RadioButton6 = add<gui::RadioButton>("RadioButton6");
  gui::RadioButton& RadioButton7 = add<gui::RadioButton>("RadioButton7");
  gui::Button& Button11 = add<gui::Button>("Button11");
  gui::BitButton& BitBtn10 = add<gui::BitButton>("BitBtn10");
  gui::BitButton& BitBtn12 = add<gui::BitButton>("BitBtn12");
  gui::Panel& Panel52 = add<gui::Panel>("Panel52");
  gui::Panel& qv_panel = add<gui::Panel>("qv_panel");
  gui::Panel& Qv_panel_B = add<gui::Panel>("Qv_panel_B");
  // What the design data reader shows: file, versions, calculation count, combustion direction,
  // fin thickness, zone bounds and the header's free text.
  gui::Panel& qv_vn = add<gui::Panel>("qv_vn");
  gui::Panel& qv_v0 = add<gui::Panel>("qv_v0");
  gui::Panel& qv_v2 = add<gui::Panel>("qv_v2");
  gui::Panel& qv_v3 = add<gui::Panel>("qv_v3");
  gui::Panel& qv_time = add<gui::Panel>("qv_time");
  gui::Panel& Gyaku = add<gui::Panel>("Gyaku");
  gui::Panel& gyaku_panel = add<gui::Panel>("gyaku_panel");
  gui::Label& Label_gyakunen = add<gui::Label>("Label_gyakunen");
  gui::Panel& Qv_panel_2 = add<gui::Panel>("Qv_panel_2");
  gui::Panel& Panel18 = add<gui::Panel>("Panel18");
  gui::Panel& qpanel = add<gui::Panel>("qpanel");
  gui::Panel& Fpanel = add<gui::Panel>("Fpanel");
  // The exchanger design panel's captions and values that the picture's parameter list copies
  // in five lines after a save (with qpanel, Fpanel, Gyaku and qv_time above).
  gui::Label& Label13 = add<gui::Label>("Label13");
  gui::Label& Label14 = add<gui::Label>("Label14");
  gui::Label& Label15 = add<gui::Label>("Label15");
  gui::Label& Label16 = add<gui::Label>("Label16");
  gui::Label& Label17 = add<gui::Label>("Label17");
  gui::Label& Label18 = add<gui::Label>("Label18");
  gui::Panel& Panel8 = add<gui::Panel>("Panel8");
  gui::Panel& Panel9 = add<gui::Panel>("Panel9");
  gui::Panel& Panel10 = add<gui::Panel>("Panel10");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  gui::Panel& Panel12 = add<gui::Panel>("Panel12");
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Panel& Panel14 = add<gui::Panel>("Panel14");
  gui::Panel& Panel15 = add<gui::Panel>("Panel15");
  gui::Panel& fint_st = add<gui::Panel>("fint_st");
  gui::Panel& Panel16 = add<gui::Panel>("Panel16");
  gui::Panel& Panel19 = add<gui::Panel>("Panel19");
  gui::Panel& Panel20 = add<gui::Panel>("Panel20");
  gui::Panel& fint_mt = add<gui::Panel>("fint_mt");
  // The exchanger design value panel's other value boxes (its first boxes are in the block above;
  // the joined model's name, whose parameter files a joined stress deck copies, is the join panel's).
  gui::Panel& ryou_qv = add<gui::Panel>("ryou_qv");
  gui::Panel& ryou_1SF = add<gui::Panel>("ryou_1SF");
  gui::Panel& ryou_1QV = add<gui::Panel>("ryou_1QV");
  gui::Panel& ryou_2SF = add<gui::Panel>("ryou_2SF");
  gui::Panel& ryou_2QV = add<gui::Panel>("ryou_2QV");
  gui::Panel& para_Panel = add<gui::Panel>("para_Panel");
  gui::Edit& para_edit = add<gui::Edit>("para_edit");
  gui::Panel& para_jyouhou = add<gui::Panel>("para_jyouhou");
  gui::CheckBox& b_start_rev = add<gui::CheckBox>("b_start_rev");
  gui::Edit& T_Front = add<gui::Edit>("T_Front");  // FrontISTR row label: blue = write control files
  gui::Panel& torikomi = add<gui::Panel>("torikomi");
  gui::Panel& torikomi_2 = add<gui::Panel>("torikomi_2");
  // Join panel of a second exchanger model: its restore button, join mode, pipe distance with its
  // caption, the import label, and on torikomi_2 the comparison grid and the file-name panels.
  gui::Panel& naka = add<gui::Panel>("naka");
  gui::ComboBox& ComboBox10 = add<gui::ComboBox>("ComboBox10");
  gui::Edit& Edit43 = add<gui::Edit>("Edit43");
  gui::Panel& label27 = add<gui::Panel>("label27");
  gui::Label& Label5 = add<gui::Label>("Label5");
  gui::StringGrid& StringGrid2 = add<gui::StringGrid>("StringGrid2");
  gui::Panel& fname_t = add<gui::Panel>("fname_t");
  gui::Panel& fname_torikomi = add<gui::Panel>("fname_torikomi");
  gui::Panel& Fname_FT = add<gui::Panel>("Fname_FT");
  gui::Panel& fin_FT2 = add<gui::Panel>("fin_FT2");
  gui::Panel& nyuryoku_but = add<gui::Panel>("nyuryoku_but");
  // The settings strip at the right of the top row: "設定保存" and "終了".
  gui::Panel& Panel51 = add<gui::Panel>("Panel51");
  gui::Panel& Panel53 = add<gui::Panel>("Panel53");
  gui::MenuItem& Read_para_4 = add<gui::MenuItem>("Read_para_4");
  gui::MenuItem& out_tvx_2 = add<gui::MenuItem>("out_tvx_2");
  gui::MenuItem& out_tvx_1 = add<gui::MenuItem>("out_tvx_1");
  gui::MenuItem& Tolvanrix_HO = add<gui::MenuItem>("Tolvanrix_HO");  // "Tolvanrix標準"
  gui::SaveDialog& SaveDialog1 = add<gui::SaveDialog>("SaveDialog1");
  gui::MenuItem& output_3 = add<gui::MenuItem>("output_3");
  gui::MenuItem& out_kinkyuu = add<gui::MenuItem>("out_kinkyuu");
  // Batch panel: one row of boxes per slot 1..8, the thermal-stress rows, captions and options.
  gui::Edit& bfe1 = add<gui::Edit>("bfe1");
  gui::Edit& bfe2 = add<gui::Edit>("bfe2");
  gui::Edit& bfe3 = add<gui::Edit>("bfe3");
  gui::Edit& bfe4 = add<gui::Edit>("bfe4");
  gui::Edit& bfe5 = add<gui::Edit>("bfe5");
  gui::Edit& bfe6 = add<gui::Edit>("bfe6");
  gui::Edit& bfe7 = add<gui::Edit>("bfe7");
  gui::Edit& bfe8 = add<gui::Edit>("bfe8");
  gui::Edit& you1 = add<gui::Edit>("you1");
  gui::Edit& you2 = add<gui::Edit>("you2");
  gui::Edit& you3 = add<gui::Edit>("you3");
  gui::Edit& you4 = add<gui::Edit>("you4");
  gui::Edit& you5 = add<gui::Edit>("you5");
  gui::Edit& you6 = add<gui::Edit>("you6");
  gui::Edit& you7 = add<gui::Edit>("you7");
  gui::Edit& you8 = add<gui::Edit>("you8");
  gui::Edit& jika1 = add<gui::Edit>("jika1");
  gui::Edit& jika2 = add<gui::Edit>("jika2");
  gui::Edit& jika3 = add<gui::Edit>("jika3");
  gui::Edit& jika4 = add<gui::Edit>("jika4");
  gui::Edit& jika5 = add<gui::Edit>("jika5");
  gui::Edit& jika6 = add<gui::Edit>("jika6");
  gui::Edit& jika7 = add<gui::Edit>("jika7");
  gui::Edit& jika8 = add<gui::Edit>("jika8");
  gui::CheckBox& cdata_1 = add<gui::CheckBox>("cdata_1");
  gui::CheckBox& cdata_2 = add<gui::CheckBox>("cdata_2");
  gui::CheckBox& Cdata_3 = add<gui::CheckBox>("Cdata_3");
  gui::CheckBox& Cdata_4 = add<gui::CheckBox>("Cdata_4");
  gui::CheckBox& cdata_5 = add<gui::CheckBox>("cdata_5");
  gui::CheckBox& cdata_6 = add<gui::CheckBox>("cdata_6");
  gui::CheckBox& cdata_7 = add<gui::CheckBox>("cdata_7");
  gui::CheckBox& cdata_8 = add<gui::CheckBox>("cdata_8");
  gui::Edit& Static_1 = add<gui::Edit>("Static_1");
  gui::Edit& Static_2 = add<gui::Edit>("Static_2");
  gui::Edit& Static_3 = add<gui::Edit>("Static_3");
  gui::Edit& Static_4 = add<gui::Edit>("Static_4");
  gui::Edit& Static_5 = add<gui::Edit>("Static_5");
  gui::Edit& Static_6 = add<gui::Edit>("Static_6");
  gui::Edit& Static_7 = add<gui::Edit>("Static_7");
  gui::Edit& Static_8 = add<gui::Edit>("Static_8");
  gui::Edit& syou1 = add<gui::Edit>("syou1");
  gui::Edit& syou2 = add<gui::Edit>("syou2");
  gui::Edit& syou3 = add<gui::Edit>("syou3");
  gui::Edit& syou4 = add<gui::Edit>("syou4");
  gui::Edit& syou5 = add<gui::Edit>("syou5");
  gui::Edit& syou6 = add<gui::Edit>("syou6");
  gui::Edit& syou7 = add<gui::Edit>("syou7");
  gui::Edit& syou8 = add<gui::Edit>("syou8");
  gui::Edit& stime1 = add<gui::Edit>("stime1");
  gui::Edit& stime2 = add<gui::Edit>("stime2");
  gui::Edit& stime3 = add<gui::Edit>("stime3");
  gui::Edit& stime4 = add<gui::Edit>("stime4");
  gui::Edit& stime5 = add<gui::Edit>("stime5");
  gui::Edit& stime6 = add<gui::Edit>("stime6");
  gui::Edit& stime7 = add<gui::Edit>("stime7");
  gui::Edit& stime8 = add<gui::Edit>("stime8");
  gui::StatusBar& StatusBar2 = add<gui::StatusBar>("StatusBar2", 2);
  gui::Label& batch_label_1 = add<gui::Label>("batch_label_1");
  gui::Label& Batch_label_Y1 = add<gui::Label>("Batch_label_Y1");
  gui::Label& batch_label_2 = add<gui::Label>("batch_label_2");
  gui::Label& Batch_label_Y2 = add<gui::Label>("Batch_label_Y2");
  gui::Label& batch_label_c = add<gui::Label>("batch_label_c");
  gui::Panel& batch_Panel_n = add<gui::Panel>("batch_Panel_n");
  gui::Panel& batch_Panel_n2 = add<gui::Panel>("batch_Panel_n2");
  gui::Panel& Panel5 = add<gui::Panel>("Panel5");
  gui::Panel& shudou = add<gui::Panel>("shudou");
  gui::RadioButton& Radio_netu_nomi = add<gui::RadioButton>("Radio_netu_nomi");
  gui::RadioButton& radio_Stress = add<gui::RadioButton>("radio_Stress");
  gui::RadioButton& save_ondo_radio = add<gui::RadioButton>("save_ondo_radio");
  gui::RadioButton& Delete_ondo_radio = add<gui::RadioButton>("Delete_ondo_radio");
  gui::CheckBox& CheckBox2 = add<gui::CheckBox>("CheckBox2");
  gui::MenuItem& bpanel_h = add<gui::MenuItem>("bpanel_h");
  // Solver settings panel: the solver choice, program paths and their options.
  gui::Panel& a_panel = add<gui::Panel>("a_panel");
  gui::RadioButton& rsol_nei = add<gui::RadioButton>("rsol_nei");
  gui::RadioButton& Rsol_Marc = add<gui::RadioButton>("Rsol_Marc");
  gui::RadioButton& Rsol_Front = add<gui::RadioButton>("Rsol_Front");
  gui::RadioButton& Rsol_ABAQ = add<gui::RadioButton>("Rsol_ABAQ");
  gui::RadioButton& rsol_cal = add<gui::RadioButton>("rsol_cal");
  gui::RadioButton& rsol_elf = add<gui::RadioButton>("rsol_elf");
  gui::RadioButton& Rsol_other = add<gui::RadioButton>("Rsol_other");
  gui::Edit& E_Spooles = add<gui::Edit>("E_Spooles");
  gui::Edit& T_Spooles = add<gui::Edit>("T_Spooles");
  gui::Edit& t_Cal = add<gui::Edit>("t_Cal");
  gui::Edit& E_Nis = add<gui::Edit>("E_Nis");
  gui::Edit& e_NEi = add<gui::Edit>("e_NEi");
  gui::Edit& E_ABAQ = add<gui::Edit>("E_ABAQ");
  gui::Edit& T_Nei = add<gui::Edit>("T_Nei");
  gui::Edit& T_Nis = add<gui::Edit>("T_Nis");
  gui::ComboBox& c_cal = add<gui::ComboBox>("c_cal");
  gui::ComboBox& C_Spooles = add<gui::ComboBox>("C_Spooles");
  gui::ComboBox& C_Front = add<gui::ComboBox>("C_Front");
  gui::ComboBox& C_ABAQ = add<gui::ComboBox>("C_ABAQ");
  gui::ComboBox& vsn_use = add<gui::ComboBox>("vsn_use");
  gui::ComboBox& c_NEi = add<gui::ComboBox>("c_NEi");
  gui::ComboBox& C_NIS = add<gui::ComboBox>("C_NIS");
  // Solver settings panel: the check buttons of the rows (lowered: the row's check passed),
  // the ELF and blueCFD rows' path and mode, the CalculiX version boxes and the template box.
  gui::Panel& P_NEi = add<gui::Panel>("P_NEi");
  gui::Panel& P_Nis = add<gui::Panel>("P_Nis");
  gui::Panel& P_Marc = add<gui::Panel>("P_Marc");
  gui::Panel& P_ABAQ = add<gui::Panel>("P_ABAQ");
  gui::Panel& p_front = add<gui::Panel>("p_front");
  gui::Panel& p_cal = add<gui::Panel>("p_cal");
  gui::Panel& P_spooles = add<gui::Panel>("P_spooles");
  gui::Panel& P_ELF = add<gui::Panel>("P_ELF");
  gui::Panel& P_blue = add<gui::Panel>("P_blue");
  gui::Edit& E_ELF = add<gui::Edit>("E_ELF");
  gui::ComboBox& c_elf = add<gui::ComboBox>("c_elf");
  gui::ComboBox& C_Blue = add<gui::ComboBox>("C_Blue");
  gui::Edit& VE_cal = add<gui::Edit>("VE_cal");
  gui::Edit& VE_cal2 = add<gui::Edit>("VE_cal2");
  gui::Edit& Edit23 = add<gui::Edit>("Edit23");  // batch-editing template in use
  // Solver settings panel: the remaining rows' label, choice and path boxes, the work-folder
  // group, the caption box, the save and close buttons and the drag handle; outside it the
  // static-solver method box and the main window's buttons that bound or follow the panel.
  gui::Edit& T_Marc = add<gui::Edit>("T_Marc");
  gui::ComboBox& C_Marc = add<gui::ComboBox>("C_Marc");
  gui::Edit& E_Marc = add<gui::Edit>("E_Marc");
  gui::Edit& t_ABAQ = add<gui::Edit>("t_ABAQ");
  gui::Edit& T_Blue = add<gui::Edit>("T_Blue");
  gui::Edit& T_elf = add<gui::Edit>("T_elf");
  gui::Edit& T_Other = add<gui::Edit>("T_Other");
  gui::Panel& SWork_panel = add<gui::Panel>("SWork_panel");
  gui::Edit& Edit25 = add<gui::Edit>("Edit25");  // run batch file name
  gui::Panel& run_limit_label = add<gui::Panel>("run_limit_label");
  gui::ComboBox& run_limit = add<gui::ComboBox>("run_limit");  // longest a run may take, in hours
  gui::Panel& panel37 = add<gui::Panel>("panel37");
  gui::Panel& panel38 = add<gui::Panel>("panel38");
  gui::Panel& panel39 = add<gui::Panel>("panel39");
  gui::Edit& data_readg = add<gui::Edit>("data_readg");
  gui::Panel& a_panel3 = add<gui::Panel>("a_panel3");
  gui::Panel& sol_Set_panel = add<gui::Panel>("sol_Set_panel");
  gui::Panel& sol_close_panel = add<gui::Panel>("sol_close_panel");
  gui::Panel& a_panelM = add<gui::Panel>("a_panelM");
  gui::ComboBox& Combo_static = add<gui::ComboBox>("Combo_static");
  gui::BitButton& BitBtn_migi = add<gui::BitButton>("BitBtn_migi");
  gui::BitButton& BitBtn_KHYOUJI_1 = add<gui::BitButton>("BitBtn_KHYOUJI_1");
  // Text panel of the main window: its status bar.
  gui::StatusBar& StatusBar4 = add<gui::StatusBar>("StatusBar4", 1);
  // The slot rows by number 1..8.
  gui::Edit* const slot_file_boxes[9] = {nullptr, &bfe1, &bfe2, &bfe3, &bfe4, &bfe5, &bfe6, &bfe7, &bfe8};
  gui::Edit* const slot_size_boxes[9] = {nullptr, &you1, &you2, &you3, &you4, &you5, &you6, &you7, &you8};
  gui::Edit* const slot_time_boxes[9] = {nullptr, &jika1, &jika2, &jika3, &jika4, &jika5, &jika6, &jika7, &jika8};
  gui::Edit* const slot_stage2_file_boxes[9] = {nullptr, &Static_1, &Static_2, &Static_3, &Static_4, &Static_5, &Static_6, &Static_7, &Static_8};
  gui::Edit* const slot_stage2_size_boxes[9] = {nullptr, &syou1, &syou2, &syou3, &syou4, &syou5, &syou6, &syou7, &syou8};
  gui::Edit* const slot_stage2_time_boxes[9] = {nullptr, &stime1, &stime2, &stime3, &stime4, &stime5, &stime6, &stime7, &stime8};
  gui::CheckBox* const slot_ticks[9] = {nullptr, &cdata_1, &cdata_2, &Cdata_3, &Cdata_4, &cdata_5, &cdata_6, &cdata_7, &cdata_8};
  // OpenFOAM panel, its mesh panel, the solver settings' blueCFD row and the OpenFOAM read items.
  gui::Panel& VTK_PANEL = add<gui::Panel>("VTK_PANEL");
  gui::Edit& VTK_E1 = add<gui::Edit>("VTK_E1");
  gui::Edit& VTK_E2 = add<gui::Edit>("VTK_E2");  // the case folder
  gui::Button& VTK_S = add<gui::Button>("VTK_S");
  gui::Button& foam_s = add<gui::Button>("foam_s");
  gui::Button& Foam_mesh_ReadB = add<gui::Button>("Foam_mesh_ReadB");
  gui::ComboBox& vtk_combo = add<gui::ComboBox>("vtk_combo");
  gui::Panel& Foa_sol_panel = add<gui::Panel>("Foa_sol_panel");  // the recognised application
  gui::Panel& foam_mesh_app = add<gui::Panel>("foam_mesh_app");  // the case's mesh tool
  gui::Edit& E_Blue = add<gui::Edit>("E_Blue");                  // blueCFD folder
  gui::Button& DEL_VTK = add<gui::Button>("DEL_VTK");
  gui::Panel& vtks_panel = add<gui::Panel>("vtks_panel");  // status line of the OpenFOAM panel
  gui::Button& Read_VTKG2 = add<gui::Button>("Read_VTKG2");
  gui::ComboBox& vtk_tcombo = add<gui::ComboBox>("vtk_tcombo");
  gui::Panel& Retry = add<gui::Panel>("Retry");  // font white: a whole computation
  gui::Button& ControlDict_B = add<gui::Button>("ControlDict_B");
  gui::Panel& foam_mesh_panel = add<gui::Panel>("foam_mesh_panel");
  gui::Button& Foam_mesh_makeB = add<gui::Button>("Foam_mesh_makeB");
  gui::MenuItem& SVTK = add<gui::MenuItem>("SVTK");
  gui::MenuItem& macro_h2 = add<gui::MenuItem>("macro_h2");
  gui::RadioButton& Rsol_Blue = add<gui::RadioButton>("Rsol_Blue");
  gui::Memo& Memo_macro_2 = add<gui::Memo>("Memo_macro_2");      // editor panel (controlDict)
  // Filter bar support: the cylindrical-system button, the slot-count menu and combo, the two
  // slot widths, the input aid's boxes and buttons and its position combo, and the view
  // controls that the bar's locking disables with it.
  gui::Panel& ent_hyouji = add<gui::Panel>("ent_hyouji");
  gui::MenuItem& Pane_0 = add<gui::MenuItem>("Pane_0");  // the submenu of the slot-count items
  gui::MenuItem& Pane_1 = add<gui::MenuItem>("Pane_1");
  gui::MenuItem& Pane_2 = add<gui::MenuItem>("Pane_2");
  gui::MenuItem& Pane_3 = add<gui::MenuItem>("Pane_3");
  gui::MenuItem& Pane_4 = add<gui::MenuItem>("Pane_4");
  gui::MenuItem& Pane_5 = add<gui::MenuItem>("Pane_5");
  gui::MenuItem& pane_6 = add<gui::MenuItem>("pane_6");
  gui::ComboBox& combo_sentaku_num = add<gui::ComboBox>("combo_sentaku_num");
  gui::Edit& Edit20 = add<gui::Edit>("Edit20");  // normal slot width
  gui::Edit& Edit21 = add<gui::Edit>("Edit21");  // wide slot width
  gui::Edit& Edit_min_D = add<gui::Edit>("Edit_min_D");
  gui::Edit& edit_max_d = add<gui::Edit>("edit_max_d");
  gui::Edit& Edit_mid_d = add<gui::Edit>("Edit_mid_d");
  gui::Panel& f4_edit_set = add<gui::Panel>("f4_edit_set");
  gui::Panel& Panel55 = add<gui::Panel>("Panel55");
  gui::Panel& Panel75 = add<gui::Panel>("Panel75");
  gui::Panel& Panel77 = add<gui::Panel>("Panel77");
  gui::ComboBox& set_min_max_f4 = add<gui::ComboBox>("set_min_max_f4");
  gui::ComboBox& kakudai_combo = add<gui::ComboBox>("kakudai_combo");
  gui::ComboBox& ComboBox8 = add<gui::ComboBox>("ComboBox8");
  gui::BitButton& BitBtn13 = add<gui::BitButton>("BitBtn13");
  gui::BitButton& BitBtn14 = add<gui::BitButton>("BitBtn14");
  gui::BitButton& BitBtn15 = add<gui::BitButton>("BitBtn15");
  gui::BitButton& BitBtn16 = add<gui::BitButton>("BitBtn16");
  gui::BitButton& BitBtn21 = add<gui::BitButton>("BitBtn21");
  gui::BitButton& BitBtn22 = add<gui::BitButton>("BitBtn22");
  gui::Panel& zahyou_1_ue = add<gui::Panel>("zahyou_1_ue");
  gui::Panel& zahyou_1_ue2 = add<gui::Panel>("zahyou_1_ue2");
  gui::Panel& zahyou_2_st = add<gui::Panel>("zahyou_2_st");
  gui::Panel& zahyou_2_st2 = add<gui::Panel>("zahyou_2_st2");
  gui::ComboBox& solid_check = add<gui::ComboBox>("solid_check");
  gui::MenuItem* const slot_count_items[6] = {&Pane_1, &Pane_2, &Pane_3, &Pane_4, &Pane_5, &pane_6};
  // The start-up slots by number 1..30: their buttons and their register and unregister items.
  gui::Panel* const slot_buttons[31] = {nullptr, &e_mac_1, &e_mac_2, &e_mac_3, &e_mac_4, &e_mac_5, &e_mac_6, &e_mac_7, &e_mac_8, &e_mac_9, &e_mac_10, &e_mac_11, &e_mac_12, &e_mac_13, &e_mac_14, &e_mac_15, &e_mac_16, &e_mac_17, &e_mac_18, &e_mac_19, &e_mac_20, &e_mac_21, &e_mac_22, &e_mac_23, &e_mac_24, &e_mac_25, &e_mac_26, &e_mac_27, &e_mac_28, &e_mac_29, &e_mac_30};
  gui::MenuItem* const slot_register_items[31] = {nullptr, &set_kidou1, &Set_kidou2, &Set_kidou3, &Set_kidou4, &Set_kidou5, &Set_kidou6, &Set_kidou7, &Set_kidou8, &Set_kidou9, &Set_kidou10, &Set_kidou11, &Set_kidou12, &Set_kidou13, &Set_kidou14, &Set_kidou15, &Set_kidou16, &Set_kidou17, &Set_kidou18, &Set_kidou19, &Set_kidou20, &Set_kidou21, &Set_kidou22, &Set_kidou23, &Set_kidou24, &Set_kidou25, &Set_kidou26, &Set_kidou27, &Set_kidou28, &Set_kidou29, &Set_kidou30};
  gui::MenuItem* const slot_unregister_items[31] = {nullptr, &mp1, &mp2, &mp3, &mp4, &mp5, &mp6, &mp7, &mp8, &mp9, &mp10, &mp11, &mp12, &mp13, &mp14, &mp15, &mp16, &mp17, &mp18, &mp19, &mp20, &mp21, &mp22, &mp23, &mp24, &mp25, &mp26, &mp27, &mp28, &mp29, &mp30};
  // Busy-state companions: the view step buttons, the batch button panel, the sweep progress
  // panel (blue caption while a sweep runs) and the QZ-Ovant parameter-only read item.
  gui::Panel& Panel_UP = add<gui::Panel>("Panel_UP");
  gui::Panel& Panel_DN = add<gui::Panel>("Panel_DN");
  gui::Panel& kpanel2 = add<gui::Panel>("kpanel2");
  // The sweep's progress, one bar per pattern (1..5).
  gui::ProgressBar& ptBar1 = add<gui::ProgressBar>("ptBar1");
  gui::ProgressBar& ptBar2 = add<gui::ProgressBar>("ptBar2");
  gui::ProgressBar& ptBar3 = add<gui::ProgressBar>("ptBar3");
  gui::ProgressBar& ptBar4 = add<gui::ProgressBar>("ptBar4");
  gui::ProgressBar& ptBar5 = add<gui::ProgressBar>("ptBar5");
  gui::MenuItem& read_para_QZ_Nomi = add<gui::MenuItem>("read_para_QZ_Nomi");
  // Result loading: the loaded file's name, the placement buttons, the result menus' items.
  gui::Panel& fname_genzai = add<gui::Panel>("fname_genzai");
  gui::Panel& migi = add<gui::Panel>("migi");
  gui::Panel& hida = add<gui::Panel>("hida");
  gui::MenuItem& FIX1 = add<gui::MenuItem>("FIX1");
  // The capacity panel stands over the tool rows while it shows (before the tables exist):
  // declared last, so it draws above them.
  gui::Panel& Capa_set_panel = add<gui::Panel>("Capa_set_panel");
  gui::Panel& capa_set_panel_2 = add<gui::Panel>("capa_set_panel_2");
  gui::Panel& capa_set_panel_3 = add<gui::Panel>("capa_set_panel_3");
  gui::Panel& capa_set_panel_4 = add<gui::Panel>("capa_set_panel_4");
  gui::RadioButton& NER1 = add<gui::RadioButton>("NER1");
  gui::RadioButton& NER2 = add<gui::RadioButton>("NER2");
  gui::RadioButton& NER3 = add<gui::RadioButton>("NER3");
  gui::Edit& ENE1 = add<gui::Edit>("ENE1");
  gui::Edit& ENE2 = add<gui::Edit>("ENE2");
  gui::Edit& ENE3 = add<gui::Edit>("ENE3");
  gui::Edit& ENU1 = add<gui::Edit>("ENU1");
  gui::Edit& ENU2 = add<gui::Edit>("ENU2");
  gui::Edit& ENU3 = add<gui::Edit>("ENU3");
  gui::Edit& END1 = add<gui::Edit>("END1");
  gui::Edit& END2 = add<gui::Edit>("END2");
  gui::Edit& END3 = add<gui::Edit>("END3");
  gui::Edit& SET_E1 = add<gui::Edit>("SET_E1");
  gui::Edit& set_e2 = add<gui::Edit>("set_e2");
  gui::Edit& set_e3 = add<gui::Edit>("set_e3");
  gui::Edit& Out_E1 = add<gui::Edit>("Out_E1");
  gui::Edit& Out_E2 = add<gui::Edit>("Out_E2");
  gui::Edit& Out_E3 = add<gui::Edit>("Out_E3");
  gui::ComboBox& men_set_combo = add<gui::ComboBox>("men_set_combo");
  gui::Button& Capa_Start = add<gui::Button>("Capa_Start");
  // Submenus that group items of the output, settings and file menus.
  gui::MenuItem& LineEnds = add<gui::MenuItem>("LineEnds");          // the line-end choice
  gui::MenuItem& QvOvant_read = add<gui::MenuItem>("QvOvant_read");  // the build after design data
  gui::MenuItem& Pset_FM = add<gui::MenuItem>("Pset_FM");            // the PrePost panel's docking
};

}  // namespace ui
