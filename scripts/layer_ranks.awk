# The layers of src/, lowest first, shared by the layer checks (awk -f this file -f the check):
#   platform < gui < forms < core < script < mesh, output, view, solver, import, post, heatx, help
#   < ui < app, display (the window display, the only user of the toolkit)
# rank(folder) is the layer of a folder (or of a library's folder part, ui_forms for ui/forms),
# -1 for a folder without one. The window structs live in forms/ (formerly ui/forms/): one layer.
function rank(f) {
  if (f == "platform") return 0
  if (f == "gui") return 1
  if (f == "forms" || f == "ui/forms" || f == "ui_forms") return 2
  if (f == "core") return 3
  if (f == "script") return 4
  if (f ~ /^(mesh|output|view|solver|import|post|heatx|help)$/) return 5
  if (f == "ui") return 6
  if (f == "app" || f == "display") return 7
  return -1
}
