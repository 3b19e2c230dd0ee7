// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's web page in headless Chromium: the same table of cases as the window's tests, for
// a small quiz of our own and two shelf quizzes, on a wide screen and on a phone.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng, launch } from './browser.mjs';

const MAPMAKER = process.env.KOLVARA_MAPMAKER;
const SOURCE = process.env.KOLVARA_SOURCE_DIR;
const WORK = fs.mkdtempSync(path.join(os.tmpdir(), 'kolvara-web-'));

// The quiz's palette as the window draws it.
const OKRAJ = [128, 0, 0], ZLTA = [255, 255, 0], ZELENA = [0, 255, 0], CERVENA = [255, 0, 0];
const XSS = '<img src=x onerror=alert(1)>';

// A 24-bit BMP: white, with a grey dot at every place.
function bmp(places, grey = 90) {
  const w = 770, h = 580, stride = (w * 3 + 3) & ~3;
  const buf = Buffer.alloc(54 + stride * h, 255);
  buf.write('BM', 0, 'latin1');
  buf.writeUInt32LE(buf.length, 2);
  buf.writeUInt32LE(54, 10);
  buf.writeUInt32LE(40, 14);
  buf.writeInt32LE(w, 18);
  buf.writeInt32LE(h, 22);
  buf.writeUInt16LE(1, 26);
  buf.writeUInt16LE(24, 28);
  buf.writeUInt32LE(0, 30);
  buf.writeUInt32LE(stride * h, 34);
  for (const [x, y] of places)
    for (let dy = -2; dy <= 2; ++dy)
      for (let dx = -2; dx <= 2; ++dx) {
        const o = 54 + (h - 1 - (y + dy)) * stride + (x + dx) * 3;
        buf[o] = buf[o + 1] = buf[o + 2] = grey;
      }
  return buf;
}

// Our own quiz: names whose order only Slovak collation gets right, two places whose click
// zones overlap (the earlier wins), a name that is markup, and an empty line at the end (a
// stray record at (0, 0), never asked).
const OWN = [
  ['Žilina', 100, 100], ['Čadca', 200, 100], ['Cífer', 300, 100], ['Chrenovec', 400, 100],
  ['Hlohovec', 500, 100], ['Ilava', 600, 100], ['Ábelová', 100, 200], ['Adamovce', 200, 200],
  ['šaľa', 300, 200], ['Senec', 400, 200], ['Zvolen', 500, 200], [XSS, 600, 200],
  ['Prvé', 100, 300], ['Druhé', 103, 300],
];
const OWN_ORDER = ['', XSS, 'Ábelová', 'Adamovce', 'Cífer', 'Čadca', 'Druhé', 'Hlohovec',
  'Chrenovec', 'Ilava', 'Prvé', 'Senec', 'šaľa', 'Zvolen', 'Žilina'];

function ownQuiz() {
  const dir = path.join(WORK, 'vlastny-kviz');
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'body.txt'), OWN.map(([n, x, y]) => `${n}\n${x} ${y}\n`).join('') + '\n');
  const pts = OWN.map(([, x, y]) => [x, y]);
  fs.writeFileSync(path.join(dir, 'slepamapa.bmp'), bmp(pts));
  fs.writeFileSync(path.join(dir, 'cela.bmp'), bmp(pts, 60)); // the full map's dots darker
  return dir;
}

function exportPage(folder) {
  const out = path.join(WORK, path.basename(folder) + '.html');
  execFileSync(MAPMAKER, ['web', folder, '--out', out], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  return out;
}

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); fs.rmSync(WORK, { recursive: true, force: true }); });

// One page of the browser, opened on a quiz page, with what it did that it must not do.
async function openPage(file, { phone = false, width = 1400, height = 700 } = {}) {
  const { client } = browser;
  const { Page, Runtime, Network, Emulation, Log } = client;
  const problems = [];
  await Promise.all([Page.enable(), Runtime.enable(), Network.enable(), Log.enable()]);
  client.removeAllListeners();
  client.on('Network.requestWillBeSent', ({ request }) => {
    if (!request.url.startsWith('data:') && request.url !== 'file://' + file) problems.push('request ' + request.url);
  });
  client.on('Runtime.exceptionThrown', (e) => problems.push('exception ' + JSON.stringify(e.exceptionDetails)));
  client.on('Log.entryAdded', ({ entry }) => { if (entry.level === 'error') problems.push('log ' + entry.text); });
  client.on('Page.javascriptDialogOpening', (d) => { problems.push('dialog ' + d.message); Page.handleJavaScriptDialog({ accept: true }); });
  await Emulation.setDeviceMetricsOverride(phone
    ? { width: 390, height: 844, deviceScaleFactor: 3, mobile: true }
    : { width, height, deviceScaleFactor: 1, mobile: false });
  await Emulation.setTouchEmulationEnabled({ enabled: phone, maxTouchPoints: phone ? 5 : 1 });
  const loaded = Page.loadEventFired();
  await Page.navigate({ url: 'file://' + file });
  await loaded;
  const page = {
    problems,
    eval: async (expr) => {
      const r = await Runtime.evaluate({ expression: expr, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(JSON.stringify(r.exceptionDetails));
      return r.result.value;
    },
  };
  await page.eval(`new Promise((ok) => { const t = () => document.documentElement.dataset.pripravene ? ok() : setTimeout(t, 5); t(); })`);
  page.data = await page.eval(`JSON.parse(document.getElementById('kviz-data').textContent)`);
  page.text = (id) => page.eval(`document.getElementById(${JSON.stringify(id)}).textContent`);
  page.disabled = (id) => page.eval(`document.getElementById(${JSON.stringify(id)}).disabled`);
  page.rect = (sel) => page.eval(`(() => { const r = document.querySelector(${JSON.stringify(sel)}).getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; })()`);
  const mouse = async (type, x, y) => client.Input.dispatchMouseEvent({ type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  page.clickAt = async (x, y) => { await mouse('mouseMoved', x, y); await mouse('mousePressed', x, y); await mouse('mouseReleased', x, y); };
  page.tapAt = async (x, y) => {
    await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [{ x, y }] });
    await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  };
  page.click = async (sel) => {
    await page.eval(`document.querySelector(${JSON.stringify(sel)}).scrollIntoView({ block: 'center' })`);
    const r = await page.rect(sel);
    await (phone ? page.tapAt : page.clickAt)(r.x + r.w / 2, r.y + r.h / 2);
  };
  // Where on the page a map pixel is, at whatever scale the map is shown.
  page.mapPoint = async (px, py) => {
    const r = await page.rect('#Image1');
    return [r.x + (px + 0.5) * r.w / page.data.k.sirka, r.y + (py + 0.5) * r.h / page.data.k.vyska];
  };
  page.clickMap = async (px, py) => {
    const [x, y] = await page.mapPoint(px, py);
    await (phone ? page.tapAt : page.clickAt)(x, y);
  };
  page.moveMap = async (px, py) => mouse('mouseMoved', ...(await page.mapPoint(px, py)));
  // The map as the screen shows it, one screen pixel a map pixel (wide screen only).
  page.shot = async () => {
    const r = await page.rect('#Image1');
    const { data } = await Page.captureScreenshot({ format: 'png', clip: { x: r.x, y: r.y, width: page.data.k.sirka, height: page.data.k.vyska, scale: 1 } });
    return decodePng(Buffer.from(data, 'base64'));
  };
  page.rowOf = (index) => page.data.poradie.indexOf(index);
  return page;
}

// The test's own reading of the hit test: the first place within 2 pixels on both axes.
const hit = (d, x, y) => d.miesta.findIndex(([px, py]) => Math.abs(px - x) <= d.k.dosah && Math.abs(py - y) <= d.k.dosah);
function pixelOf(d, i) {
  const [x, y] = d.miesta[i];
  for (let r = 0; r <= d.k.dosah; ++r)
    for (let dy = -r; dy <= r; ++dy)
      for (let dx = -r; dx <= r; ++dx)
        if (hit(d, x + dx, y + dy) === i && x + dx >= 0 && y + dy >= 0 && x + dx < d.k.sirka && y + dy < d.k.vyska) return [x + dx, y + dy];
  return null;
}
function emptyPixel(d) {
  for (let y = 20; y < d.k.vyska; y += 7)
    for (let x = 20; x < d.k.sirka; x += 7)
      if (d.miesta.every(([px, py]) => Math.abs(px - x) > 12 || Math.abs(py - y) > 12)) return [x, y];
  throw new Error('no empty pixel');
}

function assertMarker(shot, [x, y], fill, what) {
  for (let dy = -5; dy <= 4; ++dy)
    for (let dx = -5; dx <= 4; ++dx) {
      const px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
      const edge = dx === -5 || dx === 4 || dy === -5 || dy === 4;
      assert.deepEqual(shot.pixel(px, py), edge ? OKRAJ : fill, `${what}: pixel ${px},${py}`);
    }
}

// The target the question line names: a place of that name whose point a click finds.
async function findTarget(page) {
  for (let attempt = 0; attempt < 200; ++attempt) {
    await page.click('#Button5');
    await page.click('#Button2');
    const name = await page.text('Label1');
    const d = page.data;
    const same = d.miesta.map((m, i) => i).filter((i) => i < d.ciele && d.miesta[i][2] === name);
    if (same.length === 1 && pixelOf(d, same[0])) return same[0];
  }
  throw new Error('no target that a click finds');
}

const QUIZZES = [
  ['own quiz', () => ownQuiz()],
  ['shelf: Europe capitals', () => path.join(SOURCE, 'data/eu-hlavne-mesta')],
  ['shelf: Slovakia', () => path.join(SOURCE, 'data/slovensko')],
];

for (const [title, folder] of QUIZZES) {
  describe(title, () => {
    let file, page;
    before(async () => { file = exportPage(folder()); page = await openPage(file); });

    test('the page needs nothing from outside and passes its own policy', async () => {
      const d = page.data;
      const size = fs.statSync(file).size;
      assert.ok(size < 400 * 1024, `page of ${size} bytes`);
      const html = fs.readFileSync(file, 'utf8');
      assert.match(html, /^<!DOCTYPE html>\n<html lang="sk">/);
      assert.match(html, /http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'sha256-/);
      // HTML Tidy (Debian's tidy) finds neither an error nor a warning.
      assert.doesNotThrow(() => execFileSync('tidy', ['-errors', '-quiet', file], { stdio: 'pipe' }));
      assert.equal(await page.eval(`document.querySelectorAll('img').length`), 2);
      assert.equal(await page.eval(`document.querySelectorAll('#ListBox1 li').length`), d.miesta.length);
      assert.deepEqual(page.problems, []);
    });

    test('find mode: the target green and DOBRE, another city red and ZLE, no city nothing, Neviem from the fifth miss', async () => {
      const d = page.data;
      const target = await findTarget(page);
      const name = d.miesta[target][2];
      assert.equal(await page.disabled('Button6'), true);
      const blank = await page.shot();
      const other = d.miesta.findIndex((m, i) => i !== target && pixelOf(d, i) && m[2] !== name);
      for (let miss = 1; miss <= 5; ++miss) {
        await page.clickMap(...pixelOf(d, other));
        assert.equal(await page.text('Label10'), name + ' - ZLE');
        assert.equal(await page.text('Label12'), 'Označil si: ' + d.miesta[other][2]);
        assert.equal(await page.disabled('Button6'), miss < 5, `Neviem after miss ${miss}`);
      }
      assertMarker(await page.shot(), d.miesta[other], CERVENA, 'red marker');

      const before = await page.shot();
      await page.clickMap(...emptyPixel(d));
      assert.ok((await page.shot()).raw.equals(before.raw), 'a click on no city draws nothing');
      assert.deepEqual([await page.text('Label10'), await page.text('Label12'), await page.disabled('Button6')],
        [name + ' - ZLE', 'Označil si: ' + d.miesta[other][2], false]);

      await page.clickMap(...pixelOf(d, target));
      assert.equal(await page.text('Label10'), name + ' - DOBRE');
      assert.equal(await page.text('Label12'), '');
      const shot = await page.shot();
      assertMarker(shot, d.miesta[target], ZELENA, 'green marker');
      const [ox, oy] = d.miesta[other];
      if (Math.abs(ox - d.miesta[target][0]) > 10 || Math.abs(oy - d.miesta[target][1]) > 10)
        assert.deepEqual(shot.pixel(ox, oy), blank.pixel(ox, oy), 'the red marker is gone');
      const next = await page.text('Label1');
      assert.ok(d.miesta.some((m, i) => i < d.ciele && m[2] === next), 'a new target is named');
      assert.equal(await page.disabled('Button6'), false, 'misses add up across targets');
      await page.click('#Button6');
      assert.equal(await page.text('Label10'), next + ' - už DOBRE');
      assert.equal(await page.disabled('Button6'), true);
      assert.deepEqual(page.problems, []);
    });

    test('name mode: the yellow square, a wrong row ZLE with the map unchanged, the right row DOBRE and green', async () => {
      const d = page.data;
      await page.click('#Button3');
      assert.equal(await page.text('Label1'), '??? Aké mesto je žltý bod na mape ???');
      const shot = await page.shot();
      const yellow = d.miesta.map((m, i) => i).filter((i) => i < d.ciele && (() => {
        try { assertMarker(shot, d.miesta[i], ZLTA, ''); return true; } catch { return false; }
      })());
      assert.ok(yellow.length >= 1, 'a yellow marker at a place');
      const target = yellow[0];
      const wrong = d.miesta.findIndex((m, i) => i < d.ciele && m[3] !== d.miesta[target][3]);
      await page.click(`#r${page.rowOf(wrong)}`);
      assert.equal(await page.text('Label10'), d.miesta[wrong][2] + ' - ZLE ');
      assertMarker(await page.shot(), d.miesta[target], ZLTA, 'the map unchanged');
      await page.click(`#r${page.rowOf(target)}`);
      assert.equal(await page.text('Label10'), d.miesta[target][2] + ' - DOBRE ');
      // Green, unless the next target drawn is this place again and its yellow square covers it.
      const after = await page.shot();
      const again = (() => { try { assertMarker(after, d.miesta[target], ZLTA, ''); return true; } catch { return false; } })();
      if (!again) assertMarker(after, d.miesta[target], ZELENA, 'green after the right name');
    });

    test('the list is in Slovak order', async () => {
      const rows = await page.eval(`[...document.querySelectorAll('#ListBox1 li')].map((li) => li.textContent)`);
      if (title === 'own quiz') assert.deepEqual(rows, OWN_ORDER);
      const inOrder = await page.eval(`(() => { const c = new Intl.Collator('sk', { sensitivity: 'accent' });
        const r = [...document.querySelectorAll('#ListBox1 li')].map((li) => li.textContent);
        return r.every((t, i) => i === 0 || c.compare(r[i - 1], t) <= 0); })()`);
      assert.equal(inOrder, true, 'each row after the one above it, as the browser collates Slovak');
    });

    test('learning: the name under the pointer, kept over empty map', async () => {
      const d = page.data;
      await page.click('#Button1');
      assert.equal(await page.text('Label1'), '');
      const i = d.miesta.findIndex((m, k) => k < d.ciele && pixelOf(d, k));
      await page.moveMap(...pixelOf(d, i));
      assert.equal(await page.text('Label1'), d.miesta[i][2]);
      await page.moveMap(...emptyPixel(d));
      assert.equal(await page.text('Label1'), d.miesta[i][2]);
    });

    test('keyboard: Tab reaches the buttons and the list, the arrows pick rows', async () => {
      const d = page.data;
      await page.click('#Button4'); // its own button and Neviem disabled, so Tab passes them
      await page.eval(`document.getElementById('Button1').focus()`);
      const order = ['Button1'];
      for (let k = 0; k < 4; ++k) {
        await browser.client.Input.dispatchKeyEvent({ type: 'keyDown', key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 });
        await browser.client.Input.dispatchKeyEvent({ type: 'keyUp', key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 });
        order.push(await page.eval(`document.activeElement.id`));
      }
      assert.deepEqual(order, ['Button1', 'Button5', 'Button2', 'Button3', 'ListBox1']);
      await page.click('#Button5');
      await page.click('#r3');
      assert.equal(await page.text('Label1'), d.miesta[d.poradie[3]][2]);
      for (let k = 0; k < 2; ++k)
        await browser.client.Input.dispatchKeyEvent({ type: 'rawKeyDown', key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 });
      const second = d.poradie[5];
      assert.equal(await page.text('Label1'), d.miesta[second][2]);
      assertMarker(await page.shot(), d.miesta[second], ZLTA, 'the picked city marked');
    });
  });
}

describe('own quiz: the rules at their edges', () => {
  let page;
  before(async () => { page = await openPage(exportPage(ownQuiz())); });

  test('where two zones overlap the earlier place wins; every place is asked but the stray record', async () => {
    const d = page.data;
    assert.equal(d.ciele, OWN.length);
    assert.equal(d.miesta.length, OWN.length + 1);
    await page.click('#Button1');
    await page.moveMap(102, 300);
    assert.equal(await page.text('Label1'), 'Prvé');
    await page.moveMap(104, 300);
    assert.equal(await page.text('Label1'), 'Druhé');
    await page.moveMap(103, 303);
    assert.equal(await page.text('Label1'), 'Druhé', '3 pixels off is a miss');
    // Every place but the stray record is drawn; 300 draws of 14 miss one with odds below 1e-8.
    const drawn = new Set(await page.eval(`[...Array(300)].map(() => {
      document.getElementById('Button5').click();
      document.getElementById('Button2').click();
      return document.getElementById('Label1').textContent;
    })`));
    assert.deepEqual([...drawn].sort(), OWN.map(([n]) => n).sort());
  });

  test('Celá mapa shows the full map, and nothing on it or in the list reacts', async () => {
    const d = page.data;
    await page.click('#Button4');
    assert.equal(await page.text('Label1'), ' ');
    const [x, y] = d.miesta[0];
    assert.deepEqual((await page.shot()).pixel(x, y), [60, 60, 60]);
    const before = await page.shot();
    await page.clickMap(x, y);
    await page.click('#r3');
    assert.ok((await page.shot()).raw.equals(before.raw));
    assert.deepEqual([await page.text('Label1'), await page.text('Label10')], [' ', '']);
    await page.click('#Button1');
    assert.deepEqual((await page.shot()).pixel(x, y), [90, 90, 90], 'the blank map again');
    assert.equal(await page.eval('document.cookie + localStorage.length + sessionStorage.length'), '00', 'nothing stored');
  });

  test('a name that is markup is shown as text', async () => {
    const d = page.data;
    const i = OWN.findIndex(([n]) => n === XSS);
    await page.click('#Button1');
    await page.moveMap(d.miesta[i][0], d.miesta[i][1]);
    assert.equal(await page.text('Label1'), XSS);
    assert.equal(await page.eval(`document.querySelectorAll('img').length`), 2);
    assert.equal(await page.eval(`document.getElementById('r${page.rowOf(i)}').textContent`), XSS);
    assert.deepEqual(page.problems, []);
  });
});

describe('own quiz: the policy is in force', () => {
  let page;
  before(async () => { page = await openPage(exportPage(ownQuiz())); });

  test('a remote picture and markup set as HTML are refused', async () => {
    const refused = await page.eval(`new Promise((ok) => {
      document.addEventListener('securitypolicyviolation', (e) => ok(e.effectiveDirective), { once: true });
      const img = document.createElement('img');
      img.src = 'http://127.0.0.1:9/x.png';
      document.body.appendChild(img);
    })`);
    assert.equal(refused, 'img-src');
    const html = await page.eval(`(() => { try { document.body.insertAdjacentHTML('beforeend', '<b>x</b>'); return 'set'; } catch (e) { return e.name; } })()`);
    assert.equal(html, 'TypeError');
  });
});

describe('phone: 390 × 844, a tap', () => {
  let page;
  before(async () => { page = await openPage(exportPage(path.join(SOURCE, 'data/eu-hlavne-mesta')), { phone: true }); });

  test('the map on top scaled to the width, the controls below, large enough for a finger', async () => {
    const map = await page.rect('#Image1');
    const button = await page.rect('#Button1');
    assert.ok(map.w > 350 && map.w <= 390, `map ${map.w} wide`);
    assert.ok(Math.abs(map.h - map.w * 580 / 770) < 1, 'proportions kept');
    assert.ok(button.y > map.y + map.h, 'controls below the map');
    assert.ok(button.h >= 44, `button ${button.h} high`);
    assert.ok((await page.rect('#r1')).h >= 44, 'list rows');
    await page.eval(`window.scrollTo(0, document.body.scrollHeight)`);
    const kept = await page.rect('#Image1');
    assert.ok(kept.y >= 0 && kept.y + kept.h <= 844 && (await page.rect('#Label10')).y < 844,
      'scrolled to the list, the map and the verdict stay in sight');
    await page.eval(`window.scrollTo(0, 0)`);
  });

  test('a tap on the target is judged right, on another city wrong', async () => {
    const d = page.data;
    const target = await findTarget(page);
    const other = d.miesta.findIndex((m, i) => i !== target && pixelOf(d, i));
    await page.eval(`document.getElementById('Image1').scrollIntoView()`);
    await page.clickMap(...pixelOf(d, other));
    assert.equal(await page.text('Label10'), d.miesta[target][2] + ' - ZLE');
    await page.clickMap(...pixelOf(d, target));
    assert.equal(await page.text('Label10'), d.miesta[target][2] + ' - DOBRE');
    const px = await page.eval(`Array.from(document.getElementById('Image1').getContext('2d').getImageData(${d.miesta[target][0] - 1}, ${d.miesta[target][1] - 1}, 1, 1).data.slice(0, 3))`);
    assert.deepEqual(px, ZELENA);
    assert.deepEqual(page.problems, []);
  });

  test('learning: the name under the finger while it moves, the page not scrolled by it', async () => {
    const d = page.data;
    await page.click('#Button1');
    await page.eval(`document.getElementById('Image1').scrollIntoView()`);
    const [a, b] = d.miesta.map((m, i) => i).filter((i) => pixelOf(d, i)).slice(0, 2);
    const scrolled = await page.eval('window.scrollY');
    const { Input } = browser.client;
    await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [{ x: (await page.mapPoint(...pixelOf(d, a)))[0], y: (await page.mapPoint(...pixelOf(d, a)))[1] }] });
    assert.equal(await page.text('Label1'), d.miesta[a][2]);
    const [ex, ey] = await page.mapPoint(...emptyPixel(d));
    await Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [{ x: ex, y: ey }] });
    assert.equal(await page.text('Label1'), d.miesta[a][2], 'kept over empty map');
    const [bx, by] = await page.mapPoint(...pixelOf(d, b));
    await Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [{ x: bx, y: by }] });
    await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
    assert.equal(await page.text('Label1'), d.miesta[b][2]);
    assert.equal(await page.eval('window.scrollY'), scrolled);
  });
});

describe('between: 1024 × 768, the map on the left scaled, the controls on the right', () => {
  let page;
  before(async () => { page = await openPage(exportPage(path.join(SOURCE, 'data/slovensko')), { width: 1024, height: 768 }); });

  test('a click means the same map pixel at this scale', async () => {
    const d = page.data;
    const map = await page.rect('#Image1');
    const button = await page.rect('#Button1');
    assert.ok(map.w < 770 && map.w > 500, `map ${map.w} wide`);
    assert.ok(Math.abs(map.h - map.w * 580 / 770) < 1, 'proportions kept');
    assert.ok(button.x >= map.x + map.w, 'controls right of the map');
    const target = await findTarget(page);
    await page.clickMap(...pixelOf(d, target));
    assert.equal(await page.text('Label10'), d.miesta[target][2] + ' - DOBRE');
    assert.deepEqual(page.problems, []);
  });
});
