"""What a screen reader hears: each change once."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class ReaderTest(PageTest):
    def test_screen_readers_hear_what_changes_once(self):
        self.emulate(390, 844, touch=True)  # where the pad shows
        self.load()
        self.settled_state()
        tree = self.cdp("Accessibility.getFullAXTree")["nodes"]
        named = {(node.get("role", {}).get("value"), node.get("name", {}).get("value", "")) for node in tree}
        self.assertIn(("group", "Arrow pad: walk and turn"), named)
        for name in ("Walk forward", "Turn left", "Walk backward", "Turn right", "Pause", "One frame"):
            self.assertIn(("button", name), named)
        self.assertIn(("image", "The plan of the maze"), named)
        self.assertIn(("image", "The chosen ray's grid walk, close up"), named)
        self.assertTrue(any(role == "image" and name.startswith("The first-person view from 8.50, 8.50 cells, facing 90")
                            for role, name in named), "the view's text alternative does not say where it looks from")
        self.assertIn("status", {role for role, _ in named})
        self.assertEqual(self.driver.find_element(By.ID, "status").text, "Running.")
        # Standing still, the live regions change at most once in five seconds.
        self.driver.execute_script(
            "window.liveChanges = 0;"
            "const watch = new MutationObserver((records) => { window.liveChanges += records.length; });"
            "for (const e of document.querySelectorAll('[aria-live], [role=status], [role=alert]'))"
            "  watch.observe(e, {childList: true, characterData: true, subtree: true});")
        time.sleep(5)
        self.assertLessEqual(self.driver.execute_script("return window.liveChanges"), 1)
        # Choosing a column is said once.
        self.driver.execute_script("window.liveChanges = 0; raymazePage.choose(40)")
        time.sleep(0.5)
        self.assertEqual(self.driver.execute_script("return window.liveChanges"), 1)
        self.assertIn("Column 40", self.driver.find_element(By.ID, "announce").get_attribute("textContent"))
