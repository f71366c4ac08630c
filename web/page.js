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
};
// Both canvases are small and drawn by the CPU; being read back (as the tests do) then costs
// nothing extra.
const viewContext = elements.view.getContext("2d", { willReadFrequently: true });
const planContext = elements.plan.getContext("2d", { willReadFrequently: true });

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
  image: null,           // the frame as the canvas takes it
  previous: null,        // the last frame put on show, 32 bits a pixel, to skip one that is the same
  drawn: null,           // what the plan and the numbers show, in a word: player and column
  latestRay: null,       // the chosen ray, as last inspected
  shownInspection: null, // the ray the numbers show
  inspectorShownAt: -Infinity,
  inspectorTimer: null,
  followScheduled: false,
};
window.raymazePage = page;

// What went wrong, said on the page at once: what failed and what to do.
page.failed = (what, todo) => {
  if (page.failure !== null || page.frames > 0) return;
  page.failure = what;
  elements.failure.textContent = `The view cannot start: ${what}. ${todo}`;
  elements.failure.hidden = false;
  elements.status.textContent = "Not running.";
};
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

// The plan and the inspector follow the program, drawn again only when what they show has
// changed: the player, or the column chosen. While the player moves, the numbers follow four
// times a second: laid out at every display refresh they cost as much again as the rest of
// the page.
const INSPECTOR_INTERVAL_MS = 250;
function shownKey() {
  const player = page.program.player();
  return `${player.x} ${player.y} ${player.heading} ${page.chosen}`;
}

function followProgram(chosenNow = false) {
  if (page.program === null) return;
  const key = shownKey();
  if (key === page.drawn) return;
  page.drawn = key;
  const state = page.readState();
  page.latestRay = page.inspect(page.chosen);
  RaymazePlan.paint(planContext, RaymazePlan.shapes({
    facts: page.facts, palette: page.palette, cells: page.cells, player: state, hits: state.rays,
    ray: page.latestRay, size: elements.plan.width }));
  elements.marker.style.left = `${(page.chosen + 0.5) / page.facts.columns * 100}%`;
  const wait = page.inspectorShownAt + INSPECTOR_INTERVAL_MS - performance.now();
  if (chosenNow || wait <= 0) {
    showLatestInspection();
  } else if (page.inspectorTimer === null) {
    page.inspectorTimer = setTimeout(showLatestInspection, wait);
  }
}
function showLatestInspection() {
  clearTimeout(page.inspectorTimer);
  page.inspectorTimer = null;
  page.inspectorShownAt = performance.now();
  elements.inspector.innerHTML = RaymazeInspector.html(RaymazeInspector.rows(page.latestRay, page.facts));
  page.shownInspection = page.latestRay;
}

// After a frame that moved the player, at the next display refresh: the program draws more
// frames a second than a screen shows, and the plan and the numbers need follow only those it
// shows. A frame that moved nothing asks for no refresh at all.
function followSoon() {
  if (page.followScheduled || shownKey() === page.drawn) return;
  page.followScheduled = true;
  requestAnimationFrame(() => {
    page.followScheduled = false;
    followProgram();
  });
}

page.choose = (column) => {
  if (page.program === null) return;
  page.chosen = Math.min(page.facts.columns - 1, Math.max(0, column));
  followProgram(true);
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
    elements.view.width = width;
    elements.view.height = height;
    page.image = viewContext.createImageData(width, height);
    page.previous = new Uint32Array(width * height);
  },
  // The surface's bytes are R, G, B, A already; only the alpha, which the program leaves
  // 0 where it clears, is made opaque. A frame like the one on show is not put on show again.
  raymazePresent(pixels, width, height, pitch) {
    const data = page.image.data;
    for (let row = 0; row < height; ++row)
      data.set(Module.HEAPU8.subarray(pixels + row * pitch, pixels + row * pitch + 4 * width), 4 * width * row);
    for (let i = 3; i < data.length; i += 4) data[i] = 255;
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      elements.status.textContent = "Running.";
    }
    const words = new Uint32Array(data.buffer);
    let same = page.shown > 0;
    for (let i = 0; same && i < words.length; ++i) same = words[i] === page.previous[i];
    if (!same) {
      viewContext.putImageData(page.image, 0, 0);
      page.previous.set(words);
      ++page.shown;
    }
    followSoon();
  },
};

// The figures, each named for what it counts, once a second.
let countedFrames = 0, countedShown = 0;
setInterval(() => {
  page.framesPerSecond = page.frames - countedFrames;
  page.updatesPerSecond = page.shown - countedShown;
  countedFrames = page.frames;
  countedShown = page.shown;
  if (page.frames > 0 && page.failure === null)
    elements.status.textContent = (page.paused ? "Paused. " : "") +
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
};
page.step = () => {
  if (page.paused && page.program !== null) page.program.step();
};
elements.pauseButton.addEventListener("click", () => page.setPaused(!page.paused));
elements.stepButton.addEventListener("click", page.step);

// The arrows' levels go to the program's key table; the pad shows which of its arrows are held.
const held = RaymazeInput.holds((name) => {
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
    else if (wanted.pause) page.setPaused(!page.paused);
    else if (wanted.step) page.step();
  },
  hint(shown) { elements.keysHint.hidden = !shown; },
});

// Choosing a column: pointing at it or tapping it.
function columnAt(event) {
  return Math.floor(event.offsetX / elements.view.clientWidth * page.facts.columns);
}
elements.view.addEventListener("pointermove", (event) => { if (page.facts !== null) page.choose(columnAt(event)); });
elements.view.addEventListener("pointerdown", (event) => {
  elements.view.focus();
  if (page.facts !== null) page.choose(columnAt(event));
});

elements.view.focus();
