// The page in Debian's headless Chromium (puppeteer-core, no browser downloaded), under one
// browser language: every scenario row of tests/forms/scenario_rows.h at desktop width and at
// 360 px, the controls' rectangles against the tables, the phone layout's sizes, the
// accessibility tree, the refusal dialog's focus, and that the page asks the network for
// nothing. Prints each failure; exit status 1 when any.
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const facts = JSON.parse(fs.readFileSync(args.facts, 'utf8'));
const pageUrl = new URL('file://' + path.resolve(args.page)).href;
const separator = args.language.startsWith('ru') ? ',' : '.';
const failures = [];
const fail = (what) => { failures.push(what); console.log('FAIL ' + what); };

// The rows are written for a decimal comma: under a point, ',' and '.' swap places.
const adapt = (text) => separator === ',' ? text
  : text.replace(/[,.]/g, (c) => (c === ',' ? '.' : ','));

// A clock for the hint's timer that only the rows move on.
const fakeClock = () => {
  let now = 0;
  let sequence = 0;
  const timers = new Map();
  window.setTimeout = (fn, ms) => { timers.set(++sequence, {at: now + (ms || 0), fn}); return sequence; };
  window.clearTimeout = (id) => { timers.delete(id); };
  window.__advance = (ms) => {
    now += ms;
    for (;;) {
      let next = null;
      for (const [id, t] of timers) if (t.at <= now && (!next || t.at < next[1].at)) next = [id, t];
      if (!next) break;
      timers.delete(next[0]);
      next[1].fn();
    }
  };
};

const idOf = (name) => (name.startsWith('Form2.') ? 'Form2_' + name.slice(6) : 'Form1_' + name);

class Driver {
  constructor(page) { this.page = page; this.messages = []; }
  async settle() {
    // A message box is read and dismissed with OK, as the rows expect.
    for (;;) {
      const text = await this.page.evaluate(() => {
        const d = document.getElementById('message');
        return d && d.open ? document.getElementById('message_text').textContent : null;
      });
      if (text === null) return;
      this.messages.push(text);
      await this.page.click('#message_ok');
    }
  }
  async focusOn(name, caretToEnd) {
    const id = idOf(name);
    const focused = await this.page.evaluate((id) => document.activeElement && document.activeElement.id === id, id);
    if (focused) return;
    if (caretToEnd) {
      await this.page.click('#' + id);
      await this.page.evaluate((id) => { const e = document.getElementById(id); e.setSelectionRange(e.value.length, e.value.length); }, id);
    } else {
      await this.page.evaluate((id) => document.getElementById(id).focus(), id);
    }
  }
  async type(name, text) {
    await this.focusOn(name, true);
    for (const ch of text) {
      if (ch === ' ') await this.page.keyboard.press('Space');
      else await this.page.keyboard.type(ch);
    }
    await this.settle();
  }
  async key(name, key) {
    await this.focusOn(name, false);
    const names = {Left: 'ArrowLeft', Space: 'Space'};
    const [modifier, plain] = key.includes('+') ? key.split('+') : [null, key];
    const pressed = names[plain] || (plain.length === 1 ? 'Key' + plain : plain);
    if (modifier) await this.page.keyboard.down('Control');
    await this.page.keyboard.press(pressed);
    if (modifier) await this.page.keyboard.up('Control');
    await this.settle();
  }
  async paste(name, text) {
    await this.focusOn(name, true);
    // What the browser does with a clipboard's text: in at the caret, then "input".
    await this.page.evaluate((id, text) => {
      const e = document.getElementById(id);
      e.setRangeText(text, e.selectionStart, e.selectionEnd, 'end');
      e.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste', data: text, bubbles: true}));
    }, idOf(name), text);
    await this.settle();
  }
  async commit(name, text) {
    await this.focusOn(name, true);
    await this.page.keyboard.sendCharacter(text);
    await this.settle();
  }
  async click(name) { await this.page.click('#' + idOf(name)); await this.settle(); }
  async focus(name) { await this.focusOn(name, false); }
  async wait(ms) { await this.page.evaluate((ms) => window.__advance(ms), ms); await this.settle(); }
  async clear(name) {
    await this.focusOn(name, true);
    await this.page.evaluate((id) => document.getElementById(id).select(), idOf(name));
    await this.page.keyboard.press('Delete');
    await this.settle();
  }
  text(name) {
    return this.page.evaluate((id) => {
      const e = document.getElementById(id);
      if (!e) return '';
      if (e.tagName === 'INPUT') return e.value;
      const lines = [...e.querySelectorAll('.line')].map((l) => l.textContent);
      return lines.length ? lines.join(' ') : e.textContent;
    }, idOf(name));
  }
  hint() {
    return this.page.evaluate(() => {
      const h = document.getElementById('hint');
      return h && !h.hidden && h.dataset.for ? h.dataset.for : 'none';
    });
  }
  focused() {
    return this.page.evaluate(() => {
      const id = document.activeElement ? document.activeElement.id : '';
      if (id.startsWith('Form1_')) return id.slice(6);
      if (id.startsWith('Form2_')) return 'Form2.' + id.slice(6);
      return 'none';
    });
  }
  aboutOpen() { return this.page.evaluate(() => !!document.getElementById('Form2')); }
}

async function runRow(driver, row) {
  const problems = [];
  for (let step of row.steps.split(';')) {
    step = step.replace(/^ +/, '');
    if (!step) continue;
    const [verb, ...rest] = step.split(' ');
    const target = rest[0];
    const argument = rest.slice(1).join(' ');
    if (verb === 'type') await driver.type(target, argument);
    else if (verb === 'key') await driver.key(target, argument.trim());
    else if (verb === 'paste') await driver.paste(target, adapt(argument));
    else if (verb === 'commit') await driver.commit(target, adapt(argument));
    else if (verb === 'click') await driver.click(target);
    else if (verb === 'focus') await driver.focus(target);
    else if (verb === 'wait') await driver.wait(Number(target));
    else if (verb === 'clear') await driver.clear(target);
    else problems.push('unknown step: ' + step);
  }
  for (let expectation of row.expect.split(';')) {
    expectation = expectation.trim();
    if (!expectation) continue;
    const at = expectation.indexOf('=');
    const what = expectation.slice(0, at);
    const written = expectation.slice(at + 1);
    const isText = !['hint', 'focus', 'about', 'messages'].includes(what);
    let wanted = isText ? adapt(written) : written;
    if (wanted === '{credit}') wanted = facts.credit;
    let seen;
    if (what === 'hint') seen = await driver.hint();
    else if (what === 'focus') seen = await driver.focused();
    else if (what === 'about') seen = (await driver.aboutOpen()) ? 'open' : 'closed';
    else if (what === 'messages') seen = driver.messages.join('|');
    else seen = await driver.text(what);
    if (seen !== wanted) problems.push(`${what}: expected "${wanted}", got "${seen}"`);
  }
  return problems;
}

async function openPage(context, width, requests) {
  const page = await context.newPage();
  await page.setViewport({width, height: 740});
  await page.evaluateOnNewDocument(fakeClock);
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => fail(`[${width}px] page error: ${e.message}`));
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

async function rows(browser, width) {
  const context = await browser.createBrowserContext();
  const requests = [];
  const page = await openPage(context, width, requests);
  let passed = 0;
  for (const row of facts.scenarios) {
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    const driver = new Driver(page);
    const problems = await runRow(driver, row);
    if (problems.length) fail(`[${args.language} ${width}px] ${row.name}\n    ${problems.join('\n    ')}`);
    else ++passed;
  }
  console.log(`${args.language} ${width}px: ${passed} of ${facts.scenarios.length} rows pass`);
  const foreign = [...new Set(requests.filter((u) => !u.startsWith('data:') && u !== pageUrl))];
  if (foreign.length) fail(`[${width}px] requests beyond the page: ${foreign.join(', ')}`);
  await context.close();
}

// Every control where its table puts it, at 96 dpi, within a pixel.
async function rectangles(browser) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, 1024, []);
  await page.click('#Form1_Command4');
  for (const window of facts.windows) {
    const seen = await page.evaluate((name, controls) => {
      const root = document.getElementById(name).getBoundingClientRect();
      return controls.map((c) => {
        const r = document.getElementById(name + '_' + c.name).getBoundingClientRect();
        return [r.left - root.left, r.top - root.top, r.width, r.height];
      });
    }, window.name, window.controls);
    window.controls.forEach((c, i) => {
      if (seen[i].some((v, k) => Math.abs(v - c.rect[k]) > 1))
        fail(`${window.name}_${c.name} at ${seen[i].map(Math.round)}, its table says ${c.rect}`);
    });
    // The line shapes' strokes, the fonts and colours, the stacking and the tab order.
    const drawn = await page.evaluate((name, lines, controls) => {
      const root = document.getElementById(name);
      const box = root.getBoundingClientRect();
      const rgb = (text) => (text.match(/\d+/g) || []).slice(0, 3).map(Number);
      return {
        lines: lines.map((l) => {
          const r = document.getElementById(name + '_' + l.name).getBoundingClientRect();
          return [r.left - box.left, r.top - box.top, r.width, r.height];
        }),
        looks: controls.map((c) => {
          const style = getComputedStyle(document.getElementById(name + '_' + c.name));
          const transparent = style.backgroundColor === 'rgba(0, 0, 0, 0)';
          return {px: parseFloat(style.fontSize), bold: Number(style.fontWeight) >= 700,
            color: rgb(style.color), background: transparent ? null : rgb(style.backgroundColor)};
        }),
        stacking: [...root.children].map((e) => e.id.slice(name.length + 1)).filter((id) => id && id !== 'hint'),
        tab: [...root.querySelectorAll('[tabindex]')].sort((a, b) => a.tabIndex - b.tabIndex).map((e) => e.id.slice(name.length + 1)),
      };
    }, window.name, window.lines, window.controls);
    window.lines.forEach((l, i) => {
      if (drawn.lines[i].some((v, k) => Math.abs(v - l.rect[k]) > 1))
        fail(`${window.name}_${l.name} at ${drawn.lines[i].map(Math.round)}, its table says ${l.rect}`);
    });
    window.controls.forEach((c, i) => {
      const look = drawn.looks[i];
      if (Math.abs(look.px - c.fontPx) > 0.01 || look.bold !== c.bold) fail(`${window.name}_${c.name} font ${look.px}px bold ${look.bold}`);
      if (look.color.join() !== c.color.join()) fail(`${window.name}_${c.name} text colour ${look.color}`);
      // A button without a face of its own takes the system's.
      if (c.background && (!look.background || look.background.join() !== c.background.join()))
        fail(`${window.name}_${c.name} background ${look.background}, its table says ${c.background}`);
      if (!c.background && c.kind === 1 && look.background) fail(`${window.name}_${c.name} is not transparent`);
    });
    if (drawn.stacking.join() !== window.stacking.join()) fail(`${window.name} stacks ${drawn.stacking}`);
    if (drawn.tab.join() !== window.tab.join()) fail(`${window.name} tab order ${drawn.tab}`);
  }
  await page.screenshot({path: path.join(args.artifacts, `desktop-${args.language}.png`)});
  await context.close();
}

// The phone: finger-sized targets, readable text, no sideways scrolling, the numeric keypad.
async function phone(browser) {
  const context = await browser.createBrowserContext();
  for (const width of [360, 320]) {
    const page = await openPage(context, width, []);
    // The calculator, then the About window over it.
    for (const windowName of ['Form1', 'Form2']) {
      if (windowName === 'Form2') await page.click('#Form1_Command4');
      const m = await page.evaluate((windowName) => {
        const all = [...document.querySelectorAll('#' + windowName + ' .control')];
        return {
          scroll: document.scrollingElement.scrollWidth - window.innerWidth,
          controls: all.map((e) => {
            const r = e.getBoundingClientRect();
            return {id: e.id, kind: e.className, w: r.width, h: r.height, right: r.right,
              font: parseFloat(getComputedStyle(e).fontSize), inputMode: e.inputMode || ''};
          }),
        };
      }, windowName);
      if (m.controls.length === 0) fail(`[${width}px] ${windowName} shows no controls`);
      if (m.scroll > 0) fail(`[${width}px] scrolls sideways by ${m.scroll}px`);
      for (const c of m.controls) {
        const target = /field|button/.test(c.kind);
        if (target && (c.w < 44 || c.h < 44)) fail(`[${width}px] ${c.id} is ${c.w}x${c.h}`);
        if (c.font < (/result/.test(c.kind) ? 24 : 16)) fail(`[${width}px] ${c.id} text is ${c.font}px`);
        if (/field/.test(c.kind) && c.inputMode !== 'numeric') fail(`${c.id} asks no numeric keypad`);
        if (c.right > width) fail(`[${width}px] ${c.id} reaches ${c.right}px`);
      }
    }
    if (width === 360) await page.screenshot({path: path.join(args.artifacts, `phone-${args.language}.png`), fullPage: true});
    await page.close();
  }
  await context.close();
}

// What a screen reader gets, read from Chromium's accessibility tree.
async function accessibility(browser) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, 1024, []);
  const client = await page.target().createCDPSession();
  const tree = async () => (await client.send('Accessibility.getFullAXTree')).nodes;
  const named = (nodes, role, name) => nodes.find((n) => n.role && n.role.value === role && n.name && n.name.value === name);
  let nodes = await tree();
  const calculator = facts.windows[0];
  for (const c of calculator.controls.filter((c) => c.kind === 0))
    if (!named(nodes, 'textbox', c.name_for_reader)) fail(`no text field named "${c.name_for_reader}"`);
  // The result's text lies inside a polite live region, so a change is announced.
  const live = (n) => (n.properties || []).some((p) => p.name === 'live' && p.value.value === 'polite');
  const insideLive = (n, map) => { for (; n; n = map.get(n.parentId)) if (live(n) && n.role.value === 'status') return true; return false; };
  const resultText = async () => {
    const all = await tree();
    const map = new Map(all.map((n) => [n.nodeId, n]));
    return all.filter((n) => n.role && n.role.value === 'StaticText' && insideLive(n, map)).map((n) => n.name.value);
  };
  if (!(await resultText()).includes('0')) fail('the result "0" is not in a polite live status');
  // A refusal: an alert dialog that takes the focus and gives it back.
  await page.focus('#Form1_Command1');
  await page.keyboard.press('Enter');
  nodes = await tree();
  const dialog = nodes.find((n) => n.role && n.role.value === 'alertdialog');
  if (!dialog) fail('a refusal is no alert dialog');
  const focusedNode = nodes.find((n) => n.role && n.role.value === 'button' && (n.properties || []).some((p) => p.name === 'focused' && p.value.value));
  let inDialog = false;
  const now = new Map(nodes.map((n) => [n.nodeId, n]));
  for (let n = focusedNode; n; n = now.get(n.parentId)) if (n.role && n.role.value === 'alertdialog') inDialog = true;
  if (!inDialog) fail('the refusal does not take the focus');
  await page.keyboard.press('Enter');
  const back = await page.evaluate(() => document.activeElement.id);
  if (back !== 'Form1_Command1') fail(`after the refusal the focus is on "${back}"`);
  // A calculation changes the live region's text.
  for (const [id, digits] of [['#Form1_Text1', '200'], ['#Form1_Text2', '50'], ['#Form1_Text3', '5'], ['#Form1_Text4', '70']]) {
    await page.click(id);
    await page.keyboard.type(digits);
  }
  await page.click('#Form1_Command1');
  const shown = await resultText();
  if (!shown.includes(separator === ',' ? '4,76' : '4.76')) fail(`the live result says ${shown}`);
  await context.close();
}

// What a page does where a window would do otherwise: text an input method composes, the "x",
// and a second copy in the same browser.
async function pageOnly(browser) {
  const context = await browser.createBrowserContext();
  const first = await openPage(context, 1024, []);
  // A composition lands before it can be refused; its non-digit goes again at once.
  const client = await first.target().createCDPSession();
  await first.click('#Form1_Text2');
  await first.keyboard.type('1');
  await client.send('Input.imeSetComposition', {text: adapt('2,5'), selectionStart: 3, selectionEnd: 3});
  await client.send('Input.insertText', {text: adapt('2,5')});
  const composed = await first.evaluate(() => [document.getElementById('Form1_Text2').value, document.getElementById('hint').dataset.for || 'none']);
  if (composed.join() !== '125,Text2') fail(`a composed "2,5" leaves ${composed}`);

  // A second copy says that the program runs already, and closes; the first one keeps working.
  const second = await openPage(context, 1024, []);
  await second.waitForSelector('#message[open]');
  const said = await second.$eval('#message_text', (e) => e.textContent);
  if (said !== facts.alreadyRunning) fail(`a second copy says "${said}"`);
  await second.click('#message_ok');
  await second.waitForSelector('#closed');
  if (await second.$('#Form1')) fail('a second copy stays open');
  if (!(await first.$('#Form1_Text1'))) fail('the first copy closed');
  await second.close();

  // On a phone the hint moves nothing: the next tap lands where the finger is.
  const small = await openPage(await browser.createBrowserContext(), 360, []);
  await small.click('#Form1_Text2');
  await small.keyboard.type(adapt('1,5'));
  await small.click('#Form1_Command1');
  if (!(await small.$('#message[open]'))) fail('at 360 px a tap on the calculate button after the hint was lost');
  await small.browserContext().close();

  // "x": the tab cannot close itself, so the program closes inside it and can start afresh.
  await first.click('#Form1_Command3');
  if (await first.$('#Form1')) fail('"x" leaves the calculator open');
  await first.click('#closed');
  await first.waitForSelector('body[data-ready="true"] #Form1_Text1');
  const fresh = await first.$eval('#Form1_Text2', (e) => e.value);
  if (fresh !== '') fail(`started afresh, Text2 says "${fresh}"`);
  await context.close();
}

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', `--accept-lang=${args.language}`, '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update'],
});
try {
  fs.mkdirSync(args.artifacts, {recursive: true});
  await rectangles(browser);
  await phone(browser);
  await accessibility(browser);
  await pageOnly(browser);
  await rows(browser, 1024);
  await rows(browser, 360);
} catch (e) {
  fail('the test stopped: ' + (e.stack || e));
} finally {
  await browser.close();
}
console.log(`${failures.length} failures`);
process.exit(failures.length ? 1 : 0);
