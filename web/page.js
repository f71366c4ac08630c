// The page around the program, wiring its parts: the module bridge (bridge.js), the plan
// (plan.js), the inspector's text (inspector.js) and input (input.js). It puts the program's
// frames on the canvas, has the plan and the numbers follow the program, holds pause and
// step, and says what went wrong if the program does not start.
"use strict";

const elements = {
  view: document.getElementById("view"),
  plan: document.getElementById("plan"),
  status: document.getElementById("status"),
  marker: document.getElementById("marker"),
  inspector: document.getElementById("inspector"),
  keysHint: document.getElementById("keys-hint"),
  pad: document.getElementById("pad"),
  pauseButton: document.getElementById("pause"),
  stepButton: document.getElementById("step"),
  failure: document.getElementById("failure"),
  figures: document.getElementById("figures"),
  summary: document.getElementById("summary"),
  planNote: document.getElementById("plan-note"),
  planKey: document.getElementById("plan-key"),
  chartKey: document.getElementById("chart-key"),
  closeup: document.getElementById("closeup"),
  frameSteps: document.getElementById("frame-steps"),
  chart: document.getElementById("chart"),
  announce: document.getElementById("announce"),
  frameHash: document.getElementById("frame-hash"),
  replay: document.getElementById("replay"),
  linkMoment: document.getElementById("link-moment"),
  record: document.getElementById("record"),
  linkNote: document.getElementById("link-note"),
  linkLabel: document.getElementById("link-label"),
  link: document.getElementById("link"),
  walkLabel: document.getElementById("walk-label"),
  walkText: document.getElementById("walk-text"),
  timeline: document.getElementById("timeline"),
  timelineSlider: document.getElementById("timeline-slider"),
  frameBack: document.getElementById("frame-back"),
  frameForward: document.getElementById("frame-forward"),
  frameNumber: document.getElementById("frame-number"),
  frameGo: document.getElementById("frame-go"),
  timelineNote: document.getElementById("timeline-note"),
  tour: document.getElementById("tour"),
  tourTitle: document.getElementById("tour-title"),
  tourText: document.getElementById("tour-text"),
  tourPrevious: document.getElementById("tour-previous"),
  tourNext: document.getElementById("tour-next"),
  tourLeave: document.getElementById("tour-leave"),
  tourLink: document.getElementById("tour-link"),
  tourStart: document.getElementById("tour-start"),
};
// Both canvases are small and drawn by the CPU; being read back (as the tests do) then costs
// nothing extra.
const viewContext = elements.view.getContext("2d", { willReadFrequently: true });
const planContext = elements.plan.getContext("2d", { willReadFrequently: true });
const closeupContext = elements.closeup.getContext("2d");
const chartContext = elements.chart.getContext("2d");

// Everything the page keeps, in one place; the tests read it as window.raymazePage.
const page = {
  program: null,         // the bridge to the program, once it runs
  facts: null,           // the numbers the page is laid out by, from the program
  palette: null,         // the plan's colours
  cells: null,           // the map's wall colours
  frames: 0,             // frames the program presented since load
  shown: 0,              // of those, the ones that changed the view on screen
  firstFrameMs: null,    // from the start of navigation to the first frame
  framesPerSecond: 0,    // the program's
  updatesPerSecond: 0,   // the screen's: changed views put on show
  chosen: 160,           // the column whose ray is inspected
  paused: false,
  failure: null,         // what went wrong, once something has
  scriptLoaded: false,   // whether raymaze.js has loaded
  latestFrame: null,     // where the module keeps the last frame presented, and its size
  frameWaiting: false,   // a frame unlike the one on show waits for the next display refresh
  drawn: null,           // what the plan and the numbers show, in a word: player and column
  frameShown: null,      // the frame's steps the panel shows: that frame's count
  frameShownAt: -Infinity,
  dragging: null,        // "move" or "turn" while the player is dragged on the plan
  replaying: false,      // a walk is being replayed
  recording: false,      // a walk is being recorded
  keptHashes: null,      // when a list, each replayed frame's {frame, hash} is added to it
  stopped: null,         // the moment a recording stopped at: the player and the frame's hash
  latestRay: null,       // the chosen ray, as last inspected
  shownInspection: null, // the ray the numbers show
  inspectorShownAt: -Infinity,
  followTimer: null,
  planDrawnAt: -Infinity,
  planTimer: null,
  followScheduled: false,
  linkRefused: false,    // the link opened last could not be followed
  // Which of the parts that follow the program are on screen: a part off it is not drawn until
  // it comes on (an IntersectionObserver says), which is most of what turning costs beside the
  // view when the panels lie below the first screen.
  onScreen: { plan: true, closeup: true, inspector: true, frameSteps: true, chart: true },
  // The walk last replayed, travelled frame by frame: its frames, the frame on show, the frame
  // asked for while the one before is still being made, and the play timer.
  timeline: { frames: 0, frame: 0, wanted: null, making: false, timer: null },
  // The tour: its stops once asked for, the stop on show (from 1, 0 when not on the tour),
  // and the stop whose frame is being made.
  tour: { stops: null, stop: 0, making: null },
};
window.raymazePage = page;

// What went wrong, said on the page at once: what failed and what to do.
page.failed = (what, todo) => {
  if (page.failure !== null || page.frames > 0) return;
  page.failure = what;
  elements.failure.textContent = `The view cannot start: ${what}. ${todo}`;
  elements.failure.hidden = false;
  say("Not running: the program could not start.");
};
// The status line is read out when it changes, so it changes only when the state does:
// loading, running, paused, a failure.
function say(text) {
  if (elements.status.textContent !== text) elements.status.textContent = text;
}
const REBUILD = "Build the page again with scripts/web, or open it from the folder the build made.";
// An error while raymaze.js is still loading is its own: a page opened from disk is not told
// which script failed, so raymaze.js's load says it, once it is known whether it ran.
let loadingError = null;
window.addEventListener("error", (event) => {
  if (page.frames > 0) return;
  if (!page.scriptLoaded) {
    loadingError = event.message;
    return;
  }
  const file = (event.filename || "").split("/").pop() || "the program";
  page.failed(`${file} stopped with "${event.message}"`, REBUILD);
});
// Called by raymaze.js's script element when it has loaded and run, or failed to.
page.loaded = () => {
  page.scriptLoaded = true;
  if (typeof Module.UTF8ToString !== "function")
    page.failed(`raymaze.js did not run${loadingError === null ? "" : ` ("${loadingError}")`}`, REBUILD);
};
setTimeout(() => {
  if (page.frames === 0) page.failed("the program has not shown a frame after ten seconds", REBUILD);
}, 10000);

// The program's state as it stands between two frames: that of the frame on show.
page.readState = () => {
  const player = page.program.player();
  return { x: player.x, y: player.y, heading: player.heading, rays: page.program.hits() };
};
page.inspect = (column) => page.program.inspect(column);

// The plan, the close-up, the numbers and the frame's steps follow the program, drawn again
// only when what they show has changed (the player, or the column chosen), at most once a
// display refresh. While the player moves, the plans follow fifteen times a second, which
// halves what turning costs, and the numbers and the frame's steps, which are read standing
// still, four times; a column chosen, a drag, or a frame let through while paused shows at once.
const PLAN_INTERVAL_MS = 66;
const FOLLOW_INTERVAL_MS = 250;
function shownKey() {
  return `${page.program.playerChanges()} ${page.chosen}`;
}

function followProgram(now = false) {
  if (page.program === null) return;
  const key = shownKey();
  if (key !== page.drawn) {
    const wait = page.planDrawnAt + PLAN_INTERVAL_MS - performance.now();
    if (now || page.paused || wait <= 0) {
      drawPlans(key);
    } else if (page.planTimer === null) {
      page.planTimer = setTimeout(() => {
        page.planTimer = null;
        followProgram();
      }, wait);
    }
  }
  const wait = page.inspectorShownAt + FOLLOW_INTERVAL_MS - performance.now();
  if (now || page.paused || wait <= 0) {
    showNumbers();
  } else if (page.followTimer === null) {
    page.followTimer = setTimeout(showNumbers, wait);
  }
}
// The plan and the close-up of the player as it stands (key: shownKey's).
function drawPlans(key) {
  page.drawn = key;
  page.planDrawnAt = performance.now();
  page.latestRay = page.inspect(page.chosen);
  if (page.onScreen.plan || page.onScreen.closeup) {
    const state = page.readState();
    const common = { facts: page.facts, palette: page.palette, cells: page.cells, player: state, hits: state.rays,
                     ray: page.latestRay };
    if (page.onScreen.plan)
      RaymazePlan.paint(planContext, RaymazePlan.shapes({
        ...common, frame: RaymazePlan.wholeMap(page.facts, elements.plan.width), handle: true }));
    if (page.onScreen.closeup)
      RaymazePlan.paint(closeupContext, RaymazePlan.shapes({
        ...common, hits: [], frame: RaymazePlan.closeUp(page.facts, state, page.latestRay, elements.closeup.width) }));
  }
  elements.marker.style.left = `${(page.chosen + 0.5) / page.facts.columns * 100}%`;
}
function showNumbers() {
  clearTimeout(page.followTimer);
  page.followTimer = null;
  page.inspectorShownAt = performance.now();
  const ray = page.latestRay;
  if (page.shownInspection !== ray) {
    const one = page.facts.fixed_one;
    elements.view.setAttribute("aria-label", `The first-person view from ${(ray.x / one).toFixed(2)}, ` +
      `${(ray.y / one).toFixed(2)} cells, facing ${ray.heading} degrees`);
    const rows = RaymazeInspector.rows(ray, page.facts);
    if (page.onScreen.inspector) elements.inspector.innerHTML = RaymazeInspector.html(rows);
    elements.summary.innerHTML = RaymazeInspector.html(rows.filter(([name]) => SUMMARY.includes(name)));
    page.shownInspection = ray;
  }
  if (page.frameShown !== page.frames) {
    page.frameShown = page.frames;
    elements.frameHash.textContent = `Frame hash ${page.program.frameHash()}`;
    page.shownSteps = page.program.frameSteps();
    if (page.onScreen.frameSteps)
      elements.frameSteps.innerHTML = RaymazeFrame.steps(page.shownSteps, ray, page.facts)
        .map(([title, text]) => `<li><b>${title}.</b> ${text}</li>`).join("");
    if (page.onScreen.chart) {
      const { shapes, farthest } = RaymazeFrame.chart(page.shownSteps, page.chosen, page.facts, page.palette,
                                            elements.chart.width, elements.chart.height);
      RaymazePlan.paint(chartContext, shapes);
      elements.chartKey.textContent = RaymazeFrame.chartKey(farthest, page.facts);
    }
  }
}
// The rows of the chosen ray's summary, beside the plan.
const SUMMARY = ["column", "hit", "distance", "height", "span", "colour"];

// After a frame, at the next display refresh: the program draws more frames a second than a
// screen shows, and the page need show only the latest. A frame that changed nothing asks for
// no refresh at all, but for the frame's steps while paused.
function followSoon() {
  if (page.followScheduled) return;
  if (!page.frameWaiting && !page.paused && !page.replaying && !page.recording && shownKey() === page.drawn) return;
  page.followScheduled = true;
  requestAnimationFrame(() => {
    page.followScheduled = false;
    if (page.frameWaiting) showFrame();
    if (page.replaying) followReplay();
    if (page.recording) followRecording();
    followProgram();
  });
}

// The latest frame the program presented, on the canvas.
function showFrame() {
  page.frameWaiting = false;
  const { pixels, width, height } = page.latestFrame;
  const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, 4 * width * height);
  viewContext.putImageData(new ImageData(bytes, width, height), 0, 0);
  ++page.shown;
}

// A part coming on screen is drawn at once, and follows the program from then on.
if (typeof IntersectionObserver === "function") {
  const parts = { plan: elements.plan, closeup: elements.closeup, inspector: elements.inspector,
                  frameSteps: elements.frameSteps, chart: elements.chart };
  const names = new Map(Object.entries(parts).map(([name, element]) => [element, name]));
  const observer = new IntersectionObserver((entries) => {
    let cameOn = false;
    for (const entry of entries) {
      const name = names.get(entry.target);
      cameOn = cameOn || (entry.isIntersecting && !page.onScreen[name]);
      page.onScreen[name] = entry.isIntersecting;
    }
    if (cameOn && page.program !== null) {
      page.drawn = null;
      page.shownInspection = null;
      page.frameShown = null;
      followProgram(true);
    }
  });
  for (const element of Object.values(parts)) observer.observe(element);
}

page.choose = (column) => {
  if (page.program === null) return;
  const chosen = Math.min(page.facts.columns - 1, Math.max(0, column));
  const changed = chosen !== page.chosen;
  page.chosen = chosen;
  followProgram(true);
  // A column chosen is said once, in a sentence; the numbers themselves are not read out as
  // they follow the program.
  if (changed || elements.announce.textContent === "") {
    const ray = page.latestRay, one = page.facts.fixed_one;
    elements.announce.textContent = `Column ${ray.column}: wall ${ray.code} at ${(ray.distance / one).toFixed(2)} ` +
      `cells, ${ray.height} pixels high, rows ${ray.top} to ${ray.bottom}.`;
  }
};

var Module = {
  canvas: elements.view,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onAbort: (reason) => page.failed(`the program stopped (${reason})`, REBUILD),
  raymazeOpen(width, height) {
    page.program = RaymazeBridge.connect(Module);
    page.facts = page.program.facts();
    page.palette = page.program.palette();
    page.cells = page.program.map().cells;
    showPlanKey();
    if (location.hash !== "") page.openLink(location.hash);
    elements.view.width = width;
    elements.view.height = height;
  },
  // The module keeps the frame as the canvas takes it, bytes R, G, B, A, opaque, and says
  // whether it differs from the frame before; a frame like the one on show is not put on show
  // again, and of several between two display refreshes only the latest is.
  raymazePresent(pixels, width, height, changed) {
    page.latestFrame = { pixels, width, height };
    if (page.tour.making !== null) showTourStop();
    if (page.timeline.making) {
      page.timeline.making = false;
      showTimelineFrame();
      if (page.timeline.wanted !== null) travel();
    }
    if (page.replaying && page.keptHashes !== null) keepHash();
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      say(stateWords());
    }
    if (changed) page.frameWaiting = true;
    followSoon();
  },
};

// Each replayed frame's hash, as the frame is presented, for those who asked to keep them.
function keepHash() {
  const state = page.program.session();
  if (state.replaying && state.frame > 0) page.keptHashes.push({ frame: state.frame, hash: page.program.frameHash() });
}

// A replay, once a display refresh: where it is, and at its end the keys are the page's again.
function followReplay() {
  const state = page.program.session();
  if (state.replaying) {
    elements.replay.textContent = `Replaying the walk: frame ${state.frame} of ${state.frames}.`;
    if (page.timeline.timer === null && !page.timeline.making) {
      page.timeline.frame = state.frame;
      showTimelineFrame();
    }
  } else {
    page.replaying = false;
    elements.replay.textContent = `Replayed the walk's ${state.frames} frames; the keys are yours again.`;
    say(stateWords());
    held.letGoOfEverything();
  }
}

// Links: the moment on show, and walks recorded and replayed.
function pageAddress() {
  return location.href.replace(/#.*$/, "");
}
// Follows a link's fragment: a moment, or a walk replayed from the start, and the column; a link
// with any part wrong is not followed at all, and says which.
page.openLink = (fragment) => {
  elements.linkNote.textContent = "";
  page.linkRefused = false;
  const link = RaymazeLinks.read(fragment, page.facts.columns);
  const problems = link.problems;
  let walk = null, moment = null;
  if (link.walk !== null) {
    walk = page.program.parseWalk(link.walk);
    if (walk.error) {
      // A link's walk is one line: where it is wrong is its run and its character.
      const run = link.walk.slice(0, walk.error.column - 1).split(/[,\s]+/).length;
      problems.push(`"walk=" at run ${run}, character ${walk.error.column}: ${walk.error.what}`);
    } else if (link.frame !== null && link.frame > walk.frames) {
      problems.push(`"frame=${link.frame}" is past the walk's last frame, ${walk.frames}`);
    }
  }
  if (link.moment !== null) {
    const read = page.program.readMoment(link.moment);
    for (const problem of read.problems || []) problems.push(`"at=${link.moment}" ${problem}`);
    moment = read.moment || null;
  }
  // Nothing of a link is followed unless all of it can be.
  if (problems.length > 0) {
    elements.linkNote.textContent = `This link cannot be followed: ${problems.join("; ")}. The program starts at the start.`;
    page.linkRefused = true;
    if (page.frames > 0) say(stateWords());
    return false;
  }
  if (moment !== null) page.program.placePlayer(moment.x, moment.y, moment.heading, moment.remainder);
  if (walk !== null) {
    page.replaying = page.program.replay() > 0;
    openTimeline(walk.frames);
    say(`Replaying a walk of ${walk.frames} frames.`);
    if (link.frame !== null) page.goTo(link.frame);
  }
  if (link.column !== null) page.choose(link.column);
  if (link.tour !== null) page.tourStop(link.tour);
  followProgram(true);
  return true;
};
window.addEventListener("hashchange", () => { if (page.program !== null) page.openLink(location.hash); });

elements.linkMoment.addEventListener("click", () => {
  const player = page.program.player();
  showLink(RaymazeLinks.momentLink(pageAddress(), player, page.chosen));
});
function showLink(address) {
  elements.link.value = address;
  elements.linkLabel.hidden = false;
  elements.link.focus({ preventScroll: true });
  elements.link.select();
}
page.setRecording = (on) => {
  if (page.program === null || on === page.recording) return;
  page.recording = on;
  page.program.record(on);
  elements.record.textContent = on ? "Stop" : "Record a walk";
  if (on) {
    page.replaying = false;
    elements.replay.textContent = "Recording from the start.";
    return;
  }
  const state = page.program.session();
  const walk = page.program.recorded();
  page.stopped = { player: page.program.player(), hash: page.program.frameHash(), walk };
  elements.replay.textContent = state.full ?
    `Recorded ${walk.frames} frames, the most a walk holds: the recording stopped there.` :
    `Recorded ${walk.frames} frames.`;
  elements.walkText.value = walk.runs;
  elements.walkLabel.hidden = walk.frames === 0;
  if (walk.frames > 0) {
    openTimeline(walk.frames);
    page.timeline.frame = walk.frames;
    showTimelineFrame();
  }
  if (walk.frames > 0) showLink(RaymazeLinks.walkLink(pageAddress(), walk.runs, page.chosen));
};
elements.record.addEventListener("click", () => page.setRecording(!page.recording));
// A recording stops by itself when the walk is full.
function followRecording() {
  if (!page.program.session().recording) page.setRecording(false);
}

// The figures, each named for what it counts, once a second, in a line not read out.
let countedFrames = 0, countedShown = 0;
setInterval(() => {
  page.framesPerSecond = page.frames - countedFrames;
  page.updatesPerSecond = page.shown - countedShown;
  countedFrames = page.frames;
  countedShown = page.shown;
  if (page.frames > 0 && page.failure === null)
    elements.figures.textContent =
      `The program draws ${page.framesPerSecond} frames a second; the view on screen changed ` +
      `${page.updatesPerSecond} ${page.updatesPerSecond === 1 ? "time" : "times"} in the last second.`;
}, 1000);

// Pause holds the program between frames; one frame lets exactly one more through.
page.setPaused = (paused) => {
  if (page.program === null) return;
  page.paused = paused;
  page.program.pause(paused);
  elements.pauseButton.textContent = paused ? "Go on" : "Pause";
  elements.stepButton.disabled = !paused;
  if (!paused) stopPlaying();
  if (page.frames > 0 && page.failure === null) say(stateWords());
};
// The status in a word or two: paused, replaying, or running.
function stateWords() {
  if (page.paused) return "Paused.";
  if (page.linkRefused) return "Running, from the start: the link cannot be followed.";
  return page.replaying ? "Replaying a walk." : "Running.";
}

// The tour: each stop a moment the program is put at, paused, with the next frame's keys let
// through for one frame, the part it is about picked out, and its words from that frame.
const TOUR_PARTS = { plan: elements.plan, closeup: elements.closeup, steps: elements.frameSteps, chart: elements.chart };
page.tourStop = (n) => {
  if (page.program === null) return;
  if (page.tour.stops === null) page.tour.stops = page.program.tour().stops;
  const stops = page.tour.stops;
  const number = Math.min(stops.length, Math.max(1, n));
  const stop = stops[number - 1];
  stopPlaying();
  page.setPaused(true);
  held.letGoOfEverything();
  page.replaying = false;
  page.timeline.wanted = null;
  page.program.endReplay();
  elements.replay.textContent = "";
  page.program.placePlayer(stop.x, stop.y, stop.heading, stop.remainder);
  page.chosen = stop.column;
  for (const letter of stop.keys) page.program.setKey(keyOfLetter(letter), true);
  page.tour.stop = number;
  page.tour.making = number;
  page.program.step();
};
function keyOfLetter(letter) {
  return page.facts.arrows.find((arrow) => arrow.letter === letter).key;
}
// Once the stop's frame is made: the keys let go, the part picked out, the words said once.
function showTourStop() {
  const number = page.tour.making;
  page.tour.making = null;
  const stop = page.tour.stops[number - 1];
  for (const letter of stop.keys) page.program.setKey(keyOfLetter(letter), false);
  followProgram(true);
  const f = page.program.frameSteps(), ray = page.inspect(stop.column);
  const title = `Stop ${number} of ${page.tour.stops.length}: ${RaymazeTour.TITLES[stop.name]}`;
  const sentences = RaymazeTour.words(stop.name, f, ray, page.facts);
  elements.tourTitle.textContent = title;
  elements.tourText.replaceChildren(...sentences.map((text) => Object.assign(document.createElement("p"), { textContent: text })));
  elements.tourPrevious.disabled = number === 1;
  elements.tourNext.disabled = number === page.tour.stops.length;
  elements.tourLink.href = `#tour=${number}`;
  for (const [name, part] of Object.entries(TOUR_PARTS)) part.classList.toggle("tour-mark", name === stop.part);
  elements.tour.hidden = false;
  elements.announce.textContent = `${title}. ${sentences.join(" ")}`;
  page.tourShown = { number, name: stop.name, part: stop.part, sentences };
}
page.leaveTour = () => {
  if (page.tour.stop === 0) return;
  page.tour.stop = 0;
  elements.tour.hidden = true;
  for (const part of Object.values(TOUR_PARTS)) part.classList.remove("tour-mark");
  page.setPaused(false);
};
elements.tourStart.addEventListener("click", () => page.tourStop(1));
elements.tourPrevious.addEventListener("click", () => page.tourStop(page.tour.stop - 1));
elements.tourNext.addEventListener("click", () => page.tourStop(page.tour.stop + 1));
elements.tourLeave.addEventListener("click", page.leaveTour);
elements.tourLink.addEventListener("click", (event) => {
  event.preventDefault();
  showLink(`${pageAddress()}#tour=${page.tour.stop}`);
});

// The plan's key, each mark drawn small in its own colour beside its words.
function showPlanKey() {
  const looks = {
    line: "left: 1px; right: 1px; top: 4px; height: 2px;",
    square: "left: 5px; top: 1px; width: 8px; height: 8px;",
    dot: "left: 5px; top: 1px; width: 8px; height: 8px; border-radius: 50%;",
    number: "",
    bar: "left: 8px; top: 0; width: 3px; height: 10px;",
    box: "left: 4px; top: 0; width: 8px; height: 8px; border: 1px solid; background: none;",
  };
  elements.planKey.replaceChildren(...RaymazePlan.key(page.facts, page.palette).map(([look, colour, words]) => {
    const item = document.createElement("li"), swatch = document.createElement("span"), mark = document.createElement("i");
    swatch.className = "swatch";
    swatch.setAttribute("aria-hidden", "true");
    if (look === "number") Object.assign(mark, { textContent: "1" }).setAttribute("style", `left: 6px; top: -3px; font: 10px sans-serif; color: ${colour}; font-style: normal;`);
    else mark.setAttribute("style", `${looks[look]} background: ${colour}; border-color: ${colour};`);
    if (look === "box") mark.style.background = "none";
    swatch.append(mark);
    item.append(swatch, words);
    return item;
  }));
}

// The walk's timeline: any frame of it shown exactly, reached from the frames kept, whichever
// way it is travelled; frames let through one at a time while paused.
function openTimeline(frames) {
  stopPlaying();
  Object.assign(page.timeline, { frames, frame: 0, wanted: null, making: false });
  elements.timelineSlider.max = String(frames);
  elements.frameNumber.max = String(frames);
  elements.timeline.hidden = false;
  showTimelineFrame();
}
page.goTo = (frame) => {
  if (page.timeline.frames === 0 || page.program === null) return;
  page.timeline.wanted = Math.min(page.timeline.frames, Math.max(1, Math.round(frame)));
  if (!page.paused) page.setPaused(true);
  if (!page.timeline.making) travel();
};
function travel() {
  const frame = page.timeline.wanted;
  page.timeline.wanted = null;
  if (!page.program.goTo(frame)) return;
  page.replaying = true;
  page.timeline.frame = frame;
  page.timeline.making = true;
  page.program.step();
}
function showTimelineFrame() {
  const { frame, frames } = page.timeline;
  page.timelineShownAt = performance.now();
  elements.timelineSlider.value = String(Math.max(1, frame));
  if (document.activeElement !== elements.frameNumber) elements.frameNumber.value = frame > 0 ? String(frame) : "";
  elements.timelineNote.textContent = frame > 0 ? `Frame ${frame} of ${frames}.` : `A walk of ${frames} frames.`;
}
// Play at a quarter, the program's own pace, or four times it: a quarter and four times step
// the paused program by the timeline; once, the program runs the replay itself.
function play(speed) {
  stopPlaying();
  if (page.timeline.frame >= page.timeline.frames) page.goTo(1);
  if (speed === 1) {
    page.replaying = true;
    page.setPaused(false);
    return;
  }
  const every = speed < 1 ? page.facts.frame_delay_ms / speed : page.facts.frame_delay_ms;
  const by = speed < 1 ? 1 : speed;
  page.timeline.timer = setInterval(() => {
    if (page.timeline.frame >= page.timeline.frames) return stopPlaying();
    page.goTo(page.timeline.frame + by);
  }, every);
}
function stopPlaying() {
  clearInterval(page.timeline.timer);
  page.timeline.timer = null;
}
elements.timelineSlider.addEventListener("input", () => { stopPlaying(); page.goTo(Number(elements.timelineSlider.value)); });
elements.frameBack.addEventListener("click", () => { stopPlaying(); page.goTo(page.timeline.frame - 1); });
elements.frameForward.addEventListener("click", () => { stopPlaying(); page.goTo(page.timeline.frame + 1); });
elements.frameGo.addEventListener("click", () => { stopPlaying(); page.goTo(Number(elements.frameNumber.value)); });
elements.frameNumber.addEventListener("keydown", (event) => {
  if (event.key === "Enter") { stopPlaying(); page.goTo(Number(elements.frameNumber.value)); }
});
for (const button of elements.timeline.querySelectorAll("[data-speed]"))
  button.addEventListener("click", () => play(Number(button.dataset.speed)));
page.step = () => {
  if (page.paused && page.program !== null) page.program.step();
};
// Pause stops the timeline playing, or holds the program, or lets it go on.
function togglePause() {
  if (page.timeline.timer !== null) stopPlaying();
  else page.setPaused(!page.paused);
}
elements.pauseButton.addEventListener("click", togglePause);
elements.stepButton.addEventListener("click", page.step);

// The arrows' levels go to the program's key table; the pad shows which of its arrows are held.
const held = RaymazeInput.holds((name) => {
  // An arrow held leaves the tour, and walks on from its stop.
  if (held.level(name) && page.tour.stop !== 0 && page.tour.making === null) page.leaveTour();
  const key = page.facts && page.facts[{ ArrowUp: "key_up", ArrowDown: "key_down", ArrowLeft: "key_left",
                                         ArrowRight: "key_right" }[name]];
  if (page.program !== null && key !== undefined) page.program.setKey(key, held.level(name));
  for (const button of elements.pad.querySelectorAll(`[data-key=${name}]`)) button.classList.toggle("held", held.onPad(name));
});
if (window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0)
  document.documentElement.classList.add("touch");
RaymazeInput.attach({
  window, document, view: elements.view, pad: elements.pad, held,
  act(wanted) {
    if (wanted.choose) page.choose(page.chosen + wanted.choose);
    else if (wanted.pause) togglePause();
    else if (wanted.step) page.step();
    else if (wanted.record) page.setRecording(!page.recording);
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
  if (page.facts === null) return;
  const waiting = pointedColumn !== null;
  pointedColumn = columnAt(event);
  if (waiting) return;
  requestAnimationFrame(() => {
    const column = pointedColumn;
    pointedColumn = null;
    page.choose(column);
  });
});
elements.view.addEventListener("pointerdown", (event) => {
  elements.view.focus({ preventScroll: true });
  if (page.facts !== null) page.choose(columnAt(event));
});

// Putting the player where it is dragged on the plan, between two frames: the eye to move it
// (to the 1/16-cell lattice), the handle to turn it (whole degrees).
const LATTICE = 16;           // places a cell along each axis
const GRAB_PIXELS = 14;       // how near the eye or the handle a press must be, in CSS pixels
function planPoint(event) {
  const scale = elements.plan.width / elements.plan.clientWidth;  // canvas pixels per CSS pixel
  return { x: event.offsetX * scale, y: event.offsetY * scale, scale };
}
elements.plan.addEventListener("pointerdown", (event) => {
  if (page.program === null || page.latestRay === null) return;
  const p = planPoint(event);
  const frame = RaymazePlan.wholeMap(page.facts, elements.plan.width);
  const player = page.program.player();
  const handle = RaymazePlan.handleAt(page.facts, player, page.latestRay, frame);
  const eye = { x: player.x / page.facts.fixed_one * frame.cell, y: player.y / page.facts.fixed_one * frame.cell };
  const near = (q) => Math.hypot(q.x - p.x, q.y - p.y) <= GRAB_PIXELS * p.scale;
  page.dragging = near(handle) ? "turn" : near(eye) ? "move" : null;
  if (page.dragging !== null) {
    event.preventDefault();
    elements.plan.setPointerCapture(event.pointerId);
  }
});
elements.plan.addEventListener("pointermove", (event) => {
  if (page.dragging === null) return;
  const p = planPoint(event);
  const cell = elements.plan.width / page.facts.map_size;
  const one = page.facts.fixed_one;
  const player = page.program.player();
  let answer;
  if (page.dragging === "move") {
    const snap = (v) => RaymazePlan.snap(v / cell, LATTICE, one);
    answer = page.program.placePlayer(snap(p.x), snap(p.y), player.heading, player.remainder);
  } else {
    const degrees = Math.round(Math.atan2(-(p.y - player.y / one * cell), p.x - player.x / one * cell) * 180 / Math.PI);
    answer = page.program.placePlayer(player.x, player.y, (degrees + 360) % 360, 0);
  }
  elements.planNote.textContent = answer === "not free" ?
    `Not there: the player's collision box, ${2 * page.facts.collision_radius / one} cell wide, would overlap a wall.` :
    answer === "out of range" ? "Not there: the player stays inside the outer wall." : "";
  followProgram(true);
});
for (const type of ["pointerup", "pointercancel"])
  elements.plan.addEventListener(type, () => { page.dragging = null; });

elements.view.focus({ preventScroll: true });
