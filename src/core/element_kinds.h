// What the filled node slots of an element row say about the element, and the node-slot orders
// of the element copies. Plain functions of one connectivity row (slots 0..10 of elem_conn, a
// slot being filled when it holds 1 or more); no run state, so every command and writer can
// share them.
#pragma once

#include <array>
#include <cstdint>

namespace core {

constexpr bool slot_filled(std::int32_t v) { return v >= 1; }

// Kind codes written into slot 0 of elem_conn and column 0 of elem_attr.
enum ElemKind : std::int32_t {
  kind_bar = 2,
  kind_four_slot = 4,  // quadrilateral or triangular shell; tetrahedron with a negative property
  kind_pyramid = 5,
  kind_wedge = 6,      // eight slots with slot 4 = slot 3 (and slot 8 = slot 7)
  kind_seven_slot = 7,
  kind_hexahedron = 8,
  kind_ten_node = 10,
};

// The kind code of the kind derivation: 2; 4 with slots 3 and 4; further with slot 5: 5 when
// slot 6 is 0, 7 with slot 7, 8 with slot 8 (6 when slot 3 = slot 4), 10 with slots 9 and 10 too.
constexpr std::int32_t elem_kind_code(const std::int32_t* c) {
  if (!slot_filled(c[3]) || !slot_filled(c[4])) return kind_bar;
  std::int32_t code = kind_four_slot;
  if (!slot_filled(c[5])) return code;
  if (c[6] == 0) code = kind_pyramid;
  if (slot_filled(c[7])) code = kind_seven_slot;
  if (slot_filled(c[8])) {
    code = c[3] == c[4] ? kind_wedge : kind_hexahedron;
    if (slot_filled(c[9]) && slot_filled(c[10])) code = kind_ten_node;
  }
  return code;
}

// The node count the drawing and the writers read from the slots: 2, 4 (slot 5 or 8 empty),
// 10 (slots 9 and 10 filled), else 6 when slot 3 = slot 4, else 8.
constexpr std::int32_t elem_node_count(const std::int32_t* c) {
  if (!slot_filled(c[3]) || !slot_filled(c[4])) return 2;
  if (!slot_filled(c[5]) || !slot_filled(c[8])) return 4;
  if (slot_filled(c[9]) && slot_filled(c[10])) return 10;
  return c[3] == c[4] ? 6 : 8;
}

// The slots that take part in a copy or an edit of the row: 2; 4 with slots 3 and 4; 8 when
// slots 5 and 8 are filled as well; 10 when, further, slots 9 and 10 are filled. Five- and
// seven-slot rows count as four-slot rows here.
constexpr std::int32_t elem_copy_slots(const std::int32_t* c) {
  if (!slot_filled(c[3]) || !slot_filled(c[4])) return 2;
  if (!slot_filled(c[5]) || !slot_filled(c[8])) return 4;
  return slot_filled(c[9]) && slot_filled(c[10]) ? 10 : 8;
}

// The slot count the rebuild with new slot digits accepts: as elem_copy_slots, except that
// slots 9 and 10 filled (with slots 3 and 4) make 10 whatever slots 5 and 8 hold.
constexpr std::int32_t elem_rebuild_slots(const std::int32_t* c) {
  if (!slot_filled(c[3]) || !slot_filled(c[4])) return 2;
  if (slot_filled(c[9]) && slot_filled(c[10])) return 10;
  return slot_filled(c[5]) && slot_filled(c[8]) ? 8 : 4;
}

// The corner slots of an element by its node count (elem_node_count): a wedge's six corners
// are slots 1, 2, 3, 5, 6 and 7 (slots 4 and 8 repeat 3 and 7); a triangle stored as a
// four-slot row keeps four entries.
struct SlotList {
  std::int32_t count;
  std::array<std::int32_t, 10> slots;
};

constexpr SlotList corner_slots(std::int32_t node_count) {
  switch (node_count) {
    case 4: return {4, {1, 2, 3, 4}};
    case 6: return {6, {1, 2, 3, 5, 6, 7}};
    case 8: return {8, {1, 2, 3, 4, 5, 6, 7, 8}};
    case 10: return {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    default: return {2, {1, 2}};
  }
}

// Slot orders of the element copies: entry k of a row (k = 1..10) names the source slot whose
// node goes into slot k of the written row; entry 0 is the option digit. Digits 1 to 3 turn the
// corners of each face by one to three places, 5 exchanges the two faces of an eight-slot
// element, 4 keeps the order; a negative copy count reverses the turning sense.
using SlotOrder = std::array<std::int32_t, 11>;

inline constexpr SlotOrder kCopySlotOrders[2][6] = {
    {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {1, 2, 3, 4, 1, 6, 7, 8, 5, 9, 10},
        {2, 3, 4, 1, 2, 7, 8, 5, 6, 9, 10},
        {3, 4, 1, 2, 3, 8, 5, 6, 7, 9, 10},
        {4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {5, 8, 7, 6, 5, 4, 3, 2, 1, 9, 10},
    },
    {
        {0, 4, 3, 2, 1, 8, 7, 6, 5, 9, 10},
        {1, 1, 4, 3, 2, 5, 8, 7, 6, 9, 10},
        {2, 2, 1, 4, 3, 6, 5, 8, 7, 9, 10},
        {3, 3, 2, 1, 4, 7, 6, 5, 8, 9, 10},
        {4, 4, 3, 2, 1, 8, 7, 6, 5, 9, 10},
        {5, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10},
    },
};

constexpr std::int32_t kCopyDigitMax = 5;

// The order of option digit 0..kCopyDigitMax for a positive (or zero) or a negative count.
constexpr const SlotOrder& copy_slot_order(std::int32_t digit, bool negative) {
  return kCopySlotOrders[negative ? 1 : 0][digit];
}

}  // namespace core
