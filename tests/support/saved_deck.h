// The fixture of the deck writer tests: a script run on a state with its own work folder, the
// output plan saved into C:\TOLVATEMP\m.inp there, and the deck read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/state.h"
#include "output/deck_save.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/run_script.h"
#include "support/test_state.h"

// Joins texts (appending avoids a false bounds warning of GCC 12 on literal + text chains).
template <class... T>
std::string cat(const T&... parts) {
  std::string s;
  ((s += parts), ...);
  return s;
}

struct SavedDeck {
  std::unique_ptr<State> st;
  output::SaveResult result;
  std::string deck;
};

// Runs `script` (which must run without an error) on a new state whose work folder is `name`,
// lets `edit` change the tables, saves the plan into m.inp and reads the deck.
template <class Edit>
SavedDeck save_deck(const std::string& name, const std::string& script, Edit edit) {
  SavedDeck s{make_work_folder_state(name, true), {}, {}};
  run_script(*s.st, script);
  EXPECT_FALSE(s.st->script_error) << messages(*s.st).back();
  edit(*s.st);
  s.st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
  s.result = output::hozon(*s.st);
  s.deck = read_all(s.st->plat.env.root + "/C/TOLVATEMP/m.inp");
  return s;
}
inline SavedDeck save_deck(const std::string& name, const std::string& script) {
  return save_deck(name, script, [](State&) {});
}
