// The colour scheme's tables: installation values of the fifteen colour targets, the built-in
// values of the fourteen themes, the theme names and the dark accents of each theme. Pure data
// and functions on core::SettingsState; the repaint of the windows lives with the main window.
#pragma once

#include <cstdint>
#include <string>

namespace core {

struct SettingsState;

constexpr int kThemes = 15;  // list entries 0..14

// Names of theme k (0..14): Japanese (both lists), English of the colour dialog's list, English
// of the main window's theme combo.
const char* theme_name_ja(int k);
const char* theme_name_dialog_en(int k);
const char* theme_name_combo_en(int k);

// Built-in values of theme kk (1..14) into color_scheme_rows, all fourteen for kk = 0; any other
// kk changes nothing. Only the cells of the seven theme targets are written.
void shoki_color(SettingsState& s, std::int32_t kk);
// Installation values of entries 1..45 (37..39 copied from 13..15); entry 0 untouched.
void shoki_color_rgb(SettingsState& s);
// As shoki_color_rgb, but shell faces, shell backs and solids (1..6, 10..12) stay, and the post
// panel's blue is 185, button 2's green 225.
void shoki_color_rgb_no_all(SettingsState& s);
// Entries of color_tbl that themes carry: 13..18, 22..24, 34..45.
bool theme_entry(int v);

// Dark accents of theme k, packed 0x00BBGGRR.
std::uint32_t RColor_P(std::int32_t k);
std::uint32_t RColor_P2(std::int32_t k);
std::uint32_t RColor_P3(std::int32_t k);
// The base triple of theme k times f (halves to even); with f >= 8 each component is then held
// to 180..253, a light tint of the same hue. An index outside 0..14 gives grey 128.
std::uint32_t RColor_P4(std::int32_t k, double f);

// The closing background colour of a window under theme index i (the main window's theme combo),
// packed 0x00BBGGRR.
std::uint32_t close_colour(std::int32_t i);

// Packed colour of color_tbl entries v..v+2.
std::uint32_t colour_of(const SettingsState& s, int v);

}  // namespace core
