// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs in the real window against the same runs without a window, and
// how the window responds during a run: click latency, repaint rates and the
// processor time a paused run takes; first in the maximised window, then in
// full screen with the layout as large as fits, each with the analysis
// window closed and open beside it (F2), following the run. Prints its
// figures; run it under the offscreen platform or a real display, on a
// projector's screen:
//
//   QT_QPA_PLATFORM=offscreen:configfile=screen_1920x1080.json controls_run_bench
//   xvfb-run -a -s "-screen 0 1920x1080x24" controls_run_bench
//
// Every run is protons in synchronous mode at the start-up voltage and field
// and at full pace, to the chamber edge, unless the command line asks for
// the constant mode. Its options, so that two builds can take turns in short
// invocations:
//
//   --constant          the start-up settings' constant mode instead, still
//                       at full pace: the headless runner's default run
//   --runs N            whole runs of each kind (default 5)
//   --screen maximised  only the maximised window, or only full screen
//   --screen full
//   --runs-only         only the whole runs: no click latency, repaint rates
//                       or paused run

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/median.h"
#include "bench/paint_counter.h"
#include "cli/run/session_runs.h"
#include "controls/tform1.h"
#include "simulation/program_state.h"
#include "simulation/run_session.h"
#include "simulation/run_settings.h"
#include "simulation/settings_table.h"
#include "window/analysis_charts.h"
#include "window/program_style.h"
#include "window/trajectory_view.h"
#include "window/voltage_graph.h"

namespace {

constexpr int ClickIntervalMs = 25;
constexpr int PausedMeasureMs = 2000;

using Clock = std::chrono::steady_clock;

// What an invocation measures.
struct Plan {
  bool Constant = false;
  int Runs = 5;
  bool Maximised = true;
  bool FullScreen = true;
  bool RunsOnly = false;
};

// The plan of the command line left after Qt's own options, or none with a
// line on stderr.
std::optional<Plan> PlanOf(int argc, char** argv) {
  Plan plan;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--constant") {
      plan.Constant = true;
    } else if (option == "--runs-only") {
      plan.RunsOnly = true;
    } else if (option == "--runs" && value) {
      char* end = nullptr;
      const long runs = std::strtol(value, &end, 10);
      if (*end != '\0' || runs < 1 || runs > 1000) {
        std::fprintf(stderr, "controls_run_bench: --runs takes a whole number from 1 to 1000, not '%s'\n", value);
        return std::nullopt;
      }
      plan.Runs = static_cast<int>(runs);
      ++i;
    } else if (option == "--screen" && value &&
               (std::string_view(value) == "maximised" || std::string_view(value) == "full")) {
      plan.Maximised = std::string_view(value) == "maximised";
      plan.FullScreen = !plan.Maximised;
      ++i;
    } else {
      std::fprintf(stderr,
                   "controls_run_bench: unknown option '%s' (--constant, --runs N, --screen maximised|full, "
                   "--runs-only)\n",
                   argv[i]);
      return std::nullopt;
    }
  }
  return plan;
}

// A control of the window by the name the layout gives it.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(QLatin1String(name));
  if (!control) qFatal("the window has no %s of the kind asked for", name);
  return control;
}

// Prints and closes every message box the window shows, as a user would
// read and close it: a floating-point fault, which no run here should raise.
class FaultPrinter final : public QObject {
 public:
  FaultPrinter() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
    if (box) {
      QTimer::singleShot(0, box, [box] {
        std::printf("fault: %s\n", qPrintable(box->text()));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
    }
    return false;
  }
};

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// Processor time of the calling thread: unlike the wall time it does not
// grow when other processes share the machine.
double ThreadProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

struct RunTime {
  double Wall = 0;
  double Processor = 0;
};

template <typename Run>
RunTime Time(Run&& run) {
  const auto wallStart = Clock::now();
  const double processorStart = ThreadProcessorSeconds();
  run();
  return {SecondsSince(wallStart), ThreadProcessorSeconds() - processorStart};
}

// A run as the headless runner makes it: a session that draws nothing,
// advanced by the runner's budget to its end.
RunTime HeadlessRun(const Plan& plan, std::string& gapCount) {
  RunSettings settings;
  settings.Mode = plan.Constant ? FrequencyMode::Constant : FrequencyMode::Synchronous;
  RunSession session(settings, {.DecimalSeparator = "."});
  const RunTime time = Time([&] {
    while (!session.Ended()) {
      const RunEvents& events = session.Advance(SessionRuns::SingleRunBudget);
      if (events.WasWritten(Readout::GapTransits)) {
        gapCount = events.ReadoutTexts[static_cast<std::size_t>(Readout::GapTransits)].View();
      }
    }
  });
  return time;
}

RunTime WindowRun(const TForm1& form) {
  QPushButton* start = Find<QPushButton>(form, "Button6");
  return Time([&] { QTest::mouseClick(start, Qt::LeftButton); });
}

// Clicks posted from another thread, as the window system delivers a user's
// clicks while the run keeps the window's thread: each click is stamped when
// posted, and its handler notes how long it waited.
class ClickProbe {
 public:
  // Konstanten and Schließen take turns: each click's handler uncovers the
  // other button and leaves the run alone.
  explicit ClickProbe(const TForm1& form) {
    for (QPushButton* button : {Find<QPushButton>(form, "Button11"), Find<QPushButton>(form, "Button10")}) {
      QObject::connect(button, &QPushButton::clicked, &Connections, [this] { Handled(); });
      const QPointF centre = QRectF(button->rect()).center();
      Targets.push_back({button, centre, button->mapToGlobal(centre)});
    }
  }

  void Start() {
    Running = true;
    Poster = std::thread([this] { Post(); });
  }
  void Stop() {
    Running = false;
    Poster.join();
  }

  std::vector<double> LatenciesMs;

 private:
  void Post() {
    std::size_t next = 0;
    while (Running) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ClickIntervalMs));
      {
        std::lock_guard lock(Mutex);
        if (Pending) continue;
        Pending = true;
        PostedAt = Clock::now();
      }
      const Target& target = Targets[next];
      next = (next + 1) % Targets.size();
      QCoreApplication::postEvent(target.Button, new QMouseEvent(QEvent::MouseButtonPress, target.Centre, target.Global,
                                                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
      QCoreApplication::postEvent(
          target.Button, new QMouseEvent(QEvent::MouseButtonRelease, target.Centre, target.Global, Qt::LeftButton,
                                         Qt::NoButton, Qt::NoModifier));
    }
  }

  void Handled() {
    std::lock_guard lock(Mutex);
    if (!Pending) return;
    LatenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - PostedAt).count());
    Pending = false;
  }

  struct Target {
    QPushButton* Button;
    QPointF Centre;
    QPointF Global;
  };
  std::vector<Target> Targets;
  // The clicks' handlers go with the probe.
  QObject Connections;
  std::thread Poster;
  std::atomic<bool> Running = false;
  std::mutex Mutex;
  bool Pending = false;
  Clock::time_point PostedAt;
};

// Opens or closes the analysis window with its key's action.
void SetAnalysisOpen(TForm1& form, bool open) {
  if (form.Analysis().isVisible() != open) form.ClassroomActions().front()->trigger();
  QTest::qWait(100);
}

// One more full-pace run in the window as it is shown: click latency and
// repaint rates, also of the analysis charts where they are open.
void MeasureResponse(TForm1& form, const char* analysis) {
  PaintCounter trajectoryPaints(Find<TrajectoryView>(form, "PaintBox1"));
  PaintCounter graphPaints(Find<VoltageGraph>(form, "PaintBox2"));
  PaintCounter chartPaints(form.Analysis().findChild<AnalysisCharts*>());
  ClickProbe probe(form);
  probe.Start();
  const double runSeconds = WindowRun(form).Wall;
  probe.Stop();
  if (Find<QWidget>(form, "Panel7")->isVisible()) Find<QPushButton>(form, "Button10")->click();
  if (!probe.LatenciesMs.empty()) {
    std::printf("analysis %s: click latency during a run: median %.2f ms, max %.2f ms (%zu clicks)\n", analysis,
                Median(probe.LatenciesMs), *std::max_element(probe.LatenciesMs.begin(), probe.LatenciesMs.end()),
                probe.LatenciesMs.size());
  }
  std::printf("analysis %s: repaints during a run: trajectory view %.1f/s, voltage graph %.1f/s, charts %.1f/s\n",
              analysis, trajectoryPaints.Paints / runSeconds, graphPaints.Paints / runSeconds,
              chartPaints.Paints / runSeconds);
}

// Whole runs in the window as it is shown, with the analysis closed and
// open, and the headless ones, taking turns; then click latency and repaint
// rates during one more run each way.
void MeasureRuns(TForm1& form, const Plan& plan, const char* shown) {
  std::printf("%s, %dx%d, layout at %.0f %%\n", shown, form.width(), form.height(), form.LayoutFactor() * 100);
  std::vector<double> closedWall, closedProcessor, openWall, openProcessor, headlessWall, headlessProcessor;
  std::string headlessGapCount;
  for (int repetition = 0; repetition < plan.Runs; ++repetition) {
    const RunTime headless = HeadlessRun(plan, headlessGapCount);
    headlessWall.push_back(headless.Wall);
    headlessProcessor.push_back(headless.Processor);
    SetAnalysisOpen(form, false);
    const RunTime closed = WindowRun(form);
    closedWall.push_back(closed.Wall);
    closedProcessor.push_back(closed.Processor);
    SetAnalysisOpen(form, true);
    const RunTime open = WindowRun(form);
    openWall.push_back(open.Wall);
    openProcessor.push_back(open.Processor);
    QTest::qWait(50);
  }
  SetAnalysisOpen(form, false);
  std::printf("full run, headless:               median %.3f s wall, %.3f s processor (%d runs, Edit4 %s)\n",
              Median(headlessWall), Median(headlessProcessor), plan.Runs, headlessGapCount.c_str());
  std::printf("full run, window, analysis closed: median %.3f s wall, %.3f s processor (Edit4 %s)\n",
              Median(closedWall), Median(closedProcessor), qPrintable(Find<QLineEdit>(form, "Edit4")->text()));
  std::printf("full run, window, analysis open:   median %.3f s wall, %.3f s processor\n", Median(openWall),
              Median(openProcessor));
  std::printf("window / headless: analysis closed %.3f wall, %.3f processor; open %.3f wall, %.3f processor\n",
              Median(closedWall) / Median(headlessWall), Median(closedProcessor) / Median(headlessProcessor),
              Median(openWall) / Median(headlessWall), Median(openProcessor) / Median(headlessProcessor));
  if (plan.RunsOnly) return;

  MeasureResponse(form, "closed");
  SetAnalysisOpen(form, true);
  MeasureResponse(form, "open");
  SetAnalysisOpen(form, false);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::optional<Plan> plan = PlanOf(argc, argv);
  if (!plan) return 2;
  UseProgramStyle();
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));

  FaultPrinter faults;
  ProgramState simulation;
  TForm1 form(simulation);
  // Without a window manager (Xvfb) nothing maximises the window or fills
  // the screen with it: the harness sizes it as one would.
  form.showMaximized();
  form.setGeometry(form.screen()->availableGeometry());
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  Find<QPushButton>(form, "Button8")->click();
  Find<QScrollBar>(form, "ScrollBar1")->setValue(Sliders::Pace.Maximum);
  if (!plan->Constant) Find<QRadioButton>(form, "RadioButton5")->click();
  QTest::qWait(100);

  if (plan->Maximised) MeasureRuns(form, *plan, "maximised");
  if (plan->FullScreen) {
    form.showFullScreen();
    form.setGeometry(form.screen()->geometry());
    QTest::qWait(200);
    MeasureRuns(form, *plan, "full screen");
  }
  if (plan->RunsOnly) return 0;

  // Processor time of a paused run.
  double pausedShare = -1;
  QTimer::singleShot(200, &form, [&] {
    Find<QPushButton>(form, "Button7")->click();
    QTimer::singleShot(100, &form, [&] {
      const double processorBefore = ProcessorSeconds();
      const auto wallBefore = Clock::now();
      QTimer::singleShot(PausedMeasureMs, &form, [&, processorBefore, wallBefore] {
        pausedShare = (ProcessorSeconds() - processorBefore) / SecondsSince(wallBefore);
        Find<QPushButton>(form, "Button12")->click();
      });
    });
  });
  QTest::mouseClick(Find<QPushButton>(form, "Button6"), Qt::LeftButton);
  std::printf("processor use while paused: %.2f %% of a core over %.1f s\n", pausedShare * 100,
              PausedMeasureMs / 1000.0);
  return 0;
}
