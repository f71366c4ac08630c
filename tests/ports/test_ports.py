"""Ports checked frame by frame: the walk tool's --check against its own lines and the second
port's on every walk of ports/walks (all agree), against the second port with one fault seeded
at a time (named at its first frame, with its reason), and against lines that are not lines;
and each walk held to what docs/ports.md says it reaches.

    test_ports.py WALK_TOOL
"""
import concurrent.futures
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.normpath(os.path.join(HERE, "..", ".."))
PORT = os.path.join(CHECKOUT, "ports", "python", "raymaze_port.py")
WALKS = sorted(glob.glob(os.path.join(CHECKOUT, "ports", "walks", "*.txt")))
TOOL = None  # set from the command line

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(PORT))
import raymaze_port as port  # noqa: E402  (the second port, for the walks' claims)


VECTORS = os.path.join(CHECKOUT, "ports", "vectors")


def vector(name):
    """The committed lines of a walk (by its file's name), or of the tables for "tables"."""
    if name == "tables":
        with open(os.path.join(VECTORS, "tables.txt")) as f:
            return f.read()
    with gzip.open(os.path.join(VECTORS, name.removesuffix(".txt") + ".lines.gz"), "rt") as f:
        return f.read()


def first_parting(theirs, ours):
    """The porter's procedure, without the walk tool: the number of the first line where their
    lines and the vector's part (one running out first among them), or None when none does."""
    a, b = theirs.splitlines(), ours.splitlines()
    for number, (x, y) in enumerate(zip(a, b), start=1):
        if x != y:
            return number
    return None if len(a) == len(b) else min(len(a), len(b)) + 1


def walk_path(name):
    return os.path.join(CHECKOUT, "ports", "walks", name)


def run(command, given=None):
    done = subprocess.run(command, input=given, capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def tool_lines(walk, *flags):
    status, out, err = run([TOOL, *flags, walk])
    assert status == 0, err
    return out


def port_lines(walk, *flags):
    status, out, err = run([sys.executable, "-B", PORT, *flags, walk])
    assert status == 0, err
    return out


def check(lines, walk):
    """The check's status and what it said, for lines given on standard input."""
    status, out, err = run([TOOL, "--check", "-", walk], lines)
    return status, out.strip() + err.strip()


def first_differing_frame(ours, theirs):
    """The first frame whose line differs, found by comparing the lines themselves."""
    ours_frames = [line for line in ours.splitlines() if " spans " not in line]
    theirs_frames = [line for line in theirs.splitlines() if " spans " not in line]
    for k, (a, b) in enumerate(zip(ours_frames, theirs_frames), start=1):
        if a.split()[1:] != b.split()[1:]:
            return k
    return None


def states(walk):
    """The player after each frame, as the tool gives it: (x, y, heading, remainder)."""
    return [tuple(map(int, line.split()[1:])) for line in tool_lines(walk, "--states").splitlines()]


class AllAgree(unittest.TestCase):
    def test_the_tools_own_lines_and_the_second_ports_agree_on_every_walk(self):
        self.assertGreaterEqual(len(WALKS), 7)
        for walk in WALKS:
            name = os.path.basename(walk)
            frames = len(tool_lines(walk, "--hashes").splitlines())
            agreed = "frame 1 agrees" if frames == 1 else f"all {frames} frames agree"
            for lines, whose in ((tool_lines(walk, "--hashes", "--states", "--spans"), "the tool's"),
                                 (port_lines(walk, "--states", "--spans"), "the second port's"),
                                 (port_lines(walk), "the second port's hashes alone")):
                self.assertEqual(check(lines, walk), (0, agreed), f"{whose} lines for {name}")
            # The port's lines are the tool's, byte for byte.
            self.assertEqual(port_lines(walk, "--states", "--spans"), tool_lines(walk, "--hashes", "--states", "--spans"),
                             name)


class SeededFaults(unittest.TestCase):
    # Each fault, a walk where it shows, the reason the check gives and the cause it names on a
    # line of its own.
    CASES = [
        ("truncating-multiply", "slides.txt", "the state differs", "this program's with the 16.16 product truncated"),
        ("truncating-multiply", "turns.txt", "differs first", "this program's with the 16.16 product truncated"),
        ("other-tie", "corner-wall.txt", "differs first", "your grid walk ties the other way"),
        ("remainder-reset", "turns.txt", "The turn: from heading", "you start each frame's turn from a remainder of 0"),
        ("slide-order", "convex-corner.txt",
         "The step forward: this program took the step along x alone (the full step lands at",
         "you try the two single-axis steps in the other order"),
        ("slide-order", "random.txt", "The step back: this program took the step along x alone",
         "you try the two single-axis steps in the other order"),
    ]

    def test_each_fault_is_named_at_its_first_frame_with_its_reason(self):
        for fault, name, reason, cause in self.CASES:
            walk = walk_path(name)
            ours = tool_lines(walk, "--hashes", "--states", "--spans")
            theirs = port_lines(walk, "--states", "--spans", "--fault", fault)
            frame = first_differing_frame(ours, theirs)
            self.assertIsNotNone(frame, f"{fault} does not show on {name}")
            status, said = check(theirs, walk)
            self.assertEqual(status, 1, said)
            agreeing = {1: "", 2: "frame 1 agrees; "}.get(frame, f"frames 1 to {frame - 1} agree; ")
            self.assertTrue(said.startswith(f"{agreeing}frame {frame} "), f"{fault} on {name}: {said}")
            self.assertIn(reason, said, f"{fault} on {name}")
            lines = said.splitlines()
            self.assertEqual(len(lines), 2, said)
            self.assertIn(cause, lines[1], f"{fault} on {name}")

    # Each rule a port may follow otherwise, as the second port seeds it and as the check names
    # the change of this program's that makes it.
    RULES = {
        "truncating-multiply": "the 16.16 product truncated",
        "other-tie": "the grid walk's tie the other way",
        "ray-length": "the distance along the ray",
        "remainder-reset": "the turn's remainder dropped",
        "slide-order": "the step along y tried before the step along x",
        "box-far-edge-open": "the collision box's far edges open",
    }

    # Ports seeded with one rule, or two.
    SEEDED = [(fault,) for fault in RULES] + [
        ("truncating-multiply", "remainder-reset"), ("other-tie", "slide-order"),
        ("ray-length", "remainder-reset"), ("truncating-multiply", "slide-order")]

    def test_every_seeded_rule_and_pair_is_named_whole_on_every_walk_it_shows_on(self):
        # A port seeded with one rule, or two, on every committed walk: where a seeded rule
        # shows (its port's lines differ from the tool's), the check names it, and only the
        # rules that show, as making every one of the port's frames.
        jobs = [(faults, walk) for faults in self.SEEDED for walk in WALKS] + [((f,), w) for f in self.RULES for w in WALKS]
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            lines = dict(zip(jobs, pool.map(lambda job: port_lines(job[1], "--states", "--spans",
                                                                   *[a for f in job[0] for a in ("--fault", f)]), jobs)))
            ours = dict(zip(WALKS, pool.map(lambda walk: tool_lines(walk, "--hashes", "--states", "--spans"), WALKS)))
            said = dict(zip(jobs, pool.map(lambda job: check(lines[job], job[1]), jobs)))
        named = 0
        for faults, walk in jobs:
            showing = [f for f in faults if lines[((f,), walk)] != ours[walk]]
            status, words = said[(faults, walk)]
            where = f"{' and '.join(faults)} on {os.path.basename(walk)}"
            if not showing:
                self.assertEqual(status, 0, f"{where}: {words}")
                continue
            self.assertEqual(status, 1, f"{where}: {words}")
            cause = words.splitlines()[-1]
            wanted = " and ".join(self.RULES[f] for f in sorted(showing, key=list(self.RULES).index))
            self.assertRegex(cause, rf"^Likely cause: (every one of your \d+ frames is|your one frame is) "
                                    rf"this program's with {re.escape(wanted)}: ", where)
            self.assertNotIn(" Or: ", cause, f"{where}: another rule is named beside the seeded ones")
            named += 1
        self.assertGreater(named, len(WALKS), "the seeded rules show on too few walks to test the naming")

    def test_a_height_off_by_one_is_unexplained_at_its_first_frame(self):
        for walk in WALKS:
            status, said = check(port_lines(walk, "--states", "--spans", "--fault", "height-off-by-one"), walk)
            self.assertEqual(status, 1, said)
            cause = said.splitlines()[-1]
            self.assertTrue(cause.startswith("No known rule explains it."), f"{os.path.basename(walk)}: {cause}")
            self.assertRegex(cause, r"The nearest, this program's with .*, parts from yours at frame \d+, column \d+\.$")

    def test_a_frame_no_known_rule_makes_is_said_to_be_unexplained(self):
        # The tool's own lines with one frame's hash changed, at a frame where the corners lens
        # does differ: no lens draws a frame of that hash.
        walk = walk_path("corners.txt")
        frame = next(int(line.split()[0]) for line in tool_lines(walk, "--lens", "corners").splitlines()
                     if line.split()[1] != "0")
        lines = tool_lines(walk, "--hashes", "--states").splitlines()[:frame]
        k, _, *state = lines[-1].split()
        lines[-1] = " ".join([k, "00000000", *state])
        status, said = check("\n".join(lines) + "\n", walk)
        self.assertEqual(status, 1, said)
        self.assertTrue(said.splitlines()[1].startswith("No known rule explains it."), said)

    def test_a_pixel_fault_without_spans_says_to_print_them(self):
        walk = walk_path("turns.txt")
        theirs = port_lines(walk, "--states", "--fault", "float-distance")
        status, said = check(theirs, walk)
        self.assertEqual(status, 1)
        self.assertIn("the pixels differ with the state right: print spans to see which column", said)
        status, said = check("\n".join(" ".join(line.split()[:2]) for line in theirs.splitlines()), walk)
        self.assertIn("print the state", said)

    def test_a_column_differing_names_this_programs_ray_and_its_walk(self):
        walk = walk_path("corner-wall.txt")
        status, said = check(port_lines(walk, "--states", "--spans", "--fault", "other-tie"), walk)
        self.assertEqual(status, 1)
        for words in ("tenths of a degree, hits wall", "distance", "height", "span", "Its grid walk examines",
                      "(column walk)", "yours is a span"):
            self.assertIn(words, said)


def longest_line_read():
    """The longest line the check reads, as its --help states it."""
    status, out, _ = run([TOOL, "--help"])
    assert status == 0
    return int(re.search(r"a line longer than (\d+) bytes", " ".join(out.split())).group(1))


class Vectors(unittest.TestCase):
    def test_are_this_programs_lines_for_every_walk_and_the_tables(self):
        names = sorted(os.path.basename(w) for w in WALKS)
        held = sorted(f for f in os.listdir(VECTORS) if f != "tables.txt")
        self.assertEqual(held, [n.removesuffix(".txt") + ".lines.gz" for n in names],
                         "a walk without its vector, or a vector without its walk: run scripts/vectors")
        self.assertEqual(tool_lines(walk_path("start.txt"), "--tables"), vector("tables"))
        for name in names:
            self.assertEqual(tool_lines(walk_path(name), "--hashes", "--states", "--spans"), vector(name),
                             f"{name}'s vector is not this program's lines: run scripts/vectors")

    def test_the_second_port_checked_by_the_vectors_alone(self):
        # The procedure docs/ports.md gives a porter: their lines beside the vector, line by line.
        tables = "\n".join(port_lines(walk_path("start.txt"), "--tables").splitlines()[:3]) + "\n"
        self.assertIsNone(first_parting(tables, vector("tables")))
        for walk in WALKS:
            name = os.path.basename(walk)
            self.assertIsNone(first_parting(port_lines(walk, "--states", "--spans"), vector(name)), name)
        # A fault parts at the line of its first differing frame, the one the check names.
        walk = walk_path("turns.txt")
        theirs = port_lines(walk, "--states", "--spans", "--fault", "remainder-reset")
        line = first_parting(theirs, vector("turns.txt"))
        frame = int(theirs.splitlines()[line - 1].split()[0])
        agreeing = {1: "", 2: "frame 1 agrees; "}.get(frame, f"frames 1 to {frame - 1} agree; ")
        self.assertTrue(check(theirs, walk)[1].startswith(f"{agreeing}frame {frame} "), frame)

    def test_each_table_mistake_parts_at_once(self):
        start = walk_path("start.txt")
        for fault, table, entry in (("column-rounded", "column_angle_table", 2), ("double-sine", "sin_table", 47),
                                    ("no-tangent-exceptions", "tan_table", 582)):
            theirs = port_lines(start, "--tables", "--fault", fault)
            tables = "\n".join(theirs.splitlines()[:3]) + "\n"
            line = first_parting(tables, vector("tables"))
            self.assertEqual(tables.splitlines()[line - 1].split()[0], table, fault)
            status, said = check(theirs, start)
            self.assertEqual(status, 1, said)
            self.assertTrue(said.startswith(f"your {table} differs first at entry {entry} ("), said)


class MalformedLines(unittest.TestCase):
    def test_a_line_that_is_none_of_the_forms_is_where_theirs_differ_named_by_its_number(self):
        walk = walk_path("turns.txt")
        good = tool_lines(walk, "--hashes", "--states").splitlines()
        longest = longest_line_read()
        cases = [
            (["1 zz"], 1, "expected \"K HASH\""),
            (good[:2] + ["3 1234567"], 3, "expected \"K HASH\""),
            (good[:2] + ["5 " + good[2].split()[1]], 3, "frame 5 where frame 3 comes"),
            (good[:1] + ["1 spans 1 2 3"], 2, "a spans line holds K"),
            (good[:1] + ["3 spans " + " ".join(["0 200 1"] * 320)], 2, "frame 3 where frame 2 comes"),
            (good[:1] + ["2 1a2b3c4d 1 2 3"], 2, "the state is not four whole numbers"),
            (good[:1] + ["2 " + good[1].split()[1] + " 1 2 x 4"], 2, "the state is not four whole numbers"),
            # Numbers quoted as written, however long, cut past a stated length.
            (["9" * 30 + " " + good[0].split()[1]], 1, "frame " + "9" * 24 + "... where frame 1 comes"),
            (["1\0 " + good[0].split()[1]], 1, "it holds a NUL byte: the lines are text"),
        ]
        for lines, number, said in cases:
            status, out, err = run([TOOL, "--check", "-", walk], "\n".join(lines) + "\n")
            self.assertEqual((status, err), (1, ""), out)
            self.assertTrue(out.startswith(f"standard input, line {number}: "), out)
            self.assertIn(said, out)
        # A line longer than any the check reads is where they part, said at once.
        for length in (longest + 1, 10_000_000):
            status, out, err = run([TOOL, "--check", "-", walk], good[0] + "\n" + "1" * length + "\n")
            self.assertEqual((status, err), (1, ""), out)
            self.assertEqual(out.strip(), f"standard input, line 2 is longer than {longest} bytes, "
                                          "more than any line of the forms it reads")
        # The longest line the tool writes is well within it.
        spans = tool_lines(walk_path("cap.txt"), "--hashes", "--states", "--spans")
        self.assertLess(max(len(line) for line in spans.splitlines()), longest)

    def test_trouble_is_said_on_standard_error(self):
        status, out, err = run([TOOL, "--check", "/nonexistent/theirs.txt", walk_path("turns.txt")])
        self.assertEqual((status, out), (2, ""))
        self.assertEqual(err, "raymaze_walk: cannot read /nonexistent/theirs.txt: No such file or directory\n")


class EveryFormTheToolWrites(unittest.TestCase):
    def test_is_read_by_the_check(self):
        walk = walk_path("corner-wall.txt")
        frames = len(tool_lines(walk, "--hashes").splitlines())
        for flags in (["--hashes"], ["--states"], ["--spans"], ["--hashes", "--states"], ["--states", "--spans"],
                      ["--hashes", "--spans"], ["--hashes", "--states", "--spans"]):
            self.assertEqual(check(tool_lines(walk, *flags), walk), (0, f"all {frames} frames agree"), flags)

    def test_a_walk_of_one_frame(self):
        with tempfile.TemporaryDirectory() as folder:
            walk = os.path.join(folder, "one.txt")
            with open(walk, "w") as f:
                f.write("U1\n")
            self.assertEqual(check(tool_lines(walk, "--hashes"), walk), (0, "frame 1 agrees"))
            self.assertEqual(check("1 00000000\n", walk)[1].split(":")[0], "frame 1 (keys U)")

    def test_a_step_refused_names_the_step_tried(self):
        with tempfile.TemporaryDirectory() as folder:
            for keys, named in (("D", "the full step back lands at"), ("U", "the full step forward lands at")):
                walk = os.path.join(folder, "walk.txt")
                with open(walk, "w") as f:
                    f.write(keys + "5\n")
                lines = tool_lines(walk, "--states").splitlines()
                k, x, y, heading, remainder = lines[2].split()
                lines[2] = " ".join([k, x, str(int(y) + 7), heading, remainder])
                status, said = check("\n".join(lines), walk)
                self.assertEqual(status, 1)
                self.assertIn("frames 1 to 2 agree; frame 3 (keys " + keys + "): the state differs", said)
                self.assertIn(named, said)
                self.assertNotIn("forward" if keys == "D" else "back", said)

    def test_lines_that_end_early_or_run_on(self):
        walk = walk_path("cap.txt")
        good = tool_lines(walk, "--hashes").splitlines()
        self.assertEqual(check("\n".join(good[:5]), walk)[1], "frames 1 to 5 agree; yours ends after frame 5; the walk has 12 frames")
        status, said = check("\n".join(good + ["13 " + good[-1].split()[1]]), walk)
        self.assertEqual((status, said), (1, "frames 1 to 12 agree; yours has a frame 13; the walk has 12"))
        self.assertEqual(check("\n" + "\n\n".join(good) + "\n\n", walk)[0], 0, "blank lines are passed over")


def help_statuses():
    """The statuses as --help lists them: {status: meaning}, each meaning's words joined by spaces."""
    _, out, _ = run([TOOL, "--help"])
    listed = " ".join(out[out.index("Statuses:"):].split()[1:])
    return {int(n): meaning.strip() for n, meaning in re.findall(r"(?:^| )([0-9]) (.*?)(?= [0-9] |$)", listed)}


class Statuses(unittest.TestCase):
    def test_are_listed_alike_in_the_help_the_manual_page_and_the_docs(self):
        listed = help_statuses()
        self.assertEqual(sorted(listed), [0, 1, 2])
        with open(os.path.join(CHECKOUT, "docs", "ports.md")) as f:
            docs = f.read()
        with open(os.path.join(CHECKOUT, "tools", "walk", "raymaze_walk.1")) as f:
            manual = " ".join(f.read().split())
        for status, meaning in listed.items():
            self.assertIn(f"| {status} | {meaning} |", docs)
            self.assertIn(f".TP .B {status} {meaning}", manual)

    def test_mean_the_same_in_every_mode(self):
        walk, not_a_walk = walk_path("cap.txt"), "U5 X3"
        hashes = tool_lines(walk, "--hashes")
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "out")
            cases = [
                (["--hashes", walk], None, 0), (["--hashes", "-"], not_a_walk, 2),
                (["--states", "--spans", walk], None, 0), (["--states", "-"], not_a_walk, 2),
                (["--lens", "corners", walk], None, 0), (["--lens", "corners", "-"], not_a_walk, 2),
                (["--check", "-", walk], hashes, 0), (["--check", "-", walk], re.sub(r"^1 \S+", "1 00000000", hashes), 1),
                (["--check", "-", walk], "1 zz\n", 1), (["--check", os.path.join(folder, "none"), walk], None, 2),
                (["--check", "-", "-"], hashes, 2),
                (["--version"], None, 0), (["--help"], None, 0), ([walk], None, 2), (["--frames", walk], None, 2),
            ]
            if "--png FILE" in run([TOOL, "--help"])[1]:
                cases += [(["--png", out + ".png", "--gif", out + ".gif", walk], None, 0),
                          (["--png", os.path.join(folder, "none", "x.png"), walk], None, 2),
                          (["--gif", out + ".gif", "-"], not_a_walk, 2)]
            for arguments, given, status in cases:
                got, said, errors = run([TOOL, *arguments], given if given is not None else "")
                self.assertEqual(got, status, f"{arguments}: {said}{errors}")
                # Trouble is said on standard error, by the tool's name; a difference on standard output.
                if status == 2:
                    self.assertTrue(errors.startswith("raymaze_walk: "), f"{arguments}: {errors}")
                if status == 1:
                    self.assertEqual(errors, "", arguments)


class RulesReached(unittest.TestCase):
    def test_every_rule_is_reached_where_the_docs_say(self):
        with open(os.path.join(CHECKOUT, "docs", "ports.md")) as f:
            rows = re.findall(r"^\| `([a-z0-9-]+)` \| .* \| `([a-z-]+\.txt)` \| (\d+) \|$", f.read(), re.M)
        reached = {os.path.basename(w): dict(line.split() for line in tool_lines(w, "--rules").splitlines())
                   for w in WALKS}
        every_rule = list(reached["start.txt"])
        self.assertEqual([rule for rule, _, _ in rows], every_rule, "the table's rules are not the tool's")
        for rule, walk, frame in rows:
            self.assertEqual(reached[walk][rule], frame, f"{walk} no longer reaches {rule} at frame {frame}")
            # The first of the walks, in the table's order, that reaches it.
            order = ["start.txt", "turns.txt", "corners.txt", "corner-wall.txt", "slides.txt", "convex-corner.txt",
                     "cap.txt", "box-edge.txt", "random.txt"]
            self.assertEqual(next(w for w in order if reached[w][rule] != "-"), walk, rule)


class WalksReachWhatTheySay(unittest.TestCase):
    def test_turns(self):
        seen = states(walk_path("turns.txt"))
        self.assertTrue({0, 90, 180, 270} <= {h for _, _, h, _ in seen})
        self.assertEqual({r for _, _, _, r in seen}, {-15, -10, -5, 0, 5, 10, 15})

    def tries(self, name):
        """The try each frame's forward step took, from the places before and after it."""
        out = []
        seen = states(walk_path(name))
        before = (*port.START, 0)
        for after in seen:
            x, y = before[0], before[1]
            angle = after[2]
            tx = x + port.fixed_mul(port.COS[angle], port.MOVE_STEP)
            ty = y - port.fixed_mul(port.SIN[angle], port.MOVE_STEP)
            place = after[:2]
            kind = ("full" if place == (tx, ty) else "x alone" if place == (tx, y) else "y alone" if place == (x, ty)
                    else "none")
            both_free = port.position_is_free(tx, y) and port.position_is_free(x, ty)
            out.append((kind, both_free))
            before = after
        return out

    def test_slides(self):
        kinds = {kind for kind, _ in self.tries("slides.txt")}
        self.assertTrue({"x alone", "y alone", "none"} <= kinds, kinds)

    def test_the_convex_corner(self):
        self.assertIn(("x alone", True), self.tries("convex-corner.txt"))

    def test_the_cap(self):
        lines = tool_lines(walk_path("cap.txt"), "--spans").splitlines()
        heights = [int(b) - int(t) for line in lines for t, b in zip(line.split()[2::3], line.split()[3::3])]
        self.assertIn(200, heights)

    def test_corners_of_both_kinds(self):
        """Each frame's rays, walked again here with a note of every crossing exactly on a grid
        corner: the column walk's on a horizontal line, the row walk's on a vertical one, each
        way along its axis."""
        kinds = set()
        for x, y, heading, _ in states(walk_path("corners.txt")):
            for column in range(320):
                angle = (port.COLUMN_ANGLE[column] + 10 * heading) % 3600
                kinds |= corner_crossings(x, y, angle)
        self.assertEqual(kinds, {("column walk", -1), ("column walk", 1), ("row walk", -1), ("row walk", 1)})


def corner_crossings(x, y, angle):
    """The kinds of exact corner crossing on a ray's walk to its wall, as (walk, its step along
    the other axis), with the port's own set-up."""
    T, ONE, fraction, cell_of, fixed_mul = port.TAN, port.ONE, port.fraction, port.cell_of, port.fixed_mul
    quadrant = angle // 900
    step_x, step_y = (1, -1) if quadrant == 0 else (-1, -1) if quadrant == 1 else (-1, 1) if quadrant == 2 else (1, 1)
    column_slope = step_y * T[[angle, 1799 - angle, angle - 1800, 3599 - angle][quadrant]]
    row_slope = step_x * T[[899 - angle, angle - 900, 2699 - angle, angle - 2700][quadrant]]
    cross_y = y + fixed_mul(column_slope, ONE - fraction(x) if step_x > 0 else fraction(x))
    cross_x = x + fixed_mul(row_slope, ONE - fraction(y) if step_y > 0 else fraction(y))
    next_column, next_row = cell_of(x) + step_x, cell_of(y) + step_y
    found = set()
    while True:
        column_walk = cell_of(cross_y) > next_row if step_y < 0 else cell_of(cross_y) < next_row
        if column_walk:
            if fraction(cross_y) == 0:
                found.add(("column walk", step_y))
            if port.MAP[cell_of(cross_y) * 16 + next_column]:
                return found
            next_column += step_x
            cross_y += column_slope
        else:
            if fraction(cross_x) == 0:
                found.add(("row walk", step_x))
            if port.MAP[next_row * 16 + cell_of(cross_x)]:
                return found
            next_row += step_y
            cross_x += row_slope


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main(verbosity=2)
