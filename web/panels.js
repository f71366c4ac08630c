// The parts that follow the program: the plan and the close-up of the player as it stands,
// the chosen ray's numbers and its summary, the frame's steps and the chart, each drawn only
// while it is on screen (onScreen) and only when what it shows has changed. Each is drawn once
// whether on screen or not, from the program's first frame, so that the page has its full
// size from the first paint and nothing grows as it is scrolled into view.
import RaymazeFrame from "./frame.js";
import RaymazeInspector from "./inspector.js";
import RaymazePlan from "./plan.js";
import within from "./within.js";
import RaymazeUnits from "./units.js";

const RaymazePanels = (() => {
  const { inCells } = RaymazeUnits;

  // container: the page's main part, holding every panel; contexts: the plan's, the close-up's
  // and the chart's canvases.
  function attach({ container, contexts, program, facts, palette, cells, onScreen }) {
    const elements = within(container, ["chart", "chart-key", "closeup", "frame-hash", "frame-steps", "inspector", "marker",
                                        "plan", "summary", "view"]);
    let ray = null, shownRay = null, shownFrame = null;
    // The parts drawn at least once; one not yet drawn is drawn, seen or not.
    const filled = new Set();
    const due = (name) => {
      const now = onScreen[name] || !filled.has(name);
      filled.add(name);
      return now;
    };
    let lensPaths = null;  // the no-slide lens's two paths, x, y pairs in 16.16 cells, or null
    // A path on the whole-map plan, as line shapes.
    const pathShapes = (pairs, frame, stroke) => {
      const out = [];
      const at = (i) => [inCells(pairs[i], facts) * frame.cell, inCells(pairs[i + 1], facts) * frame.cell];
      for (let i = 2; i < pairs.length; i += 2) {
        const [x0, y0] = at(i - 2), [x1, y1] = at(i);
        out.push({ kind: "line", x0, y0, x1, y1, stroke, width: 2 });
      }
      return out;
    };
    // A frame's step that a wall stopped, as the plan draws it (from, target, to), or null.
    const blockedStep = (steps) => {
      for (const way of ["forward", "backward"])
        if (steps[way] && steps[`${way}_try`] !== 0)
          return { from_x: steps.x_before, from_y: steps.y_before, target_x: steps[`${way}_target_x`],
                   target_y: steps[`${way}_target_y`] };
      return null;
    };
    // The plan and the close-up, for the column chosen; held, a frame held on show, whose
    // blocked step the close-up shows.
    const plans = (chosen, held = false) => {
      ray = program.inspect(chosen);
      const plan = due("plan"), closeup = due("closeup");
      if (plan || closeup) {
        const player = program.player(), hits = program.hits();
        const common = { facts, palette, cells, player, hits, ray };
        if (plan) {
          const frame = RaymazePlan.wholeMap(facts, elements.plan.width);
          const shapes = RaymazePlan.shapes({ ...common, frame, handle: true });
          if (lensPaths !== null)
            shapes.push(...pathShapes(lensPaths.path, frame, RaymazePlan.rgba(palette.ink)),
                        ...pathShapes(lensPaths.noSlide, frame, RaymazePlan.rgba(palette.mark)));
          RaymazePlan.paint(contexts.plan, shapes);
        }
        if (closeup)
          RaymazePlan.paint(contexts.closeup, RaymazePlan.shapes({
            ...common, hits: [], frame: RaymazePlan.closeUp(facts, player, ray, elements.closeup.width),
            step: held ? blockedStep(program.frameSteps()) : null }));
      }
      elements.marker.style.left = `${(chosen + 0.5) / facts.columns * 100}%`;
      // Shown only once placed: a marker that appeared at the left and then jumped to its
      // column would move the page once drawn.
      elements.marker.hidden = false;
    };
    // The numbers of the ray last inspected, and the steps of frame (a count of frames shown).
    const numbers = (chosen, frame) => {
      if (ray === null) return;
      if (shownRay !== ray) {
        elements.view.setAttribute("aria-label", `The first-person view from ${inCells(ray.x, facts).toFixed(2)}, ` +
          `${inCells(ray.y, facts).toFixed(2)} cells, facing ${ray.heading} degrees`);
        const rows = RaymazeInspector.rows(ray, facts);
        if (due("inspector")) elements.inspector.innerHTML = RaymazeInspector.html(rows);
        elements.summary.innerHTML = RaymazeInspector.html(RaymazeInspector.summary(ray, facts));
        shownRay = ray;
      }
      if (shownFrame !== frame) {
        shownFrame = frame;
        elements.frameHash.textContent = `Frame hash ${program.frameHash()}: the frame's pixels in one number, ` +
          "the same on every machine that makes this frame.";
        const steps = program.frameSteps();
        if (due("frameSteps"))
          elements.frameSteps.innerHTML = RaymazeFrame.steps(steps, ray, facts)
            .map(([title, text]) => `<li><b>${title}.</b> ${text}</li>`).join("");
        if (due("chart")) {
          const { shapes, farthest } = RaymazeFrame.chart(steps, chosen, facts, palette, elements.chart.width,
                                                          elements.chart.height);
          RaymazePlan.paint(contexts.chart, shapes);
          elements.chartKey.textContent = RaymazeFrame.chartKey(farthest, facts);
        }
      }
    };
    // Drawn again whole, as when a part comes on screen.
    const forget = () => { shownRay = shownFrame = null; };
    return { plans, numbers, forget, ray: () => ray, paths: (paths) => { lensPaths = paths; } };
  }

  return { attach };
})();

export default RaymazePanels;
