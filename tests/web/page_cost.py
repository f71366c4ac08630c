"""What the page costs as a visitor's browser runs it here, against its floor: the least a page
can do to show a 320×200 view scaled ×2 that changes every display refresh
(bench/page_floor/index.html). Every Chromium process's share of a core over 5 s standing
still and over 5 s with Left held, for the floor and then the page, in rounds, at a laptop's
screen and a phone's; then the ratios. And when the first frame comes, loaded over http and
from disk. A measurement, printed; it judges nothing.

    page_cost.py --build BUILD [--rounds N] [--sizes 1280x800,390x844]
"""
import argparse
import functools
import http.server
import os
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the checkout
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import run  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

FLOOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench", "page_floor")
SETTLE_S, MEASURE_S = 2, 5


def emulate(driver, width, height):
    touch = width < 600
    driver.execute("executeCdpCommand", {"cmd": "Emulation.setDeviceMetricsOverride", "params": {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch}})
    driver.execute("executeCdpCommand", {"cmd": "Emulation.setTouchEmulationEnabled", "params": {
        "enabled": touch, "maxTouchPoints": 5 if touch else 1}})


def load(driver, url):
    driver.get("about:blank")
    driver.get(url)
    harness.wait_for(lambda: driver.execute_script("return window.raymazePage && raymazePage.frames > 2"), 20,
                     f"the first frames of {url}")


def shares(browser, url):
    """The share of a core, every Chromium process together, standing still and turning."""
    driver = browser.driver
    load(driver, url)
    out = {}
    for name, key in (("still", None), ("turning", Keys.ARROW_LEFT)):
        if key is not None:
            ActionChains(driver).key_down(key).perform()
        time.sleep(SETTLE_S)
        before, began = harness.chromium_seconds(browser.chromedriver.pid), time.monotonic()
        time.sleep(MEASURE_S)
        after, elapsed = harness.chromium_seconds(browser.chromedriver.pid), time.monotonic() - began
        if key is not None:
            ActionChains(driver).key_up(key).perform()
        out[name] = sum(after[kind] - before.get(kind, 0) for kind in after) / elapsed
    return out


def first_frames(browser, url, loads=6):
    """Milliseconds from the start of navigation to the first frame, as the page notes it."""
    out = []
    for _ in range(loads):
        load(browser.driver, url)
        out.append(browser.driver.execute_script(
            "return performance.getEntriesByName('raymaze-first-frame')[0].startTime"))
    return out


def spread(values):
    return f"{min(values):.2f}" if max(values) - min(values) < 0.005 else f"{min(values):.2f}–{max(values):.2f}"


def main():
    extra = argparse.ArgumentParser(add_help=False)
    extra.add_argument("--rounds", type=int, default=3)
    extra.add_argument("--sizes", default="1280x800,390x844")
    mine, rest = extra.parse_known_args()
    sys.argv = [sys.argv[0], *rest]
    args = run.arguments(__doc__)
    harness.prepare(args)
    floor_server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(harness.QuietHandler, directory=os.path.normpath(FLOOR)))
    threading.Thread(target=floor_server.serve_forever, daemon=True).start()
    floor_url = f"http://127.0.0.1:{floor_server.server_address[1]}/index.html"
    browser = harness.Browser()
    try:
        for size in mine.sizes.split(","):
            width, height = map(int, size.split("x"))
            emulate(browser.driver, width, height)
            ratios = {"still": [], "turning": []}
            for round_number in range(1, mine.rounds + 1):
                floor = shares(browser, floor_url)
                page = shares(browser, browser.url)
                for name in ratios:
                    ratios[name].append(page[name] / floor[name])
                print(f"{size} round {round_number}: floor {100 * floor['still']:.1f} % still, "
                      f"{100 * floor['turning']:.1f} % turning; page {100 * page['still']:.1f} % still, "
                      f"{100 * page['turning']:.1f} % turning", flush=True)
            print(f"{size} page / floor: standing still {spread(ratios['still'])}, turning {spread(ratios['turning'])}",
                  flush=True)
        emulate(browser.driver, 1280, 800)
        over_http = first_frames(browser, browser.url)
        from_disk = first_frames(browser, "file://" + os.path.abspath(os.path.join(args.site, "index.html")))
        print("first frame after the start of loading: over http " +
              ", ".join(f"{ms:.0f}" for ms in over_http) + " ms; from disk " +
              ", ".join(f"{ms:.0f}" for ms in from_disk) + " ms")
    finally:
        browser.stop()
        floor_server.shutdown()
        floor_server.server_close()


if __name__ == "__main__":
    main()
