"""Check a port: the page's check, run in the module, answers as the walk tool's --check does on
every committed walk's vector and on each of the second port's seeded faults; at the frame where
they part it shows this program's frame (the desktop's, bit for bit) beside theirs drawn from
their spans, the columns that differ and their spans, and a link that opens that frame; a file
dropped is named by its name, a walk of one's own is read as the tool reads one, and the check
works from disk."""
import base64
import importlib.util
import os
import re

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.remote.file_detector import UselessFileDetector

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)

# The ports' tests: the committed vectors, the second port, its seeded faults and the tool's check.
_spec = importlib.util.spec_from_file_location("test_ports", os.path.join(CHECKOUT_TESTS, "ports", "test_ports.py"))
ports = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ports)
ports.TOOL = ARGS.walk_tool if ARGS is not None else None

PASTED = "your lines"  # the name the page gives lines typed or pasted, as the tool names a file


def tool_said(lines, walk, name=PASTED):
    """What the walk tool's --check says of lines (a text, or bytes as they are) kept in a file
    of that name."""
    folder = tempfile.mkdtemp(prefix="raymaze-port-")
    try:
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(lines if isinstance(lines, bytes) else lines.encode())
        done = subprocess.run([ARGS.walk_tool, "--check", name, walk], cwd=folder, capture_output=True)
        return done.stdout.decode("utf-8", "replace").rstrip("\n")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def frames_of(lines):
    """Each frame's state and spans from lines of --states --spans: {K: (state, spans)}."""
    out = {}
    for line in lines.splitlines():
        words = line.split()
        if len(words) > 1 and words[1] == "spans":
            out[int(words[0])] = (out.get(int(words[0]), (None, None))[0], [int(w) for w in words[2:]])
        elif words:
            out[int(words[0])] = ([int(w) for w in words[-4:]], None)
    return out


def drawn(spans):
    """A frame's raw RGB rows from its spans, as the program fills them: black, each column's
    span clipped to the screen, in its wall's colour."""
    width, height = FACTS["columns"], FACTS["screen_height"]
    out = bytearray(3 * width * height)
    for column in range(width):
        top, bottom, code = spans[3 * column:3 * column + 3]
        if not 1 <= code <= len(FACTS["wall_colours"]):
            continue
        colour = FACTS["wall_colours"][code - 1]
        for row in range(max(0, top), min(height - 1, bottom) + 1):
            at = 3 * (row * width + column)
            out[at:at + 3] = bytes((colour >> 16 & 255, colour >> 8 & 255, colour & 255))
    return bytes(out)


class PorterTest(PageTest):
    def choose_walk(self, name):
        """One of the committed walks by its file's name, or "own" for a walk of one's own."""
        self.driver.execute_script(
            """const walk = document.getElementById('port-walk');
               walk.value = arguments[0] === 'own' ? 'own' : [...walk.options].find((o) => o.textContent === arguments[0]).value;
               walk.dispatchEvent(new Event('change'));""", name)

    def check(self, walk_name, lines):
        """The page's answer to lines pasted for one of the committed walks."""
        self.choose_walk(walk_name)
        self.driver.execute_script(
            """const field = document.getElementById('port-lines');
               field.value = arguments[0];
               field.dispatchEvent(new Event('input'));""", lines)
        return self.click_check()

    def click_check(self):
        """Check clicked, and the check waited for to its end: its answer."""
        before = self.checks()
        self.driver.find_element(By.ID, "port-check").click()
        wait_for(lambda: self.checks() > before, 60, "the check to end")
        return self.answer()

    def checks(self):
        return int(self.driver.execute_script("return document.getElementById('port-answer').dataset.checks ?? '0'"))

    def answer(self):
        return self.driver.execute_script("return document.getElementById('port-answer').textContent")

    def drop(self, name, data):
        """A file of these bytes dropped on the lines' box."""
        self.driver.execute_script(
            """const [name, data] = arguments, field = document.getElementById('port-lines'), files = new DataTransfer();
               files.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
               field.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));""",
            name, base64.b64encode(data).decode())

    def test_every_walk_and_each_seeded_fault_is_answered_as_the_tool_answers(self):
        self.load()
        self.show("port-panel")
        for walk in ports.WALKS:
            name = os.path.basename(walk)
            with self.subTest(walk=name):
                lines = ports.vector(name)
                said = self.check(name, lines)
                self.assertEqual(said, tool_said(lines, walk))
                self.assertRegex(said, r"^(all \d+ frames agree|frame 1 agrees)$")
                self.assertTrue(self.driver.find_element(By.ID, "port-frames").get_attribute("hidden"))
        for fault, name, _, cause in ports.SeededFaults.CASES:
            with self.subTest(fault=fault, walk=name):
                walk = ports.walk_path(name)
                theirs = ports.port_lines(walk, "--states", "--spans", "--fault", fault)
                said = self.check(name, theirs)
                self.assertEqual(said, tool_said(theirs, walk))
                self.assertIn(cause, said)
                self.assert_parting_shown(name, theirs)
        # Each rule the search finds, seeded alone and in pairs, on the first walk it shows on.
        for faults in ports.SeededFaults.SEEDED:
            flags = [word for fault in faults for word in ("--fault", fault)]
            walk = next(walk for walk in ports.WALKS if ports.port_lines(walk, "--states", "--spans", *flags) !=
                        ports.tool_lines(walk, "--hashes", "--states", "--spans"))
            with self.subTest(faults=faults, walk=os.path.basename(walk)):
                theirs = ports.port_lines(walk, "--states", "--spans", *flags)
                said = self.check(os.path.basename(walk), theirs)
                self.assertEqual(said, tool_said(theirs, walk))
                self.assertIn("\nLikely cause: ", said)
        for fault in ("column-rounded", "double-sine", "no-tangent-exceptions"):
            with self.subTest(fault=fault):
                walk = ports.walk_path("start.txt")
                theirs = ports.port_lines(walk, "--tables", "--fault", fault)
                self.assertEqual(self.check("start.txt", theirs), tool_said(theirs, walk))

    def assert_parting_shown(self, name, theirs):
        """At the frame the answer names: this program's frame, the desktop's bit for bit, beside
        theirs from their spans, the columns whose spans differ to choose from, the chosen one's
        spans, and the link to that frame."""
        frame = int(re.search(r"frame (\d+) \(keys", self.answer()).group(1))
        ours = frames_of(ports.vector(name))[frame]
        state, their_spans = frames_of(theirs)[frame]
        self.assertFalse(self.driver.find_element(By.ID, "port-frames").get_attribute("hidden"))
        x, y, heading, _ = ours[0]
        self.assert_canvas_shows(desktop_frame("view", str(x), str(y), str(heading)), "this program's frame", "port-ours")
        self.assertEqual(self.canvas("port-theirs"), drawn(their_spans))
        differing = [c for c in range(FACTS["columns"]) if ours[1][3 * c:3 * c + 3] != their_spans[3 * c:3 * c + 3]]
        choices = [int(v) for v in self.driver.execute_script(
            "return [...document.getElementById('port-column').options].map((o) => o.value)")]
        self.assertEqual(choices, differing or list(range(FACTS["columns"])))
        cells = [cell.text for cell in self.driver.find_elements(By.CSS_SELECTOR, "#port-spans tbody td")]
        column = choices[0]
        self.assertEqual(cells, [str(v) for pair in zip(ours[1][3 * column:3 * column + 3],
                                                        their_spans[3 * column:3 * column + 3]) for v in pair])
        runs = ",".join(line.strip() for line in open(ports.walk_path(name))
                        if line.strip() and not line.startswith("#"))
        self.assertEqual(self.driver.find_element(By.ID, "port-link").get_attribute("href"),
                         f"{self.url}#walk={re.sub(r'[ ,]+', ',', runs)}&frame={frame}")

    def test_the_link_opens_the_frame_where_they_part(self):
        self.load()
        self.show("port-panel")
        walk = ports.walk_path("turns.txt")
        self.check("turns.txt", ports.port_lines(walk, "--states", "--spans", "--fault", "remainder-reset"))
        frame = int(re.search(r"frame (\d+) \(keys", self.answer()).group(1))
        self.driver.find_element(By.ID, "port-link").click()
        wait_for(lambda: self.session()["frame"] == frame and self.session()["held"], 10, f"frame {frame} on show")
        x, y, heading, _ = frames_of(ports.vector("turns.txt"))[frame][0]
        self.assertEqual(self.settle()["frame"], frame)
        self.assert_canvas_is_desktop_frame({"x": x, "y": y, "heading": heading})

    def test_a_dropped_file_is_named_and_a_walk_of_ones_own_is_read(self):
        self.load()
        self.show("port-panel")
        walk = ports.walk_path("turns.txt")
        good = ports.vector("turns.txt").splitlines()
        lines = "\n".join(good[:4] + ["5 spans 1 2"]) + "\n"
        self.choose_walk("turns.txt")
        self.drop("mine.lines", lines.encode())
        wait_for(lambda: self.driver.find_element(By.ID, "port-file-note").text != "", 5, "the file to be taken")
        self.assertEqual(self.click_check(), tool_said(lines, walk, "mine.lines"))
        self.assertTrue(self.answer().startswith("mine.lines, line 5: a spans line holds K"), self.answer())
        # A walk of one's own: read as the tool reads a walk's file, and where it is wrong said so.
        self.choose_walk("own")
        self.assertTrue(self.driver.find_element(By.ID, "port-own").is_displayed())
        for text in ("U5,X3\n", "R206,L206\n"):
            with self.subTest(walk=text):
                self.driver.execute_script("document.getElementById('port-walk-text').value = arguments[0]", text)
                self.click_check()
                folder = tempfile.mkdtemp(prefix="raymaze-port-")
                try:
                    with open(os.path.join(folder, "your walk"), "w") as f:
                        f.write(text)
                    with open(os.path.join(folder, "mine.lines"), "w") as f:
                        f.write(lines)
                    done = subprocess.run([ARGS.walk_tool, "--check", "mine.lines", "your walk"], cwd=folder,
                                          capture_output=True, text=True)
                finally:
                    shutil.rmtree(folder, ignore_errors=True)
                self.assertEqual(self.answer(), (done.stdout + done.stderr.removeprefix("raymaze_walk: ")).rstrip("\n"))

    def test_the_same_bytes_get_the_same_answer_on_the_page_and_from_the_tool(self):
        # Files of bytes dropped on the page and given to the tool under the same name: the
        # page checks the file's bytes, not a decoded copy, names it as the tool does, and
        # answers byte for byte as the tool does.
        self.load()
        self.show("port-panel")
        good = ports.vector("turns.txt").encode()
        tables = ports.vector("tables").encode()
        cases = [
            ("bom.lines", b"\xef\xbb\xbf" + good),
            ("crlf.lines", good.replace(b"\n", b"\r\n")),
            ("cr.lines", good.replace(b"\n", b"\r")),
            ("latin.lines", good.split(b"\n", 1)[0] + b"\n" + b"\xe9" * 8000 + b"\n"),
            ("zeros.lines", bytes(100000)),
            ("tables.lines", tables),
            ("after-the-last.lines", good + b"1 1c152848\n"),
            ("differs-then-junk.lines", b"1 00000000\njunk\n"),
            ("\u00e9.lines".encode().decode(), good[:2000]),
            ("n" * 250, good[:2000]),
        ]
        walk = ports.walk_path("turns.txt")
        for name, data in cases:
            with self.subTest(file=name[:40]):
                self.choose_walk("turns.txt")
                self.driver.execute_script("document.getElementById('port-file-note').textContent = ''")
                self.drop(name, data)
                wait_for(lambda: self.driver.find_element(By.ID, "port-file-note").text != "", 5, "the file to be taken")
                self.assertEqual(self.click_check(), tool_said(data, walk, name))
        # Their numbers as they wrote them, in the answer and in the span table.
        lines = good.decode().splitlines()
        words = lines[1].split()
        words[2] = "99999999999999999999"
        lines[1] = " ".join(words)
        said = self.check("turns.txt", "\n".join(lines) + "\n")
        self.assertIn("yours is a span 99999999999999999999 to", said)
        cells = self.driver.execute_script(
            "return [...document.querySelectorAll('#port-spans tbody td')].map((c) => c.textContent)")
        self.assertIn("99999999999999999999", cells)
        # Lines pasted are the box's own, each line ending a line feed, as the page says.
        lone = good.decode().replace("\n", "\r")
        self.assertEqual(self.check("turns.txt", lone), tool_said(lone.replace("\r", "\n"), walk))

    def test_the_last_choice_wins_and_nothing_typed_is_wiped(self):
        self.load()
        self.show("port-panel")
        self.choose_walk("turns.txt")
        self.drop("big.lines", b"1 00000000\n" * 100000)
        typed = ports.vector("turns.txt")
        self.driver.execute_script(
            """const field = document.getElementById('port-lines');
               field.value = arguments[0];
               field.dispatchEvent(new Event('input'));""", typed)
        walk = ports.walk_path("turns.txt")
        self.assertEqual(self.click_check(), tool_said(typed, walk))
        self.assertEqual(self.driver.execute_script("return document.getElementById('port-lines').value"), typed)
        self.drop("first.lines", b"1 00000000\n")
        self.drop("second.lines", typed.encode())
        self.assertEqual(self.click_check(), tool_said(typed, walk, "second.lines"))
        self.assertIn("second.lines", self.driver.find_element(By.ID, "port-file-note").text)

    def test_a_huge_file_and_a_million_frames_are_checked_with_the_view_drawing(self):
        # Chosen as a user chooses them, by the file input: a gigabyte of zeros, and this
        # program's own lines for a walk of a million frames of one's own (36 MB). Each is
        # checked with the view drawing throughout, how far the check has come shown, the
        # module's memory no larger by more than 64 MB.
        self.load()
        self.show("port-panel")
        folder = tempfile.mkdtemp(prefix="raymaze-port-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        zeros = os.path.join(folder, "zeros.lines")
        with open(zeros, "wb") as f:
            f.truncate(1 << 30)
        walk_text = "U400000,L1000,D300000,R1000,.298000\n"
        walk = os.path.join(folder, "walk.txt")
        with open(walk, "w") as f:
            f.write(walk_text)
        mine = os.path.join(folder, "mine.lines")
        with open(mine, "wb") as f:
            subprocess.run([ARGS.walk_tool, "--hashes", "--states", walk], stdout=f, check=True)
        self.choose_walk("own")
        self.driver.execute_script("document.getElementById('port-walk-text').value = arguments[0]", walk_text)
        memory = "return Module.HEAPU8.length"
        before = self.driver.execute_script(memory)
        for path, said in ((zeros, "zeros.lines, line 1: it holds a NUL byte: the lines are text"),
                           (mine, "all 1000000 frames agree")):
            with self.subTest(file=os.path.basename(path)):
                try:
                    # The browser is on this machine: the path is given as it is, not uploaded.
                    with self.driver.file_detector_context(UselessFileDetector):
                        self.driver.find_element(By.ID, "port-file").send_keys(path)
                except WebDriverException as error:
                    self.skipTest(f"{ARGS.engine}: its driver cannot choose a file: {error.msg}")
                self.driver.execute_script("""
                    window.raymazeGaps = { between: [], progress: false, frames: raymazePage.frames, at: performance.now() };
                    const answer = document.getElementById('port-answer');
                    (function look() {
                      const g = window.raymazeGaps, now = performance.now();
                      if (raymazePage.frames !== g.frames) {
                        g.between.push(now - g.at);
                        g.frames = raymazePage.frames;
                        g.at = now;
                      }
                      g.progress = g.progress || answer.textContent.startsWith('Checking:');
                      if (!g.done) requestAnimationFrame(look);
                    })();""")
                self.assertEqual(self.click_check(), said)
                gaps = self.driver.execute_script("""
                    const g = window.raymazeGaps;
                    g.done = true;
                    g.between.push(performance.now() - g.at);
                    return g;""")
                # A busy machine can hold back any page's frame now and then, so one late
                # frame in a hundred is not the page's. Too long a piece or turn of the check
                # makes most of them late, and a check that never lets go is one gap from start
                # to end, the last one, still open when the answer is read.
                between = gaps["between"]
                late = sorted(round(t) for t in between if t >= 100)
                self.assertLessEqual(len(late), -(-len(between) // 100),
                                     f"the view drew late while the check ran: {late} ms of {len(between)} gaps")
                self.assertLess(max(between), 300, "the view stopped drawing while the check ran")
                if path == mine:
                    self.assertTrue(gaps["progress"], "how far the check had come was never shown")
                self.assertLess(self.driver.execute_script(memory) - before, 64 << 20, "the module's memory grew")
        # Stopped part of the way, the check says how far it came and nothing of the rest.
        before = self.checks()
        self.driver.find_element(By.ID, "port-check").click()
        wait_for(lambda: self.answer().startswith("Checking:"), 30, "the check to say how far it has come")
        self.driver.find_element(By.ID, "port-stop").click()
        wait_for(lambda: self.checks() > before, 30, "the check to stop")
        self.assertRegex(self.answer(), r"^Stopped after \d+ frames of yours: nothing is said of lines not read\.$")
        self.assertFalse(self.driver.find_element(By.ID, "port-stop").is_displayed())

    def test_the_check_works_from_disk(self):
        folder = tempfile.mkdtemp(prefix="raymaze-page-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(ARGS.site, folder, dirs_exist_ok=True)
        self.load("file://" + os.path.join(folder, "index.html"))
        self.show("port-panel")
        walk = ports.walk_path("convex-corner.txt")
        theirs = ports.port_lines(walk, "--states", "--spans", "--fault", "slide-order")
        self.assertEqual(self.check("convex-corner.txt", theirs), tool_said(theirs, walk))
        self.driver.get("about:blank")
