// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's web page in headless Chromium: from the navigation to the map shown and the first
// click answered, and how long a click takes to be judged and drawn.
// Usage: node web_page.mjs PAGE.html [RUNS] [CLICKS]
import fs from 'node:fs';
import path from 'node:path';
import { launch } from './browser.mjs';

const file = path.resolve(process.argv[2]);
const RUNS = Number(process.argv[3] || 15);
const CLICKS = Number(process.argv[4] || 300);
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const fmt = (x) => x.toFixed(2);

const { client, close } = await launch();
const { Page, Runtime, Input, Emulation } = client;
await Page.enable();
await Emulation.setDeviceMetricsOverride({ width: 1400, height: 700, deviceScaleFactor: 1, mobile: false });
const evaluate = async (expression) => {
  const r = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(JSON.stringify(r.exceptionDetails));
  return r.result.value;
};
const click = async (x, y) => {
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await Input.dispatchMouseEvent({ type, x, y, button: 'left', buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1 });
};
const centre = (sel) => evaluate(`(() => { const r = document.querySelector('${sel}').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2, r.left, r.top]; })()`);
// The page pixel of the target's point (a right answer), from the question line.
const target = async () => evaluate(`(() => {
  const d = JSON.parse(document.getElementById('kviz-data').textContent);
  const name = document.getElementById('Label1').textContent;
  const i = d.miesta.findIndex((m, k) => k < d.ciele && m[2] === name
    && d.miesta.findIndex((o) => Math.abs(o[0] - m[0]) <= 2 && Math.abs(o[1] - m[1]) <= 2) === k);
  const r = document.getElementById('Image1').getBoundingClientRect();
  return i < 0 ? null : [r.left + d.miesta[i][0] + 0.5, r.top + d.miesta[i][1] + 0.5];
})()`);
// Set before a click: resolves with the time from the press to the handler's end and to the
// next frame.
const timing = `window.__mereni = new Promise((ok) => document.getElementById('Image1').addEventListener('pointerdown', (e) => {
  const judged = performance.now() - e.timeStamp;
  requestAnimationFrame(() => ok([judged, performance.now() - e.timeStamp]));
}, { once: true })); 0`;

const shown = [], answered = [];
for (let run = 0; run < RUNS; ++run) {
  const blank = Page.loadEventFired();
  await Page.navigate({ url: 'about:blank' });
  await blank;
  const loaded = Page.loadEventFired();
  await Page.navigate({ url: 'file://' + file });
  await loaded;
  // In-page times count from the start of the navigation.
  shown.push(await evaluate(`new Promise((ok) => { const t = () => document.documentElement.dataset.pripravene ? requestAnimationFrame(() => ok(performance.now())) : setTimeout(t, 0); t(); })`));
  const [bx, by] = await centre('#Button2');
  await click(bx, by);
  let at = await target();
  while (!at) { await click(...(await centre('#Button5'))); await click(bx, by); at = await target(); }
  await evaluate(timing);
  await click(...at);
  await evaluate('window.__mereni');
  answered.push(await evaluate(`new Promise((ok) => requestAnimationFrame(() => ok(performance.now())))`));
  if (!(await evaluate(`document.getElementById('Label10').textContent`)).endsWith(' - DOBRE')) throw new Error('the first click was not judged right');
}

const judged = [], framed = [];
for (let k = 0; k < CLICKS; ++k) {
  let at = await target();
  while (!at) { await click(...(await centre('#Button6'))); at = await target(); }
  await evaluate(timing);
  await click(...at);
  const [j, f] = await evaluate('window.__mereni');
  judged.push(j);
  framed.push(f);
}
await close();

const size = fs.statSync(file).size;
console.log(`page ${path.basename(file)}: ${(size / 1024).toFixed(0)} KB (target < 400 KB)`);
console.log(`map shown, median of ${RUNS}: ${fmt(median(shown))} ms from the navigation (max ${fmt(Math.max(...shown))})`);
console.log(`map shown and the first click answered and drawn, median of ${RUNS}: ${fmt(median(answered))} ms (max ${fmt(Math.max(...answered))}, first run in a fresh browser ${fmt(answered[0])}); target < 300 ms: ${median(answered) < 300 ? 'met' : 'MISSED'}`);
console.log(`a click judged and drawn, median of ${CLICKS}: ${fmt(median(judged))} ms (max ${fmt(Math.max(...judged))}); to the next frame ${fmt(median(framed))} ms (max ${fmt(Math.max(...framed))}); target < 16 ms: ${median(framed) < 16 ? 'met' : 'MISSED'}`);
