// Frames per second of the browser build in headless Chromium with software WebGL 2 at 540 x 960, on the crowd scene of render_bench (app/CrowdScene: 300 enemy rigs of 12 parts,
// 100 decorations), next to the desktop build's figure for the same scene measured in the same
// run (render_bench under Xvfb with Mesa's software GL), and the page's download size
// compressed with gzip. Run through bench/web_bench.sh.
//
//   node bench/web_bench.mjs SITE_DIR RENDER_BENCH [SECONDS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { findChromium, launch, serve, waitFor } from '../tests/web/browser.mjs';

const [site, renderBench, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);

// The desktop figure: render_bench's instanced frame, vsync off.
let desktopFps = null;
if (renderBench && fs.existsSync(renderBench)) {
  const out = execFileSync(renderBench, ['--benchmark_filter=^BM_RenderInstanced/', '--benchmark_color=false'],
                           { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  // Its table: the Time and CPU columns carry a unit each, so a counter sits two places further
  // along a row than in the header.
  const lines = out.replace(/\x1b\[[0-9;]*m/g, '').split('\n');
  const header = lines.find((l) => l.startsWith('Benchmark'));
  const row = lines.find((l) => l.startsWith('BM_RenderInstanced/'));
  if (header && row) desktopFps = Number(row.trim().split(/\s+/)[header.trim().split(/\s+/).indexOf('fps') + 2]);
}

// The page in Chromium, on two software rasterizers: SwiftShader (what a headless browser has
// anywhere) and Mesa's llvmpipe through ANGLE (the rasterizer of the desktop figure, so the
// ratio shows what WebAssembly and WebGL cost). Frames are not held to the display's 60 Hz.
async function measure(glArgs) {
  const { server, url } = await serve(site);
  const { browser, close } = await launch(findChromium(), { width: 540, height: 960, glArgs });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await page.goto(url + '?skip-intro', { waitUntil: 'load' });
    await waitFor(page, () => window.Module && Module.swarmbreakState && Module.swarmbreakState().scene === 'Menu',
                  90000, 'the menu');
    await page.evaluate(() => Module.swarmbreakDebug('crowd'));
    await waitFor(page, () => Module.swarmbreakState().scene === 'Crowd', 30000, 'the crowd scene');
    await new Promise((r) => setTimeout(r, 3000));  // warm: meshes uploaded, buffers grown
    const a = await page.evaluate(() => ({ f: Module.swarmbreakState().frames, t: performance.now() }));
    await new Promise((r) => setTimeout(r, seconds * 1000));
    const b = await page.evaluate(() => ({ f: Module.swarmbreakState().frames, t: performance.now() }));
    await page.screenshot({ path: path.join(process.env.SWARMBREAK_SHOTS || '/tmp', 'swarmbreak-web-crowd.png') });
    return (b.f - a.f) / ((b.t - a.t) / 1000);
  } finally {
    await close();
    server.close();
  }
}
const swiftshaderFps = await measure(['--use-angle=swiftshader', '--enable-unsafe-swiftshader']);
const llvmpipeFps = await measure(['--use-gl=angle', '--use-angle=gl-egl']).catch(() => null);

// What a phone downloads: the page, the script, the module and its data, each gzip-compressed
// as a web server would send them.
const files = ['index.html', 'swarmbreak.js', 'swarmbreak.wasm', 'swarmbreak.data'];
let raw = 0, gz = 0;
const sizes = files.map((f) => {
  const bytes = fs.readFileSync(path.join(site, f));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  return `${f} ${(bytes.length / 1024).toFixed(0)} KiB -> ${(packed / 1024).toFixed(0)} KiB`;
});

const mib = (n) => (n / 1024 / 1024).toFixed(2);
const f = (x) => (x === null ? 'not measured' : x.toFixed(1) + ' fps');
console.log('crowd scene at 540 x 960: 300 rigs x 12 parts + 100 decorations');
console.log(`web, Chromium with SwiftShader WebGL 2:      ${f(swiftshaderFps)}`);
console.log(`web, Chromium with Mesa llvmpipe via ANGLE:  ${f(llvmpipeFps)}`);
console.log(`desktop, render_bench with Mesa llvmpipe:    ${f(desktopFps)}`);
if (desktopFps && llvmpipeFps) console.log(`web / desktop on the same rasterizer: ${(llvmpipeFps / desktopFps).toFixed(2)}`);
console.log(`download: ${mib(gz)} MiB gzip-compressed (${mib(raw)} MiB as built): ${sizes.join(', ')}`);
