/*
 * Builds the mesh of a listing row by row within the capacity limits, then trims it and fills in
 * materials. Grids must come first, since each element is checked against the lookup they fill.
 * That lookup ties the steps together and is rewritten when the nodes are compacted. A grid or
 * element that is refused throws before the image changes.
 */
#include "post/nei_listing_mesh.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/state.h"

namespace post {

void nei_add_grid(const State& st, const ListingCursor& in, std::int64_t number, const std::array<double, 3>& xyz,
                  NeiListingMesh& mesh, ResultImage& img) {
  // The limit itself is refused: with a maximum of 1000, number 999 is the last one accepted. This
  // also bounds the growth of the lookup below.
  if (number < 1 || number >= st.app.node_num_max)
    in.fail("ERROR Exceed Limitation of Max Number " + std::to_string(st.app.node_num_max),
            "エラー　節点番号上限 " + std::to_string(st.app.node_num_max) + " を超えました");
  // With a capacity of 100 the 98th node is the last one accepted. The max with 0 keeps a tiny
  // capacity from wrapping to a huge unsigned number.
  if (img.node_num.size() + 1 >= std::size_t(std::max(st.app.node_ele_max - 1, 0)))
    in.fail("ERROR Exceed Limitation of Number of nodes " + std::to_string(st.app.node_ele_max),
            "エラー　節点番号総数が　上限 " + std::to_string(st.app.node_ele_max) + " を超えました");
  if (std::size_t(number) >= mesh.lookup.size()) mesh.lookup.resize(std::size_t(number) + 1, 0);
  img.node_num.push_back(std::int32_t(number));
  img.node_xyz.push_back(xyz);
  // The size after the push is the 1-based row. A repeated number gets a further row, and the
  // lookup then names the newest.
  mesh.lookup[std::size_t(number)] = std::int32_t(img.node_num.size());
}

void nei_element_limits(const State& st, const ListingCursor& in, std::int64_t number, const ResultImage& img,
                        bool static_listing) {
  if (number < 1 || number >= std::int64_t(st.app.node_ele_max) - 1)
    in.fail("ERROR Exceed Limitation of Element Number " + std::to_string(st.app.node_ele_max),
            "エラー　要素番号が　上限 " + std::to_string(st.app.node_ele_max) + " を超えました");
  if (img.elements.size() + 1 >= std::size_t(std::max(st.app.node_ele_max - 1, 0)))
    in.fail("ERROR Exceed Limitation of Number of Elements " + std::to_string(st.app.node_ele_max),
            "エラー　要素総数が　上限 " + std::to_string(st.app.node_ele_max) + " を超えました" +
                (static_listing ? "　、又は　節点番号が上現オーバー" : ""));
}

void nei_add_element(const ListingCursor& in, const ResultImage::Element& e, const NeiListingMesh& mesh, ResultImage& img,
                     std::vector<std::uint8_t>& used) {
  // An element of grid points the listing does not have belongs to another model.
  for (std::size_t k = 1; k <= 8; ++k) {
    const std::int32_t g = e.conn[k];
    if (g != 0 && (g < 0 || std::size_t(g) >= mesh.lookup.size() || mesh.lookup[std::size_t(g)] == 0))
      in.fail("element " + std::to_string(e.number) + " names grid " + std::to_string(g) + ", which the grid table does not have",
              "要素 " + std::to_string(e.number) + " の節点 " + std::to_string(g) + " が節点表にありません");
  }
  // Marking waits until all eight slots have passed, so a refused element leaves no marks behind.
  for (std::size_t k = 1; k <= 8; ++k)
    if (const std::int32_t g = e.conn[k]; g != 0) used[std::size_t(mesh.lookup[std::size_t(g)])] = 1;
  img.elements.push_back(e);
}

void nei_property_table(ListingCursor& in, std::string_view closing, NeiListingMesh& mesh) {
  for (;;) {
    if (!in.L.next()) in.fail("the file ends inside the property table", "ファイルがプロパティ表の途中で終わっています");
    const std::string_view l = in.L.cur;
    if (text_at(l, 39, closing)) return;
    // Numbers are right-aligned, so a table row shows the last digit of the property in column 9
    // and of the material in column 22; other lines are passed over.
    if (!(digit_at(l, 9) && digit_at(l, 22) && blank_at(l, 11) && blank_at(l, 12) && blank_at(l, 13))) continue;
    const std::int32_t property = std::int32_t(in.integer(l, 5, 5));
    const std::int32_t material = std::int32_t(in.integer(l, 19, 4));
    // For a repeated property the last material counts here, while property_rows keeps every row.
    mesh.property_material[property] = material;
    std::array<double, 4> row{double(property), double(material), 0, 0};
    if (l.size() > 117 && !nei_page_header(l, 95) && !(blank_at(l, 71) && blank_at(l, 72) && blank_at(l, 73)))
      row[2] = in.real(l, 71, 9);
    if (l.size() > 37 && text_at(l, 32, "ELEMENT")) row[3] = 1;
    mesh.property_rows.push_back(row);
  }
}

void nei_keep_used_nodes(ResultImage& img, NeiListingMesh& mesh, const std::vector<std::uint8_t>& used) {
  // Compacts in place: k never passes r, so no unread row is overwritten. Grids 10, 20, 30 with 20
  // unused end as rows 1, none, 2. Elements hold grid numbers, not rows, and need no change.
  std::size_t k = 0;
  for (std::size_t r = 0; r < img.node_num.size(); ++r) {
    const std::int32_t number = img.node_num[r];
    if (!used[r + 1]) {
      mesh.lookup[std::size_t(number)] = 0;
      continue;
    }
    img.node_num[k] = number;
    img.node_xyz[k] = img.node_xyz[r];
    mesh.lookup[std::size_t(number)] = std::int32_t(++k);
  }
  img.node_num.resize(k);
  img.node_xyz.resize(k);
}

void nei_materials(ResultImage& img, const NeiListingMesh& mesh) {
  if (mesh.property_rows.empty()) return;
  for (auto& e : img.elements) {
    // Tetrahedra carry their property negated, hence the absolute value. An element whose property
    // is not in the table keeps the material it has.
    const auto it = mesh.property_material.find(std::abs(e.property));
    if (it != mesh.property_material.end() && it->second > 0) e.material = it->second;
  }
}

}  // namespace post
