// The page against a blank page, side by side in one run of Debian's headless Chromium: the time
// from navigation to interactive (the calculator drawn and its behaviour started; for the blank
// page, its first script), the page's bytes, and what one press of the calculate button costs.
// Rounds alternate A B, B A, … and report medians; also with the CPU emulated 4 times slower.
// Usage: node bench/web/page_bench.mjs build-web/bin/Гелитора.html [rounds]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const pagePath = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 15);
const blankPath = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'gelitora-bench-')), 'blank.html');
fs.writeFileSync(blankPath, '<!DOCTYPE html><meta charset="utf-8"><title>blank</title>'
  + '<script>performance.mark("gelitora-interactive")</script>');
const url = (p) => new URL('file://' + p).href;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--accept-lang=ru-RU']});
const interactive = async (target, slowdown) => {
  const page = await browser.newPage();
  const client = await page.target().createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await page.goto(url(target));
  await page.waitForFunction(() => performance.getEntriesByName('gelitora-interactive').length > 0);
  const ms = await page.evaluate(() => performance.getEntriesByName('gelitora-interactive')[0].startTime);
  const stages = await page.evaluate(() => ['gelitora-script', 'gelitora-decoded', 'gelitora-module', 'gelitora-fonts', 'gelitora-drawn'].map((n) => {
    const e = performance.getEntriesByName(n)[0];
    return e ? e.startTime : null;
  }));
  if (stages[0] !== null) stageTimes.push(stages);
  await page.close();
  return ms;
};
const results = [];
const stageTimes = [];
for (const slowdown of [1, 4]) {
  const times = {blank: [], page: []};
  for (let i = 0; i < rounds; ++i) {
    const order = i % 2 ? ['page', 'blank'] : ['blank', 'page'];
    for (const which of order) times[which].push(await interactive(which === 'page' ? pagePath : blankPath, slowdown));
  }
  results.push({slowdown, blank: median(times.blank), page: median(times.page)});
}

// One press of the calculate button: the behaviour, the core and the result drawn.
const page = await browser.newPage();
await page.goto(url(pagePath));
await page.waitForSelector('body[data-ready="true"]');
const perPress = await page.evaluate(() => {
  const values = {Text1: '200', Text2: '50', Text3: '5', Text4: '70'};
  for (const [name, value] of Object.entries(values)) document.getElementById('Form1_' + name).value = value;
  const button = document.getElementById('Form1_Command1');
  const clear = document.getElementById('Form1_Label9');
  const presses = 2000;
  const start = performance.now();
  for (let i = 0; i < presses; ++i) { button.click(); clear.textContent = ''; }
  return (performance.now() - start) / presses * 1000;
});
await browser.close();

const bytes = fs.statSync(pagePath).size;
console.log(`page ${path.basename(pagePath)}: ${bytes} bytes; ${rounds} rounds each, medians`);
console.log('| CPU | blank page, first script | the page, interactive | ratio |');
console.log('|---|---|---|---|');
for (const r of results)
  console.log(`| ${r.slowdown === 1 ? 'as is' : r.slowdown + '× slower'} | ${r.blank.toFixed(1)} ms | ${r.page.toFixed(1)} ms | ${(r.page / r.blank).toFixed(2)} |`);
if (stageTimes.length)
  console.log('the page\'s stages (as is, medians): ' + ['its script starts', 'WebAssembly decoded',
    'module ready', 'fonts loaded', 'window drawn'].map((name, i) => `${name} ${median(stageTimes.slice(0, rounds).map((s) => s[i])).toFixed(1)} ms`).join(', '));
console.log(`one press of the calculate button: ${perPress.toFixed(1)} µs`);
