/*
 * Keeps the built-in colours in constant tables, copies them into the settings and packs single
 * colours on request. A colour takes three consecutive cells of color_tbl and is named by the
 * first: target t, counted from 0, starts at 3 * t + 1, so t = 4 starts at 13. Theme values go to
 * color_scheme_rows and installation values to color_tbl. As colour_of reads color_tbl alone, a
 * call of shoki_color does not change what it returns.
 */
#include "core/colour_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_format.h"
#include "core/settings_state.h"

namespace core {

namespace {

struct Rgb {
  std::int32_t r, g, b;
};

// Installation values of the fifteen targets, first entries 1, 4, ..., 43 (37 copies 13).
constexpr Rgb kInstall[15] = {{255, 255, 255}, {60, 40, 95},   {255, 235, 220}, {255, 255, 50},  {180, 205, 180},
                              {215, 175, 250}, {200, 240, 255}, {248, 230, 255}, {220, 240, 230}, {250, 230, 180},
                              {255, 205, 205}, {100, 100, 120}, {180, 205, 180}, {230, 230, 230}, {225, 215, 195}};

// First entries of the seven theme targets and their built-in values per theme 1..14.
constexpr int kThemeTargets[7] = {13, 16, 22, 34, 37, 40, 43};
// Row q - 1 belongs to theme q, since theme 0 has no built-in values. The columns follow the order
// of kThemeTargets, so the two tables must change together.
constexpr Rgb kThemeValues[14][7] = {
    {{255, 255, 170}, {255, 225, 120}, {255, 255, 130}, {180, 155, 100}, {255, 255, 140}, {245, 215, 200}, {255, 255, 205}},
    {{255, 240, 165}, {225, 225, 150}, {255, 210, 190}, {195, 125, 85}, {255, 195, 100}, {255, 205, 160}, {255, 255, 205}},
    {{180, 180, 200}, {195, 185, 175}, {210, 225, 215}, {90, 100, 110}, {185, 185, 175}, {195, 195, 185}, {215, 225, 235}},
    {{185, 195, 195}, {195, 185, 175}, {210, 215, 215}, {105, 105, 105}, {195, 195, 205}, {205, 205, 235}, {215, 225, 235}},
    {{215, 215, 215}, {195, 185, 175}, {205, 205, 205}, {150, 150, 150}, {195, 195, 205}, {185, 210, 245}, {215, 225, 235}},
    {{230, 215, 195}, {225, 205, 200}, {230, 230, 230}, {155, 145, 135}, {230, 215, 195}, {245, 190, 200}, {235, 225, 215}},
    {{225, 205, 160}, {205, 145, 105}, {255, 210, 185}, {125, 95, 85}, {215, 175, 120}, {225, 230, 205}, {235, 225, 215}},
    {{175, 187, 227}, {145, 145, 255}, {198, 195, 255}, {75, 105, 155}, {175, 195, 235}, {145, 185, 255}, {215, 205, 255}},
    {{195, 225, 235}, {145, 215, 255}, {190, 225, 255}, {95, 145, 165}, {195, 225, 235}, {155, 215, 255}, {235, 205, 255}},
    {{215, 185, 185}, {185, 155, 185}, {255, 200, 255}, {120, 95, 105}, {225, 185, 185}, {225, 195, 240}, {235, 205, 255}},
    {{195, 220, 220}, {155, 205, 195}, {220, 255, 195}, {45, 100, 65}, {180, 220, 190}, {165, 190, 155}, {215, 255, 215}},
    {{230, 200, 175}, {155, 205, 195}, {225, 255, 210}, {100, 125, 100}, {180, 220, 190}, {175, 190, 150}, {215, 255, 215}},
    {{215, 165, 160}, {225, 185, 135}, {255, 215, 200}, {155, 0, 0}, {215, 165, 160}, {220, 200, 190}, {255, 215, 235}},
    {{255, 230, 220}, {205, 195, 195}, {255, 210, 210}, {170, 0, 0}, {255, 195, 170}, {255, 200, 185}, {255, 215, 235}},
};

// Accents per theme 0..14: RColor_P, RColor_P2, RColor_P3, RColor_P4's base.
constexpr Rgb kAccents[15][4] = {
    {{0, 70, 0}, {0, 70, 0}, {0, 0, 155}, {40, 40, 40}},     {{30, 30, 0}, {100, 70, 0}, {70, 0, 0}, {80, 70, 10}},
    {{50, 0, 0}, {100, 30, 0}, {70, 0, 0}, {90, 40, 10}},    {{0, 0, 50}, {10, 30, 30}, {0, 0, 0}, {30, 30, 30}},
    {{0, 0, 0}, {10, 50, 70}, {0, 0, 0}, {50, 50, 50}},      {{0, 30, 30}, {20, 70, 70}, {0, 0, 0}, {70, 70, 70}},
    {{30, 30, 20}, {80, 80, 50}, {65, 0, 0}, {80, 60, 50}},  {{50, 20, 0}, {80, 0, 50}, {65, 0, 0}, {40, 30, 25}},
    {{0, 0, 50}, {0, 0, 50}, {0, 0, 55}, {26, 50, 80}},      {{0, 0, 90}, {30, 0, 60}, {0, 0, 55}, {30, 60, 70}},
    {{50, 0, 50}, {80, 0, 80}, {20, 0, 50}, {80, 26, 80}},   {{0, 40, 0}, {20, 50, 0}, {0, 60, 0}, {25, 80, 25}},
    {{40, 40, 0}, {60, 60, 0}, {0, 60, 0}, {60, 60, 10}},    {{40, 0, 0}, {100, 0, 0}, {40, 0, 40}, {80, 20, 28}},
    {{60, 0, 0}, {80, 0, 0}, {60, 0, 0}, {80, 20, 25}},
};

// The theme names of one theme in one row: Japanese (both lists), the colour dialog's English
// and the main window's combo's English (the program's own, which differ in places).
struct ThemeName {
  const char *ja, *dialog_en, *combo_en;
};
// The row number is the theme index that the accents use too, so rows cannot be reordered here
// alone. An English name does not identify a theme: "Gray" is 3 in the dialog's list and 4 in the
// combo's.
constexpr ThemeName kNames[kThemes] = {
    {"色設定", "Color Set", "Color Set"},
    {"イエロー", "Yellow", "Yellow"},
    {"オレンジ", "Orange", "Orange"},
    {"ダークグレー", "Gray", "Dark Gray"},
    {"グレー", "Dark Gray", "Gray"},
    {"ライトグレー", "Cream", "Right Gray"},
    {"ベージュ", "Safari", "Beige"},
    {"モカ", "Mocha", "Mocha"},
    {"ブルー", "Blue", "Blue"},
    {"ライトブルー", "Right Blue", "Right Blue"},
    {"パープル", "Purple", "Purple"},
    {"グリーン", "Green", "GreenP"},
    {"モスグリーン", "Moss Green", "Moss Green"},
    {"ワインレッド", "Wine Red", "Wine Red"},
    {"レッド", "Red", "Red"},
};

// The member pointer picks the column; an index outside the table gives an empty string, not null.
const char* name_at(const char* ThemeName::*text, int k) { return k >= 0 && k < kThemes ? kNames[k].*text : ""; }

std::uint32_t pack(const Rgb& c) { return RColor(c.r, c.g, c.b); }

}  // namespace

const char* theme_name_ja(int k) { return name_at(&ThemeName::ja, k); }
const char* theme_name_dialog_en(int k) { return name_at(&ThemeName::dialog_en, k); }
const char* theme_name_combo_en(int k) { return name_at(&ThemeName::combo_en, k); }

void shoki_color(SettingsState& s, std::int32_t kk) {
  if (kk < 0 || kk > 14) return;
  for (int q = 1; q <= 14; ++q) {
    if (kk != 0 && q != kk) continue;
    for (int t = 0; t < 7; ++t) {
      const Rgb& c = kThemeValues[q - 1][t];
      const int v = kThemeTargets[t];
      // With q = 3 and t = 1, rows 16, 17 and 18 of column 3 become 195, 185 and 175.
      s.color_scheme_rows[std::size_t(v)][std::size_t(q)] = c.r;
      s.color_scheme_rows[std::size_t(v + 1)][std::size_t(q)] = c.g;
      s.color_scheme_rows[std::size_t(v + 2)][std::size_t(q)] = c.b;
    }
  }
}

void shoki_color_rgb(SettingsState& s) {
  for (int t = 0; t < 15; ++t) {
    const std::size_t v = std::size_t(3 * t + 1);
    s.color_tbl[v] = kInstall[t].r;
    s.color_tbl[v + 1] = kInstall[t].g;
    s.color_tbl[v + 2] = kInstall[t].b;
  }
  // Keeps the two targets equal even if just one of their rows in kInstall is edited.
  for (int i = 0; i < 3; ++i) s.color_tbl[std::size_t(37 + i)] = s.color_tbl[std::size_t(13 + i)];
}

void shoki_color_rgb_no_all(SettingsState& s) {
  // The full reset below overwrites these cells, so they are saved first. Cells 7..9 are saved too
  // but not put back, and so end at 255, 235, 220.
  std::array<std::int32_t, 12> keep{};
  for (int i = 1; i <= 12; ++i) keep[std::size_t(i - 1)] = s.color_tbl[std::size_t(i)];
  shoki_color_rgb(s);
  for (int i = 1; i <= 12; ++i)
    if (i <= 6 || i >= 10) s.color_tbl[std::size_t(i)] = keep[std::size_t(i - 1)];
  // These two must follow the reset, which sets them to 250 and 230.
  s.color_tbl[18] = 185;
  s.color_tbl[23] = 225;
}

// The cells of kThemeTargets written as ranges, three to a target: 22 there is 22..24 here. A
// target added to one must be added to the other.
bool theme_entry(int v) { return (v >= 13 && v <= 18) || (v >= 22 && v <= 24) || (v >= 34 && v <= 45); }

// The tests run upwards, so each needs just its upper bound: 4 and 5 share a colour. An index
// below 0 takes the first colour, one above 12 the last.
std::uint32_t close_colour(std::int32_t i) {
  if (i <= 2) return RColor(255, 255, 225);
  if (i == 3) return RColor(235, 235, 235);
  if (i <= 5) return RColor(215, 235, 255);
  if (i <= 7) return RColor(255, 235, 225);
  if (i <= 10) return RColor(235, 235, 255);
  if (i <= 12) return RColor(225, 255, 225);
  return RColor(255, 235, 205);
}

std::uint32_t RColor_P(std::int32_t k) { return k >= 0 && k < kThemes ? pack(kAccents[k][0]) : RColor(0, 70, 0); }
std::uint32_t RColor_P2(std::int32_t k) { return k >= 0 && k < kThemes ? pack(kAccents[k][1]) : RColor(0, 70, 0); }
// The fallback is the first accent of theme 0, not that theme's own value in this column, which is
// 0, 0, 155.
std::uint32_t RColor_P3(std::int32_t k) { return k >= 0 && k < kThemes ? pack(kAccents[k][2]) : RColor(0, 70, 0); }

std::uint32_t RColor_P4(std::int32_t k, double f) {
  if (k < 0 || k >= kThemes) return RColor(128, 128, 128);
  const Rgb& b = kAccents[k][3];
  auto component = [f](std::int32_t c) {
    double v = std::nearbyint(double(c) * f);  // the default rounding: halves to even
    if (!std::isfinite(v)) v = 0;
    // Converting a double outside the range of int32 is undefined, so huge products are bounded
    // first. NaN would pass through the clamp, which is why it is turned into 0 before.
    v = std::clamp(v, -1e6, 1e6);
    auto i = std::int32_t(v);
    // The base 80, 70, 10 at f = 8 gives 640, 560 and 80, held to 253, 253 and 180.
    if (f >= 8.0) i = std::min(std::max(i, 180), 253);
    return i;
  };
  return RColor(component(b.r), component(b.g), component(b.b));
}

std::uint32_t colour_of(const SettingsState& s, int v) {
  // The whole triple must fit, and entry 0 starts no colour. The 0 returned here looks the same as
  // packed black.
  if (v < 1 || v + 2 > kColourEntries) return 0;
  return RColor(s.color_tbl[std::size_t(v)], s.color_tbl[std::size_t(v + 1)], s.color_tbl[std::size_t(v + 2)]);
}

}  // namespace core
