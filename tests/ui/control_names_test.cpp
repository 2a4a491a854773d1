// Every control name that the sources look up as a string is declared on its form: the form
// structs are the inventory, and a lookup of an undeclared name would fail at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/widgets.h"
#include "forms/forms.h"
#include "support/source_dir.h"

namespace {

struct Use {
  std::string file;
  std::string form;  // "Form1", or empty when the scan cannot tell which form
  std::string name;
};

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// String names in the sources: rows of control tables ({F13, "Edit25", ...}) and literal
// lookups through Form::control, whose receiver names the form (form13.control("Edit25")).
std::vector<Use> scan_sources(const std::filesystem::path& src) {
  static const std::regex table_row(R"re(\{\s*F(\d+)\s*,\s*"(\w+)")re");
  static const std::regex lookup(R"re((\w+|\))\s*\.\s*control\s*(?:<[^>]*>)?\s*\(\s*"(\w+)"\s*\))re");
  static const std::regex form_variable(R"(^(?:form|f)(\d+)$)");
  std::vector<Use> uses;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = read_file(entry.path());
    const std::string file = entry.path().lexically_relative(src).string();
    for (std::sregex_iterator m(text.begin(), text.end(), table_row), e; m != e; ++m)
      uses.push_back({file, "Form" + (*m)[1].str(), (*m)[2].str()});
    for (std::sregex_iterator m(text.begin(), text.end(), lookup), e; m != e; ++m) {
      std::smatch v;
      const std::string receiver = (*m)[1].str();
      uses.push_back({file, std::regex_match(receiver, v, form_variable) ? "Form" + v[1].str() : "", (*m)[2].str()});
    }
  }
  return uses;
}

const gui::Form* form_named(const gui::Application& app, const std::string& name) {
  for (const gui::Form* f : app.forms())
    if (f->name() == name) return f;
  return nullptr;
}

}  // namespace

TEST(ControlNames, EveryNameTheSourcesLookUpIsDeclaredOnItsForm) {
  gui::Application app;
  ui::Forms forms(app);
  const auto uses = scan_sources(std::filesystem::path(tolva_source_dir()) / "src");
  // The run reset's tables alone name over eighty controls: a scan that finds fewer
  // has stopped recognising them.
  ASSERT_GE(uses.size(), 80u);
  std::set<std::string> undeclared;
  for (const Use& u : uses) {
    const gui::Form* f = form_named(app, u.form);
    if (!f)
      undeclared.insert(u.file + ": " + u.name + " (form not recognised: name the form variable formN or fN)");
    else if (!f->declares(u.name))
      undeclared.insert(u.file + ": " + u.form + "." + u.name);
  }
  for (const auto& n : undeclared) ADD_FAILURE() << "undeclared control " << n;
}

TEST(ControlNames, TheScanFindsTableRowsAndLookupsAndTheirForms) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "control_names_scan";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.cpp") << "constexpr Row rows[] = {{F13, \"Edit25\", Op::Hide}, {F2,\"Pre\"}};\n"
                               << "auto& x = f1.control<gui::Panel>(\"Panel26\");\n"
                               << "auto& y = form_of(st, f).control(\"Mystery\");\n"
                               << "const char* not_a_lookup = \"Panel99\";\n";
  std::vector<std::string> seen;
  for (const Use& u : scan_sources(dir)) seen.push_back(u.form + "." + u.name);
  EXPECT_EQ(seen, (std::vector<std::string>{"Form13.Edit25", "Form2.Pre", "Form1.Panel26", ".Mystery"}));
  std::filesystem::remove_all(dir);
}
