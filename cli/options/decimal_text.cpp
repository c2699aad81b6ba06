// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/decimal_text.h"

#include <string>

namespace {

// Every value of the command line is far below this many digits.
constexpr std::size_t MostDigits = 15;

}  // namespace

std::optional<std::int64_t> ReadScaledWhole(std::string_view text, int decimals, std::int64_t low, std::int64_t high) {
  bool negative = false;
  std::string integer, fraction;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) integer += text[i];
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) fraction += text[i];
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  integer.erase(0, integer.find_first_not_of('0'));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (static_cast<int>(fraction.size()) > decimals) return std::nullopt;
  const std::string all = integer + fraction + std::string(decimals - fraction.size(), '0');
  if (all.size() > MostDigits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : all) value = value * 10 + (c - '0');
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}
