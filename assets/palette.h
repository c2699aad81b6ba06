// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's colours, named once for the window, its artwork and the
// runner's pictures. Free of the toolkit; Rgb() is the 0xAARRGGBB value that
// Qt takes as a QRgb.
namespace Palette {

struct Colour {
  std::uint8_t Red, Green, Blue;
  constexpr std::uint32_t Rgb() const {
    return 0xff000000u | std::uint32_t{Red} << 16 | std::uint32_t{Green} << 8 | std::uint32_t{Blue};
  }
};

inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour White{255, 255, 255};
// The window, its panels and the particle marker's fill.
inline constexpr Colour DarkGrey{65, 65, 65};
// The backdrop of the whole layout.
inline constexpr Colour Slate{53, 104, 104};
// The voltage graph's strip.
inline constexpr Colour GraphGrey{98, 98, 98};
// Around the dees, behind the mode caption and the field legend.
inline constexpr Colour PaleBlue{206, 214, 222};
// The dees, and the ground of the polarity signs.
inline constexpr Colour DeeGrey{202, 202, 202};
// A panel that keeps the default colour shows the classic button face, with
// a raised bevel: light at the top and left, shadow at the bottom and right.
inline constexpr Colour ButtonFace{240, 240, 240};
inline constexpr Colour BevelLight{255, 255, 255};
inline constexpr Colour BevelShadow{160, 160, 160};
// The trajectory view's pen, the marker's outline; the ion source and the
// plus signs of a positive dee.
inline constexpr Colour Red{255, 0, 0};
// The minus signs of a negative dee.
inline constexpr Colour Blue{0, 0, 255};
// The points of the voltage curve.
inline constexpr Colour Yellow{255, 255, 0};
// The ground of the program icon.
inline constexpr Colour IconGrey{64, 64, 64};
// The pictures draw each machine in the colour its row in the table of the
// modes gives (simulation/frequency_modes.h).

}  // namespace Palette
