// The bridge against a fake module: each answer read by name from the exports' JSON text, and
// the calls passed on as the exports take them.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const RaymazeBridge = require("../../web/bridge.js");

// A module whose exports return "pointers" into a table of texts, as emscripten's do into
// its memory.
function fakeModule() {
  const texts = [];
  const text = (value) => texts.push(JSON.stringify(value)) - 1;
  const calls = [];
  return {
    calls,
    UTF8ToString: (pointer) => texts[pointer],
    _raymaze_facts: () => text({ map_size: 16, columns: 320, fixed_one: 65536, tour_stops: 8 }),
    _raymaze_palette: () => text({ floor: 0x2c2c2c, ink: 0xe8e8e8 }),
    _raymaze_map: () => text({ cells: [0xff0000, -1] }),
    _raymaze_player: () => text({ x: 557056, y: 89806, heading: 90 }),
    _raymaze_player_changes: () => 7,
    written: null,
    lengthBytesUTF8: (text) => Buffer.byteLength(text),
    stringToUTF8(text, pointer, room) { this.written = [text, pointer, room]; },
    _raymaze_text_buffer: (size) => 1000 + size,
    _raymaze_parse_walk: () => text({ frames: 158, runs: "U60,L26,U72" }),
    _raymaze_read_moment: () => text({ problems: ["has a heading of 400"] }),
    _raymaze_session: () => text({ replaying: true, frame: 3, frames: 9 }),
    _raymaze_recorded: () => text({ frames: 158, runs: "U60,L26,U72" }),
    _raymaze_frame_hash: () => text("998fc38f"),
    _raymaze_frame_hits: () => text([{ cell: 1, x: 1, y: 2 }, { cell: 2, x: 3, y: 4 }]),
    _raymaze_inspect: (column) => text({ column, cells: [] }),
    _raymaze_place_player: (x, y, heading, remainder) =>
      (calls.push(["place", x, y, heading, remainder]), text(x > 65536 ? "not free" : x > 0 ? "placed" : "out of range")),
    _raymaze_frame_steps: () => text({ forward: 1, heading_before: 90, heights: [145, 145] }),
    _raymaze_shown_text: () => text("a\\x00b"),
    _raymaze_go_to: (frame) => (calls.push(["go to", frame]), frame <= 9 ? 1 : 0),
    _raymaze_play: (frame) => (calls.push(["play", frame]), frame <= 9 ? 1 : 0),
    _raymaze_take_stop: (stop) => (calls.push(["stop", stop]), stop <= 8 ? 1 : 0),
    _raymaze_leave_tour: () => calls.push(["leave"]),
    _raymaze_set_key: (key, down) => calls.push(["key", key, down]),
    _raymaze_pause: (on) => calls.push(["pause", on]),
    _raymaze_step: () => calls.push(["step"]),
  };
}

test("answers are read by name", () => {
  const program = RaymazeBridge.connect(fakeModule());
  assert.equal(program.facts().map_size, 16);
  assert.equal(program.facts().tour_stops, 8);
  assert.equal(program.palette().ink, 0xe8e8e8);
  assert.deepEqual(program.map().cells, [0xff0000, -1]);
  assert.deepEqual(program.player(), { x: 557056, y: 89806, heading: 90 });
  assert.deepEqual(program.hits()[1], { cell: 2, x: 3, y: 4 });
  assert.equal(program.playerChanges(), 7);
  assert.equal(program.inspect(42).column, 42);
  assert.deepEqual(program.frameSteps().heights, [145, 145]);
  assert.equal(program.frameHash(), "998fc38f");
});

test("a walk's text is written into the module's room for it, whole, before it is read", () => {
  const module = fakeModule();
  const program = RaymazeBridge.connect(module);
  assert.deepEqual(program.parseWalk("U60,L26,U72 é"), { frames: 158, runs: "U60,L26,U72" });
  // Fourteen bytes, é being two in UTF-8, and room for the terminating zero.
  assert.deepEqual(module.written, ["U60,L26,U72 é", 1014, 15]);
  assert.deepEqual(program.readMoment("1,2,400,0"), { problems: ["has a heading of 400"] });
  assert.deepEqual(module.written, ["1,2,400,0", 1009, 10]);
  assert.equal(program.shownText("a\0b"), "a\\x00b");
  assert.deepEqual(module.written, ["a\0b", 1003, 4]);
  assert.equal(program.session().frame, 3);
  assert.equal(program.recorded().runs, "U60,L26,U72");
});

test("calls are passed on as the exports take them", () => {
  const module = fakeModule();
  const program = RaymazeBridge.connect(module);
  program.setKey(273, true);
  program.setKey(273, false);
  program.pause(true);
  program.pause(false);
  program.step();
  assert.equal(program.goTo(9), true);
  assert.equal(program.goTo(10), false);
  assert.equal(program.play(1), true);
  assert.equal(program.takeStop(9), false);
  program.leaveTour();
  assert.equal(program.placePlayer(65536, 65536, 0), "placed");
  assert.equal(program.placePlayer(0, 65536, 0, 5), "out of range");
  assert.equal(program.placePlayer(70000, 65536, 0, -15), "not free");
  assert.deepEqual(module.calls, [["key", 273, 1], ["key", 273, 0], ["pause", 1], ["pause", 0], ["step"],
                                  ["go to", 9], ["go to", 10], ["play", 1], ["stop", 9], ["leave"],
                                  ["place", 65536, 65536, 0, 0], ["place", 0, 65536, 0, 5],
                                  ["place", 70000, 65536, 0, -15]]);
});
