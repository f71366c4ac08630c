"""What every test of the page shares: one browser of the engine asked for (Browser), the page
served on 127.0.0.1, the desktop's own frames and numbers from the frame tool, the walk tool's
hashes, and the program's facts by name. run.py starts the browser and the server once for all
the tests, and stops both at the end, pass or fail."""
import json
import base64
import functools
import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.webelement import WebElement

CHECKOUT_TESTS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ARGS = None                   # set by run.py before the tests are imported
BROWSER = None                # likewise: the browser and the server every test uses
PLAN_CELL = 20                # plan pixels per cell


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def named_states():
    """The player states the C++ tests name, as (x, y, heading): start, north_wall, south_wall."""
    out = subprocess.run([ARGS.frame_tool, "states"], check=True, capture_output=True, text=True).stdout
    return {name: tuple(map(int, rest)) for name, *rest in (line.split() for line in out.splitlines())}


def desktop_hits(state):
    """cast_ray's hit for each column from a player state, as the desktop has it."""
    out = subprocess.run([ARGS.frame_tool, "hits", str(state["x"]), str(state["y"]), str(state["heading"])],
                         check=True, capture_output=True, text=True).stdout
    return [dict(zip(("cell", "x", "y"), map(int, line.split()))) for line in out.splitlines()]


def desktop_inspection(state, column):
    """The frame tool's inspection of a column's ray, shaped as the page's."""
    out = subprocess.run([ARGS.frame_tool, "inspect", str(state["x"]), str(state["y"]), str(state["heading"]),
                          str(column)], check=True, capture_output=True, text=True).stdout
    ray = {"cells": []}
    for line in out.splitlines():
        name, *values = line.split()
        if name == "cell":
            ray["cells"].append({field: int(value) for field, value in (v.split("=") for v in values)})
        else:
            ray[name] = int(values[0])
    return ray


def desktop_steps(x, y, heading, remainder, keys):
    """The frame tool's account of how the frame from that state and keys is made, shaped as the
    page's: each field, and the lists of distances and heights."""
    out = subprocess.run([ARGS.frame_tool, "steps", str(x), str(y), str(heading), str(remainder), keys or "."],
                         check=True, capture_output=True, text=True).stdout
    steps = {}
    for line in out.splitlines():
        name, *values = line.split()
        steps[name] = [int(v) for v in values] if name in ("distances", "heights") else int(values[0])
    return steps


def tool_hashes(walk):
    """The walk tool's hash of every frame of a walk, from 1."""
    out = subprocess.run([ARGS.walk_tool, "--hashes", "-"], input=walk, check=True, capture_output=True,
                         text=True).stdout
    return [line.split()[1] for line in out.splitlines()]


def random_walk(frames, seed):
    """Runs of every combination of the four keys, frames in all."""
    import random
    rng = random.Random(seed)
    runs, total, combination = [], 0, 0
    while total < frames:
        bits = combination % 16 if combination < 16 else rng.randrange(16)
        combination += 1
        letters = [control["letter"] for control in FACTS["controls"]]
        keys = "".join(k for i, k in enumerate(letters) if bits >> i & 1) or FACTS["no_keys"]
        count = min(frames - total, rng.randint(1, 60))
        runs.append(f"{keys}{count}")
        total += count
    return ",".join(runs)


def desktop_frame(*command):
    """The desktop's frame, as raw RGB rows, from the frame tool."""
    out = subprocess.run([ARGS.frame_tool, *command], check=True, capture_output=True).stdout
    header, _, pixels = out.partition(b"\n")
    width, height = map(int, header.split())
    assert len(pixels) == 3 * width * height, "the frame tool wrote a short frame"
    return pixels


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def browser_home(folder):
    """The environment of a browser whose home, caches and temporary files are all in folder,
    which its starter removes: nothing of it is left in the user's home or in /tmp."""
    env = dict(os.environ, HOME=folder)
    for variable, name in (("XDG_CACHE_HOME", "cache"), ("XDG_CONFIG_HOME", "config"), ("TMPDIR", "tmp")):
        env[variable] = os.path.join(folder, name)
        os.makedirs(env[variable], exist_ok=True)
    return env


def own_processes(folder):
    """The processes still running that were given folder as their home (browser_home): the
    browser's and its driver's, and nobody else's. Each as its pid and its name."""
    found = []
    marker = b"\0" + f"HOME={folder}".encode() + b"\0"
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if marker not in b"\0" + f.read() + b"\0":
                    continue
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        if stat[stat.rindex(")") + 2] != "Z":  # a zombie has ended, its parent not yet told
            found.append((int(entry), stat[stat.index("(") + 1:stat.rindex(")")]))
    return found


def start_driver(command, folder, env=None):
    """A WebDriver service on a free port of 127.0.0.1, and its address, once it answers, it and
    the browsers it starts living in folder (browser_home). Started here rather than by selenium,
    which would reach it by the name localhost. command takes the port as {port}."""
    port = free_port()
    process = subprocess.Popen([word.format(port=port) for word in command], stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(browser_home(folder), **(env or {})))
    url = f"http://127.0.0.1:{port}"

    def answers():
        if process.poll() is not None:
            raise AssertionError(f"{command[0]} ended with status {process.returncode}")
        try:
            with urllib.request.urlopen(url + "/status", timeout=1):
                return True
        except OSError:
            return False
    try:
        wait_for(answers, 20, f"{os.path.basename(command[0])} to answer")
    except BaseException:
        process.kill()
        process.wait()
        raise
    return process, url


def start_display():
    """A display of its own for a browser that draws only in one: Xvfb, and its name."""
    read, write = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                               pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        process.kill()
        process.wait()
        raise AssertionError("Xvfb gave no display")
    return process, ":" + number


def stop_process(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def descendants(pid):
    """The processes below pid, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def process_seconds(pid):
    """CPU seconds the process has used: the sum of its threads' time on a CPU, which the
    scheduler keeps in nanoseconds (schedstat); where it keeps none, its user and system time
    in clock ticks (stat), a hundredth of a second, too coarse for a page standing still."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def chromium_seconds(root):
    """CPU seconds each kind of Chromium process below root has used: the browser, the
    renderer, the GPU process and the rest."""
    seconds = {}
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                words = f.read().replace(b"\0", b" ").split()
            used = process_seconds(pid)
        except OSError:
            continue
        kind = next((w.decode().split("=", 1)[1] for w in words if w.startswith(b"--type=")), "browser")
        seconds[kind] = seconds.get(kind, 0) + used
    return seconds


def wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)

def prepare(args):
    """The facts and named states the tests read, as module names: FACTS (the program's facts
    as the page's module gives them), ONE (a cell in 16.16), STEP (a step in 16.16), KEYS (each
    walk letter's control, by its place in the facts' controls), EYE and FLOOR (the plan's
    colours), WALLS (a cell of each wall code and its colour), START, NORTH_WALL_STOP and
    SOUTH_WALL_STOP."""
    global ARGS, FACTS, ONE, STEP, KEYS, START, NORTH_WALL_STOP, SOUTH_WALL_STOP, EYE, FLOOR, WALLS
    ARGS = args
    with open(args.facts) as f:
        FACTS = json.load(f)
    ONE, STEP = FACTS["fixed_one"], FACTS["move_step"]
    rgb = lambda value: (value >> 16 & 255, value >> 8 & 255, value & 255)  # noqa: E731
    EYE, FLOOR = rgb(FACTS["palette"]["ink"]), rgb(FACTS["palette"]["floor"])
    # A cell (row, column) of each wall code, 1 to 3, and the colour it is drawn in.
    WALLS = {cell: rgb(colour) for cell, colour in zip(((0, 0), (6, 7), (10, 7)), FACTS["wall_colours"])}
    KEYS = {control["letter"]: i for i, control in enumerate(FACTS["controls"])}
    states = named_states()
    START = states["start"]
    NORTH_WALL_STOP, SOUTH_WALL_STOP = states["north_wall"][1], states["south_wall"][1]


def _click_where_seen(element, click=WebElement.click):
    """A click on an element as a visitor makes it: one out of sight, or under the view's panel,
    which stays in sight, is first scrolled to where it is seen (the page says where, below the
    view), as a visitor scrolls to it; one in sight is clicked where it is."""
    element.parent.execute_script(
        """const e = arguments[0], r = e.getBoundingClientRect();
           const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
           if (at === null || at !== e && !e.contains(at)) e.scrollIntoView({ block: 'center' });""", element)
    click(element)


WebElement.click = _click_where_seen


WINDOW = (1380, 740)          # the viewport every test starts in, CSS pixels


class Browser:
    """The page served on 127.0.0.1 and a browser of one engine (ARGS.engine) to open it, until
    stop(): headless Chromium through chromedriver, headless Firefox ESR through this folder's
    firefox_webdriver.mjs, and WebKitGTK's MiniBrowser through WebKitWebDriver in a display of
    its own. Each speaks WebDriver, so every test drives them alike; what only one engine can
    do (Chrome's own commands: touch screens, the accessibility tree) is asked of that one."""

    def __init__(self):
        self.engine = ARGS.engine
        handler = functools.partial(QuietHandler, directory=ARGS.site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        self.home = tempfile.mkdtemp(prefix=f"raymaze-{self.engine}-")
        self.service = self.display = None
        try:
            self.driver = getattr(self, "start_" + self.engine)()
        except BaseException:
            self.stop_services()
            raise
        self.version = self.driver.capabilities.get("browserVersion", "?")

    def start_chromium(self):
        options = webdriver.ChromeOptions()
        options.binary_location = ARGS.chromium
        for flag in ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", f"--window-size={WINDOW[0]},{WINDOW[1]}",
                     f"--user-data-dir={os.path.join(self.home, 'profile')}"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium will not start as root without it
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service, url = start_driver([ARGS.chromedriver, "--port={port}"], self.home)
        driver = webdriver.Remote(command_executor=url, options=options)
        # Chrome's own commands, which the remote driver does not name.
        driver.command_executor._commands["executeCdpCommand"] = ("POST", "/session/$sessionId/goog/cdp/execute")
        return driver

    def start_firefox(self):
        self.service, url = start_driver(
            [ARGS.node, os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_webdriver.mjs"),
             ARGS.node_modules, "{port}", ARGS.firefox, str(WINDOW[0]), str(WINDOW[1])], self.home)
        driver = webdriver.Remote(command_executor=url, options=webdriver.FirefoxOptions())
        # firefox_webdriver.mjs's own commands for a touch screen.
        driver.command_executor._commands["raymazeTouchScreen"] = ("POST", "/session/$sessionId/raymaze/touch-screen")
        driver.command_executor._commands["raymazeTouch"] = ("POST", "/session/$sessionId/raymaze/touch")
        return driver

    def start_webkit(self):
        self.display, name = start_display()
        # Drawn by the CPU: on a display with no GPU, Skia's GL path runs in Mesa's software
        # rasterizer, which crashed the web process now and then.
        self.service, url = start_driver([ARGS.webkit_driver, "--host=127.0.0.1", "--port={port}"], self.home,
                                         {"DISPLAY": name, "WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1",
                                          "WEBKIT_DISABLE_DMABUF_RENDERER": "1"})
        options = webdriver.WebKitGTKOptions()
        options.binary_location = ARGS.minibrowser
        options.add_argument("--automation")
        driver = webdriver.Remote(command_executor=url, options=options)
        self.resize(driver, *WINDOW)
        return driver

    def resize(self, driver, width, height):
        """A viewport of width by height CSS pixels: the window is the viewport and the browser's
        own frame around it, which only the browser knows."""
        if self.engine == "firefox":
            driver.set_window_size(width, height)  # firefox_webdriver.mjs sizes the viewport itself
            return
        # The window manager may take the size a moment after the driver answers, and WebKit's
        # toolbar may settle later still: the viewport is read until it holds still, and the
        # window corrected by what it lacks, until it is the size asked for.
        def settled():
            inner = driver.execute_script("return [innerWidth, innerHeight]")
            for _ in range(50):
                time.sleep(0.05)
                again = driver.execute_script("return [innerWidth, innerHeight]")
                if again == inner:
                    return inner
                inner = again
            return inner
        driver.set_window_size(width, height)
        for _ in range(5):
            inner = settled()
            if inner == [width, height]:
                return
            outer = driver.get_window_size()
            driver.set_window_size(outer["width"] + width - inner[0], outer["height"] + height - inner[1])
        raise AssertionError(f"{self.engine}: a viewport of {width}x{height} came out {inner[0]}x{inner[1]}")

    def console(self):
        """What the page has written as errors and warnings since the last call, or None where
        the engine's driver gives no log (WebKitWebDriver)."""
        if self.engine == "webkit":
            return None
        return [entry for entry in self.driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]

    def stop(self):
        """Stops the browser, its driver, display and server, and says what of its own it left:
        a process still running from its home, or the home itself. Only what this run's browser
        made is looked at: the home every process of it was given, never a folder others write."""
        try:
            self.driver.quit()
        finally:
            self.stop_services()
        deadline = time.monotonic() + 5
        while own_processes(self.home) and time.monotonic() < deadline:
            time.sleep(0.1)
        left = [f"process {pid} ({name})" for pid, name in own_processes(self.home)]
        shutil.rmtree(self.home, ignore_errors=True)
        return left + ([self.home] if os.path.exists(self.home) else [])

    def stop_services(self):
        for process in (self.service, self.display):
            if process is not None:
                stop_process(process)
        self.server.shutdown()
        self.server.server_close()


class PageTest(unittest.TestCase):
    """The tests of the page, each class in its own file, all in one browser (BROWSER)."""

    @classmethod
    def setUpClass(cls):
        cls.driver, cls.url = BROWSER.driver, BROWSER.url
    def tearDown(self):
        # The console stays clean through every test: errors or warnings the page wrote are a
        # failure of the test that made them.
        self.assertEqual(BROWSER.console() or [], [], "the browser's console has errors or warnings")

    @property
    def engine(self):
        """The engine of the browser the tests run in: chromium, firefox or webkit."""
        return BROWSER.engine

    def cdp(self, command, **params):
        """One of Chrome's own commands; a test that needs one is skipped in the other engines."""
        if BROWSER.engine != "chromium":
            self.skipTest(f"{BROWSER.engine}: {command} is Chrome's own command")
        return self.driver.execute("executeCdpCommand", {"cmd": command, "params": params})["value"]

    def emulate(self, width, height, touch):
        """A screen of that size, with touch or without, until the test ends. Chrome's own
        commands make a touch screen, and in Firefox its driver here starts the browser again
        as one. WebKitGTK takes its touch from the display's devices, which Xvfb has none of,
        and WebKitWebDriver delivers a touch action as the mouse's: there a test (or the case
        of it, in a subTest) that needs one is skipped."""
        if BROWSER.engine != "chromium":
            if touch and BROWSER.engine == "webkit":
                self.skipTest("webkit: no touch screen to emulate: its driver's touch arrives as the mouse")
            if BROWSER.engine == "firefox":
                self.driver.execute("raymazeTouchScreen", {"on": touch})
                self.addCleanup(self.driver.execute, "raymazeTouchScreen", {"on": False})
            BROWSER.resize(self.driver, width, height)
            self.addCleanup(BROWSER.resize, self.driver, *WINDOW)
            return
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                 mobile=touch)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)
        self.addCleanup(self.cdp, "Emulation.setTouchEmulationEnabled", enabled=False)
        self.addCleanup(self.cdp, "Emulation.clearDeviceMetricsOverride")

    def rect(self, selector):
        return self.driver.execute_script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};",
            selector)

    def touch(self, kind, points):
        """Touch events on the page: kind is touchStart, touchMove, touchEnd or touchCancel; points
        are (id, x, y) in CSS pixels of the viewport, those down after the event."""
        if BROWSER.engine == "firefox":
            if kind == "touchCancel":
                self.skip_unless_a_touch_cancels()
            self.driver.execute("raymazeTouch", {"kind": kind, "points": [{"id": i, "x": x, "y": y} for i, x, y in points]})
            return
        self.cdp("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    def assert_not_moved(self, rect, placed, what):
        """The rect's top left corner where it was placed, to within a pixel: a browser may
        round a box's place by a fraction from one text beside it to another (Firefox ESR 140
        put Next 0.6 px apart), which no one sees; a move by a line is 20 pixels."""
        if placed is not None:
            self.assertLess(max(abs(rect["left"] - placed[0]), abs(rect["top"] - placed[1])), 1,
                            f"{what}: moved from {placed} to {(rect['left'], rect['top'])}")
        return (rect["left"], rect["top"])

    def skip_unless_a_touch_cancels(self):
        """A touch cancelled, as the system does when it takes a gesture over, is Chrome's own
        command; WebDriver BiDi, which drives Firefox here, has none."""
        if BROWSER.engine == "firefox":
            self.skipTest("firefox: WebDriver BiDi cannot cancel a touch")

    def pad_point(self, key, touch_id):
        r = self.rect(f"#pad [data-key={key}]")
        return (touch_id, (r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2)

    def load(self, url=None):
        url = url or self.url
        # An address that differs from the one on show only after its "#" would be a change of
        # fragment in the same page, not a load: a blank page first makes it one.
        if "#" in url and self.driver.current_url.split("#")[0] == url.split("#")[0]:
            self.driver.get("about:blank")
        self.driver.get(url)
        # A link may hold the program at its first frame (a stop of the tour, a frame of a walk).
        wait_for(lambda: self.driver.execute_script(
            "return window.raymazePage && raymazePage.program !== null && (raymazePage.frames > 2 || "
            "raymazePage.frames > 0 && raymazePage.program.session().held) && "
            "document.documentElement.classList.contains('drawn')"), 20, "the first frames")
        self.view = self.driver.find_element(By.ID, "view")

    def session(self):
        """The module's session: paused, held, replaying, frame, frames, tour_stop, recording, ..."""
        return self.driver.execute_script("return raymazePage.program.session()")

    def settle(self, timeout=10):
        """Waits for the page to settle and returns the session: the program held (paused with
        no frame left to let through), no stop of the tour waiting on the search for the stops,
        no frame presented over four display refreshes, and the page's refresh after the last
        one done. Only then is what the page shows the frame's."""
        self.driver.set_script_timeout(timeout)
        return self.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               let quiet = 0, frames = raymazePage.frames;
               const look = () => {
                 const s = raymazePage.program.session();
                 if (!s.held || raymazePage.frames !== frames || document.getElementById('tour').dataset.waiting !== undefined) {
                   quiet = 0;
                   frames = raymazePage.frames;
                 } else if (++quiet >= 4) {
                   return done(s);
                 }
                 requestAnimationFrame(look);
               };
               requestAnimationFrame(look);""")

    def show(self, element_id):
        """Scrolls an element on screen, as a reader would to read it: the page draws what is
        off screen only once it comes on."""
        self.driver.execute_script("document.getElementById(arguments[0]).scrollIntoView({block: 'center'})", element_id)

    def state(self):
        """The player as it stands between two frames, and each column's hit: that of the frame on show."""
        return self.driver.execute_script(
            "const p = raymazePage.program.player();"
            "return { x: p.x, y: p.y, heading: p.heading, rays: raymazePage.program.hits() };")

    def canvas(self, element_id="view"):
        """The canvas's pixels as raw RGB rows."""
        encoded = self.driver.execute_script(
            """const c = document.getElementById(arguments[0]);
               const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
               let s = '';
               for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
               return btoa(s);""", element_id)
        return base64.b64decode(encoded)

    def hold(self, key, seconds):
        ActionChains(self.driver).key_down(key).perform()
        time.sleep(seconds)
        ActionChains(self.driver).key_up(key).perform()

    def settled_state(self):
        """The state once two frames apart show the same player."""
        def same():
            a = self.state()
            time.sleep(0.05)
            b = self.state()
            return b if (a["x"], a["y"], a["heading"]) == (b["x"], b["y"], b["heading"]) else None
        return wait_for(same, 5, "the player to stand still")

    def assert_canvas_shows(self, expected, what, element_id="view"):
        """The canvas comes to show expected (raw RGB rows) within two seconds: a frame is drawn
        some refreshes after the program makes it."""
        last = []

        def shows():
            last[:] = [self.canvas(element_id)]
            return last[0] == expected
        try:
            wait_for(shows, 2, what)
        except AssertionError:
            self.assertEqual(last[0], expected, what)

    def assert_canvas_is_desktop_frame(self, state):
        self.assert_canvas_shows(desktop_frame("view", str(state["x"]), str(state["y"]), str(state["heading"])),
                                 f"the desktop frame of {state['x']}, {state['y']}, {state['heading']}")

    def place(self, x, y, heading, remainder=0):
        """Puts the player at a state while paused, and lets one frame show it."""
        self.assertEqual(self.driver.execute_script("return raymazePage.program.placePlayer(...arguments)",
                                                    x, y, heading, remainder), "placed")
        self.one_frame()

    def one_frame(self):
        """Lets exactly one frame through the held program, and waits for the page to settle on it."""
        self.settle()
        frames = self.driver.execute_script("return raymazePage.frames")
        self.driver.execute_script("raymazePage.step()")
        self.settle()
        self.assertEqual(self.driver.execute_script("return raymazePage.frames"), frames + 1, "not one frame")

    def mouse(self, kind, x, y):
        """A mouse event at (x, y), CSS pixels of the viewport: mousePressed, mouseMoved, mouseReleased."""
        if BROWSER.engine == "chromium":
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     buttons=0 if kind == "mouseReleased" else 1, clickCount=1)
            return
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y)
        if kind == "mousePressed":
            actions.pointer_action.pointer_down()
        elif kind == "mouseReleased":
            actions.pointer_action.pointer_up()
        actions.perform()

    def drag(self, points):
        """Presses the mouse at the first point, moves it through the others and lets go at the last."""
        self.mouse("mousePressed", *points[0])
        for point in points[1:]:
            self.mouse("mouseMoved", *point)
        self.mouse("mouseReleased", *points[-1])

    def plan_point(self, x, y):
        """Where a point of the map (16.16 cells) lies on the plan in the viewport."""
        r = self.rect("#plan")
        cells = FACTS["map_size"]
        return (r["left"] + x / ONE / cells * r["width"], r["top"] + y / ONE / cells * r["height"])

    def collect_console_discarded(self):
        """The console of a page made to fail on purpose is not the page's own noise."""
        BROWSER.console()

    def keep_hashes(self):
        """From now on, each replayed frame's {frame, hash} as it is presented, in window.keptHashes:
        the test's own listener on the module's present, which it takes away with keep_no_more."""
        self.driver.execute_script(
            """window.keptHashes = [];
               const present = Module.raymazePresent;
               window.keptPresent = present;
               Module.raymazePresent = function (...args) {
                 present.apply(this, args);
                 const s = raymazePage.program.session();
                 if (s.replaying && s.frame > 0) keptHashes.push({ frame: s.frame, hash: raymazePage.program.frameHash() });
               };""")

    def keep_no_more(self):
        return self.driver.execute_script(
            "Module.raymazePresent = keptPresent; const k = keptHashes; keptHashes = null; return k;")

    def replay_hashes(self, walk):
        """The page's hash of every frame of a walk replayed from its link."""
        self.keep_hashes()
        self.assertTrue(self.driver.execute_script("return raymazePage.openLink(arguments[0])", "#walk=" + walk))
        frames = len(tool_hashes(walk))
        wait_for(lambda: not self.session()["replaying"], frames / 40 + 20, f"the replay of {frames} frames")
        kept = self.keep_no_more()
        return [entry["hash"] for entry in kept], [entry["frame"] for entry in kept]
