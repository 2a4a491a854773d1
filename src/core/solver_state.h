// The chosen solver and what follows from it: the solver code of the current model and of the
// batch slots, the deck and result extensions, and the marks the solver command leaves for the
// deck writers, the run start and the result readers. Shared by the solver and output folders.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

// The radio buttons of the solver settings panel; exactly one is on.
enum class SolverRadio : std::uint8_t { nei, nis, marc, front, abaq, cal, elf, other, blue };

struct BatchRunState;

struct SolverState {
  // The slot table and the run are held apart (core/batch_run_state.h), so that a change to them
  // rebuilds only the code that runs or registers batches.
  explicit SolverState(BatchRunState& batch_runs) : runs(batch_runs) {}

  // [1..8] the batch slots, [10] the solver of the current script and model (solver_code).
  std::array<double, 11> batch_solver_code{};
  double& solver_code() { return batch_solver_code[10]; }
  double solver_code() const { return batch_solver_code[10]; }

  SolverRadio radio = SolverRadio::cal;  // CalculiX is the chosen solver at start
  // Solver picker values kept in the settings file, entries 1..7: [1] NEi Nastran version
  // (90 own folder), [2] NISA version (20 template, 90 own program), [3] CalculiX row 2 choice
  // (4 the preferred row 2), [5] Abaqus version (20, 90 as NISA), [6] CalculiX row 1 choice,
  // [7] FrontISTR call; [0] the solver-row count of the settings file, [8], [9] ELF and
  // OpenFOAM.
  std::array<std::int32_t, 10> solver_choice{};
  std::string data_ext = ".nis";   // extension of the solver data file
  // The solver command's temporary-save option: a deck for a network folder is written in the
  // work folder first and copied there.
  bool temp_save_on = false;
  std::string kekka_ext = ".out";  // extension of the solver result file
  std::string face_label = "Nisa";
  // Own programs kept with the settings, stored by the settings panel when its combo shows the
  // own-program choice: the NEi Nastran folder, the NISA program, the Abaqus command.
  std::string solver_path_hint, nisa_path_hint, abaqus_path_hint;
  // Auto mode of the settings panel while a row's check runs: the radio buttons (all but the
  // other-solver one) start a drag when clicked and leave the chosen solver alone.
  bool radio_auto_drag = false;

  // FrontISTR variant mark (colour of E_Front); unset until the first solver command, which
  // readers take as a colour other than black.
  bool front_variant_set = false;
  std::uint32_t front_variant_color = 0;

  // CalculiX matrix solver: item index of Combo_static (0..4) and the method text.
  std::int32_t combo_static = 4;
  std::string calc_method_text;
  // A CalculiX build linked with PARDISO is configured (the install detection sets it).
  bool pardiso_configured = false;

  // Output tick mark per output file 1 and 2 (black ticked, grey not ticked).
  std::array<bool, 3> tick{true, true, true};
  // The slot's run check box is to be hidden ("*" before the solver word).
  bool hide_run_box = false;
  bool delete_ondo_visible = false;

  // Batch file name box of the solver panel (Edit25), the header and the thermal-stress panel
  // choices the command sets.
  std::string bat_file_name;
  bool heat_only = false;  // Radio_netu_nomi: heat transfer without thermal stress
  bool batch_panel_shown = false;
  // Include mark of the deck recognition (colour of bch_wait): blue after a deck recognised by
  // its include line, black after any other deck that was opened.
  bool include_mark_blue = false;
  // Continuous-run count of the last solver command.
  std::int32_t continuous_runs = 1;

  // Batch slots: registered count and the copy taken when a save under a new name was confirmed.
  std::int32_t batch_slot_count = 0;
  std::int32_t batch_slot_cur = 0;
  // Extra result file names per slot 1..10 (entries 1 and 2 used).
  std::array<std::array<std::string, 4>, 11> batch_slot_result_ext{};
  // The slot table's files and the run of a slot.
  BatchRunState& runs;
};

}  // namespace core
