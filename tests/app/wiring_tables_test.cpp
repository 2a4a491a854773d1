// Every entry of the three tables through which a lower layer reaches a higher one (the command
// handlers, the notifications and the settings slots) is filled once the windows are set up:
// an empty entry is a step that silently does nothing, and this test names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/info_window.h"
#include "app/main_window.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "support/test_state.h"
#include "ui/prepost_panel.h"

TEST(WiringTables, NoEntryOfTheHandlerNotificationAndSettingsTablesIsEmpty) {
  auto st = make_work_folder_state("wiring_tables", false);
  app::FormCreate(*st);
  app::attach_main_window(*st);
  app::info_FormCreate(*st);
  ui::FormCreate_18(*st);
  std::vector<std::string> empty;
  const core::CommandHandlers& h = st->handlers;
#define TOLVA_CHECK_HANDLER(type, name) \
  if (h.name == nullptr) empty.push_back("handler " #name);
  TOLVA_COMMAND_HANDLERS(TOLVA_CHECK_HANDLER)
  TOLVA_NOTIFICATIONS(TOLVA_CHECK_HANDLER)
#undef TOLVA_CHECK_HANDLER
  const core::SettingsSlots& s = st->settings.slots;
#define TOLVA_CHECK_SLOT(name) \
  if (s.name == nullptr) empty.push_back("settings slot " #name);
  TOLVA_SETTINGS_SLOTS(TOLVA_CHECK_SLOT)
#undef TOLVA_CHECK_SLOT
  for (const std::string& e : empty) ADD_FAILURE() << "empty entry: " << e;
}
