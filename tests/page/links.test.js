// Links to a moment or a walk: what each part of an address reads as, and each part that is
// wrong named.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeLinks from "../../web/links.js";
import FACTS from "./facts.js";

test("a moment, a walk and a column", () => {
  assert.deepEqual(RaymazeLinks.read("#at=557056,89806,90,-15&column=40", FACTS),
                   { moment: "557056,89806,90,-15", walk: null, column: 40, frame: null, tour: null, lens: null, problems: [] });
  assert.deepEqual(RaymazeLinks.read("#walk=U60,L26,U72", FACTS),
                   { moment: null, walk: "U60,L26,U72", column: null, frame: null, tour: null, lens: null, problems: [] });
  assert.equal(RaymazeLinks.read("#walk=U60&frame=12", FACTS).frame, 12);
  assert.equal(RaymazeLinks.read("#tour=3", FACTS).tour, 3);
  assert.deepEqual(RaymazeLinks.read("#walk=UL12%20.5&column=0", FACTS).walk, "UL12 .5");
  assert.deepEqual(RaymazeLinks.read("", FACTS), { moment: null, walk: null, column: null, frame: null, tour: null, lens: null, problems: [] });
});

test("every part that is wrong is named", () => {
  const cases = [
    ["#at=", /"at=" holds no moment/],
    ["#walk=", /"walk=" holds no walk/],
    ["#walk=U60&column=320", /"column=320" is not a column: 0 to 319/],
    ["#walk=U60&column=-1", /"column=-1" is not a column/],
    ["#speed=2", /"speed=2" is no part of a link/],
    ["#at=557056,557056,90,0&walk=U1", /a moment or a walk, not both/],
    ["#walk=U1&walk=D1", /"walk=" is given twice/],
    ["#walk=%E0%A4%A", /is not a well-formed address/],
    ["#walk=U60&frame=0", /"frame=0" is not a frame: 1 or more/],
    ["#walk=U60&frame=1.5", /"frame=1.5" is not a frame/],
    ["#frame=3", /names a frame of a walk: the link holds none/],
    ["#tour=0", /"tour=0" is not a stop of the tour/],
    [`#tour=${FACTS.tour_stops + 1}`, new RegExp(`"tour=${FACTS.tour_stops + 1}" is not a stop of the tour: 1 to ${FACTS.tour_stops}`)],
    ["#tour=99999999999999999999", /"tour=99999999999999999999" is not a stop of the tour/],
  ];
  for (const [fragment, problem] of cases) {
    const link = RaymazeLinks.read(fragment, FACTS);
    assert.equal(link.problems.length, 1, `${fragment}: ${link.problems}`);
    assert.match(link.problems[0], problem, fragment);
  }
});

test("every character of a part is kept, a NUL among them, for the program to read", () => {
  assert.equal(RaymazeLinks.read("#walk=U5%00L3", FACTS).walk, "U5\0L3");
  assert.equal(RaymazeLinks.read("#at=557056,557056,90,0%00junk", FACTS).moment, "557056,557056,90,0\0junk");
  assert.equal(RaymazeLinks.read(`#tour=${FACTS.tour_stops}`, FACTS).tour, FACTS.tour_stops);
});

test("what a problem echoes of the link is the program's shown text of it", () => {
  const shown = (text) => `<${text.length}>`;
  const link = RaymazeLinks.read("#column=abc&nothing=1&frame=x", FACTS, shown);
  assert.deepEqual(link.problems.slice(0, 3), ['"column=<3>" is not a column: 0 to 319',
                                               '"<9>" is no part of a link: it holds at=, walk=, frame=, column=, tour= and lens=',
                                               '"frame=<1>" is not a frame: 1 or more']);
});

test("a link is checked by the program: its walk and its moment, each problem named", () => {
  const program = {
    parseWalk: (text) => (text === "U5" ? { frames: 5, runs: "U5" } : { error: { line: 1, column: 4, what: "an unknown key 'X'" } }),
    readMoment: (text) => ({ problems: ["is not a moment"], shown: `[${text}]` }),
  };
  const good = RaymazeLinks.read("#walk=U5&frame=5", FACTS);
  assert.deepEqual(RaymazeLinks.check(good, program).walk, { frames: 5, runs: "U5" });
  assert.deepEqual(good.problems, []);
  const past = RaymazeLinks.read("#walk=U5&frame=6", FACTS);
  RaymazeLinks.check(past, program);
  assert.deepEqual(past.problems, [`"frame=6" is past the walk's last frame, 5`]);
  const bad = RaymazeLinks.read("#walk=U1,X1", FACTS);
  RaymazeLinks.check(bad, program);
  assert.deepEqual(bad.problems, [`"walk=" at run 2, character 4: an unknown key 'X'`]);
  const moment = RaymazeLinks.read("#at=1,2", FACTS);
  assert.equal(RaymazeLinks.check(moment, program).moment, null);
  assert.deepEqual(moment.problems, [`"at=[1,2]" is not a moment`]);
});

test("a lens by its name, and one that is none named", () => {
  assert.equal(RaymazeLinks.read(`#walk=U5&frame=3&lens=${FACTS.lenses[2].name}`, FACTS).lens, 2);
  const link = RaymazeLinks.read("#walk=U5&lens=fisheye", FACTS);
  assert.equal(link.lens, null);
  assert.match(link.problems[0], /"lens=fisheye" is not a lens: ray_length, float, corners, no_slide/);
});
