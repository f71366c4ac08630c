// Counts and their nouns, in the figures line and the recording's words.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeWords from "../../web/words.js";
const { count } = RaymazeWords;
import RaymazeFigures from "../../web/figures.js";
import RaymazeRecording from "../../web/recording.js";

test("one is one, and every other count many", () => {
  for (const [n, said] of [[0, "0 frames"], [1, "1 frame"], [2, "2 frames"], [1000000, "1000000 frames"]])
    assert.equal(count(n, "frame"), said);
  assert.equal(count(1, "time"), "1 time");
});

test("the figures line", () => {
  assert.equal(RaymazeFigures.line(1, 1), "The program draws 1 frame a second; the view on screen changed 1 time in the last second.");
  assert.equal(RaymazeFigures.line(92, 0), "The program draws 92 frames a second; the view on screen changed 0 times in the last second.");
});

test("the figures count what happened since the last count", () => {
  let frames = 0, shown = 0;
  const counted = RaymazeFigures.counter(() => frames, () => shown);
  frames = 90;
  shown = 3;
  assert.deepEqual(counted(), { frames: 90, shown: 3 });
  frames = 181;
  assert.deepEqual(counted(), { frames: 91, shown: 0 });
});

test("a recording's words", () => {
  assert.equal(RaymazeRecording.stoppedWords(1, false), "Recorded 1 frame.");
  assert.equal(RaymazeRecording.stoppedWords(1000000, true), "Recorded 1000000 frames, the most a walk holds: the recording stopped there.");
});

test("a span's rows are the rows the screen shows", () => {
  const facts = { screen_height: 200 };
  assert.equal(RaymazeWords.rows(28, 173, facts), "rows 28 to 173");
  assert.equal(RaymazeWords.rows(0, 200, facts), "all 200 rows", "a span to row 200 is clipped to the last row");
  assert.equal(RaymazeWords.rows(0, 199, facts), "all 200 rows");
  assert.equal(RaymazeWords.rows(1, 200, facts), "rows 1 to 199");
});
