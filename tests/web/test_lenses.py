"""Compare with: the frame on show beside the same moment under each lens, the columns that
differ marked and listed with their reasons, and the walk tool's --lens counts the page's own
for every frame it marks; at a laptop's size side by side and on a phone one at a time."""
import subprocess

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class LensTest(PageTest):
    def choose_lens(self, name):
        index = [lens["name"] for lens in FACTS["lenses"]].index(name)
        Select(self.driver.find_element(By.ID, "lens")).select_by_value(str(index))
        return index

    def listed(self):
        # Read whether the list is folded or not: a long one is, a click away.
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#lens-list li')].map((item) => item.textContent)")

    def test_the_corners_lens_closes_the_tours_crack(self):
        self.emulate(1280, 1000, touch=False)
        self.load(self.url + "#tour=3")
        stop = self.driver.execute_script("return raymazePage.program.tour().stops[2]")
        self.settle()
        view = self.canvas()
        self.choose_lens("corners")
        self.settle()
        items = self.listed()
        self.assertEqual(len(items), 1, items)
        self.assertTrue(items[0].startswith(f"Column {stop['column']}: "), items[0])
        self.assertIn("passes exactly through the grid corner", items[0])
        self.assertEqual(self.canvas(), view, "the program's own frame changed under a lens")
        lens = self.canvas("lens-view")
        width = FACTS["columns"]
        differing = {i // 3 % width for i in range(0, len(view), 3) if view[i:i + 3] != lens[i:i + 3]}
        self.assertEqual(differing, {stop["column"]})
        # Side by side on a laptop's screen.
        self.assertLess(self.rect("#view")["right"], self.rect("#lens-view")["left"] + 1)
        self.assertEqual(self.rect("#view")["top"], self.rect("#lens-view")["top"])

    def test_a_lens_that_changes_nothing_says_so(self):
        self.load(self.url + "#at=557056,557056,90,0")
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.settle()
        self.choose_lens("float")
        self.settle()
        self.assertIn("makes no difference", self.driver.find_element(By.ID, "lens-summary").text)
        self.assertEqual(self.listed(), [])

    def test_every_frame_the_page_compares_is_counted_as_the_walk_tool_counts_it(self):
        walk = "U30,L25,U40,R12,U20"
        for name in (lens["name"] for lens in FACTS["lenses"]):
            tool = subprocess.run([ARGS.walk_tool, "--lens", name, "-"], input=walk, check=True, capture_output=True,
                                  text=True).stdout.split("\n")
            self.load(self.url + "#walk=" + walk + "&frame=1")
            self.choose_lens(name)
            for frame in (1, 31, 56, 80, 127):
                self.driver.execute_script("raymazePage.show(arguments[0])", frame)
                self.assertEqual(self.settle()["frame"], frame)
                k, columns, rows = map(int, tool[frame - 1].split())
                self.assertEqual(k, frame)
                # Each column listed, up to the facts' most, and one line counting the rest.
                most = FACTS["lens_listed_columns"]
                self.assertEqual(len(self.listed()), columns if columns <= most else most + 1, f"{name}, frame {frame}")
                summary = self.driver.find_element(By.ID, "lens-summary").text
                if columns:
                    self.assertIn(f"{columns} column", summary, f"{name}, frame {frame}")
                    self.assertIn(f"at most {rows} row", summary, f"{name}, frame {frame}")
                else:
                    self.assertIn("makes no difference", summary, f"{name}, frame {frame}")

    def test_next_and_previous_go_to_the_frames_where_a_lens_differs(self):
        walk = "U30,L25,U40,R12,U20"
        tool = subprocess.run([ARGS.walk_tool, "--lens", "float", "-"], input=walk, check=True, capture_output=True,
                              text=True).stdout.split("\n")
        differs = [int(line.split()[0]) for line in tool if line and int(line.split()[1]) > 0]
        self.assertTrue(differs, "the walk has no frame where floating point parts")
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.choose_lens("float")
        self.driver.find_element(By.ID, "lens-next").click()
        first = differs[0] if differs[0] > 1 else differs[1]
        self.assertEqual(self.settle()["frame"], first)
        self.driver.find_element(By.ID, "lens-previous").click()
        earlier = [k for k in differs if k < first]
        if earlier:
            self.assertEqual(self.settle()["frame"], earlier[-1])

    def test_on_a_phone_one_view_at_a_time(self):
        self.emulate(390, 844, touch=True)
        self.load(self.url + "#tour=3")
        self.settle()
        self.choose_lens("ray_length")
        self.settle()
        self.assertTrue(self.driver.find_element(By.ID, "view").is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, "lens-view").is_displayed())
        self.driver.find_element(By.ID, "lens-switch").click()
        self.assertFalse(self.driver.find_element(By.ID, "view").is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, "lens-view").is_displayed())
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 390)
        self.driver.find_element(By.ID, "lens-switch").click()

    def test_each_gallery_link_opens_its_frame_with_its_lens_on(self):
        self.load()
        links = self.driver.execute_script(
            "return [...document.querySelectorAll('#gallery a')].map((a) => a.href)")
        entries = self.driver.execute_script("return RAYMAZE_GALLERY")
        self.assertEqual(len(links), len(entries))
        self.assertGreater(len(entries), 0, "the build made an empty gallery")
        for link, entry in zip(links, entries):
            self.load(link)
            self.assertEqual(self.driver.find_element(By.ID, "link-note").text, "", link[:80])
            self.assertEqual(self.settle()["frame"], entry["frame"])
            chosen = self.driver.find_element(By.ID, "lens").get_attribute("value")
            self.assertEqual(FACTS["lenses"][int(chosen)]["name"], entry["lens"])
            summary = self.driver.find_element(By.ID, "lens-summary").text
            self.assertTrue(summary.startswith(f"{entry['columns']} column"), summary)
            self.assertIn(f"at most {entry['rows']} row", summary)

    def test_the_timeline_marks_the_frames_where_the_lens_differs(self):
        walk = "U30,L25,U40,R12,U20"
        tool = subprocess.run([ARGS.walk_tool, "--lens", "float", "-"], input=walk, check=True, capture_output=True,
                              text=True).stdout.split()
        counts = [int(tool[i + 1]) for i in range(0, len(tool), 3)]
        self.load(self.url + "#walk=" + walk + "&frame=1")
        self.choose_lens("float")
        self.settle()
        width = self.driver.execute_script("return document.getElementById('timeline-marks').width")
        marked = self.driver.execute_script(
            """const c = document.getElementById('timeline-marks'), d = c.getContext('2d').getImageData(0, 0, c.width, 1).data;
               return [...Array(c.width).keys()].map((i) => d[4 * i + 3] > 0 ? 1 : 0);""")
        frames = len(counts)
        expected = [0] * width
        for k, columns in enumerate(counts):
            if columns:
                expected[k * width // frames] = 1
        self.assertEqual(marked, expected)

    def test_the_lens_fits_every_screen_the_page_supports(self):
        """At every size the page is laid out for, the lens's frame and its list fit without a
        sideways scroll: beside the program's frame where the screen is wide, else in its place
        by the switch."""
        for width, height, touch in ((740, 360, True), (844, 390, True), (390, 844, True), (1280, 800, False),
                                     (1920, 1080, False), (2560, 1440, False)):
            with self.subTest(screen=f"{width}x{height}"):
                self.emulate(width, height, touch)
                self.load(self.url + "#tour=3&lens=corners")
                self.settle()
                where = f"{width}x{height}"
                self.assertEqual(len(self.listed()), 1, where)
                if width >= 1024:
                    view, lens = self.rect("#view"), self.rect("#lens-view")
                    self.assertGreater(lens["width"], 0, where)
                    self.assertLessEqual(view["right"], lens["left"], f"{where}: the two frames overlap")
                    self.assertEqual(view["top"], lens["top"], f"{where}: the two frames are not side by side")
                else:
                    switch = self.driver.find_element(By.ID, "lens-switch")
                    self.assertTrue(switch.is_displayed(), where)
                    self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", switch)
                    switch.click()
                    lens = self.rect("#lens-view")
                    self.assertGreater(lens["width"], 0, where)
                    self.assertLessEqual(lens["right"], width, f"{where}: the lens's frame runs off the side")
                    switch.click()
                self.assertLessEqual(self.rect("#lens-list")["right"], width, where)
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), width,
                                     f"sideways scroll at {where}")
