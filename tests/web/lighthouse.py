"""What Lighthouse, pinned by tests/web/package-lock.json, makes of the built page: its four
scores on the mobile preset (its default: a phone's screen, a slow network and a slow CPU,
simulated), the layout shift, and every audit that costs a score, with what it found.

    tests/web/with-python lighthouse.py BUILD [--runs N]

The page is served on 127.0.0.1 as a static host serves it, text and WebAssembly compressed;
the headless Chromium the tests use keeps its profile and caches in a temporary folder it
removes. Each
score is the median of the runs. Prints a report; the status is 0 unless Lighthouse could not
run.
"""
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

import run
import harness

GOAL = 0.95
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")


class CompressingHandler(harness.QuietHandler):
    """The page's files, text ones and the WebAssembly gzip-compressed for a client that takes
    it, as a host would."""

    def send_head(self):
        path = self.translate_path(self.path)
        wanted = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wanted or not os.path.isfile(path) or not path.endswith((".html", ".js", ".css", ".wasm", ".txt")):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def lighthouse(url, cli, chromium, node):
    """One Lighthouse run on url: its JSON report."""
    home = tempfile.mkdtemp(prefix="raymaze-lighthouse-")
    try:
        report = os.path.join(home, "report.json")
        flags = ["--headless=new", "--disable-gpu", "--no-first-run", f"--user-data-dir={os.path.join(home, 'profile')}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        done = subprocess.run([node, cli, url, "--quiet", "--output=json", f"--output-path={report}",
                               "--chrome-flags=" + " ".join(flags)],
                              env=dict(harness.browser_home(home), CHROME_PATH=chromium),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        if done.returncode != 0 or not os.path.exists(report):
            sys.exit(f"lighthouse: {cli} failed with status {done.returncode}:\n{done.stdout[-2000:]}")
        with open(report) as f:
            return json.load(f)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def shortfalls(report):
    """Each audit that costs its category a score: its title, score and what it found."""
    audits = report["audits"]
    for name in CATEGORIES:
        for ref in report["categories"][name]["auditRefs"]:
            audit = audits[ref["id"]]
            if ref["weight"] > 0 and audit.get("score") is not None and audit["score"] < 1:
                yield name, audit["title"], audit["score"], audit.get("displayValue", "")


def main():
    sys.argv.insert(1, "--engine=chromium")
    runs = 3
    if "--runs" in sys.argv:
        at = sys.argv.index("--runs")
        runs = int(sys.argv[at + 1])
        del sys.argv[at:at + 2]
    args = run.arguments(__doc__)
    cli = os.path.join(args.node_modules, "lighthouse", "cli", "index.js")
    if not os.path.exists(cli):
        sys.exit(f"lighthouse: {cli} is not there: build the web_audit target first")
    handler = lambda *a, **k: CompressingHandler(*a, directory=args.site, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        reports = [lighthouse(url, cli, args.chromium, args.node) for _ in range(runs)]
    finally:
        server.shutdown()
        server.server_close()
    version = reports[0]["lighthouseVersion"]
    print(f"Lighthouse {version}, mobile preset, {runs} runs, medians (goal {GOAL} each):")
    for name in CATEGORIES:
        scores = [r["categories"][name]["score"] for r in reports]
        median = statistics.median(scores)
        print(f"  {name:15} {median:.2f}  {'meets' if median >= GOAL else 'misses'} the goal  "
              f"(runs: {', '.join(f'{s:.2f}' for s in scores)})")
    shift = statistics.median(r["audits"]["cumulative-layout-shift"]["numericValue"] for r in reports)
    print(f"  layout shift    {shift:.3f}")
    for item in reports[0]["audits"]["layout-shifts"].get("details", {}).get("items", []):
        print(f"    moved: {item['node'].get('selector', '?')}, {item['score']:.3f}")
    median_run = sorted(reports, key=lambda r: r["categories"]["performance"]["score"])[len(reports) // 2]
    found = list(shortfalls(median_run))
    if found:
        print("What costs a score, in the run of the median performance:")
        for name, title, score, shown in found:
            print(f"  {name}: {title}: {score:.2f}{'; ' + shown if shown else ''}")


if __name__ == "__main__":
    main()
