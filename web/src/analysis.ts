// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of the last run (F2): the table of its gap exits as the
// runner writes it, saved as the runner's CSV, copied as tab-separated text
// for a spreadsheet. It follows the run while it goes; a run started inside
// another is shown alone, and should the outer run go on reporting gap exits
// after it, the analysis follows the outer run again.

import { AnalysisCharts } from "./analysis_charts";
import { Language } from "./layout";

export class Analysis {
  readonly Root: HTMLElement;
  private readonly Body: HTMLTableSectionElement;
  private readonly Status: HTMLElement;
  // The open runs' tables and the one shown, as the runner writes them:
  // the header line, a line per gap exit, then the end line once it has
  // ended; with the colour of the run's machine.
  private readonly Tables = new Map<number, { lines: string[]; ink: string }>();
  private ShownRun: number | null = null;
  // Runs begun before the last clear are no longer shown, nor kept.
  private FirstKeptRun = 0;
  private LatestRun = 0;
  private ShownRows = 0;
  private readonly Charts: AnalysisCharts;
  private ChartedRows = -1;
  // The colour of the machine of the next run.
  private NextInk = "#000000";

  constructor(
    private readonly Words: Language,
    private readonly Separator: string,
    columns: string[],
  ) {
    const word = (german: string) => Words.words[german] ?? german;
    this.Root = document.createElement("section");
    this.Root.id = "Analysis";
    this.Root.hidden = true;
    this.Root.setAttribute("role", "dialog");
    this.Root.setAttribute("aria-label", word("Auswertung"));
    const heading = document.createElement("h2");
    heading.textContent = word("Auswertung");
    this.Status = document.createElement("p");
    this.Status.textContent = word("START beginnt einen Lauf; die Auswertung folgt ihm.");
    const buttons = document.createElement("div");
    buttons.className = "analysis-buttons";
    const button = (id: string, german: string, act: () => void) => {
      const element = document.createElement("button");
      element.type = "button";
      element.id = id;
      element.textContent = word(german);
      element.addEventListener("click", act);
      buttons.append(element);
    };
    button("AnalysisSave", "Messwerte speichern…", () => this.Save());
    button("AnalysisSaveCharts", "Diagramme als PNG-Bild (*.png)", () => void this.SaveCharts());
    button("AnalysisCopy", "Kopieren", () => void this.Copy());
    button("AnalysisClose", "Schließen", () => this.Show(false));
    const scroller = document.createElement("div");
    scroller.className = "analysis-table";
    const table = document.createElement("table");
    table.setAttribute("aria-label", word("Spaltausgänge des Laufs"));
    const head = table.createTHead().insertRow();
    for (const heading of Words.tableHeadings) {
      const cell = document.createElement("th");
      cell.textContent = heading.replace(/-\n/g, "").replace(/\s*\n\s*/g, " ");
      head.append(cell);
    }
    this.Body = table.createTBody();
    scroller.append(table);
    this.Charts = new AnalysisCharts(columns, Words.tableHeadings, Separator);
    this.Root.append(heading, this.Status, buttons, this.Charts.Root, scroller);
  }

  get IsShown(): boolean {
    return !this.Root.hidden;
  }
  Show(shown: boolean): void {
    this.Root.hidden = !shown;
    if (shown) {
      this.Present();
      (this.Root.querySelector("#AnalysisClose") as HTMLElement).focus();
    }
  }

  // A line of the table of `run`, which starts its table with the header
  // line and ends it with the end line.
  Line(run: number, line: string): void {
    if (run < this.FirstKeptRun) return;
    let table = this.Tables.get(run);
    if (!table) {
      table = { lines: [], ink: this.NextInk };
      this.Tables.set(run, table);
      this.LatestRun = Math.max(this.LatestRun, run);
      this.Follow(run);
    } else if (!line.startsWith("#") && run !== this.ShownRun) {
      this.Follow(run);
    }
    table.lines.push(line);
    if (!line.startsWith("#")) return;
    if (run === this.ShownRun) this.Status.textContent = line.replace(/^# /, "").trim();
    else this.Tables.delete(run);
  }
  // The next run is one of the machine `mode`.
  SetMachine(mode: number): void {
    this.NextInk = this.Words.modes[mode].ink;
  }
  // Nothing is shown until the next run starts.
  Clear(): void {
    this.Tables.clear();
    this.FirstKeptRun = this.LatestRun + 1;
    this.ShownRun = null;
    this.Forget();
  }
  // The table of `run` is shown from now on; one shown before whose run has
  // ended is let go.
  private Follow(run: number): void {
    const before = this.ShownRun !== null ? this.Tables.get(this.ShownRun) : undefined;
    if (before && before.lines[before.lines.length - 1].startsWith("#")) this.Tables.delete(this.ShownRun as number);
    this.ShownRun = run;
    this.Forget();
  }
  private Forget(): void {
    this.ShownRows = 0;
    this.ChartedRows = -1;
    this.Body.replaceChildren();
    this.Status.textContent = this.Words.words["Kein Lauf"] ?? "Kein Lauf";
  }
  private get Lines(): string[] {
    return (this.ShownRun !== null && this.Tables.get(this.ShownRun)?.lines) || [];
  }

  // The rows gained since the last frame, while the table is shown.
  Present(): void {
    if (this.Root.hidden) return;
    const rows = this.RowCells();
    for (let i = this.ShownRows; i < rows.length; ++i) {
      const row = this.Body.insertRow();
      for (const cell of rows[i]) row.insertCell().textContent = cell.replace(".", this.Separator);
    }
    this.ShownRows = rows.length;
    if (this.ChartedRows !== rows.length) {
      this.ChartedRows = rows.length;
      this.Charts.Draw(rows, this.Tables.get(this.ShownRun as number)?.ink ?? this.NextInk);
    }
  }

  // The runner's CSV of the run so far.
  Csv(): string {
    return this.Lines.join("");
  }

  private RowCells(): string[][] {
    return this.Lines.filter((line, i) => i > 0 && !line.startsWith("#")).map((line) => line.trimEnd().split(","));
  }

  private Save(): void {
    this.Download(new Blob([this.Csv()], { type: "text/csv" }), "csv");
  }
  private async SaveCharts(): Promise<void> {
    this.Present();
    const heading = this.Words.words["Auswertung"] ?? "Auswertung";
    const picture = await this.Charts.Picture(heading, this.Status.textContent ?? "");
    if (picture) this.Download(picture, "png");
  }
  private Download(file: Blob, extension: string): void {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = `${this.Words.words["Auswertung"] ?? "Auswertung"}.${extension}`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // Tab-separated with the shown headings, as the desktop copies it.
  TabSeparated(): string {
    const rows = this.RowCells().map((cells) => cells.map((cell) => cell.replace(".", this.Separator)).join("\t"));
    // A heading set over several lines in the window is one cell's text.
    const headings = this.Words.tableHeadings.map((heading) => heading.replace(/-\n/g, "").replace(/\s*\n\s*/g, " "));
    const lines = [headings.join("\t"), ...rows];
    return lines.join("\n") + "\n";
  }

  private async Copy(): Promise<void> {
    try {
      await navigator.clipboard.writeText(this.TabSeparated());
    } catch {
      // A page opened from a file may not write the clipboard; nothing is lost.
    }
  }
}
