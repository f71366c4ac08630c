// Dragging on the plan: what a press grabs, where a drag puts the player, and why a place is
// refused, in words.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeDrag from "../../web/drag.js";
import FACTS from "./facts.js";

const ONE = FACTS.fixed_one;
const frame = { cell: 20 };
const player = { x: 8 * ONE + ONE / 2, y: 8 * ONE + ONE / 2, heading: 90, remainder: -5 };

test("a press grabs the handle before the eye, and nothing far from both", () => {
  const eye = { x: 170, y: 170 }, handle = { x: 170, y: 150 };
  assert.equal(RaymazeDrag.grabbed({ ...handle, scale: 1 }, player, handle, frame, FACTS), "turn");
  assert.equal(RaymazeDrag.grabbed({ ...eye, scale: 1 }, player, handle, frame, FACTS), "move");
  assert.equal(RaymazeDrag.grabbed({ x: 10, y: 10, scale: 1 }, player, handle, frame, FACTS), null);
});

test("a move keeps the heading and remainder; a turn keeps the place, whole degrees, no remainder", () => {
  const [x, y, heading, remainder] = RaymazeDrag.target("move", { x: 100, y: 60 }, player, 20, FACTS);
  assert.deepEqual([heading, remainder], [90, -5]);
  assert.equal(x % (ONE / 16), 0, "x is on the 1/16-cell lattice");
  assert.equal(y % (ONE / 16), 0, "y is on the 1/16-cell lattice");
  const turned = RaymazeDrag.target("turn", { x: 170 - 30, y: 170 }, player, 20, FACTS);
  assert.deepEqual(turned, [player.x, player.y, 180, 0], "west of the eye faces 180");
  assert.deepEqual(RaymazeDrag.target("turn", { x: 170, y: 200 }, player, 20, FACTS).slice(2), [270, 0]);
});

test("a refused place says why, with the box's width from the facts", () => {
  assert.match(RaymazeDrag.refusal("not free", FACTS), new RegExp(`box, ${2 * FACTS.collision_radius / ONE} cell wide`));
  assert.match(RaymazeDrag.refusal("out of range", FACTS), /inside the outer wall/);
  assert.equal(RaymazeDrag.refusal("placed", FACTS), "");
});
