// Every part of the state, held in one block: the program's assembly (app/state.cpp) makes it,
// and so does a test's assembly that fills only the handlers of the folders it links. Every
// part is data with its own folder's constructor, so holding them links no window behaviour.
#pragma once

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/command_handlers.h"
#include "core/heatx_tables.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/settings_state.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "heatx/join_state.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/param_state.h"
#include "ui/startup_slots.h"
#include "view/picture_state.h"

namespace app {

struct StateParts final : State::PartsHolder {
  StateParts() : forms(gui) {}
  platform::Platform plat;
  gui::Application gui;
  ui::Forms forms;
  core::AppState app;
  core::SettingsState settings;
  core::ModelTables model;
  script::ScriptState script;
  mesh::SelectionState selection;  // held by the mesh part (mesh.sel)
  mesh::MeshState mesh{selection};
  output::OutputPlan output_plan;
  core::BatchRunState runs;  // held by the solver part (solver.runs)
  core::SolverState solver{runs};
  post::PostState post;
  core::ViewState view;
  view::PictureState picture;
  importer::ImportState import_state;
  core::HeatxTables heatx;
  heatx::JoinState join;
  ui::StartupSlots slots;
  ui::ParamState param;
  core::CommandHandlers handlers;
};

}  // namespace app
