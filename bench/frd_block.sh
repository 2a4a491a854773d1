# Shared by the benchmarks of a loaded CalculiX result (sourced): frd_block_setup EDGE makes a work
# folder ($work, removed on exit) with a settings root and a runtime folder of its own (a Tolvanrix
# that runs meanwhile, another benchmark or a test, would otherwise decline the driver's start),
# and the start-up settings: a second capacity preset with room for all of the EDGE^3 block's raw
# faces (four a row of the node and element tables), selected at the start, as a user who opens a
# model that large sets it; with the default capacity the face list is cut at 4,000,000 faces and
# the load draws part of the model (which fails the benchmarks). Sets nodes and elems to the
# block's counts. stamp prefixes each line of its input with the time it came (the driver flushes
# after each step).
frd_block_setup() {
  local edge=$1 rows
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export TOLVANRIX_ROOT=$work/root
  mkdir -p "$TOLVANRIX_ROOT/C/TOLVATEMP/Tolvanrix"
  rows=$(( (6 * edge ** 3 + 1000) / 4 + 100000 ))
  [ "$rows" -lt 1000000 ] && rows=1000000
  printf 'Parametric_Size\r\nnode_ele_max=%d\r\nnode_num_max=%d\r\nnode_ele_dat=%d\r\nnode_ele_set=200\r\nnode_ele_out=200\r\nShoki=2\r\nend\r\n' \
    "$rows" "$((2 * rows))" "$rows" > "$TOLVANRIX_ROOT/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini"
  export XDG_RUNTIME_DIR=$work/run
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  nodes=$(( (edge + 1) ** 3 ))
  elems=$(( edge ** 3 ))
}
stamp() { while IFS= read -r l; do printf '%s %s\n' "$EPOCHREALTIME" "$l"; done; }
