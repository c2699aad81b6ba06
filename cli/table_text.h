// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The width of `text` on a terminal: its UTF-8 code points (a decimal
// separator may be one of several bytes).
std::size_t DisplayWidth(std::string_view text);

// One line of the runner's output, ending in a newline: the cells separated
// by commas, or right-aligned in columns of `widths`, two spaces apart.
std::string TableLine(std::span<const std::string_view> cells, std::span<const std::size_t> widths, bool csv);
