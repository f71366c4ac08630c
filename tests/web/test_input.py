"""Keys and the touch pad: held keys reach the program whatever else happens, and are let go
when the page loses them."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class InputTest(PageTest):
    def test_pointer_motion_does_not_delay_the_keys(self):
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
        self.assertGreater(min(walked + 1, START[1] - NORTH_WALL_STOP), min(STEP * 30 * elapsed, START[1] - NORTH_WALL_STOP),
                           f"walked {walked} in {elapsed:.2f} s of pointer motion")
        self.assertLessEqual(abs(self.state()["y"] - released), 2 * STEP, "walked on after Up was let go")

    def test_a_key_held_is_let_go_when_the_view_loses_the_focus(self):
        self.load()
        ActionChains(self.driver).key_down(Keys.ARROW_UP).perform()
        try:
            wait_for(lambda: self.state()["y"] < START[1] - 10 * STEP, 5, "Up to walk")
            self.driver.execute_script("document.getElementById('view').blur()")
            time.sleep(0.1)
            before = self.state()
            time.sleep(0.3)
            self.assertEqual(self.state()["y"], before["y"], "the player walked on after the view lost the focus")
        finally:
            ActionChains(self.driver).key_up(Keys.ARROW_UP).perform()
        # With the focus anywhere else on the page, the keys still reach the program.
        self.driver.execute_script("document.getElementById('pause').focus()")
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "pause")
        turned = self.state()["heading"]
        self.hold(Keys.ARROW_LEFT, 0.3)
        self.assertNotEqual(self.settled_state()["heading"], turned, "Left did not turn with the focus on a button")

    def test_the_pad_walks_to_the_wall_and_turns_frame_for_frame(self):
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

    def test_pad_arrows_are_let_go_on_cancel_leaving_and_blur(self):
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
            with self.subTest(ending=name):
                if name == "cancel":
                    self.skip_unless_a_touch_cancels()
                start = self.settled_state()
                self.touch("touchStart", [self.pad_point("ArrowDown", 1)])
                wait_for(lambda: self.state()["y"] > start["y"] + 5 * STEP, 5, f"the pad's Down to walk, before {name}")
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

    def test_a_flood_of_pointer_moves_is_followed_once_a_display_refresh(self):
        """Three hundred moves at once choose a column once, the last one pointed at, at the
        next display refresh."""
        self.load()
        chosen, column = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const view = document.getElementById("view"), r = view.getBoundingClientRect();
            let calls = 0;
            const choose = raymazePage.choose;
            raymazePage.choose = (c) => { ++calls; choose(c); };
            for (let i = 0; i < 300; ++i)
              view.dispatchEvent(new PointerEvent("pointermove", { bubbles: true, clientY: r.top + 10,
                                                                   clientX: r.left + (i % 300 + 0.5) * r.width / raymazePage.facts.columns }));
            requestAnimationFrame(() => requestAnimationFrame(() => {
              raymazePage.choose = choose;
              done([calls, raymazePage.chosen]);
            }));""")
        self.assertEqual(chosen, 1, "each move chose a column")
        self.assertEqual(column, 299)
