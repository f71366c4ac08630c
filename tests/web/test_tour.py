"""The tour: eight stops, each a moment of the program with its part of the page picked out and
its words from the module at that moment; previous, next, a link to each stop, one announcement
a stop, an arrow key to leave and walk on; at every screen size the page supports."""
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)

PARTS = {"plan": "plan", "closeup": "closeup", "steps": "frame-steps", "chart": "chart"}


class TourTest(PageTest):
    def shown_stop(self, number):
        return wait_for(lambda: self.driver.execute_script(
            "const s = raymazePage.tourShown; return s && s.number === arguments[0] && raymazePage.tour.making === null"
            " ? s : null", number), 10, f"stop {number} of the tour")

    def test_every_stop_is_a_moment_of_the_program_with_its_words(self):
        self.load()
        self.driver.find_element(By.ID, "tour-start").click()
        stops = self.driver.execute_script("return raymazePage.program.tour().stops")
        self.assertEqual(len(stops), FACTS["tour_stops"])
        for number, stop in enumerate(stops, start=1):
            shown = self.shown_stop(number)
            self.assertTrue(self.driver.execute_script("return raymazePage.paused"))
            # The words are the module's at that moment: the frame on show is the stop's.
            steps = self.driver.execute_script("return raymazePage.program.frameSteps()")
            self.assertEqual((steps["x_before"], steps["y_before"], steps["heading_before"], steps["remainder_before"]),
                             (stop["x"], stop["y"], stop["heading"], stop["remainder"]), stop["name"])
            held = {arrow["letter"] for arrow in FACTS["arrows"] if steps[
                {"forward": "up", "backward": "down", "turn_left": "left", "turn_right": "right"}[arrow["control"]]]}
            self.assertEqual(held, set(stop["keys"]), f"the keys of {stop['name']}'s frame")
            text = self.driver.find_element(By.ID, "tour-text").text
            self.assertEqual(text.replace("\n", " "), " ".join(shown["sentences"]))
            self.assertTrue(2 <= len(shown["sentences"]) <= 4, stop["name"])
            self.assertIn(f"Stop {number} of {len(stops)}", self.driver.find_element(By.ID, "tour-title").text)
            marked = self.driver.execute_script(
                "return [...document.querySelectorAll('.tour-mark')].map((e) => e.id)")
            self.assertEqual(marked, [PARTS[stop["part"]]], stop["name"])
            announced = self.driver.find_element(By.ID, "announce").get_attribute("textContent")
            self.assertTrue(announced.startswith(f"Stop {number} of {len(stops)}"), announced)
            self.assertIn(f"#tour={number}", self.driver.find_element(By.ID, "tour-link").get_attribute("href"))
            if number < len(stops):
                self.driver.find_element(By.ID, "tour-next").click()
        self.assertFalse(self.driver.find_element(By.ID, "tour-next").is_enabled())
        self.driver.find_element(By.ID, "tour-previous").click()
        self.shown_stop(7)

    def test_the_tour_taken_during_a_replay_shows_its_own_moments(self):
        self.load(self.url + "#walk=U30,L30")
        self.driver.execute_script("raymazePage.goTo(20)")
        self.driver.execute_script("location.hash = '#tour=3'")
        shown = self.shown_stop(3)
        stop = self.driver.execute_script("return raymazePage.program.tour().stops[2]")
        player = self.driver.execute_script("return raymazePage.program.player()")
        self.assertEqual((player["x"], player["y"], player["heading"]), (stop["x"], stop["y"], stop["heading"]))
        self.assertIn("grid corner", shown["sentences"][0])

    def test_a_stop_is_linked_and_an_arrow_leaves_the_tour_to_walk_on(self):
        self.driver.get("about:blank")
        self.load(self.url + "#tour=5")
        self.shown_stop(5)
        at = self.state()
        self.view.click()
        ActionChains(self.driver).key_down(Keys.ARROW_DOWN).perform()
        wait_for(lambda: self.driver.find_element(By.ID, "tour").get_attribute("hidden") is not None, 5,
                 "the tour to close")
        wait_for(lambda: self.state()["y"] > at["y"], 5, "Down to walk on from the stop")
        ActionChains(self.driver).key_up(Keys.ARROW_DOWN).perform()
        self.assertFalse(self.driver.execute_script("return raymazePage.paused"))
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('.tour-mark').length"), 0)

    def test_the_tour_and_the_timeline_fit_every_screen(self):
        for width, height, touch in ((740, 360, True), (390, 844, True), (1280, 800, False), (2560, 1440, False)):
            self.emulate(width, height, touch)
            self.driver.get("about:blank")
            self.load(self.url + "#walk=U30,L10&frame=5")
            timeline = self.rect("#timeline")
            self.assertLessEqual(timeline["right"], width, f"the timeline at {width}x{height}")
            self.driver.find_element(By.ID, "tour-start").click()
            self.shown_stop(1)
            tour = self.rect("#tour")
            self.assertGreater(tour["width"], 0)
            self.assertLessEqual(tour["right"], width, f"the tour at {width}x{height}")
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width,
                                 f"sideways scroll at {width}x{height}")
            self.driver.execute_script("raymazePage.leaveTour()")
