// The page's address as a link to a moment or a walk: "#at=X,Y,HEADING,REMAINDER" (X and Y in
// 16.16 cells, the heading in whole degrees, the turn's remainder in twentieths of a degree) or
// "#walk=RUNS" (a walk, its runs separated by commas), either with "&column=N", the column
// inspected. What the numbers mean, and whether a place is free, the program says.
"use strict";

const RaymazeLinks = (() => {
  const REMAINDERS = [-15, -10, -5, 0, 5, 10, 15];

  // The parts of a fragment: moment {x, y, heading, remainder}, walk (its text), column, and
  // problems, one sentence for each part that is wrong, naming it.
  function read(fragment, columns) {
    const out = { moment: null, walk: null, column: null, problems: [] };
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
        const numbers = value.split(",");
        if (numbers.length !== 4 || !numbers.every((n) => /^-?[0-9]+$/.test(n))) {
          out.problems.push(`"at=${value}" is not a moment: four whole numbers, X,Y,HEADING,REMAINDER`);
          continue;
        }
        const [x, y, heading, remainder] = numbers.map(Number);
        if (heading < 0 || heading > 359)
          out.problems.push(`"at=${value}" has a heading of ${heading}: a heading is 0 to 359 degrees`);
        else if (!REMAINDERS.includes(remainder))
          out.problems.push(`"at=${value}" has a remainder of ${remainder}: the turn keeps it at -15, -10, -5, 0, 5, ` +
                            "10 or 15 twentieths of a degree");
        else
          out.moment = { x, y, heading, remainder, text: value };
      } else if (key === "walk") {
        if (value === "") out.problems.push(`"walk=" holds no walk`);
        else out.walk = value;
      } else if (key === "column") {
        if (!/^[0-9]+$/.test(value) || Number(value) > columns - 1)
          out.problems.push(`"column=${value}" is not a column: 0 to ${columns - 1}`);
        else out.column = Number(value);
      } else {
        out.problems.push(`"${part}" is no part of a link: it holds at=, walk= and column=`);
      }
    }
    if (out.moment !== null && out.walk !== null) out.problems.push("a link holds a moment or a walk, not both");
    return out;
  }

  function momentLink(base, player, column) {
    return `${base}#at=${player.x},${player.y},${player.heading},${player.remainder}&column=${column}`;
  }

  function walkLink(base, runs, column) {
    return `${base}#walk=${runs}&column=${column}`;
  }

  return { read, momentLink, walkLink };
})();

if (typeof module !== "undefined") module.exports = RaymazeLinks;
