"""Links to a moment: read back as the same moment, and a bad link named part by part."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class LinkTest(PageTest):
    def test_a_moment_link_round_trips(self):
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

    def test_a_walks_frame_and_a_tours_stop_link_to_themselves(self):
        """Held on a walk's frame with a lens, or on a stop of the tour, "Link to this moment" gives
        the link that opened it."""
        for fragment in ("#walk=U60,L26,U72&frame=100&column=30&lens=float", "#tour=3&lens=corners"):
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            self.settle()
            self.driver.find_element(By.ID, "link-moment").click()
            self.assertEqual(self.driver.find_element(By.ID, "link").get_attribute("value"), self.url + fragment)

    def test_a_bad_link_says_which_part_and_starts_at_the_start(self):
        cases = [
            ("#walk=U60,X3", '"walk=" at run 2, character 5: an unknown key'),
            ("#walk=U60&frame=61", '"frame=61" is past the walk\'s last frame, 60'),
            ("#at=557056,557056,90,0&frame=3", '"frame=" names a frame of a walk'),
            ("#walk=U0", "a count of 0"),
            (f"#walk=U{FACTS['max_run_frames'] + 1}", f"a count above {FACTS['max_run_frames']}"),
            (f"#walk=U{FACTS['max_walk_frames'] - 5},D6", "too many frames in all"),
            ("#walk=UUD3", "twice"),
            ("#walk=U60,L", "a run with no count"),
            ("#at=1,2", '"at=1,2" is not a moment'),
            ("#at=557056,557056,400,0", "heading of 400"),
            ("#at=557056,557056,90,3", "remainder of 3"),
            (f"#at={ONE},{ONE},90,0", "collision box meets a wall"),
            ("#at=0,557056,90,0", "outside the outer wall"),
            ("#walk=U60&column=999", '"column=999" is not a column'),
            ("#frames=12", '"frames=12" is no part of a link'),
            # Every wrong number named, and a good moment with a bad part not followed at all.
            ("#at=99,1,1,1", '"at=99,1,1,1" has an x of 99'),
            ("#at=99,1,1,1", "has a y of 1,"),
            ("#at=99,1,1,1", "has a remainder of 1:"),
            ("#at=557056.5,557056,90,0", "is not a moment"),
            ("#at=%2B5,557056,90,0", "is not a moment"),
            (f"#at={ONE * 3},{ONE * 3},45,5&column=999", '"column=999" is not a column'),
            # Every character of a link is read, a NUL among them, as the walk tool reads a walk.
            ("#walk=U5%00L3", "an unknown key '\\x00'"),
            ("#walk=U60%00%3Cjunk%3E", "an unknown key '\\x00'"),
            ("#at=557056,557056,90,0%00junk", '"at=557056,557056,90,0\\x00junk" is not a moment'),
        ]
        for fragment, said in cases:
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            note = self.driver.find_element(By.ID, "link-note").text
            self.assertIn("This link cannot be followed", note, fragment)
            self.assertIn(said, note, fragment)
            self.assertFalse(self.session()["replaying"], f"{fragment} replayed")
            state = self.settled_state()
            self.assertEqual((state["x"], state["y"], state["heading"]), START, f"{fragment} did not start at the start")

    def test_a_long_part_is_shown_cut_as_the_tool_cuts_it(self):
        """A part of a link echoed in its note is escaped and cut after the most bytes a message
        shows, as the walk tool shows what it reads."""
        most = FACTS["shown_max_bytes"]
        for fragment, echoed in (("#at=" + "7" * 1000000, "7" * most + "..."),
                                 ("#column=" + "x" * 5000, "x" * most + "..."),
                                 ("#" + "q" * (most + 100), "q" * most + "...")):
            self.driver.get("about:blank")
            self.load(self.url + fragment)
            note = self.driver.find_element(By.ID, "link-note").text
            self.assertIn(echoed, note, fragment[:20])
            self.assertLess(len(note), 3 * most, f"{fragment[:20]}: the note echoes the link whole")
        self.driver.get("about:blank")
