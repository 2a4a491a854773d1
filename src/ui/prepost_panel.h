// The PrePost panel: fifteen buttons that run the companion scripts PrePost_<k>.kzt of the main
// script on the model in memory, their choice lists and text boxes, the grid of 3, 4 or 5
// columns, the docking place and the colours.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace ui {

// Path of companion script k (1..15) of script `mfile`: its folder, "PrePost_", k, ".kzt".
std::string Define_Post_Name_k(const std::string& mfile, std::int32_t k);
// The panel's name test: k when `mname` ends in "prepost_<k>" and a 4-character extension
// (any case), else 0.
std::int32_t define_k(const std::string& mname);

// Buttons and companion scripts.
void panel_init_comp(State& st);
void panel_init_temp(State& st);
bool panel_init_temp_buf(State& st, const std::string& buf);
void set_post_button_form18_all(State& st, const std::string& mfile);
void Read_and_set_button(State& st, const std::string& pfile);
void PrePost_jikkou(State& st, std::int32_t j);
void item_show_A(State& st, std::int32_t j);
void item_show_B(State& st, std::int32_t j);
void prepost_edit1_set(State& st, const std::string& Mname);
void panel_set(State& st, std::int32_t j);
void panel_cansel_k(State& st, std::int32_t j);
void button_ena(State& st, bool okk);
void list_hyouji(State& st);
void label_check(State& st);
void node_draw(State& st, std::int32_t mode);
void Elem_draw(State& st, std::int32_t mode);
void i_panel_draw(State& st);

// Layout, docking and colours.
void post_set(State& st, std::int32_t k);
void Bsize_set(State& st, std::int32_t i);
void form18_idou(State& st);
void mouse_set_idou(State& st);
void form18color(State& st);
// The panel's creation: its look, and the main window's first size.
void FormCreate_18(State& st);

// Attaches the panel's event handlers and the routines other windows call.
void attach_prepost_panel(State& st);

}  // namespace ui
