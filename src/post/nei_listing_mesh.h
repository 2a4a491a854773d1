// The parts of an NEi Nastran listing that the static and the heat reader read alike: the
// grid-point table, the element lines of the element table, and the property table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "post/listing_cursor.h"

struct State;

namespace post {

// Nodes and elements echoed by a listing, held apart from the model until the read ends.
struct NeiListingMesh {
  std::vector<std::int32_t> lookup;  // grid number -> 1-based row in image.node_num, 0 none
  // Property number -> material number, and the rows of the property table in listing order
  // (property, material, thickness, element property flag).
  std::unordered_map<std::int32_t, std::int32_t> property_material;
  std::vector<std::array<double, 4>> property_rows;
  bool tetrahedra = false;  // the elements to come are tetrahedra
};

// Page header of a listing: longer than `min_length` with "NEi" at columns 92-94 or 91-93.
inline bool nei_page_header(std::string_view l, std::size_t min_length) {
  return l.size() > min_length && (text_at(l, 92, "NEi") || text_at(l, 91, "NEi"));
}

// A grid line (number in columns 1-9, coordinates in 31-40, 44-53, 57-66) into the image.
void nei_grid_line(const State& st, const ListingCursor& in, std::string_view l, NeiListingMesh& mesh, ResultImage& img);

// An element line; returns false when the line is not one. Element numbers go to `number`;
// node slots, property (negative for tetrahedra) and type (1 shell, 2 solid) to the image.
// `used` marks the grid rows (1-based) that the element names.
bool nei_element_line(const State& st, const ListingCursor& in, std::string_view l, NeiListingMesh& mesh,
                      ResultImage& img, std::vector<std::uint8_t>& used, bool number_from_column_2);

// Reads the property table from the line after its title up to the line with the closing text
// at column 39, which stays the current line.
void nei_property_table(ListingCursor& in, std::string_view closing, NeiListingMesh& mesh);

// Keeps the grid points that elements use, in listing order.
void nei_keep_used_nodes(ResultImage& img, NeiListingMesh& mesh, const std::vector<std::uint8_t>& used);

// Materials of the property table onto the elements whose property maps to one above 0.
void nei_materials(ResultImage& img, const NeiListingMesh& mesh);

}  // namespace post
