"""Walks replayed and recorded on the page, frame for frame as the walk tool plays them."""
import os
import subprocess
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
        walk = "U30,L10,U5,.60"  # a second or more of replay to look at
        self.driver.get("about:blank")
        self.load(self.url + "#walk=" + walk + "&column=30")
        # The status says a replay while it runs, not "Running." from its first frame on.
        self.assertTrue(self.driver.execute_script("return raymazePage.replaying"))
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Replaying a walk.")
        wait_for(lambda: not self.driver.execute_script("return raymazePage.replaying"), 10, "the replay")
        self.assertIn("frames; the keys are yours again", self.driver.find_element(By.ID, "replay").text)
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Running.")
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

    def wait_for_frame(self, frame):
        """Waits for the timeline's frame to be on show, made, and returns the frame's hash."""
        wait_for(lambda: self.driver.execute_script(
            "const t = raymazePage.timeline; return t.frame === arguments[0] && !t.making && t.wanted === null", frame),
            5, f"frame {frame} of the timeline")
        return self.driver.execute_script("return raymazePage.program.frameHash()")

    def test_any_frame_of_a_walk_is_that_frame_whichever_way_it_is_reached(self):
        """Fifty frames of a random walk of 5,000, in random order, forwards and backwards, by the
        timeline's slider, its buttons and its number: each the walk tool's frame, with the walk
        tool's state."""
        import random
        walk = random_walk(5000, 36)
        lines = subprocess.run([ARGS.walk_tool, "--hashes", "--states", "-"], input=walk, check=True,
                               capture_output=True, text=True).stdout.splitlines()
        tool = [line.split() for line in lines]
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.assertEqual(self.wait_for_frame(1), tool[0][1])
        self.assertFalse(self.driver.find_element(By.ID, "timeline").get_attribute("hidden"))
        rng = random.Random(37)
        stride = FACTS["timeline_stride"]
        for frame in [rng.randrange(1, 5001) for _ in range(50)] + [5000, 1, stride, stride + 1]:
            self.driver.execute_script("raymazePage.goTo(arguments[0])", frame)
            self.assertEqual(self.wait_for_frame(frame), tool[frame - 1][1], f"frame {frame}")
            player = self.driver.execute_script("return raymazePage.program.player()")
            self.assertEqual([str(player[name]) for name in ("x", "y", "heading", "remainder")], tool[frame - 1][2:],
                             f"the player of frame {frame}")
        # The controls a visitor uses: one back, one forward, a number and Go, the slider.
        self.driver.find_element(By.ID, "frame-back").click()
        self.assertEqual(self.wait_for_frame(stride), tool[stride - 1][1])
        self.driver.find_element(By.ID, "frame-forward").click()
        self.assertEqual(self.wait_for_frame(stride + 1), tool[stride][1])
        number = self.driver.find_element(By.ID, "frame-number")
        number.clear()
        number.send_keys("123")
        self.driver.find_element(By.ID, "frame-go").click()
        self.assertEqual(self.wait_for_frame(123), tool[122][1])
        self.driver.execute_script(
            "const s = document.getElementById('timeline-slider'); s.value = '2500';"
            "s.dispatchEvent(new Event('input', {bubbles: true}));")
        self.assertEqual(self.wait_for_frame(2500), tool[2499][1])
        self.assertIn("Frame 2500 of 5000.", self.driver.find_element(By.ID, "timeline-note").text)

    def test_the_timeline_plays_at_a_quarter_and_four_times(self):
        walk = "U40,L40,U40"
        hashes = tool_hashes(walk)
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.wait_for_frame(1)
        for speed, button in ((4, "4"), (0.25, "0.25")):
            began = time.monotonic()
            self.driver.find_element(By.CSS_SELECTOR, f"#timeline [data-speed='{button}']").click()
            wait_for(lambda: self.driver.execute_script("return raymazePage.timeline.frame") >= 12, 10, f"{speed}x")
            elapsed = time.monotonic() - began
            self.driver.find_element(By.ID, "pause").click()
            # The frame asked for last, once it is made: playing has stopped.
            wait_for(lambda: self.driver.execute_script(
                "const t = raymazePage.timeline; return t.timer === null && !t.making && t.wanted === null"), 5,
                "the timeline to stop")
            frame = self.driver.execute_script("return raymazePage.timeline.frame")
            self.assertEqual(self.wait_for_frame(frame), hashes[frame - 1], f"the frame played to at {speed}x")
            # Four frames a tick of 10 ms, or one every 40 ms: 12 frames in about 30 ms or 480 ms.
            if speed == 0.25:
                self.assertGreater(elapsed, 0.3, "a quarter's pace")
            self.driver.execute_script("raymazePage.goTo(1)")
            self.wait_for_frame(1)

    def test_a_jump_through_a_walk_of_the_most_frames(self):
        """The time from asking for a frame of a 1,000,000-frame walk to its being on show,
        printed."""
        most = FACTS["max_walk_frames"]
        walk = f"U{most // 4},L{most // 4},D{most // 4},R{most // 4}"
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.wait_for_frame(1)
        times = []
        for frame in (most - 1, 3, most // 2 + FACTS["timeline_stride"] - 1, most):
            began = self.driver.execute_script("return performance.now()")
            self.driver.execute_script("raymazePage.goTo(arguments[0])", frame)
            self.wait_for_frame(frame)
            times.append(self.driver.execute_script("return raymazePage.timelineShownAt") - began)
        print(f"\njumps through a walk of {most} frames: " + ", ".join(f"{ms:.0f} ms" for ms in times))
        self.assertEqual(self.driver.execute_script("return raymazePage.program.frameHash()"),
                         tool_hashes(walk)[-1])
