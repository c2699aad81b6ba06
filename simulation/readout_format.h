#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The text of one readout, held in place so that formatting allocates nothing.
class ReadoutText {
 public:
  std::string_view View() const { return {Buffer.data(), Length}; }
  void Append(std::string_view part);

 private:
  std::array<char, 64> Buffer{};
  std::size_t Length = 0;
};

// Fixed-point text with `decimals` digits after `separator`: the value is
// rounded to at most 12 significant digits and to `decimals` places, no
// thousands separator; values with more than 12 integer digits fall back to
// the scientific form of FormatGeneral.
ReadoutText FormatFixed(long double value, int decimals, std::string_view separator);

// General text: up to 15 significant digits, trailing zeros dropped;
// scientific form for very large or very small magnitudes.
ReadoutText FormatGeneral(long double value, std::string_view separator);
