"""The page on a CPU slowed four times, as a phone's: its work comes in tasks short enough that
a click is answered at once. It runs alone (see tests/CMakeLists.txt), since a task's length is
wall-clock time, which a loaded machine stretches."""
import time

from selenium.webdriver.common.by import By

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class SlowCpuTest(PageTest):
    def test_the_first_stop_answers_at_once_on_a_slow_cpu(self):
        """On a CPU slowed four times, as a phone's: from the first click of "Take the tour" on,
        through Next, no task of the page's takes 50 ms or more, and the tour's box shows within
        100 ms of each click."""
        self.cdp("Emulation.setCPUThrottlingRate", rate=4)
        self.addCleanup(self.cdp, "Emulation.setCPUThrottlingRate", rate=1)
        self.driver.get("about:blank")
        self.load()
        self.driver.execute_script(
            """window.seen = { long: [], clicks: [], shown: [] };
               new PerformanceObserver((list) => {
                 for (const e of list.getEntries()) seen.long.push([e.startTime, e.duration]);
               }).observe({ type: "longtask", buffered: true });
               for (const id of ["tour-start", "tour-next"])
                 document.getElementById(id).addEventListener("click", () => seen.clicks.push(performance.now()), true);
               const title = document.getElementById("tour-title"), box = document.getElementById("tour");
               new MutationObserver(() => { if (!box.hidden) seen.shown.push(performance.now()); })
                 .observe(box, { attributes: true, childList: true, subtree: true, characterData: true });""")
        self.driver.find_element(By.ID, "tour-start").click()
        self.assertEqual(self.settle(30)["tour_stop"], 1)
        self.driver.find_element(By.ID, "tour-next").click()
        self.assertEqual(self.settle(30)["tour_stop"], 2)
        time.sleep(0.3)
        seen = self.driver.execute_script("return seen")
        first = seen["clicks"][0]
        tasks = [(round(start), round(duration)) for start, duration in seen["long"] if start + duration >= first]
        self.assertEqual(tasks, [], "tasks of 50 ms or more (start, milliseconds) from the first click on")
        for click in seen["clicks"]:
            answer = min((t for t in seen["shown"] if t >= click), default=None)
            self.assertIsNotNone(answer, f"the click at {click:.0f} ms changed nothing in the tour's box")
            self.assertLess(answer - click, 100, f"the click at {click:.0f} ms answered after {answer - click:.0f} ms")
