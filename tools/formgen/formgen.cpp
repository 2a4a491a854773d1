// Writes each window's code from its table (src/forms/<Window>.form), at build time:
//   formgen OUT_DIR TABLE...
// For a window W it writes OUT_DIR/forms/W.h (the window's class: its controls in the table's order,
// which is their drawing order, its groups and fields), OUT_DIR/forms/W_design.cpp (layout_W: the
// design-time properties and the rows of parents and bounds that the resolver starts from) and, for
// a window given in parts, one header a part (W_<part>.h) and their bindings (W_parts.cpp). A file
// whose text is unchanged is left alone, so a changed property or row rebuilds only W_design.cpp.
//
// The table, a line each (text after "  // " outside quotes is the member's comment in the header):
//   # text                                  a comment of the next line (of the header before "window")
//   window W FORM_NAME [key=value ...]      the window's class, its form name and own properties
//   part P                                  a part W_P (comments before it describe it)
//   KIND NAME PARTS PARENT BOUNDS [key=value ...]
//       a control: its kind (gui::KIND; StatusBar(N) has N panels), name, the parts that give it
//       ("a,b" or -), the control it sits in (- for the window), its row "left,top,width,height"
//       relative to that parent (- for none: menu items, dialogs), and properties: align, anchors,
//       visible, enabled (the row's), and any property of its kind as a C++ value (caption="...",
//       glyph="left", font.color=clWhite, items={"a","b"}, text="...", checked=true ...)
//   group NAME PARTS KIND[N] MEMBER...       an array of pointers to controls (- for null)
//   group NAME PARTS KIND[N]                 an array of the N controls that the indented lines
//     NAME PARENT BOUNDS [key=value ...]     below it declare, of its kind and in its parts
//   field NAME PARTS: DECLARATION            a member that is not a control
//   code TEXT                                a line of the class as it stands (a nested type, a
//                                            macro, a member function); no part holds it
// Errors name the table and line and start with "ERROR"; nothing is written then.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Prop {
  std::string key, value;
};

struct Member {
  enum Kind { Control, Group, Field, Code } what = Control;
  std::string kind;  // the control's class (or the group's element class)
  int arg = -1;      // StatusBar(N)
  std::string name;
  std::vector<std::string> parts;
  std::string parent;  // "" for the window
  bool row = false;
  int bounds[4] = {0, 0, 0, 0};
  std::vector<Prop> props;
  std::vector<std::string> comments;
  std::string trailing;
  std::string size;                  // group: its length
  std::vector<std::string> members;  // group: the controls ("" null)
  std::string decl;                  // field: its declaration; code: its line
  int line = 0;                      // in the table, for messages
};

struct Part {
  std::string name;
  std::vector<std::string> comments;
};

struct Window {
  std::string path, name, form_name;
  std::vector<std::string> comments;
  std::vector<Prop> props;
  std::vector<Part> parts;
  std::vector<Member> members;
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& why) {
  std::cerr << path << ":" << line << ": ERROR " << why << "\n";
  std::exit(1);
}

// Splits at spaces outside quotes and braces.
std::vector<std::string> tokens(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    std::size_t j = i;
    int depth = 0;
    bool quoted = false;
    for (; j < s.size(); ++j) {
      const char c = s[j];
      if (quoted) {
        if (c == '\\') ++j;
        else if (c == '"') quoted = false;
      } else if (c == '"') {
        quoted = true;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        --depth;
      } else if (c == ' ' && depth == 0) {
        break;
      }
    }
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The line without its "  // comment" (outside quotes); the comment goes to `comment`.
std::string cut_comment(const std::string& s, std::string& comment) {
  bool quoted = false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (quoted) {
      if (s[i] == '\\') ++i;
      else if (s[i] == '"') quoted = false;
    } else if (s[i] == '"') {
      quoted = true;
    } else if (s[i] == '/' && s[i + 1] == '/' && (i == 0 || s[i - 1] == ' ')) {
      comment = s.substr(i + 2);
      if (!comment.empty() && comment[0] == ' ') comment.erase(0, 1);
      std::string rest = s.substr(0, i);
      while (!rest.empty() && rest.back() == ' ') rest.pop_back();
      return rest;
    }
  }
  return s;
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  return out;
}

bool is_name(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::vector<Prop> props_of(const std::vector<std::string>& t, std::size_t from, const std::string& path, int line) {
  std::vector<Prop> out;
  for (std::size_t i = from; i < t.size(); ++i) {
    const std::size_t eq = t[i].find('=');
    if (eq == std::string::npos || eq == 0) fail(path, line, "a property is key=value: " + t[i]);
    out.push_back({t[i].substr(0, eq), t[i].substr(eq + 1)});
  }
  return out;
}

// The declaration's type: the text before its name (the last name before a top-level "=" or "{").
std::string field_type(const std::string& decl, const std::string& name) {
  int depth = 0;
  std::size_t end = decl.size();
  for (std::size_t i = 0; i < decl.size(); ++i) {
    const char c = decl[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && (c == '=' || c == '{')) {
      end = i;
      break;
    }
  }
  std::string head = decl.substr(0, end);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  if (head.size() < name.size() || head.compare(head.size() - name.size(), name.size(), name) != 0) return "";
  head.erase(head.size() - name.size());
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head;
}

// A control's place from t[i]: its parent (- for the window), its bounds (- for none) and
// properties.
void read_place(Member& m, const std::vector<std::string>& t, std::size_t i, const std::string& path, int line) {
  if (t[i] != "-") m.parent = t[i];
  if (t[i + 1] != "-") {
    const std::vector<std::string> b = split(t[i + 1], ',');
    if (b.size() != 4) fail(path, line, "bounds are left,top,width,height");
    for (int k = 0; k < 4; ++k) m.bounds[k] = std::stoi(b[k]);
    m.row = true;
  } else if (!m.parent.empty()) {
    fail(path, line, "a control in a parent has its bounds");
  }
  m.props = props_of(t, i + 2, path, line);
}

Window read_table(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail(path, 0, "cannot read the table");
  Window w;
  w.path = path;
  std::vector<std::string> pending;
  std::set<std::string> names, part_names;
  std::string text;
  int line = 0;
  // A group that declares its controls, while its indented lines come; it follows them.
  Member open;
  bool is_open = false;
  auto close_group = [&] {
    if (!is_open) return;
    is_open = false;
    if (std::to_string(open.members.size()) != open.size)
      fail(path, open.line, "the group declares " + std::to_string(open.members.size()) + " controls, not " + open.size);
    w.members.push_back(std::move(open));
  };
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) continue;
    if (text[0] == '#') {
      pending.push_back(text.size() > 2 ? text.substr(2) : "");
      continue;
    }
    if (text[0] != ' ') close_group();
    if (text.compare(0, 5, "code ") == 0 || text == "code") {
      if (w.name.empty()) fail(path, line, "the table starts with its \"window\" line");
      Member m;
      m.what = Member::Code;
      m.comments = std::move(pending);
      pending.clear();
      m.decl = text.size() > 5 ? text.substr(5) : "";
      m.line = line;
      w.members.push_back(std::move(m));
      continue;
    }
    std::string trailing;
    const std::string body = cut_comment(text, trailing);
    const std::vector<std::string> t = tokens(body);
    if (t.empty()) continue;
    if (t[0] == "window") {
      if (t.size() < 3 || !w.name.empty()) fail(path, line, "one line \"window CLASS FORM_NAME\" a table");
      w.name = t[1];
      w.form_name = t[2];
      w.props = props_of(t, 3, path, line);
      w.comments = std::move(pending);
      pending.clear();
      continue;
    }
    if (w.name.empty()) fail(path, line, "the table starts with its \"window\" line");
    if (t[0] == "part") {
      if (t.size() != 2 || !is_name(t[1]) || !part_names.insert(t[1]).second)
        fail(path, line, "\"part NAME\", a name once");
      w.parts.push_back({t[1], std::move(pending)});
      pending.clear();
      continue;
    }
    Member m;
    m.comments = std::move(pending);
    pending.clear();
    m.trailing = trailing;
    if (text[0] == ' ') {
      if (!is_open) fail(path, line, "an indented line declares a control of the group above it, which declares none");
      if (t.size() < 3) fail(path, line, "a group's control is \"NAME PARENT BOUNDS [key=value ...]\"");
      m.kind = open.kind;
      // The group's comment describes its controls: it stands above the first.
      if (open.members.empty()) {
        m.comments.insert(m.comments.begin(), open.comments.begin(), open.comments.end());
        open.comments.clear();
      }
      m.name = t[0];
      m.parts = open.parts;
      read_place(m, t, 1, path, line);
      open.members.push_back(m.name);
    } else if (t[0] == "field") {
      const std::size_t colon = body.find(':');
      const std::vector<std::string> head = tokens(body.substr(0, colon == std::string::npos ? 0 : colon));
      if (colon == std::string::npos || head.size() != 3) fail(path, line, "\"field NAME PARTS: DECLARATION\"");
      m.what = Member::Field;
      m.name = head[1];
      if (head[2] != "-") m.parts = split(head[2], ',');
      m.decl = body.substr(colon + 1);
      while (!m.decl.empty() && m.decl[0] == ' ') m.decl.erase(0, 1);
      if (field_type(m.decl, m.name).empty()) fail(path, line, "the declaration does not declare " + m.name);
    } else if (t[0] == "group") {
      if (t.size() < 4) fail(path, line, "\"group NAME PARTS KIND[N] MEMBER...\"");
      m.what = Member::Group;
      m.name = t[1];
      if (t[2] != "-") m.parts = split(t[2], ',');
      const std::size_t br = t[3].find('[');
      if (br == std::string::npos || t[3].back() != ']') fail(path, line, "a group's kind is KIND[N]");
      m.kind = t[3].substr(0, br);
      m.size = t[3].substr(br + 1, t[3].size() - br - 2);
      for (std::size_t i = 4; i < t.size(); ++i) {
        m.members.push_back(t[i] == "-" ? "" : t[i]);
      }
      // Without members on its line its controls follow: it is counted and kept when they end.
      is_open = t.size() == 4;
      if (!is_open && std::to_string(m.members.size()) != m.size)
        fail(path, line, "the group has " + std::to_string(m.members.size()) + " members, not " + m.size);
    } else {
      if (t.size() < 5) fail(path, line, "a control is \"KIND NAME PARTS PARENT BOUNDS [key=value ...]\"");
      m.kind = t[0];
      const std::size_t paren = m.kind.find('(');
      if (paren != std::string::npos) {
        m.arg = std::stoi(m.kind.substr(paren + 1));
        m.kind.erase(paren);
      }
      if (!is_name(m.kind)) fail(path, line, "no kind of control: " + t[0]);
      m.name = t[1];
      if (t[2] != "-") m.parts = split(t[2], ',');
      read_place(m, t, 3, path, line);
    }
    if (!is_name(m.name)) fail(path, line, "not a name: " + m.name);
    if (!names.insert(m.name).second) fail(path, line, m.name + " is declared twice");
    for (const std::string& p : m.parts)
      if (!part_names.count(p)) fail(path, line, "no part " + p + " (a \"part\" line declares it)");
    m.line = line;
    if (m.what == Member::Group && is_open) open = std::move(m);
    else w.members.push_back(std::move(m));
  }
  close_group();
  if (w.name.empty()) fail(path, line, "no \"window\" line");
  // Parents and group members may be declared below (a panel drawn over what sits in it).
  for (const Member& m : w.members) {
    if (!m.parent.empty() && !names.count(m.parent)) fail(path, m.line, "the parent " + m.parent + " is declared nowhere in the table");
    for (const std::string& g : m.members)
      if (!g.empty() && !names.count(g)) fail(path, m.line, "the group names " + g + ", which the table does not declare");
  }
  return w;
}

// Writes the file when its text changed, so that what includes it is not rebuilt for nothing.
void write(const std::filesystem::path& p, const std::string& text) {
  std::ifstream old(p, std::ios::binary);
  if (old) {
    std::ostringstream s;
    s << old.rdbuf();
    if (s.str() == text) return;
  }
  std::filesystem::create_directories(p.parent_path());
  const std::filesystem::path tmp = p.string() + ".new";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << "ERROR cannot write " << tmp << "\n";
      std::exit(1);
    }
  }
  std::filesystem::rename(tmp, p);
}

void comment_lines(std::ostream& o, const std::vector<std::string>& lines, const char* indent) {
  for (const std::string& c : lines) o << indent << (c.empty() ? "//" : "// " + c) << "\n";
}

// The standard headers the fields' types name.
void field_includes(std::ostream& o, const Window& w, const std::string* part) {
  std::set<std::string> inc;
  for (const Member& m : w.members) {
    if (m.what != Member::Field && m.what != Member::Code) continue;
    if (part && std::find(m.parts.begin(), m.parts.end(), *part) == m.parts.end()) continue;
    if (m.decl.find("std::array") != std::string::npos) inc.insert("array");
    if (m.decl.find("std::function") != std::string::npos) inc.insert("functional");
    if (m.decl.find("std::int") != std::string::npos || m.decl.find("std::uint") != std::string::npos) inc.insert("cstdint");
    if (m.decl.find("std::string") != std::string::npos) inc.insert("string");
    if (m.decl.find("std::vector") != std::string::npos) inc.insert("vector");
  }
  for (const std::string& i : inc) o << "#include <" << i << ">\n";
  if (!inc.empty()) o << "\n";
}

const char* kGenerated = "// Made at build time from src/forms/%s.form by tools/formgen: edit the table, not this file.\n";

std::string banner(const Window& w) {
  char buf[256];
  std::snprintf(buf, sizeof buf, kGenerated, w.name.c_str());
  return buf;
}

std::string header(const Window& w) {
  std::ostringstream o;
  comment_lines(o, w.comments, "");
  o << banner(w) << "#pragma once\n\n";
  field_includes(o, w, nullptr);
  o << "#include \"gui/widgets.h\"\n\nnamespace ui {\n\n";
  o << "struct " << w.name << " : gui::Form {\n";
  o << "  explicit " << w.name << "(gui::Application& app) : gui::Form(app, \"" << w.form_name << "\") {}\n";
  for (const Member& m : w.members) {
    comment_lines(o, m.comments, "  ");
    if (m.what == Member::Control) {
      o << "  gui::" << m.kind << "& " << m.name << " = add<gui::" << m.kind << ">(\"" << m.name << "\"";
      if (m.arg >= 0) o << ", " << m.arg;
      o << ");";
    } else if (m.what == Member::Code) {
      // Preprocessor lines start at the margin.
      o << (m.decl.compare(0, 1, "#") == 0 ? "" : "  ") << m.decl;
    } else if (m.what == Member::Group) {
      o << "  gui::" << m.kind << "* const " << m.name << "[" << m.size << "] = {";
      for (std::size_t i = 0; i < m.members.size(); ++i)
        o << (i ? ", " : "") << (m.members[i].empty() ? "nullptr" : "&" + m.members[i]);
      o << "};";
    } else {
      o << "  " << m.decl << ";";
    }
    if (!m.trailing.empty()) o << "  // " << m.trailing;
    o << "\n";
  }
  o << "};\n\n}  // namespace ui\n";
  return o.str();
}

const Prop* find(const std::vector<Prop>& props, const std::string& key) {
  for (const Prop& p : props)
    if (p.key == key) return &p;
  return nullptr;
}

bool row_key(const std::string& k) { return k == "align" || k == "anchors" || k == "visible" || k == "enabled"; }

// One property as a statement: setters where setting fires something (text, checks, items).
void statement(std::ostream& o, const std::string& target, const std::string& kind, const Prop& p) {
  if (p.key == "text") {
    o << "  " << target << ".set_text(" << p.value << ");\n";
  } else if (p.key == "items" || p.key == "lines" || p.key == "tabs") {
    o << "  " << target << "." << p.key << ".assign(" << p.value << ");\n";
  } else if (p.key == "checked" && (kind == "CheckBox" || kind == "RadioButton")) {
    o << "  " << target << ".set_checked(" << p.value << ");\n";
  } else if (p.key == "item_index" && kind == "RadioGroup") {
    o << "  " << target << ".set_item_index(" << p.value << ");\n";
  } else if (p.key == "size" && kind == "StringGrid") {
    o << "  " << target << ".set_size(" << p.value.substr(1, p.value.size() - 2) << ");\n";
  } else if (p.key == "parent") {
    o << "  " << target << ".parent = &f." << p.value << ";\n";
  } else {
    o << "  " << target << "." << p.key << " = " << p.value << ";\n";
  }
}

std::string design(const Window& w) {
  std::ostringstream o;
  o << banner(w);
  o << "#include \"forms/" << w.name << ".h\"\n#include \"gui/layout.h\"\n\nnamespace ui {\n\n";
  o << "void layout_" << w.name << "(" << w.name << "& f);\n\n";
  bool rows = false;
  for (const Member& m : w.members) rows = rows || m.row;
  if (rows) {
    o << "namespace {\n\nusing namespace gui;\n\n";
    o << "constexpr LayoutRow kRows[] = {\n";
    for (const Member& m : w.members) {
      if (!m.row) continue;
      const Prop* align = find(m.props, "align");
      const Prop* anchors = find(m.props, "anchors");
      const Prop* visible = find(m.props, "visible");
      const Prop* enabled = find(m.props, "enabled");
      o << "    {\"" << m.name << "\", \"" << m.parent << "\", " << m.bounds[0] << ", " << m.bounds[1] << ", "
        << m.bounds[2] << ", " << m.bounds[3] << ", " << (align ? align->value : "Align::None") << ", "
        << (anchors ? anchors->value : "akLeft | akTop") << ", " << (visible ? visible->value : "true") << ", "
        << (enabled ? enabled->value : "true") << "},\n";
    }
    o << "};\n\n}  // namespace\n\n";
  }
  o << "// The window's design-time properties, then its rows.\n";
  o << "void layout_" << w.name << "(" << w.name << "& f) {\n";
  o << "  using namespace gui;\n";
  for (const Prop& p : w.props) statement(o, "f", "Form", p);
  for (const Member& m : w.members) {
    if (m.what != Member::Control) continue;
    for (const Prop& p : m.props)
      if (!(m.row && row_key(p.key))) statement(o, "f." + m.name, m.kind, p);
  }
  if (rows) o << "  apply_layout(f, kRows, std::size(kRows));\n";
  else o << "  (void)f;\n";
  o << "}\n\n}  // namespace ui\n";
  return o.str();
}

bool in_part(const Member& m, const std::string& part) {
  return std::find(m.parts.begin(), m.parts.end(), part) != m.parts.end();
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string part_header(const Window& w, const Part& p) {
  std::ostringstream o;
  const std::string cls = w.name + "_" + p.name;
  std::string given = lower(w.name.substr(1)) + "_" + p.name;
  comment_lines(o, p.comments, "");
  o << "// A part of " << w.name << " for code that uses only these controls: its header does not change when\n"
    << "// other controls of the window do. ui::Forms gives it as `" << given << "`; the controls\n"
    << "// themselves are made by " << w.name << ", in its order.\n";
  o << banner(w) << "#pragma once\n\n";
  field_includes(o, w, &p.name);
  o << "#include \"gui/widgets.h\"\n\nnamespace ui {\n\nstruct " << w.name << ";\n\n";
  o << "struct " << cls << " {\n  explicit " << cls << "(" << w.name << "& f);\n";
  for (const Member& m : w.members) {
    if (!in_part(m, p.name)) continue;
    if (m.what == Member::Control) o << "  gui::" << m.kind << "& " << m.name << ";";
    else if (m.what == Member::Group) o << "  gui::" << m.kind << "* const (&" << m.name << ")[" << m.size << "];";
    else o << "  " << field_type(m.decl, m.name) << "& " << m.name << ";";
    if (!m.trailing.empty()) o << "  // " << m.trailing;
    o << "\n";
  }
  o << "};\n\n}  // namespace ui\n";
  return o.str();
}

std::string part_bindings(const Window& w) {
  std::ostringstream o;
  o << banner(w) << "// The window's parts: each binds its references to the controls " << w.name << " made.\n";
  o << "#include \"forms/" << w.name << ".h\"\n";
  for (const Part& p : w.parts) o << "#include \"forms/" << w.name << "_" << p.name << ".h\"\n";
  o << "\nnamespace ui {\n";
  for (const Part& p : w.parts) {
    const std::string cls = w.name + "_" + p.name;
    o << "\n" << cls << "::" << cls << "(" << w.name << "& f)";
    const char* sep = "\n    : ";
    for (const Member& m : w.members) {
      if (!in_part(m, p.name)) continue;
      o << sep << m.name << "(f." << m.name << ")";
      sep = ",\n      ";
    }
    o << " {}\n";
  }
  o << "\n}  // namespace ui\n";
  return o.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "ERROR usage: formgen OUT_DIR TABLE...\n";
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "forms";
  std::vector<Window> windows;
  for (int i = 2; i < argc; ++i) windows.push_back(read_table(argv[i]));
  for (const Window& w : windows) {
    write(out / (w.name + ".h"), header(w));
    write(out / (w.name + "_design.cpp"), design(w));
    for (const Part& p : w.parts) write(out / (w.name + "_" + p.name + ".h"), part_header(w, p));
    if (!w.parts.empty()) write(out / (w.name + "_parts.cpp"), part_bindings(w));
  }
  return 0;
}
