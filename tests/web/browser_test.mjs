// The browser build played as a phone would, in Debian's headless Chromium with software WebGL 2:
// the page loads and shows the menu, a touch on Play starts a run, a finger on the lower screen
// steers the character while a second finger presses Dash, sound is on after the first touch,
// and gold saved before a reload is there after it.
//
//   node tests/web/browser_test.mjs [SITE_DIR]      (default: build-web/site beside tests/)
//
// Exits 77 (skipped) when the page was not built or Chromium is not installed.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { findChromium, launch, pixelsOf, serve, touch, waitFor } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const SKIP = 77;

if (!fs.existsSync(path.join(site, 'swarmbreak.wasm'))) {
  console.log(`SKIPPED: no browser build in ${site} (./web builds it; ./test --web builds and tests it)`);
  process.exit(SKIP);
}
const chromium = findChromium();
if (!chromium) {
  console.log('SKIPPED: Chromium is not installed (scripts/setup --web installs Debian\'s)');
  process.exit(SKIP);
}

const W = 540, H = 960;
let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}
const state = (page) => page.evaluate(() => Module.swarmbreakState());

// Share of the pixels in a box of the screenshot within `tol` of a colour.
function share(pixels, box, rgb, tol = 24) {
  let hit = 0, all = 0;
  for (let y = box.y; y < box.y + box.h; y++)
    for (let x = box.x; x < box.x + box.w; x++) {
      const i = (y * pixels.width + x) * 4;
      const d = Math.abs(pixels.data[i] - rgb[0]) + Math.abs(pixels.data[i + 1] - rgb[1]) +
                Math.abs(pixels.data[i + 2] - rgb[2]);
      if (d <= tol) hit++;
      all++;
    }
  return hit / all;
}

const { server, url } = await serve(site);
const { browser, close } = await launch(chromium, { width: W, height: H });
const started = Date.now();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, hasTouch: true, isMobile: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const openMenu = async () => {
    await page.goto(url + '?skip-intro', { waitUntil: 'load' });
    await waitFor(page, () => window.Module && Module.swarmbreakState && Module.swarmbreakState().scene === 'Menu',
                  90000, 'the menu');
    // The menu's pages slide in; let them settle before looking.
    await new Promise((r) => setTimeout(r, 1500));
  };

  // 1. The page loads, the game starts on the browser's storage and shows its menu.
  await openMenu();
  let s = await state(page);
  check(s.screen[0] === W && s.screen[1] === H, 'the canvas fills the portrait page', JSON.stringify(s.screen));
  const shot = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(process.env.SWARMBREAK_SHOTS || '/tmp', 'swarmbreak-web-menu.png'), shot);
  const pixels = await pixelsOf(browser, shot);
  const background = share(pixels, { x: 0, y: 880, w: W, h: 60 }, [28, 42, 69]);
  const play = share(pixels, { x: 170, y: 770, w: 200, h: 50 }, [53, 192, 96], 40);
  const title = share(pixels, { x: 90, y: 90, w: 360, h: 45 }, [255, 210, 74], 60);
  check(background > 0.8, "the menu's night-blue backdrop", background.toFixed(2));
  check(play > 0.6, 'the green Play button', play.toFixed(2));
  check(title > 0.1, 'the golden title', title.toFixed(2));

  // 2. Gold saved in the profile survives a reload: it is written through the game's own save
  // and synced to IndexedDB.
  const before = s.gold;
  s = await page.evaluate(() => Module.swarmbreakDebug('gold 1234'));
  check(s.gold === before + 1234, 'gold is added through the profile', `${before} -> ${s.gold}`);
  await page.evaluate(() => Module.swarmbreakPersisted());
  await openMenu();
  s = await state(page);
  check(s.gold === before + 1234, 'the gold is still there after a reload', String(s.gold));

  // 3. A touch on Play starts a run, and turns the sound on.
  const audioBefore = await page.evaluate(() => Module.swarmbreakAudioState());
  await page.touchscreen.tap(270, 797);
  await waitFor(page, () => { const s = Module.swarmbreakState(); return s.gameState === 1 && s.character; }, 60000,
                'a run with its character');
  await new Promise((r) => setTimeout(r, 1000));
  const audio = await page.evaluate(() => Module.swarmbreakAudioState());
  check(audio === 'running', 'sound runs after the first touch', `${audioBefore} -> ${audio}`);

  // A run opens on the first skill cards, the game paused under them: a tap on the first takes it.
  await waitFor(page, () => Module.swarmbreakState().timeScale === 0, 20000, 'the first skill cards');
  const client = await page.createCDPSession();
  const press = async (x, y) => {
    await touch(client, 'touchStart', [{ x, y, id: 1 }]);
    await new Promise((r) => setTimeout(r, 100));
    await touch(client, 'touchEnd', []);
    await new Promise((r) => setTimeout(r, 1500));
  };
  // Then the run waits for a touch on the lower screen (below the cards, clear of Reroll) to go
  // on. A slow machine may still be sliding the cards in: the two presses repeat until it runs.
  const goOnBy = Date.now() + 40000;
  while ((await state(page)).timeScale === 0) {
    if (Date.now() > goOnBy) throw new Error('the run did not go on after a card');
    await press(270, 375);
    await press(270, 940);
  }

  // 4. A finger dragged up on the lower screen and held there steers: the character walks away
  // from where it stood.
  const p0 = (await state(page)).character;
  await touch(client, 'touchStart', [{ x: 200, y: 700, id: 1 }]);
  for (let i = 1; i <= 10; i++) await touch(client, 'touchMove', [{ x: 200, y: 700 - 12 * i, id: 1 }]);
  await new Promise((r) => setTimeout(r, 1500));
  const p1 = (await state(page)).character;
  const walked = Math.hypot(p1.x - p0.x, p1.z - p0.z);
  check(walked > 1, 'a drag moves the character', `${walked.toFixed(2)} units`);

  await touch(client, 'touchEnd', []);
  await new Promise((r) => setTimeout(r, 300));

  // 5. Two fingers at once: one rests on Dash while the other steers (the character walks), then
  // both lift and the Dash button takes its press.
  const dashBefore = (await state(page)).canDash;
  await touch(client, 'touchStart', [{ x: 467, y: 742, id: 2 }]);
  const q0 = (await state(page)).character;
  await touch(client, 'touchStart', [{ x: 467, y: 742, id: 2 }, { x: 200, y: 700, id: 1 }]);
  for (let i = 1; i <= 10; i++)
    await touch(client, 'touchMove', [{ x: 467, y: 742, id: 2 }, { x: 200 - 12 * i, y: 700, id: 1 }]);
  await new Promise((r) => setTimeout(r, 1000));
  const q1 = (await state(page)).character;
  const steered = Math.hypot(q1.x - q0.x, q1.z - q0.z);
  check(steered > 1, 'a finger steers while another rests on Dash', `${steered.toFixed(2)} units`);
  await touch(client, 'touchEnd', []);
  await waitFor(page, () => Module.swarmbreakState().canDash === false, 5000, 'the dash').catch(() => {});
  s = await state(page);
  check(dashBefore === true && s.canDash === false, 'the resting finger presses Dash as it lifts',
        `can dash ${dashBefore} -> ${s.canDash}`);
  await page.screenshot({ path: path.join(process.env.SWARMBREAK_SHOTS || '/tmp', 'swarmbreak-web-run.png') });

  check(errors.length === 0, 'no script errors on the page', errors.join('; '));
} catch (e) {
  check(false, 'the browser test ran to its end', e.message);
} finally {
  await close();
  server.close();
}
console.log(`browser test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${failures === 0 ? 'PASSED' : 'FAILED'}: the game in a phone's browser`);
process.exit(failures === 0 ? 0 : 1);
