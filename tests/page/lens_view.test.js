// The lens's frame made from its spans as the program fills them, the columns that differ, and
// the gallery's links.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeLensView from "../../web/lens_view.js";
import FACTS from "./facts.js";

test("a frame's pixels from its spans: each clipped to the screen, in its wall's colour, black around", () => {
  const facts = { ...FACTS, columns: 2, screen_height: 4 };
  const pixels = RaymazeLensView.pixels([1, 2, 1, -3, 9, 3], facts);
  const at = (column, row) => Array.from(pixels.slice(4 * (row * 2 + column), 4 * (row * 2 + column) + 4));
  const rgb = (v) => [v >> 16 & 255, v >> 8 & 255, v & 255, 255];
  assert.deepEqual(at(0, 0), [0, 0, 0, 255]);
  assert.deepEqual(at(0, 1), rgb(FACTS.wall_colours[0]));
  assert.deepEqual(at(0, 2), rgb(FACTS.wall_colours[0]));
  assert.deepEqual(at(0, 3), [0, 0, 0, 255]);
  for (let row = 0; row < 4; ++row) assert.deepEqual(at(1, row), rgb(FACTS.wall_colours[2]), `row ${row}`);
});

test("each gallery entry is a link to its walk's frame with its lens, as the program writes it", () => {
  const list = { children: [], replaceChildren(...items) { this.children = items; } };
  const ownerDocument = {
    createElement: (tag) => ({ tag, children: [], append(...parts) { this.children.push(...parts); } }),
  };
  const panel = { hidden: true, ownerDocument, querySelector: (selector) => (selector === "#gallery" ? list : null) };
  const asked = [];
  const program = { walkFrameLink: (...args) => { asked.push(args); return "#written"; } };
  RaymazeLensView.gallery(panel, [{ walk: "walk.txt", runs: "U60,L26", lens: "corners", frame: 3, columns: 1, rows: 72,
                                          frames: 1 }], program, FACTS, "http://127.0.0.1/index.html");
  assert.equal(panel.hidden, false);
  const link = list.children[0].children[0];
  assert.deepEqual(asked, [["U60,L26", 3, FACTS.lenses.findIndex((lens) => lens.name === "corners")]]);
  assert.equal(link.href, "http://127.0.0.1/index.html#written");
  assert.match(link.textContent, /walk\.txt, frame 3: Corners as geometry/);
});
