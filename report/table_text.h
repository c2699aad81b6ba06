// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The width of `text` on a terminal: its UTF-8 code points (a decimal
// separator may be one of several bytes).
std::size_t DisplayWidth(std::string_view text);

// The column of an aligned table under `name`: right-aligned, as wide as
// its name and at least ten wide.
constexpr std::size_t ColumnWidth(std::string_view name) {
  constexpr std::size_t Narrowest = 10;
  return std::max(name.size(), Narrowest);
}

// The columns of an aligned table under `names`.
template <std::size_t Count>
constexpr std::array<std::size_t, Count> ColumnWidths(const std::string_view (&names)[Count]) {
  std::array<std::size_t, Count> widths{};
  for (std::size_t i = 0; i < Count; ++i) widths[i] = ColumnWidth(names[i]);
  return widths;
}

// One line of the runner's output, ending in a newline: the cells separated
// by commas, or right-aligned in columns of `widths`, two spaces apart.
std::string TableLine(std::span<const std::string_view> cells, std::span<const std::size_t> widths, bool csv);
