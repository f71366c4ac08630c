// The columns of a frame that differ, outlined over the frame where it is seen: a canvas laid
// over the frame's, at four of its pixels a column, so that a one-column difference is seen at
// a glance. Each column gets a box three columns wide, light inside dark, and the column chosen
// (if any) a box of its own colour.
const RaymazeColumnMarks = (() => {
  const SCALE = 4;

  // Sizes the canvas for a frame of facts.columns by facts.screen_height.
  function size(canvas, facts) {
    canvas.width = SCALE * facts.columns;
    canvas.height = SCALE * facts.screen_height;
  }

  function outline(canvas, columns, chosen = null) {
    const g = canvas.getContext("2d");
    g.clearRect(0, 0, canvas.width, canvas.height);
    g.lineWidth = 2;
    const box = (column, inset) => g.strokeRect(SCALE * (column - 1) - inset + 1, inset, SCALE * 3 + 2 * inset - 2,
                                                canvas.height - 2 * inset);
    for (const [colour, inset] of [["#000", 3], ["#ffc400", 1]]) {
      g.strokeStyle = colour;
      for (const column of columns) if (column !== chosen) box(column, inset);
    }
    if (chosen === null || !columns.includes(chosen)) return;
    for (const [colour, inset] of [["#fff", 3], ["#e0218a", 1]]) {
      g.strokeStyle = colour;
      box(chosen, inset);
    }
  }

  return { SCALE, size, outline };
})();

export default RaymazeColumnMarks;
