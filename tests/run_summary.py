#!/usr/bin/env python3
"""The end of a test run, in a few lines: how many tests passed, failed and were skipped, each
browser suite's engine and version with its cases passed and skipped and why, and where the
whole log is.

    run_summary.py BUILD_FOLDER
"""
import collections
import os
import re
import sys


def blocks(log):
    """Each test's name, the lines of its output, and how it ended, as ctest's log keeps them."""
    name, lines, pending = None, [], False
    for line in log.splitlines():
        started = re.match(r"^\d+/\d+ Testing: (.*)$", line)
        if started:
            name, lines = started.group(1), []
            continue
        ended = re.match(r"^Test (Passed|Failed|Skipped|Not Run|Pass Reason|Fail Reason)", line)
        if ended and name is not None:
            how = ended.group(1).lower()
            if how == "pass reason":
                # What made it pass comes on the next line: a skip is said there too.
                pending = True
                continue
            yield name, lines, {"fail reason": "failed"}.get(how, how)
            name = None
            continue
        if name is not None and pending:
            yield name, lines, "skipped" if line.startswith("Skip regular expression") else "passed"
            name, pending = None, False
            continue
        if name is not None:
            lines.append(line)


# How run.py says that an engine is not here, and why.
SKIPPED_ENGINE = re.compile(r"^web tests: [a-z]+ skipped: (.*)$")


def suite_counts(lines):
    """One file of a browser suite: its engine (None where it does not say), and its cases run
    and failed as unittest counts them, with the skips' reasons."""
    engine = next((line.removeprefix("web tests: ") for line in lines if line.startswith("web tests: ")
                   and "console" not in line), None)
    reasons = collections.Counter()
    for line in lines:
        # unittest quotes a reason as Python does a string: in double quotes if it holds a '.
        skipped = re.search(r"\.\.\. skipped (['\"])(?:[a-z]+: )?(.*)\1$", line)
        if skipped:
            reasons[skipped.group(2)] += 1
    ran = next((int(m.group(1)) for m in map(re.compile(r"^Ran (\d+) tests? in").match, lines) if m), 0)
    end = next((line for line in reversed(lines) if re.match(r"^(OK|FAILED)\b", line)), "")
    failed = sum(int(n) for n in re.findall(r"(?:failures|errors)=(\d+)", end))
    return engine, ran, failed, reasons


def count(n, thing):
    return f"{n} {thing}" + ("" if n == 1 else "s")


def suite_words(files):
    """A browser suite, from its files' (how each ended, its lines): how it ended, the engine,
    its cases passed, failed and skipped, and the skips' reasons."""
    ends = {how for how, _ in files}
    how = "failed" if "failed" in ends else "skipped" if ends == {"skipped"} else "passed"
    counted = [suite_counts(lines) for _, lines in files]
    engine = next((engine for engine, *_ in counted if engine is not None), "engine not said")
    ran = sum(ran for _, ran, _, _ in counted)
    failed = sum(failed for _, _, failed, _ in counted)
    reasons = sum((reasons for *_, reasons in counted), collections.Counter())
    skipped = sum(reasons.values())
    words = f"{engine}: {count(ran, 'case')} in {count(len(files), 'file')}, {ran - failed - skipped} passed"
    if failed:
        words += f", {failed} failed"
    if skipped:
        words += f", {skipped} skipped"
    return how, words, reasons


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: run_summary.py BUILD_FOLDER")
    path = os.path.join(sys.argv[1], "Testing", "Temporary", "LastTest.log")
    try:
        with open(path, errors="replace") as f:
            log = f.read()
    except OSError as error:
        sys.exit(f"raymaze: no test log to sum up: {path}: {error.strerror}")
    ended = collections.Counter()
    failed, suites = [], collections.defaultdict(list)
    for name, lines, how in blocks(log):
        if how == "passed" and any(SKIPPED_ENGINE.match(line) for line in lines):
            how = "skipped"  # ctest's log says "Passed" of a test skipped by its status
        ended[how] += 1
        if how == "failed":
            failed.append(name)
        if name.startswith("WebPage.In"):
            suites[name.split("/")[0]].append((how, lines))
    print(f"raymaze: {sum(ended.values())} tests: {ended['passed']} passed, {ended['failed']} failed, "
          f"{ended['skipped'] + ended['not run']} skipped")
    for name, files in sorted(suites.items()):
        how, words, reasons = suite_words(files)
        if how == "skipped":
            why = next(SKIPPED_ENGINE.match(line).group(1) for line in files[0][1] if SKIPPED_ENGINE.match(line))
            print(f"  {name}: skipped, {why}")
            continue
        print(f"  {name}, {how}: {words}")
        for reason, count in reasons.most_common():
            print(f"      {count} skipped: {reason}")
    for name in failed:
        print(f"  failed: {name}")
    print(f"  the whole log: {path}")


if __name__ == "__main__":
    main()
