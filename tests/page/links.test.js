// Links to a moment or a walk: what each part of an address reads as, and each part that is
// wrong named.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const RaymazeLinks = require("../../web/links.js");

test("a moment, a walk and a column", () => {
  assert.deepEqual(RaymazeLinks.read("#at=557056,89806,90,-15&column=40", 320),
                   { moment: "557056,89806,90,-15", walk: null, column: 40, frame: null, tour: null, problems: [] });
  assert.deepEqual(RaymazeLinks.read("#walk=U60,L26,U72", 320),
                   { moment: null, walk: "U60,L26,U72", column: null, frame: null, tour: null, problems: [] });
  assert.equal(RaymazeLinks.read("#walk=U60&frame=12", 320).frame, 12);
  assert.equal(RaymazeLinks.read("#tour=3", 320).tour, 3);
  assert.deepEqual(RaymazeLinks.read("#walk=UL12%20.5&column=0", 320).walk, "UL12 .5");
  assert.deepEqual(RaymazeLinks.read("", 320), { moment: null, walk: null, column: null, frame: null, tour: null, problems: [] });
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
  ];
  for (const [fragment, problem] of cases) {
    const link = RaymazeLinks.read(fragment, 320);
    assert.equal(link.problems.length, 1, `${fragment}: ${link.problems}`);
    assert.match(link.problems[0], problem, fragment);
  }
});

test("a moment's link reads back as the moment's text", () => {
  const player = { x: 91750, y: 983039, heading: 359, remainder: 10, moment: "91750,983039,359,10" };
  const link = RaymazeLinks.momentLink("http://127.0.0.1/index.html", player, 319);
  assert.equal(link, "http://127.0.0.1/index.html#at=91750,983039,359,10&column=319");
  const read = RaymazeLinks.read(link.slice(link.indexOf("#")), 320);
  assert.deepEqual([read.moment, read.column], ["91750,983039,359,10", 319]);
  assert.equal(RaymazeLinks.walkLink("file:///p/index.html", "U3,.2", 7), "file:///p/index.html#walk=U3,.2&column=7");
});
