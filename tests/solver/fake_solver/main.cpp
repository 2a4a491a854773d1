// A stand-in for a CalculiX solver in tests of runs: called as `fake_solver JOB`, it behaves as
// the environment variable TOLVA_FAKE_SOLVER says:
//   ok (or unset)  writes JOB.frd (with its end record) and JOB.dat, exits 0
//   fail           writes nothing, exits 3
//   nothing        writes nothing, exits 0
//   truncated      writes JOB.frd without its end record and JOB.dat, exits 0
//   hang           never ends (until killed), nor does a child it starts; with
//                  TOLVA_FAKE_SOLVER_PIDS set, writes "PID CHILD" to that file first
#include <unistd.h>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string job = argv[1];
  const char* env = std::getenv("TOLVA_FAKE_SOLVER");
  const std::string mode = env ? env : "ok";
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
