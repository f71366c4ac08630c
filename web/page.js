// The page around the program: its canvas and keys, and the plan of the maze drawn from the
// program's own state after every frame it shows.
"use strict";

const view = document.getElementById("view");
const plan = document.getElementById("plan");
const status = document.getElementById("status");
// Both canvases are small and drawn by the CPU; being read back (as the tests do) then costs
// nothing extra.
const viewContext = view.getContext("2d", { willReadFrequently: true });
const planContext = plan.getContext("2d", { willReadFrequently: true });

// The numbers the page is laid out by and the plan's colours, from the module once it runs:
// the map's size, the view's columns, one cell in 16.16, the key table's indices of the arrow
// keys (SDL 1.2's key symbols).
let MAP_SIZE, COLUMNS, CELL, FIXED_ONE, KEYS = {}, PALETTE;
function readFacts() {
  const facts = Module._raymaze_facts() >> 2;
  const fact = (i) => Module.HEAP32[facts + i];
  MAP_SIZE = fact(0);
  COLUMNS = fact(1);
  FIXED_ONE = fact(2);
  CELL = plan.width / MAP_SIZE;  // pixels of the plan per cell
  KEYS = { ArrowUp: fact(3), ArrowDown: fact(4), ArrowLeft: fact(5), ArrowRight: fact(6) };
  const palette = Module._raymaze_palette() >> 2;
  const colour = (i) => rgba(Module.HEAPU32[palette + i]);
  PALETTE = { floor: colour(1), ink: colour(3), mark: colour(4), faint: rgba(Module.HEAPU32[palette + 3], 0.18) };
}

const page = {
  frames: 0,             // frames presented since load
  firstFrameMs: null,    // from the start of navigation to the first frame
  framesPerSecond: 0,
  hover: -1,             // the column pointed at, or -1
  image: null,
};
window.raymazePage = page;

function rgba(rgb, alpha = 1) {
  return `rgba(${rgb >> 16 & 255}, ${rgb >> 8 & 255}, ${rgb & 255}, ${alpha})`;
}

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

let cells = null;  // the map's wall colours, read once

function drawPlan() {
  const state = readState();
  if (cells === null) {
    const map = Module._raymaze_map();
    cells = [];
    for (let i = 0; i < MAP_SIZE * MAP_SIZE; ++i)
      cells.push(Module.HEAPU8[map + i] === 0 ? null : rgba(Module._raymaze_wall_colour(Module.HEAPU8[map + i])));
  }
  planContext.fillStyle = PALETTE.floor;
  planContext.fillRect(0, 0, plan.width, plan.height);
  for (let i = 0; i < cells.length; ++i) {
    if (cells[i] === null) continue;
    planContext.fillStyle = cells[i];
    planContext.fillRect((i % MAP_SIZE) * CELL, Math.floor(i / MAP_SIZE) * CELL, CELL, CELL);
  }
  const ex = state.x / FIXED_ONE * CELL, ey = state.y / FIXED_ONE * CELL;
  const ray = (hit, style, width) => {
    planContext.strokeStyle = style;
    planContext.lineWidth = width;
    planContext.beginPath();
    planContext.moveTo(ex, ey);
    planContext.lineTo(hit.x / FIXED_ONE * CELL, hit.y / FIXED_ONE * CELL);
    planContext.stroke();
  };
  for (const hit of state.rays) ray(hit, PALETTE.faint, 1);
  if (page.hover >= 0) ray(state.rays[page.hover], PALETTE.mark, 2);
  planContext.fillStyle = PALETTE.ink;
  planContext.beginPath();
  planContext.arc(ex, ey, 4, 0, 2 * Math.PI);
  planContext.fill();
}

var Module = {
  canvas: view,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  raymazeOpen(width, height) {
    readFacts();
    view.width = width;
    view.height = height;
    page.image = viewContext.createImageData(width, height);
  },
  // The surface's bytes are R, G, B, A already; only the alpha, which the program leaves
  // 0 where it clears, is made opaque.
  raymazePresent(pixels, width, height, pitch) {
    const data = page.image.data;
    for (let row = 0; row < height; ++row) {
      data.set(Module.HEAPU8.subarray(pixels + row * pitch, pixels + row * pitch + 4 * width), 4 * width * row);
    }
    for (let i = 3; i < data.length; i += 4) data[i] = 255;
    viewContext.putImageData(page.image, 0, 0);
    if (page.frames++ === 0) page.firstFrameMs = performance.now();
    drawRequested = true;
  },
};

// The plan follows the frames, at most once a display refresh.
let drawRequested = false;
function onAnimationFrame() {
  if (drawRequested) {
    drawRequested = false;
    drawPlan();
  }
  requestAnimationFrame(onAnimationFrame);
}
requestAnimationFrame(onAnimationFrame);

let counted = 0;
setInterval(() => {
  page.framesPerSecond = page.frames - counted;
  counted = page.frames;
  if (page.frames > 0) status.textContent = `${page.framesPerSecond} frames a second`;
}, 1000);

// The arrow keys go to the program's key table as they go down and up, and do not scroll
// the page; keys held when the view loses the focus are let go.
function setKey(event, down) {
  const key = KEYS[event.key];
  if (key === undefined) return;
  event.preventDefault();
  if (Module._raymaze_set_key) Module._raymaze_set_key(key, down ? 1 : 0);
}
view.addEventListener("keydown", (event) => setKey(event, true));
view.addEventListener("keyup", (event) => setKey(event, false));
view.addEventListener("blur", () => {
  if (Module._raymaze_set_key) for (const key of Object.values(KEYS)) Module._raymaze_set_key(key, 0);
});
view.addEventListener("mousemove", (event) => {
  if (COLUMNS === undefined) return;  // the module is not running yet
  page.hover = Math.min(COLUMNS - 1, Math.max(0, Math.floor(event.offsetX / view.clientWidth * COLUMNS)));
  drawRequested = true;
});
view.addEventListener("mouseleave", () => {
  page.hover = -1;
  drawRequested = true;
});
view.addEventListener("click", () => view.focus());
view.focus();
