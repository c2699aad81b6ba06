// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis's three charts over the gap transits of the run: the kinetic
// energy with the energy each crossing gained (or lost) as bars on an axis
// of their own at the right, the RF phase with the braking region beyond
// ±90° shaded, and the voltage's frequency with the ion's own revolution
// frequency dotted beside it; each in the colour of the run's machine,
// headed by its column's heading. They are saved as one picture.

const Width = 360;
const Height = 170;
const Margin = { left: 48, right: 8, top: 22, bottom: 22 };
// The energy chart's right margin, which holds the gain's axis.
const GainMargin = 40;
const Axis = "#404040";
const ChartFont = `"Liberation Sans", Arial, sans-serif`;
const Braking = "#e8e0e0";

interface Series {
  column: string;
  dotted: boolean;
}

interface Chart {
  title: string[];
  series: Series[];
  // The value range shown, or none for the data's own, from zero if
  // `fromZero`.
  range?: [number, number];
  fromZero?: boolean;
  shade?: (value: number) => boolean;
  // The column drawn as bars beneath the line, on an axis at the right.
  bars?: string;
}

// Round steps for an axis from `low` to `high`.
function Ticks(low: number, high: number): number[] {
  const span = high - low || 1;
  const step = 10 ** Math.floor(Math.log10(span / 4));
  const nice = [1, 2, 5, 10].map((f) => f * step).find((s) => span / s <= 5) ?? step * 10;
  const ticks = [];
  for (let t = Math.ceil(low / nice) * nice; t <= high + 1e-9; t += nice) ticks.push(Number(t.toPrecision(12)));
  return ticks;
}

export class AnalysisCharts {
  readonly Root: HTMLElement;
  private readonly Canvases: HTMLCanvasElement[] = [];
  private readonly Charts: Chart[];

  constructor(
    private readonly Columns: string[],
    headings: string[],
    private readonly Separator: string,
  ) {
    const heading = (column: string) => headings[Columns.indexOf(column)].replace(/-\n/g, "").replace(/\s*\n\s*/g, " ");
    this.Charts = [
      {
        title: [heading("kinetic_energy_mev"), heading("energy_gain_mev")],
        series: [{ column: "kinetic_energy_mev", dotted: false }],
        fromZero: true,
        bars: "energy_gain_mev",
      },
      {
        title: [heading("rf_phase_deg")],
        series: [{ column: "rf_phase_deg", dotted: false }],
        range: [-180, 180],
        shade: (phase) => Math.abs(phase) > 90,
      },
      {
        title: [heading("frequency_mhz"), heading("revolution_frequency_mhz")],
        series: [
          { column: "frequency_mhz", dotted: false },
          { column: "revolution_frequency_mhz", dotted: true },
        ],
      },
    ];
    this.Root = document.createElement("div");
    this.Root.className = "analysis-charts";
    for (const chart of this.Charts) {
      const canvas = document.createElement("canvas");
      canvas.width = Width * 2;
      canvas.height = Height * 2;
      canvas.style.width = `${Width}px`;
      canvas.style.height = `${Height}px`;
      canvas.setAttribute("role", "img");
      canvas.setAttribute("aria-label", chart.title.join(", "));
      this.Canvases.push(canvas);
      this.Root.append(canvas);
    }
  }

  // The energy each crossing gained as bars in a tint of `ink`, from the
  // zero of their own axis at the right of the plotting area.
  private DrawBars(c: CanvasRenderingContext2D, column: string, rows: string[][], transits: number[], ink: string,
    area: { left: number; right: number; top: number; bottom: number; xHigh: number }): void {
    const gains = rows.map((row) => parseFloat(row[this.Columns.indexOf(column)]) || 0);
    // The axis from round numbers below and above every gain.
    const least = Math.min(0, ...gains);
    const most = Math.max(0, ...gains);
    const rough = Ticks(least, most);
    const step = rough.length > 1 ? rough[1] - rough[0] : Math.max(most - least, 1e-3);
    const low = Math.floor(least / step + 1e-9) * step;
    const high = Math.max(low + step, Math.ceil(most / step - 1e-9) * step);
    const ticks = Ticks(low, high);
    const y = (v: number) => area.bottom - ((area.bottom - area.top) * (v - low)) / (high - low);
    const x = (t: number) => area.left + ((area.right - area.left) * t) / area.xHigh;
    // Each bar as wide as a half turn leaves it, at least a pixel.
    const width = Math.max(1, (0.6 * (area.right - area.left)) / (2 * area.xHigh));
    c.save();
    c.globalAlpha = 0.35;
    c.fillStyle = ink;
    gains.forEach((gain, row) => c.fillRect(x(transits[row]) - width / 2, Math.min(y(gain), y(0)), width, Math.abs(y(0) - y(gain))));
    c.restore();
    c.fillStyle = Axis;
    c.textAlign = "left";
    for (const tick of ticks) c.fillText(String(tick).replace(".", this.Separator), area.right + 4, y(tick) + 4);
  }

  // The three charts on a white ground, one above the other, headed by
  // `heading` and `status`, as a PNG picture.
  Picture(heading: string, status: string): Promise<Blob | null> {
    const scale = this.Canvases[0].width / Width;
    const top = 56;
    const picture = document.createElement("canvas");
    picture.width = Width * scale;
    picture.height = (top + Height * this.Canvases.length) * scale;
    const c = picture.getContext("2d") as CanvasRenderingContext2D;
    c.fillStyle = "#ffffff";
    c.fillRect(0, 0, picture.width, picture.height);
    c.scale(scale, scale);
    c.fillStyle = "#000000";
    c.font = `bold 16px ${ChartFont}`;
    c.fillText(heading, 8, 22, Width - 16);
    c.font = `12px ${ChartFont}`;
    c.fillText(status, 8, 44, Width - 16);
    this.Canvases.forEach((canvas, i) => c.drawImage(canvas, 0, top + i * Height, Width, Height));
    return new Promise((resolve) => picture.toBlob(resolve, "image/png"));
  }

  Draw(rows: string[][], ink: string): void {
    const transits = rows.map((row) => parseFloat(row[this.Columns.indexOf("gap_transits")]));
    this.Charts.forEach((chart, i) => this.DrawChart(this.Canvases[i], chart, rows, transits, ink));
  }

  private DrawChart(canvas: HTMLCanvasElement, chart: Chart, rows: string[][], transits: number[], ink: string): void {
    const c = canvas.getContext("2d") as CanvasRenderingContext2D;
    c.setTransform(2, 0, 0, 2, 0, 0);
    c.clearRect(0, 0, Width, Height);
    c.font = `11px ${ChartFont}`;
    c.fillStyle = Axis;
    c.fillText(chart.title.join(" · "), Margin.left, 13);
    const values = chart.series.map((s) => rows.map((row) => parseFloat(row[this.Columns.indexOf(s.column)])));
    const all = values.flat().filter((v) => Number.isFinite(v));
    if (rows.length === 0 || all.length === 0) return;
    const least = Math.min(...all);
    const most = Math.max(...all);
    const room = (most - least) * 0.05 || Math.abs(most) * 0.01 || 1;
    const [low, high] = chart.range ?? (chart.fromZero ? [Math.min(0, least), most + room] : [least - room, most + room]);
    const xHigh = Math.max(1, ...transits);
    const left = Margin.left;
    const right = Width - (chart.bars ? GainMargin : Margin.right);
    const top = Margin.top;
    const bottom = Height - Margin.bottom;
    const x = (t: number) => left + ((right - left) * t) / xHigh;
    const y = (v: number) => bottom - ((bottom - top) * (v - low)) / (high - low || 1);
    if (chart.bars) this.DrawBars(c, chart.bars, rows, transits, ink, { left, right, top, bottom, xHigh });
    if (chart.shade) {
      c.fillStyle = Braking;
      c.fillRect(left, top, right - left, y(90) - top);
      c.fillRect(left, y(-90), right - left, bottom - y(-90));
    }
    c.strokeStyle = Axis;
    c.lineWidth = 1;
    c.strokeRect(left, top, right - left, bottom - top);
    c.fillStyle = Axis;
    c.textAlign = "right";
    for (const tick of Ticks(low, high)) c.fillText(String(tick).replace(".", this.Separator), left - 4, y(tick) + 4);
    c.textAlign = "center";
    for (const tick of Ticks(0, xHigh)) c.fillText(String(tick).replace(".", this.Separator), x(tick), bottom + 14);
    c.textAlign = "left";
    chart.series.forEach((series, i) => {
      c.strokeStyle = ink;
      c.fillStyle = ink;
      c.lineWidth = 1.5;
      c.setLineDash(series.dotted ? [2, 3] : []);
      c.beginPath();
      values[i].forEach((v, row) => (row === 0 ? c.moveTo(x(transits[row]), y(v)) : c.lineTo(x(transits[row]), y(v))));
      c.stroke();
      if (!series.dotted) for (const [row, v] of values[i].entries()) c.fillRect(x(transits[row]) - 1.5, y(v) - 1.5, 3, 3);
    });
    c.setLineDash([]);
  }
}
