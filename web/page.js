// The page's side of the game (run before the game's own code): the command line
// from the URL, the loading bar, the save folder on IndexedDB, the audio context
// started by the first tap or click, and a scenario's result in the title.
//
//   index.html                           the game, from the start-up scene
//   index.html?scene=Gameplay             straight into a scene
//   index.html?scenario=flow.txt&scene=Startup&seed=3&settings=house_touch.toml
//       plays tests/scenarios/flow.txt (game/… for tests/game/scenarios); the title
//       becomes "PASS flow.txt" or "FAIL flow.txt: <the failing line>"
//   &realtime=1                           frames step the real time (for timings)
//   &then=other.txt                       after a pass, reloads the page with that
//                                         scenario (the same save: a reload survived)
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  var query = new URLSearchParams(window.location.search);
  var saveDir = "/saves";
  var args = ["--save-dir", saveDir];
  var scenario = query.get("scenario");
  var safe = function (name) { return name && /^[A-Za-z0-9_.\/-]+$/.test(name) && name.indexOf("..") < 0; };
  if (query.get("scene")) args.push("--scene", query.get("scene"));
  if (query.get("seed")) args.push("--seed", query.get("seed"));
  if (safe(query.get("settings"))) args.push("--settings", "/scenarios/" + query.get("settings"));
  if (query.get("mute") === "1") args.push("--mute");
  if (scenario !== null) {
    if (!safe(scenario)) {
      document.title = "FAIL " + scenario + ": not a scenario file name";
      console.error("hearthwork: FAIL " + scenario + ": not a scenario file name");
      scenario = null;
      args.push("--frames", "0");
    } else {
      // Each frame steps 1/60 s, as in the headless runs: the verdict does not
      // depend on how fast this machine draws (realtime=1: the real time, for timings).
      args.push("--scenario", "/scenarios/" + scenario);
      if (query.get("realtime") !== "1") args.push("--fixed-step");
    }
  }
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");
  // size=WxH: a canvas of that many CSS pixels instead of the window (the tests'
  // taps are placed on a 1280x720 screen).
  var size = (query.get("size") || "").match(/^(\d{2,4})x(\d{2,4})$/);
  if (size) {
    Module.canvas.style.width = size[1] + "px";
    Module.canvas.style.height = size[2] + "px";
  }

  // What the game writes; the last error line is a failed scenario's reason.
  var lastError = "";
  var lines = [];
  var keep = function (text) {
    lines.push(text);
    if (lines.length > 400) lines.shift();
  };
  Module.print = function (text) { keep(text); console.log(text); };
  Module.printErr = function (text) {
    if (text.indexOf("hearthwork:") === 0 || /:\d+: /.test(text)) lastError = text;
    keep(text);
    console.warn(text);
  };

  var cover = document.getElementById("cover");
  var fill = document.getElementById("fill");
  var status = document.getElementById("status");
  // Emscripten reports the download as "Downloading data... (done/total)".
  Module.setStatus = function (text) {
    var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) {
      var done = Number(m[1]), total = Number(m[2]);
      fill.style.width = (total > 0 ? 100 * done / total : 0) + "%";
      status.textContent = "Loading " + (done / 1048576).toFixed(1) + " of " +
                           (total / 1048576).toFixed(1) + " MB";
    } else if (text) {
      status.textContent = text.replace("...", "…");
    }
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) fill.style.width = "100%";
  };
  Module.onRuntimeInitialized = function () {
    cover.style.display = "none";
    Module.hwStarted = performance.now();
  };
  Module.onAbort = function (what) {
    cover.style.display = "";
    cover.className = "failed";
    document.getElementById("problem").textContent = "The game stopped: " + what;
    report(false, "the game stopped: " + what);
  };

  // The save folder lives on IndexedDB: loaded before the game starts (so the
  // profile opens on what was saved) and written back after every save.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.SDL_VIDEODRIVER = "emscripten";  // the canvas is the display
    FS.mkdir("/shots");  // where a scenario's screenshots go
    FS.mkdir(saveDir);
    try {
      FS.mount(IDBFS, {}, saveDir);
    } catch (e) {
      console.error("hearthwork: no browser storage (" + e + "); saves last until the page closes");
      return;
    }
    addRunDependency("saves");
    FS.syncfs(true, function (err) {
      if (err) console.error("hearthwork: the saves could not be read (" + err + "); playing without them");
      else Module.hwSavesMounted = true;
      removeRunDependency("saves");
    });
  });

  // Browsers start audio only from a tap, a click or a key: resume every audio
  // context the game made at the first one.
  var contexts = [];
  var Real = window.AudioContext || window.webkitAudioContext;
  if (Real) {
    var Tracked = function (options) {
      var ctx = new Real(options);
      contexts.push(ctx);
      return ctx;
    };
    Tracked.prototype = Real.prototype;
    window.AudioContext = Tracked;
    if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  }
  var resume = function () {
    contexts.forEach(function (ctx) { if (ctx.state === "suspended") ctx.resume(); });
  };
  ["pointerdown", "touchend", "keydown"].forEach(function (kind) {
    window.addEventListener(kind, resume, {capture: true});
  });

  // The run's end: a scenario's verdict in the title and the console.
  function report(pass, why) {
    if (scenario === null) return;
    var line = (pass ? "PASS " : "FAIL ") + scenario + (pass ? "" : ": " + why);
    document.title = line;
    (pass ? console.log : console.error)("hearthwork: " + line);
    Module.hwResult = {pass: pass, line: line};
    if (query.get("report") === "1") send(pass, line);
    if (pass && safe(query.get("then"))) {
      // Reload once the saves are in the browser's storage.
      var next = function () {
        var s = Module.hwSaves;
        if (s && (s.busy || s.again)) { setTimeout(next, 20); return; }
        query.set("scenario", query.get("then"));
        query.delete("then");
        window.location.search = query.toString();
      };
      next();
    }
  }
  // With report=1 (tools/web/check) the verdict, the output, the timings and the
  // pictures the scenario took (in /shots) go back to the page's server.
  function send(pass, line) {
    var shots = {};
    try {
      FS.readdir("/shots").forEach(function (name) {
        if (!/\.png$/.test(name)) return;
        var bytes = FS.readFile("/shots/" + name);
        var text = "";
        for (var i = 0; i < bytes.length; i += 32768)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
        shots[name] = btoa(text);
      });
    } catch (e) { /* no pictures taken */ }
    var body = JSON.stringify({
      run: query.get("run"), scenario: scenario, pass: pass, line: line, output: lines, shots: shots,
      firstFrameMs: Module.hwFirstFrame || null, saves: Module.hwSaves || null
    });
    fetch("/report", {method: "POST", body: body});
  }

  Module.hwRunEnded = function (code) {
    if (scenario === null) {
      cover.style.display = "";
      status.textContent = "The game has ended. Reload the page to play again.";
      fill.parentNode.style.display = "none";
      return;
    }
    report(code === 0, code === 0 ? "" : (lastError || "the game ended with status " + code));
  };
})();
