// The main window's read menu ("open any file"): the one open dialog and its dispatch to the
// model readers of import or the result loading of post by the file's kind, and the OpenFOAM
// panel's read buttons, which open that dialog in the case's folders or the result dialog.
#pragma once

#include <string>

struct State;

namespace ui {

// The dispatch of every read menu item; `kaku` is the pseudo-extension that picks the dialog's
// filter and the handling of the chosen file.
void read_nisa_nas_rr(State& st, const std::string& kaku);

// Opens an OpenFOAM case through the model-read dialog.
void touroku_foam(State& st);
void Read_FoamClick(State& st);
void Read_VTKGClick(State& st);
// The VTK results of the case: the result dialog in its VTK folder, or its mesh.
void Read_VTKG2Click(State& st);
void Foam_mesh_ReadBClick(State& st);

// Captions and events of the OpenFOAM panel and its mesh panel, with the OpenFOAM and VTK read
// items.
void attach_openfoam_panel(State& st);
// Captions and click handlers of the read submenu (the OpenFOAM panel's with them).
void attach_import_menu(State& st);

}  // namespace ui
