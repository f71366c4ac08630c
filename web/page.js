// The page around the program: its canvas, the keys and the arrow pad, the plan of the maze
// drawn from the program's own state, the inspector of one column's ray, pause and step, and
// what went wrong if the program does not start.
"use strict";

const view = document.getElementById("view");
const plan = document.getElementById("plan");
const status = document.getElementById("status");
const marker = document.getElementById("marker");
const inspector = document.getElementById("inspector");
const keysHint = document.getElementById("keys-hint");
const pauseButton = document.getElementById("pause");
const stepButton = document.getElementById("step");
// Both canvases are small and drawn by the CPU; being read back (as the tests do) then costs
// nothing extra.
const viewContext = view.getContext("2d", { willReadFrequently: true });
const planContext = plan.getContext("2d", { willReadFrequently: true });

// The numbers the page is laid out by and the plan's colours, from the module once it runs:
// the map's size, the view's columns, one cell in 16.16, the key table's indices of the arrow
// keys (SDL 1.2's key symbols), and the projection's scale and cap.
let MAP_SIZE, COLUMNS, CELL, FIXED_ONE, KEYS = {}, WALL_SCALE, MAX_WALL_HEIGHT, PALETTE, FIELDS;
function readFacts() {
  const facts = Module._raymaze_facts() >> 2;
  const fact = (i) => Module.HEAP32[facts + i];
  MAP_SIZE = fact(0);
  COLUMNS = fact(1);
  FIXED_ONE = fact(2);
  CELL = plan.width / MAP_SIZE;  // pixels of the plan per cell
  KEYS = { ArrowUp: fact(3), ArrowDown: fact(4), ArrowLeft: fact(5), ArrowRight: fact(6) };
  WALL_SCALE = fact(7);
  MAX_WALL_HEIGHT = fact(8);
  const palette = Module._raymaze_palette() >> 2;
  const colour = (i, alpha) => rgba(Module.HEAPU32[palette + i], alpha);
  PALETTE = { floor: colour(1), ink: colour(3), mark: colour(4), second: colour(5), faint: colour(3, 0.18) };
  const [inspection, examined] = cString(Module._raymaze_inspection_fields()).split(" | ");
  FIELDS = { inspection: inspection.split(" "), examined: examined.split(" ") };
}

function cString(pointer) {
  let text = "";
  for (let i = pointer; Module.HEAPU8[i] !== 0; ++i) text += String.fromCharCode(Module.HEAPU8[i]);
  return text;
}

const page = {
  frames: 0,             // frames the program presented since load
  shown: 0,              // of those, the ones that changed the view on screen
  firstFrameMs: null,    // from the start of navigation to the first frame
  framesPerSecond: 0,    // the program's
  updatesPerSecond: 0,   // the screen's: changed views put on show
  planDraws: 0,          // times the plan was drawn
  chosen: 160,           // the column whose ray is inspected
  paused: false,
  failure: null,         // what went wrong, once something has
  image: null,
  previous: null,        // the last frame put on show, 32 bits a pixel, to skip one that is the same
};
window.raymazePage = page;

function rgba(rgb, alpha = 1) {
  return `rgba(${rgb >> 16 & 255}, ${rgb >> 8 & 255}, ${rgb & 255}, ${alpha})`;
}

// What went wrong, said on the page: what failed and what to do.
page.failed = (what, todo) => {
  if (page.failure !== null || page.frames > 0) return;
  page.failure = what;
  const box = document.getElementById("failure");
  box.textContent = `The view cannot start: ${what}. ${todo}`;
  box.hidden = false;
  status.textContent = "Not running.";
};
const REBUILD = "Build the page again with scripts/web, or open it from the folder the build made.";
window.addEventListener("error", (event) => {
  if (page.frames === 0) page.failed(`the program stopped with "${event.message}"`, REBUILD);
});
setTimeout(() => {
  if (page.frames === 0) page.failed("the program has not shown a frame after ten seconds", REBUILD);
}, 10000);

// The program's state as it stands between two frames: that of the frame on show.
function readState() {
  const player = Module._raymaze_player();
  const hits = Module._raymaze_frame_hits() >> 2;
  const rays = [];
  for (let column = 0; column < COLUMNS; ++column)
    rays.push({ cell: Module.HEAP32[hits + 3 * column], x: Module.HEAP32[hits + 3 * column + 1],
                y: Module.HEAP32[hits + 3 * column + 2] });
  return { x: Module.HEAP32[player >> 2], y: Module.HEAP32[(player >> 2) + 1],
           heading: Module.HEAP16[(player >> 1) + 4], rays };
}
page.readState = readState;

// The chosen column's ray, step by step, as the program worked it out, by the names the module gives.
function inspect(column) {
  const numbers = Module._raymaze_inspect(column) >> 2;
  const ray = {};
  FIELDS.inspection.forEach((name, i) => { ray[name] = Module.HEAP32[numbers + i]; });
  ray.cells = [];
  for (let cell = 0; cell < ray.examined; ++cell) {
    const entry = {};
    FIELDS.examined.forEach((name, i) => {
      entry[name] = Module.HEAP32[numbers + FIELDS.inspection.length + cell * FIELDS.examined.length + i];
    });
    ray.cells.push(entry);
  }
  return ray;
}
page.inspect = inspect;

let cells = null;  // the map's wall colours, read once

function drawPlan(state, ray) {
  ++page.planDraws;
  if (cells === null) {
    const map = Module._raymaze_map();
    cells = [];
    for (let i = 0; i < MAP_SIZE * MAP_SIZE; ++i)
      cells.push(Module.HEAPU8[map + i] === 0 ? null : rgba(Module._raymaze_wall_colour(Module.HEAPU8[map + i])));
  }
  const px = (v) => v / FIXED_ONE * CELL;
  planContext.fillStyle = PALETTE.floor;
  planContext.fillRect(0, 0, plan.width, plan.height);
  for (let i = 0; i < cells.length; ++i) {
    if (cells[i] === null) continue;
    planContext.fillStyle = cells[i];
    planContext.fillRect((i % MAP_SIZE) * CELL, Math.floor(i / MAP_SIZE) * CELL, CELL, CELL);
  }
  const ex = px(state.x), ey = px(state.y);
  const line = (x0, y0, x1, y1, style, width) => {
    planContext.strokeStyle = style;
    planContext.lineWidth = width;
    planContext.beginPath();
    planContext.moveTo(x0, y0);
    planContext.lineTo(x1, y1);
    planContext.stroke();
  };
  for (const hit of state.rays) line(ex, ey, px(hit.x), px(hit.y), PALETTE.faint, 1);
  // The chosen ray's walk: its examined cells numbered, where it entered each, the face hit.
  planContext.font = "9px sans-serif";
  planContext.textBaseline = "top";
  ray.cells.forEach((cell, i) => {
    planContext.fillStyle = PALETTE.ink;
    planContext.fillText(String(i + 1), cell.column * CELL + 2, cell.row * CELL + 2);
  });
  line(ex, ey, px(ray.hit_x), px(ray.hit_y), PALETTE.mark, 2);
  for (const cell of ray.cells) {
    const cx = px(cell.cross_x), cy = px(cell.cross_y);
    planContext.fillStyle = cell.vertical ? PALETTE.mark : PALETTE.second;
    planContext.beginPath();
    if (cell.vertical) planContext.rect(cx - 2.5, cy - 2.5, 5, 5);
    else planContext.arc(cx, cy, 2.5, 0, 2 * Math.PI);
    planContext.fill();
  }
  const last = ray.cells[ray.cells.length - 1];
  if (last.vertical) line(px(ray.hit_x), last.row * CELL, px(ray.hit_x), (last.row + 1) * CELL, PALETTE.ink, 3);
  else line(last.column * CELL, px(ray.hit_y), (last.column + 1) * CELL, px(ray.hit_y), PALETTE.ink, 3);
  planContext.fillStyle = PALETTE.ink;
  planContext.beginPath();
  planContext.arc(ex, ey, 4, 0, 2 * Math.PI);
  planContext.fill();
}

function cellsOf(v) {
  return (v / FIXED_ONE).toFixed(4);
}

function hex(rgb) {
  return "#" + rgb.toString(16).padStart(6, "0");
}

// The chosen ray's numbers, as the program worked them out.
function showInspection(ray) {
  const row = (name, text) => `<tr><th>${name}</th><td>${text}</td></tr>`;
  const walk = ray.cells.map((c) =>
    `<li>${c.vertical ? "column walk" : "row walk"}: row ${c.row}, column ${c.column}, entered at ` +
    `(${c.cross_x}, ${c.cross_y}): ${c.code === 0 ? "empty" : `wall ${c.code}`}</li>`).join("");
  inspector.innerHTML = "<table>" +
    row("column", `${ray.column} of 0..${COLUMNS - 1}`) +
    row("ray angle", `${ray.angle} tenths = 10 &times; heading ${ray.heading} + column_angle_table[${ray.column}] ${ray.column_offset}, wrapped`) +
    row("tables", `sin ${ray.sine}, cos ${ray.cosine} of the heading; tan_table[${ray.column_entry}] = ${ray.column_tangent} ` +
        `(slope across a column ${ray.column_slope}), tan_table[${ray.row_entry}] = ${ray.row_tangent} ` +
        `(slope across a row ${ray.row_slope})`) +
    row("eye", `(${ray.x}, ${ray.y}) = (${cellsOf(ray.x)}, ${cellsOf(ray.y)}) cells`) +
    row("walk", `<ol>${walk}</ol>`) +
    row("hit", `wall ${ray.code} at (${ray.hit_x}, ${ray.hit_y}) = (${cellsOf(ray.hit_x)}, ${cellsOf(ray.hit_y)}) cells`) +
    row("distance", `${ray.distance} = ${cellsOf(ray.distance)} cells along the view direction`) +
    row("height", `${ray.height} pixels: ${WALL_SCALE} / ${ray.distance}, at most ${MAX_WALL_HEIGHT}`) +
    row("span", `rows ${ray.top} to ${ray.bottom}`) +
    row("colour", `${hex(ray.colour)} for wall ${ray.code}`) + "</table>";
  page.shownInspection = ray;
}

// The plan and the inspector follow the program, drawn again only when what they show has
// changed: the player, or the column chosen. While the player moves, the numbers, which are
// read standing still, follow four times a second: laid out at every display refresh they
// cost as much again as the rest of the page.
const INSPECTOR_INTERVAL_MS = 250;
let drawn = null;
let inspectorShownAt = -Infinity, inspectorTimer = null, latestRay = null;
// What the plan and the numbers show, in a word: the player and the chosen column.
function shownKey() {
  const player = Module._raymaze_player();
  return `${Module.HEAP32[player >> 2]} ${Module.HEAP32[(player >> 2) + 1]} ${Module.HEAP16[(player >> 1) + 4]} ${page.chosen}`;
}

function followProgram(chosenNow = false) {
  if (COLUMNS === undefined) return;
  const key = shownKey();
  if (key === drawn) return;
  const state = readState();
  drawn = key;
  latestRay = inspect(page.chosen);
  drawPlan(state, latestRay);
  marker.style.left = `${(page.chosen + 0.5) / COLUMNS * 100}%`;
  const wait = inspectorShownAt + INSPECTOR_INTERVAL_MS - performance.now();
  if (chosenNow || wait <= 0) {
    showLatestInspection();
  } else if (inspectorTimer === null) {
    inspectorTimer = setTimeout(showLatestInspection, wait);
  }
}
function showLatestInspection() {
  clearTimeout(inspectorTimer);
  inspectorTimer = null;
  inspectorShownAt = performance.now();
  showInspection(latestRay);
}

// After a frame that moved the player, at the next display refresh: the program draws more
// frames a second than a screen shows, and the plan and the numbers need follow only those it
// shows. A frame that moved nothing asks for no refresh at all.
let followScheduled = false;
function followSoon() {
  if (followScheduled || shownKey() === drawn) return;
  followScheduled = true;
  requestAnimationFrame(() => {
    followScheduled = false;
    followProgram();
  });
}

function choose(column) {
  if (COLUMNS === undefined) return;
  page.chosen = Math.min(COLUMNS - 1, Math.max(0, column));
  followProgram(true);
}

var Module = {
  canvas: view,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onAbort: (reason) => page.failed(`the program stopped (${reason})`, REBUILD),
  raymazeOpen(width, height) {
    readFacts();
    view.width = width;
    view.height = height;
    page.image = viewContext.createImageData(width, height);
    page.previous = new Uint32Array(width * height);
  },
  // The surface's bytes are R, G, B, A already; only the alpha, which the program leaves
  // 0 where it clears, is made opaque. A frame like the one on show is not put on show again.
  raymazePresent(pixels, width, height, pitch) {
    const data = page.image.data;
    for (let row = 0; row < height; ++row) {
      data.set(Module.HEAPU8.subarray(pixels + row * pitch, pixels + row * pitch + 4 * width), 4 * width * row);
    }
    for (let i = 3; i < data.length; i += 4) data[i] = 255;
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      status.textContent = "Running.";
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
    status.textContent = (page.paused ? "Paused. " : "") +
      `The program draws ${page.framesPerSecond} frames a second; the view on screen changed ` +
      `${page.updatesPerSecond} ${page.updatesPerSecond === 1 ? "time" : "times"} in the last second.`;
}, 1000);

// Key levels: a key is held while the keyboard holds it or any finger or button holds its
// arrow on the pad.
const keyboardHolds = new Set();
const padHolds = {};  // key name -> the pointers holding its arrow
function level(name) {
  return keyboardHolds.has(name) || (padHolds[name] !== undefined && padHolds[name].size > 0);
}
function sendKey(name) {
  if (Module._raymaze_set_key && KEYS[name] !== undefined) Module._raymaze_set_key(KEYS[name], level(name) ? 1 : 0);
  for (const button of document.querySelectorAll(`#pad [data-key=${name}]`))
    button.classList.toggle("held", padHolds[name] !== undefined && padHolds[name].size > 0);
}
function letGoOfKeyboard() {
  keyboardHolds.clear();
  for (const name of ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]) sendKey(name);
}
function letGoOfEverything() {
  for (const name of Object.keys(padHolds)) padHolds[name].clear();
  letGoOfKeyboard();
}

// Typing in a text field keeps its keys; everywhere else on the page the arrows walk and
// never scroll.
function typing(target) {
  return target instanceof HTMLElement && (target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName));
}
window.addEventListener("keydown", (event) => {
  if (typing(event.target) || event.ctrlKey || event.altKey || event.metaKey) return;
  if (event.key in { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1 }) {
    event.preventDefault();
    keyboardHolds.add(event.key);
    sendKey(event.key);
  } else if (event.key === ",") {
    choose(page.chosen - 1);
  } else if (event.key === ".") {
    choose(page.chosen + 1);
  } else if (event.key === "p" || event.key === "P") {
    setPaused(!page.paused);
  } else if (event.key === "n" || event.key === "N") {
    step();
  }
});
window.addEventListener("keyup", (event) => {
  if (!keyboardHolds.has(event.key)) return;
  event.preventDefault();
  keyboardHolds.delete(event.key);
  sendKey(event.key);
});
// Keys held when the focus moves are let go, and so is everything held, the pad too, when the
// page loses the keyboard or goes out of sight: a release may never reach the page.
document.addEventListener("focusin", letGoOfKeyboard);
view.addEventListener("blur", letGoOfKeyboard);
window.addEventListener("blur", () => {
  letGoOfEverything();
  keysHint.hidden = false;
});
window.addEventListener("focus", () => { keysHint.hidden = true; });
document.addEventListener("visibilitychange", () => { if (document.hidden) letGoOfEverything(); });
document.addEventListener("pointerdown", () => { keysHint.hidden = true; });

// The pad: each arrow held while a finger or a button presses it, let go on release, cancel,
// or leaving it.
if (window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0)
  document.documentElement.classList.add("touch");
for (const button of document.querySelectorAll("#pad button")) {
  const name = button.dataset.key;
  padHolds[name] = new Set();
  button.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    // A touch is captured by the element it began on; released, leaving the arrow ends it.
    if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
    padHolds[name].add(event.pointerId);
    sendKey(name);
  });
  for (const type of ["pointerup", "pointercancel", "pointerleave"]) {
    button.addEventListener(type, (event) => {
      if (padHolds[name].delete(event.pointerId)) sendKey(name);
    });
  }
  button.addEventListener("contextmenu", (event) => event.preventDefault());
}

// Choosing a column: pointing at it, tapping it, or the , and . keys.
function columnAt(event) {
  return Math.floor(event.offsetX / view.clientWidth * COLUMNS);
}
view.addEventListener("pointermove", (event) => choose(columnAt(event)));
view.addEventListener("pointerdown", (event) => {
  view.focus();
  choose(columnAt(event));
});

// Pause holds the program between frames; one frame lets exactly one more through.
function setPaused(paused) {
  if (!Module._raymaze_pause) return;
  page.paused = paused;
  Module._raymaze_pause(paused ? 1 : 0);
  pauseButton.textContent = paused ? "Go on" : "Pause";
  stepButton.disabled = !paused;
}
function step() {
  if (page.paused && Module._raymaze_step) Module._raymaze_step();
}
pauseButton.addEventListener("click", () => setPaused(!page.paused));
stepButton.addEventListener("click", step);
page.setPaused = setPaused;
page.step = step;
page.choose = choose;

view.focus();
