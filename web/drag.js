// Putting the player where it is dragged on the plan, between two frames: the eye to move it
// (to the 1/16-cell lattice), the handle to turn it (whole degrees).
import RaymazePlan from "./plan.js";
import within from "./within.js";
import RaymazeUnits from "./units.js";

const RaymazeDrag = (() => {
  const { inCells } = RaymazeUnits;
  const LATTICE = 16;      // places a cell along each axis
  const GRAB_PIXELS = 14;  // how near the eye or the handle a press must be, in CSS pixels
  // The keys that move the player across the plan (lattice places along x and y, y growing
  // downwards) and turn it (degrees, left positive).
  const KEY_MOVES = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const KEY_TURNS = { "[": 1, "]": -1 };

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

  // The plan's pointer events and keys: ray() is the chosen ray as last inspected, follow() has the page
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
    // The keyboard's way to do the same, with the plan focused: the arrows move the player one
    // place of the lattice across the plan, [ and ] turn it a degree left or right.
    plan.addEventListener("keydown", (event) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const move = KEY_MOVES[event.key], turn = KEY_TURNS[event.key];
      if (move === undefined && turn === undefined) return;
      // The arrows here move the player on the plan, not walk it.
      event.preventDefault();
      event.stopPropagation();
      const p = program.player(), place = facts.fixed_one / LATTICE;
      const answer = move !== undefined ? program.placePlayer(p.x + move[0] * place, p.y + move[1] * place, p.heading, p.remainder)
        : program.placePlayer(p.x, p.y, (p.heading + turn + 360) % 360, 0);
      note.textContent = refusal(answer, facts);
      follow();
    });
  }

  return { grabbed, target, refusal, attach };
})();

export default RaymazeDrag;
