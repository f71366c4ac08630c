// The tour's words against each stop's own numbers, as the module gives them once the stop's
// frame is made (the fixture page_facts writes at the build): each number and direction the
// words say is worked out here from those numbers, apart from the words' own arithmetic.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeTour from "../../web/tour.js";
import FACTS from "./facts.js";

const STOPS = FACTS.tour.stops;
const byName = Object.fromEntries(STOPS.map((stop) => [stop.name, stop]));
const words = (stop) => RaymazeTour.words(stop.name, stop.steps, stop.ray, FACTS);
const cells = (v) => (v / FACTS.fixed_one).toFixed(2);

test("every stop has a title and two to four sentences", () => {
  assert.equal(STOPS.length, FACTS.tour_stops);
  for (const stop of STOPS) {
    assert.ok(RaymazeTour.TITLES[stop.name], stop.name);
    const said = words(stop);
    assert.ok(said.length >= 2 && said.length <= 4, `${stop.name}: ${said.length} sentences`);
  }
});

test("the rays' stop says each edge ray's angle in degrees, on its own side", () => {
  const { steps } = byName.rays;
  // Angles are tenths of a degree; the heading is whole degrees.
  const tenths = FACTS.ray_full_turn / 360;
  const left = ((steps.first_angle - tenths * steps.heading_after) % FACTS.ray_full_turn + FACTS.ray_full_turn) %
               FACTS.ray_full_turn / tenths;
  const right = ((tenths * steps.heading_after - steps.last_angle) % FACTS.ray_full_turn + FACTS.ray_full_turn) %
                FACTS.ray_full_turn / tenths;
  assert.ok(left > 0 && left < 90 && right > 0 && right < 90, `${left}, ${right}`);
  const said = words(byName.rays).join(" ");
  assert.match(said, new RegExp(`column 0's ray leaves ${left}° to the left`));
  assert.match(said, new RegExp(`column ${FACTS.columns - 1}'s ${right}° to the right`));
  assert.match(said, new RegExp(`has ${FACTS.columns} columns`));
});

test("the grid walk's stop names the hit cell and how many cells it examines", () => {
  const { ray } = byName.grid_walk;
  const hit = ray.cells[ray.cells.length - 1];
  assert.notEqual(hit.code, 0, "the last cell examined is no wall");
  const said = words(byName.grid_walk).join(" ");
  assert.match(said, new RegExp(`examines ${ray.cells.length} cells; the last, row ${hit.row}, column ${hit.column}`));
});

test("the corner's stop shows a crack: its column reaches far beyond its neighbours, and says both", () => {
  const { steps, ray, column } = byName.corner;
  const corner = ray.cells.find((c) => c.vertical && c.cross_x % FACTS.fixed_one === 0 && c.cross_y % FACTS.fixed_one === 0);
  assert.ok(corner, "the stop's ray meets no grid corner");
  const here = steps.distances[column], near = [steps.distances[column - 1], steps.distances[column + 1]];
  assert.ok(here > 2 * Math.max(...near), `column ${column} at ${cells(here)} cells, its neighbours ${near.map(cells)}`);
  const said = words(byName.corner).join(" ");
  assert.match(said, new RegExp(`grid corner \\(${cells(corner.cross_x)}, ${cells(corner.cross_y)}\\)`));
  assert.ok(said.includes(`${cells(here)} cells away`), said);
  for (const d of near) assert.ok(said.includes(cells(d)), `a neighbour's ${cells(d)} is not said: ${said}`);
  assert.match(said, /crack/);
});

test("the view distance's stop says the length along the ray and the distance the frame measures", () => {
  const { ray } = byName.view_distance;
  const along = Math.sqrt((ray.hit_x - ray.x) ** 2 + (ray.hit_y - ray.y) ** 2);
  assert.ok(along > ray.distance, "the ray is no longer than the view direction's distance");
  const said = words(byName.view_distance).join(" ");
  assert.ok(said.includes(`meets the wall ${cells(along)} cells away`), said);
  assert.ok(said.includes(`measures ${cells(ray.distance)}`), said);
  assert.ok(said.includes(`${ray.height} pixels high`), said);
});

test("the cap's stop says the height asked for and the height held", () => {
  const { ray } = byName.cap;
  const asked = Math.floor(FACTS.wall_scale / ray.distance);
  assert.ok(asked > FACTS.max_wall_height, "the stop's wall is not near enough to be capped");
  assert.equal(ray.height, FACTS.max_wall_height);
  const said = words(byName.cap).join(" ");
  assert.ok(said.includes(`make it ${asked} pixels high`), said);
  assert.ok(said.includes(`held there: ${FACTS.max_wall_height} pixels, all ${FACTS.screen_height} rows`), said);
});

test("the turn's stop says the step in degrees and the remainder carried", () => {
  const { steps } = byName.turn;
  assert.equal(steps.turn_left, 1);
  const said = words(byName.turn).join(" ");
  assert.ok(said.includes(`${FACTS.turn_step / FACTS.twentieths_per_degree}°`), said);
  assert.ok(said.includes(`turned to ${steps.heading_turned}°, and carries ${steps.remainder_turned} twentieths`), said);
});

test("the slide's and the corner stop's words name the forward step's own try", () => {
  const tries = { full: "the full step", x_alone: "the step along x alone", y_alone: "the step along y alone" };
  const slide = byName.slide.steps;
  assert.equal(slide.forward, 1);
  assert.equal(slide.backward, 0);
  const tried = FACTS.step_tries[slide.forward_try];
  assert.notEqual(tried, FACTS.step_tries[slide.backward_try], "the fixture cannot tell the two steps' tries apart");
  const said = words(byName.slide).join(" ");
  assert.ok(said.includes(`took ${tries[tried]}`), said);
  assert.ok(said.includes(`x went from ${cells(slide.x_before)} to ${cells(slide.x_after)}`), said);
  const stuck = byName.stuck.steps;
  assert.equal(FACTS.step_tries[stuck.forward_try], "none");
  assert.ok(words(byName.stuck).join(" ").includes(`stays at (${cells(stuck.x_after)}, ${cells(stuck.y_after)})`));
});
