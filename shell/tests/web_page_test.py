#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# QWELL's web page in headless Chromium, driven by real key and mouse events
# through the browser's driver: the start-up (banner, prompt, a screen that
# is not blank), one exchange, a drag that selects the reply and Ctrl+Insert
# that copies it, a seeded conversation against plain mode's whole replies,
# a save that the browser's storage refuses, Save Dictionary through the
# File menu against plain mode's bytes (taken out through the page's
# button), Open after a reload, a text and a dictionary brought in through
# the page's button then imported and opened (and the question before one
# replaces another), the About box's picture, Exit asking about unsaved
# changes, and leaving the page asking while the Dictionary holds changes;
# the canvas following the page's size, and the page's message in a
# browser without WebAssembly.
#   web_page_test.py PAGE_FOLDER QWELL_PROGRAM [SCREENSHOT_FOLDER]
# Exits 77 (skipped) when selenium or the browser is missing.
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

try:
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException, WebDriverException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("python3-selenium is not installed: skipped")
    sys.exit(77)

PAGE, PROGRAM = sys.argv[1], os.path.abspath(sys.argv[2])
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
BROWSER = shutil.which("chromium") or "/usr/bin/chromium"
if not os.path.exists(DRIVER) or not os.path.exists(BROWSER):
    print("chromium or chromium-driver is not installed: skipped")
    sys.exit(77)

case = "setting up"


def fail(why):
    print(f"FAIL ({case}): {why}")
    sys.exit(1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


work = tempfile.mkdtemp(prefix="qwell-web-")
downloads = os.path.join(work, "downloads")
os.mkdir(downloads)
port = free_port()
server = subprocess.Popen(
    [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port), "-d", PAGE],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
base = f"http://127.0.0.1:{port}/index.html"


def wait_for_server():
    end = time.monotonic() + 30
    while time.monotonic() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    fail("the page's server did not start")


options = webdriver.ChromeOptions()
options.binary_location = BROWSER
for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + os.path.join(work, "profile"),
                 "--window-size=1400,1000"]:
    options.add_argument(argument)
options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                          "download.prompt_for_download": False})
if os.geteuid() == 0:
    options.add_argument("--no-sandbox")
driver = None


def deadline_loop(seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        yield
        time.sleep(0.05)


def screen():
    return driver.execute_script("return QwellPage.screenText()") or ""


def wait_for(text, seconds=20):
    for _ in deadline_loop(seconds):
        if text in screen():
            return
    fail(f'no "{text}" on the screen:\n{screen()}')


def canvas():
    return driver.find_element(By.ID, "screen")


def keys(*sequence):
    ActionChains(driver).send_keys(*sequence).perform()


def alt(letter):
    ActionChains(driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()


def shot(name):
    if SHOTS:
        driver.save_screenshot(os.path.join(SHOTS, name + ".png"))


def open_page(query="test=1"):
    driver.get(f"{base}?{query}")
    for _ in deadline_loop():
        if driver.execute_script("return typeof QwellPage === 'object'"):
            break
    canvas().click()
    wait_for("YOU  :")


def plain(lines, *arguments, cwd=None):
    return subprocess.run([PROGRAM, *arguments], input="".join(l + "\n" for l in lines),
                          capture_output=True, text=True, cwd=cwd, check=True).stdout


try:
    try:
        driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    except WebDriverException as error:
        print(f"the browser did not start ({error.msg}): skipped")
        sys.exit(77)
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": f"http://127.0.0.1:{port}",
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})

    case = "start-up"
    wait_for_server()
    open_page()
    text = screen()
    for expected in ["QWELL  -  a companion that learns how you talk", "File  Dictionary  Import  Help",
                     "Allocating Dictionary  [................]"]:
        if expected not in text:
            fail(f'no "{expected}":\n{text}')
    colours = driver.execute_script("""
        var c = document.getElementById('screen');
        var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var seen = new Set();
        for (var i = 0; i < d.length; i += 4 * 97) seen.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
        return seen.size;""")
    if colours < 4:
        fail(f"the canvas shows {colours} colours")
    if driver.title != "QWELL PC":
        fail(f"the page's title is {driver.title!r}, not the main window's caption")
    shot("start-up")

    case = "the canvas follows the page in whole cells"

    def columns():
        return len(screen().split("\n")[0])

    wide = columns()
    driver.set_window_size(520, 420)
    for _ in deadline_loop():
        if columns() != wide:
            break
    else:
        fail(f"the screen stayed {wide} columns wide")
    fit = driver.execute_script("""
        var c = document.getElementById('screen'), stage = document.getElementById('stage');
        return [c.width, c.height, stage.clientWidth * devicePixelRatio,
                stage.clientHeight * devicePixelRatio];""")
    rows = len(screen().rstrip("\n").split("\n"))
    scale = fit[0] // (columns() * 8)
    # Whole cells, as many as the page holds up to the main window's largest
    # size (81 by 28), which it then fills maximized.
    if scale < 1 or fit[0] != columns() * 8 * scale or fit[1] != rows * 16 * scale or \
            (columns() < 81 and fit[2] - fit[0] >= 8 * scale) or \
            (rows < 28 and fit[3] - fit[1] >= 16 * scale):
        fail(f"a canvas of {fit[0]}x{fit[1]} for {columns()}x{rows} cells in {fit[2]}x{fit[3]}")
    if "[▼][↕][×]" not in screen().split("\n")[0]:
        fail("the main window does not fill the canvas maximized:\n" + screen())
    driver.set_window_size(1400, 1000)
    for _ in deadline_loop():
        if columns() == 81:
            break
    else:
        fail(f"the screen is {columns()} columns wide on a large page, not the window's 81")

    case = "one exchange"
    keys("hello world", Keys.ENTER)
    wait_for("QWELL: Hello world.")

    case = "a drag selects the reply, Ctrl+Insert copies it"
    rows = screen().split("\n")
    row = next(i for i, line in enumerate(rows) if "QWELL: Hello world." in line)
    column = rows[row].index("QWELL: Hello world.")
    box = driver.execute_script("""
        var c = document.getElementById('screen'), r = c.getBoundingClientRect();
        return [r.width, r.height, r.width / (c.width / 8)];""")  # one cell's width in CSS px

    def at(cell_column):
        cell = box[2]
        return (int((cell_column + 0.5) * cell - box[0] / 2),
                int((row + 0.5) * cell * 2 - box[1] / 2))

    ActionChains(driver).move_to_element_with_offset(canvas(), *at(column)) \
        .click_and_hold().move_to_element_with_offset(canvas(), *at(column + 10)) \
        .move_to_element_with_offset(canvas(), *at(column + 18)).release().perform()
    ActionChains(driver).key_down(Keys.CONTROL).send_keys(Keys.INSERT).key_up(Keys.CONTROL).perform()
    copied = None
    for _ in deadline_loop(10):
        copied = driver.execute_async_script("""
            var done = arguments[0];
            navigator.clipboard.readText().then(done, function (e) { done(String(e)); });""")
        if copied == "QWELL: Hello world.":
            break
    else:
        fail(f"the clipboard holds {copied!r}")

    case = "About box"
    alt("h")
    wait_for("About QWELL...")
    keys("a")
    wait_for("Hello, and welcome!")
    tiles = [ch for ch in screen() if 0xF0000 <= ord(ch) < 0xF0000 + 8 * 32 * 64]
    if len(tiles) < 8:
        fail("no picture in the About box")
    shot("about")
    keys(Keys.ENTER)
    wait_for("YOU  :")

    case = "a save the browser's storage refuses"
    driver.execute_script("""
        window.keptGetDB = IDBFS.getDB;
        IDBFS.getDB = function (name, done) { done({name: 'QuotaExceededError'}); };""")
    alt("f")
    wait_for("Save Dictionary...")
    keys("s")
    wait_for("File Save As")
    keys("full", Keys.ENTER)
    wait_for("The dictionary could not be saved.")
    wait_for("The disk is full.")
    keys(Keys.ENTER)
    driver.execute_script("IDBFS.getDB = window.keptGetDB")

    case = "Save Dictionary"
    # A file that another tab of the page kept meanwhile: this tab's save
    # must leave it in the browser's storage.
    stored = driver.execute_async_script("""
        var done = arguments[0];
        IDBFS.getDB(QwellPage.folder, function (error, db) {
          if (error) return done(String(error));
          var t = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          t.oncomplete = function () { done('stored'); };
          t.objectStore(IDBFS.DB_STORE_NAME).put(
              {timestamp: new Date(), mode: 33188, contents: new Uint8Array([1, 2])},
              QwellPage.folder + '/elsewhere.dic');
        });""")
    if stored != "stored":
        fail(f"the other tab's file could not be stored: {stored}")
    alt("f")
    wait_for("Save Dictionary...")
    keys("s")
    wait_for("File Save As")
    shot("save-dialog")
    keys("talk", Keys.ENTER)
    wait_for("Dictionary saved successfully.")
    keys(Keys.ENTER)
    driver.find_element(By.ID, "take-out").click()
    driver.find_element(By.XPATH, "//div[@id='take-out-list']/button[text()='talk.dic']").click()
    saved = os.path.join(downloads, "talk.dic")
    for _ in deadline_loop():
        if os.path.exists(saved) and not os.path.exists(saved + ".crdownload"):
            break
    else:
        fail(f"nothing was taken out: {os.listdir(downloads)}")
    plain(["hello world"], "--save", "plain.dic", cwd=work)
    with open(saved, "rb") as a, open(os.path.join(work, "plain.dic"), "rb") as b:
        if a.read() != b.read():
            fail("the dictionary taken out differs from plain mode's")

    case = "Open after a reload"
    driver.execute_script("QwellPage.setLeavingAsks(false)")
    open_page()
    alt("f")
    wait_for("Open Dictionary...")
    keys("o")
    wait_for("talk.dic")
    wait_for("elsewhere.dic")
    if "full.dic" in screen():
        fail("the save the browser refused is there after a reload")
    shot("open-dialog")
    keys("talk.dic", Keys.ENTER)
    wait_for("Dictionary loaded successfully.")
    keys(Keys.ENTER)

    case = "Bring a file in"
    # Files on the person's disk, brought in through the button's file input
    # (as the file chooser fills it), then imported and opened by the
    # program's own dialogs.
    disk = os.path.join(work, "disk")
    os.mkdir(disk)
    with open(os.path.join(disk, "story.txt"), "w") as f:
        f.write("The zebra grazed by the river.\n")
    plain(["the quokka smiled at the wombat"], "--save", "quokka.dic", cwd=disk)
    picker = driver.find_element(By.ID, "bring-in-file")
    picker.send_keys(os.path.join(disk, "story.txt") + "\n" + os.path.join(disk, "quokka.dic"))
    for _ in deadline_loop():
        if driver.find_element(By.ID, "note").text == \
                "quokka.dic is in QWELL's folder: open or import it from the File menu.":
            break
    else:
        fail(f"the page says {driver.find_element(By.ID, 'note').text!r}")
    canvas().click()
    alt("i")
    wait_for("Import Text File...")
    keys("i")
    wait_for("story.txt")
    keys("story.txt", Keys.ENTER)
    wait_for("Imported text from the file successfully.")
    keys(Keys.ENTER)
    alt("d")
    wait_for("Brief List...")
    keys("b")
    wait_for("QWELL's Vocabulary List")
    wait_for("zebra")
    keys(Keys.ENTER)
    alt("f")
    wait_for("Open Dictionary...")
    keys("o")
    wait_for("quokka.dic")
    keys("quokka.dic", Keys.ENTER)
    wait_for("REPLACE CURRENT DICTIONARY?")
    keys("y")
    wait_for("Dictionary loaded successfully.")
    keys(Keys.ENTER)
    alt("d")
    wait_for("Brief List...")
    keys("b")
    wait_for("QWELL's Vocabulary List")
    wait_for("wombat")
    if "zebra" in screen():
        fail("the opened dictionary still knows the imported text:\n" + screen())
    keys(Keys.ENTER)

    case = "Bring a file in asks before replacing one"
    newer = os.path.join(disk, "newer")
    os.mkdir(newer)
    plain(["a different dictionary"], "--save", "quokka.dic", cwd=newer)

    def kept_bytes():
        return bytes(driver.execute_script(
            "return Array.from(FS.readFile(QwellPage.folder + '/quokka.dic'))"))

    with open(os.path.join(disk, "quokka.dic"), "rb") as f:
        first = f.read()
    with open(os.path.join(newer, "quokka.dic"), "rb") as f:
        second = f.read()
    for answer, expected in [("dismiss", first), ("accept", second)]:
        picker.send_keys(os.path.join(newer, "quokka.dic"))
        try:
            question = WebDriverWait(driver, 20, 0.05).until(expected_conditions.alert_is_present())
        except TimeoutException:
            fail("bringing in a file of the same name does not ask")
        if question.text != "Replace quokka.dic?":
            fail(f"the page asks {question.text!r}")
        getattr(question, answer)()
        for _ in deadline_loop():
            if kept_bytes() == expected:
                break
        else:
            fail(f"after the answer {answer}, the folder holds another quokka.dic")

    case = "Tab stays in the canvas; a paste is typed"
    keys(Keys.TAB)
    if driver.execute_script("return document.activeElement.id") != "screen":
        fail("Tab left the canvas")
    written = driver.execute_async_script("""
        var done = arguments[0];
        navigator.clipboard.writeText('pasted words').then(
            function () { done('written'); }, function (e) { done(String(e)); });""")
    if written != "written":
        fail(f"the clipboard could not be written: {written}")
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
    wait_for("YOU  : pasted words")
    keys(Keys.BACKSPACE * len("pasted words"))

    case = "a seeded conversation"
    seed = 7
    # Lines whose replies run from a few words to three rows of the window,
    # one of them filling its row to the last column.
    lines = [f"the {w} sat on the {v} mat and the {w}" for w, v in
             zip(["cat", "dog", "bird", "fox", "cow"] * 4, ["red", "old", "big", "wet"] * 5)]
    replies = [l for l in plain(lines, "--seed", str(seed)).splitlines() if l.startswith("QWELL: ")]
    if len(replies) != len(lines):
        fail(f"plain mode gave {len(replies)} replies to {len(lines)} lines")
    width = columns() - 1  # the conversation's, left of its scroll bar
    if max(map(len, replies)) <= 2 * width or width not in map(len, replies):
        fail("plain mode's replies no longer wrap over three rows and fill one row exactly")

    def conversation():
        # The conversation's rows are those that end in the window's vertical
        # scroll bar. The window wraps a line at its last column, so a row
        # that starts with neither speaker goes on the line above it.
        said = []
        for row in screen().split("\n"):
            if not row or row[-1] not in "▲█░▼":
                continue
            text = row[:-1]
            if said and not text.startswith(("YOU  :", "QWELL:")):
                said[-1] += text
            else:
                said.append(text)
        return [line.rstrip() for line in said]

    driver.execute_script("QwellPage.setLeavingAsks(false)")
    open_page(f"seed={seed}&test=1")
    for line, reply in zip(lines, replies):
        keys(line, Keys.ENTER)
        exchange = ["YOU  : " + line, reply, "YOU  :"]
        for _ in deadline_loop():
            if conversation()[-3:] == exchange:
                break
        else:
            fail(f"plain mode's exchange {exchange}, the page's {conversation()[-3:]}")

    case = "Exit with unsaved changes"
    alt("f")
    wait_for("Exit")
    keys("x")
    wait_for("Save the changes to the Dictionary?")
    shot("exit-question")
    keys("n")
    for _ in deadline_loop():
        if driver.find_element(By.ID, "ended").is_displayed():
            break
    else:
        fail("the page does not say that QWELL has ended")
    if driver.execute_script("return QwellPage.leavingAsks()"):
        fail("the page still asks before it is left")

    case = "leaving with unsaved changes"
    open_page()
    keys("hello there", Keys.ENTER)
    wait_for("QWELL: Hello there.")
    # The browser's driver answers its own question when it leaves a page,
    # so the page's answer is read from the event itself.
    held = driver.execute_script("""
        var e = new Event('beforeunload', {cancelable: true});
        window.dispatchEvent(e);
        return e.defaultPrevented;""")
    if not held:
        fail("leaving the page does not ask")
    case = "a browser without WebAssembly"
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                           {"source": "delete window.WebAssembly;"})
    driver.get(base)
    for _ in deadline_loop():
        if driver.find_element(By.ID, "no-wasm").is_displayed():
            break
    else:
        fail("no message where WebAssembly is missing")
    print("web page: all cases passed")
finally:
    if driver:
        driver.quit()
    server.terminate()
    server.wait()
    shutil.rmtree(work, ignore_errors=True)
