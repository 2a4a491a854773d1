// The parts of an NEi Nastran listing that the static and the heat reader read alike: the
// grid-point table, the element lines of the element table, and the property table.
#pragma once

#include <array>
#include <cstdlib>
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

// The fields of a grid line: number in columns 1-9, coordinates in 31-40, 44-53, 57-66. `in`
// reads them (a ListingCursor, or the QuietFields of a worker).
template <class Fields>
void nei_grid_fields(Fields& in, std::string_view l, std::int64_t& number, std::array<double, 3>& xyz) {
  number = in.integer(l, 1, 9);
  xyz = {in.real(l, 31, 10), in.real(l, 44, 10), in.real(l, 57, 10)};
}

// A grid into the image, after the capacity checks.
void nei_add_grid(const State& st, const ListingCursor& in, std::int64_t number, const std::array<double, 3>& xyz,
                  NeiListingMesh& mesh, ResultImage& img);

// A grid line into the image.
inline void nei_grid_line(const State& st, const ListingCursor& in, std::string_view l, NeiListingMesh& mesh, ResultImage& img) {
  std::int64_t number = 0;
  std::array<double, 3> xyz{};
  nei_grid_fields(in, l, number, xyz);
  nei_add_grid(st, in, number, xyz, mesh, img);
}

// Whether a line of the element table is an element line.
inline bool nei_is_element_line(std::string_view l, bool number_from_column_2) {
  return l.size() > 73 && digit_at(l, 48) && (!number_from_column_2 || digit_at(l, 22));
}

// The fields of an element line: number, node slots, property (negative for tetrahedra) and
// type (1 shell, 2 solid). `check_number(number)` runs as soon as the number is read.
template <class Fields, class Check>
void nei_element_fields(Fields& in, std::string_view l, bool tetrahedra, bool number_from_column_2, ResultImage::Element& e,
                        Check&& check_number) {
  const std::int64_t number = number_from_column_2 ? in.integer(l, 2, 8) : in.integer(l, 1, 9);
  check_number(number);
  e.number = std::int32_t(number);
  e.property = std::int32_t(in.integer(l, 19, 4));
  e.type = 1;
  std::array<std::int32_t, 7> n{};
  n[1] = std::int32_t(in.integer(l, 26, 10));
  n[2] = std::int32_t(in.integer(l, 39, 10));
  n[3] = digit_at(l, 61) ? std::int32_t(in.integer(l, 52, 10)) : 0;
  n[4] = digit_at(l, 74) ? std::int32_t(in.integer(l, 65, 10)) : n[3];
  auto& c = e.conn;
  c[1] = n[1], c[2] = n[2], c[3] = n[3], c[4] = n[4];
  if (tetrahedra) e.property = -std::abs(e.property);
  if (l.size() > 99 && digit_at(l, 87) && digit_at(l, 100)) {
    n[5] = std::int32_t(in.integer(l, 78, 10));
    n[6] = std::int32_t(in.integer(l, 91, 10));
    if (l.size() < 110) {
      const std::int32_t six[8] = {n[1], n[2], n[3], n[3], n[4], n[5], n[6], n[6]};
      for (std::size_t k = 0; k < 8; ++k) c[k + 1] = six[k];
      e.type = 2;
    } else if (l.size() > 124 && digit_at(l, 126)) {
      c[5] = n[5], c[6] = n[6];
      c[7] = std::int32_t(in.integer(l, 104, 10));
      c[8] = std::int32_t(in.integer(l, 117, 10));
      e.type = 2;
    }
  }
}

// The limits an element number and the element count must keep (the static listing's message
// of the count names the node numbers as well).
void nei_element_limits(const State& st, const ListingCursor& in, std::int64_t number, const ResultImage& img,
                        bool static_listing);

// An element into the image once its grid points are known; `used` marks the grid rows (1-based)
// that it names.
void nei_add_element(const ListingCursor& in, const ResultImage::Element& e, const NeiListingMesh& mesh, ResultImage& img,
                     std::vector<std::uint8_t>& used);

// An element line; returns false when the line is not one.
inline bool nei_element_line(const State& st, const ListingCursor& in, std::string_view l, NeiListingMesh& mesh,
                             ResultImage& img, std::vector<std::uint8_t>& used, bool number_from_column_2) {
  if (!nei_is_element_line(l, number_from_column_2)) return false;
  ResultImage::Element e;
  nei_element_fields(in, l, mesh.tetrahedra, number_from_column_2, e,
                     [&](std::int64_t number) { nei_element_limits(st, in, number, img, number_from_column_2); });
  nei_add_element(in, e, mesh, img, used);
  return true;
}

// Reads the property table from the line after its title up to the line with the closing text
// at column 39, which stays the current line.
void nei_property_table(ListingCursor& in, std::string_view closing, NeiListingMesh& mesh);

// Keeps the grid points that elements use, in listing order.
void nei_keep_used_nodes(ResultImage& img, NeiListingMesh& mesh, const std::vector<std::uint8_t>& used);

// Materials of the property table onto the elements whose property maps to one above 0.
void nei_materials(ResultImage& img, const NeiListingMesh& mesh);

}  // namespace post
