#include "script/command_vars.h"

#include <array>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "script/messages.h"
#include "script/queries.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"

namespace script {

namespace {

// Stores `value` in the variable `name` (created when missing) with its origin; false when the
// variable table is full.
bool store_command_var(State& st, const char* name, double value, def_place origin) {
  NamesState& nm = st.script.names;
  std::int32_t row = nm.script_var_names.find(name, nm.script_var_count);
  if (row > 0) {
    nm.script_var_values[std::size_t(row)] = value;
    nm.script_var_origin[std::size_t(row)] = origin;
    return true;
  }
  if (nm.script_var_count >= NamesState::kVarRows) return false;
  return add_script_var(st, name, value, origin) > 0;
}

// The node's coordinates as the processed-node variables see them: cylindrical r, theta in
// degrees and z in a cylindrical system, global x, y, z otherwise.
std::array<double, 3> node_coordinates(State& st, std::int32_t n) {
  const double* xyz = st.model.node_xyz[std::size_t(n)];
  if (st.mesh.coord_sys[0] == mesh::kCoordCylindrical) {
    return local_point(st, xyz[1], xyz[2], xyz[3]);
  }
  return {xyz[1], xyz[2], xyz[3]};
}

using FullMessage = void (*)(State&, std::int32_t);

void set_triple(State& st, std::int32_t i, std::int32_t n, const std::array<const char*, 3>& names,
                FullMessage full) {
  if (n < 0 || std::size_t(n) >= st.model.node_xyz.rows()) return;
  std::array<double, 3> v = node_coordinates(st, n);
  std::int32_t line = std::abs(i);
  def_place origin{line, st.script.run.read_file_count};
  for (int k = 0; k < 3; ++k)
    if (!store_command_var(st, names[std::size_t(k)], v[std::size_t(k)], origin)) full(st, line);
}

// Writes loop n's value into the variables named like its loop variable; true when one exists.
bool copy_loop_value(State& st, int n) {
  NamesState& nm = st.script.names;
  const RunState& rs = st.script.run;
  const std::string& name = rs.loop_var_names[std::size_t(n)];
  if (name.empty()) return false;
  std::int32_t row = nm.script_var_names.find(lower_ascii(name), nm.script_var_count);
  if (row <= 0) return false;
  nm.script_var_values[std::size_t(row)] = double(rs.loop_value(n));
  return true;
}

}  // namespace

void Set_hensuu_zah1(State& st, std::int32_t i, std::int32_t n) {
  set_triple(st, i, n, {"xsel", "ysel", "zsel"}, [](State& s, std::int32_t line) {
    say(s, line, "Error Error too mutch use of Temporary Max.=" + std::string("2500"),
        "エラー 変数設定が多過ぎます Max=" + std::string("2500"));
  });
}

void Set_hensuu_zah2(State& st, std::int32_t i, std::int32_t n) {
  set_triple(st, i, n, {"xmot", "ymot", "zmot"}, [](State& s, std::int32_t line) {
    Write_Message(s, line, "エラー 変数設定数が多すぎます Max=" + std::string("2500") + "xmot");
  });
}

void Set_hensuu_kai(State& st, std::int32_t i, std::int32_t c) {
  def_place origin{i, st.script.run.read_file_count};
  if (!store_command_var(st, "kais", double(c), origin))
    Write_Message(st, i, "エラー 変数設定数が多すぎます Max=" + std::string("2500") + "kais");
}

void set_hensuu_to_futeisuu_k(State& st, int n) {
  if (n < 1 || n > loop_level_count) return;
  copy_loop_value(st, n);
}

void set_hensuu_to_futeisuu_c(State& st, int n) {
  if (n < 1 || n > loop_level_count) return;
  st.script.run.loop_var_is_hensuu[std::size_t(n)] = copy_loop_value(st, n) ? 1 : 0;
}

}  // namespace script
