// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory view and the voltage graph. A run hands them its drawing
// as it goes; they keep it and put it on the screen once a frame, when the
// run gives the browser its turn.

import { Tables } from "./layout";

type ViewStyle = Tables["views"];

// The view over the dee picture: a trail picture that starts as the dees
// and collects the run's segments, shown with the marker over it, or
// nothing, which shows what lies below. The trail picture is the view's own
// canvas, shown or hidden, and the marker a small canvas over it that moves,
// so that a frame draws only what changed, never the whole picture again.
export class TrajectoryView {
  private readonly Trail: CanvasRenderingContext2D;
  private readonly Marker: HTMLCanvasElement;
  // From the marker's centre to its canvas's edges, in the view's pixels.
  private readonly MarkerReach: number;
  private PendingSegments: number[] = [];
  private MarkerAt: [number, number] | null = null;
  private Shown = false;
  private Changed = false;

  constructor(
    canvas: HTMLCanvasElement,
    private readonly Background: HTMLImageElement,
    private readonly Style: ViewStyle,
  ) {
    const resolution = canvas.width / parseInt(canvas.style.width, 10);
    this.Trail = canvas.getContext("2d") as CanvasRenderingContext2D;
    this.Trail.scale(resolution, resolution);
    const pen = Style.markerPenWidth;
    this.MarkerReach = Style.markerRadius + pen;
    const side = 2 * this.MarkerReach;
    this.Marker = document.createElement("canvas");
    this.Marker.id = "TrajectoryMarker";
    this.Marker.width = side * resolution;
    this.Marker.height = side * resolution;
    this.Marker.style.left = canvas.style.left;
    this.Marker.style.top = canvas.style.top;
    this.Marker.style.width = `${side}px`;
    this.Marker.style.height = `${side}px`;
    canvas.after(this.Marker);
    const marker = this.Marker.getContext("2d") as CanvasRenderingContext2D;
    marker.scale(resolution, resolution);
    marker.beginPath();
    marker.arc(this.MarkerReach, this.MarkerReach, Style.markerRadius - pen / 2, 0, 2 * Math.PI);
    marker.fillStyle = Style.markerFill;
    marker.fill();
    marker.lineWidth = pen;
    marker.strokeStyle = Style.markerOutline;
    marker.stroke();
    this.Show();
  }

  // The trail picture becomes the dee picture again.
  RestoreTrail(): void {
    this.PendingSegments = [];
    const draw = () => {
      const { width, height } = this.Trail.canvas;
      this.Trail.save();
      this.Trail.setTransform(1, 0, 0, 1, 0, 0);
      this.Trail.clearRect(0, 0, width, height);
      this.Trail.drawImage(this.Background, 0, 0, width, height);
      this.Trail.restore();
    };
    if (this.Background.complete) draw();
    else this.Background.addEventListener("load", draw, { once: true });
  }
  // A segment from one point to the next, the end point excluded as the
  // desktop's line has it: the next segment starts there.
  Line(fromColumn: number, fromRow: number, toColumn: number, toRow: number): void {
    this.PendingSegments.push(fromColumn, fromRow, toColumn, toRow);
  }
  ShowTrail(markerColumn: number, markerRow: number): void {
    this.MarkerAt = [markerColumn, markerRow];
    this.Shown = true;
    this.Changed = true;
  }
  Clear(): void {
    this.Shown = false;
    this.MarkerAt = null;
    this.Changed = true;
  }

  // Puts what the run drew since the last frame on the screen.
  Present(): void {
    if (this.PendingSegments.length > 0) {
      const context = this.Trail;
      context.strokeStyle = this.Style.trail;
      context.lineWidth = 1;
      context.lineCap = "butt";
      context.beginPath();
      const s = this.PendingSegments;
      for (let i = 0; i < s.length; i += 4) {
        context.moveTo(s[i] + 0.5, s[i + 1] + 0.5);
        context.lineTo(s[i + 2] + 0.5, s[i + 3] + 0.5);
      }
      context.stroke();
      this.PendingSegments = [];
    }
    if (!this.Changed) return;
    this.Changed = false;
    this.Show();
  }

  private Show(): void {
    this.Trail.canvas.style.visibility = this.Shown ? "visible" : "hidden";
    this.Marker.style.visibility = this.Shown && this.MarkerAt ? "visible" : "hidden";
    if (!this.MarkerAt) return;
    const [column, row] = this.MarkerAt;
    this.Marker.style.transform = `translate(${column - this.MarkerReach}px, ${row - this.MarkerReach}px)`;
  }
}

function Rgba(hex: string): number {
  const value = parseInt(hex.slice(1), 16);
  // ImageData's bytes are red, green, blue, alpha; read as one little-endian word.
  return (0xff << 24) | ((value & 0xff) << 16) | (value & 0xff00) | ((value >> 16) & 0xff);
}

// The graph's points and gap lines, a pixel each, over the strip below it.
export class VoltageGraph {
  private readonly Context: CanvasRenderingContext2D;
  private readonly Image: ImageData;
  private readonly Pixels: Uint32Array;
  private readonly VoltageInk: number;
  private readonly GapInk: number;
  // The columns changed since the last frame, from the first to the last.
  private FirstChanged: number;
  private LastChanged: number;

  constructor(
    canvas: HTMLCanvasElement,
    private readonly Style: ViewStyle,
  ) {
    this.Context = canvas.getContext("2d") as CanvasRenderingContext2D;
    this.Image = this.Context.createImageData(canvas.width, canvas.height);
    this.Pixels = new Uint32Array(this.Image.data.buffer);
    this.VoltageInk = Rgba(Style.voltage);
    this.GapInk = Rgba(Style.gapLine);
    this.FirstChanged = 0;
    this.LastChanged = this.Image.width - 1;
  }

  Clear(): void {
    this.Pixels.fill(0);
    this.ColumnChanged(0);
    this.ColumnChanged(this.Image.width - 1);
  }
  MarkGapColumn(column: number): void {
    const width = this.Image.width;
    if (column < 0 || column >= width) return;
    for (let row = this.Style.gapLineTop; row < this.Style.gapLineBottom; ++row) this.Pixels[row * width + column] = this.GapInk;
    this.ColumnChanged(column);
  }
  PlotVoltage(column: number, row: number): void {
    const { width, height } = this.Image;
    if (column < 0 || column >= width || row < 0 || row >= height) return;
    this.Pixels[row * width + column] = this.VoltageInk;
    this.ColumnChanged(column);
  }
  // Only the columns that changed go to the screen.
  Present(): void {
    if (this.FirstChanged > this.LastChanged) return;
    const width = this.LastChanged - this.FirstChanged + 1;
    this.Context.putImageData(this.Image, 0, 0, this.FirstChanged, 0, width, this.Image.height);
    this.FirstChanged = this.Image.width;
    this.LastChanged = -1;
  }

  private ColumnChanged(column: number): void {
    this.FirstChanged = Math.min(this.FirstChanged, column);
    this.LastChanged = Math.max(this.LastChanged, column);
  }
}
