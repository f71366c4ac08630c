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
        self.assertTrue(self.session()["replaying"])
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Replaying a walk.")
        wait_for(lambda: not self.session()["replaying"], 10, "the replay")
        wait_for(lambda: "frames; the keys are yours again" in self.driver.find_element(By.ID, "replay").text, 2,
                 "the replay's end said")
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
        state = self.settle()
        self.assertEqual((state["replaying"], state["frame"], state["frames"]), (True, 2, 20))
        self.assertIn("frame 2 of 20", self.driver.find_element(By.ID, "replay").text)
        self.assertEqual(self.state()["y"], START[1] - 2 * STEP)
        self.driver.execute_script("raymazePage.setPaused(false)")
        wait_for(lambda: not self.session()["replaying"], 5, "the rest of the replay")

    def test_a_recorded_session_replays_to_the_same_moment(self):
        self.emulate(390, 844, touch=True)
        self.load()
        self.driver.find_element(By.ID, "record").click()
        self.view.click()
        # Recording says so, and the frames before the first key are not the walk's.
        wait_for(lambda: self.driver.find_element(By.ID, "status").text == "Recording: the walk starts at the first key held.",
                 2, "the status to say recording waits for a key")
        time.sleep(0.5)
        self.hold(Keys.ARROW_UP, 0.4)
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Recording a walk: Stop ends it.")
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
        self.driver.find_element(By.ID, "record").click()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.settle()
        stopped = self.driver.execute_script(
            "return { player: raymazePage.program.player(), hash: raymazePage.program.frameHash(), "
            "walk: raymazePage.program.recorded() }")
        self.assertGreater(stopped["walk"]["frames"], 50)
        self.assertTrue(stopped["walk"]["runs"].startswith("U"), stopped["walk"]["runs"])
        link = self.driver.find_element(By.ID, "link").get_attribute("value")
        self.assertIn("#walk=" + stopped["walk"]["runs"], link)
        self.assertEqual(self.driver.find_element(By.ID, "walk-text").get_attribute("value"), stopped["walk"]["runs"])
        # The tool plays the recorded walk to the same frame.
        self.assertEqual(tool_hashes(stopped["walk"]["runs"])[-1], stopped["hash"])
        self.driver.get("about:blank")
        self.load(link)
        wait_for(lambda: not self.session()["replaying"], 20, "the replay")
        arrived = self.driver.execute_script(
            "return [raymazePage.program.player(), raymazePage.program.frameHash()]")
        self.assertEqual(arrived[0], stopped["player"])
        self.assertEqual(arrived[1], stopped["hash"])

    def wait_for_frame(self, frame):
        """Waits for the page to settle, held on the walk's frame asked for, and returns the
        frame's hash, after checking that the timeline and the hash on show say that frame."""
        session = self.settle()
        self.assertEqual(session["frame"], frame, "the page settled on another frame")
        hash_ = self.driver.execute_script("return raymazePage.program.frameHash()")
        self.assertEqual(self.driver.find_element(By.ID, "timeline-note").text, f"Frame {frame} of {session['frames']}.")
        self.assertTrue(self.driver.find_element(By.ID, "frame-hash").text.startswith(f"Frame hash {hash_}"),
                        "the hash on show is not the frame's")
        return hash_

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
            self.driver.execute_script("raymazePage.show(arguments[0])", frame)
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

    def speed_button(self, speed):
        """The timeline's Play button for a speed, found as a visitor finds it: by its label."""
        label = {"0.25": "¼×", "1": "1×", "4": "4×"}[speed]
        buttons = [b for b in self.driver.find_elements(By.CSS_SELECTOR, "#timeline button") if b.text == label]
        self.assertEqual(len(buttons), 1, f"the timeline's {label} button")
        return buttons[0]

    def played(self, button, seconds):
        """The frames the timeline advanced by in about that many seconds of playing at a speed,
        from frame 1, and the frame it was stopped at, once the page has settled there."""
        self.driver.execute_script("raymazePage.show(1)")
        self.wait_for_frame(1)
        began = time.monotonic()
        self.speed_button(button).click()
        time.sleep(seconds)
        frame = self.session()["frame"]
        elapsed = time.monotonic() - began
        self.driver.find_element(By.ID, "pause").click()
        return (frame - 1) / elapsed, self.settle()["frame"]

    def test_the_timeline_plays_at_a_quarter_its_pace_and_four_times(self):
        """Each speed's pace, frames a second, against the program's own: a quarter of it is
        slower than it, four times it faster, and each stops on a frame of the walk."""
        walk = "U400,L400,U400,R400,D400"
        hashes = tool_hashes(walk)
        self.load(self.url + "#walk=" + walk + "&frame=1")
        paces = {}
        for button in ("0.25", "1", "4"):
            paces[button], frame = self.played(button, 1.0)
            self.assertEqual(self.wait_for_frame(frame), hashes[frame - 1], f"the frame played to at {button}x")
        print(f"\nthe timeline's paces, frames a second: {paces}")
        quarter = 1000 / FACTS["frame_delay_ms"] / 4
        self.assertLess(paces["0.25"], quarter * 1.1, "a quarter's pace")
        self.assertGreater(paces["0.25"], quarter * 0.3, "a quarter's pace")
        self.assertLess(paces["0.25"] * 2, paces["1"], "a quarter is not slower than the program's pace")
        self.assertGreater(paces["4"], paces["1"] * 1.5, "four times is not faster than the program's pace")

    def test_the_status_says_the_walk_plays_and_pause_and_go_on_keep_its_pace(self):
        """At each speed the status says so while the walk plays; Pause holds it there and Go on
        plays on at the same speed."""
        self.load(self.url + "#walk=U2000&frame=1")
        self.wait_for_frame(1)
        status = lambda: self.driver.find_element(By.ID, "status").text
        pause = self.driver.find_element(By.ID, "pause")
        for button, words in (("0.25", "Playing the walk at ¼×."), ("1", "Replaying a walk."),
                              ("4", "Playing the walk at 4×.")):
            self.speed_button(button).click()
            wait_for(lambda: status() == words, 2, f"the status at {button}x")
            time.sleep(0.3)
            self.assertEqual(status(), words, f"the status while playing at {button}x")
            pause.click()
            held = self.settle()
            self.assertEqual(status(), "Paused.")
            time.sleep(0.3)
            self.assertEqual(self.session()["frame"], held["frame"], f"paused at {button}x, the walk went on")
            self.assertEqual(pause.text, "Go on")
            pause.click()
            wait_for(lambda: self.session()["frame"] > held["frame"], 3, f"Go on at {button}x")
            wait_for(lambda: status() == words, 2, f"the status once gone on at {button}x")
            self.driver.execute_script("raymazePage.show(1)")
            self.wait_for_frame(1)

    def test_play_from_the_last_frame_starts_again_from_the_first(self):
        walk = "U40,L40"
        self.load(self.url + "#walk=" + walk + "&frame=80")
        self.wait_for_frame(80)
        for button in ("0.25", "1", "4"):
            self.speed_button(button).click()
            wait_for(lambda: 1 <= self.session()["frame"] < 80, 5, f"{button}x to start again from frame 1")
            self.driver.execute_script("raymazePage.setPaused(true)")
            self.driver.execute_script("raymazePage.show(80)")
            self.wait_for_frame(80)

    def test_a_walk_link_opens_on_its_own_frame(self):
        """&frame=K holds the page on frame K, the walk tool's line K, over http and from disk, for
        the first frame, one inside and the walk's last."""
        with open(os.path.join(ARGS.docs, "walk.txt")) as f:
            walk = ",".join(line.strip() for line in f if line.strip() and not line.strip().startswith("#"))
        walk = walk.replace(" ", "")
        hashes = tool_hashes(walk)
        folder = tempfile.mkdtemp(prefix="raymaze-page-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(ARGS.site, folder, dirs_exist_ok=True)
        for base in (self.url, "file://" + os.path.join(folder, "index.html")):
            for frame in (1, 10, len(hashes)):
                self.driver.get("about:blank")
                self.load(f"{base}#walk={walk}&frame={frame}")
                self.assertEqual(self.driver.find_element(By.ID, "link-note").text, "", f"frame={frame}")
                self.assertEqual(self.wait_for_frame(frame), hashes[frame - 1], f"&frame={frame} from {base}")

    def test_the_walk_is_where_the_page_left_it_after_the_tour(self):
        """A walk held at a frame, the tour taken and left: Play goes on from the walk's frame."""
        self.load(self.url + "#walk=U300&frame=100")
        self.wait_for_frame(100)
        self.driver.find_element(By.ID, "tour-start").click()
        self.assertEqual(self.settle()["tour_stop"], 1)
        self.driver.find_element(By.ID, "tour-leave").click()
        self.speed_button("1").click()
        wait_for(lambda: self.session()["frame"] > 110, 5, "Play to go on from frame 100")
        self.assertNotIn("Replayed", self.driver.find_element(By.ID, "replay").text)
        wait_for(lambda: not self.session()["replaying"], 10, "the rest of the walk")

    def test_a_replays_end_is_its_last_frame_and_says_so_once(self):
        """At a replay's end the timeline is at the walk's last frame; the live regions say the
        replay's start and end, not each frame."""
        self.emulate(844, 390, touch=True)
        with open(os.path.join(ARGS.docs, "walk.txt")) as f:
            walk = ",".join(line.strip() for line in f if line.strip() and not line.strip().startswith("#"))
        walk = walk.replace(" ", "")
        frames = len(tool_hashes(walk))
        for _ in range(3):
            self.load()
            self.driver.execute_script(
                """window.liveChanges = 0;
                   const observer = new MutationObserver((records) => { liveChanges += records.length; });
                   for (const region of document.querySelectorAll('[aria-live], [role=status], [role=alert]'))
                     observer.observe(region, { childList: true, characterData: true, subtree: true });""")
            self.assertTrue(self.driver.execute_script("return raymazePage.openLink(arguments[0])", "#walk=" + walk))
            wait_for(lambda: not self.session()["replaying"], 10, "the replay")
            wait_for(lambda: "keys are yours again" in self.driver.find_element(By.ID, "replay").text, 2,
                     "the replay's end said")
            time.sleep(0.1)
            self.assertEqual(self.driver.find_element(By.ID, "timeline-note").text, f"Frame {frames} of {frames}.")
            self.assertLessEqual(self.driver.execute_script("return liveChanges"), 4,
                                 "the live regions changed with the frames of the replay")

    def test_the_longest_walks_a_link_holds_replay(self):
        """A link of 150,000 one-frame runs replays; a walk of the most runs, 1,000,000 one-frame
        runs (longer than an address may be), replays through the same reading, to the tool's
        last frame."""
        runs = ",".join("UL"[i % 2] + "1" for i in range(150000))
        self.driver.get("about:blank")
        self.load(self.url + "#walk=" + runs + "&frame=150000")
        self.assertEqual(self.driver.find_element(By.ID, "failure").get_attribute("hidden"), "true")
        self.assertEqual(self.driver.find_element(By.ID, "link-note").text, "")
        self.assertEqual(self.wait_for_frame(150000), tool_hashes(runs)[-1])
        most = FACTS["max_walk_frames"]
        runs = ",".join("UR"[i % 2] + "1" for i in range(most))
        self.assertTrue(self.driver.execute_script("return raymazePage.openLink(arguments[0])", "#walk=" + runs))
        self.driver.execute_script("raymazePage.show(arguments[0])", most)
        self.assertEqual(self.wait_for_frame(most), tool_hashes(runs)[-1])
        self.assertEqual(self.driver.find_element(By.ID, "failure").get_attribute("hidden"), "true")

    def test_line_ends_and_counts_in_a_walk_link(self):
        """A carriage return alone ends a line, and with it a comment; one frame is one frame."""
        for fragment, frames in (("#walk=%23c%0DU5%0AD5", 10), ("#walk=%23c%0D%0AU5%0DD5", 10), ("#walk=U1", 1)):
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            self.assertEqual(self.driver.find_element(By.ID, "link-note").text, "", fragment)
            wait_for(lambda: not self.session()["replaying"], 5, "the replay")
            self.assertEqual(self.session()["frames"], frames, fragment)
            wait_for(lambda: "keys are yours again" in self.driver.find_element(By.ID, "replay").text, 2, "the end")
            said = self.driver.find_element(By.ID, "replay").text
            self.assertIn(f"Replayed the walk's {frames} frame{'' if frames == 1 else 's'};", said)

    def test_a_jump_through_a_walk_of_the_most_frames(self):
        """The time from asking for a frame of a 1,000,000-frame walk to its being on show,
        printed."""
        most = FACTS["max_walk_frames"]
        walk = f"U{most // 4},L{most // 4},D{most // 4},R{most // 4}"
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.wait_for_frame(1)
        times = []
        for frame in (most - 1, 3, most // 2 + FACTS["timeline_stride"] - 1, most):
            began = time.monotonic()
            self.driver.execute_script("raymazePage.show(arguments[0])", frame)
            self.wait_for_frame(frame)
            times.append((time.monotonic() - began) * 1000)
        print(f"\njumps through a walk of {most} frames, each until the page settled on it: " +
              ", ".join(f"{ms:.0f} ms" for ms in times))
        self.assertEqual(self.driver.execute_script("return raymazePage.program.frameHash()"),
                         tool_hashes(walk)[-1])
