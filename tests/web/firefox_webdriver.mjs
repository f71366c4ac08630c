// The part of the WebDriver protocol the page's tests speak, served on 127.0.0.1 for one Firefox
// that puppeteer drives over WebDriver BiDi: Debian packages no geckodriver, and Firefox speaks
// BiDi itself. The tests reach this as they reach chromedriver and WebKitWebDriver, through
// selenium's remote driver, so one harness drives all three engines. Two commands of its own
// make a touch screen (POST /session/ID/raymaze/touch-screen {on}) and touch it
// (POST /session/ID/raymaze/touch {kind, points}), as Chrome's own commands do in Chromium.
//
//   node firefox_webdriver.mjs MODULES PORT FIREFOX WIDTH HEIGHT
//
// MODULES is the node_modules folder that holds puppeteer-core (installed from the lock file
// beside this script); WIDTH and HEIGHT are the viewport's, in CSS pixels. The browser's home,
// profile and caches are in HOME, which the caller makes and removes. A session's end closes
// the browser; so do SIGTERM and the end of standard input.
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const [modules, port, firefox, width, height] = process.argv.slice(2);
if (!height) {
  process.stderr.write('usage: node firefox_webdriver.mjs MODULES PORT FIREFOX WIDTH HEIGHT\n');
  process.exit(2);
}
const puppeteer = createRequire(path.join(modules, 'index.js'))('puppeteer-core');

// The key of an element reference in the protocol, and the keys the tests press, by the code
// points the protocol gives them.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const KEYS = {
  '\ue003': 'Backspace', '\ue004': 'Tab', '\ue006': 'Enter', '\ue007': 'Enter', '\ue008': 'Shift',
  '\ue009': 'Control', '\ue00a': 'Alt', '\ue00c': 'Escape', '\ue00d': ' ', '\ue010': 'End',
  '\ue011': 'Home', '\ue012': 'ArrowLeft', '\ue013': 'ArrowUp', '\ue014': 'ArrowRight',
  '\ue015': 'ArrowDown', '\ue017': 'Delete',
};
const keyName = (value) => KEYS[value] ?? value;

let browser = null;
let page = null;
let scriptTimeout = 30000;
const elements = new Map();  // reference -> puppeteer's handle, for the session's life
let nextElement = 1;
let logged = [];             // what the page wrote as errors and warnings, until the tests read it

class Failure extends Error {
  constructor(status, error, message) {
    super(message);
    this.status = status;
    this.error = error;
  }
}

function reference(handle) {
  const id = String(nextElement++);
  elements.set(id, handle);
  return { [ELEMENT]: id };
}

function element(id) {
  const handle = elements.get(id);
  if (!handle) throw new Failure(404, 'no such element', `no element ${id}`);
  return handle;
}

// The script's arguments, element references made handles again (at the top level only, which
// is all the tests and selenium's own atoms pass).
const argumentsOf = (args) => (args ?? []).map((a) => (a && typeof a === 'object' && ELEMENT in a ? element(a[ELEMENT]) : a));

async function valueOf(handle) {
  const asElement = handle.asElement();
  if (asElement) return reference(asElement);
  const value = await handle.jsonValue();
  await handle.dispose();
  return value === undefined ? null : value;
}

async function run(body, args, asynchronous) {
  const call = asynchronous
    ? (source, ms, ...given) => new Promise((resolve, reject) => {
        setTimeout(() => reject(new Error(`script timed out after ${ms} ms`)), ms);
        Function(source).apply(window, [...given, resolve]);
      })
    : (source, ms, ...given) => Function(source).apply(window, given);
  try {
    return await valueOf(await page.evaluateHandle(call, body, scriptTimeout, ...argumentsOf(args)));
  } catch (e) {
    throw new Failure(500, /script timed out/.test(e.message) ? 'script timeout' : 'javascript error', e.message);
  }
}

async function find(root, body, all) {
  if (body.using !== 'css selector') throw new Failure(400, 'invalid argument', `cannot find by ${body.using}`);
  const found = all ? await root.$$(body.value) : [await root.$(body.value)].filter(Boolean);
  if (!all && found.length === 0) throw new Failure(404, 'no such element', `no element matches ${body.value}`);
  const refs = found.map(reference);
  return all ? refs : refs[0];
}

async function actions(body) {
  // Each tick's actions in turn, source by source, as the protocol orders them.
  const ticks = Math.max(0, ...body.actions.map((source) => source.actions.length));
  for (let tick = 0; tick < ticks; tick++) {
    let wait = 0;
    for (const source of body.actions) {
      const action = source.actions[tick];
      if (!action) continue;
      if (action.type === 'pause') wait = Math.max(wait, action.duration ?? 0);
      else if (action.type === 'keyDown') await page.keyboard.down(keyName(action.value));
      else if (action.type === 'keyUp') await page.keyboard.up(keyName(action.value));
      else if (action.type === 'pointerMove') {
        let { x, y } = action;
        if (action.origin && typeof action.origin === 'object') {
          const centre = await element(action.origin[ELEMENT]).evaluate((e) => {
            const r = e.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
          });
          x += centre.x;
          y += centre.y;
        }
        await page.mouse.move(x, y);
        wait = Math.max(wait, action.duration ?? 0);
      } else if (action.type === 'pointerDown') await page.mouse.down();
      else if (action.type === 'pointerUp') await page.mouse.up();
      else throw new Failure(400, 'unsupported operation', `no action ${action.type}`);
    }
    if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
  }
}

// An element clicked as WebDriver clicks one: an option of a list is chosen, as a person
// choosing it from the open list would, and anything else is clicked at its centre.
async function click(handle) {
  const chosen = await handle.evaluate((e) => {
    if (e.localName !== 'option') return false;
    const list = e.closest('select');
    if (!e.selected) {
      e.selected = true;
      list.dispatchEvent(new Event('input', { bubbles: true }));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }
    return true;
  });
  if (!chosen) await handle.click();
}

// The viewport made width by height CSS pixels. puppeteer sends the screen's orientation with
// the size, a command Firefox ESR 140 does not know: its refusal is passed over once the size
// itself has taken. puppeteer then keeps no viewport, so the size taken is kept here.
let viewport = null;
async function resize(width, height) {
  try {
    await page.setViewport({ width, height });
  } catch (e) {
    if (!/unknown command emulation\.setScreenOrientationOverride/.test(e.message)) throw e;
  }
  for (let tries = 0; ; ++tries) {
    const inner = await page.evaluate(() => [innerWidth, innerHeight]);
    if (inner[0] === width && inner[1] === height) {
      viewport = { width, height };
      return;
    }
    if (tries === 50) throw new Failure(500, 'unknown error', `a viewport of ${width}x${height} came out ${inner.join('x')}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// What makes Firefox a touch screen's browser: touch points, and a coarse pointer that cannot
// hover, which the page asks of matchMedia. Its BiDi has no command for it
// (emulation.setTouchOverride is unknown to it), so the browser is started again with these.
const TOUCH_SCREEN = {
  'dom.w3c_touch_events.enabled': 1, 'dom.maxtouchpoints.testing.value': 5,
  'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'ui.useOverlayScrollbars': 1,
};
let touchScreen = false;
const touches = new Map();  // a touch's id as the tests give it -> puppeteer's handle, while it is down

// Each start has a profile of its own: a browser just closed may still be writing its
// prefs.js when the next start copies it.
let launches = 0;
async function launch(viewportWidth, viewportHeight) {
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, headless: true,
    userDataDir: path.join(process.env.HOME, `profile-${++launches}`),
    defaultViewport: null, extraPrefsFirefox: touchScreen ? TOUCH_SCREEN : {},
  });
  // The page of a tab of its own: the tab the browser opens with never has the focus, so its
  // elements would hear no focus or blur.
  page = await browser.newPage();
  await resize(viewportWidth, viewportHeight);
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      logged.push({ level: message.type() === 'error' ? 'SEVERE' : 'WARNING', message: message.text(), timestamp: Date.now() });
    }
  });
  page.on('pageerror', (error) => logged.push({ level: 'SEVERE', message: String(error), timestamp: Date.now() }));
}

async function newSession() {
  if (browser) throw new Failure(500, 'session not created', 'this driver holds one session at a time');
  await launch(Number(width), Number(height));
  return { sessionId: 'firefox', capabilities: { browserName: 'firefox', browserVersion: await browser.version() } };
}

// A touch screen or none: the browser is started again, at the same size and address, when
// that changes. What the tests hold of the old one (elements, touches) is gone with it.
async function setTouchScreen(on) {
  if (on === touchScreen) return;
  const { width: w, height: h } = viewport;
  const address = page.url();
  elements.clear();
  touches.clear();
  await browser.close();
  touchScreen = on;
  await launch(w, h);
  if (address !== 'about:blank') await page.goto(address, { waitUntil: 'load' });
}

// Touch points as Chrome's Input.dispatchTouchEvent takes them: those down after the event,
// each {id, x, y} in CSS pixels. A point new to the set goes down, one gone is lifted, the rest
// move. BiDi cannot cancel a touch, so a touchCancel is refused.
async function touch({ kind, points }) {
  if (!touchScreen) throw new Failure(400, 'invalid argument', 'no touch screen: ask for one first');
  if (kind === 'touchCancel') throw new Failure(400, 'unsupported operation', 'WebDriver BiDi cannot cancel a touch');
  const down = new Map(points.map((p) => [p.id, p]));
  for (const [id, handle] of touches) {
    if (!down.has(id)) {
      await handle.end();
      touches.delete(id);
    }
  }
  for (const p of points) {
    const handle = touches.get(p.id);
    if (handle) await handle.move(p.x, p.y);
    else touches.set(p.id, await page.touchscreen.touchStart(p.x, p.y));
  }
}

async function endSession() {
  elements.clear();
  if (browser) await browser.close();
  browser = page = null;
}

const routes = [
  ['GET', /^\/status$/, async () => ({ ready: !browser, message: 'ready' })],
  ['POST', /^\/session$/, newSession],
  ['DELETE', /^\/session\/[^/]+$/, endSession],
  ['POST', /^\/session\/[^/]+\/timeouts$/, async (body) => { scriptTimeout = body.script ?? scriptTimeout; return null; }],
  ['POST', /^\/session\/[^/]+\/url$/, async (body) => { await page.goto(body.url, { waitUntil: 'load' }); return null; }],
  ['GET', /^\/session\/[^/]+\/url$/, async () => page.url()],
  ['GET', /^\/session\/[^/]+\/title$/, async () => page.title()],
  ['POST', /^\/session\/[^/]+\/execute\/sync$/, async (body) => run(body.script, body.args, false)],
  ['POST', /^\/session\/[^/]+\/execute\/async$/, async (body) => run(body.script, body.args, true)],
  ['POST', /^\/session\/[^/]+\/element$/, async (body) => find(page, body, false)],
  ['POST', /^\/session\/[^/]+\/elements$/, async (body) => find(page, body, true)],
  ['POST', /^\/session\/[^/]+\/element\/([^/]+)\/element$/, async (body, id) => find(element(id), body, false)],
  ['POST', /^\/session\/[^/]+\/element\/([^/]+)\/elements$/, async (body, id) => find(element(id), body, true)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/text$/, async (_, id) => element(id).evaluate((e) => e.innerText)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/name$/, async (_, id) => element(id).evaluate((e) => e.localName)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/property\/([^/]+)$/, async (_, id, name) => element(id).evaluate((e, n) => e[n] ?? null, name)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/rect$/, async (_, id) => element(id).evaluate((e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height };
  })],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/attribute\/([^/]+)$/, async (_, id, name) => element(id).evaluate((e, n) => e.getAttribute(n), name)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/enabled$/, async (_, id) => element(id).evaluate((e) => !e.disabled)],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/selected$/, async (_, id) => element(id).evaluate((e) => Boolean(e.selected ?? e.checked))],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/css\/([^/]+)$/, async (_, id, name) => element(id).evaluate((e, n) => getComputedStyle(e).getPropertyValue(n), name)],
  ['POST', /^\/session\/[^/]+\/element\/([^/]+)\/click$/, async (_, id) => { await click(element(id)); return null; }],
  ['POST', /^\/session\/[^/]+\/element\/([^/]+)\/clear$/, async (_, id) => {
    await element(id).evaluate((e) => { e.value = ''; e.dispatchEvent(new Event('input', { bubbles: true })); });
    return null;
  }],
  ['POST', /^\/session\/[^/]+\/element\/([^/]+)\/value$/, async (body, id) => {
    const handle = element(id);
    // A file input takes the path typed into it as the file chosen, as WebDriver has it.
    if (await handle.evaluate((e) => e.type === 'file')) {
      await handle.uploadFile(body.text);
      return null;
    }
    await handle.focus();
    for (const key of body.text) await page.keyboard.press(keyName(key));
    return null;
  }],
  ['GET', /^\/session\/[^/]+\/element\/([^/]+)\/screenshot$/, async (_, id) => element(id).screenshot({ encoding: 'base64' })],
  ['GET', /^\/session\/[^/]+\/screenshot$/, async () => page.screenshot({ encoding: 'base64' })],
  ['POST', /^\/session\/[^/]+\/actions$/, async (body) => { await actions(body); return null; }],
  ['DELETE', /^\/session\/[^/]+\/actions$/, async () => null],
  ['GET', /^\/session\/[^/]+\/window\/rect$/, async () => ({ x: 0, y: 0, ...viewport })],
  ['POST', /^\/session\/[^/]+\/window\/rect$/, async (body) => {
    await resize(body.width, body.height);
    return { x: 0, y: 0, width: body.width, height: body.height };
  }],
  // The two commands of this driver's own, for a touch screen.
  ['POST', /^\/session\/[^/]+\/raymaze\/touch-screen$/, async (body) => { await setTouchScreen(Boolean(body.on)); return null; }],
  ['POST', /^\/session\/[^/]+\/raymaze\/touch$/, async (body) => { await touch(body); return null; }],
  ['POST', /^\/session\/[^/]+\/se\/log$/, async () => { const kept = logged; logged = []; return kept; }],
];

async function answer(request, response) {
  const chunks = [];
  for await (const chunk of request) chunks.push(chunk);
  const text = Buffer.concat(chunks).toString();
  let status = 200;
  let reply;
  try {
    const route = routes.find(([method, pattern]) => method === request.method && pattern.test(request.url));
    if (!route) throw new Failure(404, 'unknown command', `${request.method} ${request.url}`);
    const [, ...groups] = request.url.match(route[1]);
    if (!browser && !/^\/(status|session)$/.test(request.url)) throw new Failure(404, 'invalid session id', 'no session');
    reply = { value: await route[2](text ? JSON.parse(text) : {}, ...groups.map(decodeURIComponent)) };
  } catch (e) {
    status = e instanceof Failure ? e.status : 500;
    reply = { value: { error: e instanceof Failure ? e.error : 'unknown error', message: e.message, stacktrace: e.stack ?? '' } };
  }
  const body = JSON.stringify(reply);
  response.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(body) });
  response.end(body);
}

const server = http.createServer((request, response) => { answer(request, response); });
server.listen(Number(port), '127.0.0.1');

async function stop() {
  server.close();
  try {
    await endSession();
  } finally {
    process.exit(0);
  }
}
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
process.stdin.on('end', stop);
process.stdin.resume();
