// The main window's parameter menus: the parameter read commands that read a parameter file and
// rebuild, and the display modes of the parameter window with the button Panel26.
#pragma once

#include <cstdint>

struct State;

namespace ui {

// Read commands.
void Read_ParaClick(State& st);
void read_para_QZ_NomiClick(State& st);
void Read_Para_And_QVClick(State& st);
void Read_para_4Click(State& st);
void Read_Qvovant_GUIClick(State& st);
void Read_para_TolvaClick(State& st);
// The parameter window's reads: a parameter file with a provisional rebuild and the comparison
// with it; a parameter file with its design data; the design data alone.
void read_para_click(State& st);
void Panel3Click_17(State& st);
void Panel1Click_17(State& st);

// Display modes.
// The face colour of Panel26 from a scheme colour triple.
std::uint32_t panel26_face(int r, int g, int b);
void panel26_set(State& st);
void para_w_set(State& st);
void para_tomoClick(State& st);
void para_nomiClick(State& st);
void para_nashiClick(State& st);
void k_setClick(State& st);
void Panel26Click(State& st);

void attach_param_menus(State& st);

}  // namespace ui
