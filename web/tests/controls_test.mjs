// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls in the page, in German over file://: the
// information page first, Pause and Weiter, Löschen, a slider moved during
// a run, START during a run, a change of machine during a run, the
// constants, and the keys: F2, F11, the zoom keys, and Tab to the hidden
// "Null" buttons, which the space bar presses.
//
// Usage: node controls_test.mjs --page FILE --runner FILE

import test from "node:test";
import assert from "node:assert/strict";
import {
  Arguments, AssertSameTable, DownloadedTable, FileAddress, LaunchBrowser, OpenPage, Readouts, RunnerTable,
  ServePage, WaitForRunEnd,
} from "./page_harness.mjs";

const { page: pagePath, runner } = Arguments();
const SevenSpaces = "       ";

const browser = await LaunchBrowser();
test.after(() => browser.close());

async function Open(query = "pace=full") {
  const opened = await OpenPage(browser, FileAddress(pagePath), `?lang=de&${query}`);
  opened.page.setDefaultTimeout(120_000);
  return opened;
}
const Shown = (page, name) => page.locator(`#${name}`).isVisible();
const Value = (page, name) => page.locator(`#${name}`).inputValue();
async function WaitForGapTransits(page, atLeast) {
  await page.waitForFunction(
    (most) => parseFloat(document.getElementById("Edit4").value.replace(",", ".")) >= most, atLeast, { polling: 50 });
}
// What the trajectory view, its marker and the voltage graph show.
const Views = (page) =>
  page.evaluate(() =>
    ["PaintBox1", "TrajectoryMarker", "PaintBox2"].map((name) => document.getElementById(name).toDataURL()));
// The header and the first `count` rows of a table.
const Head = (table, count) => table.split("\n").slice(0, count + 1).join("\n");
const RowCount = (table) => table.split("\n").filter((line) => /^\d/.test(line)).length;

test("the information page comes first and Zur Simulation leaves it", async () => {
  const { page, context, requests } = await Open();
  assert.ok(await Shown(page, "Panel4"));
  assert.ok(!(await Shown(page, "Button6")), "the simulation lies hidden behind the page");
  assert.deepEqual([await Value(page, "Edit2"), await Value(page, "Edit3"), await Value(page, "Edit6")], ["800", "1,5", "22,868"]);
  await page.getByRole("button", { name: "Zur Simulation" }).click();
  assert.ok(!(await Shown(page, "Panel4")));
  assert.ok(await Shown(page, "Button6"));
  assert.equal(await Value(page, "Edit6"), "22,87", "Löschen writes the frequency with 2 decimals");
  // A screen reader, and a check from outside, finds the readouts, the
  // sliders and the analysis table by the desktop's accessible names.
  assert.equal(await page.getByRole("textbox", { name: "Spiralorfrequenz (MHz)" }).inputValue(), "22,87");
  assert.equal(await page.getByRole("slider", { name: "Magnetfeld (Tesla)" }).inputValue(), "150");
  assert.equal(await page.getByRole("table", { name: "Spaltausgänge des Laufs", includeHidden: true }).count(), 1);
  assert.deepEqual(requests, []);
  await context.close();
});

test("Pause holds a run at its next drawing step, Weiter lets it go on, Löschen ends it", async () => {
  const { page, context } = await Open();
  await page.click("#Button8");
  await page.getByRole("button", { name: "START" }).click();
  await WaitForGapTransits(page, 2.5);
  await page.click("#Button7");
  assert.ok(await Shown(page, "Button5"));
  assert.ok(!(await Shown(page, "Button7")));
  await page.waitForTimeout(300);
  const held = await Readouts(page);
  const heldViews = await Views(page);
  await page.waitForTimeout(700);
  // The readouts change only at a gap exit; the graph gains a point every
  // tenth step, so a run that crept on would show there at once.
  assert.deepEqual(await Readouts(page), held, "a paused run shows nothing new");
  assert.deepEqual(await Views(page), heldViews, "a paused run draws nothing new");
  await page.getByRole("button", { name: "Weiter" }).click();
  await page.waitForFunction((before) => document.getElementById("Edit4").value !== before, held.Edit4);
  const energy = await Value(page, "Edit9");
  await page.getByRole("button", { name: "Löschen" }).click();
  await WaitForRunEnd(page);
  const cleared = await Readouts(page);
  for (const field of ["Edit1", "Edit4", "Edit5", "Edit7", "Edit8"]) assert.equal(cleared[field], SevenSpaces, field);
  assert.equal(cleared.Edit6, "22,87");
  assert.notEqual(cleared.Edit9, "", "the energy keeps its last value");
  assert.ok(energy.length > 0);
  await context.close();
});

test("a slider moved during a run: the rows before it are the runner's, those after are not", async () => {
  const { page, context } = await Open("mode=synchronous&pace=full");
  await page.click("#Button8");
  await page.click("#Button6");
  await WaitForGapTransits(page, 5.5);
  await page.click("#Button7");
  await page.waitForTimeout(300);
  const before = (await DownloadedTable(page)).text;
  const rowsBefore = RowCount(before);
  await page.focus("#ScrollBar2");
  await page.keyboard.press("ArrowRight");
  assert.equal(await Value(page, "Edit2"), "801");
  await page.keyboard.press("PageUp");
  assert.equal(await Value(page, "Edit2"), "811", "Page Up moves by the large change");
  await page.keyboard.press("PageDown");
  assert.equal(await Value(page, "Edit2"), "801");
  await page.click("#Button5");
  await WaitForRunEnd(page);
  const after = (await DownloadedTable(page)).text;
  const runner800 = RunnerTable(runner, ["--mode", "synchronous"]);
  AssertSameTable(Head(after, rowsBefore), Head(runner800, rowsBefore));
  assert.notEqual(after, runner800, "the run went on at 801 kV");
  await context.close();
});

test("START during a run starts a run afresh, inside the one that goes on", async () => {
  const { page, context } = await Open("pace=full");
  await page.click("#Button8");
  await page.getByRole("radio", { name: "synchron  ( SynchroSpiralor )" }).check();
  assert.equal((await page.locator("#Label25").textContent()), " synchron ");
  await page.click("#Button6");
  await WaitForGapTransits(page, 8.5);
  await page.click("#Button6");
  await WaitForRunEnd(page);
  AssertSameTable((await DownloadedTable(page)).text, RunnerTable(runner, ["--mode", "synchronous"]));
  await context.close();
});

test("the analysis copies the run's table tab-separated with the decimal comma and saves its charts", async () => {
  // The clipboard is granted to a page from a server, not from a file.
  const served = await ServePage(pagePath);
  const { page, context } = await OpenPage(browser, served.url, "?lang=de&mode=synchronous&pace=full&run=1", {
    permissions: ["clipboard-read", "clipboard-write"],
  });
  await WaitForRunEnd(page);
  await page.keyboard.press("F2");
  await page.click("#AnalysisCopy");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const [headings, ...rows] = copied.split("\n");
  const shownHeadings = await page.locator("#Analysis th").allTextContents();
  assert.equal(headings, shownHeadings.join("\t"));
  const runnerRows = RunnerTable(runner, ["--mode", "synchronous"])
    .split("\n")
    .filter((line) => /^\d/.test(line))
    .map((line) => line.split(",").map((cell) => cell.replace(".", ",")).join("\t"));
  assert.deepEqual(rows, [...runnerRows, ""], "a row a line, each ended by a newline");

  // The three charts, one above the other, as one picture.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#AnalysisSaveCharts")]);
  assert.equal(download.suggestedFilename(), "Auswertung.png");
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  const png = Buffer.concat(chunks);
  assert.equal(png.subarray(0, 8).toString("hex"), "89504e470d0a1a0a", "a PNG picture");
  const charts = await page.evaluate(() =>
    [...document.querySelectorAll("#Analysis canvas")].map((canvas) => [canvas.width, canvas.height]));
  assert.equal(charts.length, 3);
  assert.equal(png.readUInt32BE(16), charts[0][0], "as wide as a chart");
  assert.ok(png.readUInt32BE(20) > charts.reduce((sum, [, height]) => sum + height, 0), "all three and a heading");
  await context.close();
  await served.close();
});

test("a change of machine during a run ends it and clears the window", async () => {
  const { page, context } = await Open("mode=synchronous&pace=full");
  await page.click("#Button8");
  await page.click("#Button6");
  await WaitForGapTransits(page, 3.5);
  await page.getByRole("radio", { name: "konstant   ( klassisches Spiralor )" }).check();
  await WaitForRunEnd(page);
  assert.equal(await page.locator("#Label25").textContent(), " konstant ");
  assert.equal(await Value(page, "Edit4"), SevenSpaces);
  assert.equal(await Value(page, "Edit6"), "22,87", "Löschen's 2 decimals overwrite the button's 3");
  await context.close();
});

test("Konstanten covers the settings, the particles and the run's buttons until Schließen", async () => {
  const { page, context } = await Open();
  await page.click("#Button8");
  await page.click("#Button11");
  assert.ok(await Shown(page, "Image1"));
  for (const panel of ["Panel1", "Panel6", "Panel3"]) assert.ok(!(await Shown(page, panel)), panel);
  assert.ok(await Shown(page, "Panel2"), "the readouts stay in sight");
  await page.getByRole("button", { name: "Schließen" }).click();
  for (const panel of ["Panel1", "Panel6", "Panel3"]) assert.ok(await Shown(page, panel), panel);
  await context.close();
});

test("the keys: F2 the analysis, F11 full screen, the zoom keys, Tab and space to a Null button", async () => {
  const { page, context } = await Open();
  await page.click("#Button8");
  await page.keyboard.press("F2");
  assert.ok(await Shown(page, "Analysis"));
  await page.keyboard.press("F2");
  assert.ok(!(await Shown(page, "Analysis")));
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement === null);

  const width = () => page.evaluate(() => document.getElementById("Form1").getBoundingClientRect().width);
  const fitted = await width();
  await page.keyboard.press("Control+-");
  const smaller = await width();
  assert.ok(smaller < fitted, "Ctrl+Minus makes the window smaller");
  await page.keyboard.press("Control+=");
  assert.ok((await width()) > smaller, "Ctrl+= makes it larger again");
  await page.keyboard.press("Control+0");
  assert.equal(Math.round(await width()), Math.round(await page.evaluate(() => document.getElementById("Form1").offsetWidth)),
    "Ctrl+0 shows the designed size, which fits here");

  await page.focus("#ScrollBar3");
  let focused = "";
  for (let i = 0; i < 8 && focused !== "Button1"; ++i) {
    await page.keyboard.press("Tab");
    focused = await page.evaluate(() => document.activeElement.id);
  }
  assert.equal(focused, "Button1", "Tab reaches the hidden Null button of the voltage");
  await page.keyboard.press("Space");
  assert.equal(await Value(page, "Edit2"), "0");
  await page.waitForFunction(() => document.body.dataset.running === "1");
  await page.click("#Button12");
  await WaitForRunEnd(page);
  await context.close();
});
