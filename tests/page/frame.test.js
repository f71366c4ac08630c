// The frame's six steps from a set of the module's numbers, and the chart of its columns.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeFrame from "../../web/frame.js";
import programFacts from "./facts.js";

// The program's facts, but for a view four columns wide.
const facts = { ...programFacts, columns: 4 };
const palette = { floor: 0x2c2c2c, ink: 0xe8e8e8, mark: 0xffc400, second: 0x00d8ff };
// Up and Right held at heading 45 under the north wall: the turn carries its remainder, the full
// step is blocked and the player slides along x alone.
const slide = {
  forward: 1, backward: 0, turn_left: 0, turn_right: 1, x_before: 370432, y_before: 88320, heading_before: 45, remainder_before: 0,
  heading_turned: 44, remainder_turned: 15, forward_angle: 44, forward_target_x: 374208, forward_target_y: 84673,
  forward_try: programFacts.step_tries.indexOf("x_alone"), forward_x: 374208, forward_y: 88320, backward_angle: 224, backward_target_x: 374208,
  backward_target_y: 88320, backward_try: programFacts.step_tries.indexOf("none"), x_after: 374208, y_after: 88320, heading_after: 44, remainder_after: 15,
  first_angle: 800, last_angle: 80, delay: 10, distances: [65536, 131072, 98304, 32768], heights: [200, 100, 150, 50],
};
const ray = { column: 2, distance: 98304, height: 145, top: 28, bottom: 173 };

test("the six steps, in the order of the frame loop", () => {
  assert.deepEqual(RaymazeFrame.steps(slide, ray, facts).map(([title]) => title),
                   ["Sample the keys", "Move: turn, then step", "Cast the 4 rays", "Distance and height",
                    "Draw, present, clear", "Sleep"]);
});

test("each step says this frame's numbers", () => {
  const steps = Object.fromEntries(RaymazeFrame.steps(slide, ray, facts));
  assert.equal(steps["Sample the keys"], "Up held, Down not held, Left not held, Right held.");
  assert.match(steps["Move: turn, then step"], /^Right: heading 45°, remainder 0 → heading 44°, remainder 15 twentieths/);
  assert.match(steps["Move: turn, then step"], /Up: a step forward at 44° to \(5\.7100, 1\.2920\); of the four tries, along x alone\./);
  assert.match(steps["Move: turn, then step"], /No Down: no backward step\./);
  assert.match(steps["Move: turn, then step"], /moves from \(5\.6523, 1\.3477\) to \(5\.7100, 1\.3477\) cells\.$/);
  assert.equal(steps["Cast the 4 rays"], "From 800 (column 0) to 80 (column 3) tenths of a degree, about heading 44°.");
  assert.equal(steps["Distance and height"],
               "Column 2: 98304 = 1.5000 cells along the view direction, 145 pixels high; every column in the chart.");
  assert.match(steps["Draw, present, clear"], /column 2's from row 28 to 173/);
  assert.equal(steps.Sleep, "10 ms.");
});

test("a frame with no key held says so", () => {
  const still = { ...slide, forward: 0, turn_right: 0, heading_turned: 45, remainder_turned: 0, x_after: 370432 };
  const move = Object.fromEntries(RaymazeFrame.steps(still, ray, facts))["Move: turn, then step"];
  assert.match(move, /^No turn key: heading 45°, remainder 0 twentieths, as they were\./);
  assert.match(move, /No Up: no forward step\./);
  assert.match(move, /The player stays at \(5\.6523, 1\.3477\)\.$/);
});

test("every try the program names has its words", () => {
  const words = { full: "the full step", x_alone: "along x alone", y_alone: "along y alone",
                  none: "none: every try meets a wall" };
  assert.deepEqual([...facts.step_tries].sort(), Object.keys(words).sort());
  for (const [name, said] of Object.entries(words)) {
    const tried = facts.step_tries.indexOf(name);
    const move = Object.fromEntries(RaymazeFrame.steps({ ...slide, forward_try: tried }, ray, facts))["Move: turn, then step"];
    assert.ok(move.includes(`of the four tries, ${said}.`), move);
  }
});

test("the chart: a bar for each height, a dot for each distance, the chosen column marked", () => {
  const { shapes, farthest } = RaymazeFrame.chart(slide, 2, facts, palette, 40, 100);
  assert.equal(farthest, 131072);
  const bars = shapes.filter((s) => s.fill === "rgba(232, 232, 232, 0.45)");
  assert.deepEqual(bars.map((b) => [b.x, b.h]), [[0, 100], [10, 50], [20, 75], [30, 25]]);
  const dots = shapes.filter((s) => s.fill === "rgba(0, 216, 255, 1)");
  assert.deepEqual(dots.map((d) => [d.x, d.y]), [[0, 49], [10, -1], [20, 24], [30, 74]]);
  const mark = shapes[shapes.length - 1];
  assert.deepEqual([mark.x, mark.w, mark.fill], [20, 10, "rgba(255, 196, 0, 1)"]);
});
