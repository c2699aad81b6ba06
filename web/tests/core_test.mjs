// SPDX-License-Identifier: GPL-3.0-or-later
// The page's core alone, in Node.js, without a browser and its frames: a
// paused run stays where it waits, START during a run nests as on the
// desktop, and a run that meets a value no longer finite ends with the
// desktop's words, nothing of the value shown.
//
// Usage: node core_test.mjs --core FILE --layout FILE --runner FILE, where
// the core is the module for the checks (web/tests/core_checks.cpp).

import test from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { createRequire } from "node:module";
import { Arguments, AssertSameTable, RunnerTable } from "./page_harness.mjs";

const { core, layout, runner } = Arguments();
const SynchroSpiralorCore = createRequire(import.meta.url)(resolve(core));
const { tables, languages } = JSON.parse(readFileSync(layout, "utf8"));
const { sliders } = tables;
const Synchronous = languages.de.modes.findIndex((mode) => mode.runnerName === "synchronous");

// A module at the window's start-up settings, at full pace, whose page
// functions keep what the runs hand over.
async function LoadCore() {
  const module = await SynchroSpiralorCore();
  const handed = { lines: [], faults: [], readouts: [], points: 0 };
  const nothing = () => {};
  module.page = {
    showReadout: (field, text) => handed.readouts.push([field, text]),
    showInvertedPolarity: nothing,
    showBackground: nothing,
    clearView: nothing,
    trailLine: nothing,
    showTrail: nothing,
    clearGraph: nothing,
    markGapColumn: nothing,
    plotVoltage: () => ++handed.points,
    tableLine: (run, line) => handed.lines.push({ run, line }),
    fault: (message) => handed.faults.push(message),
  };
  module._core_select_species(0);
  module._core_set_voltage(sliders.voltage.position);
  module._core_set_field(sliders.field.position);
  module._core_set_pace(sliders.pace.maximum);
  module._core_set_mode(0);
  return { module, handed };
}
// The table of run `run` as the page got it.
const TableOf = (handed, run) =>
  handed.lines
    .filter((line) => line.run === run)
    .map((line) => line.line)
    .join("");
const EndLineOf = (handed, run) => handed.lines.filter((line) => line.run === run && line.line.startsWith("#")).at(-1);
function RunToEnd(module) {
  while (module._core_advance(1_000_000, 0) === 0);
}

test("a paused run waits at its drawing step however often it is advanced", async () => {
  const { module, handed } = await LoadCore();
  module._core_start();
  assert.equal(module._core_advance(100_050, 0), 0);
  assert.equal(module._core_advance(100_000, 1), 0, "the run goes on to its next drawing step");
  const waiting = handed.points;
  for (let frame = 0; frame < 50; ++frame) assert.equal(module._core_advance(100_000, 1), 0);
  assert.equal(handed.points, waiting, "a waiting run plots nothing more");
  module._core_request_stop();
  RunToEnd(module);
  assert.match(EndLineOf(handed, 1).line, /stopped/);
});

test("START during a run runs a run inside it, after which the outer one ends on what it left", async () => {
  const { module, handed } = await LoadCore();
  // The synchronous machine's run is the shortest of the start-up settings.
  module._core_set_mode(Synchronous);
  module._core_start();
  module._core_advance(300_050, 0);
  module._core_start();
  RunToEnd(module);
  assert.equal(module._core_advance(1, 0), 1, "no run is open any more");
  // The inner run is a whole run of its own, row for row the runner's.
  const runnerTable = RunnerTable(runner, ["--mode", "synchronous"]);
  AssertSameTable(TableOf(handed, 2), runnerTable);
  // The outer run finished the step it was in, on the ion the inner run
  // had left beyond the edge: its loop test ended it there, with the
  // total time of the shared clock, one step later than the inner's.
  const inner = EndLineOf(handed, 2);
  const outer = EndLineOf(handed, 1);
  assert.ok(handed.lines.indexOf(outer) > handed.lines.indexOf(inner), "the outer run ends after the inner one");
  assert.equal(outer.line, `# end: steps=300051, total_time_us=${/total_time_us=(\S+)/.exec(inner.line)[1]}\n`);
  // Its rows are the runner's before the inner run began.
  const before = runnerTable.split("\n").filter((row, i) => i === 0 || parseInt(row, 10) < 300_050);
  AssertSameTable(TableOf(handed, 1).replace(outer.line, ""), before.join("\n") + "\n");
});

test("a run that meets a value no longer finite ends with the desktop's words", async () => {
  const { module, handed } = await LoadCore();
  // A particle of neither mass nor charge: its frequency, q / m0 * B, is
  // 0 / 0, an invalid operation on the desktop.
  module._core_checks_choose_particle(0, 0);
  module._core_start();
  RunToEnd(module);
  assert.deepEqual(handed.faults, ["Ungültige Gleitkommaoperation"]);
  assert.match(EndLineOf(handed, 1).line, /^# end: steps=\d+, stopped\n$/);
  for (const [field, text] of handed.readouts) assert.match(text, /^-?\d+\.\d+$/, `${field} shows ${text}`);
});
