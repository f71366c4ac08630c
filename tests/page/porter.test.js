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

test("the answer in words first: each line's first sentence and any question asked", () => {
  const cases = [
    ["all 12 frames agree", "all 12 frames agree"],
    ["frames 1 to 5 agree; frame 6 (keys U): with the state right, column 160 differs first. This program's ray, at " +
     "900 tenths of a degree, hits wall 1 at (556656, 65536), distance 460020 (7.0193 cells).\nNo known rule explains " +
     "it. The nearest, this program's with the 16.16 product truncated, parts from yours at frame 6, column 160.",
     "frames 1 to 5 agree; frame 6 (keys U): with the state right, column 160 differs first. No known rule explains it."],
    ["frame 1 (keys U): the state differs. This program's X Y HEADING REMAINDER are 557056 551806 90 0.\nNo known rule " +
     "explains it. The nearest parts at frame 1 by its state. Yours moves otherwise from the walk's first frame: is " +
     "this the right walk?",
     "frame 1 (keys U): the state differs. No known rule explains it. Yours moves otherwise from the walk's first " +
     "frame: is this the right walk?"],
  ];
  for (const [said, words] of cases) assert.equal(RaymazePorter.inWords(said), words);
});

test("one line broken: the middle frame's spans, its middle column three rows higher", () => {
  const spans = (k, top) => `${k} spans ${Array.from({ length: 320 }, (_, c) => `${c === 160 ? top : 50} 150 1`).join(" ")}`;
  const lines = ["1 0000abcd 1 2 3 0", spans(1, 50), "2 0000abcd 1 2 3 0", spans(2, 50), "3 0000abcd 1 2 3 0",
                 spans(3, 50), ""].join("\n");
  const broken = RaymazePorter.broken(lines, { columns: 320 }).split("\n");
  assert.equal(broken[3], spans(2, 47));
  assert.deepEqual(broken.filter((_, i) => i !== 3), lines.split("\n").filter((_, i) => i !== 3));
});
