// SPDX-License-Identifier: GPL-3.0-or-later
// The runs in WebAssembly (web/core): the functions the module exports,
// what it calls in the page, and what advances it, so that the rest of the
// page sees runs with handlers, not a module. A paced run advances each
// animation frame by the steps its pace gives; a run at full pace works in
// slices between the frames. Each frame then draws what the run drew, and
// the handlers run between slices and frames.

import { WorkSliceSeconds } from "./pace";

export interface RunDisplay {
  ShowReadout(field: string, text: string): void;
  ShowInvertedPolarity(shown: boolean): void;
  ShowBackground(visible: boolean): void;
  ClearView(): void;
  TrailLine(fromColumn: number, fromRow: number, toColumn: number, toRow: number): void;
  ShowTrail(markerColumn: number, markerRow: number): void;
  ClearGraph(): void;
  MarkGapColumn(column: number): void;
  PlotVoltage(column: number, row: number): void;
  // A line of the runner's table of the run `run`.
  TableLine(run: number, line: string): void;
  Fault(message: string): void;
  // Whether the run goes at full pace, which no frame paces.
  FullPace(): boolean;
  // The steps of a paced frame, after a frame of `frameSeconds`.
  StepsForFrame(frameSeconds: number): number;
  // The steps of one advance at full pace.
  StepsOfAdvance(): number;
  // An advance's steps took `seconds` of work.
  Measured(steps: number, seconds: number): void;
  // Everything the frame's steps drew, on the screen.
  Present(): void;
}

interface CoreModule {
  page: unknown;
  ccall(name: string, returns: string | null, types: string[], args: unknown[], options?: { async: boolean }): unknown;
  UTF8ToString(address: number): string;
  _core_select_species(index: number): void;
  _core_set_voltage(position: number): void;
  _core_set_field(position: number): void;
  _core_set_pace(position: number): void;
  _core_set_mode(mode: number): void;
  _core_set_start_phase(hundredths: number): void;
  _core_keep_design_phase(): void;
  _core_start(): void;
  _core_request_stop(): void;
  _core_advance(budget: number, paused: number): number;
  _core_rest_mass_frequency_text(decimals: number): number;
  _core_field_text(): number;
}

declare function SynchroSpiralorCore(options?: object): Promise<CoreModule>;

export class Core {
  private Running = false;
  private Paused = false;
  private LastFrame = 0;
  private FrameRequested = false;
  private WorkPending = false;
  // Slices of work at full pace are tasks of their own, which the browser
  // runs between its frames and its input.
  private readonly WorkChannel = new MessageChannel();
  // Who waits for the end of the runs.
  private Waiting: (() => void)[] = [];

  private constructor(
    private readonly Module: CoreModule,
    private readonly Display: RunDisplay,
  ) {
    this.WorkChannel.port1.onmessage = () => this.Work();
  }

  static async Load(display: RunDisplay): Promise<Core> {
    const module = await SynchroSpiralorCore();
    module.page = {
      showReadout: (field: string, text: string) => display.ShowReadout(field, text),
      showInvertedPolarity: (shown: boolean) => display.ShowInvertedPolarity(shown),
      showBackground: (visible: boolean) => display.ShowBackground(visible),
      clearView: () => display.ClearView(),
      trailLine: (a: number, b: number, c: number, d: number) => display.TrailLine(a, b, c, d),
      showTrail: (column: number, row: number) => display.ShowTrail(column, row),
      clearGraph: () => display.ClearGraph(),
      markGapColumn: (column: number) => display.MarkGapColumn(column),
      plotVoltage: (column: number, row: number) => display.PlotVoltage(column, row),
      tableLine: (run: number, line: string) => display.TableLine(run, line),
      fault: (message: string) => display.Fault(message),
    };
    return new Core(module, display);
  }

  get IsRunning(): boolean {
    return this.Running;
  }

  SelectSpecies(index: number): void {
    this.Module._core_select_species(index);
  }
  SetVoltage(position: number): void {
    this.Module._core_set_voltage(position);
  }
  SetField(position: number): void {
    this.Module._core_set_field(position);
  }
  SetPace(position: number): void {
    this.Module._core_set_pace(position);
  }
  SetMode(index: number): void {
    this.Module._core_set_mode(index);
  }
  // In hundredths of a degree, or the design's phase when null.
  SetStartPhase(hundredths: number | null): void {
    if (hundredths === null) this.Module._core_keep_design_phase();
    else this.Module._core_set_start_phase(hundredths);
  }
  // A paused run waits at its next drawing step.
  SetPaused(paused: boolean): void {
    this.Paused = paused;
  }
  get IsPaused(): boolean {
    return this.Paused;
  }
  RequestStop(): void {
    this.Module._core_request_stop();
  }
  RestMassFrequencyText(decimals: number): string {
    return this.Module.UTF8ToString(this.Module._core_rest_mass_frequency_text(decimals));
  }
  FieldText(): string {
    return this.Module.UTF8ToString(this.Module._core_field_text());
  }

  // Starts a run, inside the one that goes on, if any. Resolves when no
  // run goes on any more.
  Run(): Promise<void> {
    this.Module._core_start();
    this.Running = true;
    return new Promise((resolve) => {
      this.Waiting.push(resolve);
      if (!this.FrameRequested) {
        this.LastFrame = 0;
        this.RequestFrame();
      }
    });
  }

  private RequestFrame(): void {
    this.FrameRequested = true;
    requestAnimationFrame(this.Frame);
  }

  // One animation frame: a paced run's steps of the frame, or the next
  // slice of work at full pace, then the drawing.
  private readonly Frame = (now: number): void => {
    this.FrameRequested = false;
    const frameSeconds = this.LastFrame > 0 ? Math.min(0.1, (now - this.LastFrame) / 1000) : 1 / 60;
    this.LastFrame = now;
    if (this.Running) {
      if (!this.Display.FullPace()) this.Advance(this.Display.StepsForFrame(frameSeconds));
      else if (!this.WorkPending) this.ScheduleWork();
    }
    this.Display.Present();
    if (this.Running) {
      this.RequestFrame();
    } else {
      const waiting = this.Waiting;
      this.Waiting = [];
      for (const resolve of waiting) resolve();
    }
  };

  private ScheduleWork(): void {
    this.WorkPending = true;
    this.WorkChannel.port2.postMessage(null);
  }

  // A slice of work at full pace; a paused run takes it up again at a frame.
  private Work(): void {
    this.WorkPending = false;
    if (!this.Running || !this.Display.FullPace()) return;
    const end = performance.now() + WorkSliceSeconds * 1000;
    do this.Advance(this.Display.StepsOfAdvance());
    while (this.Running && !this.Paused && performance.now() < end);
    if (this.Running && !this.Paused) this.ScheduleWork();
  }

  private Advance(steps: number): void {
    const started = performance.now();
    const ended = this.Module._core_advance(steps, this.Paused ? 1 : 0) !== 0;
    if (!this.Paused) this.Display.Measured(steps, (performance.now() - started) / 1000);
    if (ended) this.Running = false;
  }
}
