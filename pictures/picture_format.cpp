// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_format.h"

#include <algorithm>
#include <cctype>
#include <string>

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  // A leading dot names a hidden file, not an extension.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return PictureFormat::Png;
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return PictureFormat::Png;
  if (extension == "pdf") return PictureFormat::Pdf;
  if (extension == "svg") return PictureFormat::Svg;
  return std::nullopt;
}

std::string_view ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Png:
      break;
    case PictureFormat::Pdf:
      return ".pdf";
    case PictureFormat::Svg:
      return ".svg";
  }
  return ".png";
}
