// When the parts that follow the program are drawn again: each at most once an interval while
// the program moves, at once when asked; and which of them are on screen, since a part off it
// is not drawn until it comes on.

const RaymazeFollow = (() => {
  // A part drawn by draw() at most once every interval milliseconds of clock(): ask(now) draws
  // it at once when now or when the interval has passed, else once when it has.
  function pacer({ interval, clock, setTimeout, clearTimeout, draw }) {
    let drawnAt = -Infinity, timer = null;
    const fire = () => {
      clearTimeout(timer);
      timer = null;
      drawnAt = clock();
      draw();
    };
    return {
      ask(now = false) {
        const wait = drawnAt + interval - clock();
        if (now || wait <= 0) fire();
        else if (timer === null) timer = setTimeout(fire, wait);
      },
    };
  }

  // Which of parts ({name: element}) are on screen, as an IntersectionObserver says; cameOn()
  // is called when one comes on. Without an observer every part counts as on screen.
  function onScreen(Observer, parts, cameOn) {
    const shown = Object.fromEntries(Object.keys(parts).map((name) => [name, true]));
    if (typeof Observer !== "function") return shown;
    const names = new Map(Object.entries(parts).map(([name, element]) => [element, name]));
    const observer = new Observer((entries) => {
      let came = false;
      for (const entry of entries) {
        const name = names.get(entry.target);
        came = came || (entry.isIntersecting && !shown[name]);
        shown[name] = entry.isIntersecting;
      }
      if (came) cameOn();
    });
    for (const element of Object.values(parts)) observer.observe(element);
    return shown;
  }

  return { pacer, onScreen };
})();

export default RaymazeFollow;
