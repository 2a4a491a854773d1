// The OpenFOAM result entry and the main window's OpenFOAM panel with its mesh panel: the case
// folder, its application and mesh tool, the run-mode switch, the panels' layout and their drag
// (the buttons that read the mesh and the VTK results, and their events, are ui's:
// ui/read_menu.h).
#pragma once

struct State;

namespace importer {

// Reads the mesh, or the mesh with its results from a VTK file, of the OpenFOAM case around the
// result file the dialog chose (post.data_file). A file in no place of a case reads nothing.
void Read_result_Openfoam(State& st);

// Lays out and colours both panels.
void vtk_wset(State& st);
// Brings the panel's buttons and combos up to date with the case on disk.
void show_vtk_button(State& st);

void SVTKClick(State& st);
void VTK_SClick(State& st);
void RetryClick(State& st);
void DEL_VTKClick(State& st);

// The drag shared by VTK_PANEL, Foa_sol_panel, foam_mesh_panel and foam_mesh_app; x and y are
// the mouse position in the control that gets the event.
void panel_drag_down(State& st, int x, int y, bool show_vtk_panel);
void panel_drag_move(State& st, int x, int y);
void panel_drag_up(State& st);

}  // namespace importer
