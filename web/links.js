// The page's address as a link to a moment or a walk: "#at=X,Y,HEADING,REMAINDER" (X and Y in
// 16.16 cells, the heading in whole degrees, the turn's remainder in twentieths of a degree) or
// "#walk=RUNS" (a walk, its runs separated by commas), either with "&column=N", the column
// inspected. The parts are found here; what a moment's or a walk's text means, and whether it
// is one, the program says.
"use strict";

const RaymazeLinks = (() => {
  // The parts of a fragment: moment and walk (their texts), column, and problems, one sentence
  // for each part that is wrong, naming it.
  function read(fragment, columns) {
    const out = { moment: null, walk: null, column: null, frame: null, tour: null, problems: [] };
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
        out.problems.push(`"${part}" is not a well-formed address`);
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
        if (!/^[0-9]+$/.test(value) || Number(value) < 1) out.problems.push(`"tour=${value}" is not a stop of the tour`);
        else out.tour = Number(value);
      } else if (key === "frame") {
        if (!/^[0-9]+$/.test(value) || Number(value) < 1) out.problems.push(`"frame=${value}" is not a frame: 1 or more`);
        else out.frame = Number(value);
      } else if (key === "column") {
        if (!/^[0-9]+$/.test(value) || Number(value) > columns - 1)
          out.problems.push(`"column=${value}" is not a column: 0 to ${columns - 1}`);
        else out.column = Number(value);
      } else {
        out.problems.push(`"${part}" is no part of a link: it holds at=, walk=, frame=, column= and tour=`);
      }
    }
    if (out.moment !== null && out.walk !== null) out.problems.push("a link holds a moment or a walk, not both");
    if (out.frame !== null && out.walk === null) out.problems.push(`"frame=" names a frame of a walk: the link holds none`);
    return out;
  }

  // player.moment: the program's own text of the moment.
  function momentLink(base, player, column) {
    return `${base}#at=${player.moment}&column=${column}`;
  }

  function walkLink(base, runs, column) {
    return `${base}#walk=${runs}&column=${column}`;
  }

  return { read, momentLink, walkLink };
})();

if (typeof module !== "undefined") module.exports = RaymazeLinks;
