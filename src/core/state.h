// The one process-wide state object: main owns it, tests build their own with a small capacity.
// Each subsystem keeps its part as a data-only struct of its own folder; the state holds the parts
// by reference, so this header names them without including them, and a change to one part
// rebuilds only the code that uses it. A .cpp includes the headers of the parts it touches
// (platform/platform.h for plat, gui/widgets.h for gui, forms/TForm1.h for forms.form1, ...).
#pragma once

#include <memory>

namespace platform {
struct Platform;
}
namespace gui {
class Application;
}
namespace core {
struct AppState;
struct SettingsState;
struct ModelTables;
struct CommandHandlers;
struct SolverState;
struct HeatxTables;
struct ViewState;
}  // namespace core
namespace mesh {
struct MeshState;
}
namespace importer {
struct ImportState;
}
namespace heatx {
struct JoinState;
}
namespace output {
struct OutputPlan;
}
namespace post {
struct PostState;
}
namespace view {
struct PictureState;
}
namespace script {
struct ScriptState;
}
namespace ui {
struct Forms;
struct StartupSlots;
struct ParamState;
}  // namespace ui

struct State {
  // What owns the parts: an assembly derives its holder of every part from it.
  struct PartsHolder {
    virtual ~PartsHolder() = default;
  };

  // The program's assembly: every part and the handler table, which each folder fills (defined
  // by the program's wiring, app/state.cpp, which knows every folder).
  State();
  // Binds the state to the parts of another assembly, such as a test's that fills only the
  // handlers of the folders it links: H derives from PartsHolder and names each part as the
  // references below do.
  template <class H>
  explicit State(std::unique_ptr<H> parts) : State(*parts, parts) {}
  ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

 private:
  template <class H>
  State(H& p, std::unique_ptr<H>& owner)
      : parts_(std::move(owner)), plat(p.plat), gui(p.gui), forms(p.forms), app(p.app), settings(p.settings),
        model(p.model), script(p.script), mesh(p.mesh), output_plan(p.output_plan), solver(p.solver),
        post(p.post), view(p.view), picture(p.picture), import_state(p.import_state), heatx(p.heatx),
        join(p.join),
        slots(p.slots), param(p.param), handlers(p.handlers) {}
  std::unique_ptr<PartsHolder> parts_;

 public:
  platform::Platform& plat;
  gui::Application& gui;
  ui::Forms& forms;
  core::AppState& app;
  core::SettingsState& settings;  // what only the positional settings file keeps: colours, views, widths
  core::ModelTables& model;
  script::ScriptState& script;
  mesh::MeshState& mesh;
  output::OutputPlan& output_plan;
  core::SolverState& solver;  // chosen solver, extensions and the solver command's marks
  post::PostState& post;  // loaded result, step bookkeeping, contour range
  core::ViewState& view;  // back buffer, projection, axis tables, face-list counters
  view::PictureState& picture;  // legend and label boxes, frame lines, registered views, crop
  importer::ImportState& import_state;  // model readers: last folder, node-only count, failure mark
  core::HeatxTables& heatx;  // heat-exchanger design tables (fin profile)
  heatx::JoinState& join;  // the join of a second exchanger model: row offset, seam references
  ui::StartupSlots& slots;  // start-up script slots
  ui::ParamState& param;  // parameter marks, undo history, repeat settings, comparison
  core::CommandHandlers& handlers;  // filled by each command folder

  bool english_ui = false;   // interface language
  bool stop_flag = false;    // stop request of the running operation
  bool script_error = false; // set by the first error or warning of a run
};

// The undefined value: marks what cannot be determined and an optional item not given.
constexpr double kUndefined = -123456789.0;
