// The inspector's rows from a set of the module's numbers: each number where it belongs, the
// walk in order, the cells in 16.16 and in cells.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeInspector from "../../web/inspector.js";
import facts from "./facts.js";
// Column 0 of the start view, as the module inspects it.
const ray = {
  column: 0, column_offset: 360, x: 557056, y: 557056, heading: 90, sine: 65536, cosine: 0, angle: 1260,
  column_entry: 539, column_tangent: 109002, column_slope: -109002, row_entry: 360, row_tangent: 39400,
  row_slope: -39400, code: 2, hit_x: 485503, hit_y: 458752, distance: 98304, height: 145, top: 28, bottom: 173,
  colour: 0x00ff00, examined: 3,
  cells: [
    { row: 7, column: 8, vertical: 0, cross_x: 537356, cross_y: 524288, code: 0 },
    { row: 7, column: 7, vertical: 1, cross_x: 524288, cross_y: 502554, code: 0 },
    { row: 6, column: 7, vertical: 0, cross_x: 485503, cross_y: 458752, code: 2 },
  ],
};
const rows = Object.fromEntries(RaymazeInspector.rows(ray, facts));

test("the rows, in the order the frame works them out", () => {
  assert.deepEqual(RaymazeInspector.rows(ray, facts).map(([name]) => name),
                   ["column", "ray angle", "tables", "eye", "walk", "hit", "distance", "height", "span", "colour"]);
});

test("each number in its row", () => {
  const cases = [
    ["column", "0 of 0..319"],
    ["ray angle", "1260 tenths = 10 &times; heading 90 + column_angle_table[0] 360, wrapped"],
    ["tables", "sin 65536, cos 0 of the heading; tan_table[539] = 109002 (slope across a column -109002), " +
               "tan_table[360] = 39400 (slope across a row -39400)"],
    ["eye", "(557056, 557056) = (8.5000, 8.5000) cells"],
    ["hit", "wall 2 at (485503, 458752) = (7.4082, 7.0000) cells"],
    ["distance", "98304 = 1.5000 cells along the view direction"],
    ["height", "145 pixels: 14286848 / 98304, at most 200"],
    ["span", "rows 28 to 173"],
    ["colour", "#00ff00 for wall 2"],
  ];
  for (const [name, text] of cases) assert.equal(rows[name], text, name);
});

test("the walk lists every cell examined, in order, by the walk that entered it", () => {
  assert.equal(rows.walk,
    "<ol><li>row walk: row 7, column 8, entered at (537356, 524288): empty</li>" +
    "<li>column walk: row 7, column 7, entered at (524288, 502554): empty</li>" +
    "<li>row walk: row 6, column 7, entered at (485503, 458752): wall 2</li></ol>");
});

test("a colour keeps its six digits", () => {
  const blue = Object.fromEntries(RaymazeInspector.rows({ ...ray, colour: 0x0000ff, code: 3 }, facts));
  assert.equal(blue.colour, "#0000ff for wall 3");
});

test("the rows as a table, each name the header of its row", () => {
  assert.equal(RaymazeInspector.html([["a", "1"], ["b", "<i>2</i>"]]),
               '<table><tr><th scope="row">a</th><td>1</td></tr><tr><th scope="row">b</th><td><i>2</i></td></tr></table>');
});

test("the summary says cells and pixels, none of the program's own numbers", () => {
  const summary = Object.fromEntries(RaymazeInspector.summary(ray, facts));
  assert.deepEqual(Object.keys(summary), ["column", "hit", "distance", "height", "span", "colour"]);
  assert.equal(summary.hit, "wall 2 (row 6, column 7) at (7.41, 7.00) cells");
  assert.equal(summary.distance, "1.50 cells along the view direction");
  assert.equal(summary.height, "145 pixels");
  // No 16.16 number (five digits or more) is in any row.
  for (const [name, text] of Object.entries(summary)) assert.doesNotMatch(text, /\d{5}/, name);
});
