#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The web page's figures in headless Chromium: the first frame after the page
# starts loading, a typed character to its cells on the canvas, the size of
# qwell.wasm and qwell.js (plain and gzipped), and the page's memory after
# a 4 MB text is imported. Prints the figures; asserts nothing.
#   web_figures.py PAGE_FOLDER [RUNS]
# The page folder is what `scripts/web.sh --out DIR` builds.
import gzip
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = sys.argv[1]
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 10


def size(name):
    with open(os.path.join(PAGE, name), "rb") as f:
        data = f.read()
    return len(data), len(gzip.compress(data, 9))


with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
server = subprocess.Popen(
    [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port), "-d", PAGE],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
work = tempfile.mkdtemp(prefix="qwell-web-figures-")
options = webdriver.ChromeOptions()
for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
                 "--window-size=1400,1000", "--enable-precise-memory-info"]:
    options.add_argument(argument)
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                          options=options)


def until(script, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.02)
    raise SystemExit(f"timed out waiting for: {script}")


def on_screen(text, seconds=60):
    until(f"return QwellPage.screenText().indexOf({text!r}) >= 0", seconds)


try:
    end = time.monotonic() + 30
    while time.monotonic() < end:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            time.sleep(0.05)
    first_frames, keys = [], []
    for _ in range(RUNS):
        driver.get(f"http://127.0.0.1:{port}/index.html?test=1")
        first_frames.append(until("return QwellPage.figures.firstFrame"))
        on_screen("YOU  :")
        driver.find_element(By.ID, "screen").click()
        ActionChains(driver).send_keys("the quick brown fox").perform()
        until("return QwellPage.figures.keyToPaint.length >= 19")
        keys.extend(driver.execute_script("return QwellPage.figures.keyToPaint"))
        driver.execute_script("QwellPage.setLeavingAsks(false)")

    # 4 MB of text that keeps learning, into the browser's folder, imported.
    driver.execute_script("""
        var words = ['the', 'cat', 'sat', 'on', 'a', 'mat', 'dog', 'ran', 'far', 'away'];
        var lines = [], size = 0, n = 1;
        while (size < 4 << 20) {
          var line = [];
          for (var i = 0; i < 9; ++i) { n = n * 1103515245 + 12345 & 0x7fffffff; line.push(words[n % 10]); }
          var text = line.join(' ') + '.\\n';
          lines.push(text); size += text.length;
        }
        FS.writeFile(QwellPage.folder + '/corpus.txt', lines.join(''));""")
    ActionChains(driver).key_down(Keys.ALT).send_keys("i").key_up(Keys.ALT).perform()
    on_screen("Import Text File...")
    ActionChains(driver).send_keys("i").perform()
    on_screen("File Open")
    ActionChains(driver).send_keys("corpus.txt", Keys.ENTER).perform()
    on_screen("Imported text from the file successfully.", 300)
    driver.execute_cdp_cmd("Performance.enable", {})
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    metrics = {m["name"]: m["value"] for m in metrics}
    wasm = driver.execute_script("return HEAPU8.length")
    js_heap = metrics.get("JSHeapUsedSize", 0)

    wasm_size, wasm_gzip = size("qwell.wasm")
    js_size, js_gzip = size("qwell.js")
    print(f"first frame after the page starts loading: median {statistics.median(first_frames):.0f} ms "
          f"(min {min(first_frames):.0f}, max {max(first_frames):.0f}, {RUNS} loads)")
    print(f"a typed character to its cells on the canvas: median {statistics.median(keys):.2f} ms, "
          f"max {max(keys):.2f} ms ({len(keys)} keys)")
    print(f"qwell.wasm + qwell.js: {(wasm_size + js_size) / 1e6:.2f} MB "
          f"({wasm_size} + {js_size} bytes), gzipped {(wasm_gzip + js_gzip) / 1e3:.0f} kB")
    print(f"after a 4 MB import: WebAssembly memory {wasm / 2**20:.1f} MiB, "
          f"JavaScript heap {js_heap / 2**20:.1f} MiB, together {(wasm + js_heap) / 2**20:.1f} MiB")
finally:
    driver.quit()
    server.terminate()
    server.wait()
    shutil.rmtree(work, ignore_errors=True)
