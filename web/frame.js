// "How this frame was made": the frame loop's six steps, each with the frame's own numbers as
// the module worked them out, and the chart of its 320 distances and heights.
import RaymazeUnits from "./units.js";

const RaymazeFrame = (() => {
  const { inCells } = RaymazeUnits;
  // The words for each of the four tries, by the name the program gives it (facts.step_tries).
  const TRY_WORDS = { full: "the full step", x_alone: "along x alone", y_alone: "along y alone",
                      none: "none: every try meets a wall" };
  const cells = (v, facts) => inCells(v, facts).toFixed(4);
  const at = (x, y, facts) => `(${cells(x, facts)}, ${cells(y, facts)})`;

  function turnText(f) {
    const keys = [f.turn_left ? "Left" : null, f.turn_right ? "Right" : null].filter(Boolean);
    if (keys.length === 0)
      return `No turn key: heading ${f.heading_before}°, remainder ${f.remainder_before} twentieths, as they were.`;
    return `${keys.join(" and ")}: heading ${f.heading_before}°, remainder ${f.remainder_before} → heading ` +
           `${f.heading_turned}°, remainder ${f.remainder_turned} twentieths of a degree.`;
  }

  function stepText(name, key, held, angle, targetX, targetY, tried, facts) {
    if (!held) return `No ${key}: no ${name} step.`;
    return `${key}: a step ${name} at ${angle}° to ${at(targetX, targetY, facts)}; of the four tries, ${TRY_WORDS[facts.step_tries[tried]]}.`;
  }

  // The six steps, [title, text], of a frame as the module explains it (frameSteps), the chosen
  // column's span from its inspection (ray).
  function steps(f, ray, facts) {
    const held = (key, level) => `${key} ${level ? "held" : "not held"}`;
    return [
      ["Sample the keys", `${held("Up", f.forward)}, ${held("Down", f.backward)}, ${held("Left", f.turn_left)}, ` +
                          `${held("Right", f.turn_right)}.`],
      ["Move: turn, then step", [
        turnText(f),
        stepText("forward", "Up", f.forward, f.forward_angle, f.forward_target_x, f.forward_target_y, f.forward_try, facts),
        stepText("backward", "Down", f.backward, f.backward_angle, f.backward_target_x, f.backward_target_y,
                 f.backward_try, facts),
        `The player ${f.x_before === f.x_after && f.y_before === f.y_after ? "stays at" : "moves from"} ` +
        `${at(f.x_before, f.y_before, facts)}` +
        (f.x_before === f.x_after && f.y_before === f.y_after ? "." : ` to ${at(f.x_after, f.y_after, facts)} cells.`),
      ].join(" ")],
      [`Cast the ${facts.columns} rays`, `From ${f.first_angle} (column 0) to ${f.last_angle} (column ${facts.columns - 1}) ` +
                            `tenths of a degree, about heading ${f.heading_after}°.`],
      ["Distance and height", `Column ${ray.column}: ${ray.distance} = ${cells(ray.distance, facts)} cells along the ` +
                              `view direction, ${ray.height} pixels high; every column in the chart.`],
      ["Draw, present, clear", `${facts.columns} spans drawn; column ${ray.column}'s from row ${ray.top} to ` +
                               `${ray.bottom}. Then the whole surface is presented, and cleared to black.`],
      ["Sleep", `${f.delay} ms.`],
    ];
  }

  // The chart: each column's height as a bar (0 to max_wall_height) and its distance as a dot
  // (0 to the farthest of the frame), the chosen column marked; width by height pixels.
  function chart(f, chosen, facts, palette, width, height) {
    const rgba = (rgb, alpha = 1) => `rgba(${rgb >> 16 & 255}, ${rgb >> 8 & 255}, ${rgb & 255}, ${alpha})`;
    const columnWidth = width / facts.columns;
    const farthest = Math.max(...f.distances);
    const out = [{ kind: "rect", x: 0, y: 0, w: width, h: height, fill: rgba(palette.floor) }];
    f.heights.forEach((h, column) => {
      const bar = h / facts.max_wall_height * height;
      out.push({ kind: "rect", x: column * columnWidth, y: height - bar, w: columnWidth, h: bar,
                 fill: rgba(palette.ink, 0.45) });
    });
    f.distances.forEach((d, column) => {
      out.push({ kind: "rect", x: column * columnWidth, y: height - d / farthest * height - 1, w: columnWidth, h: 2,
                 fill: rgba(palette.second) });
    });
    out.push({ kind: "rect", x: chosen * columnWidth, y: 0, w: Math.max(1, columnWidth), h: height, fill: rgba(palette.mark) });
    return { shapes: out, farthest };
  }

  // The chart's axes and units, in words: the bars from 0 to the cap, the dots from 0 to the
  // frame's farthest distance, the columns across.
  function chartKey(farthest, facts) {
    return `Across: columns 0 to ${facts.columns - 1}. Bars: each column's height, 0 to ` +
           `${facts.max_wall_height} pixels, the cap, at the top. Dots: its distance along the view direction, 0 to ` +
           `${inCells(farthest, facts).toFixed(2)} cells, this frame's farthest, at the top.`;
  }

  return { TRY_WORDS, steps, chart, chartKey };
})();

export default RaymazeFrame;
