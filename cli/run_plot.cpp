#include "run_plot.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageLogContext>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "palette.h"
#include "physical_constants.h"
#include "view_geometry.h"

namespace {

// The picture's own inks, and the dees as the window shows them.
const QColor Ink(40, 40, 40);
const QColor GridGrey(222, 222, 222);
const QColor ViewBackground(226, 232, 238);
const QColor DeeGrey(Palette::DeeGrey.Rgb());
const QColor BrakingFill(255, 234, 200);
const QColor BrakingInk(160, 95, 20);

// Where StartToolkitForPlot reports a toolkit that did not start.
void (*ToolkitFailureReport)(const std::string& reason) = nullptr;

// The picture is German throughout, with decimal commas.
QString Number(double value, int decimals) {
  QLocale german(QLocale::German);
  german.setNumberOptions(QLocale::OmitGroupSeparator);
  return german.toString(value, 'f', decimals);
}

QFont Font(int pixelSize, bool bold = false) {
  static const bool liberation = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
  QFont font = liberation ? QFont(QStringLiteral("Liberation Sans")) : QFont();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QColor ModeColour(bool synchronous) {
  return QColor::fromRgba(synchronous ? Palette::SynchronousMode.Rgb() : Palette::ConstantMode.Rgb());
}

QString ModeName(bool synchronous) {
  return synchronous ? QStringLiteral("synchrone Frequenz") : QStringLiteral("konstante Frequenz");
}

QString ParticleName(const ParticleSpecies& species) {
  if (species.RestMass == Species::Deuteron.RestMass) return QStringLiteral("Deuteronen");
  if (species.RestMass == Species::Alpha.RestMass) return QStringLiteral("Alphateilchen");
  return QStringLiteral("Protonen");
}

QString Title(const CliOptions& options) {
  QString mode;
  switch (options.Mode) {
    case FrequencyMode::Constant:
      mode = ModeName(false);
      break;
    case FrequencyMode::Synchronous:
      mode = ModeName(true);
      break;
    case FrequencyMode::Both:
      mode = QStringLiteral("konstante und synchrone Frequenz im Vergleich");
      break;
  }
  return QStringLiteral("%1, %2 kV, %3 T: %4")
      .arg(ParticleName(options.Species), QString::number(options.VoltageKilovolts),
           Number(options.FieldHundredths / 100.0, 2), mode);
}

// A tick step of 1, 2 or 5 times a power of ten that divides `span` into at
// most `most` parts.
double TickStep(double span, int most) {
  if (!(span > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(span / most)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (span / (factor * power) <= most) return factor * power;
  }
  return 10 * power;
}

int DecimalsOf(double step) { return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9)); }

// One chart: a value range on each axis mapped onto a plotting area.
class Chart {
 public:
  Chart(QRect area, double xMax, double yMin, double yMax)
      : Area(area), XMax(xMax > 0 ? xMax : 1), YMin(yMin), YMax(yMax > yMin ? yMax : yMin + 1) {}

  QPointF At(double x, double y) const {
    return {Area.left() + x / XMax * Area.width(), Area.top() + (YMax - y) / (YMax - YMin) * Area.height()};
  }

  // Grid, ticks with their numbers, the frame and both axis labels.
  void DrawAxes(QPainter& painter, double xStep, double yStep, const QString& xLabel, const QString& yLabel) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(Font(14));
    const QFontMetrics metrics(painter.font());
    const int xDecimals = DecimalsOf(xStep);
    for (int i = 0; i * xStep <= XMax * (1 + 1e-9); ++i) {
      const double x = i * xStep;
      const int column = static_cast<int>(std::lround(At(x, YMin).x()));
      painter.setPen(GridGrey);
      painter.drawLine(column, Area.top(), column, Area.bottom());
      painter.setPen(Ink);
      painter.drawLine(column, Area.bottom(), column, Area.bottom() + 5);
      const QString text = Number(x, xDecimals);
      painter.drawText(column - metrics.horizontalAdvance(text) / 2, Area.bottom() + 8 + metrics.ascent(), text);
    }
    const int yDecimals = DecimalsOf(yStep);
    for (int i = static_cast<int>(std::ceil(YMin / yStep - 1e-9)); i * yStep <= YMax * (1 + 1e-9) + 1e-9; ++i) {
      const double y = i * yStep;
      const int row = static_cast<int>(std::lround(At(0, y).y()));
      painter.setPen(GridGrey);
      painter.drawLine(Area.left(), row, Area.right(), row);
      painter.setPen(Ink);
      painter.drawLine(Area.left() - 5, row, Area.left(), row);
      const QString text = Number(y, yDecimals);
      painter.drawText(Area.left() - 9 - metrics.horizontalAdvance(text), row + metrics.capHeight() / 2, text);
    }
    painter.setPen(Ink);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Area);

    painter.setFont(Font(16));
    const QFontMetrics labelMetrics(painter.font());
    painter.drawText(Area.center().x() - labelMetrics.horizontalAdvance(xLabel) / 2,
                     Area.bottom() + 30 + labelMetrics.ascent(), xLabel);
    painter.translate(Area.left() - 62, Area.center().y() + labelMetrics.horizontalAdvance(yLabel) / 2);
    painter.rotate(-90);
    painter.drawText(0, 0, yLabel);
    painter.restore();
  }

  // Connected points with a dot on each; a line is broken where
  // `breakBetween` says that two neighbours do not belong together.
  template <class BreakBetween>
  void DrawCurve(QPainter& painter, const std::vector<QPointF>& values, const QColor& colour,
                 BreakBetween&& breakBetween) const {
    painter.save();
    painter.setClipRect(Area.adjusted(-4, -4, 4, 4));
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    QPolygonF line;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0 && breakBetween(values[i - 1], values[i])) {
        painter.drawPolyline(line);
        line.clear();
      }
      line << At(values[i].x(), values[i].y());
    }
    painter.drawPolyline(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const QPointF& value : values) painter.drawEllipse(At(value.x(), value.y()), 3.0, 3.0);
    painter.restore();
  }

  QRect Area;
  double XMax, YMin, YMax;
};

// The chamber seen from above, as the window's trajectory view shows it, with
// every run's trail.
void DrawChamber(QPainter& painter, const std::vector<RunTrace>& runs) {
  const QRect area = PlotLayout::Chamber;
  painter.save();
  painter.fillRect(area, ViewBackground);
  painter.translate(area.topLeft());
  // The trail's points are pixels; a line between two of them runs through
  // their centres, and so does the chamber's centre, the point x = y = 0.
  using namespace TrajectoryGeometry;
  const QPointF centre(CentreColumn + 0.5, CentreRow + 0.5);
  constexpr double Radius = ChamberRadius;
  QPainterPath chamber;
  chamber.addEllipse(centre, Radius, Radius);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(chamber, DeeGrey);
  painter.save();
  painter.setClipPath(chamber);
  // The gap, |x| <= 0.02 m.
  const double gapHalfWidth = static_cast<double>(Physics::GapHalfWidth) * PixelsPerMetre;
  painter.fillRect(QRectF(centre.x() - gapHalfWidth, 0, 2 * gapHalfWidth, area.height()), Qt::white);
  painter.restore();
  painter.setPen(QPen(Ink, 2));
  painter.drawEllipse(centre, Radius, Radius);

  for (const RunTrace& run : runs) {
    painter.setPen(QPen(ModeColour(run.Synchronous), 1));
    for (const std::vector<TrailPoint>& points : run.Trail) {
      QPolygonF line;
      line.reserve(static_cast<qsizetype>(points.size()));
      for (const TrailPoint& point : points) line << QPointF(point.Column + 0.5, point.Row + 0.5);
      painter.drawPolyline(line);
    }
  }
  painter.restore();

  painter.save();
  painter.setPen(Ink);
  painter.setFont(Font(16));
  const QFontMetrics metrics(painter.font());
  painter.drawText(area.left(), area.top() - 10 - metrics.descent(), QStringLiteral("Bahn in der Kammer (Aufsicht)"));
  painter.setFont(Font(14));
  painter.drawText(area.left(), area.bottom() + 8 + QFontMetrics(painter.font()).ascent(),
                   QStringLiteral("Kammerradius 0,5 m, Beschleunigungsspalt weiß"));
  painter.restore();
}

void DrawLegend(QPainter& painter, const std::vector<RunTrace>& runs, int top) {
  painter.save();
  painter.setFont(Font(16));
  const QFontMetrics metrics(painter.font());
  constexpr int Swatch = 28, Gap = 8, Spacing = 36;
  int width = 0;
  for (const RunTrace& run : runs) width += Swatch + Gap + metrics.horizontalAdvance(ModeName(run.Synchronous));
  width += Spacing * static_cast<int>(runs.size() - 1);
  int left = (PlotLayout::Width - width) / 2;
  const int middle = top + metrics.height() / 2;
  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace& run : runs) {
    const QColor colour = ModeColour(run.Synchronous);
    painter.setPen(QPen(colour, 2));
    painter.drawLine(left, middle, left + Swatch, middle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(left + Swatch / 2.0, middle), 3.0, 3.0);
    painter.setPen(Ink);
    const QString name = ModeName(run.Synchronous);
    painter.drawText(left + Swatch + Gap, top + metrics.ascent(), name);
    left += Swatch + Gap + metrics.horizontalAdvance(name) + Spacing;
  }
  painter.restore();
}

}  // namespace

std::unique_ptr<QGuiApplication> StartToolkitForPlot(void (*reportFailure)(const std::string& reason)) {
  // The toolkit gets none of the runner's options, which it might take for
  // its own, only the platform and theme. It takes them out of the list, so
  // the list is set anew for every start.
  static char name[] = "synchrospiralor-cli";
  static char platformOption[] = "-platform";
  static char themeOption[] = "-platformtheme";
  static char offscreen[] = "offscreen";
  static std::array<char*, 6> argv;
  static int argc;
  argv = {name, platformOption, offscreen, themeOption, offscreen, nullptr};
  argc = static_cast<int>(argv.size()) - 1;
  ToolkitFailureReport = reportFailure;
  // While it starts, the toolkit warns about the desktop session (such as a
  // missing XDG_RUNTIME_DIR), which has nothing to do with the picture; the
  // runner's error output keeps to its own lines. Qt's message for a start
  // that failed spans several lines, the first of which says what failed.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
      ToolkitFailureReport(message.section(QLatin1Char('\n'), 0, 0).toStdString());
      std::_Exit(1);
    }
    if (type == QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  auto application = std::make_unique<QGuiApplication>(argc, argv.data());
  qInstallMessageHandler(nullptr);
  return application;
}

QImage DrawRunPlot(const CliOptions& options, const std::vector<RunTrace>& runs) {
  QImage image(PlotLayout::Width, PlotLayout::Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Ink);
  painter.setFont(Font(24, true));
  const QString title = Title(options);
  const QFontMetrics titleMetrics(painter.font());
  painter.drawText((PlotLayout::Width - titleMetrics.horizontalAdvance(title)) / 2, 24 + titleMetrics.ascent(), title);
  if (runs.size() > 1) DrawLegend(painter, runs, 70);

  DrawChamber(painter, runs);

  double transits = 0, energy = 0;
  for (const RunTrace& run : runs) {
    for (const GapExitValues& exit : run.GapExits) {
      transits = std::max(transits, exit.GapTransits);
      energy = std::max(energy, exit.KineticEnergyMeV);
    }
  }
  const double transitStep = TickStep(transits, 10);
  const double transitMax = std::max(1.0, std::ceil(transits / transitStep)) * transitStep;
  const double energyStep = TickStep(energy, 6);
  const double energyMax = std::max(1.0, std::ceil(energy / energyStep)) * energyStep;
  const QString transitLabel = QStringLiteral("Spaltdurchgänge");

  const Chart energyChart(PlotLayout::EnergyChart, transitMax, 0, energyMax);
  energyChart.DrawAxes(painter, transitStep, energyStep, transitLabel, QStringLiteral("Kinetische Energie (MeV)"));

  const Chart phaseChart(PlotLayout::PhaseChart, transitMax, -180, 180);
  // The braking region, beyond 90 degrees either way, under the grid.
  painter.fillRect(QRectF(phaseChart.At(0, 180), phaseChart.At(transitMax, 90)), BrakingFill);
  painter.fillRect(QRectF(phaseChart.At(0, -90), phaseChart.At(transitMax, -180)), BrakingFill);
  phaseChart.DrawAxes(painter, transitStep, 90, transitLabel, QStringLiteral("HF-Phase (°)"));
  painter.save();
  painter.setPen(BrakingInk);
  painter.setFont(Font(14));
  const QFontMetrics metrics(painter.font());
  const QString braking = QStringLiteral("Bremsbereich");
  const int labelLeft = PlotLayout::PhaseChart.right() - 8 - metrics.horizontalAdvance(braking);
  painter.drawText(labelLeft, static_cast<int>(phaseChart.At(0, 180).y()) + 6 + metrics.ascent(), braking);
  painter.drawText(labelLeft, static_cast<int>(phaseChart.At(0, -180).y()) - 6 - metrics.descent(), braking);
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing);
  for (const RunTrace& run : runs) {
    std::vector<QPointF> energies, phases;
    for (const GapExitValues& exit : run.GapExits) {
      energies.emplace_back(exit.GapTransits, exit.KineticEnergyMeV);
      phases.emplace_back(exit.GapTransits, exit.RfPhaseDegrees);
    }
    const QColor colour = ModeColour(run.Synchronous);
    energyChart.DrawCurve(painter, energies, colour, [](const QPointF&, const QPointF&) { return false; });
    // A phase that passes +-180 degrees continues at the other edge.
    phaseChart.DrawCurve(painter, phases, colour,
                         [](const QPointF& a, const QPointF& b) { return std::abs(b.y() - a.y()) > 180; });
  }
  return image;
}
