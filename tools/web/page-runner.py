#!/usr/bin/env python3
"""Serves the built page and plays scenarios in it with headless Chromium.

  page-runner.py PAGE_DIR OUT_DIR NAME=QUERY [NAME=QUERY ...]

Each NAME=QUERY opens PAGE_DIR/index.html?QUERY&report=1 in a fresh headless
Chromium with a profile of its own (so an empty save), waits for the page to post
its verdict (a `then=` in the query plays on after a reload of the page first, on
the same save), writes the pictures the scenario took to OUT_DIR/NAME-<file>.png and
its output to OUT_DIR/NAME.log, and prints one line per run (HW_WEB_PARALLEL browsers at
once, 2 by default). Exit status 1 when a run failed or timed out. The page's server is this script's; nothing else is run.
"""
import base64
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time

TIMEOUT = float(os.environ.get("HW_WEB_TIMEOUT", "1500"))
PARALLEL = int(os.environ.get("HW_WEB_PARALLEL", "2"))  # browsers at once
CHROMIUM = os.environ.get("HW_CHROMIUM", "chromium")
# What draws the page's WebGL: Mesa's llvmpipe through ANGLE's GL backend, the
# renderer the native game gets on this machine, or Chromium's own software
# renderer (HW_WEB_RASTER=swiftshader), about three times slower here.
RASTER = {"swiftshader": ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
          "llvmpipe": ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"]}
FLAGS = ["--headless=new", "--enable-logging=stderr", "--v=0", *RASTER[os.environ.get("HW_WEB_RASTER", "llvmpipe")],
         "--no-sandbox", "--window-size=1280,720", "--no-first-run", "--mute-audio",
         "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
         "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"]


class Reports:
    """The verdicts the pages posted, by run."""

    def __init__(self):
        self.cond = threading.Condition()
        self.items = {}

    def add(self, item):
        with self.cond:
            self.items.setdefault(item.get("run"), []).append(item)
            self.cond.notify_all()

    def wait(self, run, count, deadline):
        with self.cond:
            while len(self.items.get(run, [])) < count:
                left = deadline - time.time()
                if left <= 0:
                    return None
                self.cond.wait(left)
            return self.items[run][count - 1]


def serve(page_dir, reports):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=page_dir, **k)

        def log_message(self, *a):
            pass

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            if self.path == "/report":
                reports.add(json.loads(body))
            self.send_response(204)
            self.end_headers()

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True

    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def play(port, out_dir, reports, name, query):
    """One run in a browser of its own; returns (passed, the line to print)."""
    hops = 1 + query.count("then=")
    url = f"http://127.0.0.1:{port}/index.html?{query}&run={name}&report=1"
    started = time.time()
    profile = tempfile.mkdtemp(prefix="hw-web-profile-")
    log = open(os.path.join(out_dir, name + ".chromium.log"), "w")
    browser = subprocess.Popen([CHROMIUM, *FLAGS, f"--user-data-dir={profile}", url],
                               stdout=log, stderr=subprocess.STDOUT)
    result = None
    try:
        for hop in range(hops):
            result = reports.wait(name, hop + 1, started + TIMEOUT)
            if result is None:
                break
            write_result(out_dir, name, result)
            if not result["pass"]:
                break
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
            browser.wait()
        log.close()
        shutil.rmtree(profile, ignore_errors=True)
    took = time.time() - started
    if result is None:
        return False, f"FAIL {name}: no verdict from the page within {TIMEOUT:.0f} s"
    first = result.get("firstFrameMs")
    extra = f", first frame at {first / 1000:.2f} s" if first else ""
    return result["pass"], f"{result['line']} ({name}, {took:.1f} s{extra})"


def main():
    page_dir, out_dir, runs = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    reports = Reports()
    server = serve(page_dir, reports)
    port = server.server_address[1]
    results = {}
    lock = threading.Lock()
    pending = [run.split("=", 1) for run in runs]

    def worker():
        while True:
            with lock:
                if not pending:
                    return
                name, query = pending.pop(0)
            passed, line = play(port, out_dir, reports, name, query)
            with lock:
                results[name] = passed
                print(line, flush=True)

    threads = [threading.Thread(target=worker) for _ in range(max(1, PARALLEL))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    server.shutdown()
    return 0 if len(results) == len(runs) and all(results.values()) else 1


def write_result(out_dir, name, result):
    tag = name + "-" + os.path.splitext(os.path.basename(result["scenario"]))[0]
    with open(os.path.join(out_dir, tag + ".log"), "w") as f:
        f.write(result["line"] + "\n")
        f.write(json.dumps({k: result.get(k) for k in ("firstFrameMs", "saves")}) + "\n")
        f.write("\n".join(result.get("output", [])) + "\n")
    for file, data in result.get("shots", {}).items():
        with open(os.path.join(out_dir, file), "wb") as f:
            f.write(base64.b64decode(data))


if __name__ == "__main__":
    sys.exit(main())
