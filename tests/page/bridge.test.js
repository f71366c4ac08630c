// The bridge against the module's own list of exports: each answer read by name from the
// exports' JSON text, the calls passed on as the exports take them, no call to an export the
// module lacks, and no export the bridge never calls.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import RaymazeBridge from "../../web/bridge.js";

// The module's exports, by name, as src/page/exports.cpp keeps them for the page.
const EXPORTS = [...fs.readFileSync(new URL("../../src/page/exports.cpp", import.meta.url), "utf8")
  .matchAll(/EMSCRIPTEN_KEEPALIVE [^(]*?\b(raymaze_[a-z_]+)\(/g)].map((m) => `_${m[1]}`);

// A module with exactly those exports, each recording its call; the ones named in answers
// return "pointers" into a table of texts, as emscripten's do into its memory. Any other
// export asked for is a fault.
function fakeModule(answers = {}) {
  const texts = [];
  const text = (value) => texts.push(JSON.stringify(value)) - 1;
  const calls = [];
  const module = {
    calls,
    UTF8ToString: (pointer) => texts[pointer],
    written: null,
    lengthBytesUTF8: (value) => Buffer.byteLength(value),
    HEAPU8: new Uint8Array(1 << 16),
    stringToUTF8(value, pointer, room) { this.written = [value, pointer, room]; },
  };
  for (const name of EXPORTS) {
    module[name] = (...args) => {
      calls.push([name.replace(/^_raymaze_/, ""), ...args]);
      const answer = answers[name];
      if (typeof answer === "function") return answer(...args, text);
      return answer === undefined ? text(null) : text(answer);
    };
  }
  return new Proxy(module, {
    get(target, name) {
      if (typeof name === "string" && name.startsWith("_raymaze_") && !(name in target))
        throw new Error(`the bridge calls ${name}, which the module does not export`);
      return target[name];
    },
  });
}

test("the module's list of exports is read", () => {
  assert.ok(EXPORTS.includes("_raymaze_session") && EXPORTS.includes("_raymaze_attach"), EXPORTS.join(" "));
});

test("answers are read by name", () => {
  const program = RaymazeBridge.connect(fakeModule({
    _raymaze_facts: { map_size: 16, tour_stops: 8 },
    _raymaze_palette: { ink: 0xe8e8e8 },
    _raymaze_map: { cells: [0xff0000, -1] },
    _raymaze_player: { x: 557056, y: 89806, heading: 90 },
    _raymaze_frame_hits: [{ cell: 1, x: 1, y: 2 }, { cell: 2, x: 3, y: 4 }],
    _raymaze_inspect: (column, text) => text({ column, cells: [] }),
    _raymaze_frame_steps: { heights: [145, 145] },
    _raymaze_frame_hash: "998fc38f",
    _raymaze_link: (column, lens, text) => text(`#at=1,2,3,0&column=${column}${lens < 0 ? "" : "&lens=float"}`),
  }));
  assert.equal(program.facts().map_size, 16);
  assert.equal(program.palette().ink, 0xe8e8e8);
  assert.deepEqual(program.map().cells, [0xff0000, -1]);
  assert.deepEqual(program.player(), { x: 557056, y: 89806, heading: 90 });
  assert.deepEqual(program.hits()[1], { cell: 2, x: 3, y: 4 });
  assert.equal(program.inspect(42).column, 42);
  assert.deepEqual(program.frameSteps().heights, [145, 145]);
  assert.equal(program.frameHash(), "998fc38f");
  assert.equal(program.link(7, null), "#at=1,2,3,0&column=7");
  assert.equal(program.link(7, 1), "#at=1,2,3,0&column=7&lens=float");
});

test("a text is written into the module's room for it, whole, before it is read", () => {
  const module = fakeModule({
    _raymaze_text_buffer: (size) => 1000 + size,
    _raymaze_parse_walk: { frames: 158, runs: "U60,L26,U72" },
    _raymaze_read_moment: { problems: ["has a heading of 400"] },
    _raymaze_shown_text: "a\\x00b",
    _raymaze_check_begin: null,
  });
  const program = RaymazeBridge.connect(module);
  assert.deepEqual(program.parseWalk("U60,L26,U72 é"), { frames: 158, runs: "U60,L26,U72" });
  // Fourteen bytes, é being two in UTF-8, and room for the terminating zero.
  assert.deepEqual(module.written, ["U60,L26,U72 é", 1014, 15]);
  assert.deepEqual(program.readMoment("1,2,400,0"), { problems: ["has a heading of 400"] });
  assert.deepEqual(module.written, ["1,2,400,0", 1009, 10]);
  assert.equal(program.shownText("a\0b"), "a\\x00b");
  assert.deepEqual(module.written, ["a\0b", 1003, 4]);
  // A port check's walk and name in one text, each one's length in bytes given; their lines'
  // bytes as they are, each piece into the module's room for it.
  assert.equal(program.checkBegin("U2 é", "mine"), null);
  assert.deepEqual(module.written, ["U2 émine", 1009, 10]);
  assert.deepEqual(module.calls.at(-1), ["check_begin", 5, 4]);
  program.checkFeed(new Uint8Array([0xef, 0xbb, 0xbf, 0x31]));
  assert.deepEqual([...module.HEAPU8.subarray(1004, 1008)], [0xef, 0xbb, 0xbf, 0x31], "the bytes, a BOM kept");
  assert.deepEqual(module.calls.at(-1), ["check_feed", 4]);
});

test("the module is set up before anything else is asked, and calls pass on as the exports take them", () => {
  const yes = (...args) => args[0] <= 9;
  const module = fakeModule();
  for (const name of ["_raymaze_show", "_raymaze_play", "_raymaze_take_stop"]) {
    const plain = module[name];
    module[name] = (...args) => (plain(...args), yes(...args) ? 1 : 0);
  }
  const program = RaymazeBridge.connect(module);
  assert.deepEqual(module.calls[0], ["attach"]);
  module.calls.length = 0;
  program.setKey(2, true);
  program.pause(false);
  program.step();
  assert.equal(program.show(9), true);
  assert.equal(program.show(10), false);
  assert.equal(program.play(16), false);
  assert.equal(program.play(4), true);
  assert.equal(program.takeStop(12), false);
  program.leaveTour();
  program.linkRefused(true);
  program.link(3, null);
  program.placePlayer(65536, 65536, 0);
  assert.deepEqual(module.calls, [["set_key", 2, 1], ["pause", 0], ["step"], ["show", 9], ["show", 10], ["play", 16],
                                  ["play", 4], ["take_stop", 12], ["leave_tour"], ["link_refused", 1], ["link", 3, -1],
                                  ["place_player", 65536, 65536, 0, 0]]);
});

test("every export is called by the bridge, and only exports are", () => {
  const module = fakeModule({ _raymaze_lens_next: 0, _raymaze_player_changes: 0, _raymaze_session_changes: 0 });
  const program = RaymazeBridge.connect(module);
  for (const [name, call] of Object.entries(program)) {
    assert.equal(typeof call, "function", name);
    if (name === "checkBegin") call("U1", "yours");
    else if (name === "checkFeed") call(new Uint8Array(1));
    else call(["parseWalk", "portLines", "readMoment", "shownText", "walkFrameLink"].includes(name) ? "U1" : 1, 1, 1, 1);
  }
  const called = new Set(module.calls.map(([name]) => `_raymaze_${name}`));
  assert.deepEqual(EXPORTS.filter((name) => !called.has(name)), [], "exports the bridge never calls");
});
