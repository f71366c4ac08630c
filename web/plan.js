// The plan of the maze from above: what it shows worked out as a list of shapes in the plan's
// pixels, from the program's own numbers, and those shapes painted on a canvas.
import RaymazeUnits from "./units.js";

const RaymazePlan = (() => {
  const { inCells } = RaymazeUnits;
  function rgba(rgb, alpha = 1) {
    return `rgba(${rgb >> 16 & 255}, ${rgb >> 8 & 255}, ${rgb & 255}, ${alpha})`;
  }

  // What part of the map a drawing shows and how large: the whole map at size pixels a side.
  //   {left, top}: the cell coordinates of its top left corner; cell: pixels per cell;
  //   width, height: pixels; mark: the size of crossings and the eye; font: the cells' numbers.
  function wholeMap(facts, size) {
    return { left: 0, top: 0, cell: size / facts.map_size, width: size, height: size, mark: 1, font: '9px "DejaVu Sans", sans-serif' };
  }

  // A close-up of a ray's grid walk, size pixels a side: the square of whole cells round the eye,
  // the cells the walk examined and its hit, with half a cell to spare, at a whole number of
  // pixels per cell.
  function closeUp(facts, player, ray, size) {
    const xs = [inCells(player.x, facts), inCells(ray.hit_x, facts), ...ray.cells.flatMap((c) => [c.column, c.column + 1])];
    const ys = [inCells(player.y, facts), inCells(ray.hit_y, facts), ...ray.cells.flatMap((c) => [c.row, c.row + 1])];
    const left = Math.floor(Math.min(...xs) - 0.5), right = Math.ceil(Math.max(...xs) + 0.5);
    const top = Math.floor(Math.min(...ys) - 0.5), bottom = Math.ceil(Math.max(...ys) + 0.5);
    const span = Math.max(right - left, bottom - top, 3);
    const cell = Math.floor(size / span);
    return { left: left - (span - (right - left)) / 2, top: top - (span - (bottom - top)) / 2, cell, width: size,
             height: size, mark: 2.4, font: `bold ${Math.max(12, Math.min(18, Math.round(cell / 3)))}px "DejaVu Sans", sans-serif` };
  }

  // The shapes of one drawing of the plan in a frame (wholeMap or closeUp): the walls in their
  // colours (cells, from the module's map), every column's ray from the eye to its hit (hits),
  // the chosen ray's grid walk (ray, the module's inspection: its cells numbered, where it entered
  // each across a vertical line, squares, or a horizontal one, dots, and the face it hit), the
  // eye, and with handle the heading's handle, which turns the player when dragged. A step
  // that was blocked (step: where the frame's step started, its full step's target, and where
  // it ended, 16.16 cells) shows the collision box at the target it could not take, and the
  // step taken.
  //   rect  {x, y, w, h, fill}        line {x0, y0, x1, y1, stroke, width}
  //   text  {x, y, text, fill, font}  disc {x, y, r, fill}
  function shapes({ facts, palette, cells, player, hits, ray, frame, handle = false, step = null }) {
    const cell = frame.cell;
    const m = frame.mark;
    const px = (v) => (inCells(v, facts) - frame.left) * cell;
    const py = (v) => (inCells(v, facts) - frame.top) * cell;
    const cx = (column) => (column - frame.left) * cell, cy = (row) => (row - frame.top) * cell;
    const out = [{ kind: "rect", x: 0, y: 0, w: frame.width, h: frame.height, fill: rgba(palette.floor) }];
    cells.forEach((colour, i) => {
      if (colour < 0) return;
      out.push({ kind: "rect", x: cx(i % facts.map_size), y: cy(Math.floor(i / facts.map_size)), w: cell, h: cell,
                 fill: rgba(colour) });
    });
    const ex = px(player.x), ey = py(player.y);
    const line = (x0, y0, x1, y1, stroke, width) => out.push({ kind: "line", x0, y0, x1, y1, stroke, width });
    const faint = rgba(palette.ink, 0.18);
    for (const hit of hits) line(ex, ey, px(hit.x), py(hit.y), faint, 1);
    ray.cells.forEach((c, i) => {
      out.push({ kind: "text", x: cx(c.column) + 2 * m, y: cy(c.row) + 2 * m, text: String(i + 1),
                 fill: rgba(palette.ink), font: frame.font });
    });
    line(ex, ey, px(ray.hit_x), py(ray.hit_y), rgba(palette.mark), 2 * m);
    for (const c of ray.cells) {
      const x = px(c.cross_x), y = py(c.cross_y), r = 2.5 * m;
      if (c.vertical) out.push({ kind: "rect", x: x - r, y: y - r, w: 2 * r, h: 2 * r, fill: rgba(palette.mark) });
      else out.push({ kind: "disc", x, y, r, fill: rgba(palette.second) });
    }
    // The face hit: the side of the last cell the ray entered it by.
    const last = ray.cells[ray.cells.length - 1];
    if (last.vertical) line(px(ray.hit_x), cy(last.row), px(ray.hit_x), cy(last.row + 1), rgba(palette.ink), 3 * m);
    else line(cx(last.column), py(ray.hit_y), cx(last.column + 1), py(ray.hit_y), rgba(palette.ink), 3 * m);
    if (handle) {
      const h = handleAt(facts, player, ray, frame);
      line(ex, ey, h.x, h.y, rgba(palette.mark), 1.5);
      out.push({ kind: "disc", x: h.x, y: h.y, r: 4, fill: rgba(palette.mark) });
    }
    // The collision box round a place, the square the walls are tried against.
    const half = inCells(facts.collision_radius, facts) * cell;
    const square = (x, y, stroke, width) => {
      line(x - half, y - half, x + half, y - half, stroke, width);
      line(x + half, y - half, x + half, y + half, stroke, width);
      line(x + half, y + half, x - half, y + half, stroke, width);
      line(x - half, y + half, x - half, y - half, stroke, width);
    };
    if (step !== null) {
      const blocked = rgba(palette.blocked);
      square(px(step.target_x), py(step.target_y), blocked, m);
      line(px(step.from_x), py(step.from_y), px(step.target_x), py(step.target_y), blocked, m);
      line(px(step.from_x), py(step.from_y), ex, ey, rgba(palette.mark), 2 * m);
    }
    square(ex, ey, rgba(palette.ink, 0.7), m);
    out.push({ kind: "disc", x: ex, y: ey, r: 4 * m, fill: rgba(palette.ink) });
    return out;
  }

  // Where the heading's handle is drawn in a frame: HANDLE_CELLS along the heading from the
  // eye, by the heading's own sine and cosine (the inspection's).
  const HANDLE_CELLS = 1.25;
  function handleAt(facts, player, ray, frame) {
    return { x: (inCells(player.x, facts) + HANDLE_CELLS * inCells(ray.cosine, facts) - frame.left) * frame.cell,
             y: (inCells(player.y, facts) - HANDLE_CELLS * inCells(ray.sine, facts) - frame.top) * frame.cell };
  }

  // Paints shapes in order. Lines one after another in the same stroke, and rectangles in the
  // same fill, go in one path: the plan's 320 rays are one stroke, not 320, and the chart's
  // bars one fill.
  function paint(context, list) {
    context.textBaseline = "top";
    for (let i = 0; i < list.length; ++i) {
      const s = list[i];
      if (s.kind === "rect") {
        context.fillStyle = s.fill;
        const next = list[i + 1];
        if (next === undefined || next.kind !== "rect" || next.fill !== s.fill) {
          context.fillRect(s.x, s.y, s.w, s.h);
          continue;
        }
        context.beginPath();
        for (;;) {
          const r = list[i];
          context.rect(r.x, r.y, r.w, r.h);
          const after = list[i + 1];
          if (after === undefined || after.kind !== "rect" || after.fill !== s.fill) break;
          ++i;
        }
        context.fill();
      } else if (s.kind === "line") {
        context.strokeStyle = s.stroke;
        context.lineWidth = s.width;
        context.beginPath();
        for (;;) {
          const l = list[i];
          context.moveTo(l.x0, l.y0);
          context.lineTo(l.x1, l.y1);
          const next = list[i + 1];
          if (next === undefined || next.kind !== "line" || next.stroke !== s.stroke || next.width !== s.width) break;
          ++i;
        }
        context.stroke();
      } else if (s.kind === "text") {
        context.fillStyle = s.fill;
        context.font = s.font;
        context.fillText(s.text, s.x, s.y);
      } else if (s.kind === "disc") {
        context.fillStyle = s.fill;
        context.beginPath();
        context.arc(s.x, s.y, s.r, 0, 2 * Math.PI);
        context.fill();
      }
    }
  }

  // A place on the plan, in cells, as the 16.16 number of the nearest point of a lattice of
  // `lattice` places a cell (one: a cell in 16.16).
  function snap(cells, lattice, one) {
    return Math.round(cells * lattice) * (one / lattice);
  }

  // The key to the plan's marks: [what it looks like, its colour, what it is], by the palette
  // and the program's facts.
  function key(facts, palette) {
    const box = 2 * inCells(facts.collision_radius, facts);
    return [
      ["line", rgba(palette.ink, 0.35), "each column's ray, from the eye to its wall"],
      ["line", rgba(palette.mark), "the chosen column's ray"],
      ["square", rgba(palette.mark), "where it crosses a vertical grid line"],
      ["dot", rgba(palette.second), "where it crosses a horizontal one"],
      ["number", rgba(palette.ink), "the cells it examines, in order"],
      ["bar", rgba(palette.ink), "the face of the wall it hits"],
      ["box", rgba(palette.ink, 0.7), `the collision box, ${box} cell wide`],
      ["box", rgba(palette.blocked), "held on a frame a wall stopped: where its full step would have put the box"],
      ["dot", rgba(palette.ink), "the eye: drag it to move the player"],
      ["dot", rgba(palette.mark), "the handle: drag it to turn"],
    ];
  }

  return { rgba, wholeMap, closeUp, shapes, handleAt, paint, snap, key };
})();

export default RaymazePlan;
