// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window in the page: the handlers of its controls, as the
// desktop's window class has them, and the display a run draws on.

import { Analysis } from "./analysis";
import { Core, RunDisplay } from "./core_bridge";
import { Form } from "./form";
import { Language, Tables } from "./layout";
import { FramePace } from "./pace";
import { TrajectoryView, VoltageGraph } from "./views";

// What START and Löschen write into the readouts they blank.
const EightSpaces = "        ";
const SevenSpaces = "       ";


export class PageWindow implements RunDisplay {
  readonly Analysis: Analysis;
  private CoreRun!: Core;
  private readonly Trajectory: TrajectoryView;
  private readonly Graph: VoltageGraph;
  private readonly Pace = new FramePace();
  private readonly ModeButtons: string[];
  private FaultShown: HTMLElement | null = null;

  constructor(
    private readonly F: Form,
    private readonly Words: Language,
    private readonly T: Tables,
    private readonly Separator: string,
  ) {
    this.Trajectory = new TrajectoryView(F.Canvas("PaintBox1"), F.Get("Image2") as HTMLImageElement, T.views);
    this.Graph = new VoltageGraph(F.Canvas("PaintBox2"), T.views);
    this.Analysis = new Analysis(Words, Separator, T.tableColumns);
    // The machines' buttons, in the order of the table of the machines.
    this.ModeButtons = Words.modes.map((mode) => mode.button);
  }

  // The window's creation: the trail picture, protons, the readouts shown
  // from the start, the settings of the sliders.
  Create(core: Core): void {
    this.CoreRun = core;
    this.Trajectory.RestoreTrail();
    this.ShowModeWord(0);
    this.ResetRunButtons();
    this.F.SetText("Edit1", EightSpaces);
    core.SelectSpecies(0);
    core.SetVoltage(this.Position("ScrollBar2"));
    core.SetField(this.Position("ScrollBar3"));
    core.SetPace(this.Position("ScrollBar1"));
    core.SetMode(0);
    this.ShowRestMassFrequency(this.T.readoutDecimals.restMassFrequency);
    this.F.SetText("Edit2", String(this.Position("ScrollBar2")));
    this.F.SetText("Edit3", this.Shown(core.FieldText()));
    this.Connect();
  }

  // --- The run's display -------------------------------------------------

  ShowReadout(field: string, text: string): void {
    this.F.SetText(field, this.Shown(text));
  }
  ShowInvertedPolarity(shown: boolean): void {
    this.F.Show("Panel10", shown);
    this.F.Show("Panel11", shown);
  }
  ShowBackground(visible: boolean): void {
    this.F.Show("Image2", visible);
  }
  ClearView(): void {
    this.Trajectory.Clear();
  }
  TrailLine(fromColumn: number, fromRow: number, toColumn: number, toRow: number): void {
    this.Trajectory.Line(fromColumn, fromRow, toColumn, toRow);
  }
  ShowTrail(markerColumn: number, markerRow: number): void {
    this.Trajectory.ShowTrail(markerColumn, markerRow);
  }
  ClearGraph(): void {
    this.Graph.Clear();
  }
  MarkGapColumn(column: number): void {
    this.Graph.MarkGapColumn(column);
  }
  PlotVoltage(column: number, row: number): void {
    this.Graph.PlotVoltage(column, row);
  }
  TableLine(run: number, line: string): void {
    this.Analysis.Line(run, line);
  }
  Fault(message: string): void {
    this.ShowFault(this.Words.words[message] ?? message);
  }

  FullPace(): boolean {
    return this.DelayCount() <= 0;
  }
  StepsForFrame(frameSeconds: number): number {
    return this.Pace.StepsFor(this.DelayCount(), frameSeconds);
  }
  StepsOfAdvance(): number {
    return this.Pace.StepsOfAdvance();
  }
  Measured(steps: number, seconds: number): void {
    this.Pace.Measured(steps, seconds);
  }

  // Everything drawn since the last frame, on the screen.
  Present(): void {
    this.Trajectory.Present();
    this.Graph.Present();
    this.Analysis.Present();
  }

  // --- The handlers ------------------------------------------------------

  private Connect(): void {
    const click = (name: string, handler: () => void) => this.F.Get(name).addEventListener("click", handler);
    click("Button6", () => this.Button6Click());
    click("Button7", () => this.Button7Click());
    click("Button5", () => this.Button5Click());
    click("Button12", () => this.Button12Click());
    click("Button2", () => this.Button2Click());
    click("Button4", () => this.Button4Click());
    click("Button8", () => this.Button8Click());
    click("Button11", () => this.Button9Click());
    click("Button10", () => this.Button10Click());
    click("Button1", () => this.NullClick("ScrollBar2"));
    click("Button3", () => this.NullClick("ScrollBar3"));
    this.Words.particleButtons.forEach((name, index) =>
      this.F.Input(name).addEventListener("change", () => this.SelectParticle(index)),
    );
    this.ModeButtons.forEach((name, index) =>
      this.F.Input(name).addEventListener("change", () => this.ModeClick(index)),
    );
    this.F.Input("ScrollBar1").addEventListener("input", () => this.CoreRun.SetPace(this.Position("ScrollBar1")));
    this.F.Input("ScrollBar2").addEventListener("input", () => this.ScrollBar2Change());
    this.F.Input("ScrollBar3").addEventListener("input", () => this.ScrollBar3Change());
  }

  // The desktop's delay count of the pace slider's position.
  private DelayCount(): number {
    return this.T.sliders.pace.maximum - this.Position("ScrollBar1");
  }
  Position(slider: string): number {
    return parseInt(this.F.Input(slider).value, 10);
  }
  // Sets a slider as the program does, which runs its change handler if
  // the position changes.
  SetPosition(slider: string, position: number): void {
    const input = this.F.Input(slider);
    if (parseInt(input.value, 10) === position) return;
    input.value = String(position);
    input.dispatchEvent(new Event("input"));
  }
  Check(name: string): void {
    const input = this.F.Input(name);
    if (input.checked) return;
    input.checked = true;
    input.dispatchEvent(new Event("change"));
  }
  ParticleButton(index: number): string {
    return this.Words.particleButtons[index];
  }
  ModeButton(index: number): string {
    return this.ModeButtons[index];
  }

  // A number of the run, written with '.', as the page's language writes it.
  private Shown(text: string): string {
    return text.replace(".", this.Separator);
  }
  private ShowRestMassFrequency(decimals: number): void {
    this.F.SetText("Edit6", this.Shown(this.CoreRun.RestMassFrequencyText(decimals)));
  }
  private ShowModeWord(mode: number): void {
    this.F.SetText("Label25", this.Words.modes[mode].modeWord);
    // The word's panel is as wide as its text.
    const word = this.F.Get("Label25");
    word.style.width = "auto";
  }

  private ResetRunButtons(): void {
    this.F.Show("Button5", false);
    this.F.Show("Button7", true);
    this.SetPaused(false);
  }
  private SetPaused(paused: boolean): void {
    this.CoreRun.SetPaused(paused);
  }

  // START
  Button6Click(): void {
    this.ResetRunButtons();
    this.F.SetText("Edit1", EightSpaces);
    this.F.SetText("Edit5", EightSpaces);
    this.F.SetText("Edit8", SevenSpaces);
    this.F.SetText("Edit4", SevenSpaces);
    this.Trajectory.RestoreTrail();
    this.StartRun();
  }
  // A run, and whether one goes on, in the document for checks from outside.
  private StartRun(): void {
    this.Analysis.SetMachine(this.ModeButtons.findIndex((name) => this.F.Input(name).checked));
    document.body.dataset.running = "1";
    void this.CoreRun.Run().then(() => {
      if (!this.CoreRun.IsRunning) document.body.dataset.running = "0";
    });
  }
  // Pause
  private Button7Click(): void {
    this.F.Show("Button7", false);
    this.F.Show("Button5", true);
    this.F.Input("Button5").focus();
    this.SetPaused(true);
  }
  // Weiter
  private Button5Click(): void {
    this.F.Show("Button5", false);
    this.F.Show("Button7", true);
    this.F.Input("Button7").focus();
    this.SetPaused(false);
  }
  // Löschen
  Button12Click(): void {
    this.CoreRun.RequestStop();
    this.SetPaused(false);
    this.Analysis.Clear();
    this.F.Show("Button5", false);
    this.F.Show("Button7", true);
    this.Trajectory.RestoreTrail();
    this.Trajectory.Clear();
    this.Graph.Clear();
    for (const readout of ["Edit1", "Edit5", "Edit6", "Edit7", "Edit8", "Edit4"]) this.F.SetText(readout, SevenSpaces);
    this.ShowRestMassFrequency(this.T.readoutDecimals.frequency);
    this.Present();
  }
  // Ende: the run ends; a page the browser opened itself may also close.
  private Button2Click(): void {
    this.SetPaused(false);
    this.CoreRun.RequestStop();
    window.close();
  }
  // Info: a paused run waits behind the page until "Zur Simulation".
  Button4Click(): void {
    this.CoverWith("Panel4", true);
    this.F.Show("Button4", false);
    this.CoreRun.RequestStop();
    this.F.Input("Button8").focus();
  }
  // Zur Simulation
  Button8Click(): void {
    this.CoverWith("Panel4", false);
    this.F.Show("Button4", true);
    this.Button12Click();
    this.F.Input("Button6").focus();
  }
  // Konstanten
  private Button9Click(): void {
    this.CoverWith("Panel7", true);
    this.F.Input("Button10").focus();
  }
  // Schließen: the view shows the dees until the run's next drawing step.
  private Button10Click(): void {
    this.CoverWith("Panel7", false);
    this.Trajectory.Clear();
    this.Present();
    this.F.Input("Button11").focus();
  }
  // The hidden "Null" buttons: the slider to zero, then a run on what the
  // displays show.
  private NullClick(slider: string): void {
    this.SetPosition(slider, 0);
    this.StartRun();
  }

  private SelectParticle(index: number): void {
    this.CoreRun.SelectSpecies(index);
    this.CoreRun.SetField(this.Position("ScrollBar3"));
    this.ShowRestMassFrequency(this.T.readoutDecimals.restMassFrequency);
  }
  // A machine's button: its word over the picture, then everything
  // "Löschen" does, which ends a run.
  private ModeClick(index: number): void {
    this.ShowModeWord(index);
    this.CoreRun.SetMode(index);
    if (index === 0) {
      this.CoreRun.SetField(this.Position("ScrollBar3"));
      this.ShowRestMassFrequency(this.T.readoutDecimals.restMassFrequency);
    }
    this.Button12Click();
  }
  private ScrollBar2Change(): void {
    this.CoreRun.SetVoltage(this.Position("ScrollBar2"));
    this.F.SetText("Edit2", String(this.Position("ScrollBar2")));
  }
  private ScrollBar3Change(): void {
    this.CoreRun.SetField(this.Position("ScrollBar3"));
    this.F.SetText("Edit3", this.Shown(this.CoreRun.FieldText()));
    this.ShowRestMassFrequency(this.T.readoutDecimals.frequency);
    this.ShowBackground(this.Position("ScrollBar3") !== 0);
  }

  // The information page covers the whole simulation, the constants the
  // settings, the particles and the run's buttons; what they cover is out
  // of reach while they are shown.
  private CoverWith(panel: string, shown: boolean): void {
    this.F.Show(panel, shown);
    const covered = panel === "Panel4" ? ["SimulationPage"] : ["Panel1", "Panel6", "Panel3"];
    for (const name of covered) this.F.Show(name, !shown);
  }

  private ShowFault(message: string): void {
    this.FaultShown?.remove();
    const dialog = document.createElement("div");
    dialog.setAttribute("role", "alertdialog");
    dialog.id = "Fault";
    dialog.className = "fault";
    const text = document.createElement("p");
    text.textContent = message;
    const ok = document.createElement("button");
    ok.type = "button";
    ok.textContent = "OK";
    ok.addEventListener("click", () => dialog.remove());
    dialog.append(text, ok);
    document.body.append(dialog);
    ok.focus();
    this.FaultShown = dialog;
  }
}
