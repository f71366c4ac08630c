// The module bridge: every call the page makes into the program. The program's exports
// (src/page/exports.cpp, which lists them) answer in JSON text, read here by name.

const RaymazeBridge = (() => {
  // The program's side of the page, given the emscripten module once its runtime runs.
  function connect(module) {
    module._raymaze_attach();
    const read = (pointer) => JSON.parse(module.UTF8ToString(pointer));
    // A text written whole into the module's room for it, before the call that reads it.
    const write = (text) => {
      const size = module.lengthBytesUTF8(text);
      module.stringToUTF8(text, module._raymaze_text_buffer(size), size + 1);
    };
    return {
      facts: () => read(module._raymaze_facts()),        // map_size, columns, fixed_one, controls, ...
      palette: () => read(module._raymaze_palette()),    // floor, ink, mark, second: 0xRRGGBB
      map: () => read(module._raymaze_map()),            // cells: 0xRRGGBB or -1, row by row
      player: () => read(module._raymaze_player()),      // x, y: 16.16 cells; heading: degrees; remainder;
                                                          // moment: the same as a link's text
      playerChanges: () => module._raymaze_player_changes(),  // a count: changed when the player has
      hits: () => read(module._raymaze_frame_hits()),    // per column: cell, x, y
      inspect: (column) => read(module._raymaze_inspect(column)),
      frameSteps: () => read(module._raymaze_frame_steps()),  // frame_fields, delay, distances, heights
      // "placed", or why not: "out of range", "not free" (the collision box meets a wall).
      placePlayer: (x, y, heading, remainder = 0) => read(module._raymaze_place_player(x, y, heading, remainder)),
      // The page's level of control N, its place in facts.controls.
      setKey: (control, down) => module._raymaze_set_key(control, down ? 1 : 0),
      frameHash: () => read(module._raymaze_frame_hash()),  // eight hexadecimal digits
      // A walk's text read by the program: {frames, runs} or {error: {line, column, what}}.
      parseWalk: (text) => {
        write(text);
        return read(module._raymaze_parse_walk());
      },
      // A moment's text ("X,Y,HEADING,REMAINDER") read by the program: {moment: {x, y, heading,
      // remainder}} or {problems: [phrase, ...]}, and shown, the text as a message shows it.
      readMoment: (text) => {
        write(text);
        return read(module._raymaze_read_moment());
      },
      // A text as the program's messages show it: escaped, and cut when long.
      shownText: (text) => {
        write(text);
        return read(module._raymaze_shown_text());
      },
      // The lines this program writes for a walk's text, as raymaze_walk --hashes --states
      // --spans writes them; null for a text that is not a walk.
      portLines: (text) => {
        write(text);
        return read(module._raymaze_port_lines());
      },
      // The link's fragment to frame K of a walk's text, with lens N (or null); null for a text
      // that is not a walk.
      walkFrameLink: (text, frame, lens) => {
        write(text);
        return read(module._raymaze_walk_frame_link(frame, lens === null ? -1 : lens));
      },
      replay: () => module._raymaze_replay(),             // the walk last read, from the start
      record: (on) => module._raymaze_record(on ? 1 : 0),
      // stops: name, part, x, y, heading, remainder, column, keys (walk letters)
      tour: () => read(module._raymaze_tour()),
      // The search for the tour's stops taken on by up to N places: whether every stop is found.
      findTour: (places) => module._raymaze_find_tour(places) === 1,
      // The tour's stop N (from 1): its frame made next and held on show, whenever it is made.
      takeStop: (stop) => module._raymaze_take_stop(stop) === 1,
      leaveTour: () => module._raymaze_leave_tour(),
      // The walk's frame K (from 1) made next and held on show.
      show: (frame) => module._raymaze_show(frame) === 1,
      // The walk played on from the frame on show, at a pace in quarters of the program's.
      play: (quarters) => module._raymaze_play(quarters) === 1,
      // paused, held (paused with no frame left to let through: the frame on show is the last
      // asked for); replaying, frame (the walk's on show), frames; walk and ended (counts of
      // the walk's changes and of replays ended); pace; tour_stop; recording, recorded, full;
      // status, in words
      session: () => read(module._raymaze_session()),
      // The link's fragment to what is on show, with the column and the lens (or null) the page
      // shows; to the walk last replayed or recorded, from its start; whether the last link
      // followed was refused.
      link: (column, lens) => read(module._raymaze_link(column, lens === null ? -1 : lens)),
      walkLink: (column) => read(module._raymaze_walk_link(column)),
      linkRefused: (refused) => module._raymaze_link_refused(refused ? 1 : 0),
      sessionChanges: () => module._raymaze_session_changes(),  // a count: changed when the session has
      recorded: () => read(module._raymaze_recorded()),  // frames, runs: the walk recorded last
      // The frame on show under lens N (facts.lenses' order) beside the program's: summary, rows,
      // program and lens (top, bottom, code a column), differences, and for no_slide path and
      // no_slide (x, y pairs).
      compare: (lens) => read(module._raymaze_compare(lens)),
      // The walk's nearest frame after (1) or before (-1) frame K where lens N differs; 0 for none.
      lensNext: (lens, frame, direction) => module._raymaze_lens_next(lens, frame, direction),
      // Where lens N differs along the walk on show, in parts of it: marks (1 or 0 a part), or
      // null for a walk longer than most.
      lensMarks: (lens, parts) => read(module._raymaze_lens_marks(lens, parts)),
      // Another implementation's lines checked against a walk's text, as the walk tool's --check
      // checks them, their lines called name in what is said, fed in pieces of bytes. Begun:
      // null, or for a walk's text that is not one {agrees: false, said (where it is wrong),
      // parting: null, error: {line, column, what}}.
      checkBegin: (walk, name) => {
        write(walk + name);
        return read(module._raymaze_check_begin(module.lengthBytesUTF8(walk), module.lengthBytesUTF8(name)));
      },
      // The next piece of their lines, a Uint8Array: whether the check wants more.
      checkFeed: (bytes) => {
        const at = module._raymaze_text_buffer(bytes.length);
        module.HEAPU8.set(bytes, at);
        return module._raymaze_check_feed(bytes.length) === 1;
      },
      checkFrames: () => module._raymaze_check_frames(),  // their frames read so far
      // Their lines have ended: {agrees, said, parting: null or {frame, ours, theirs (top,
      // bottom, code a column; theirs null without spans), theirs_written ([index, text] of
      // their numbers as written where the value does not say it), columns, link}}.
      checkEnd: () => read(module._raymaze_check_end()),
      checkStop: () => module._raymaze_check_stop(),     // the check given up
      pause: (on) => module._raymaze_pause(on ? 1 : 0),
      step: () => module._raymaze_step(),
    };
  }
  return { connect };
})();

export default RaymazeBridge;
