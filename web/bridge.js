// The module bridge: every call the page makes into the program. The program's exports
// (src/page/exports.cpp, which lists them) answer in JSON text, read here by name.
"use strict";

const RaymazeBridge = (() => {
  // The program's side of the page, given the emscripten module once its runtime runs.
  function connect(module) {
    const read = (pointer) => JSON.parse(module.UTF8ToString(pointer));
    return {
      facts: () => read(module._raymaze_facts()),        // map_size, columns, fixed_one, key_*, ...
      palette: () => read(module._raymaze_palette()),    // floor, ink, mark, second: 0xRRGGBB
      map: () => read(module._raymaze_map()),            // cells: 0xRRGGBB or -1, row by row
      player: () => read(module._raymaze_player()),      // x, y: 16.16 cells; heading: degrees
      hits: () => read(module._raymaze_frame_hits()),    // per column: cell, x, y
      inspect: (column) => read(module._raymaze_inspect(column)),
      placePlayer: (x, y, heading) => module._raymaze_place_player(x, y, heading) === 1,
      setKey: (key, down) => module._raymaze_set_key(key, down ? 1 : 0),
      pause: (on) => module._raymaze_pause(on ? 1 : 0),
      step: () => module._raymaze_step(),
    };
  }
  return { connect };
})();

if (typeof module !== "undefined") module.exports = RaymazeBridge;
