// The timeline's logic: where playing starts, how each speed is paced, how a tick moves on and
// where it stops, and the words under it.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const RaymazeTimeline = require("../../web/timeline.js");
const FACTS = require("./facts.js");

test("playing starts after the frame on show, and from the last frame at the first again", () => {
  const cases = [[0, 10, 1], [1, 10, 2], [9, 10, 10], [10, 10, 1], [1, 1, 1]];
  for (const [frame, frames, first] of cases) assert.equal(RaymazeTimeline.start(frame, frames), first, `${frame} of ${frames}`);
});

test("a quarter is slower than the program's pace and four times faster", () => {
  const delay = FACTS.frame_delay_ms;
  assert.equal(RaymazeTimeline.pace(1, delay), null, "at 1 the program plays the replay itself");
  const rate = ({ every, by }) => by / every;  // frames a millisecond
  const quarter = RaymazeTimeline.pace(0.25, delay), four = RaymazeTimeline.pace(4, delay);
  assert.equal(rate(quarter), 1 / delay / 4);
  assert.equal(rate(four), 4 / delay);
});

test("a tick moves on by its frames and stops at the walk's last", () => {
  assert.equal(RaymazeTimeline.next(1, 10, 4), 5);
  assert.equal(RaymazeTimeline.next(8, 10, 4), 10);
  assert.equal(RaymazeTimeline.next(10, 10, 4), null);
  assert.equal(RaymazeTimeline.next(9, 10, 1), 10);
});

test("any frame asked for is one of the walk's", () => {
  const cases = [[0, 1], [-5, 1], [1.4, 1], [7.6, 8], [11, 10], [10, 10]];
  for (const [asked, frame] of cases) assert.equal(RaymazeTimeline.clamp(asked, 10), frame, String(asked));
});

test("the words under the timeline", () => {
  assert.equal(RaymazeTimeline.note(0, 1), "A walk of 1 frame.");
  assert.equal(RaymazeTimeline.note(0, 158), "A walk of 158 frames.");
  assert.equal(RaymazeTimeline.note(158, 158), "Frame 158 of 158.");
});
