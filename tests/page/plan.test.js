// The plan's shapes from a set of the module's numbers: walls where the map has them, each ray
// from the eye to its hit, the chosen ray's grid walk, the face it hits and the eye.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazePlan from "../../web/plan.js";

import programFacts from "./facts.js";

const ONE = programFacts.fixed_one;
// A map of four cells a side, in the program's numbers.
const facts = { ...programFacts, map_size: 4 };
const palette = { floor: 0x2c2c2c, ink: 0xe8e8e8, mark: 0xffc400, second: 0x00d8ff };
const rgba = RaymazePlan.rgba;
// A 4 by 4 map, 20 plan pixels a cell: a red wall at row 0, column 1 and a green one at row 3,
// column 2; the rest empty.
const cells = [-1, 0xff0000, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x00ff00, -1];
const player = { x: 1.5 * ONE, y: 2.25 * ONE, heading: 90 };
// A ray north from the eye: across the horizontal line y = 2 into row 1, then y = 1 into row 0,
// whose cell at column 1 is the red wall hit on its lower face.
const northRay = {
  hit_x: 1.5 * ONE, hit_y: 1 * ONE,
  cells: [{ row: 1, column: 1, vertical: 0, cross_x: 1.5 * ONE, cross_y: 2 * ONE, code: 0 },
          { row: 0, column: 1, vertical: 0, cross_x: 1.5 * ONE, cross_y: 1 * ONE, code: 1 }],
};
// A ray east-south-east: across x = 2 into column 2 of row 2, then y = 3 into row 3, column 2,
// the green wall hit on its upper face; then a ray whose last crossing is vertical.
const sideRay = {
  hit_x: 2.75 * ONE, hit_y: 3 * ONE,
  cells: [{ row: 2, column: 2, vertical: 1, cross_x: 2 * ONE, cross_y: 2.5 * ONE, code: 0 },
          { row: 3, column: 2, vertical: 0, cross_x: 2.75 * ONE, cross_y: 3 * ONE, code: 2 }],
};
const eastRay = {
  hit_x: 3 * ONE, hit_y: 2.5 * ONE,
  cells: [{ row: 2, column: 2, vertical: 1, cross_x: 2 * ONE, cross_y: 2.4 * ONE, code: 0 },
          { row: 2, column: 3, vertical: 1, cross_x: 3 * ONE, cross_y: 2.5 * ONE, code: 1 }],
};
const hits = [{ cell: 1, x: 1.5 * ONE, y: 1 * ONE }, { cell: 2, x: 2.75 * ONE, y: 3 * ONE }];

const draw = (ray) => RaymazePlan.shapes({ facts, palette, cells, player, hits, ray, frame: RaymazePlan.wholeMap(facts, 80) });
const of = (list, kind) => list.filter((s) => s.kind === kind);

test("the floor under everything, then each wall cell in its colour and no other", () => {
  const list = draw(northRay);
  assert.deepEqual(list[0], { kind: "rect", x: 0, y: 0, w: 80, h: 80, fill: rgba(palette.floor) });
  const walls = of(list, "rect").filter((r) => r.w === 20 && r.h === 20);
  assert.deepEqual(walls.map((r) => [r.x, r.y, r.fill]), [[20, 0, rgba(0xff0000)], [40, 60, rgba(0x00ff00)]]);
});

test("every ray runs from the eye to its hit, faint, and the chosen one in the mark", () => {
  const lines = of(draw(northRay), "line");
  const faint = lines.filter((l) => l.stroke === rgba(palette.ink, 0.18));
  assert.deepEqual(faint.map((l) => [l.x0, l.y0, l.x1, l.y1]), [[30, 45, 30, 20], [30, 45, 55, 60]]);
  const chosen = lines.filter((l) => l.stroke === rgba(palette.mark));
  assert.deepEqual(chosen.map((l) => [l.x0, l.y0, l.x1, l.y1, l.width]), [[30, 45, 30, 20, 2]]);
});

test("the walk's cells are numbered in order, inside the cells", () => {
  const texts = of(draw(sideRay), "text");
  assert.deepEqual(texts.map((t) => [t.text, t.x, t.y]), [["1", 42, 42], ["2", 42, 62]]);
});

test("a vertical crossing is a square on it, a horizontal one a dot", () => {
  const list = draw(sideRay);
  const squares = of(list, "rect").filter((r) => r.w === 5);
  assert.deepEqual(squares.map((r) => [r.x + 2.5, r.y + 2.5, r.fill]), [[40, 50, rgba(palette.mark)]]);
  const dots = of(list, "disc").filter((d) => d.fill === rgba(palette.second));
  assert.deepEqual(dots.map((d) => [d.x, d.y]), [[55, 60]]);
});

test("the face hit is the side of the last cell the ray entered it by", () => {
  const faces = (ray) => of(draw(ray), "line").filter((l) => l.width === 3).map((l) => [l.x0, l.y0, l.x1, l.y1]);
  // Entered across y = 1: the lower face of row 0's cell at column 1.
  assert.deepEqual(faces(northRay), [[20, 20, 40, 20]]);
  // Entered across y = 3: the upper face of row 3's cell at column 2.
  assert.deepEqual(faces(sideRay), [[40, 60, 60, 60]]);
  // Entered across x = 3: the left face of row 2's cell at column 3.
  assert.deepEqual(faces(eastRay), [[60, 40, 60, 60]]);
});

test("the eye is drawn last, where the player stands", () => {
  const list = draw(northRay);
  assert.deepEqual(list[list.length - 1], { kind: "disc", x: 30, y: 45, r: 4, fill: rgba(palette.ink) });
});

test("the heading's handle lies along the heading, by its sine and cosine", () => {
  // Heading 90: sine one, cosine 0; the handle 1.25 cells towards row 0.
  const list = RaymazePlan.shapes({ facts, palette, cells, player, hits, ray: { ...northRay, sine: ONE, cosine: 0 },
                                    frame: RaymazePlan.wholeMap(facts, 80), handle: true });
  const handles = list.filter((s) => s.kind === "disc" && s.fill === rgba(palette.mark) && s.r === 4);
  assert.deepEqual(handles, [{ kind: "disc", x: 30, y: 20, r: 4, fill: rgba(palette.mark) }]);
});

test("the collision box is a square round the eye, as wide as the program's box", () => {
  const list = RaymazePlan.shapes({ facts, palette, cells, player, hits, ray: northRay, frame: RaymazePlan.wholeMap(facts, 80) });
  const box = list.filter((s) => s.kind === "line" && s.stroke === rgba(palette.ink, 0.7));
  assert.equal(box.length, 4);
  const side = 2 * facts.collision_radius / ONE * 20;  // 20 plan pixels a cell
  const xs = box.flatMap((l) => [l.x0, l.x1]), ys = box.flatMap((l) => [l.y0, l.y1]);
  assert.deepEqual([Math.min(...xs), Math.max(...xs)], [1.5 * 20 - side / 2, 1.5 * 20 + side / 2]);
  assert.deepEqual([Math.min(...ys), Math.max(...ys)], [2.25 * 20 - side / 2, 2.25 * 20 + side / 2]);
});

test("a close-up holds the eye, every examined cell and the hit, large enough to read", () => {
  const frame = RaymazePlan.closeUp(facts, player, sideRay, 360);
  assert.ok(frame.cell >= 40, `${frame.cell} pixels a cell`);
  assert.ok(parseInt(frame.font.match(/(\d+)px/)[1], 10) >= 12, frame.font);
  const inside = (x, y) => x >= 0 && y >= 0 && x <= frame.width && y <= frame.height;
  const list = RaymazePlan.shapes({ facts, palette, cells, player, hits, ray: sideRay, frame });
  for (const t of of(list, "text")) assert.ok(inside(t.x, t.y), `number ${t.text} at ${t.x}, ${t.y}`);
  // Whole cells to the pixel: a cell's number sits at a whole multiple of the cell from the edge.
  const [one, two] = of(list, "text");
  const near = (a, b) => assert.ok(Math.abs(a - b) < 1e-9, `${a} is not ${b}`);
  near(two.y - one.y, frame.cell);
  const eye = list[list.length - 1];
  assert.ok(inside(eye.x, eye.y));
  // In the same frame, the hit and the crossings sit where the plan has them, scaled.
  const dot = of(list, "disc").find((d) => d.fill === rgba(palette.second));
  near(dot.x, (2.75 - frame.left) * frame.cell);
  near(dot.y, (3 - frame.top) * frame.cell);
});

test("painting calls the canvas for each shape, in order, and each run of one stroke once", () => {
  const calls = [];
  const context = new Proxy({}, {
    get: (target, name) => (name in target ? target[name] : (...args) => calls.push([name, ...args])),
    set: (target, name, value) => { calls.push([`=${name}`, value]); return true; },
  });
  const line = (x0, stroke) => ({ kind: "line", x0, y0: 0, x1: 9, y1: 9, stroke, width: 1 });
  RaymazePlan.paint(context, [{ kind: "rect", x: 1, y: 2, w: 3, h: 4, fill: "red" },
                              { kind: "rect", x: 5, y: 2, w: 3, h: 4, fill: "red" },
                              { kind: "rect", x: 0, y: 0, w: 1, h: 1, fill: "green" },
                              line(1, "grey"), line(2, "grey"), line(3, "white"),
                              { kind: "disc", x: 5, y: 6, r: 2, fill: "blue" }]);
  assert.deepEqual(calls, [["=textBaseline", "top"],
                           // Rectangles of one fill in one path; one alone as it is.
                           ["=fillStyle", "red"], ["beginPath"], ["rect", 1, 2, 3, 4], ["rect", 5, 2, 3, 4], ["fill"],
                           ["=fillStyle", "green"], ["fillRect", 0, 0, 1, 1],
                           // Lines of one stroke in one path.
                           ["=strokeStyle", "grey"], ["=lineWidth", 1], ["beginPath"], ["moveTo", 1, 0], ["lineTo", 9, 9],
                           ["moveTo", 2, 0], ["lineTo", 9, 9], ["stroke"],
                           ["=strokeStyle", "white"], ["=lineWidth", 1], ["beginPath"], ["moveTo", 3, 0], ["lineTo", 9, 9],
                           ["stroke"],
                           ["=fillStyle", "blue"], ["beginPath"], ["arc", 5, 6, 2, 0, 2 * Math.PI], ["fill"]]);
});

test("a place dragged to goes to the nearest point of the lattice", () => {
  const cases = [[2.0, 2 * ONE], [2.03, 2 * ONE], [2.04, 2 * ONE + ONE / 16], [2.0624, 2 * ONE + ONE / 16],
                 [2.0313, 2 * ONE + ONE / 16], [2.031, 2 * ONE], [7.99, 8 * ONE]];
  for (const [cells, expected] of cases) assert.equal(RaymazePlan.snap(cells, 16, ONE), expected, `${cells} cells`);
});
