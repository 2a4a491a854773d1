// Every entry of the tables through which a lower layer reaches a higher one (the command
// handlers, the notifications, the settings slots, the batch pass's window hooks and the help
// window's calls) is filled once the windows are set up, and filled with a routine that does
// something: an empty entry, or one filled with an empty routine, is a step that silently does
// nothing, and this test names it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/info_window.h"
#include "app/main_window.h"
#include "core/command_handlers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "solver/batch_hooks.h"
#include "support/test_state.h"
#include "ui/prepost_panel.h"

namespace {

using Sources = std::map<std::string, std::string>;  // file name, text

std::vector<std::string> entry_names() {
  std::vector<std::string> names;
#define TOLVA_NAME_OF(type, name) names.push_back(#name);
#define TOLVA_SLOT_NAME_OF(name) names.push_back(#name);
  TOLVA_COMMAND_HANDLERS(TOLVA_NAME_OF)
  TOLVA_NOTIFICATIONS(TOLVA_NAME_OF)
  TOLVA_SETTINGS_SLOTS(TOLVA_SLOT_NAME_OF)
  TOLVA_BATCH_WINDOW_HOOKS(TOLVA_NAME_OF)
  TOLVA_HELP_CALLS(TOLVA_NAME_OF)
#undef TOLVA_SLOT_NAME_OF
#undef TOLVA_NAME_OF
  return names;
}

// The text from the bracket at `open` to its partner, both included; empty when unbalanced.
std::string balanced(const std::string& s, std::size_t open, char a, char b) {
  int depth = 0;
  for (std::size_t k = open; k < s.size(); ++k) {
    if (s[k] == a) ++depth;
    if (s[k] == b && --depth == 0) return s.substr(open, k - open + 1);
  }
  return {};
}

// True when a body "{ ... }" holds no statement: only blanks, comments and a bare return.
bool does_nothing(std::string body) {
  body = std::regex_replace(body, std::regex(R"(//[^\n]*)"), "");
  body = std::regex_replace(body, std::regex(R"(/\*[\s\S]*?\*/)"), "");
  body = std::regex_replace(body, std::regex(R"(\breturn\s*;)"), "");
  for (char c : body)
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '{' && c != '}' && c != ';') return false;
  return true;
}

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The bodies of the function definitions of all sources, by unqualified name: a name, its
// parameter list, perhaps const or noexcept, then the body.
std::multimap<std::string, std::string> definitions(const Sources& src) {
  std::multimap<std::string, std::string> bodies;
  for (const auto& [file, text] : src) {
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
      std::size_t e = open;
      while (e > 0 && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
      std::size_t b = e;
      while (b > 0 && ident_char(text[b - 1])) --b;
      if (b == e) continue;
      const std::string params = balanced(text, open, '(', ')');
      if (params.empty()) continue;
      std::size_t k = open + params.size();
      while (k < text.size() && (std::isspace(static_cast<unsigned char>(text[k])) || std::isalpha(static_cast<unsigned char>(text[k])))) ++k;
      if (k < text.size() && text[k] == '{') bodies.emplace(text.substr(b, e - b), balanced(text, k, '{', '}'));
    }
  }
  return bodies;
}

// "file: name" for every entry of the tables filled with a routine that does nothing: a lambda
// with an empty body, or a function all of whose definitions are empty.
std::vector<std::string> empty_fillers(const Sources& src, const std::vector<std::string>& names) {
  const std::set<std::string> entries(names.begin(), names.end());
  const auto defs = definitions(src);
  std::vector<std::string> found;
  auto blank = [](const std::string& t, std::size_t& k) {
    while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
  };
  for (const auto& [file, text] : src) {
    for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
      std::size_t k = dot + 1;
      blank(text, k);
      const std::size_t b = k;
      while (k < text.size() && ident_char(text[k])) ++k;
      const std::string name = text.substr(b, k - b);
      if (!entries.count(name)) continue;
      blank(text, k);
      if (k + 1 >= text.size() || text[k] != '=' || text[k + 1] == '=') continue;
      ++k;
      blank(text, k);
      bool empty = false;
      if (text[k] == '[') {
        const std::size_t body = text.find('{', k);
        empty = body != std::string::npos && does_nothing(balanced(text, body, '{', '}'));
      } else {
        if (text[k] == '&') ++k;
        blank(text, k);
        const std::size_t f = k;
        while (k < text.size() && (ident_char(text[k]) || text[k] == ':')) ++k;
        std::size_t end = k;
        blank(text, end);
        if (f == k || end >= text.size() || text[end] != ';') continue;
        std::string func = text.substr(f, k - f);
        if (const auto colon = func.rfind("::"); colon != std::string::npos) func = func.substr(colon + 2);
        if (func == "nullptr") continue;
        const auto [lo, hi] = defs.equal_range(func);
        empty = lo != hi;
        for (auto d = lo; d != hi; ++d) empty = empty && does_nothing(d->second);
      }
      if (empty) found.push_back(file + ": " + name);
    }
  }
  return found;
}

Sources program_sources() {
  // tests/app/wiring_tables_test.cpp -> src/
  std::filesystem::path here(__FILE__);
  if (here.is_relative()) here = std::filesystem::read_symlink("/proc/self/exe").parent_path() / here;
  Sources src;
  for (const auto& e : std::filesystem::recursive_directory_iterator(here.parent_path().parent_path().parent_path() / "src")) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path(), std::ios::binary);
    src[e.path().string()].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return src;
}

}  // namespace

TEST(WiringTables, NoEntryOfTheTablesIsEmpty) {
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
  const solver::BatchWindowHooks& b = solver::batch_window_hooks();
#define TOLVA_CHECK_HOOK(type, name) \
  if (b.name == nullptr) empty.push_back("batch window hook " #name);
  TOLVA_BATCH_WINDOW_HOOKS(TOLVA_CHECK_HOOK)
#undef TOLVA_CHECK_HOOK
  const auto& calls = st->forms.help.calls;
#define TOLVA_CHECK_CALL(type, name) \
  if (!calls.name) empty.push_back("help window call " #name);
  TOLVA_HELP_CALLS(TOLVA_CHECK_CALL)
#undef TOLVA_CHECK_CALL
  for (const std::string& e : empty) ADD_FAILURE() << "empty entry: " << e;
}

TEST(WiringTables, NoEntryIsFilledWithARoutineThatDoesNothing) {
  // The search itself: empty lambdas and functions are found, working ones and other fields not.
  const Sources sample = {
      {"a.cpp",
       "void idle(State&) {\n  // nothing yet\n}\nvoid works(State& st) { st.x = 1; }\n"
       "void fill(T& h) {\n  h.jyouhou_list = &ns::idle;\n  h.but_set = [](State&, int) { return; };\n"
       "  h.Kaiten = works;\n  h.byouga_x = [](State& st) { draw(st); };\n  h.other = &idle;\n"
       "  if (h.Para_out == nullptr) {}\n}\n"}};
  EXPECT_EQ(empty_fillers(sample, {"jyouhou_list", "but_set", "Kaiten", "byouga_x", "Para_out"}),
            (std::vector<std::string>{"a.cpp: jyouhou_list", "a.cpp: but_set"}));

  const Sources src = program_sources();
  ASSERT_GT(src.size(), 100u);
  std::vector<std::string> names = entry_names();
  // The controls' events are entries too: a control whose handler does nothing is a gap.
  for (const char* event : {"on_click", "on_dbl_click", "on_change", "on_enter", "on_exit", "on_key_down", "on_key_up",
                            "on_key_press", "on_mouse_down", "on_mouse_up", "on_mouse_move", "on_resize", "on_show",
                            "on_close", "on_close_query", "on_can_resize", "on_activate"})
    names.push_back(event);
  for (const std::string& e : empty_fillers(src, names)) ADD_FAILURE() << "entry filled with a routine that does nothing: " << e;
}
