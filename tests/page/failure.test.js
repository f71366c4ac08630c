// What the page says when the program does not start or stops: the build blamed only where the
// build can be at fault, never for a stop a link brought about.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeFailure from "../../web/failure.js";

function watched({ started = false, opening = false } = {}) {
  const element = { textContent: "", hidden: true };
  const state = { started, opening, said: null, errorListener: null, timer: null };
  const failure = RaymazeFailure.watch({
    window: { addEventListener: (type, fn) => { state.errorListener = fn; } },
    element, say: (text) => { state.said = text; }, started: () => state.started, opening: () => state.opening,
    setTimeout: (fn) => { state.timer = fn; },
  });
  return { failure, element, state };
}

test("a stop while a link is followed names the link, not the build", () => {
  const { failure, element } = watched({ opening: true });
  failure.stopped("OOM");
  assert.equal(element.hidden, false);
  assert.match(element.textContent, /^The link could not be followed: the program stopped \(OOM\)\./);
  assert.doesNotMatch(element.textContent, /Build the page again/);
});

test("a stop before the first frame blames the build; one after it says to load again", () => {
  const early = watched();
  early.failure.stopped("RuntimeError");
  assert.match(early.element.textContent, /cannot start.*Build the page again/);
  const late = watched({ started: true });
  late.failure.stopped("RuntimeError");
  assert.match(late.element.textContent, /^The program stopped \(RuntimeError\)\. Load the page again/);
  assert.equal(late.state.said, "Not running: the program stopped.");
});

test("a page that never shows a frame says so once, and not after it has", () => {
  const never = watched();
  never.state.timer();
  assert.match(never.element.textContent, /has not shown a frame after ten seconds/);
  const shown = watched({ started: true });
  shown.state.timer();
  assert.equal(shown.element.hidden, true);
});

test("raymaze.js that did not run is named with what went wrong while it loaded", () => {
  const { failure, element, state } = watched();
  state.errorListener({ message: "Unexpected end of input" });
  failure.loaded({});
  assert.match(element.textContent, /raymaze\.js did not run \("Unexpected end of input"\)/);
});
