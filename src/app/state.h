// The one process-wide state object: main owns it, tests build their own with a small
// capacity. Each subsystem keeps its part as a struct of its own folder.
#pragma once

#include "app/app_state.h"
#include "app/model_tables.h"
#include "gui/widgets.h"
#include "mesh/mesh_state.h"
#include "output/output_plan.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "ui/forms/forms.h"
#include "ui/startup_slots.h"

struct State {
  State() : forms(gui) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  platform::Platform plat;
  gui::Application gui;
  ui::Forms forms;

  app::AppState app;
  app::ModelTables model;
  script::ScriptState script;
  mesh::MeshState mesh;
  output::OutputPlan output_plan;
  ui::StartupSlots slots;  // start-up script slots

  bool english_ui = false;   // interface language
  bool stop_flag = false;    // stop request of the running operation
  bool script_error = false; // set by the first error or warning of a run
};

// The undefined value: marks what cannot be determined and an optional item not given.
constexpr double kUndefined = -123456789.0;
