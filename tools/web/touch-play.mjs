// Plays the page with a finger, as on a phone: headless Chromium with its touch
// emulation on and a phone's screen (Emulation.setDeviceMetricsOverride with mobile),
// driven through its remote debugging port. Every touch is a real touch event of the
// browser (Input.dispatchTouchEvent), so it goes through the canvas, SDL's browser
// backend and the game's touch controls as a player's finger does; nothing is
// injected into the game. What the finger sees is taken with Page.captureScreenshot.
//
//   node --experimental-websocket tools/web/touch-play.mjs PAGE_DIR OUT_DIR [WxH]
//
// The menu, the house and the chase are played in turn on one profile; after each
// the page reloads with a scenario of tools/web/scenarios/ that checks, on the save
// the fingers left, what they did. Exit status 1 when a check fails.
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";

const [pageDir, outDir, sizeArg = "915x412"] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error("usage: touch-play.mjs PAGE_DIR OUT_DIR [WxH]");
  process.exit(2);
}
const [width, height] = sizeArg.split("x").map(Number);
const chromium = process.env.HW_CHROMIUM || "chromium";
const timeoutMs = Number(process.env.HW_WEB_TIMEOUT || 1500) * 1000;
fs.mkdirSync(outDir, { recursive: true });
const logFile = fs.createWriteStream(path.join(outDir, "touch.log"));
const log = (line) => { logFile.write(line + "\n"); };
const say = (line) => { console.log(line); log(line); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page, served as page-runner.py serves it.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const file = path.join(path.resolve(pageDir), decodeURIComponent(new URL(req.url, "http://x").pathname));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hw-web-touch-"));
// The renderer as page-runner.py chooses it: Mesa's llvmpipe, or SwiftShader.
const raster = process.env.HW_WEB_RASTER === "swiftshader"
  ? ["--enable-unsafe-swiftshader", "--use-angle=swiftshader"]
  : ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"];
const browser = spawn(chromium, [
  "--headless=new", ...raster, "--no-sandbox",
  "--no-first-run", "--mute-audio", "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
  `--window-size=${width},${height}`, `--user-data-dir=${profile}`, "--remote-debugging-port=0",
  "about:blank"], { stdio: ["ignore", "ignore", fs.openSync(path.join(outDir, "touch.chromium.log"), "w")] });

let failed = false;
const finish = (code) => {
  browser.kill();
  server.close();
  setTimeout(() => { fs.rmSync(profile, { recursive: true, force: true }); process.exit(code); }, 500);
};
const deadline = setTimeout(() => { say("FAIL touch: no end within the time allowed"); finish(1); }, timeoutMs);

// The debugging port: Chromium writes it into the profile once it listens.
let port = 0;
for (let i = 0; i < 300 && !port; ++i) {
  try { port = Number(fs.readFileSync(path.join(profile, "DevToolsActivePort"), "utf8").split("\n")[0]); } catch { }
  if (!port) await sleep(100);
}
if (!port) {
  say("FAIL touch: Chromium opened no debugging port");
  browser.kill();
  process.exit(1);
}
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const ws = new WebSocket(targets.find((t) => t.type === "page").webSocketDebuggerUrl);
await new Promise((r, j) => { ws.onopen = r; ws.onerror = j; });

let nextId = 1;
const waiting = new Map();
ws.onmessage = (event) => {
  const msg = JSON.parse(event.data);
  if (msg.id && waiting.has(msg.id)) {
    const { resolve, reject } = waiting.get(msg.id);
    waiting.delete(msg.id);
    if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
  } else if (msg.method === "Runtime.consoleAPICalled") {
    log("  page: " + msg.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
  }
};
const send = (method, params = {}) => new Promise((resolve, reject) => {
  const id = nextId++;
  waiting.set(id, { resolve, reject });
  ws.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expr) => (await send("Runtime.evaluate", { expression: expr, returnByValue: true })).result.value;

await send("Runtime.enable");
await send("Page.enable");
// A phone's screen: its pixel ratio (a 412x915 phone's 2.625), a mobile viewport, touch only.
const dpr = 2.625;
await send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: dpr, mobile: true });
await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

// The page counts its animation frames: the game draws one a frame, so a finger can
// be held for so many of the game's frames, however slow the machine draws.
const counter = "(function c(){ window.hwFrames = (window.hwFrames || 0) + 1; requestAnimationFrame(c); })();";
await send("Page.addScriptToEvaluateOnNewDocument", { source: counter });

async function open(query) {
  await send("Page.navigate", { url: `${base}?${query}` });
  for (;;) {
    await sleep(200);
    if (await evaluate("!!(window.Module && Module.hwFirstFrame)")) return;
  }
}
async function frames(n) {
  const start = await evaluate("window.hwFrames || 0");
  while ((await evaluate("window.hwFrames || 0")) < start + n) await sleep(30);
}
async function shot(name) {
  // In CSS pixels, the canvas's own: the phone's pixel ratio would only blow it up.
  const clip = { x: 0, y: 0, width, height, scale: 1 / dpr };
  const { data } = await send("Page.captureScreenshot", { format: "png", clip });
  fs.writeFileSync(path.join(outDir, `touch-${name}.png`), Buffer.from(data, "base64"));
  log(`  picture touch-${name}.png`);
  return data;
}
// What a finger did must show: the picture after it is not the one before.
function changed(before, after, what) {
  if (before !== after) return;
  say(`FAIL touch: ${what} changed nothing on the screen`);
  failed = true;
}
// Screen points of the phone's window (CSS pixels, y down), as a finger touches them.
const touch = (type, points) => send("Input.dispatchTouchEvent", {
  type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 })) });
// A tap: the finger stays down for two of the game's frames, as a finger does.
async function tap(x, y, what) {
  log(`  tap ${what} at ${x},${y}`);
  await touch("touchStart", [[x, y]]);
  await frames(2);
  await touch("touchEnd", []);
  await frames(2);
}
// A drag from one point to another over so many frames, then held for `hold` frames.
async function drag(from, to, steps, hold, what) {
  log(`  drag ${what} from ${from} to ${to}`);
  await touch("touchStart", [from]);
  await frames(1);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await touch("touchMove", [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await frames(1);
  }
  await frames(hold);
  await touch("touchEnd", []);
  await frames(2);
}
// A scenario of tools/web/scenarios/ checks, on the save the fingers left, what they did.
async function check(query) {
  await send("Page.navigate", { url: `${base}?${query}&size=${width}x${height}` });
  for (const end = Date.now() + 300000; ;) {
    if (Date.now() > end) throw new Error(`no verdict from ${query}`);
    await sleep(300);
    const title = await evaluate("document.title");
    if (/^(PASS|FAIL) /.test(title)) {
      say(`${title} (touch)`);
      if (!title.startsWith("PASS")) failed = true;
      return;
    }
  }
}

const play = (await import(path.join(path.dirname(new URL(import.meta.url).pathname), "touch-steps.mjs"))).default;
try {
  await play({ open, frames, shot, changed, tap, drag, touch, check, sleep, width, height, say, log });
} catch (e) {
  say(`FAIL touch: ${e.message}`);
  failed = true;
}
clearTimeout(deadline);
finish(failed ? 1 : 0);
