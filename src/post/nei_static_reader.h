// The NEi Nastran static and modal listing reader: displacements or eigenvectors, shell and
// solid element stresses averaged at the nodes, grid-point stresses on shell surfaces and in
// solids. The mesh comes from the listing's deck (same name, ".nas") when it lies beside,
// otherwise from the tables echoed in the listing. A full read records where each step's blocks
// lie, so that one step can be read again later.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct State;

namespace post {

struct ResultImage;

// The deck beside a listing: its name less the last four characters, followed by ".nas".
std::string nei_deck_name(const std::string& listing);

// How a large listing's long blocks are read on several threads. The defaults suit the program;
// tests cut the file into many small stretches to try every seam.
struct ListingThreads {
  std::int32_t workers = -1;          // -1: one fewer than the cores, at most 7; 0: none
  std::int64_t lead_lines = 1024;     // lines of a block read one by one before the workers take over
  std::size_t min_bytes = 4u << 20;   // no workers for fewer bytes left than this
  std::size_t first_stretch = 64u << 10, max_stretch = 1u << 20;  // bytes a worker reads at a time
};

// Full read of the listing at `linux_path` (named `name` in messages) into `image`. With
// `mesh_from_model` the mesh is the model's (its deck was read into it); otherwise the listing's.
// Throws ListingError when the listing cannot be read to its end.
void read_nei_static_listing(State& st, const std::string& linux_path, const std::string& name, bool mesh_from_model,
                             ResultImage& image, const ListingThreads& threads = {});

// Step k (from 1) of the loaded listing read again into rows 1..N; false with a message when it
// cannot be read (the tables stay as they were).
bool Read_result_NEi_Static(State& st, std::int32_t step);

// The exchanger edition's material numbers of a thermal-stress listing, from the property
// numbers of its elements (nothing outside that edition, or when the materials 10..38 of the
// model span more than four numbers).
void real_mat_set_QZ(State& st);

// The step list's choice j of an NEi Nastran static result.
void data_set_Iter_NEinastran(State& st, std::int32_t j);

// In-plane axes of a shell from the positions of its slots 1, 2 and 4: e1 along slot 1 to 2,
// e2 in the plane perpendicular to it, both of unit length.
void define_f1_f9(const std::array<double, 3>& p1, const std::array<double, 3>& p2, const std::array<double, 3>& p4,
                  std::array<double, 3>& shell_axis_1, std::array<double, 3>& shell_axis_2);

}  // namespace post
