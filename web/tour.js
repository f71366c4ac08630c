// The tour's words: for each stop, its title and two to four sentences, every number in them
// the module's at that moment (the stop's frame's steps and its column's inspection).
import RaymazeUnits from "./units.js";
import RaymazeWords from "./words.js";

const RaymazeTour = (() => {
  const { inCells } = RaymazeUnits;
  const wording = RaymazeWords;
  const cells = (v, facts) => inCells(v, facts).toFixed(2);
  // A ray's angle (tenths of a degree) from the heading (whole degrees), in degrees, left
  // positive, wrapped to a half turn either way.
  const offset = (angle, heading, facts) => {
    const turn = facts.ray_full_turn, tenths = turn / 360;
    let d = (angle - tenths * heading) % turn;
    if (d > turn / 2) d -= turn;
    if (d < -turn / 2) d += turn;
    return d / tenths;
  };
  const cellWords = (c) => `row ${c.row}, column ${c.column} (${c.code === 0 ? "empty" : `wall ${c.code}`})`;
  const TITLES = {
    rays: "One ray per column",
    grid_walk: "The grid walk",
    corner: "A tie at a grid corner",
    view_distance: "Along the view direction, not the ray",
    cap: "The cap on height",
    turn: "A turn that carries its remainder",
    slide: "A slide along a wall",
    stuck: "A corner where no try is free",
  };

  // The words of a stop: its name, the frame's steps (f), the column's inspection (ray), facts.
  function words(name, f, ray, facts) {
    const at = (x, y) => `(${cells(x, facts)}, ${cells(y, facts)})`;
    const kinds = ray.cells.map((c) => (c.vertical ? "vertical" : "horizontal"));
    const hit = ray.cells[ray.cells.length - 1];
    switch (name) {
    case "rays":
      return [
        `The view has ${facts.columns} columns, and each casts one ray into the maze.`,
        `Facing ${f.heading_after}°, column 0's ray leaves ${offset(f.first_angle, f.heading_after, facts)}° to the ` +
        `left of the heading and column ${facts.columns - 1}'s ${-offset(f.last_angle, f.heading_after, facts)}° to ` +
        "the right.",
        "On the plan each line is one of them, from the eye to the wall it meets."];
    case "grid_walk":
      return [
        `Column ${ray.column}'s ray takes its grid walk cell by cell, entering each across whichever line it reaches ` +
        `first: ${kinds.join(", ")}.`,
        `It examines ${ray.examined} cells; the last, row ${hit.row}, column ${hit.column}, is the wall it hits.`];
    case "corner": {
      const index = ray.cells.findIndex((c) => c.vertical && c.cross_y % facts.fixed_one === 0);
      const corner = ray.cells[index], beside = ray.cells.slice(index, index + 2);
      const near = [ray.column - 1, ray.column + 1].filter((c) => c >= 0 && c < facts.columns);
      const farthestNear = Math.max(...near.map((c) => f.distances[c]));
      const words = [
        `Column ${ray.column}'s ray passes exactly through the grid corner ${at(corner.cross_x, corner.cross_y)}: ` +
        "its vertical and horizontal crossings are one point.",
        "Moving towards smaller rows, the tie goes to the walk across the vertical line: it examines " +
        `${beside.map(cellWords).join(", then ")}, beside the corner, not the cell diagonally beyond it.`];
      const neighbours = `column${near.length > 1 ? "s" : ""} ${near.join(" and ")} ` +
        `stop${near.length > 1 ? "" : "s"} at ${near.map((c) => cells(f.distances[c], facts)).join(" and ")} cells`;
      if (ray.distance > 2 * farthestNear)
        words.push(`So it slips past the corner and meets a wall ${cells(ray.distance, facts)} cells away, where ` +
                   `${neighbours}: the one-column crack in the wall on the view.`);
      else
        words.push(`It meets a wall ${cells(ray.distance, facts)} cells away; ${neighbours}.`);
      return words;
    }
    case "view_distance": {
      const alongRay = Math.hypot(ray.hit_x - ray.x, ray.hit_y - ray.y);
      return [
        `Column ${ray.column}'s ray meets the wall ${cells(alongRay, facts)} cells away, but the frame measures ` +
        `${cells(ray.distance, facts)}: along the view direction, the ray's length times the cosine of its ` +
        `${Math.abs(offset(ray.angle, ray.heading, facts))}° from the heading.`,
        `So every column of this flat wall, faced squarely, is ${ray.height} pixels high, and the chart's distances ` +
        "lie level."];
    }
    case "cap":
      return [
        `The wall ahead is ${cells(ray.distance, facts)} cells away: ${facts.wall_scale} / ${ray.distance} would make ` +
        `it ${Math.floor(facts.wall_scale / ray.distance)} pixels high.`,
        `The screen is ${facts.max_wall_height} high, so the height is held there: ${ray.height} pixels, ` +
        `${wording.rows(ray.top, ray.bottom, facts)}.`];
    case "turn":
      return [
        `Left asks for ${facts.turn_step} twentieths of a degree, ${facts.turn_step / facts.twentieths_per_degree}°, ` +
        "but the heading is whole " +
        "degrees.",
        `From ${f.heading_before}° with a remainder of ${f.remainder_before} twentieths the frame turned to ` +
        `${f.heading_turned}°, and carries ${f.remainder_turned} twentieths into the next frame's turn.`];
    case "slide":
    case "stuck": {
      const tried = facts.step_try_words[f.forward_try];
      const first = `Up at ${f.forward_angle}° would land at ${at(f.forward_target_x, f.forward_target_y)}, where the ` +
        `collision box, ${2 * inCells(facts.collision_radius, facts)} cell wide, meets a wall.`;
      if (name === "slide")
        return [first, `Of the four tries the frame took ${tried}: x went from ${cells(f.x_before, facts)} to ` +
                `${cells(f.x_after, facts)}, y stayed at ${cells(f.y_after, facts)}.`,
                "Close up, the magenta box is where the full step would have put the collision box, into the wall; " +
                "the yellow line is the slide the frame took along it."];
      return [first, "In the corner no try is free: the full step, x alone and y alone all meet a wall, and the " +
              `player stays at ${at(f.x_after, f.y_after)}.`];
    }
    default:
      return [];
    }
  }

  return { TITLES, words };
})();

export default RaymazeTour;
