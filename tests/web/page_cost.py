"""What the page costs as a visitor's browser runs it here, against its floor: the least a page
can do to show a 320×200 view scaled ×2 that changes every display refresh
(bench/page_floor/index.html). Every Chromium process's share of a core over 5 s standing
still and over 5 s with Left held, the floor's run and the page's interleaved in rounds, on
each of the four screens the page is laid out for; then each ratio's median over the rounds,
and whether the medians of the odd and the even rounds agree within 0.1 (steady) or not; what
each part the page draws costs while turning, on a screen that holds them all; and
when the first frame comes, loaded over http and from disk. A measurement, printed; it judges
nothing.

    page_cost.py --build BUILD [--rounds N] [--sizes 1280x800,1920x1080,390x844,844x390]
                 [--panels 1280x2400 | none]
"""
import argparse
import functools
import statistics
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


def shares(browser, url, hidden=None, states=(("still", None), ("turning", Keys.ARROW_LEFT))):
    """The share of a core, every Chromium process together, standing still and turning; with
    hidden, a panel's selector, that panel put away (display: none) first."""
    driver = browser.driver
    load(driver, url)
    if hidden is not None:
        driver.execute_script("document.querySelector(arguments[0]).style.display = 'none'", hidden)
    out = {}
    for name, key in states:
        if key is not None:
            ActionChains(driver).key_down(key).perform()
        time.sleep(SETTLE_S)
        before, began = harness.chromium_seconds(browser.service.pid), time.monotonic()
        time.sleep(MEASURE_S)
        after, elapsed = harness.chromium_seconds(browser.service.pid), time.monotonic() - began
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


STEADY = 0.1  # the most the medians of the odd and the even rounds may differ by

# What the page draws as the player moves, by the page's function that draws it, and the page's
# count of its drawings.
PARTS = (("showFrame", "the view", "shown"), ("plans", "the plan and the close-up", "plansDrawn"),
         ("numbers", "the ray's numbers, the frame's steps and the chart", "numbersDrawn"),
         ("showSession", "the status, the timeline, the tour and the lens", "shown"))


def part_costs(browser, url, width, height, seconds=5):
    """What each part the page draws costs while turning, on a screen tall enough that every
    panel is on it and so drawn: the main thread's time in the part's function and all it
    calls, as Chromium's sampling profiler sees it, a second and a drawing."""
    driver = browser.driver
    emulate(driver, width, height)
    load(driver, url)
    cdp = lambda command, **params: driver.execute("executeCdpCommand", {"cmd": command, "params": params})["value"]  # noqa: E731
    ActionChains(driver).key_down(Keys.ARROW_LEFT).perform()
    time.sleep(SETTLE_S)
    cdp("Profiler.enable")
    cdp("Profiler.setSamplingInterval", interval=100)
    counts = "return {" + ", ".join(f"{count}: raymazePage.{count}" for _, _, count in PARTS) + "}"
    before = driver.execute_script(counts)
    cdp("Profiler.start")
    time.sleep(seconds)
    profile = cdp("Profiler.stop")["profile"]
    after = driver.execute_script(counts)
    ActionChains(driver).key_up(Keys.ARROW_LEFT).perform()
    cdp("Profiler.disable")
    # Each node's samples with all below it, counted once for the outermost node of a name.
    nodes = {node["id"]: node for node in profile["nodes"]}
    hits = {}
    for sample in profile["samples"]:
        hits[sample] = hits.get(sample, 0) + 1
    parent = {child: node["id"] for node in profile["nodes"] for child in node.get("children", [])}
    per_sample = (profile["endTime"] - profile["startTime"]) / 1000 / max(1, len(profile["samples"]))  # ms
    spent = {name: 0 for name, _, _ in PARTS}
    for leaf, count in hits.items():
        names, at = set(), leaf
        while at is not None:
            names.add(nodes[at]["callFrame"]["functionName"])
            at = parent.get(at)
        for name in spent:
            if name in names:
                spent[name] += count * per_sample
    for name, what, count in PARTS:
        ms_a_second = spent[name] / seconds
        drawings = (after[count] - before[count]) / seconds
        each = f"{ms_a_second / drawings:.2f} ms a drawing at {drawings:.0f} a second" if drawings else "never drawn"
        print(f"{width}x{height} turning, {what} ({name}): {ms_a_second / 10:.2f} % of a core, {each}", flush=True)


def median_words(values):
    """The median of the ratios, their spread, and whether two halves of the rounds agree."""
    halves = statistics.median(values[0::2]), statistics.median(values[1::2] or values)
    steady = abs(halves[0] - halves[1]) <= STEADY
    return (f"median {statistics.median(values):.2f} (of {min(values):.2f}–{max(values):.2f}; "
            f"the halves' {halves[0]:.2f} and {halves[1]:.2f}: {'steady' if steady else 'not steady'})")


def main():
    extra = argparse.ArgumentParser(add_help=False)
    extra.add_argument("--rounds", type=int, default=5)
    extra.add_argument("--sizes", default="1280x800,1920x1080,390x844,844x390")
    extra.add_argument("--panels", default="1280x2400",
                       help="the screen each part's cost is measured on, or none")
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
        for size in filter(None, mine.sizes.split(",")):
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
            print(f"{size} page / floor: standing still {median_words(ratios['still'])}; "
                  f"turning {median_words(ratios['turning'])}", flush=True)
        if mine.panels != "none":
            part_costs(browser, browser.url, *map(int, mine.panels.split("x")))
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
