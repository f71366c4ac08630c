"""Walks replayed and recorded on the page, frame for frame as the walk tool plays them."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class WalkTest(PageTest):
    def test_walks_replayed_on_the_page_hash_as_the_walk_tool_does(self):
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

    def test_a_walk_link_opened_replays_and_then_the_keys_take_over(self):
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

    def test_pause_and_one_frame_work_during_a_replay(self):
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.assertTrue(self.driver.execute_script("return raymazePage.openLink('#walk=U20')"))
        self.one_frame()
        self.one_frame()
        time.sleep(0.3)
        state = self.driver.execute_script("return raymazePage.program.session()")
        self.assertEqual((state["replaying"], state["frame"], state["frames"]), (True, 2, 20))
        self.assertIn("frame 2 of 20", self.driver.find_element(By.ID, "replay").text)
        self.assertEqual(self.state()["y"], START[1] - 2 * STEP)
        self.driver.execute_script("raymazePage.setPaused(false)")
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), 5, "the rest of the replay")

    def test_a_recorded_session_replays_to_the_same_moment(self):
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
