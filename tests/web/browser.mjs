// Shared by the browser test and the benchmark: Debian's Chromium, headless, with software
// WebGL 2, a fresh profile, driven through its DevTools protocol by puppeteer-core; and a
// static server for build-web/site on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not on the PATH
    }
  }
  return null;
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port.
export function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    const target = file.endsWith('/') ? path.join(file, 'index.html') : file;
    fs.readFile(target, (error, bytes) => {
      if (error) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream',
                           'Content-Length': bytes.length, 'Cache-Control': 'no-store' });
      res.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// glArgs choose the GL under WebGL: SwiftShader by default, software on any machine.
export async function launch(executablePath, {
  width = 540, height = 960, extraArgs = [], glArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'swarmbreak-chromium-'));
  const args = [
    '--headless=new', ...glArgs, '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--no-default-browser-check', '--disable-extensions', '--mute-audio', '--autoplay-policy=user-gesture-required',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`, ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args, defaultViewport: null });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Waits until `predicate` (run in the page) is true, polling; throws with `what` on time-out.
export async function waitFor(page, predicate, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const ok = await page.evaluate(predicate).catch(() => false);
    if (ok) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Touches as a phone sends them: `points` are all the fingers down after the event (Chromium
// works out which one was added, moved or lifted).
export async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
  await new Promise((r) => setTimeout(r, 50));
}

// The RGBA pixels of a PNG, decoded by the browser itself on a blank page.
export async function pixelsOf(browser, png) {
  const page = await browser.newPage();
  try {
    const data = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return { width: img.width, height: img.height, data: Array.from(ctx.getImageData(0, 0, img.width, img.height).data) };
    }, Buffer.from(png).toString('base64'));
    return data;
  } finally {
    await page.close();
  }
}
