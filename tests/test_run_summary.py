"""The run's summary read from a ctest log made up for it: the counts, each browser suite summed
over its files, the skips' reasons, an engine skipped by its status (which ctest's log calls
passed), and the failed tests named."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_summary  # noqa: E402


def block(n, name, output, end):
    """One test as ctest's LastTest.log keeps it."""
    return (f"{n}/9 Testing: {name}\n{n}/9 Test: {name}\nCommand: \"sh\" \"run.py\"\nOutput:\n"
            "----------------------------------------------------------\n"
            f"{output}<end of output>\nTest time =   1.00 sec\n"
            f"----------------------------------------------------------\n{end}\n"
            f"\"{name}\" end time: Jan 04 07:33 UTC\n\n")


def cases(engine, ran, lines, end):
    return f"web tests: {engine}\n" + "".join(line + "\n" for line in lines) + f"Ran {ran} tests in 2.0s\n\n{end}\n"


PASSED, FAILED = "Test Passed.", "Test Failed."
LOG = "".join([
    "Start testing: Jan 04 07:33 UTC\n",
    block(1, "FixedMul.IsTheNearestIntegerEverywhere", "[ OK ]\n", PASSED),
    block(2, "Cells.CoordinateIsTheFloor", "[ FAILED ]\n", FAILED),
    block(3, "WebPage.InFirefox/test_view", cases("firefox 153.9.0", 4, [
        "test_a (test_view.T.test_a) ... ok",
        "test_b (test_view.T.test_b) ... skipped 'firefox: no touch screen to emulate through its driver'",
        "test_c (test_view.T.test_c) ... skipped 'firefox: no touch screen to emulate through its driver'",
        "test_d (test_view.T.test_d) ... skipped \"firefox: Accessibility.getFullAXTree is Chrome's own command\""],
        "OK (skipped=3)"), PASSED),
    block(4, "WebPage.InFirefox/test_walks", cases("firefox 153.9.0", 2, [
        "test_a (test_walks.T.test_a) ... ok",
        "test_b (test_walks.T.test_b) ... FAIL"], "FAILED (failures=1)"), FAILED),
    block(5, "WebPage.InChromium/test_view", cases("chromium 156", 1, ["test_a (test_view.T.test_a) ... ok"], "OK"),
          PASSED),
    block(6, "WebPage.InWebKit/test_view", "web tests: webkit skipped: this machine has no Xvfb (Debian: xvfb)\n",
          PASSED),
    block(7, "WebPage.InWebKit/test_walks", "web tests: webkit skipped: this machine has no Xvfb (Debian: xvfb)\n",
          PASSED),
    "End testing: Jan 04 07:33 UTC\n",
])


class RunSummaryTest(unittest.TestCase):
    def summary(self, log):
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "Testing", "Temporary"))
            with open(os.path.join(build, "Testing", "Temporary", "LastTest.log"), "w") as f:
                f.write(log)
            out = io.StringIO()
            sys.argv = ["run_summary.py", build]
            with contextlib.redirect_stdout(out):
                run_summary.main()
            return out.getvalue().replace(build, "BUILD").splitlines()

    def test_sums_each_suite_over_its_files_and_names_what_failed_or_was_skipped(self):
        self.assertEqual(self.summary(LOG), [
            "raymaze: 7 tests: 3 passed, 2 failed, 2 skipped",
            "  WebPage.InChromium, passed: chromium 156: 1 case in 1 file, 1 passed",
            "  WebPage.InFirefox, failed: firefox 153.9.0: 6 cases in 2 files, 2 passed, 1 failed, 3 skipped",
            "      2 skipped: no touch screen to emulate through its driver",
            "      1 skipped: Accessibility.getFullAXTree is Chrome's own command",
            "  WebPage.InWebKit: skipped, this machine has no Xvfb (Debian: xvfb)",
            "  failed: Cells.CoordinateIsTheFloor",
            "  failed: WebPage.InFirefox/test_walks",
            "  the whole log: BUILD/Testing/Temporary/LastTest.log",
        ])

    def test_a_missing_log_is_said_with_its_path(self):
        sys.argv = ["run_summary.py", "/nonexistent/build"]
        with self.assertRaises(SystemExit) as ended:
            run_summary.main()
        self.assertIn("/nonexistent/build/Testing/Temporary/LastTest.log", str(ended.exception.code))


if __name__ == "__main__":
    unittest.main()
