"""Loading: from disk, what went wrong said when the program cannot start, a reload, and the
program's pace."""
import functools
import gzip
import http.server
import os
import shutil
import tempfile
import threading
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class LoadingTest(PageTest):
    def copy(self):
        """The built page in a folder of its own, and its index.html's address on disk: each
        damage gets its own, so no browser can answer from a cache of the whole file."""
        folder = tempfile.mkdtemp(prefix="raymaze-page-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(ARGS.site, folder, dirs_exist_ok=True)
        return folder, "file://" + os.path.join(folder, "index.html")

    def failure_said(self, page, what, seconds):
        """The page opened, and what it says went wrong, which it says within seconds, naming
        what failed (what) and what to do."""
        began = time.monotonic()
        self.driver.get(page)
        message = wait_for(lambda: self.driver.execute_script(
            "const f = document.getElementById('failure'); return f.hidden ? null : f.textContent"), seconds,
            f"the message for {what}")
        self.assertLess(time.monotonic() - began, seconds, f"the message for {what} came late")
        self.collect_console_discarded()
        self.assertIn("cannot start", message)
        self.assertIn("Build the page again", message)
        return message

    def test_opens_from_disk_and_says_what_went_wrong(self):
        self.load(self.copy()[1])
        self.assert_canvas_shows(desktop_frame("png", os.path.join(ARGS.docs, "start-view.png")), "the start's picture")

        def truncate(script):
            with open(script, "rb") as f:
                whole = f.read()
            with open(script, "wb") as f:
                f.write(whole[:len(whole) // 2])
        for name, damage in (("truncated", truncate), ("missing", os.remove)):
            folder, page = self.copy()
            damage(os.path.join(folder, "raymaze.js"))
            # At once, not after the page's last-resort wait for a first frame.
            message = self.failure_said(page, f"a {name} raymaze.js", 2)
            self.assertIn("raymaze.js", message, "the message does not name the file that failed")
            self.assertEqual(self.driver.execute_script("return raymazePage.frames"), 0)
        self.driver.get("about:blank")

    def test_a_missing_module_is_named_over_http_and_from_disk(self):
        """The WebAssembly is raymaze.wasm over http and raymaze-wasm.js from disk: either
        missing is named at once, with what to do."""
        for missing, over_http in (("raymaze.wasm", True), ("raymaze-wasm.js", False)):
            with self.subTest(missing=missing):
                folder, page = self.copy()
                os.remove(os.path.join(folder, missing))
                if over_http:
                    server = http.server.ThreadingHTTPServer(
                        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
                    threading.Thread(target=server.serve_forever, daemon=True).start()
                    self.addCleanup(server.server_close)
                    self.addCleanup(server.shutdown)
                    page = f"http://127.0.0.1:{server.server_address[1]}/index.html"
                message = self.failure_said(page, f"a missing {missing}", 5)
                self.assertIn(missing, message, "the message does not name the file that failed")
                self.driver.get("about:blank")

    def test_reload_and_figures(self):
        self.load()
        self.load()  # a reload works as the first load did
        # The program's frames a second over three seconds: each frame sleeps FRAME_DELAY_MS, so
        # no more than 1000 / FACTS["frame_delay_ms"] of them, give or take the clock's grain, and a
        # delay that waits too little shows; a page that stalls shows as too few.
        count = "return [raymazePage.frames, performance.now()];"
        frames0, ms0 = self.driver.execute_script(count)
        time.sleep(3)
        frames1, ms1 = self.driver.execute_script(count)
        rate = (frames1 - frames0) / (ms1 - ms0) * 1000
        figures = self.driver.execute_script(
            "return { fps: document.getElementById('figures').textContent.match(/draws (\\d+)/)[1], "
            "first: performance.getEntriesByName('raymaze-first-frame')[0].startTime };")
        # What a visit over http fetches: every file but the module's script for a page opened
        # from disk and the porting guide a link opens; raw, and as gzip -9 compresses it.
        sizes = {}
        for name in sorted(os.listdir(ARGS.site)):
            if name in ("raymaze-wasm.js", "ports.txt"):
                continue
            with open(os.path.join(ARGS.site, name), "rb") as f:
                data = f.read()
            sizes[name] = (len(data), len(gzip.compress(data, 9)))
        print(f"\npage transfer over http {sum(raw for raw, _ in sizes.values())} bytes, "
              f"{sum(packed for _, packed in sizes.values())} compressed "
              f"({', '.join(f'{k} {raw} ({packed})' for k, (raw, packed) in sizes.items())}); "
              f"{figures['fps']} frames a second; first frame {figures['first']:.0f} ms after the start of loading")
        self.assertGreater(rate, 30, "frames a second")
        self.assertLessEqual(rate, 1000 / FACTS["frame_delay_ms"] * 1.02, "frames a second")
