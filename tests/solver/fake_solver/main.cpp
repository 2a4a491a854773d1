// A stand-in for a CalculiX solver in tests of runs: called as `fake_solver JOB`, it behaves as
// the environment variable TOLVA_FAKE_SOLVER says:
//   ok (or unset)  writes JOB.frd (with its end record) and JOB.dat, exits 0
//   fail           writes nothing, exits 3
//   nothing        writes nothing, exits 0
//   truncated      writes JOB.frd without its end record and JOB.dat, exits 0
//   hang           never ends (until killed), nor does a child it starts; with
//                  TOLVA_FAKE_SOLVER_PIDS set, writes "PID CHILD" to that file first
// Called as `fake_solver hecmw_ctrl.dat` (as FrontISTR is), it stands in for a FrontISTR heat
// run: it reads the control file in the current folder, takes the mesh it names (its !NODE and
// !ELEMENT blocks) and writes the visual result of steps 0 and 1 as <vis>_psf.000N.inp (AVS UCD,
// the layout FrontISTR writes) with the temperature T = 20 + 2 x + y at every node. Mode "fail"
// writes nothing and exits 3; "nan" writes a temperature that is no number; "fewer" leaves the
// last node out.
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool write(const std::string& path, const char* text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && ok;
}

constexpr const char* kFrdHead =
    "    1C\n"
    "    1UUSER\n"
    "    2C                             2                                     1\n"
    " -1         1 0.00000E+00 0.00000E+00 0.00000E+00\n"
    " -1         2 1.00000E+00 0.00000E+00 0.00000E+00\n"
    " -3\n";

// A file of the current folder by its name in any case (the control file names Ktemp.msh, the
// batch copies ktemp.msh).
std::string any_case(const std::string& name) {
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name, l;
      for (char c : n) l += char(std::tolower(static_cast<unsigned char>(c)));
      if (l == lower) {
        closedir(d);
        return n;
      }
    }
    closedir(d);
  }
  return name;
}

std::vector<std::string> lines_of(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream f(path);
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

int frontistr(const std::string& mode) {
  if (mode == "fail") return 3;
  const auto ctrl = lines_of(any_case("hecmw_ctrl.dat"));
  std::string mesh, vis;
  for (std::size_t k = 0; k + 1 < ctrl.size(); ++k) {
    if (ctrl[k].rfind("!MESH", 0) == 0) mesh = ctrl[k + 1];
    if (ctrl[k].find("NAME=vis_out") != std::string::npos) vis = ctrl[k + 1];
  }
  if (mesh.empty() || vis.empty()) return 5;
  struct Node {
    long id;
    double x, y, z;
  };
  std::vector<Node> nodes;
  std::vector<std::vector<long>> cells;
  std::vector<std::string> kinds;
  int block = 0;  // 1 nodes, 2 elements
  std::string kind;
  for (const std::string& l : lines_of(any_case(mesh))) {
    if (l.empty()) continue;
    if (l[0] == '!') {
      std::string u;
      for (char c : l) u += char(std::toupper(static_cast<unsigned char>(c)));
      block = u.rfind("!NODE", 0) == 0 ? 1 : u.rfind("!ELEMENT", 0) == 0 ? 2 : 0;
      kind = u.find("TYPE=361") != std::string::npos ? "hex" : "quad";
      continue;
    }
    std::vector<double> v;
    std::string item;
    for (std::size_t p = 0; p <= l.size(); ++p) {
      if (p == l.size() || l[p] == ',') {
        if (!item.empty()) v.push_back(std::atof(item.c_str()));
        item.clear();
      } else if (l[p] != ' ') {
        item += l[p];
      }
    }
    if (block == 1 && v.size() >= 4) nodes.push_back({long(v[0]), v[1], v[2], v[3]});
    if (block == 2 && v.size() >= 2) {
      cells.emplace_back(v.begin(), v.end());
      kinds.push_back(kind);
    }
  }
  if (mode == "fewer" && !nodes.empty()) nodes.pop_back();
  if (nodes.empty()) return 6;
  char buf[256];
  std::string out = std::to_string(nodes.size()) + " " + std::to_string(cells.size()) + " 1 0 0\n";
  for (const Node& n : nodes) {
    std::snprintf(buf, sizeof buf, "%8ld %.6E %.6E %.6E", n.id, n.x, n.y, n.z);
    std::string line = buf;
    // A FrontISTR node line is about as long as a data line and a cell line; "bloat" writes a
    // result too large for its mesh.
    line.resize(mode == "bloat" ? 400 : 100, ' ');
    out += line + "\n";
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    std::snprintf(buf, sizeof buf, "%8ld 1 %-4s", cells[c][0], kinds[c].c_str());
    out += buf;
    for (std::size_t j = 1; j < cells[c].size(); ++j) {
      std::snprintf(buf, sizeof buf, "%8ld", cells[c][j]);
      out += buf;
    }
    out += "\n";
  }
  out += " 1 1\nTEMPERATURE, C\n";
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const Node& n = nodes[k];
    if (mode == "nan" && k == 1) std::snprintf(buf, sizeof buf, "%8ld nan\n", n.id);
    else std::snprintf(buf, sizeof buf, "%8ld %.6E\n", n.id, 20 + 2 * n.x + n.y);
    out += buf;
  }
  for (const char* step : {"_psf.0000.inp", "_psf.0001.inp"})
    if (!write(vis + step, out.c_str())) return 4;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string job = argv[1];
  const char* env = std::getenv("TOLVA_FAKE_SOLVER");
  const std::string mode = env ? env : "ok";
  if (job == "hecmw_ctrl.dat") return frontistr(mode);
  if (mode == "fail") return 3;
  if (mode == "nothing") return 0;
  if (mode == "hang") {
    const pid_t child = fork();
    if (child == 0) {
      for (;;) pause();
    }
    if (const char* pids = std::getenv("TOLVA_FAKE_SOLVER_PIDS")) {
      const std::string text = std::to_string(getpid()) + " " + std::to_string(child) + "\n";
      const std::string temp = std::string(pids) + ".part";
      if (write(temp, text.c_str())) std::rename(temp.c_str(), pids);
    }
    for (;;) pause();
  }
  std::string frd = kFrdHead;
  if (mode != "truncated") frd += " 9999\n";
  if (!write(job + ".frd", frd.c_str())) return 4;
  if (!write(job + ".dat", "\n                        S T E P       1\n")) return 4;
  return 0;
}
