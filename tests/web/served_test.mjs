// The page served over HTTP from a small server this test starts and stops: the manifest is
// there with its icons, the service worker takes the page, and once the server is gone the page
// still opens from the worker's cache and calculates. Prints each failure; exit status 1 when any.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const folder = path.dirname(path.resolve(process.argv[2]));
const pageName = path.basename(process.argv[2]);
const failures = [];
const fail = (what) => { failures.push(what); console.log('FAIL ' + what); };

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
const sockets = new Set();
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname.slice(1));
  const file = path.join(folder, name);
  if (!name || name.includes('..') || !fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
  response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  response.end(fs.readFileSync(file));
});
server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}/`;
const url = base + encodeURIComponent(pageName);

const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--accept-lang=ru-RU', '--disable-gpu', '--no-first-run']});
let stopped = false;
const stop = () => new Promise((resolve) => { if (stopped) return resolve(); stopped = true; for (const s of sockets) s.destroy(); server.close(resolve); });
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => fail('page error: ' + e.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const m = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of m.icons) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      icons.push([icon.sizes, image.naturalWidth, image.naturalHeight]);
    }
    return {name: m.name, lang: m.lang, description: m.description, icons};
  });
  if (manifest.name !== await page.title()) fail(`the manifest names "${manifest.name}"`);
  if (manifest.lang !== 'ru' || !/[а-я]/.test(manifest.description)) fail('the manifest has no Russian description');
  for (const [sizes, w, h] of manifest.icons) if (sizes !== `${w}x${h}`) fail(`icon ${sizes} is ${w}x${h}`);
  if (manifest.icons.length !== 2) fail('the manifest lists ' + manifest.icons.length + ' icons');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await stop();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  for (const [id, digits] of [['#Form1_Text1', '200'], ['#Form1_Text2', '50'], ['#Form1_Text3', '5'], ['#Form1_Text4', '70']]) {
    await page.click(id);
    await page.keyboard.type(digits);
  }
  await page.click('#Form1_Command1');
  const result = await page.$eval('#Form1_Label9', (e) => e.textContent);
  if (result !== '4,76') fail(`offline, the result is "${result}"`);
} catch (e) {
  fail('the test stopped: ' + (e.stack || e));
} finally {
  await browser.close();
  await stop();
}
console.log(`${failures.length} failures`);
process.exit(failures.length ? 1 : 0);
