// SPDX-License-Identifier: GPL-3.0-or-later
// The functions the run calls in the page: each hands its arguments to the
// page's bridge (web/src/core_bridge.ts), which the page sets as Module.page
// before it starts a run.
mergeInto(LibraryManager.library, {
  page_show_readout: function (field, text, length) {
    Module.page.showReadout(UTF8ToString(field), UTF8ToString(text, length));
  },
  page_show_inverted_polarity: function (shown) {
    Module.page.showInvertedPolarity(shown !== 0);
  },
  page_show_background: function (visible) {
    Module.page.showBackground(visible !== 0);
  },
  page_clear_view: function () {
    Module.page.clearView();
  },
  page_trail_line: function (fromColumn, fromRow, toColumn, toRow) {
    Module.page.trailLine(fromColumn, fromRow, toColumn, toRow);
  },
  page_show_trail: function (markerColumn, markerRow) {
    Module.page.showTrail(markerColumn, markerRow);
  },
  page_clear_graph: function () {
    Module.page.clearGraph();
  },
  page_mark_gap_column: function (column) {
    Module.page.markGapColumn(column);
  },
  page_plot_voltage: function (column, row) {
    Module.page.plotVoltage(column, row);
  },
  page_table_line: function (run, line, length) {
    Module.page.tableLine(run, UTF8ToString(line, length));
  },
  page_fault: function (message, length) {
    Module.page.fault(UTF8ToString(message, length));
  },
});
