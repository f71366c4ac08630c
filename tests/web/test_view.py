"""The view and its motion: the frames equal the desktop's bit for bit, the keys walk and turn
it, pause and one frame hold it, and the status counts what changes on screen."""
import os
import re
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class ViewTest(PageTest):
    def test_start_view_is_the_picture(self):
        self.load()
        self.assertEqual(self.settled_state()["heading"], START[2])
        self.assert_canvas_shows(desktop_frame("png", os.path.join(ARGS.docs, "start-view.png")), "the start's picture")

    def test_up_walks_to_the_far_wall_and_down_walks_back(self):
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

    def test_left_and_right_turn_to_the_heading_the_program_reports(self):
        self.load()
        self.hold(Keys.ARROW_LEFT, 0.3)
        left = self.settled_state()
        self.assertGreater(left["heading"], START[2])
        self.assert_canvas_is_desktop_frame(left)
        self.hold(Keys.ARROW_RIGHT, 0.6)
        right = self.settled_state()
        self.assertLess(right["heading"], left["heading"])
        self.assert_canvas_is_desktop_frame(right)

    def test_pause_holds_the_frame_and_step_moves_it_one_frame(self):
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

    def figures(self):
        """The figures line's two counts, as it says them, and the line."""
        line = self.driver.find_element(By.ID, "figures").get_attribute("textContent")
        said = re.fullmatch(r"The program draws (\d+) frames? a second; the view on screen changed (\d+) times? in "
                            r"the last second\.", line)
        self.assertIsNotNone(said, line)
        frames, changes = int(said[1]), int(said[2])
        for count, noun in ((frames, "frame"), (changes, "time")):
            self.assertIn(f"{count} {noun}{'' if count == 1 else 's'} ", line, "a count and its noun disagree")
        return frames, changes, line

    def test_the_status_counts_changes_of_the_view_on_screen(self):
        """Standing still the view on screen changes 0 times a second, however many frames the
        program draws; turning, it changes."""
        self.load()
        self.settled_state()
        time.sleep(2.2)  # two whole seconds counted standing still
        frames, changes, status = self.figures()
        self.assertGreater(frames, 30)
        self.assertEqual(changes, 0, "the view on screen counted as changing while standing still")
        self.assertIn("changed 0 times in the last second", status)
        ActionChains(self.driver).key_down(Keys.ARROW_LEFT).perform()
        try:
            time.sleep(2.2)
            frames, changes, status = self.figures()
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_LEFT).perform()
        self.assertGreater(changes, 0, "turning did not change the view on screen")
        self.assertIn(f"changed {changes} time", status)
