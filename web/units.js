// The program's units as the page shows them: a 16.16 number (a place or a distance) in cells,
// by the program's own facts.fixed_one, the one place the page turns one into the other.
const RaymazeUnits = (() => {
  const inCells = (v, facts) => v / facts.fixed_one;
  return { inCells };
})();

export default RaymazeUnits;
