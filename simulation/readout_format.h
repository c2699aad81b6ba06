// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// Fixed-point text with `decimals` (0 to 18) digits after `separator`: the
// value is rounded to at most 12 significant digits and to `decimals` places,
// no thousands separator, a leading 0 below 1, a minus sign only if a
// non-zero digit remains. Values that would show more than 12 integer digits
// are written as FormatGeneral writes them. NaN and infinities read "NAN",
// "INF" and "-INF".
//
// Both formats first round the exact binary value to 18 significant decimal
// digits (half to even), then those digits half-up (away from zero) to the
// digits shown; neither allocates.
ReadoutText FormatFixed(long double value, int decimals, std::string_view separator);

// The value FormatFixed shows, in units of its last decimal: where it shows
// "26,67", 2667, negative where it shows a minus sign. None where it writes
// the value in the general form, nor for NaN and infinities.
std::optional<std::int64_t> FixedUnits(long double value, int decimals);

// General text: up to 15 significant digits, trailing zeros (and then a
// trailing separator) dropped, so integers read without separator. With the
// value as 0.d1d2... * 10^E, the scientific form "d1,d2...E<E-1>" (exponent
// without "+" and leading zeros) is used when E > 15 or E < -3: 1e20 reads
// "1E20", 0.0001 "0,0001", 0.00001 "1E-5". Zero reads "0".
ReadoutText FormatGeneral(long double value, std::string_view separator);
