"""The program as a web page, in a real headless Chromium: the frames equal the desktop's bit
for bit, the keys and the touch pad walk and turn it, the plan and the inspector show the
program's own numbers, pause and step hold it, the layout fits a laptop and a phone, it opens
from disk and says what went wrong when it cannot start, and the page stays clean. Serves the
page itself on 127.0.0.1 and stops its server and browser at the end, pass or fail.

    test_web.py --site BUILD-WEB --frame-tool FRAME_TOOL --docs DOCS [--screenshot FILE]
"""
import argparse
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
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ARGS = None
PLAN_CELL = 20                # plan pixels per cell
EYE = (0xE8, 0xE8, 0xE8)
FLOOR = (0x2C, 0x2C, 0x2C)
WALLS = {(0, 0): (255, 0, 0), (6, 7): (0, 255, 0), (10, 7): (0, 0, 255)}  # a cell (row, column) of each code
FRAME_DELAY_MS = 10           # the program's sleep after every frame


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
        keys = "".join(k for k, b in zip("UDLR", (bits & 1, bits >> 1 & 1, bits >> 2 & 1, bits >> 3 & 1)) if b) or "."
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


def start_chromedriver():
    """chromedriver on a free port of 127.0.0.1, and its address, once it answers. Started here
    rather than by selenium, which would reach it by the name localhost."""
    port = free_port()
    process = subprocess.Popen([ARGS.chromedriver, f"--port={port}"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    url = f"http://127.0.0.1:{port}"

    def answers():
        if process.poll() is not None:
            raise AssertionError(f"chromedriver ended with status {process.returncode}")
        try:
            with urllib.request.urlopen(url + "/status", timeout=1):
                return True
        except OSError:
            return False
    try:
        wait_for(answers, 20, "chromedriver to answer")
    except BaseException:
        process.kill()
        process.wait()
        raise
    return process, url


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


def chromium_seconds(root):
    """CPU seconds, user and system, each kind of Chromium process below root has used: the
    browser, the renderer, the GPU process and the rest."""
    seconds = {}
    tick = os.sysconf("SC_CLK_TCK")
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                words = f.read().replace(b"\0", b" ").split()
        except OSError:
            continue
        kind = next((w.decode().split("=", 1)[1] for w in words if w.startswith(b"--type=")), "browser")
        seconds[kind] = seconds.get(kind, 0) + (int(fields[11]) + int(fields[12])) / tick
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


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global START, NORTH_WALL_STOP, SOUTH_WALL_STOP
        states = named_states()
        START = states["start"]
        NORTH_WALL_STOP, SOUTH_WALL_STOP = states["north_wall"][1], states["south_wall"][1]
        handler = functools.partial(QuietHandler, directory=ARGS.site)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        cls.profile = tempfile.mkdtemp(prefix="raymaze-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = ARGS.chromium
        for flag in ("--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=1380,740",
                     f"--user-data-dir={cls.profile}"):
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium will not start as root without it
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.chromedriver = None
        try:
            cls.chromedriver, url = start_chromedriver()
            cls.driver = webdriver.Remote(command_executor=url, options=options)
        except BaseException:
            if cls.chromedriver is not None:
                cls.chromedriver.kill()
                cls.chromedriver.wait()
            cls.server.shutdown()
            cls.server.server_close()
            shutil.rmtree(cls.profile, ignore_errors=True)
            raise
        # Chrome's own commands, which the remote driver does not name.
        cls.driver.command_executor._commands["executeCdpCommand"] = ("POST", "/session/$sessionId/goog/cdp/execute")

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.chromedriver.terminate()
            try:
                cls.chromedriver.wait(timeout=10)
            except subprocess.TimeoutExpired:
                cls.chromedriver.kill()
                cls.chromedriver.wait()
            cls.server.shutdown()
            cls.server.server_close()
            shutil.rmtree(cls.profile, ignore_errors=True)

    def tearDown(self):
        # The console stays clean through every test: errors or warnings the page wrote are a
        # failure of the test that made them.
        noise = [entry for entry in self.driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(noise, [], "the browser's console has errors or warnings")

    def cdp(self, command, **params):
        return self.driver.execute("executeCdpCommand", {"cmd": command, "params": params})["value"]

    def emulate(self, width, height, touch):
        """A screen of that size, with touch or without, until the test ends."""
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
        are (id, x, y) in CSS pixels of the viewport."""
        self.cdp("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"id": i, "x": x, "y": y} for i, x, y in points])

    def pad_point(self, key, touch_id):
        r = self.rect(f"#pad [data-key={key}]")
        return (touch_id, (r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2)

    def load(self, url=None):
        self.driver.get(url or self.url)
        wait_for(lambda: self.driver.execute_script("return window.raymazePage && raymazePage.frames > 2"), 20,
                 "the first frames")
        self.view = self.driver.find_element(By.ID, "view")

    def state(self):
        return self.driver.execute_script("return raymazePage.readState()")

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

    def assert_canvas_is_desktop_frame(self, state):
        expected = desktop_frame("view", str(state["x"]), str(state["y"]), str(state["heading"]))
        shown = wait_for(lambda: (lambda c: c if c == expected else None)(self.canvas()), 2,
                         f"the desktop frame of {state['x']}, {state['y']}, {state['heading']}")
        self.assertEqual(shown, expected)

    def test_1_start_view_is_the_picture(self):
        self.load()
        self.assertEqual(self.settled_state()["heading"], START[2])
        self.assertEqual(self.canvas(), desktop_frame("png", os.path.join(ARGS.docs, "start-view.png")))

    def test_2_up_walks_to_the_far_wall_and_down_walks_back(self):
        self.load()
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        wait_for(lambda: self.state()["y"] == NORTH_WALL_STOP, 10, "Up to reach the north wall")
        ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        state = self.settled_state()
        self.assertEqual((state["x"], state["y"], state["heading"]), (START[0], NORTH_WALL_STOP, START[2]))
        self.assert_canvas_is_desktop_frame(state)
        ActionChains(self.driver).key_down(Keys.ARROW_DOWN).perform()
        wait_for(lambda: self.state()["y"] == SOUTH_WALL_STOP, 15, "Down to reach the south wall")
        ActionChains(self.driver).key_up(Keys.ARROW_DOWN).perform()
        state = self.settled_state()
        self.assertEqual((state["x"], state["y"]), (START[0], SOUTH_WALL_STOP))
        self.assert_canvas_is_desktop_frame(state)

    def test_3_left_and_right_turn_to_the_heading_the_program_reports(self):
        self.load()
        self.hold(Keys.ARROW_LEFT, 0.3)
        left = self.settled_state()
        self.assertGreater(left["heading"], START[2])
        self.assert_canvas_is_desktop_frame(left)
        self.hold(Keys.ARROW_RIGHT, 0.6)
        right = self.settled_state()
        self.assertLess(right["heading"], left["heading"])
        self.assert_canvas_is_desktop_frame(right)

    def test_4_plan_shows_the_player_and_the_rays_of_the_frame(self):
        self.load()
        self.hold(Keys.ARROW_LEFT, 0.2)
        self.hold(Keys.ARROW_UP, 0.3)
        state = self.settled_state()
        time.sleep(0.1)  # a display refresh or two for the plan to follow
        plan = self.canvas("plan")
        width = 16 * PLAN_CELL

        def pixel(x, y):
            at = 3 * (int(y) * width + int(x))
            return tuple(plan[at:at + 3])

        ex, ey = state["x"] / 65536 * PLAN_CELL, state["y"] / 65536 * PLAN_CELL
        self.assertEqual(pixel(ex, ey), EYE, "the eye is not where the program has the player")
        # The module's hits are cast_ray's, every column of them.
        self.assertEqual(state["rays"], desktop_hits(state), "the page's hits are not cast_ray's")
        # Each wall code in its colour, in the middle of a cell of that code.
        for (row, column), colour in WALLS.items():
            self.assertEqual(pixel((column + 0.5) * PLAN_CELL, (row + 0.5) * PLAN_CELL), colour, f"cell {row}, {column}")
        # Each ray is drawn up to its hit: just short of the hit, the plan is lighter than the
        # floor it crosses.
        misses = []
        for column, hit in enumerate(state["rays"]):
            hx, hy = hit["x"] / 65536 * PLAN_CELL, hit["y"] / 65536 * PLAN_CELL
            length = ((hx - ex) ** 2 + (hy - ey) ** 2) ** 0.5
            bx, by = hx - (hx - ex) / length * 1.5, hy - (hy - ey) / length * 1.5
            if sum(pixel(bx, by)) <= sum(FLOOR):
                misses.append(column)
        self.assertEqual(misses, [], "columns whose ray does not reach its hit on the plan")
        # Pointing at a column marks its ray.
        column = 40
        ActionChains(self.driver).move_to_element_with_offset(
            self.view, int((column + 0.5) * self.view.size["width"] / 320) - self.view.size["width"] // 2, 0).perform()
        hit = state["rays"][column]
        mx, my = (ex + hit["x"] / 65536 * PLAN_CELL) / 2, (ey + hit["y"] / 65536 * PLAN_CELL) / 2
        # Halfway along it, the plan turns amber (the other rays and the floor are grey) in
        # the pixel it crosses or one beside it.
        def amber():
            marked = self.canvas("plan")
            near = [marked[3 * ((int(my) + dy) * width + int(mx) + dx):][:3] for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
            return any(red - blue > 100 for red, _, blue in near)
        wait_for(amber, 2, "the marked ray")

    def test_5_pointer_motion_does_not_delay_the_keys(self):
        self.load()
        size = self.view.size
        moving = ActionChains(self.driver, duration=5)
        for step in range(40):
            moving.move_to_element_with_offset(self.view, (step * 37) % size["width"] - size["width"] // 2,
                                               (step * 23) % size["height"] - size["height"] // 2)
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        pressed = time.monotonic()
        moving.perform()
        walked = START[1] - self.state()["y"]
        elapsed = time.monotonic() - pressed
        ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        released = self.state()["y"]
        moving.perform()
        # About 90 frames a second of 5,250 each, up to the wall; a key held back by the
        # pointer's events would walk far less, and a release held back would walk on.
        self.assertGreater(min(walked + 1, START[1] - NORTH_WALL_STOP), min(5250 * 30 * elapsed, START[1] - NORTH_WALL_STOP),
                           f"walked {walked} in {elapsed:.2f} s of pointer motion")
        self.assertLessEqual(abs(self.state()["y"] - released), 2 * 5250, "walked on after Up was let go")

    def test_6_a_key_held_is_let_go_when_the_view_loses_the_focus(self):
        self.load()
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        try:
            wait_for(lambda: self.state()["y"] < START[1] - 10 * 5250, 5, "Up to walk")
            self.driver.execute_script("document.getElementById('view').blur()")
            time.sleep(0.1)
            before = self.state()
            time.sleep(0.3)
            self.assertEqual(self.state()["y"], before["y"], "the player walked on after the view lost the focus")
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        # With the focus anywhere else on the page, the keys still reach the program.
        self.driver.find_element(By.ID, "pause").send_keys("")  # focuses the button
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "pause")
        turned = self.state()["heading"]
        self.hold(Keys.ARROW_LEFT, 0.3)
        self.assertNotEqual(self.settled_state()["heading"], turned, "Left did not turn with the focus on a button")

    def test_7_the_first_screen_of_a_laptop_holds_view_plan_and_controls_side_by_side(self):
        for width, height in ((1280, 800), (1366, 768)):
            self.emulate(width, height, touch=False)
            self.load()
            view, plan, controls = self.rect("#view"), self.rect("#plan"), self.rect("#controls")
            for name, r in (("view", view), ("plan", plan), ("controls", controls)):
                self.assertLessEqual(r["bottom"], height, f"the {name} runs below the first screen at {width}x{height}")
                self.assertLessEqual(r["right"], width, f"the {name} runs off the side at {width}x{height}")
            self.assertGreaterEqual(plan["left"], view["right"], "the plan is not beside the view")
            # Whole-number scales: the view at twice its 320x200, the plan at its own size.
            self.assertEqual((view["width"], view["height"]), (640, 400))
            self.assertEqual((plan["width"], plan["height"]), (320, 320))
            self.assertFalse(self.driver.execute_script(
                "return getComputedStyle(document.getElementById('pad')).display !== 'none'"),
                "the arrow pad shows on a screen without touch")

    def test_8_a_phone_gets_the_whole_view_without_sideways_scroll_and_the_pad(self):
        for width, height in ((390, 844), (360, 740)):
            self.emulate(width, height, touch=True)
            self.load()
            scroll = self.driver.execute_script("return document.documentElement.scrollWidth")
            self.assertLessEqual(scroll, width, f"the page scrolls sideways at {width} px")
            view, plan = self.rect("#view"), self.rect("#plan")
            self.assertGreaterEqual(view["left"], 0)
            self.assertLessEqual(view["right"], width, f"the view is cut off at {width} px")
            self.assertAlmostEqual(view["width"] / view["height"], 320 / 200, places=2)
            self.assertGreaterEqual(plan["top"], view["bottom"], "the plan is not below the view")
            self.assertLessEqual(plan["right"], width)
            pad = self.rect("#pad")
            self.assertGreater(pad["height"], 0, "no arrow pad on a touch screen")
            # The page is taller than the screen here, and the arrows still walk instead of
            # scrolling it.
            self.assertGreater(self.driver.execute_script("return document.documentElement.scrollHeight"), height)
            self.hold(Keys.ARROW_DOWN, 0.3)
            self.assertEqual(self.driver.execute_script("return window.scrollY"), 0, "the arrows scrolled the page")

    def test_9_the_pad_walks_to_the_wall_and_turns_frame_for_frame(self):
        self.emulate(390, 844, touch=True)
        self.load()
        self.touch("touchStart", [self.pad_point("ArrowUp", 1)])
        wait_for(lambda: self.state()["y"] == NORTH_WALL_STOP, 10, "the pad's Up to reach the north wall")
        self.touch("touchEnd", [])
        state = self.settled_state()
        self.assertEqual((state["x"], state["y"], state["heading"]), (START[0], NORTH_WALL_STOP, START[2]))
        self.assert_canvas_is_desktop_frame(state)
        self.touch("touchStart", [self.pad_point("ArrowLeft", 2)])
        time.sleep(0.3)
        self.touch("touchEnd", [])
        left = self.settled_state()
        self.assertGreater(left["heading"], START[2])
        self.assert_canvas_is_desktop_frame(left)
        # Two arrows at once: turning while walking back.
        before = self.settled_state()
        self.touch("touchStart", [self.pad_point("ArrowDown", 3), self.pad_point("ArrowRight", 4)])
        time.sleep(0.3)
        self.touch("touchEnd", [])
        after = self.settled_state()
        self.assertNotEqual(after["heading"], before["heading"], "Right did not turn while Down was held")
        self.assertNotEqual((after["x"], after["y"]), (before["x"], before["y"]), "Down did not walk while Right was held")
        self.assert_canvas_is_desktop_frame(after)

    def test_10_pad_arrows_are_let_go_on_cancel_leaving_and_blur(self):
        self.emulate(390, 844, touch=True)
        self.load()
        view = self.rect("#view")
        # Each ending, and whether the finger is still on the screen after it.
        endings = {
            "cancel": (lambda: self.touch("touchCancel", []), False),
            "leaving the pad": (lambda: self.touch("touchMove", [(1, (view["left"] + view["right"]) / 2, view["top"] + 5)]),
                                True),
            "blur": (lambda: self.driver.execute_script("window.dispatchEvent(new Event('blur'))"), True),
        }
        for name, (end, touching) in endings.items():
            start = self.settled_state()
            self.touch("touchStart", [self.pad_point("ArrowDown", 1)])
            wait_for(lambda: self.state()["y"] > start["y"] + 5 * 5250, 5, "the pad's Down to walk")
            end()
            if name == "blur":
                self.assertTrue(self.driver.find_element(By.ID, "keys-hint").is_displayed(),
                                "nothing says how to get the keys back")
            stopped = self.settled_state()
            time.sleep(0.3)
            self.assertEqual(self.state()["y"], stopped["y"], f"the player walked on after {name}")
            if touching:
                self.touch("touchEnd", [])
            self.touch("touchStart", [self.pad_point("ArrowUp", 1)])
            wait_for(lambda: self.state()["y"] <= start["y"], 5, "the pad's Up to walk back")
            self.touch("touchEnd", [])

    def place(self, x, y, heading, remainder=0):
        """Puts the player at a state while paused, and lets one frame show it."""
        self.assertEqual(self.driver.execute_script("return raymazePage.program.placePlayer(...arguments)",
                                                    x, y, heading, remainder), "placed")
        self.one_frame()

    def one_frame(self):
        frames = self.driver.execute_script("return raymazePage.frames")
        self.driver.execute_script("raymazePage.step()")
        wait_for(lambda: self.driver.execute_script("return raymazePage.frames") == frames + 1, 2, "one frame")

    def mouse(self, kind, x, y):
        """A mouse event at (x, y), CSS pixels of the viewport: mousePressed, mouseMoved, mouseReleased."""
        self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                 buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    def drag(self, points):
        """Presses the mouse at the first point, moves it through the others and lets go at the last."""
        self.mouse("mousePressed", *points[0])
        for point in points[1:]:
            self.mouse("mouseMoved", *point)
        self.mouse("mouseReleased", *points[-1])

    def plan_point(self, x, y):
        """Where a point of the map (16.16 cells) lies on the plan in the viewport."""
        r = self.rect("#plan")
        return (r["left"] + x / 65536 / 16 * r["width"], r["top"] + y / 65536 / 16 * r["height"])

    def test_11_the_inspector_shows_the_programs_own_numbers(self):
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        cases = [
            (START, (0, 159, 160, 319)),                            # the start
            ((START[0], NORTH_WALL_STOP, 90), (10, 200)),             # right in front of a wall
            ((91750, 91750, 135), (0, 160, 319)),                     # in the north-west corner
            ((9 * 65536 - 54423, 9 * 65536 - 54328, 315), (159,)),   # both crossings on one grid corner
        ]
        for (x, y, heading), columns in cases:
            self.place(x, y, heading)
            for column in columns:
                self.driver.execute_script("raymazePage.choose(arguments[0])", column)
                shown = self.driver.execute_script("return raymazePage.shownInspection")
                expected = desktop_inspection({"x": x, "y": y, "heading": heading}, column)
                self.assertEqual(shown, expected, f"column {column} from {x}, {y}, {heading}")
                text = self.driver.find_element(By.ID, "inspector").text
                for name in ("angle", "column_tangent", "row_tangent", "hit_x", "hit_y", "distance", "height", "top", "bottom"):
                    self.assertIn(str(expected[name]), text, f"{name} of column {column} is not on show")
                for cell in expected["cells"]:
                    self.assertIn(f"row {cell['row']}, column {cell['column']}, entered at ({cell['cross_x']}, {cell['cross_y']})", text)
        # The tie's walk examines the diagonal cell twice, once by each walk.
        tie = desktop_inspection({"x": 9 * 65536 - 54423, "y": 9 * 65536 - 54328, "heading": 315}, 159)
        self.assertEqual([(c["row"], c["column"]) for c in tie["cells"]], [(9, 9), (9, 9), (9, 10)])
        self.assertEqual(sorted(c["vertical"] for c in tie["cells"][:2]), [0, 1])
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_12_pause_holds_the_frame_and_step_moves_it_one_frame(self):
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        time.sleep(0.1)
        frames = self.driver.execute_script("return raymazePage.frames")
        held = self.state()
        picture = self.canvas()
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        time.sleep(0.5)
        self.assertEqual(self.driver.execute_script("return raymazePage.frames"), frames, "frames went on while paused")
        self.assertEqual(self.state()["y"], held["y"], "the player moved while paused")
        self.assertEqual(self.canvas(), picture)
        self.driver.find_element(By.ID, "step").click()
        wait_for(lambda: self.driver.execute_script("return raymazePage.frames") == frames + 1, 2, "one frame")
        time.sleep(0.4)
        self.assertEqual(self.driver.execute_script("return raymazePage.frames"), frames + 1, "more than one frame")
        ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_13_opens_from_disk_and_says_what_went_wrong(self):
        folder = tempfile.mkdtemp(prefix="raymaze-page-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(ARGS.site, folder, dirs_exist_ok=True)
        page = "file://" + os.path.join(folder, "index.html")
        self.load(page)
        self.assertEqual(self.canvas(), desktop_frame("png", os.path.join(ARGS.docs, "start-view.png")))
        script = os.path.join(folder, "raymaze.js")
        with open(script, "rb") as f:
            whole = f.read()
        def truncate():
            with open(script, "wb") as f:
                f.write(whole[:len(whole) // 2])
        for name, damage in (("truncated", truncate), ("missing", lambda: os.remove(script))):
            damage()
            began = time.monotonic()
            self.driver.get(page)
            # At once, not after the page's last-resort wait for a first frame.
            message = wait_for(lambda: self.driver.execute_script(
                "const f = document.getElementById('failure'); return f.hidden ? null : f.textContent"), 2,
                f"the message for a {name} raymaze.js")
            self.assertLess(time.monotonic() - began, 2, f"the message for a {name} raymaze.js came late")
            self.collect_console_discarded()
            self.assertIn("cannot start", message)
            self.assertIn("raymaze.js", message, "the message does not name the file that failed")
            self.assertIn("Build the page again", message)
            self.assertEqual(self.driver.execute_script("return raymazePage.frames"), 0)
        self.driver.get("about:blank")

    def collect_console_discarded(self):
        """The console of a page made to fail on purpose is not the page's own noise."""
        self.driver.get_log("browser")

    def test_14_what_the_page_costs_idle_and_turning(self):
        """The page's share of a core, by process, standing still and with Left held, so that
        every frame differs; printed, not judged."""
        self.load()
        shares = {}
        for name, key in (("idle", None), ("turning", Keys.ARROW_LEFT)):
            if key is not None:
                ActionChains(self.driver).key_down(key).perform()
            time.sleep(2)
            before, began = chromium_seconds(self.chromedriver.pid), time.monotonic()
            time.sleep(5)
            after, elapsed = chromium_seconds(self.chromedriver.pid), time.monotonic() - began
            if key is not None:
                ActionChains(self.driver).key_up(key).perform()
            shares[name] = {kind: (after[kind] - before.get(kind, 0)) / elapsed for kind in after}
        for name, share in shares.items():
            parts = ", ".join(f"{kind} {100 * value:.1f} %" for kind, value in sorted(share.items()) if value >= 0.0005)
            print(f"\npage cost, {name}: {100 * sum(share.values()):.1f} % of a core ({parts})")
        self.assertGreater(sum(shares["turning"].values()), 0)

    def test_15_reload_and_figures(self):
        self.load()
        self.load()  # a reload works as the first load did
        # The program's frames a second over three seconds: each frame sleeps FRAME_DELAY_MS, so
        # no more than 1000 / FRAME_DELAY_MS of them, give or take the clock's grain, and a
        # delay that waits too little shows; a page that stalls shows as too few.
        count = "return [raymazePage.frames, performance.now()];"
        frames0, ms0 = self.driver.execute_script(count)
        time.sleep(3)
        frames1, ms1 = self.driver.execute_script(count)
        rate = (frames1 - frames0) / (ms1 - ms0) * 1000
        figures = self.driver.execute_script(
            "return { fps: raymazePage.framesPerSecond, first: raymazePage.firstFrameMs };")
        sizes = {name: os.path.getsize(os.path.join(ARGS.site, name)) for name in sorted(os.listdir(ARGS.site))}
        print(f"\npage transfer {sum(sizes.values())} bytes ({', '.join(f'{k} {v}' for k, v in sizes.items())}); "
              f"{figures['fps']} frames a second; first frame {figures['first']:.0f} ms after the start of loading")
        self.assertGreater(rate, 30, "frames a second")
        self.assertLessEqual(rate, 1000 / FRAME_DELAY_MS * 1.02, "frames a second")
        if ARGS.screenshot:
            # The README's pictures: a laptop's first screen with a ray inspected, and a phone.
            self.emulate(1280, 800, touch=False)
            self.load()
            self.driver.execute_script("raymazePage.choose(40)")
            time.sleep(1.2)  # the figures of a whole second
            self.driver.save_screenshot(ARGS.screenshot)
            base, extension = os.path.splitext(ARGS.screenshot)
            # The frame's steps, after a frame of Up and Left let through while paused, on a
            # screen tall enough to hold them whole.
            self.emulate(1280, 1600, touch=False)
            self.load()
            self.driver.execute_script("raymazePage.choose(40)")
            self.driver.execute_script("raymazePage.setPaused(true)")
            for key in (273, 276):
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], true)", key)
            self.one_frame()
            for key in (273, 276):
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], false)", key)
            time.sleep(0.3)
            self.driver.find_element(By.ID, "frame-panel").screenshot(base + "-frame" + extension)
            self.driver.find_element(By.ID, "ray-panel").screenshot(base + "-ray" + extension)
            self.driver.execute_script("raymazePage.setPaused(false)")
            self.emulate(390, 844, touch=True)
            self.load()
            time.sleep(1.2)
            self.driver.save_screenshot(base + "-phone" + extension)
            self.emulate(844, 390, touch=True)
            self.load()
            time.sleep(1.2)
            self.driver.save_screenshot(base + "-landscape" + extension)

    def test_16_the_status_counts_changes_of_the_view_on_screen(self):
        """Standing still the view on screen changes 0 times a second, however many frames the
        program draws; turning, it changes."""
        self.load()
        self.settled_state()
        time.sleep(2.2)  # two whole seconds counted standing still
        figures = "return [raymazePage.framesPerSecond, raymazePage.updatesPerSecond, " \
                  "document.getElementById('figures').textContent];"
        frames, changes, status = self.driver.execute_script(figures)
        self.assertGreater(frames, 30)
        self.assertEqual(changes, 0, "the view on screen counted as changing while standing still")
        self.assertIn("changed 0 times in the last second", status)
        ActionChains(self.driver).key_down(Keys.ARROW_LEFT).perform()
        try:
            time.sleep(2.2)
            frames, changes, status = self.driver.execute_script(figures)
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_LEFT).perform()
        self.assertGreater(changes, 0, "turning did not change the view on screen")
        self.assertIn(f"changed {changes} time", status)


    def test_17_every_screen_holds_what_it_must_in_its_first_screen(self):
        """Landscape phones hold the whole view and the pad beside it, unscrolled; laptops and
        large screens the view, the plan and the chosen ray's summary, at whole-number scales
        that use the width; touch gets pad-sized buttons and words of the pad."""
        def inside(name, r, width, height):
            self.assertGreaterEqual(r["top"], 0, f"the {name} is cut off above at {width}x{height}")
            self.assertGreaterEqual(r["left"], 0, f"the {name} is cut off on the left at {width}x{height}")
            self.assertLessEqual(r["bottom"], height, f"the {name} runs below the first screen at {width}x{height}")
            self.assertLessEqual(r["right"], width, f"the {name} runs off the side at {width}x{height}")

        def apart(a, b, what):
            self.assertTrue(a["right"] <= b["left"] or b["right"] <= a["left"] or a["bottom"] <= b["top"]
                            or b["bottom"] <= a["top"], f"{what} overlap")

        for width, height in ((844, 390), (740, 360)):
            self.emulate(width, height, touch=True)
            self.load()
            time.sleep(0.2)
            self.assertEqual(self.driver.execute_script("return window.scrollY"), 0, f"loaded scrolled at {width}x{height}")
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width)
            view, pad = self.rect("#view"), self.rect("#pad")
            inside("view", view, width, height)
            inside("pad", pad, width, height)
            self.assertGreaterEqual(pad["left"], view["right"], f"the pad is not beside the view at {width}x{height}")
            self.assertAlmostEqual(view["width"] / view["height"], 320 / 200, places=2)
        for width, height, view_scale, plan_scale in ((1280, 800, 2, 1), (1920, 1080, 3, 2), (2560, 1440, 4, 3)):
            self.emulate(width, height, touch=False)
            self.load()
            self.driver.execute_script("raymazePage.choose(40)")
            view, plan, summary = self.rect("#view"), self.rect("#plan"), self.rect("#summary")
            self.assertEqual((view["width"], view["height"]), (320 * view_scale, 200 * view_scale), f"at {width}x{height}")
            self.assertEqual((plan["width"], plan["height"]), (320 * plan_scale, 320 * plan_scale), f"at {width}x{height}")
            for name, r in (("view", view), ("plan", plan), ("ray's summary", summary)):
                inside(name, r, width, height)
            apart(self.rect("#view-panel"), self.rect("#plan-panel"), f"the view and the plan at {width}x{height}")
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width)
            text = self.driver.find_element(By.ID, "summary").text
            for row in ("hit", "distance", "height", "span", "colour"):
                self.assertIn(row, text, f"the summary has no {row} at {width}x{height}")
            # The chosen column marked outside the frame's pixels, arrows at least 8 px.
            marker = self.driver.execute_script(
                "const m = document.getElementById('marker'), v = document.getElementById('view').getBoundingClientRect();"
                "const r = m.getBoundingClientRect(), a = getComputedStyle(m, '::before');"
                "return {top: r.top, bottom: r.bottom, viewTop: v.top, viewBottom: v.bottom, arrow: parseFloat(a.borderTopWidth)};")
            self.assertLessEqual(marker["top"] + 8, marker["viewTop"])
            self.assertGreaterEqual(marker["bottom"] - 8, marker["viewBottom"])
            self.assertGreaterEqual(marker["arrow"], 8)
        # Touch speaks of the pad and tapping, with pad-sized buttons; a keyboard of keys.
        for touch in (True, False):
            self.emulate(390 if touch else 1280, 844 if touch else 800, touch=touch)
            self.load()
            shown = self.driver.execute_script(
                "return [...document.querySelectorAll('#controls p')].filter((p) => p.offsetParent !== null)"
                ".map((p) => p.textContent).join(' ');")
            if touch:
                self.assertIn("pad", shown)
                self.assertIn("Tap", shown)
                self.assertNotIn("arrow keys", shown)
                for button in ("#pause", "#step"):
                    r = self.rect(button)
                    self.assertGreaterEqual(min(r["width"], r["height"]), 44, f"{button} is too small to tap")
            else:
                self.assertIn("arrow keys", shown)
                self.assertNotIn("Tap", shown)

    def test_18_how_the_frame_was_made_is_the_programs_own_account(self):
        """Paused, each frame let through shows its own steps: the keys sampled, the turn and its
        remainder, each step and which try was free, the rays, every column's distance and height."""
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        keys = {"U": 273, "D": 274, "R": 275, "L": 276}
        cases = [
            ("a turn that carries the remainder", (START[0], START[1], 89), 15, "R"),
            ("a slide where x alone is free", (370432, 88320, 45), 0, "U"),
            ("a slide where y alone is free", (960157, 606753, 30), 0, "U"),
            ("a step blocked in the corner", (956928, 88320, 45), 0, "U"),
            ("walking backward", START, 0, "D"),
            ("every key at once", START, -5, "UDLR"),
        ]
        for name, (x, y, heading), remainder, held in cases:
            self.assertEqual(self.driver.execute_script("return raymazePage.program.placePlayer(...arguments)",
                                                        x, y, heading, remainder), "placed")
            for key in held:
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], true)", keys[key])
            self.one_frame()
            for key in held:
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], false)", keys[key])
            shown = wait_for(lambda: self.driver.execute_script(
                "return raymazePage.frameShown === raymazePage.frames ? raymazePage.shownSteps : null"), 2,
                f"the steps of {name}")
            expected = desktop_steps(x, y, heading, remainder, held)
            for field, value in expected.items():
                self.assertEqual(shown[field], value, f"{field} for {name}")
            text = self.driver.find_element(By.ID, "frame-steps").text
            tries = ["the full step", "along x alone", "along y alone", "none: every try meets a wall"]
            if "U" in held:
                self.assertIn(f"of the four tries, {tries[expected['forward_try']]}", text, name)
            self.assertIn(f"heading {expected['heading_turned']}°", text, name)
            self.assertIn("Sleep. 10 ms.", text)
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_19_the_player_is_dragged_and_turned_on_the_plan(self):
        self.load()
        start = self.settled_state()
        # Dragged to a free place: the lattice point nearest where it is let go, and its view.
        target = (4 * 65536 + 32768, 12 * 65536 + 16384)
        self.drag([self.plan_point(start["x"], start["y"]), self.plan_point(6 * 65536, 10 * 65536),
                   self.plan_point(*target)])
        moved = self.settled_state()
        self.assertEqual((moved["x"], moved["y"], moved["heading"]), (*target, start["heading"]))
        self.assert_canvas_is_desktop_frame(moved)
        self.assertEqual(self.driver.find_element(By.ID, "plan-note").text, "")
        # Into a wall: refused, with the reason, and the player stays where it was.
        self.drag([self.plan_point(moved["x"], moved["y"]), self.plan_point(6 * 65536 + 32768, 10 * 65536 + 32768)])
        refused = self.settled_state()
        self.assertEqual((refused["x"], refused["y"]), target)
        self.assertIn("collision box", self.driver.find_element(By.ID, "plan-note").text)
        # Turned by the handle, in whole degrees: pointing west of the eye faces 180.
        handle = self.driver.execute_script(
            "const p = raymazePage; const f = RaymazePlan.wholeMap(p.facts, 320);"
            "const h = RaymazePlan.handleAt(p.facts, p.program.player(), p.latestRay, f);"
            "const r = document.getElementById('plan').getBoundingClientRect();"
            "return [r.left + h.x / 320 * r.width, r.top + h.y / 320 * r.height];")
        west = self.plan_point(target[0] - 2 * 65536, target[1])
        self.drag([tuple(handle), west])
        turned = self.settled_state()
        self.assertEqual((turned["x"], turned["y"], turned["heading"]), (*target, 180))
        self.assert_canvas_is_desktop_frame(turned)
        # The keys still walk it.
        self.hold(Keys.ARROW_UP, 0.3)
        self.assertLess(self.settled_state()["x"], target[0])

    def test_20_screen_readers_hear_what_changes_once(self):
        self.emulate(390, 844, touch=True)  # where the pad shows
        self.load()
        self.settled_state()
        tree = self.cdp("Accessibility.getFullAXTree")["nodes"]
        named = {(node.get("role", {}).get("value"), node.get("name", {}).get("value", "")) for node in tree}
        self.assertIn(("group", "Arrow pad: walk and turn"), named)
        for name in ("Walk forward", "Turn left", "Walk backward", "Turn right", "Pause", "One frame"):
            self.assertIn(("button", name), named)
        self.assertIn(("image", "The plan of the maze"), named)
        self.assertIn(("image", "The chosen ray's walk, close up"), named)
        self.assertTrue(any(role == "image" and name.startswith("The first-person view from 8.50, 8.50 cells, facing 90")
                            for role, name in named), "the view's text alternative does not say where it looks from")
        self.assertIn("status", {role for role, _ in named})
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Running.")
        # Standing still, the live regions change at most once in five seconds.
        self.driver.execute_script(
            "window.liveChanges = 0;"
            "const watch = new MutationObserver((records) => { window.liveChanges += records.length; });"
            "for (const e of document.querySelectorAll('[aria-live], [role=status], [role=alert]'))"
            "  watch.observe(e, {childList: true, characterData: true, subtree: true});")
        time.sleep(5)
        self.assertLessEqual(self.driver.execute_script("return window.liveChanges"), 1)
        # Choosing a column is said once.
        self.driver.execute_script("window.liveChanges = 0; raymazePage.choose(40)")
        time.sleep(0.5)
        self.assertEqual(self.driver.execute_script("return window.liveChanges"), 1)
        self.assertIn("Column 40", self.driver.find_element(By.ID, "announce").get_attribute("textContent"))

    def replay_hashes(self, walk):
        """The page's hash of every frame of a walk replayed from its link, with the frames let
        through while paused when the walk is done."""
        self.driver.execute_script("raymazePage.keptHashes = []")
        self.assertTrue(self.driver.execute_script("return raymazePage.openLink(arguments[0])", "#walk=" + walk))
        frames = len(tool_hashes(walk))
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), frames / 40 + 20,
                 f"the replay of {frames} frames")
        kept = self.driver.execute_script("const k = raymazePage.keptHashes; raymazePage.keptHashes = null; return k;")
        return [entry["hash"] for entry in kept], [entry["frame"] for entry in kept]

    def test_21_walks_replayed_on_the_page_hash_as_the_walk_tool_does(self):
        """Every frame of a walk replayed on the page has the hash the walk tool gives it: the
        README's walk, a random walk of 5,000 frames with every combination of keys, and walks
        into the corners of the walls, where the rays meet the grid's corners."""
        with open(os.path.join(ARGS.docs, "walk.txt")) as f:
            readme = ",".join(line.strip() for line in f if line.strip() and not line.strip().startswith("#"))
        walks = {
            "the README's": readme.replace(" ", ""),
            "random": random_walk(5000, 26),
            "into the corners": "L45,U90,R90,U40,L180,U120,R45,D30,L90,U200",
        }
        self.load()
        for name, walk in walks.items():
            expected = tool_hashes(walk)
            hashes, frames = self.replay_hashes(walk)
            self.assertEqual(frames, list(range(1, len(expected) + 1)), f"frames missed in the replay of {name} walk")
            self.assertEqual(hashes, expected, f"the page's hashes differ from the tool's on {name} walk")
        # The frame on show is the last one's, and says so.
        wait_for(lambda: expected[-1] in self.driver.find_element(By.ID, "frame-hash").text, 2,
                 "the last frame's hash on show")

    def test_22_a_walk_link_opened_replays_and_then_the_keys_take_over(self):
        walk = "U30,L10,U5"
        self.driver.get("about:blank")
        self.load(self.url + "#walk=" + walk + "&column=30")
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), 10, "the replay")
        self.assertIn("frames; the keys are yours again", self.driver.find_element(By.ID, "replay").text)
        state = self.settled_state()
        self.assertEqual(self.driver.execute_script("return raymazePage.program.frameHash()"), tool_hashes(walk)[-1])
        self.assertEqual(self.driver.execute_script("return raymazePage.chosen"), 30)
        self.hold(Keys.ARROW_LEFT, 0.3)
        self.assertNotEqual(self.settled_state()["heading"], state["heading"], "the keys did not take over")

    def test_23_pause_and_one_frame_work_during_a_replay(self):
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.assertTrue(self.driver.execute_script("return raymazePage.openLink('#walk=U20')"))
        self.one_frame()
        self.one_frame()
        time.sleep(0.3)
        state = self.driver.execute_script("return raymazePage.program.replayState()")
        self.assertEqual((state["on"], state["frame"], state["frames"]), (1, 2, 20))
        self.assertIn("frame 2 of 20", self.driver.find_element(By.ID, "replay").text)
        self.assertEqual(self.state()["y"], START[1] - 2 * 5250)
        self.driver.execute_script("raymazePage.setPaused(false)")
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), 5, "the rest of the replay")

    def test_24_a_recorded_session_replays_to_the_same_moment(self):
        self.emulate(390, 844, touch=True)
        self.load()
        self.driver.find_element(By.ID, "record").click()
        self.view.click()
        self.hold(Keys.ARROW_UP, 0.4)
        self.touch("touchStart", [self.pad_point("ArrowLeft", 1)])
        time.sleep(0.3)
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        time.sleep(0.3)
        self.touch("touchEnd", [])
        ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        self.touch("touchStart", [self.pad_point("ArrowDown", 2), self.pad_point("ArrowRight", 3)])
        time.sleep(0.3)
        self.touch("touchEnd", [])
        time.sleep(0.2)
        self.driver.execute_script("raymazePage.setRecording(false)")
        stopped = self.driver.execute_script("return raymazePage.stopped")
        self.assertGreater(stopped["walk"]["frames"], 50)
        link = self.driver.find_element(By.ID, "link").get_attribute("value")
        self.assertIn("#walk=" + stopped["walk"]["runs"], link)
        self.assertEqual(self.driver.find_element(By.ID, "walk-text").get_attribute("value"), stopped["walk"]["runs"])
        # The tool plays the recorded walk to the same frame.
        self.assertEqual(tool_hashes(stopped["walk"]["runs"])[-1], stopped["hash"])
        self.driver.get("about:blank")
        self.load(link)
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), 20, "the replay")
        arrived = self.driver.execute_script(
            "return [raymazePage.program.player(), raymazePage.program.frameHash()]")
        self.assertEqual(arrived[0], stopped["player"])
        self.assertEqual(arrived[1], stopped["hash"])

    def test_25_a_moment_link_round_trips(self):
        moments = [(START[0], START[1], START[2], 0, 160), (91750, 91750, 135, -15, 0),
                   (960511, 960511, 225, 10, 319), (370432, 88320, 45, 5, 77)]
        for x, y, heading, remainder, column in moments:
            fragment = f"#at={x},{y},{heading},{remainder}&column={column}"
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            self.driver.execute_script("raymazePage.setPaused(true)")
            self.driver.find_element(By.ID, "link-moment").click()
            link = self.driver.find_element(By.ID, "link").get_attribute("value")
            self.assertEqual(link, self.url + fragment)
            player = self.driver.execute_script("return raymazePage.program.player()")
            self.assertEqual((player["x"], player["y"], player["heading"], player["remainder"]),
                             (x, y, heading, remainder))
            self.assert_canvas_is_desktop_frame({"x": x, "y": y, "heading": heading})
            self.driver.execute_script("raymazePage.setPaused(false)")

    def test_26_a_bad_link_says_which_part_and_starts_at_the_start(self):
        cases = [
            ("#walk=U60,X3", '"walk=" at line 1, column 5: an unknown key'),
            ("#walk=U0", "a count of 0"),
            ("#walk=U1000001", "a count above 1000000"),
            ("#walk=U600000,D400001", "too many frames in all"),
            ("#walk=UUD3", "twice"),
            ("#walk=U60,L", "a run with no count"),
            ("#at=1,2", '"at=1,2" is not a moment'),
            ("#at=557056,557056,400,0", "heading of 400"),
            ("#at=557056,557056,90,3", "remainder of 3"),
            ("#at=65536,65536,90,0", "collision box meets a wall"),
            ("#at=0,557056,90,0", "outside the outer wall"),
            ("#walk=U60&column=999", '"column=999" is not a column'),
            ("#frames=12", '"frames=12" is no part of a link'),
        ]
        for fragment, said in cases:
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            note = self.driver.find_element(By.ID, "link-note").text
            self.assertIn("This link cannot be followed", note, fragment)
            self.assertIn(said, note, fragment)
            self.assertFalse(self.driver.execute_script("return raymazePage.replaying"), f"{fragment} replayed")
            state = self.settled_state()
            self.assertEqual((state["x"], state["y"], state["heading"]), START, f"{fragment} did not start at the start")

def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, help="the built page: index.html, page.js, page.css, raymaze.js")
    parser.add_argument("--frame-tool", required=True)
    parser.add_argument("--docs", required=True)
    parser.add_argument("--walk-tool", required=True)
    parser.add_argument("--screenshot")
    parser.add_argument("--chromium", default=shutil.which("chromium") or shutil.which("chromium-browser"))
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver"))
    ARGS, rest = parser.parse_known_args()
    for name in ("chromium", "chromedriver"):
        if not getattr(ARGS, name):
            sys.exit(f"test_web: no {name} on PATH (Debian: chromium chromium-driver)")
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
