// Putting the player where it is dragged on the plan, between two frames: the eye to move it
// (to the 1/16-cell lattice), the handle to turn it (whole degrees).
import RaymazePlan from "./plan.js";
import within from "./within.js";
import RaymazeUnits from "./units.js";

const RaymazeDrag = (() => {
  const { inCells } = RaymazeUnits;
  const LATTICE = 16;      // places a cell along each axis
  const GRAB_PIXELS = 14;  // how near the eye or the handle a press must be, in CSS pixels

  // What is grabbed by a press at p (canvas pixels; scale canvas pixels per CSS pixel) on the
  // whole-map plan frame: "turn" (the handle), "move" (the eye) or null.
  function grabbed(p, player, handle, frame, facts) {
    const eye = { x: inCells(player.x, facts) * frame.cell, y: inCells(player.y, facts) * frame.cell };
    const near = (q) => Math.hypot(q.x - p.x, q.y - p.y) <= GRAB_PIXELS * p.scale;
    return near(handle) ? "turn" : near(eye) ? "move" : null;
  }

  // Where a drag to p puts the player: x, y, heading, remainder.
  function target(kind, p, player, cell, facts) {
    if (kind === "move") {
      const snap = (v) => RaymazePlan.snap(v / cell, LATTICE, facts.fixed_one);
      return [snap(p.x), snap(p.y), player.heading, player.remainder];
    }
    const degrees = Math.round(Math.atan2(-(p.y - inCells(player.y, facts) * cell), p.x - inCells(player.x, facts) * cell) * 180 / Math.PI);
    return [player.x, player.y, (degrees + 360) % 360, 0];
  }

  // Why a place was refused, in words; "" when it was not.
  function refusal(answer, facts) {
    if (answer === "not free")
      return `Not there: the player's collision box, ${2 * inCells(facts.collision_radius, facts)} cell wide, would overlap a wall.`;
    if (answer === "out of range") return "Not there: the player stays inside the outer wall.";
    return "";
  }

  // The plan's pointer events: ray() is the chosen ray as last inspected, follow() has the page
  // follow at once.
  // container: the plan's panel, holding the plan and the note under it.
  function attach({ container, program, facts, ray, follow }) {
    const { plan, planNote: note } = within(container, ["plan", "plan-note"]);
    let dragging = null;
    const point = (event) => {
      const scale = plan.width / plan.clientWidth;  // canvas pixels per CSS pixel
      return { x: event.offsetX * scale, y: event.offsetY * scale, scale };
    };
    plan.addEventListener("pointerdown", (event) => {
      if (ray() === null) return;
      const frame = RaymazePlan.wholeMap(facts, plan.width);
      const player = program.player();
      dragging = grabbed(point(event), player, RaymazePlan.handleAt(facts, player, ray(), frame), frame, facts);
      if (dragging !== null) {
        event.preventDefault();
        plan.setPointerCapture(event.pointerId);
      }
    });
    plan.addEventListener("pointermove", (event) => {
      if (dragging === null) return;
      const answer = program.placePlayer(...target(dragging, point(event), program.player(), plan.width / facts.map_size, facts));
      note.textContent = refusal(answer, facts);
      follow();
    });
    for (const type of ["pointerup", "pointercancel"]) plan.addEventListener(type, () => { dragging = null; });
  }

  return { grabbed, target, refusal, attach };
})();

export default RaymazeDrag;
