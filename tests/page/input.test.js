// The arrows' levels from the keyboard and the pad, and what the page's other keys ask for.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeInput from "../../web/input.js";

function recorded() {
  const sent = [];
  const held = RaymazeInput.holds((name) => sent.push([name, held.level(name)]));
  return { held, sent };
}

test("a key is held from its press to its release", () => {
  const { held, sent } = recorded();
  held.keyDown("ArrowUp");
  assert.equal(held.level("ArrowUp"), true);
  assert.equal(held.level("ArrowDown"), false);
  assert.equal(held.keyUp("ArrowUp"), true);
  assert.equal(held.level("ArrowUp"), false);
  assert.deepEqual(sent, [["ArrowUp", true], ["ArrowUp", false]]);
  // A release of a key the page never saw pressed is not the page's.
  assert.equal(held.keyUp("ArrowUp"), false);
  assert.equal(sent.length, 2);
});

test("an arrow of the pad is held while any pointer holds it, and with the key too", () => {
  const { held } = recorded();
  held.padDown("ArrowLeft", 1);
  held.padDown("ArrowLeft", 2);
  held.padUp("ArrowLeft", 1);
  assert.equal(held.level("ArrowLeft"), true, "a second finger still holds it");
  assert.equal(held.onPad("ArrowLeft"), true);
  held.keyDown("ArrowLeft");
  held.padUp("ArrowLeft", 2);
  assert.equal(held.onPad("ArrowLeft"), false);
  assert.equal(held.level("ArrowLeft"), true, "the key still holds it");
  held.keyUp("ArrowLeft");
  assert.equal(held.level("ArrowLeft"), false);
});

test("a pointer that never held an arrow lets nothing go", () => {
  const { held, sent } = recorded();
  held.padDown("ArrowRight", 7);
  held.padUp("ArrowRight", 8);
  assert.equal(held.level("ArrowRight"), true);
  assert.deepEqual(sent, [["ArrowRight", true]]);
});

test("letting go of the keyboard keeps the pad; letting go of everything does not", () => {
  const { held, sent } = recorded();
  held.keyDown("ArrowUp");
  held.padDown("ArrowDown", 1);
  held.letGoOfKeyboard();
  assert.equal(held.level("ArrowUp"), false);
  assert.equal(held.level("ArrowDown"), true);
  held.letGoOfEverything();
  assert.equal(held.level("ArrowDown"), false);
  // Every arrow is sent on a let-go, held or not, so that the program's table is whole again.
  assert.deepEqual(sent.slice(-4).map(([name, level]) => [name, level]),
                   RaymazeInput.ARROWS.map((name) => [name, false]));
});

test("what each key asks for", () => {
  const cases = [
    [{ key: "ArrowUp" }, { arrow: "ArrowUp" }],
    [{ key: "ArrowRight" }, { arrow: "ArrowRight" }],
    [{ key: "," }, { choose: -1 }],
    [{ key: "." }, { choose: +1 }],
    [{ key: "p" }, { pause: true }],
    [{ key: "P" }, { pause: true }],
    [{ key: "n" }, { step: true }],
    [{ key: "N" }, { step: true }],
    [{ key: "w" }, { record: true }],
    [{ key: "W" }, { record: true }],
    [{ key: "x" }, null],
    [{ key: "Escape" }, null],
    [{ key: "ArrowUp", ctrlKey: true }, null],
    [{ key: "p", metaKey: true }, null],
    [{ key: ".", altKey: true }, null],
  ];
  for (const [event, wanted] of cases) assert.deepEqual(RaymazeInput.command(event), wanted, JSON.stringify(event));
});

test("typing in a text field keeps its keys", () => {
  assert.equal(RaymazeInput.typing({ tagName: "INPUT" }), true);
  assert.equal(RaymazeInput.typing({ tagName: "TEXTAREA" }), true);
  assert.equal(RaymazeInput.typing({ tagName: "DIV", isContentEditable: true }), true);
  assert.equal(RaymazeInput.typing({ tagName: "CANVAS" }), false);
  assert.equal(RaymazeInput.typing({ tagName: "BUTTON" }), false);
  assert.equal(RaymazeInput.typing(null), false);
});
