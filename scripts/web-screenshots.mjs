// The page's two layouts for the README, after 200 mg, 50 mL, 5 mL/h, 70 kg and the calculate
// button, in Debian's headless Chromium: docs/calculator-web.png (a desktop's width, the
// window's area) and docs/calculator-phone.png (360 CSS px, the whole column).
// Usage: node scripts/web-screenshots.mjs build-web/bin/Гелитора.html docs
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const [pagePath, out] = process.argv.slice(2);
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--accept-lang=ru-RU', '--hide-scrollbars']});
for (const [width, file] of [[1024, 'calculator-web.png'], [360, 'calculator-phone.png']]) {
  const page = await browser.newPage();
  await page.setViewport({width, height: 700});
  await page.goto(new URL('file://' + path.resolve(pagePath)).href);
  await page.waitForSelector('body[data-ready="true"]');
  for (const [name, digits] of [['Text1', '200'], ['Text2', '50'], ['Text3', '5'], ['Text4', '70']]) {
    await page.click('#Form1_' + name);
    await page.keyboard.type(digits);
  }
  await page.click('#Form1_Command1');
  await page.focus('#Form1_Text1');
  const target = path.join(out, file);
  if (width > 600) await (await page.$('#Form1')).screenshot({path: target});
  else await page.screenshot({path: target, fullPage: true});
  console.log(target);
  await page.close();
}
await browser.close();
