"""The page under an auditor no one here wrote: axe-core, pinned by tests/web/package-lock.json,
finds nothing against WCAG 2.2 AA (and 2.0 and 2.1, A and AA) on the page's states: the start
on a laptop and on a phone, a stop of the tour, and the tour's stop under a lens."""
from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)

RULES = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]


class AuditTest(PageTest):
    def violations(self):
        """What axe-core finds on the page as it stands, a line each: the rule and where."""
        with open(ARGS.axe) as f:
            self.driver.execute_script(f.read())
        self.driver.set_script_timeout(60)
        found = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})"
            "  .then((r) => done(r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))))"
            "  .catch((e) => done(['axe could not run: ' + e]));", RULES)
        return found

    def test_the_page_meets_wcag_22_aa_in_each_state(self):
        for name, (width, height, touch), fragment in (("the start", (1280, 800, False), ""),
                                                       ("the start on a phone", (390, 844, True), ""),
                                                       ("a stop of the tour", (1280, 800, False), "#tour=3"),
                                                       ("the tour's stop under a lens", (1280, 800, False),
                                                        "#tour=3&lens=corners")):
            with self.subTest(state=name):
                self.emulate(width, height, touch)
                self.driver.get("about:blank")
                self.load(self.url + fragment)
                self.driver.execute_script("raymazePage.setPaused(true)")
                self.settle()
                self.assertEqual(self.violations(), [], name)
