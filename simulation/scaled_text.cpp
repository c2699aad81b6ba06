// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/scaled_text.h"

std::string ScaledText(std::int64_t value, int decimals, std::string_view separator) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string text = value < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) {
    text += separator;
    text += digits.substr(digits.size() - decimals);
  }
  return text;
}

std::string ShortScaledText(std::int64_t value, int decimals) {
  std::string text = ScaledText(value, decimals);
  if (decimals > 0) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
  }
  return text;
}
