# The layers of src/, lowest first, shared by the layer checks (awk -f this file -f the check):
#   platform < gui < forms < core < script
#   < mesh < view < import < heatx < post < solver < output < help (the command folders)
#   < ui < app, display (the window display, the only user of the toolkit)
# The command folders are ordered by who asks whom: the model's own commands (mesh) ask nobody;
# the picture (view) draws the model and asks mesh for its selections; the deck readers (import)
# fill the model and show it; the heat-exchanger module (heatx) builds on the mesh; post reads
# results onto a model that import reads and heatx shows, and plots them through view; the solver
# runs read decks and results back (import, post) and copy heatx's files; the deck writer
# (output) writes mesh, view and heatx blocks; help only shows. What a lower folder must tell a
# higher one goes up through core/notifications.h.
# rank(folder) is the layer of a folder (or of a library's folder part, ui_forms for ui/forms),
# -1 for a folder without one. The window structs live in forms/ (formerly ui/forms/): one layer.
function rank(f) {
  if (f == "platform") return 0
  if (f == "gui") return 1
  if (f == "forms" || f == "ui/forms" || f == "ui_forms") return 2
  if (f == "core") return 3
  if (f == "script") return 4
  if (f == "mesh") return 5
  if (f == "view") return 6
  if (f == "import") return 7
  if (f == "heatx") return 8
  if (f == "post") return 9
  if (f == "solver") return 10
  if (f == "output") return 11
  if (f == "help") return 12
  if (f == "ui") return 13
  if (f == "app" || f == "display") return 14
  return -1
}
