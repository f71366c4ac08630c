// The port check's table of a column's spans: this program's beside theirs, and theirs said to
// be missing where their lines gave no spans.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazePorter from "../../web/porter.js";

test("a column's spans, this program's beside theirs, three numbers a column", () => {
  const parting = { ours: [1, 2, 3, 10, 20, 1], theirs: [1, 2, 3, 11, 20, 2] };
  assert.deepEqual(RaymazePorter.spanRows(parting, 1),
                   [["first row", 10, 11], ["last row", 20, 20], ["wall code", 1, 2]]);
  assert.deepEqual(RaymazePorter.spanRows({ ...parting, theirs: null }, 0),
                   [["first row", 1, null], ["last row", 2, null], ["wall code", 3, null]]);
});
