// A part's elements are found inside its container alone, each by its id, named in camel case;
// one the container does not hold is an error naming both.
import test from "node:test";
import assert from "node:assert/strict";
import within from "../../web/within.js";

test("a part finds its elements inside its container, and nothing outside it", () => {
  const held = { "#frame-back": { id: "frame-back" }, "#play-speeds": { id: "play-speeds" } };
  const container = { id: "timeline", querySelector: (selector) => held[selector] ?? null };
  assert.deepEqual(within(container, ["frame-back", "play-speeds"]),
                   { frameBack: held["#frame-back"], playSpeeds: held["#play-speeds"] });
  assert.throws(() => within(container, ["frame-back", "plan"]), /#timeline holds no #plan/);
});
