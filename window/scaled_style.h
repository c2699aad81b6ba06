// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The program's Fusion style with the indicators of radio buttons, and their
// spacing, scaled: for the buttons of a layout drawn at another size than
// designed. At the designed size the buttons keep the application's style.
class ScaledStyle final : public QProxyStyle {
 public:
  ScaledStyle();

  void SetFactor(double factor) { Factor = factor; }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  // Smaller than designed, a radio button's indicator is a light disc when
  // checked and a light ring when not: the designed dot in a light disc
  // shrinks to a dark speck in a ring, which on the window's dark panels
  // reads as the empty one beside the light discs of the others.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

 private:
  double Factor = 1;
};
