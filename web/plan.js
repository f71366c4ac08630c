// The plan of the maze from above: what it shows worked out as a list of shapes in the plan's
// pixels, from the program's own numbers, and those shapes painted on a canvas.
"use strict";

const RaymazePlan = (() => {
  function rgba(rgb, alpha = 1) {
    return `rgba(${rgb >> 16 & 255}, ${rgb >> 8 & 255}, ${rgb & 255}, ${alpha})`;
  }

  // The shapes of one plan, size pixels a side: the walls in their colours (cells, from the
  // module's map), every column's ray from the eye to its hit (hits), the chosen ray's walk
  // (ray, the module's inspection: its cells numbered, where it entered each across a vertical
  // line, squares, or a horizontal one, dots, and the face it hit), and the eye.
  //   rect  {x, y, w, h, fill}        line {x0, y0, x1, y1, stroke, width}
  //   text  {x, y, text, fill, font}  disc {x, y, r, fill}
  function shapes({ facts, palette, cells, player, hits, ray, size }) {
    const cell = size / facts.map_size;  // plan pixels per cell
    const px = (v) => v / facts.fixed_one * cell;
    const out = [{ kind: "rect", x: 0, y: 0, w: size, h: size, fill: rgba(palette.floor) }];
    cells.forEach((colour, i) => {
      if (colour < 0) return;
      out.push({ kind: "rect", x: (i % facts.map_size) * cell, y: Math.floor(i / facts.map_size) * cell, w: cell, h: cell,
                 fill: rgba(colour) });
    });
    const ex = px(player.x), ey = px(player.y);
    const line = (x0, y0, x1, y1, stroke, width) => out.push({ kind: "line", x0, y0, x1, y1, stroke, width });
    const faint = rgba(palette.ink, 0.18);
    for (const hit of hits) line(ex, ey, px(hit.x), px(hit.y), faint, 1);
    ray.cells.forEach((c, i) => {
      out.push({ kind: "text", x: c.column * cell + 2, y: c.row * cell + 2, text: String(i + 1), fill: rgba(palette.ink),
                 font: "9px sans-serif" });
    });
    line(ex, ey, px(ray.hit_x), px(ray.hit_y), rgba(palette.mark), 2);
    for (const c of ray.cells) {
      const cx = px(c.cross_x), cy = px(c.cross_y);
      if (c.vertical) out.push({ kind: "rect", x: cx - 2.5, y: cy - 2.5, w: 5, h: 5, fill: rgba(palette.mark) });
      else out.push({ kind: "disc", x: cx, y: cy, r: 2.5, fill: rgba(palette.second) });
    }
    // The face hit: the side of the last cell the ray entered it by.
    const last = ray.cells[ray.cells.length - 1];
    if (last.vertical) line(px(ray.hit_x), last.row * cell, px(ray.hit_x), (last.row + 1) * cell, rgba(palette.ink), 3);
    else line(last.column * cell, px(ray.hit_y), (last.column + 1) * cell, px(ray.hit_y), rgba(palette.ink), 3);
    out.push({ kind: "disc", x: ex, y: ey, r: 4, fill: rgba(palette.ink) });
    return out;
  }

  function paint(context, list) {
    context.textBaseline = "top";
    for (const s of list) {
      if (s.kind === "rect") {
        context.fillStyle = s.fill;
        context.fillRect(s.x, s.y, s.w, s.h);
      } else if (s.kind === "line") {
        context.strokeStyle = s.stroke;
        context.lineWidth = s.width;
        context.beginPath();
        context.moveTo(s.x0, s.y0);
        context.lineTo(s.x1, s.y1);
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

  return { rgba, shapes, paint };
})();

if (typeof module !== "undefined") module.exports = RaymazePlan;
