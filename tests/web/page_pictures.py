"""The README's pictures of the page, taken in the headless Chromium the tests use: a laptop's
first screen with a walk's timeline and a ray inspected, a stop of the tour, the frame's steps
and the ray's panel, and a phone held either way. A picture is replaced only when its pixels differ from the one there.

    page_pictures.py --build BUILD
"""
import io
import os
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import run  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def same_pixels(a, b):
    """Whether two PNG files hold the same pixels, read by the frame tool."""
    return harness.desktop_frame("png", a) == harness.desktop_frame("png", b)


class Pictures(harness.PageTest):
    def still(self):
        """The page as it stands still, the same on every run: the program held on the frame on
        show, the figures line counting a whole second of it (no frames, no changes), the
        pointer and the focus nowhere that draws."""
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.settle()
        self.driver.execute_script("document.activeElement && document.activeElement.blur()")
        harness.wait_for(lambda: self.driver.execute_script(
            "return document.getElementById('figures').textContent.startsWith('The program draws 0 frames')"),
            5, "a whole second of standing still in the figures")

    def keep(self, take, name):
        """Takes a picture into a temporary file beside docs/NAME, once the page stands still,
        then puts it in place unless the one there has the same pixels."""
        self.still()
        target = os.path.join(harness.ARGS.docs, name)
        handle, temporary = tempfile.mkstemp(prefix=f".{name}.", suffix=".png", dir=harness.ARGS.docs)
        os.close(handle)
        try:
            take(temporary)
            if os.path.exists(target) and same_pixels(temporary, target):
                print(f"kept {target}: the same pixels")
                return
            os.replace(temporary, target)
            print(f"wrote {target}")
        finally:
            if os.path.exists(temporary):
                os.remove(temporary)

    def load(self, url=None):
        """Each picture from a page of its own, not a link followed on the page before."""
        self.driver.get("about:blank")
        super().load(url)

    def take_pictures(self):
        # The laptop's first screen, a walk opened at one of its frames, so that its timeline shows.
        self.emulate(1280, 800, touch=False)
        self.load(self.url + "#walk=U60,L26,U72&column=40")
        self.driver.execute_script("raymazePage.show(100)")
        self.assertEqual(self.settle()["frame"], 100)
        time.sleep(1.2)  # the figures of a whole second
        self.keep(self.driver.save_screenshot, "web-page.png")
        # The timeline, on a screen tall enough to hold it whole.
        self.emulate(1280, 1600, touch=False)
        time.sleep(0.3)
        self.keep(self.driver.find_element(By.ID, "keep").screenshot, "web-timeline.png")
        # A stop of the tour, its words beside the view and its part picked out.
        self.emulate(1280, 1000, touch=False)
        self.load(self.url + "#tour=3")
        self.assertEqual(self.settle()["tour_stop"], 3)
        time.sleep(0.5)
        self.keep(self.driver.save_screenshot, "web-tour.png")
        # The same stop with the corners lens: the program's frame and the lens's side by side,
        # the crack closed, the column listed with why.
        index = [lens["name"] for lens in harness.FACTS["lenses"]].index("corners")
        self.load(self.url + f"#tour=3&lens={harness.FACTS['lenses'][index]['name']}")
        self.settle()
        self.driver.execute_script("window.scrollTo(0, 0)")
        time.sleep(0.3)
        self.keep(self.driver.find_element(By.ID, "view-panel").screenshot, "web-lens.png")
        # The frame's steps, after a frame of Up and Left let through while paused, on a screen
        # tall enough to hold them whole.
        self.emulate(1280, 1600, touch=False)
        self.load()
        self.driver.execute_script("raymazePage.choose(40)")
        self.driver.execute_script("raymazePage.setPaused(true)")
        for letter in ("U", "L"):
            self.driver.execute_script("raymazePage.program.setKey(arguments[0], true)", harness.KEYS[letter])
        self.one_frame()
        for letter in ("U", "L"):
            self.driver.execute_script("raymazePage.program.setKey(arguments[0], false)", harness.KEYS[letter])
        time.sleep(0.3)
        self.keep(self.driver.find_element(By.ID, "frame-panel").screenshot, "web-frame.png")
        self.keep(self.driver.find_element(By.ID, "ray-panel").screenshot, "web-ray.png")
        self.driver.execute_script("raymazePage.setPaused(false)")
        for (width, height), name in (((390, 844), "web-phone.png"), ((844, 390), "web-landscape.png")):
            self.emulate(width, height, touch=True)
            self.load()
            time.sleep(1.2)
            self.keep(self.driver.save_screenshot, name)


def main():
    args = run.arguments(__doc__)
    harness.prepare(args)
    harness.BROWSER = harness.Browser()
    try:
        Pictures.setUpClass()
        pictures = Pictures("take_pictures")
        result = pictures.run()
    finally:
        harness.BROWSER.stop()
    if result is None or not result.wasSuccessful():
        for _, trace in (result.errors + result.failures) if result else []:
            print(trace, file=sys.stderr)
        sys.exit("page_pictures: the pictures could not all be taken")


if __name__ == "__main__":
    main()
