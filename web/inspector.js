// The inspector's text: the chosen ray's numbers, as the program worked them out, in rows of
// a name and what it holds.
import RaymazeWords from "./words.js";
import RaymazeUnits from "./units.js";

const RaymazeInspector = (() => {
  const { inCells } = RaymazeUnits;
  const wording = RaymazeWords;
  const cellsOf = (v, facts) => inCells(v, facts).toFixed(4);
  const hex = (rgb) => "#" + rgb.toString(16).padStart(6, "0");

  // The rows, [name, html], of a ray inspected by the module, laid out by the module's facts.
  function rows(ray, facts) {
    const point = (x, y) => `(${x}, ${y}) = (${cellsOf(x, facts)}, ${cellsOf(y, facts)}) cells`;
    const walk = ray.cells.map((c) =>
      `<li>${c.vertical ? "column walk" : "row walk"}: row ${c.row}, column ${c.column}, entered at ` +
      `(${c.cross_x}, ${c.cross_y}): ${c.code === 0 ? "empty" : `wall ${c.code}`}</li>`).join("");
    return [
      ["column", `${ray.column} of 0..${facts.columns - 1}`],
      ["ray angle", `${ray.angle} tenths = 10 &times; heading ${ray.heading} + column_angle_table[${ray.column}] ` +
                    `${ray.column_offset}, wrapped`],
      ["tables", `sin ${ray.sine}, cos ${ray.cosine} of the heading; tan_table[${ray.column_entry}] = ` +
                 `${ray.column_tangent} (slope across a column ${ray.column_slope}), tan_table[${ray.row_entry}] = ` +
                 `${ray.row_tangent} (slope across a row ${ray.row_slope})`],
      ["eye", point(ray.x, ray.y)],
      ["walk", `<ol>${walk}</ol>`],
      ["hit", `wall ${ray.code} at ${point(ray.hit_x, ray.hit_y)}`],
      ["distance", `${ray.distance} = ${cellsOf(ray.distance, facts)} cells along the view direction`],
      ["height", `${ray.height} pixels: ${facts.wall_scale} / ${ray.distance}, at most ${facts.max_wall_height}`],
      ["span", wording.rows(ray.top, ray.bottom, facts)],
      ["colour", `${hex(ray.colour)} for wall ${ray.code}`],
    ];
  }

  // The chosen ray's summary beside the plan, in cells and pixels alone: what a visitor meets
  // first; the program's own numbers are the close-up's rows.
  function summary(ray, facts) {
    const at = (x, y) => `(${inCells(x, facts).toFixed(2)}, ${inCells(y, facts).toFixed(2)}) cells`;
    const hit = ray.cells[ray.cells.length - 1];
    return [
      ["column", `${ray.column} of 0..${facts.columns - 1}`],
      ["hit", `wall ${ray.code} (row ${hit.row}, column ${hit.column}) at ${at(ray.hit_x, ray.hit_y)}`],
      ["distance", `${inCells(ray.distance, facts).toFixed(2)} cells along the view direction`],
      ["height", `${ray.height} pixels`],
      ["span", wording.rows(ray.top, ray.bottom, facts)],
      ["colour", `${hex(ray.colour)} for wall ${ray.code}`],
    ];
  }

  function html(list) {
    return "<table>" + list.map(([name, text]) => `<tr><th scope="row">${name}</th><td>${text}</td></tr>`).join("") +
      "</table>";
  }

  return { rows, summary, html };
})();

export default RaymazeInspector;
