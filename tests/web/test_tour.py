"""The tour: each stop a moment of the program, its frame made from that moment with the stop's
keys and held, whether the stop is reached by Next, Previous or a link; its part of the page
picked out and brought into view with the words beside it; a link to each stop; one
announcement a stop; an arrow key to leave and walk on with the stop's keys let go; at every
screen size the page supports."""
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)

PARTS = {"plan": "plan", "closeup": "closeup", "steps": "frame-steps", "chart": "chart"}


class TourTest(PageTest):
    def stops(self):
        return self.driver.execute_script("return raymazePage.program.tour().stops")

    def assert_on_stop(self, number, stop, how):
        """The page settled on the stop: the program held on the stop's own frame, made from its
        moment with its keys, and the words, title, mark and link of that stop."""
        session = self.settle()
        self.assertEqual(session["tour_stop"], number, how)
        steps = self.driver.execute_script("return raymazePage.program.frameSteps()")
        self.assertEqual((steps["x_before"], steps["y_before"], steps["heading_before"], steps["remainder_before"]),
                         (stop["x"], stop["y"], stop["heading"], stop["remainder"]),
                         f"{how}: the frame on show is not stop {number}'s")
        held = {control["letter"] for control in FACTS["controls"] if steps[control["name"]]}
        self.assertEqual(held, set(stop["keys"]), f"{how}: the keys of stop {number}'s frame")
        expected = desktop_steps(stop["x"], stop["y"], stop["heading"], stop["remainder"], stop["keys"])
        self.assertEqual(steps["heading_after"], expected["heading_after"], how)
        self.assertEqual((steps["x_after"], steps["y_after"]), (expected["x_after"], expected["y_after"]), how)
        title = self.driver.find_element(By.ID, "tour-title").text
        self.assertTrue(title.startswith(f"Stop {number} of {FACTS['tour_stops']}"), f"{how}: {title}")
        self.assertGreaterEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#tour-text p")), 2, how)
        marked = self.driver.execute_script("return [...document.querySelectorAll('.tour-mark')].map((e) => e.id)")
        self.assertEqual(marked, [PARTS[stop["part"]]], how)
        self.assertTrue(self.driver.find_element(By.ID, "tour-link").get_attribute("href").endswith(f"#tour={number}"),
                        how)
        return steps

    def test_every_stop_is_its_own_frame_by_next_previous_and_link(self):
        self.load()
        stops = self.stops()
        self.assertEqual(len(stops), FACTS["tour_stops"])
        self.driver.find_element(By.ID, "tour-start").click()
        for number, stop in enumerate(stops, start=1):
            self.assert_on_stop(number, stop, "by Next")
            announced = self.driver.find_element(By.ID, "announce").get_attribute("textContent")
            self.assertTrue(announced.startswith(f"Stop {number} of {len(stops)}"), announced)
            if number < len(stops):
                self.driver.find_element(By.ID, "tour-next").click()
        self.assertFalse(self.driver.find_element(By.ID, "tour-next").is_enabled())
        for number in range(len(stops) - 1, 0, -1):
            self.driver.find_element(By.ID, "tour-previous").click()
            self.assert_on_stop(number, stops[number - 1], "by Previous")
        self.assertFalse(self.driver.find_element(By.ID, "tour-previous").is_enabled())
        # Opened as a link, each stop is that stop's frame, not the one after it.
        for number, stop in enumerate(stops, start=1):
            self.driver.get("about:blank")
            self.load(self.url + f"#tour={number}")
            self.assert_on_stop(number, stop, f"as the link #tour={number}")

    def test_link_to_this_stop_gives_the_stop_on_show(self):
        self.load(self.url + "#tour=1")
        stops = self.stops()
        for number in (1, 4):
            if number > 1:
                self.driver.execute_script("location.hash = arguments[0]", f"#tour={number}")
            self.assert_on_stop(number, stops[number - 1], "before its link")
            self.driver.find_element(By.ID, "tour-link").click()
            field = self.driver.find_element(By.ID, "tour-link-text")
            self.assertTrue(field.is_displayed(), "the stop's link is not shown where the visitor looks")
            link = field.get_attribute("value")
            self.assertTrue(link.endswith(f"#tour={number}"), link)
            self.driver.get("about:blank")
            self.load(link)
            self.assertEqual(self.driver.find_element(By.ID, "link-note").text, "", link)
            self.assert_on_stop(number, stops[number - 1], f"by its own link {link}")

    def test_a_stops_keys_go_with_its_frame_alone(self):
        """The motion's stops hold Up for their frame only: once the tour goes on, or is left,
        the player does not walk on by itself."""
        self.load()
        stops = self.stops()
        moving = [n for n, stop in enumerate(stops, start=1) if stop["keys"]]
        self.assertTrue(moving, "no stop of the tour holds a key")
        for number in moving:
            self.driver.execute_script("location.hash = arguments[0]", f"#tour={number}")
            steps = self.assert_on_stop(number, stops[number - 1], "a motion stop")
            self.driver.find_element(By.ID, "tour-leave").click()
            self.assertFalse(self.session()["paused"])
            time.sleep(0.4)
            player = self.driver.execute_script("return raymazePage.program.player()")
            self.assertEqual((player["x"], player["y"], player["heading"]),
                             (steps["x_after"], steps["y_after"], steps["heading_after"]),
                             f"stop {number}'s keys were still held once the tour was left")

    def test_the_tour_taken_during_a_replay_shows_its_own_moments(self):
        self.load(self.url + "#walk=U30,L30")
        self.driver.execute_script("raymazePage.show(20)")
        self.driver.execute_script("location.hash = '#tour=3'")
        stop = self.stops()[2]
        self.assert_on_stop(3, stop, "during a replay")
        self.assertFalse(self.session()["replaying"])
        player = self.driver.execute_script("return raymazePage.program.player()")
        self.assertEqual((player["x"], player["y"], player["heading"]), (stop["x"], stop["y"], stop["heading"]))

    def test_a_stop_out_of_the_tour_is_refused_and_named(self):
        for value in (str(FACTS["tour_stops"] + 1), "99999999999999999999", "0"):
            self.driver.get("about:blank")
            self.load(self.url + f"#tour={value}")
            note = self.driver.find_element(By.ID, "link-note").text
            self.assertIn(f'"tour={value}" is not a stop of the tour: 1 to {FACTS["tour_stops"]}', note)
            self.assertEqual(self.session()["tour_stop"], 0, f"#tour={value} was taken")
            self.assertIsNotNone(self.driver.find_element(By.ID, "tour").get_attribute("hidden"))

    def test_a_stop_is_linked_and_an_arrow_leaves_the_tour_to_walk_on(self):
        self.driver.get("about:blank")
        self.load(self.url + "#tour=5")
        self.assert_on_stop(5, self.stops()[4], "as a link")
        at = self.state()
        self.view.click()
        ActionChains(self.driver).key_down(Keys.ARROW_DOWN).perform()
        wait_for(lambda: self.driver.find_element(By.ID, "tour").get_attribute("hidden") is not None, 5,
                 "the tour to close")
        wait_for(lambda: self.state()["y"] > at["y"], 5, "Down to walk on from the stop")
        ActionChains(self.driver).key_up(Keys.ARROW_DOWN).perform()
        session = self.session()
        self.assertEqual((session["paused"], session["tour_stop"]), (False, 0))
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('.tour-mark').length"), 0)

    def test_the_tour_and_its_part_are_in_view_on_every_screen(self):
        """At each size, every stop's words and the view are on the screen together, the box of
        words where it was at the stop before, and the part it picks out beside or below them
        where the screen has room (not a phone held sideways, whose screen the view fills); and
        nothing scrolls sideways."""
        for width, height, touch in ((740, 360, True), (844, 390, True), (390, 844, True), (1280, 800, False),
                                     (2560, 1440, False)):
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch)
                self.driver.get("about:blank")
                self.load(self.url + "#walk=U30,L10&frame=5")
                timeline = self.rect("#timeline")
                self.assertLessEqual(timeline["right"], width, f"the timeline at {width}x{height}")
                self.driver.find_element(By.ID, "tour-start").click()
                placed = None
                for number, stop in enumerate(self.stops(), start=1):
                    if number > 1:
                        self.driver.find_element(By.ID, "tour-next").click()
                    self.assertEqual(self.settle()["tour_stop"], number)
                    where = f"stop {number} at {width}x{height}"
                    tour, part, view = self.rect("#tour"), self.rect("#" + PARTS[stop["part"]]), self.rect("#view")
                    self.assertGreater(tour["width"], 0, where)
                    self.assertLessEqual(tour["right"], width, where)
                    for name, r in (("the words", tour), ("the view", view)):
                        self.assertGreaterEqual(r["top"], -1, f"{where}: {name} above the screen")
                        self.assertLessEqual(r["bottom"], height + 1, f"{where}: {name} below the screen")
                    placed = self.assert_not_moved(self.rect("#tour-next"), placed, f"{where}: Next")
                    if height >= 500:
                        self.assertLess(part["top"], height, f"{where}: the part picked out is below the screen")
                        self.assertGreater(part["bottom"], 0, f"{where}: the part picked out is above the screen")
                    self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width,
                                         f"sideways scroll at {where}")
                    # Every button of the tour a target of 24 CSS pixels a side at least (WCAG 2.2).
                    for button in ("#tour-previous", "#tour-next", "#tour-leave"):
                        box = self.rect(button)
                        self.assertGreaterEqual(min(box["width"], box["height"]), 24, f"{button} at {where}")
                self.driver.find_element(By.ID, "tour-leave").click()
