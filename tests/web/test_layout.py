"""Every screen's first screen: a laptop's, a phone's either way up, and every size between."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class LayoutTest(PageTest):
    def test_the_first_screen_of_a_laptop_holds_view_plan_and_the_tour_side_by_side(self):
        for width, height in ((1280, 800), (1366, 768)):
            self.emulate(width, height, touch=False)
            self.load()
            view, plan, tour = self.rect("#view"), self.rect("#plan"), self.rect("#tour-start")
            for name, r in (("view", view), ("plan", plan), ("tour's button", tour)):
                self.assertLessEqual(r["bottom"], height, f"the {name} runs below the first screen at {width}x{height}")
                self.assertLessEqual(r["right"], width, f"the {name} runs off the side at {width}x{height}")
            self.assertGreaterEqual(plan["left"], view["right"], "the plan is not beside the view")
            # Whole-number scales: the view at twice its 320x200, the plan at its own size.
            self.assertEqual((view["width"], view["height"]), (2 * FACTS["columns"], 2 * FACTS["screen_height"]))
            self.assertEqual((plan["width"], plan["height"]), (320, 320))
            self.assertFalse(self.driver.execute_script(
                "return getComputedStyle(document.getElementById('pad')).display !== 'none'"),
                "the arrow pad shows on a screen without touch")

    def test_a_phone_gets_the_whole_view_without_sideways_scroll_and_the_pad(self):
        for width, height in ((390, 844), (360, 740)):
            self.emulate(width, height, touch=True)
            self.load()
            scroll = self.driver.execute_script("return document.documentElement.scrollWidth")
            self.assertLessEqual(scroll, width, f"the page scrolls sideways at {width} px")
            view, plan = self.rect("#view"), self.rect("#plan")
            self.assertGreaterEqual(view["left"], 0)
            self.assertLessEqual(view["right"], width, f"the view is cut off at {width} px")
            self.assertAlmostEqual(view["width"] / view["height"], FACTS["columns"] / FACTS["screen_height"], places=2)
            self.assertGreaterEqual(plan["top"], view["bottom"], "the plan is not below the view")
            self.assertLessEqual(plan["right"], width)
            pad = self.rect("#pad")
            self.assertGreater(pad["height"], 0, "no arrow pad on a touch screen")
            # The page is taller than the screen here, and the arrows still walk instead of
            # scrolling it.
            self.assertGreater(self.driver.execute_script("return document.documentElement.scrollHeight"), height)
            self.hold(Keys.ARROW_DOWN, 0.3)
            self.assertEqual(self.driver.execute_script("return window.scrollY"), 0, "the arrows scrolled the page")

    def test_every_screen_holds_what_it_must_in_its_first_screen(self):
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
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch=True)
                self.load()
                time.sleep(0.2)
                self.assertEqual(self.driver.execute_script("return window.scrollY"), 0, f"loaded scrolled at {width}x{height}")
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width)
                view, pad = self.rect("#view"), self.rect("#pad")
                inside("view", view, width, height)
                inside("pad", pad, width, height)
                self.assertGreaterEqual(pad["left"], view["right"], f"the pad is not beside the view at {width}x{height}")
                self.assertAlmostEqual(view["width"] / view["height"], FACTS["columns"] / FACTS["screen_height"], places=2)
        for width, height, view_scale, plan_scale in ((1280, 800, 2, 1), (1920, 1080, 3, 2), (2560, 1440, 4, 3)):
            self.emulate(width, height, touch=False)
            self.load()
            self.driver.execute_script("raymazePage.choose(40)")
            view, plan, summary = self.rect("#view"), self.rect("#plan"), self.rect("#summary")
            self.assertEqual((view["width"], view["height"]), (FACTS["columns"] * view_scale, FACTS["screen_height"] * view_scale),
                             f"at {width}x{height}")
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
            with self.subTest(touch=touch):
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

    def test_a_phone_held_sideways_shows_the_title_the_status_and_pause(self):
        """844 by 390: the title, the status and Pause on the first screen with the whole view;
        and at every size what is hidden, the empty link and walk, shows nothing."""
        for width, height, touch in ((844, 390, True), (740, 360, True), (390, 844, True), (1280, 800, False)):
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch)
                self.load()
                if height < 500:
                    for selector in ("h1", "#status", "#pause", "#view"):
                        r = self.rect(selector)
                        self.assertGreaterEqual(r["top"], 0, f"{selector} at {width}x{height}")
                        self.assertLessEqual(r["bottom"], height, f"{selector} at {width}x{height}")
                for element_id in ("link-label", "walk-label", "timeline", "tour"):
                    self.assertEqual(self.driver.execute_script(
                        "return getComputedStyle(document.getElementById(arguments[0])).display", element_id), "none",
                        f"{element_id} shows at {width}x{height}")

    def test_nothing_moves_once_drawn(self):
        """On a laptop and on phones, from the first paint to a second after the first frames,
        no layout shift: every line the program fills in has its room before it is filled."""
        if not self.driver.execute_script("return PerformanceObserver.supportedEntryTypes.includes('layout-shift')"):
            self.skipTest(f"{self.engine}: no layout-shift entries to read")
        for width, height, touch in ((1280, 800, False), (390, 844, True), (844, 390, True)):
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch)
                self.driver.get("about:blank")
                self.load()
                time.sleep(1)
                shifts = self.driver.execute_async_script(
                    """const done = arguments[arguments.length - 1], seen = [];
                       const name = (n) => n === null ? "(gone)" : n.id ? "#" + n.id : n.nodeName === "#text" ? JSON.stringify(n.textContent.slice(0, 30)) :
                         n.nodeName + (n.className ? "." + n.className : "") + " in " + name(n.parentNode);
                       new PerformanceObserver((list) => {
                         for (const e of list.getEntries()) seen.push(e.value.toFixed(4) + " " + e.sources.map((s) => name(s.node) + " from " +
                           JSON.stringify(s.previousRect) + " to " + JSON.stringify(s.currentRect)).join(", "));
                       }).observe({ type: "layout-shift", buffered: true });
                       setTimeout(() => done(seen), 300);""")
                self.assertEqual(shifts, [], f"the page moved once drawn at {width}x{height}")
