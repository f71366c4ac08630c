"""Runs the tests of the page in a real browser of one engine (Chromium, Firefox or WebKit),
file by file in reading order and each file's tests in the order they are written, all in one
browser, which is stopped at the end, pass or fail.

    run.py --build BUILD [--engine chromium|firefox|webkit] [--chromium PATH] [TEST_FILE...]

An engine whose browser or driver this machine lacks is skipped: one line says so, and the
status is 77, which ctest counts as a skip.

BUILD is a build folder of the checkout's with the page, the frame tool, the walk tool and the
program's facts in it; docs/ is the checkout's.
"""
import argparse
import glob
import importlib
import inspect
import os
import shutil
import sys
import unittest

# Reading order: what the page shows, how it is driven, what it explains, how it fits each
# screen, what it says aloud, how it loads, the walks and links it keeps, the tour and its first
# click on a slow CPU, the lenses, the port check, and what the auditors find.
FILES = ["test_view", "test_input", "test_plan", "test_layout", "test_reader", "test_loading", "test_walks",
         "test_links", "test_tour", "test_slow_cpu", "test_lenses", "test_porter", "test_visitor", "test_audit"]


CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def arguments(description=__doc__):
    """The command line every script of the page's tests takes: the build folder, from which
    the rest are found, and the browser."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the build folder: web/page, tests/frame_tool, tools/raymaze_walk, "
                                                      "tests/page-facts.json")
    parser.add_argument("--engine", choices=ENGINES, default="chromium")
    parser.add_argument("--chromium", default=shutil.which("chromium") or shutil.which("chromium-browser"))
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver"))
    parser.add_argument("--firefox", default=shutil.which("firefox-esr") or shutil.which("firefox"))
    parser.add_argument("--node", default=shutil.which("node") or shutil.which("nodejs"))
    parser.add_argument("--webkit-driver", default=shutil.which("WebKitWebDriver"))
    parser.add_argument("--minibrowser", default=next(iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))), None))
    parser.add_argument("files", nargs="*", help="test files to run (default: every one, in reading order)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    args.site = os.path.join(build, "web", "page")
    args.frame_tool = os.path.join(build, "tests", "frame_tool")
    args.walk_tool = os.path.join(build, "tools", "raymaze_walk")
    args.facts = os.path.join(build, "tests", "page-facts.json")
    args.docs = os.path.join(CHECKOUT, "docs")
    args.node_modules = os.path.join(build, "web-audit", "node_modules")
    args.axe = os.path.join(args.node_modules, "axe-core", "axe.min.js")
    for path in (args.site, args.frame_tool, args.walk_tool, args.facts):
        if not os.path.exists(path):
            sys.exit(f"web tests: {path} is not there: build it first")
    missing = [f"{what} ({package})" for what, package, found in ENGINE_NEEDS[args.engine](args) if not found]
    if missing:
        print(f"web tests: {args.engine} skipped: this machine has no {', no '.join(missing)}")
        sys.exit(SKIPPED)
    return args


SKIPPED = 77
ENGINES = ("chromium", "firefox", "webkit")
# What each engine needs, the Debian package (or build target) that brings it, and whether it is here.
ENGINE_NEEDS = {
    "chromium": lambda a: [("chromium", "Debian: chromium", a.chromium),
                           ("chromedriver", "Debian: chromium-driver", a.chromedriver)],
    "firefox": lambda a: [("Firefox", "Debian: firefox-esr", a.firefox), ("node", "Debian: nodejs", a.node),
                          ("puppeteer-core", "the web_audit target",
                           os.path.exists(os.path.join(a.node_modules, "puppeteer-core", "package.json")))],
    "webkit": lambda a: [("WebKitWebDriver", "Debian: webkit2gtk-driver", a.webkit_driver),
                         ("MiniBrowser", "Debian: webkit2gtk-driver", a.minibrowser),
                         ("Xvfb", "Debian: xvfb", shutil.which("Xvfb"))],
}


def in_written_order(module):
    suite = unittest.TestSuite()
    for _, case in inspect.getmembers(module, inspect.isclass):
        if not issubclass(case, unittest.TestCase) or case.__module__ != module.__name__:
            continue
        tests = [(getattr(case, name).__code__.co_firstlineno, name) for name in dir(case) if name.startswith("test_")]
        for _, name in sorted(tests):
            suite.addTest(case(name))
    return suite


def test_files(here):
    """Every test_*.py beside this file, in reading order; one FILES does not place is an error,
    as is a name in FILES with no file."""
    found = sorted(name.removesuffix(".py") for name in os.listdir(here)
                   if name.startswith("test_") and name.endswith(".py"))
    unplaced = [name for name in found if name not in FILES]
    missing = [name for name in FILES if name not in found]
    if unplaced or missing:
        sys.exit("web tests: " + "; ".join(
            ([f"{', '.join(unplaced)} not in run.py's reading order (FILES)"] if unplaced else []) +
            ([f"FILES names {', '.join(missing)}, which {here} does not hold"] if missing else [])))
    return FILES


def main():
    args = arguments()
    here = os.path.dirname(os.path.abspath(__file__))
    # Nothing is written into the checkout: no __pycache__ beside the tests.
    sys.dont_write_bytecode = True
    sys.path.insert(0, here)
    import harness
    harness.prepare(args)
    files = [os.path.basename(name).removesuffix(".py") for name in (args.files or test_files(here))]
    if "test_audit" in files and not os.path.exists(args.axe):
        sys.exit(f"web tests: {args.axe} is not there: build the web_audit target first")
    suite = unittest.TestSuite(in_written_order(importlib.import_module(name)) for name in files)
    harness.BROWSER = harness.Browser()
    print(f"web tests: {args.engine} {harness.BROWSER.version}", flush=True)
    if harness.BROWSER.console() is None:
        print(f"web tests: {args.engine}: the page's console is not read: its driver gives no log", flush=True)
    try:
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        left = harness.BROWSER.stop()
    if left:
        print("The browser left behind: " + ", ".join(left), file=sys.stderr)
    sys.exit(0 if result.wasSuccessful() and not left else 1)


if __name__ == "__main__":
    main()
