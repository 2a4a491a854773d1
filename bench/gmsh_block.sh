# Shared by the benchmarks against Gmsh and meshio (sourced): gmsh_block EDGE FILE has Gmsh mesh the
# unit cube into EDGE^3 transfinite hexahedra (98: 970,299 nodes, 941,192 elements; one physical
# volume) and write them to FILE, its format by the file's extension (.inp, .bdf, .msh, ...).
# With BENCH_BLOCKS naming a folder, each block Gmsh writes is kept there (block<EDGE>.<ext>) and
# copied from there the next time: Gmsh takes about ten seconds a file at 98, the reads a tenth.
gmsh_block() {
  local edge=$1 file=$2 geo kept=""
  if [ -n "${BENCH_BLOCKS:-}" ]; then
    mkdir -p "$BENCH_BLOCKS"
    kept=$BENCH_BLOCKS/block$edge.${file##*.}
    if [ -s "$kept" ]; then
      cp "$kept" "$file"
      return 0
    fi
  fi
  geo=$(mktemp --suffix=.geo)
  cat > "$geo" <<GEO
SetFactory("OpenCASCADE");
Box(1) = {0, 0, 0, 1, 1, 1};
Transfinite Curve{:} = $((edge + 1));
Transfinite Surface{:};
Recombine Surface{:};
Transfinite Volume{1};
Physical Volume("SOLID_1") = {1};
GEO
  if ! gmsh -3 "$geo" -o "$file" > "$geo.log" 2>&1; then
    cat "$geo.log" >&2
    rm -f "$geo" "$geo.log"
    return 1
  fi
  rm -f "$geo" "$geo.log"
  # Kept whole or not at all: another run may be copying it.
  if [ -n "$kept" ]; then cp "$file" "$kept.$$" && mv "$kept.$$" "$kept"; fi
}
