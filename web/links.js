// The page's address as a link to a moment or a walk: "#at=X,Y,HEADING,REMAINDER" (X and Y in
// 16.16 cells, the heading in whole degrees, the turn's remainder in twentieths of a degree) or
// "#walk=RUNS" (a walk, its runs separated by commas), either with "&column=N", the column
// inspected; "&frame=K" opens a walk at its frame K, "#tour=N" at the tour's stop N. The parts
// are found here; what a moment's or a walk's text means, and whether it is one, the program
// says. Every character of a part is kept, a NUL among them: the program reads all of it.

const RaymazeLinks = (() => {
  // The parts of a fragment: moment and walk (their texts), column, frame, tour, and problems,
  // one sentence for each part that is wrong, naming it. facts: the program's columns and
  // tour_stops; shown(text): a text from the link as a message shows it, escaped and cut.
  function read(fragment, facts, shown = (text) => text) {
    const columns = facts.columns;
    const out = { moment: null, walk: null, column: null, frame: null, tour: null, lens: null, problems: [] };
    const text = fragment.replace(/^#/, "");
    if (text === "") return out;
    const seen = new Set();
    for (const part of text.split("&")) {
      const equals = part.indexOf("=");
      const key = equals < 0 ? part : part.slice(0, equals);
      let value = equals < 0 ? "" : part.slice(equals + 1);
      try {
        value = decodeURIComponent(value);
      } catch (error) {
        out.problems.push(`"${shown(part)}" is not a well-formed address`);
        continue;
      }
      if (seen.has(key)) {
        out.problems.push(`"${key}=" is given twice`);
        continue;
      }
      seen.add(key);
      if (key === "at") {
        if (value === "") out.problems.push(`"at=" holds no moment`);
        else out.moment = value;
      } else if (key === "walk") {
        if (value === "") out.problems.push(`"walk=" holds no walk`);
        else out.walk = value;
      } else if (key === "tour") {
        if (!/^[0-9]+$/.test(value) || Number(value) < 1 || Number(value) > facts.tour_stops)
          out.problems.push(`"tour=${shown(value)}" is not a stop of the tour: 1 to ${facts.tour_stops}`);
        else out.tour = Number(value);
      } else if (key === "frame") {
        if (!/^[0-9]+$/.test(value) || Number(value) < 1) out.problems.push(`"frame=${shown(value)}" is not a frame: 1 or more`);
        else out.frame = Number(value);
      } else if (key === "lens") {
        const index = facts.lenses.findIndex((lens) => lens.name === value);
        if (index < 0)
          out.problems.push(`"lens=${shown(value)}" is not a lens: ${facts.lenses.map((lens) => lens.name).join(", ")}`);
        else out.lens = index;
      } else if (key === "column") {
        if (!/^[0-9]+$/.test(value) || Number(value) > columns - 1)
          out.problems.push(`"column=${shown(value)}" is not a column: 0 to ${columns - 1}`);
        else out.column = Number(value);
      } else {
        out.problems.push(`"${shown(part)}" is no part of a link: it holds at=, walk=, frame=, column=, tour= and lens=`);
      }
    }
    if (out.moment !== null && out.walk !== null) out.problems.push("a link holds a moment or a walk, not both");
    if (out.frame !== null && out.walk === null) out.problems.push(`"frame=" names a frame of a walk: the link holds none`);
    return out;
  }

  // A link read, checked by the program: its walk's text and its moment's (program.parseWalk,
  // program.readMoment), every problem added to link.problems. Answers the walk and the moment
  // read, null for either the link does not hold.
  function check(link, program) {
    let walk = null, moment = null;
    if (link.walk !== null) {
      walk = program.parseWalk(link.walk);
      if (walk.error) {
        // A link's walk is one line: where it is wrong is its run and its character.
        const run = link.walk.slice(0, walk.error.column - 1).split(/[,\s]+/).length;
        link.problems.push(`"walk=" at run ${run}, character ${walk.error.column}: ${walk.error.what}`);
      } else if (link.frame !== null && link.frame > walk.frames) {
        link.problems.push(`"frame=${link.frame}" is past the walk's last frame, ${walk.frames}`);
      }
    }
    if (link.moment !== null) {
      const read = program.readMoment(link.moment);
      for (const problem of read.problems || []) link.problems.push(`"at=${read.shown}" ${problem}`);
      moment = read.moment || null;
    }
    return { walk, moment };
  }

  return { read, check };
})();

export default RaymazeLinks;
