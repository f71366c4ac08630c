"""The README's pictures of the page, taken in the headless Chromium the tests use: a laptop's
first screen with a walk's timeline and a ray inspected, a stop of the tour, the frame's steps
and the ray's panel, and a phone held either way. A picture is replaced only when its view
differs from the one there, or more of the page than TOLERANCE; each is said "unchanged",
"rewritten: ..." (why) or "written".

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


# Pixels of a picture of the page, beyond its view, that may differ from the one kept before it
# is rewritten: a browser of another version draws fonts and borders its own way, and a
# picture rewritten for that alone would change at every machine. The view's own pixels are
# the program's and must be exact.
TOLERANCE = 0.01  # of the picture's pixels


def picture(path):
    """A PNG file's width, height and RGB rows, read by the frame tool."""
    out = harness.subprocess.run([harness.ARGS.frame_tool, "png", path], check=True, capture_output=True).stdout
    header, _, pixels = out.partition(b"\n")
    width, height = map(int, header.split())
    return width, height, pixels


def differing(a, b, width, region=None):
    """How many pixels of two pictures of one size differ, in all or within region (left,
    top, right, bottom in pixels)."""
    count = 0
    rows = len(a) // (3 * width)
    for row in range(rows):
        if region and not region[1] <= row < region[3]:
            continue
        start, end = row * 3 * width, (row + 1) * 3 * width
        if a[start:end] == b[start:end]:
            continue
        first, last = (region[0], region[2]) if region else (0, width)
        count += sum(a[start + 3 * x:start + 3 * x + 3] != b[start + 3 * x:start + 3 * x + 3] for x in range(first, last))
    return count


def verdict(new, old, view):
    """What becomes of a new picture beside the one kept: "unchanged" (kept), "rewritten: the
    view differs", "rewritten: N pixels of the page differ", or "written" with none kept."""
    if old is None:
        return "written"
    (width, height, a), (old_width, old_height, b) = new, old
    sized = ""
    if (width, height) != (old_width, old_height):
        if abs(width - old_width) > 1 or abs(height - old_height) > 1:
            return f"rewritten: its size differs ({old_width}x{old_height} kept, {width}x{height} now)"
        # A pixel's difference of size is a browser of another version rounding a line its own
        # way: the part the two share is what is compared.
        sized = f" (its size differs by a pixel: {old_width}x{old_height} kept, {width}x{height} now)"
        shared_width, shared_height = min(width, old_width), min(height, old_height)
        a, b = crop(a, width, shared_width, shared_height), crop(b, old_width, shared_width, shared_height)
        width, height = shared_width, shared_height
    if view and differing(a, b, width, view):
        return "rewritten: the view differs"
    count = differing(a, b, width)
    if count > TOLERANCE * width * height:
        return f"rewritten: {count} pixels of the page differ"
    if count == 0:
        return "unchanged" + sized
    return f"unchanged: {count} pixels of the page differ, within the tolerance" + sized


def crop(pixels, width, to_width, to_height):
    """RGB rows of a picture width pixels wide, cut to its top left to_width by to_height."""
    return b"".join(pixels[row * 3 * width:row * 3 * width + 3 * to_width] for row in range(to_height))


class Pictures(harness.PageTest):
    def still(self):
        """The page as it stands still, the same on every run: the program held on the frame on
        show, the figures line counting a whole second of it (no frames, no changes), the
        pointer and the focus nowhere that draws."""
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.settle()
        self.driver.execute_script("document.activeElement && document.activeElement.blur()")
        # No animation, transition or caret: what a picture catches of them changes by the moment.
        self.driver.execute_script(
            "if (!document.getElementById('still')) {"
            "  const style = document.createElement('style'); style.id = 'still';"
            "  style.textContent = '*, *::before, *::after { animation: none !important; transition: none !important;"
            "    caret-color: transparent !important; }';"
            "  document.head.append(style); }")
        harness.wait_for(lambda: self.driver.execute_script(
            "return document.getElementById('figures').textContent.startsWith('The program draws 0 frames')"),
            5, "a whole second of standing still in the figures")

    def view_region(self, element):
        """Where the view's canvas lies in a picture of element (None for the whole screen), in
        the picture's pixels; None when the picture does not hold it."""
        return self.driver.execute_script(
            "const v = document.getElementById('view').getBoundingClientRect();"
            "const e = arguments[0] ? arguments[0].getBoundingClientRect() : {left: 0, top: 0, right: innerWidth, bottom: innerHeight};"
            "if (v.left < e.left || v.top < e.top || v.right > e.right || v.bottom > e.bottom) return null;"
            "const s = devicePixelRatio;"
            "return [v.left - e.left, v.top - e.top, v.right - e.left, v.bottom - e.top].map((n) => Math.round(n * s));",
            element)

    def keep(self, element, name):
        """Takes a picture of element (None for the screen) into a temporary file beside
        docs/NAME, once the page stands still, and puts it in place or keeps the one there as
        verdict says, saying which."""
        self.still()
        target = os.path.join(harness.ARGS.docs, name)
        handle, temporary = tempfile.mkstemp(prefix=f".{name}.", suffix=".png", dir=harness.ARGS.docs)
        os.close(handle)
        try:
            view = self.view_region(element)
            (element.screenshot if element is not None else self.driver.save_screenshot)(temporary)
            said = verdict(picture(temporary), picture(target) if os.path.exists(target) else None, view)
            if not said.startswith("unchanged"):
                os.replace(temporary, target)
            print(f"docs/{name}: {said}")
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
        self.keep(None, "web-page.png")
        # The timeline, on a screen tall enough to hold it whole.
        self.emulate(1280, 1600, touch=False)
        time.sleep(0.3)
        self.keep(self.driver.find_element(By.ID, "stage"), "web-timeline.png")
        # A stop of the tour, its words beside the view and its part picked out.
        self.emulate(1280, 1000, touch=False)
        self.load(self.url + "#tour=3")
        self.assertEqual(self.settle()["tour_stop"], 3)
        time.sleep(0.5)
        self.keep(None, "web-tour.png")
        # The same stop with the corners lens: the program's frame and the lens's side by side,
        # the crack closed, the column listed with why.
        index = [lens["name"] for lens in harness.FACTS["lenses"]].index("corners")
        self.load(self.url + f"#tour=3&lens={harness.FACTS['lenses'][index]['name']}")
        self.settle()
        self.driver.execute_script("window.scrollTo(0, 0)")
        time.sleep(0.3)
        self.keep(self.driver.find_element(By.ID, "view-panel"), "web-lens.png")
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
        self.keep(self.driver.find_element(By.ID, "frame-panel"), "web-frame.png")
        self.keep(self.driver.find_element(By.ID, "ray-panel"), "web-ray.png")
        self.driver.execute_script("raymazePage.setPaused(false)")
        for (width, height), name in (((390, 844), "web-phone.png"), ((844, 390), "web-landscape.png")):
            self.emulate(width, height, touch=True)
            self.load()
            time.sleep(1.2)
            self.keep(None, name)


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
