// The schedule of what follows the program: at once when asked, else at most once an interval.
import test from "node:test";
import assert from "node:assert/strict";
import RaymazeFollow from "../../web/follow.js";

function fakeClock() {
  const clock = { now: 0, timers: [] };
  clock.clock = () => clock.now;
  clock.setTimeout = (fn, ms) => (clock.timers.push({ fn, at: clock.now + ms }), clock.timers.length);
  clock.clearTimeout = (id) => { if (id) clock.timers[id - 1].fn = null; };
  clock.run = (to) => {
    clock.now = to;
    for (const timer of clock.timers)
      if (timer.fn && timer.at <= to) {
        const fn = timer.fn;
        timer.fn = null;
        fn();
      }
  };
  return clock;
}

test("a part is drawn at most once an interval, the last ask kept", () => {
  const clock = fakeClock();
  let drawn = 0;
  const pacer = RaymazeFollow.pacer({ interval: 66, ...clock, draw: () => ++drawn });
  pacer.ask();
  assert.equal(drawn, 1, "the first ask draws at once");
  clock.now = 10;
  pacer.ask();
  pacer.ask();
  assert.equal(drawn, 1, "an ask within the interval drew at once");
  assert.equal(clock.timers.filter((t) => t.fn).length, 1, "one wait for many asks");
  clock.run(66);
  assert.equal(drawn, 2, "the wait's end draws");
  clock.now = 70;
  pacer.ask(true);
  assert.equal(drawn, 3, "asked now, it draws at once");
});

test("parts count as on screen until an observer says otherwise, and one coming on is told", () => {
  assert.deepEqual(RaymazeFollow.onScreen(null, { plan: {}, chart: {} }, () => {}), { plan: true, chart: true });
  let callback = null;
  const observed = [];
  class Observer {
    constructor(fn) { callback = fn; }
    observe(element) { observed.push(element); }
  }
  const plan = { id: "plan" }, chart = { id: "chart" };
  let cameOn = 0;
  const shown = RaymazeFollow.onScreen(Observer, { plan, chart }, () => ++cameOn);
  assert.deepEqual(observed, [plan, chart]);
  callback([{ target: chart, isIntersecting: false }]);
  assert.deepEqual([shown.plan, shown.chart, cameOn], [true, false, 0]);
  callback([{ target: chart, isIntersecting: true }]);
  assert.deepEqual([shown.chart, cameOn], [true, 1]);
});
