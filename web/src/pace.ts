// SPDX-License-Identifier: GPL-3.0-or-later
// How many steps a run takes. The desktop paces a run by busy work, 2 n + 1
// evaluations of its delay per step for a delay count n; the page does no
// busy work and instead gives each frame the steps the desktop would take in
// that time at that pace. At full pace (n = 0) the run works in slices
// between the frames for as long as the device lets it.

// One evaluation of the desktop's delay, as web/bench/page_bench.mjs
// measures it natively (the figure the README quotes).
export const DesktopDelayEvaluationSeconds = 350e-9;
// The most a paced frame may work, leaving the rest of it to drawing.
const WorkPerFrameSeconds = 0.011;
// A slice of work at full pace, after which the browser may draw a frame
// and run the handlers; and the share of it one advance takes, so that a
// slice ends close to its time however fast the device is.
export const WorkSliceSeconds = 0.01;
const AdvanceSeconds = 0.002;

export class FramePace {
  // Steps per second the run managed while it worked, measured as it goes.
  private StepsPerWorkSecond = 200_000;

  // The steps of a frame of `frameSeconds` for a delay count `delayCount`
  // above 0.
  StepsFor(delayCount: number, frameSeconds: number): number {
    const most = this.StepsWithin(WorkPerFrameSeconds);
    const paced = frameSeconds / ((2 * delayCount + 1) * DesktopDelayEvaluationSeconds);
    return Math.max(1, Math.min(most, Math.round(paced)));
  }
  // The steps of one advance at full pace.
  StepsOfAdvance(): number {
    return this.StepsWithin(AdvanceSeconds);
  }

  // `steps` took `seconds` of work.
  Measured(steps: number, seconds: number): void {
    if (steps < 1000 || seconds <= 0) return;
    const rate = steps / seconds;
    this.StepsPerWorkSecond = 0.7 * this.StepsPerWorkSecond + 0.3 * rate;
  }

  private StepsWithin(seconds: number): number {
    return Math.max(1, Math.round(this.StepsPerWorkSecond * seconds));
  }
}
