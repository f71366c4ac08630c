// The timeline's logic: a frame asked for as one of the walk's, and the words under it. Where
// playing starts and its pace are the session's, tested with it.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeTimeline from "../../web/timeline.js";

test("any frame asked for is one of the walk's", () => {
  const cases = [[0, 1], [-5, 1], [1.4, 1], [7.6, 8], [11, 10], [10, 10]];
  for (const [asked, frame] of cases) assert.equal(RaymazeTimeline.clamp(asked, 10), frame, String(asked));
});

test("the words under the timeline", () => {
  assert.equal(RaymazeTimeline.note(0, 1), "A walk of 1 frame.");
  assert.equal(RaymazeTimeline.note(0, 158), "A walk of 158 frames.");
  assert.equal(RaymazeTimeline.note(158, 158), "Frame 158 of 158.");
});
