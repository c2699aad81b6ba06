// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_format.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<PlotFormat> PlotFormatOf(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  // A leading dot names a hidden file, not an extension.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return PlotFormat::Png;
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return PlotFormat::Png;
  if (extension == "pdf") return PlotFormat::Pdf;
  if (extension == "svg") return PlotFormat::Svg;
  return std::nullopt;
}
