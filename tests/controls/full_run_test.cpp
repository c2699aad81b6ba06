// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs started with START in the real window, to the chamber edge at
// full pace: the readouts the window ends with are those the physics core
// writes for the same settings without a window, and for protons in
// synchronous mode the values the program is known for.

#include <QTest>

#include "simulation/frequency_modes.h"
#include "tests/controls/form_fixture.h"

namespace {

struct ParticleChoice {
  const char* ButtonName;
  ParticleSpecies Species;
};

const ParticleChoice Protons{"RadioButton1", Species::Proton};
const ParticleChoice Deuterons{"RadioButton3", Species::Deuteron};
const ParticleChoice Alphas{"RadioButton2", Species::Alpha};

struct ModeChoice {
  const char* ButtonName;
  FrequencyMode Mode;
};

const ModeChoice Constant{"RadioButton4", FrequencyMode::Constant};
const ModeChoice Synchronous{"RadioButton5", FrequencyMode::Synchronous};
const ModeChoice Isochronous{"RadioButton6", FrequencyMode::Isochronous};

}  // namespace

Q_DECLARE_METATYPE(ParticleChoice)
Q_DECLARE_METATYPE(ModeChoice)

class FullRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseProgramStyle(); }
  void readoutsAtTheChamberEdge_data();
  void readoutsAtTheChamberEdge();
};

void FullRunTest::readoutsAtTheChamberEdge_data() {
  QTest::addColumn<ParticleChoice>("particle");
  QTest::addColumn<ModeChoice>("mode");
  QTest::addColumn<int>("kilovolts");
  QTest::addColumn<int>("fieldHundredths");
  QTest::addColumn<QStringList>("known");  // name=text pairs

  QTest::newRow("protons, synchronous") << Protons << Synchronous << 800 << 150
                                        << QStringList{"Edit4=33.5",  "Edit7=0.2335", "Edit8=0.501",
                                                       "Edit6=22.24", "Edit9=26.67",  "Edit5=0.74"};
  QTest::newRow("deuterons, constant") << Deuterons << Constant << 800 << 150 << QStringList{"Edit4=16.5"};
  QTest::newRow("alpha particles, synchronous") << Alphas << Synchronous << 800 << 150 << QStringList{"Edit4=16.5"};
  // The particle drifts straight out after its one gap exit, on an orbit
  // radius of some 90 km that the field guard gives.
  QTest::newRow("no field") << Protons << Constant << 800 << 0
                            << QStringList{"Edit4=0.5", "Edit6=0.00", "Edit8=90478.445"};
  QTest::newRow("protons, 2000 kV, 3 T") << Protons << Synchronous << 2000 << 300 << QStringList{};
  // The third machine keeps the ion in step at the rest mass's frequency.
  QTest::newRow("protons, isochronous") << Protons << Isochronous << 800 << 150
                                        << QStringList{"Edit4=35.5", "Edit6=22.87", "Edit9=28.27", "Edit8=0.501",
                                                       "Edit5=0.77"};
  QTest::newRow("alpha particles, isochronous, 1200 kV, 2.5 T")
      << Alphas << Isochronous << 1200 << 250 << QStringList{};
}

void FullRunTest::readoutsAtTheChamberEdge() {
  QFETCH(ParticleChoice, particle);
  QFETCH(ModeChoice, mode);
  QFETCH(int, kilovolts);
  QFETCH(int, fieldHundredths);
  QFETCH(QStringList, known);

  ShownForm shown;
  QVERIFY(shown.ShownFine);
  TForm1& form = *shown.Form;
  Find<QScrollBar>(form, "ScrollBar2")->setValue(kilovolts);
  Find<QScrollBar>(form, "ScrollBar3")->setValue(fieldHundredths);
  shown.AtFullPace();
  auto* particleButton = form.findChild<QRadioButton*>(particle.ButtonName);
  if (!particleButton->isChecked()) QVERIFY(Click(particleButton));
  auto* modeButton = form.findChild<QRadioButton*>(mode.ButtonName);
  if (!modeButton->isChecked()) QVERIFY(Click(modeButton));
  QVERIFY(Click(form, "Button6"));

  ProgramState headlessState;
  SelectSpecies(headlessState, particle.Species);
  HeadlessWindow headless(headlessState, 1000, kilovolts, fieldHundredths, mode.Mode);
  RunSimulation(headlessState, headless);

  QCOMPARE(Readouts(form), headless.Readouts);
  QCOMPARE(StepsDone(shown), StepsDone(headlessState));
  for (const QString& pair : known) {
    const QStringList parts = pair.split('=');
    QCOMPARE(form.findChild<QLineEdit*>(parts[0])->text(), parts[1]);
  }
  QVERIFY(shown.Faults.isEmpty());
}

QTEST_MAIN(FullRunTest)
#include "full_run_test.moc"
