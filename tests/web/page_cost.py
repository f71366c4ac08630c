"""What the page costs as a visitor's browser runs it here: every Chromium process's share of a
core over 5 s standing still and over 5 s with Left held, by kind of process. A measurement,
printed; it judges nothing.

    page_cost.py --site BUILD-WEB --frame-tool FRAME_TOOL --walk-tool WALK_TOOL
                 --facts FACTS_JSON --docs DOCS
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import run  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402


def measure(browser):
    driver = browser.driver
    driver.get(browser.url)
    harness.wait_for(lambda: driver.execute_script("return window.raymazePage && raymazePage.frames > 2"), 20,
                     "the first frames")
    shares = {}
    for name, key in (("standing still", None), ("turning", Keys.ARROW_LEFT)):
        if key is not None:
            ActionChains(driver).key_down(key).perform()
        time.sleep(2)
        before, began = harness.chromium_seconds(browser.chromedriver.pid), time.monotonic()
        time.sleep(5)
        after, elapsed = harness.chromium_seconds(browser.chromedriver.pid), time.monotonic() - began
        if key is not None:
            ActionChains(driver).key_up(key).perform()
        shares[name] = {kind: (after[kind] - before.get(kind, 0)) / elapsed for kind in after}
    for name, share in shares.items():
        parts = ", ".join(f"{kind} {100 * value:.1f} %" for kind, value in sorted(share.items()) if value >= 0.0005)
        print(f"page cost, {name}: {100 * sum(share.values()):.1f} % of a core ({parts})")


def main():
    args = run.arguments(__doc__)
    harness.prepare(args)
    browser = harness.Browser()
    try:
        measure(browser)
    finally:
        browser.stop()


if __name__ == "__main__":
    main()
