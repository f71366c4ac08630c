// Words with a count in them: "1 frame", "2 frames"; and a span's rows as the screen shows them.

const RaymazeWords = (() => {
  const count = (n, one, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;
  // A span's rows from top to bottom, as the fill clips them to the screen's rows (facts).
  const rows = (top, bottom, facts) => {
    const first = Math.max(0, top), last = Math.min(bottom, facts.screen_height - 1);
    return first === 0 && last === facts.screen_height - 1 ? `all ${facts.screen_height} rows` : `rows ${first} to ${last}`;
  };
  return { count, rows };
})();

export default RaymazeWords;
