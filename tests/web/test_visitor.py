"""A first visitor's path, on every screen the page supports: what each step changes, the view,
is in the window with the words about it; nothing moves as the page is scrolled; and every
control is reached by the keyboard, each action's result focused or said."""
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)

# The screens the page supports: two laptops', a phone's upright and sideways, with touch.
SCREENS = ((1280, 800, False), (1366, 768, False), (390, 844, True), (844, 390, True))
# A walk that meets walls, turns and slides, for the timeline and the lenses.
WALK = "U60,L26,U72"


class VisitorTest(PageTest):
    def assert_in_window(self, step, *selectors):
        """Each element shown and wholly inside the window (a pixel's rounding allowed)."""
        width, height = self.driver.execute_script("return [innerWidth, innerHeight]")
        for selector in selectors:
            r = self.rect(selector)
            self.assertGreater(r["width"] * r["height"], 0, f"{step}: {selector} is not shown")
            inside = r["top"] >= -1 and r["left"] >= -1 and r["bottom"] <= height + 1 and r["right"] <= width + 1
            self.assertTrue(inside, f"{step}: {selector} at {r} is not inside the {width}x{height} window")

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def visit(self, width, height, touch):
        screen = f"at {width}x{height}"
        self.emulate(width, height, touch)
        self.driver.get("about:blank")
        self.load()
        # Arriving: what the page is for, and the tour its first action.
        self.assert_in_window(f"arriving {screen}", "#view", "#lead", "#tour-start")
        first = self.driver.execute_script(
            "return [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]"
            ".find((e) => e.tabIndex >= 0 && e.getClientRects().length > 0).id")
        self.assertEqual(first, "tour-start", f"{screen}: the first control")

        # The tour, every stop: the view and the stop's words together, Next where it was.
        self.click("tour-start")
        placed = None
        for number in range(1, FACTS["tour_stops"] + 1):
            if number > 1:
                self.click("tour-next")
            self.assertEqual(self.settle()["tour_stop"], number)
            step = f"stop {number} {screen}"
            self.assert_in_window(step, "#view", "#tour-title", "#tour-text p", "#tour-next")
            placed = self.assert_not_moved(self.rect("#tour-next"), placed, f"{step}: Next")
        self.click("tour-leave")

        # A walk played at each speed: the view, the status and the speed pressed.
        self.driver.execute_script("location.hash = arguments[0]", f"#walk={WALK}&frame=1")
        self.settle()
        self.assert_in_window(f"a walk's link {screen}", "#view", "#replay", "#play-speeds")
        for speed in FACTS["play_speeds"]:
            button = self.driver.find_element(By.CSS_SELECTOR, f"#play-speeds button[aria-label='Play at {speed['name']}']")
            button.click()
            # Pressed once the module's session plays the walk at that speed.
            wait_for(lambda: button.get_attribute("aria-pressed") == "true", 2, f"{speed['name']} pressed {screen}")
            self.assert_in_window(f"playing at {speed['name']} {screen}", "#view", "#status", "#play-speeds", "#timeline-slider")

        # Each lens: the view captioned, the way to the frames that differ beside it.
        self.driver.execute_script("raymazePage.show(40)")
        self.settle()
        for index, lens in enumerate(FACTS["lenses"]):
            Select(self.driver.find_element(By.ID, "lens")).select_by_value(str(index))
            self.settle()
            step = f"the {lens['name']} lens {screen}"
            self.assert_in_window(step, "#view", "#view-frame .lens-caption", "#lens-next")
            if width >= 1024:
                self.assert_in_window(step, "#lens-view", "#lens-caption")
            else:
                self.assert_in_window(step, "#lens-switch")
            self.assertIn(lens["title"], self.driver.find_element(By.ID, "lens-caption").get_attribute("textContent"))

        # A lens's link opens on the walk's first frame that differs.
        self.driver.execute_script("location.hash = '#walk=U127&lens=float'")
        session = self.settle()
        first = self.driver.execute_script(
            "return raymazePage.program.lensNext(arguments[0], 0, 1)",
            [lens["name"] for lens in FACTS["lenses"]].index("float"))
        self.assertGreater(first, 0)
        self.assertEqual(session["frame"], first, f"{screen}: the lens's link opened on frame {session['frame']}")
        self.assert_in_window(f"a lens's link {screen}", "#view", "#view-frame .lens-caption", "#replay")
        Select(self.driver.find_element(By.ID, "lens")).select_by_value("")

        # The porter's own lines, then one broken, and its link to the frame where they part.
        self.show("port-panel")
        self.click("port-try-own")
        wait_for(lambda: "agree" in self.driver.find_element(By.ID, "port-short").text, 20, "the own lines' answer")
        self.assert_in_window(f"the porter's own lines {screen}", "#port-short")
        self.click("port-try-broken")
        wait_for(lambda: self.driver.find_element(By.ID, "port-frames").get_attribute("hidden") is None, 20,
                 "the broken line's answer")
        self.assert_in_window(f"one line broken {screen}", "#port-short")
        link = self.driver.find_element(By.ID, "port-link")
        frame = int(link.text.split("frame ")[1].split(" ")[0])
        link.click()
        wait_for(lambda: self.session()["frame"] == frame, 5, "the porter's link")
        self.settle()
        self.assert_in_window(f"the porter's link {screen}", "#view", "#replay")

    def test_a_visitors_path_keeps_the_view_and_the_words_about_it_in_the_window(self):
        for width, height, touch in SCREENS:
            with self.subTest(screen=f"{width}x{height}"):
                self.visit(width, height, touch)

    def test_nothing_moves_as_the_page_is_scrolled_down_and_back(self):
        if not self.driver.execute_script("return PerformanceObserver.supportedEntryTypes.includes('layout-shift')"):
            self.skipTest(f"{self.engine}: no layout-shift entries to read")
        for width, height, touch in SCREENS:
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch)
                self.driver.get("about:blank")
                self.load()
                time.sleep(0.5)
                self.driver.set_script_timeout(60)
                shifts = self.driver.execute_async_script(
                    """const done = arguments[arguments.length - 1], seen = [];
                       new PerformanceObserver((list) => {
                         for (const e of list.getEntries())
                           seen.push(`${e.value.toFixed(4)} at ${scrollY}: ` + e.sources.map((s) => s.node && (s.node.id || s.node.nodeName)).join(", "));
                       }).observe({ type: "layout-shift" });
                       const bottom = document.documentElement.scrollHeight - innerHeight, step = innerHeight / 2;
                       const stops = [];
                       for (let y = 0; y < bottom; y += step) stops.push(y);
                       stops.push(bottom);
                       stops.push(...[...stops].reverse());
                       const next = () => {
                         if (stops.length === 0) return setTimeout(() => done(seen), 300);
                         scrollTo(0, stops.shift());
                         setTimeout(next, 120);
                       };
                       next();""")
                self.assertEqual(shifts, [], f"the page moved as it was scrolled at {width}x{height}")

    def tab_to(self, element_id, most=400):
        """Tab pressed until the element has the focus, as a keyboard's user reaches it."""
        for _ in range(most):
            if self.driver.execute_script("return document.activeElement && document.activeElement.id") == element_id:
                return
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.fail(f"Tab never reached #{element_id}")

    def focused(self):
        return self.driver.execute_script("return document.activeElement && document.activeElement.id")

    def announced(self):
        return self.driver.find_element(By.ID, "announce").get_attribute("textContent")

    def test_every_control_is_reached_by_the_tab_key(self):
        self.load(self.url + f"#walk={WALK}&frame=10")
        self.settle()
        # The walk starts at the top, at the title: how Tab comes round from the page's last
        # control to its first is the browser's (Firefox ESR 140 under this driver goes no
        # further than its own controls).
        self.driver.execute_script(
            "const h = document.querySelector('h1'); h.tabIndex = -1; h.focus(); h.removeAttribute('tabindex');")
        # Tab reaches every control shown, the plan among them.
        controls = set(self.driver.execute_script(
            "return [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')]"
            ".filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 && "
            "getComputedStyle(e).visibility !== 'hidden').map((e) => e.id || e.textContent)"))
        reached = set()
        for _ in range(len(controls) + 20):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.add(self.driver.execute_script(
                "const e = document.activeElement; return e && (e.id || e.textContent)"))
            if controls <= reached:
                break
        self.assertEqual(controls - reached, set(), "controls Tab never reached")
        self.assertIn("plan", reached)

    def test_each_action_by_keyboard_is_focused_or_said(self):
        if self.engine == "firefox":
            self.skipTest("firefox: Enter from its driver reaches a button but does not press it")
        self.load(self.url + f"#walk={WALK}&frame=10")
        self.settle()

        # A frame the walk does not have is refused in words.
        self.tab_to("frame-number")
        ActionChains(self.driver).send_keys("99999", Keys.ENTER).perform()
        wait_for(lambda: "there is no frame 99999" in self.driver.find_element(By.ID, "timeline-note").text, 2,
                 "the frame refused")
        self.assertEqual(self.settle()["frame"], 10)

        # A speed played by keyboard is said and pressed.
        speed = self.driver.find_element(By.CSS_SELECTOR, "#play-speeds button")
        self.tab_to(speed.get_attribute("id"))
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        wait_for(lambda: self.driver.find_element(By.ID, "status").text.startswith("Playing the walk at"), 2,
                 "the walk to play")
        self.assertEqual(speed.get_attribute("aria-pressed"), "true")

        # The tour: its Next takes the focus, each stop is said, and leaving gives the view the focus.
        self.tab_to("tour-start")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        wait_for(lambda: self.focused() == "tour-next", 5, "the focus on the tour's Next")
        self.assertTrue(self.announced().startswith("Stop 1 of"), self.announced())
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        wait_for(lambda: self.announced().startswith("Stop 2 of"), 5, "stop 2 said")
        self.tab_to("tour-leave")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        wait_for(lambda: self.focused() == "view", 2, "the focus back on the view")

        # The plan moves and turns the player by its keys, and the arrows there do not walk.
        self.driver.execute_script("raymazePage.setPaused(true)")
        before = self.driver.execute_script("return raymazePage.program.player()")
        self.tab_to("plan")
        ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
        ActionChains(self.driver).send_keys("[").perform()
        after = self.driver.execute_script("return raymazePage.program.player()")
        self.assertEqual((after["x"], after["y"]), (before["x"] + ONE // 16, before["y"]))
        self.assertEqual(after["heading"], (before["heading"] + 1) % 360)

        # A lens chosen by keyboard is said.
        self.tab_to("lens")
        ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        wait_for(lambda: self.announced().startswith(f"Compared with {FACTS['lenses'][0]['title']}"), 2, "the lens said")
