// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// The file formats of the program's pictures: the runner's and the window's.
enum class PictureFormat {
  Png,  // the picture's pixels, one to one
  Pdf,  // vector, on an A4 page in landscape, for printing
  Svg,  // vector, in the picture's pixels
};

// The format that a runner's picture file name asks for by its extension,
// in any case: .png, .pdf or .svg, PNG for a name without one (such as
// /dev/fd/3); none for any other extension.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

// The extension of a format: ".png".
std::string_view ExtensionOf(PictureFormat format);
