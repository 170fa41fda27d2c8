// SPDX-License-Identifier: MIT
// The page around QWELL's canvas: hands the canvas's keys, mouse, wheel and
// pastes to the program in the order they came, lets it paint and wait, and
// keeps the buttons that bring files into the browser's folder and take them
// out. The program calls it through QwellPage; nothing is loaded from
// elsewhere.
"use strict";

var QwellPage = (function () {
  var KIND = {
    keyDown: 0, keyUp: 1, mouseDown: 2, mouseUp: 3, mouseMove: 4, wheel: 5, paste: 6,
    focusLost: 7, resize: 8,
  };
  var MOST_QUEUED = 4096;        // a page that sends more than this waits for QWELL
  var LONGEST_PASTE = 65536;     // characters, as in the terminal
  var LARGEST_FILE = 64 << 20;   // bytes a file brought in may have

  var queue = [];
  var waiter = null;
  var canvas = null;
  var context = null;
  var stage = null;
  var screenText = "";
  var leavingAsks = false;
  var ended = false;
  var held = false;
  var figures = { firstFrame: null, keyToPaint: [] };
  var keyDownAt = null;
  var params = new URLSearchParams(window.location.search);
  var wantsText = params.has("test");

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
           (e.getModifierState && e.getModifierState("AltGraph") ? 8 : 0) |
           (e.metaKey ? 16 : 0);
  }

  function push(event) {
    if (ended) return;
    var last = queue[queue.length - 1];
    // Moves and resizes in a row count as the last of them.
    if (last && last.kind === event.kind &&
        (event.kind === KIND.mouseMove || event.kind === KIND.resize)) {
      queue[queue.length - 1] = event;
    } else if (queue.length < MOST_QUEUED) {
      queue.push(event);
    }
    if (waiter) waiter();
  }

  // The keys the browser keeps: its own reload, full screen, tools, tabs
  // and zoom, and the paste keys, whose text arrives as a paste event.
  function browserKeeps(e) {
    var key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (e.metaKey) return true;
    if (key === "F5" || key === "F11" || key === "F12") return true;
    if (e.shiftKey && !e.ctrlKey && key === "Insert") return true;
    if (e.ctrlKey && !e.altKey) {
      if (e.shiftKey && (key === "i" || key === "j")) return true;
      if ("vrwtn+-=0".indexOf(key) >= 0 && key.length === 1) return true;
      if (key === "Tab" || key === "PageUp" || key === "PageDown") return true;
    }
    return false;
  }

  function keyEvent(kind, e) {
    return { kind: kind, key: e.key, code: e.code, modifiers: modifiers(e), repeat: e.repeat };
  }

  function canvasPoint(e) {
    var box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - box.left) * canvas.width / Math.max(1, box.width)),
      y: Math.floor((e.clientY - box.top) * canvas.height / Math.max(1, box.height)),
    };
  }

  function mouseEvent(kind, e) {
    var at = canvasPoint(e);
    return { kind: kind, x: at.x, y: at.y, button: e.button, modifiers: modifiers(e) };
  }

  function listen() {
    canvas.addEventListener("keydown", function (e) {
      if (browserKeeps(e)) return;
      e.preventDefault();
      keyDownAt = performance.now();
      push(keyEvent(KIND.keyDown, e));
    });
    canvas.addEventListener("keyup", function (e) {
      if (e.key !== "Alt") return;
      e.preventDefault();  // Alt alone is QWELL's menu bar, not the browser's
      push(keyEvent(KIND.keyUp, e));
    });
    canvas.addEventListener("mousedown", function (e) {
      canvas.focus();
      e.preventDefault();
      held = true;
      push(mouseEvent(KIND.mouseDown, e));
    });
    window.addEventListener("mouseup", function (e) {
      if (!held) return;
      held = false;
      push(mouseEvent(KIND.mouseUp, e));
    });
    window.addEventListener("mousemove", function (e) {
      if (held || e.target === canvas) push(mouseEvent(KIND.mouseMove, e));
    });
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    canvas.addEventListener("wheel", function (e) {
      e.preventDefault();
      push({ kind: KIND.wheel, deltaY: e.deltaY, deltaMode: e.deltaMode, modifiers: modifiers(e) });
    }, { passive: false });
    canvas.addEventListener("blur", function () { push({ kind: KIND.focusLost }); });
    document.addEventListener("paste", function (e) {
      if (document.activeElement !== canvas || !e.clipboardData) return;
      e.preventDefault();
      var text = Array.from(e.clipboardData.getData("text/plain")).slice(0, LONGEST_PASTE);
      push({ kind: KIND.paste, key: text.join("") });
    });
    window.addEventListener("resize", function () { push({ kind: KIND.resize }); });
    window.addEventListener("beforeunload", function (e) {
      if (!leavingAsks) return undefined;
      e.preventDefault();
      e.returnValue = "";
      return "";
    });
  }

  // The files of the browser's folder, for "Take a file out".
  function folderFiles() {
    var folder = QwellPage.folder;
    if (!folder || typeof FS === "undefined") return [];
    try {
      return FS.readdir(folder).filter(function (name) {
        return name[0] !== "." && FS.isFile(FS.stat(folder + "/" + name).mode);
      }).sort();
    } catch (e) {
      return [];
    }
  }

  // Writes one file of the folder through to the browser's storage, in
  // the storage's own form (its path the key, its bytes in "contents").
  // Only that file: another tab's files, kept meanwhile, stay. A file
  // outside the folder lasts only as long as the page.
  function keepFile(path, done) {
    var folder = QwellPage.folder;
    try {
      path = FS.lookupPath(path).path;
    } catch (e) {
      return done(e);
    }
    if (!folder || path.indexOf(folder + "/") !== 0) return done(null);
    IDBFS.getDB(folder, function (error, db) {
      if (error) return done(error);
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (error) return done(error);
        try {
          var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
          transaction.oncomplete = function () { done(null); };
          transaction.onabort = function () { done(transaction.error || new Error("aborted")); };
          transaction.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
        } catch (e) {
          done(e);
        }
      });
    });
  }

  function say(text) {
    document.getElementById("note").textContent = text;
  }

  function bringIn(files) {
    var list = Array.from(files);
    var next = function () {
      var file = list.shift();
      if (!file) return;
      var name = file.name.replace(/[\/\\]/g, "_");
      if (name === "" || name === "." || name === "..") return next();
      if (file.size > LARGEST_FILE) {
        say(name + " is larger than 64 MB and was not brought in.");
        return next();
      }
      var path = QwellPage.folder + "/" + name;
      if (folderFiles().indexOf(name) >= 0 && !window.confirm("Replace " + name + "?")) return next();
      file.arrayBuffer().then(function (bytes) {
        FS.writeFile(path, new Uint8Array(bytes));
        keepFile(path, function (error) {
          say(error ? name + " is here until the page is left: the browser did not keep it."
                    : name + " is in QWELL's folder: open or import it from the File menu.");
          next();
        });
      }, function () {
        say(name + " could not be read.");
        next();
      });
    };
    next();
  }

  function takeOut(name) {
    var bytes = FS.readFile(QwellPage.folder + "/" + name);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function showTakeOutList() {
    var list = document.getElementById("take-out-list");
    list.textContent = "";
    var names = folderFiles();
    if (names.length === 0) {
      say("QWELL's folder is empty: save a dictionary or bring a file in first.");
      return;
    }
    names.forEach(function (name) {
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = name;
      button.addEventListener("click", function () {
        list.hidden = true;
        takeOut(name);
        canvas.focus();
      });
      list.appendChild(button);
    });
    list.hidden = !list.hidden;
  }

  function setUpButtons() {
    var picker = document.getElementById("bring-in-file");
    document.getElementById("bring-in").addEventListener("click", function () { picker.click(); });
    picker.addEventListener("change", function () {
      bringIn(picker.files);
      picker.value = "";
      canvas.focus();
    });
    document.getElementById("take-out").addEventListener("click", showTakeOutList);
    document.getElementById("start-again").addEventListener("click", function () {
      window.location.reload();
    });
  }

  var audio = null;

  return {
    folder: null,
    figures: figures,

    // The program's start-up arguments from the address: ?seed=N.
    programArguments: function () {
      var seed = params.get("seed");
      if (seed !== null && /^[0-9]{1,20}$/.test(seed)) return ["--seed", seed];
      return [];
    },

    start: function () {
      canvas = document.getElementById("screen");
      stage = document.getElementById("stage");
      context = canvas.getContext("2d", { alpha: false });
      listen();
      setUpButtons();
      canvas.focus();
    },

    takeEvent: function () { return queue.shift() || null; },

    waitForEvent: function (ms) {
      if (queue.length > 0 && ms !== 0) return Promise.resolve();
      return new Promise(function (resolve) {
        var timer = null;
        var done = function () {
          if (timer !== null) clearTimeout(timer);
          waiter = null;
          resolve();
        };
        if (ms !== 0) waiter = done;
        if (ms >= 0) timer = setTimeout(done, ms);
      });
    },

    canvasRoom: function () {
      var ratio = window.devicePixelRatio || 1;
      return {
        width: Math.floor(stage.clientWidth * ratio),
        height: Math.floor(stage.clientHeight * ratio),
      };
    },

    sizeCanvas: function (width, height) {
      var ratio = window.devicePixelRatio || 1;
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = width / ratio + "px";
      canvas.style.height = height / ratio + "px";
    },

    putPixels: function (image, x, y) {
      context.putImageData(image, x, y);
      var now = performance.now();
      if (figures.firstFrame === null) figures.firstFrame = now;
      if (keyDownAt !== null) {
        figures.keyToPaint.push(now - keyDownAt);
        if (figures.keyToPaint.length > 1000) figures.keyToPaint.shift();
        keyDownAt = null;
      }
    },

    beep: function () {
      try {
        audio = audio || new AudioContext();
        var tone = audio.createOscillator();
        var gain = audio.createGain();
        gain.gain.value = 0.05;
        tone.type = "square";
        tone.frequency.value = 880;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.08);
      } catch (e) {
        // A page that may not play sound stays silent.
      }
    },

    // The page's clipboard; a browser that refuses copies nothing.
    copy: function (text) {
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(text).catch(function () {});
    },

    wantsScreenText: function () { return wantsText; },
    setScreenText: function (text) { screenText = text; },
    screenText: function () { return screenText; },

    setLeavingAsks: function (asks) { leavingAsks = asks; },
    leavingAsks: function () { return leavingAsks; },
    keepFile: keepFile,

    // What a failed write to the browser's storage was: 0 none, 1 the
    // quota used up (or private browsing's nil quota), 2 anything else.
    storageFailure: function (error) {
      if (!error) return 0;
      var name = String(error.name || (error.target && error.target.error &&
                                       error.target.error.name) || error);
      return name.indexOf("Quota") >= 0 ? 1 : 2;
    },

    programEnded: function (code) {
      ended = true;
      leavingAsks = false;
      queue = [];
      document.getElementById("ended").hidden = false;
      console.log("QWELL ended with exit status " + code);
      document.getElementById("start-again").focus();
    },
  };
})();
