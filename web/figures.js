// The figures line: how many frames the program drew in the last second and how often the view
// on screen changed, counted once a second.
import RaymazeWords from "./words.js";

const RaymazeFigures = (() => {
  const { count } = RaymazeWords;

  function line(frames, shown) {
    return `The program draws ${count(frames, "frame")} a second; the view on screen changed ` +
           `${count(shown, "time")} in the last second.`;
  }

  // Counts from totals read once a second: frames() presented, shown() put on screen.
  function counter(frames, shown) {
    let lastFrames = 0, lastShown = 0;
    return () => {
      const out = { frames: frames() - lastFrames, shown: shown() - lastShown };
      lastFrames = frames();
      lastShown = shown();
      return out;
    };
  }

  return { line, counter };
})();

export default RaymazeFigures;
