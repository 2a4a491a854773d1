// The main window's own menu commands: the information window, opening and running a script,
// quitting, the script demonstration, the entity list, the start-up settings text, the
// four-node element choice, the solver settings item, the emergency parameter save and the
// standard-file read; and the routines that fill the settings slots of other windows.
#pragma once

#include <cstdint>

struct State;

namespace app {

// Fills, colours and shows the information window.
void V_info_show(State& st);
void V_infoClick(State& st);
void Version_information_StartClick(State& st);
// File menu "スクリプト読込み": open a script and run it provisionally.
void ReadClick(State& st);
// File menu " Tolvanrix 終了": ends a running demonstration, else closes the main window.
void Exit1Click(State& st);
// Runs every start-up slot that has a script, over and over, until stop_flag is set.
void Script_DemoClick(State& st);
void script_demo_all(State& st);
// The selected-entity list window.
void jyouhou_hClick(State& st);
// The start-up settings file in the text panel.
void scrip_setsClick(State& st);
// Four-node elements as shells or as solids.
void Shell_4Click(State& st);
void solid_4Click(State& st);
// The settings menu's solver settings item.
void s_setClick(State& st);
// Output menu "緊急用パラメータ保存": the parameter file of the current values in the work folder.
void out_kinkyuuClick(State& st);
// File menu "Tolvanrix 標準ファイル読込": the open dialog of the standard files (.tvx).
void Read_TvxClick(State& st);
// Brings the parameter picture to the front when it is shown.
void p_paramClick(State& st);
// Attaches the commands above and fills the settings slots that other windows call.
void attach_main_commands(State& st);

}  // namespace app
