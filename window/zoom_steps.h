// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QSize>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

// The sizes the zoom keys step through, in percent of the designed layout.
namespace ZoomSteps {

inline constexpr std::array<int, 13> Percent{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
inline constexpr int Designed = 100;

// The next step above or below `percent`, or the last one.
inline int Larger(int percent) {
  for (const int step : Percent) {
    if (step > percent) return step;
  }
  return Percent.back();
}

inline int Smaller(int percent) {
  for (auto step = Percent.rbegin(); step != Percent.rend(); ++step) {
    if (*step < percent) return *step;
  }
  return Percent.front();
}

// The largest factor at which `layout` fits into `room`, proportions kept,
// from a quarter of the design to the largest step.
inline double FitFactor(QSize room, QSize layout) {
  const double factor = std::min(static_cast<double>(room.width()) / layout.width(),
                                 static_cast<double>(room.height()) / layout.height());
  return std::clamp(factor, 0.25, Percent.back() / 100.0);
}

}  // namespace ZoomSteps

// How the window sizes its layout. The window has no scroll bars, so the
// layout is never drawn larger than the window: a part beyond its edge
// could not be reached.
struct ZoomChoice {
  enum class Kind {
    Fixed,  // Percent of the designed size, smaller where the window is smaller
    Fit,    // the largest size that fits the window
  };
  Kind What = Kind::Fixed;
  int Percent = ZoomSteps::Designed;
  friend bool operator==(const ZoomChoice&, const ZoomChoice&) = default;

  // The factor of the designed size at which `layout` is drawn in `room`.
  double Factor(QSize room, QSize layout) const {
    const double fit = ZoomSteps::FitFactor(room, layout);
    return What == Kind::Fit ? fit : std::min(Percent / 100.0, fit);
  }
};

// The size a start option names: "fit", or a whole percentage within the
// steps' range in plain decimal digits, without a sign, spaces or leading
// zeros; none for any other text.
inline std::optional<ZoomChoice> ZoomAskedFor(const QString& text) {
  if (text == QLatin1String("fit")) return ZoomChoice{ZoomChoice::Kind::Fit};
  const bool digits = !text.isEmpty() && text.size() <= 3 && text.front() != QLatin1Char('0') &&
                      std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) return std::nullopt;
  const int percent = text.toInt();
  if (percent < ZoomSteps::Percent.front() || percent > ZoomSteps::Percent.back()) return std::nullopt;
  return ZoomChoice{ZoomChoice::Kind::Fixed, percent};
}
