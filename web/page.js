// The page around the program, wiring its parts: the module bridge (bridge.js), the plan
// (plan.js) and its key (plan_key.js), the inspector's text (inspector.js), the frame's steps
// (frame.js), links (links.js), the timeline (timeline.js), recording (recording.js), the tour
// (tour.js, tour_view.js), input (input.js) and dragging on the plan (drag.js), the schedule of
// what follows the program (follow.js), the figures (figures.js), failures (failure.js) and where
// the module's WebAssembly comes from (module_file.js), each
// imported and bundled with this one into the page's one script (cmake/page.cmake). It
// puts the program's frames on the canvas and, once a display refresh, reads the session from
// the module and shows it; the module owns every state of the run, the page none.
import RaymazeBridge from "./bridge.js";
import RaymazeDrag from "./drag.js";
import RaymazeFailure from "./failure.js";
import RaymazeFigures from "./figures.js";
import RaymazeFollow from "./follow.js";
import RaymazeInput from "./input.js";
import RaymazeLensView from "./lens_view.js";
import RaymazeLinks from "./links.js";
import RaymazeModuleFile from "./module_file.js";
import RaymazePanels from "./panels.js";
import RaymazePlan from "./plan.js";
import RaymazePlanKey from "./plan_key.js";
import RaymazePorter from "./porter.js";
import RaymazeRecording from "./recording.js";
import RaymazeTimeline from "./timeline.js";
import RaymazeTourView from "./tour_view.js";
import RaymazeUnits from "./units.js";
import RaymazeWords from "./words.js";

const { inCells } = RaymazeUnits;
const byId = (id) => document.getElementById(id);
const elements = Object.fromEntries([
  "view", "plan", "status", "marker", "inspector", "keys-hint", "pad", "pause", "step", "failure", "figures", "summary",
  "plan-note", "plan-key", "chart-key", "closeup", "frame-steps", "chart", "announce", "frame-hash", "replay",
  "link-moment", "record", "link-note", "link-label", "link", "walk-label", "walk-text", "timeline", "timeline-slider",
  "frame-back", "frame-forward", "frame-number", "frame-go", "timeline-note", "play-speeds", "tour", "tour-title", "tour-text",
  "tour-previous", "tour-next", "tour-leave", "tour-link", "tour-link-text", "tour-start", "step-words",
  "numbers-words", "lens", "lens-view", "lens-marks", "view-marks", "lens-summary", "lens-list", "lens-previous",
  "lens-next", "lens-switch", "gallery", "gallery-panel", "timeline-marks", "timeline-marks-note",
].map((id) => [id.replace(/-(.)/g, (_, c) => c.toUpperCase()), byId(id)]));
// Both canvases are small and drawn by the CPU; being read back (as the tests do) then costs
// nothing extra.
const viewContext = elements.view.getContext("2d", { willReadFrequently: true });
const planContext = elements.plan.getContext("2d", { willReadFrequently: true });
const closeupContext = elements.closeup.getContext("2d");
const chartContext = elements.chart.getContext("2d");

// What the page itself keeps: the program's bridge and facts once it runs, the column chosen,
// and what is on screen. Whether the program is paused, replaying, recording or on the tour,
// and which frame of a walk is on show, are the module's (program.session()).
const page = {
  program: null,
  facts: null,
  chosen: null,          // the column whose ray is inspected
  frames: 0,             // frames the program presented since load
  shown: 0,              // of those, the ones that changed the view on screen
  plansDrawn: 0,         // drawings of the plan and the close-up since load
  numbersDrawn: 0,       // drawings of the ray's numbers, the frame's steps and the chart
};
window.raymazePage = page;
let palette = null, cells = null;
// The latest frame presented: where its pixels are in the module's memory and its size.
const latestFrame = { pixels: 0, width: 0, height: 0 };
let frameWaiting = false;
let drawn = null, panels = null;
let opening = false;
let seen = null;  // the session as the last display refresh read it
let seenChanges = null;  // the module's count of the session's changes when a refresh was last asked for

// A text put on the page only when it differs: setting the same text again is work for the
// browser all the same.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}
// The status line is read out when it changes, so it changes only when the state does:
// loading, running, paused, replaying, a failure.
function say(text) {
  if (elements.status.textContent !== text) elements.status.textContent = text;
}
const failure = RaymazeFailure.watch({ window, element: elements.failure, say, started: () => page.frames > 0,
                                       opening: () => opening, setTimeout });
page.failed = failure.failed;
page.loaded = () => failure.loaded(Module);

// The plan, the close-up, the numbers and the frame's steps follow the program, drawn again
// only when what they show has changed (the player, or the column chosen), at most once a
// display refresh. While the player moves, the plans follow fifteen times a second, which
// halves what turning costs, and the numbers and the frame's steps, which are read standing
// still, four times; a column chosen, a drag, or a frame while held shows at once.
const clock = { clock: () => performance.now(), setTimeout, clearTimeout };
const planPacer = RaymazeFollow.pacer({ interval: 66, ...clock, draw: () => {
  drawn = shownKey();
  ++page.plansDrawn;
  panels.plans(page.chosen, seen !== null && seen.held);
} });
const numbersPacer = RaymazeFollow.pacer({ interval: 250, ...clock, draw: () => {
  ++page.numbersDrawn;
  panels.numbers(page.chosen, page.frames);
} });
const onScreen = RaymazeFollow.onScreen(typeof IntersectionObserver === "function" ? IntersectionObserver : null,
  { plan: elements.plan, closeup: elements.closeup, inspector: elements.inspector, frameSteps: elements.frameSteps,
    chart: elements.chart },
  () => {
    if (page.program === null) return;
    drawn = null;
    panels.forget();
    followProgram(true);
  });
// What the plans show: the player (by the module's count of its changes) and the column chosen,
// in one number, compared once a frame without making a string.
const shownKey = () => page.program.playerChanges() * page.facts.columns + page.chosen;

function followProgram(now = false) {
  if (page.program === null) return;
  const still = now || (seen !== null && seen.paused);
  if (shownKey() !== drawn) planPacer.ask(still);
  numbersPacer.ask(still);
}
// After a frame, at the next display refresh: the program draws more frames a second than a
// screen shows, and the page need show only the latest, with the session as it then stands.
let refreshing = false;
function refreshSoon() {
  if (refreshing) return;
  refreshing = true;
  requestAnimationFrame(() => {
    refreshing = false;
    refresh();
  });
}
function refresh() {
  if (page.program === null) return;
  if (frameWaiting) showFrame();
  const s = page.program.session();
  showSession(s, seen);
  seen = s;
  followProgram();
  if (!shownOnce) {
    // Every panel drawn before any is shown, so that none grows once seen.
    shownOnce = true;
    followProgram(true);
    document.documentElement.classList.add("drawn");
  }
}
// Whether the page has been filled by a first refresh, which shows the plan's panel.
let shownOnce = false;
// The latest frame the program presented, on the canvas.
function showFrame() {
  frameWaiting = false;
  const { pixels, width, height } = latestFrame;
  const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, 4 * width * height);
  viewContext.putImageData(new ImageData(bytes, width, height), 0, 0);
  ++page.shown;
}

// The session as it stands (s), and as the refresh before read it (before), on the page.
function showSession(s, before) {
  setText(elements.pause, s.paused ? "Go on" : "Pause");
  if (elements.step.disabled !== !s.paused) elements.step.disabled = !s.paused;
  if (page.frames > 0 && failure.failure() === null) say(s.status);
  if (s.replaying) {
    setText(elements.replay, `Replaying the walk: frame ${s.frame} of ${s.frames}.`);
  } else if (before !== null && s.ended !== before.ended) {
    // The replay's end: the module let go of every key, and the pad shows it.
    elements.replay.textContent = `Replayed the walk's ${RaymazeWords.count(s.frames, "frame")}; the keys are yours again.`;
    held.letGoOfEverything();
  }
  timeline.draw(s);
  recording.draw(s, before);
  tour.draw(s);
  if (s.held || !s.paused) lens.draw(page.frames, s);
}

// A column chosen; said, unless only pointed at.
page.choose = (column, said = true) => {
  if (page.program === null) return;
  const chosen = Math.min(page.facts.columns - 1, Math.max(0, column));
  const changed = chosen !== page.chosen;
  page.chosen = chosen;
  followProgram(true);
  // A column chosen is said once, in a sentence; the numbers themselves are not read out as
  // they follow the program, nor is every column a pointer passes over.
  if (said && (changed || elements.announce.textContent === "")) {
    const ray = panels.ray();
    elements.announce.textContent = `Column ${ray.column}: wall ${ray.code} at ${inCells(ray.distance, page.facts).toFixed(2)} ` +
      `cells, ${ray.height} pixels high, ${RaymazeWords.rows(ray.top, ray.bottom, page.facts)}.`;
  }
};

const Module = {
  canvas: elements.view,
  instantiateWasm: RaymazeModuleFile.instantiator({ window, failed: (what) => failure.failed(what) }),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onAbort: (reason) => failure.stopped(reason),
  raymazeOpen(width, height) {
    page.program = RaymazeBridge.connect(Module);  // which sets the module up first
    page.facts = page.program.facts();
    palette = page.program.palette();
    cells = page.program.map().cells;
    page.chosen = page.facts.first_column;
    sayFacts();
    attachParts(page.program, page.facts);
    RaymazePlanKey.show(elements.planKey, page.facts, palette, document);
    elements.view.width = width;
    elements.view.height = height;
    if (location.hash !== "") page.openLink(location.hash);
  },
  // The module keeps the frame as the canvas takes it, bytes R, G, B, A, opaque, and says
  // whether it differs from the frame before; a frame like the one on show is not put on show
  // again, and of several between two display refreshes only the latest is.
  raymazePresent(pixels, width, height, changed) {
    latestFrame.pixels = pixels;
    latestFrame.width = width;
    latestFrame.height = height;
    if (page.frames++ === 0) performance.mark("raymaze-first-frame");
    if (changed) frameWaiting = true;
    // Standing still nothing changes, and no refresh is asked for at all.
    const sessionChanges = page.program.sessionChanges();
    if (changed || sessionChanges !== seenChanges || shownKey() !== drawn || page.frames === 1) {
      seenChanges = sessionChanges;
      refreshSoon();
    }
  },
};
// The emscripten module reads its settings from the page's global Module.
window.Module = Module;

// The page's words that hold the program's numbers, from its facts.
function sayFacts() {
  const f = page.facts;
  elements.stepWords.textContent = `Each frame held: a step of ${inCells(f.move_step, f).toFixed(2)} cell, or a ` +
    `turn of ${f.turn_step / f.twentieths_per_degree} degrees.`;
  elements.numbersWords.textContent = `Places are 16.16 fixed-point numbers, ${f.fixed_one} to a cell, each shown ` +
    "in cells beside it; x grows to the right, y downwards.";
}

// Links: the page's address with a fragment the module wrote, the one place an address is made.
function address(fragment) {
  return location.href.replace(/#.*$/, "") + fragment;
}
const linkToShown = () => address(page.program.link(page.chosen, lens.chosen()));
// Follows a link's fragment: a moment, a walk replayed from the start (held at a frame of it),
// or a stop of the tour, and the column; a link with any part wrong is not followed at all,
// and says which.
page.openLink = (fragment) => {
  opening = true;
  try {
    elements.linkNote.textContent = "";
    page.program.linkRefused(false);
    const link = RaymazeLinks.read(fragment, page.facts, page.program.shownText);
    const { walk, moment } = RaymazeLinks.check(link, page.program);
    // Nothing of a link is followed unless all of it can be.
    if (link.problems.length > 0) {
      elements.linkNote.textContent = `This link cannot be followed: ${link.problems.join("; ")}. The program starts at the start.`;
      page.program.linkRefused(true);
      refresh();
      return false;
    }
    if (moment !== null) page.program.placePlayer(moment.x, moment.y, moment.heading, moment.remainder);
    if (walk !== null) {
      page.program.replay();
      // A lens's link with no frame opens on the walk's first frame the lens draws otherwise.
      const first = link.frame === null && link.lens !== null ? page.program.lensNext(link.lens, 0, 1) : 0;
      if (link.frame !== null) page.program.show(link.frame);
      else if (first !== 0) page.program.show(first);
      elements.replay.textContent = `Replaying a walk of ${RaymazeWords.count(walk.frames, "frame")}.`;
    }
    if (link.column !== null) page.choose(link.column);
    if (link.tour !== null) takeStop(link.tour);
    lens.choose(link.lens);
    refresh();
    followProgram(true);
    // What the link changed is the view: it comes into sight.
    if (link.tour === null) {
      bringIntoView(null);
      // Followed from the page itself (the gallery, the porter), the view takes the focus, and
      // what it shows is said.
      elements.view.focus({ preventScroll: true });
      elements.announce.textContent = `The link is followed: ${elements.replay.textContent || "the moment is on the view."}`;
    } else {
      tour.focusWhenShown();
    }
    return true;
  } finally {
    opening = false;
  }
};
window.addEventListener("hashchange", () => { if (page.program !== null) page.openLink(location.hash); });

// Shows a link to copy, in its field (the page's own, or one beside what it links to).
function showLink(address, field = elements.link) {
  field.value = address;
  if (field === elements.link) elements.linkLabel.hidden = false;
  else field.hidden = false;
  field.focus({ preventScroll: true });
  field.select();
}
elements.linkMoment.addEventListener("click", () => showLink(linkToShown()));

// Timeline, recording, the tour and dragging on the plan, each a part of its own, attached
// once the program runs and shown from the session.
let timeline = null, recording = null, tour = null, lens = null;
function attachParts(program, facts) {
  panels = RaymazePanels.attach({ container: document.querySelector("main"), program, facts, palette, cells, onScreen,
                                  contexts: { plan: planContext, closeup: closeupContext, chart: chartContext } });
  timeline = RaymazeTimeline.attach({ container: elements.timeline, program, facts });
  recording = RaymazeRecording.attach({ container: byId("view-panel"), program, showLink,
                                        walkLink: () => address(program.walkLink(page.chosen)) });
  tour = RaymazeTourView.attach({
    container: elements.tour, program, facts,
    parts: { plan: elements.plan, closeup: elements.closeup, steps: elements.frameSteps, chart: elements.chart },
    follow: () => followProgram(true),
    announce: (text) => { elements.announce.textContent = text; },
    link: linkToShown,
    showLink,
    bringIntoView,
  });
  RaymazeDrag.attach({ container: byId("plan-panel"), program, facts, ray: panels.ray,
                       follow: () => followProgram(true) });
  RaymazeLensView.gallery(elements.galleryPanel, typeof RAYMAZE_GALLERY === "undefined" ? [] : RAYMAZE_GALLERY,
                          program, facts, address(""));
  RaymazePorter.attach({ container: byId("port-panel"), program, facts, base: address(""),
                        walks: typeof RAYMAZE_PORT_WALKS === "undefined" ? [] : RAYMAZE_PORT_WALKS });
  lens = RaymazeLensView.attach({ container: byId("view-panel"), program, facts, show: (frame) => timeline.show(frame),
                                  announce: (text) => { elements.announce.textContent = text; },
                                  plan: (paths) => { panels.paths(paths); drawn = null; followProgram(true); } });
}
// Scrolls so that the view is whole on the screen and, beside or below it, the part given (or
// only the view, for null). Where the view stays in sight as the page scrolls, the part is
// brought up to just below it, or beside it; elsewhere the page goes up to the view.
const stage = byId("stage");
// Where the view's column starts on the page: scrolled at least this far, it holds still.
const stageTop = () => stage.closest("main").getBoundingClientRect().top + window.scrollY;
// What is scrolled into view rests below the view where the view stays in sight, as the page
// says to the browser (scroll-padding-top, page.css).
new ResizeObserver(() => {
  const sticky = getComputedStyle(stage).position === "sticky";
  const height = sticky ? `${stage.offsetHeight}px` : "0px";
  if (document.documentElement.style.getPropertyValue("--stage-height") !== height)
    document.documentElement.style.setProperty("--stage-height", height);
}).observe(stage);
function bringIntoView(part) {
  const margin = 8, view = stage.getBoundingClientRect();
  const sticky = getComputedStyle(stage).position === "sticky";
  let top = window.scrollY;
  if (part !== null && sticky) {
    const r = part.getBoundingClientRect();
    const beside = r.left >= view.right || r.right <= view.left;
    const below = beside ? margin : Math.min(view.height, stage.offsetHeight) + margin;
    top = Math.max(top + r.top - below, stageTop());
  } else if (!sticky || view.top < 0 || view.bottom > window.innerHeight) {
    top += view.top - margin;
  }
  window.scrollTo({ top: Math.max(0, top), behavior: "instant" });
}
function takeStop(n) {
  held.letGoOfEverything();
  elements.replay.textContent = "";
  tour.take(n, (stop) => {
    page.chosen = stop.column;
    refresh();
  });
}
page.show = (frame) => { if (timeline !== null) timeline.show(frame); };
// Where the plan's handle is, in the plan canvas's pixels: what a drag grabs to turn the player.
page.handle = () => RaymazePlan.handleAt(page.facts, page.program.player(), page.program.inspect(page.chosen),
                                         RaymazePlan.wholeMap(page.facts, elements.plan.width));

// The figures, each named for what it counts, once a second, in a line not read out.
const counted = RaymazeFigures.counter(() => page.frames, () => page.shown);
setInterval(() => {
  const { frames, shown } = counted();
  if (page.frames > 0 && failure.failure() === null) setText(elements.figures, RaymazeFigures.line(frames, shown));
}, 1000);

// Pause holds the program between frames; one frame lets exactly one more through.
page.setPaused = (paused) => {
  if (page.program === null) return;
  page.program.pause(paused);
  refresh();
};
page.step = () => {
  if (page.program !== null) page.program.step();
};
// Pause holds the program, at whatever pace it plays; Go on lets it go on at that pace.
function togglePause() {
  if (page.program === null) return;
  page.setPaused(!page.program.session().paused);
}
elements.pause.addEventListener("click", togglePause);
elements.step.addEventListener("click", page.step);
elements.tourStart.addEventListener("click", () => {
  tour.focusWhenShown();
  takeStop(1);
});
elements.tourPrevious.addEventListener("click", () => takeStop(page.program.session().tour_stop - 1));
elements.tourNext.addEventListener("click", () => takeStop(page.program.session().tour_stop + 1));
// Off the tour, the focus goes to the view, where the arrow keys walk on.
elements.tourLeave.addEventListener("click", () => {
  tour.leave();
  refresh();
  elements.view.focus({ preventScroll: true });
});

// The arrows' levels go to the program's key table; the pad shows which of its arrows are held.
const held = RaymazeInput.holds((name) => {
  if (page.program === null) return;
  // The module leaves the tour when an arrow is pressed on it.
  const control = page.facts.controls.findIndex((c) => `Arrow${c.arrow}` === name);
  if (control >= 0) page.program.setKey(control, held.level(name));
  for (const button of elements.pad.querySelectorAll(`[data-key=${name}]`)) button.classList.toggle("held", held.onPad(name));
});
RaymazeInput.attach({
  container: byId("view-panel"), held,
  act(wanted) {
    if (page.program === null) return;
    if (wanted.choose) page.choose(page.chosen + wanted.choose);
    else if (wanted.pause) togglePause();
    else if (wanted.step) page.step();
    else if (wanted.record) recording.toggle();
  },
  hint(shown) { elements.keysHint.hidden = !shown; },
});

// Choosing a column: pointing at it or tapping it.
function columnAt(event) {
  return Math.floor(event.offsetX / elements.view.clientWidth * page.facts.columns);
}
// A flood of moves is followed at most once a display refresh, the latest move only.
let pointedColumn = null;
elements.view.addEventListener("pointermove", (event) => {
  // On the tour the column is the stop's: pointing passes over the view without taking it.
  if (page.facts === null || seen === null || seen.tour_stop !== 0) return;
  const waiting = pointedColumn !== null;
  pointedColumn = columnAt(event);
  if (waiting) return;
  requestAnimationFrame(() => {
    const column = pointedColumn;
    pointedColumn = null;
    page.choose(column, false);
  });
});
elements.view.addEventListener("pointerdown", (event) => {
  elements.view.focus({ preventScroll: true });
  if (page.facts !== null) page.choose(columnAt(event));
});

elements.view.focus({ preventScroll: true });
