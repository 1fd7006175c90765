'use strict';
// The page's side of the binding: it draws both windows from the tables that the WebAssembly
// module describes, measures captions for the one wrapping rule, and forwards every event to the
// behaviour by the control's window and place in its table. It decides nothing itself.
(function () {
  performance.mark('gelitora-script');
  const CALCULATOR = 1;
  const ABOUT = 2;
  const phone = window.matchMedia('(max-width: 600px)');
  const page = {};
  globalThis.gelitoraPage = page;

  let M = null;       // the WebAssembly module
  let desc = null;    // the tables, as describe() gives them
  const elements = {1: [], 2: []};
  const texts = {1: [], 2: []};
  let hintTimer = 0;
  let messageReturn = null;
  let messageOpen = false;
  let afterMessage = null; // what happens once the message box is dismissed
  const measure = document.createElement('canvas').getContext('2d');

  const table = (w) => desc.windows[w - 1];
  const idOf = (w, i) => table(w).name + '_' + table(w).controls[i].name;
  const fontOf = (c) => (c.bold ? 'bold ' : '') + c.fontPx + 'px "PT Sans"';

  // ---- What the behaviour asks of the page (called from binding.cpp) ----

  page.text = (w, i) => {
    const c = table(w).controls[i];
    return c.kind === 'field' ? elements[w][i].value : texts[w][i];
  };
  page.setText = (w, i, text) => {
    const c = table(w).controls[i];
    if (!elements[w][i]) return;
    if (c.kind === 'field') {
      elements[w][i].value = text;
      elements[w][i].setSelectionRange(text.length, text.length);
    } else {
      texts[w][i] = text;
      drawCaption(w, i);
    }
  };
  page.setFocus = (w, i) => { if (elements[w][i]) elements[w][i].focus(); };
  page.close = (w) => (w === ABOUT ? closeAbout() : closeCalculator());
  // The browser's language decides the separator; a formatter is costly, so it is asked once
  // per language.
  let separator = null;
  page.decimalSeparator = () => {
    if (separator === null) {
      const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const decimal = parts.find((p) => p.type === 'decimal');
      separator = decimal ? decimal.value : '.';
    }
    return separator;
  };
  window.addEventListener('languagechange', () => { separator = null; });
  page.showMessage = (text, title) => {
    const dialog = document.getElementById('message');
    document.getElementById('message_title').textContent = title;
    document.getElementById('message_text').textContent = text;
    messageReturn = document.activeElement;
    messageOpen = true;
    dialog.showModal();
    document.getElementById('message_ok').focus();
  };
  page.hintSize = (text) => {
    const hint = document.getElementById('hint');
    hint.textContent = text;
    hint.hidden = false;
    const size = (Math.ceil(hint.offsetWidth) << 16) | Math.ceil(hint.offsetHeight);
    return size;
  };
  page.showHint = (i, text, left, top) => {
    const hint = document.getElementById('hint');
    const field = elements[CALCULATOR][i];
    hint.textContent = text;
    hint.dataset.for = table(CALCULATOR).controls[i].name;
    // On a phone the hint lies just under its field, over what follows, so that nothing moves
    // under a finger when it comes or goes.
    hint.style.left = (phone.matches ? field.offsetLeft : left) + 'px';
    hint.style.top = (phone.matches ? field.offsetTop + field.offsetHeight : top) + 'px';
    hint.hidden = false;
    field.setAttribute('aria-describedby', 'hint');
  };
  page.hideHint = () => {
    const hint = document.getElementById('hint');
    hint.hidden = true;
    delete hint.dataset.for;
    for (const field of elements[CALCULATOR]) if (field) field.removeAttribute('aria-describedby');
  };
  page.startHintTimer = (ms) => {
    clearTimeout(hintTimer);
    hintTimer = setTimeout(() => { hintTimer = 0; M._hintTimerFired(); }, ms);
  };
  page.stopHintTimer = () => { clearTimeout(hintTimer); hintTimer = 0; };
  // The result and the hint are live regions themselves: a screen reader hears each change.
  page.announce = () => {};
  page.openAbout = () => {
    if (!document.getElementById('Form2')) drawWindow(ABOUT);
  };
  page.focused = (w) => elements[w].indexOf(document.activeElement);
  page.bringToFront = () => window.focus();
  page.captionFits = (w, i, text, width) => {
    measure.font = fontOf(table(w).controls[i]);
    return measure.measureText(text).width <= width ? 1 : 0;
  };

  // ---- Drawing ----

  function closeAbout() {
    const about = document.getElementById('Form2');
    if (about) about.remove();
    elements[ABOUT] = [];
  }

  // A page cannot close its tab unless a script opened it: it tries, and otherwise shows the
  // closed program, which the window's own title starts afresh.
  function closeCalculator() {
    window.close();
    page.stopHintTimer();
    const root = document.getElementById('page');
    root.textContent = '';
    const again = document.createElement('button');
    again.id = 'closed';
    again.textContent = table(CALCULATOR).title;
    again.addEventListener('click', () => location.reload());
    root.append(again);
    again.focus();
  }

  // The caption's room: a border takes its pixels away.
  function captionWidth(c) {
    const border = c.sunken ? 2 : c.kind === 'button' ? 2 : 0;
    return c.rect[2] - 2 * border;
  }

  function lineMetrics(c) {
    measure.font = fontOf(c);
    const m = measure.measureText('Ag');
    const ascent = Math.ceil(m.fontBoundingBoxAscent);
    const descent = Math.ceil(m.fontBoundingBoxDescent);
    return {ascent, descent, height: ascent + descent};
  }

  function drawCaption(w, i) {
    const c = table(w).controls[i];
    const node = elements[w][i];
    const text = texts[w][i];
    node.textContent = '';
    if (c.kind === 'result') {
      node.textContent = text;
      return;
    }
    const lines = wrapped(w, i, text);
    const metrics = lineMetrics(c);
    const inner = c.rect[3] - (c.sunken ? 4 : c.kind === 'button' ? 4 : 0);
    const pitch = M._linePitch(lines.length, metrics.height, metrics.ascent, metrics.descent, inner);
    const top = M._firstLineTop(lines.length, pitch, metrics.height, inner, c.kind === 'button' ? 1 : 0);
    lines.forEach((line, n) => {
      if (n > 0) node.append(' ');
      const span = document.createElement('span');
      span.className = 'line';
      span.textContent = line;
      span.style.top = top + n * pitch + 'px';
      span.style.lineHeight = metrics.height + 'px';
      node.append(span);
    });
  }

  function wrapped(w, i, text) {
    const c = table(w).controls[i];
    const joined = M.ccall('wrap', 'string', ['number', 'number', 'string', 'number'],
      [w, i, text, captionWidth(c)]);
    return joined ? joined.split('\n') : [];
  }

  // Phone order: the fields and buttons in tab order, each caption that sits just under one of
  // them (or under the result) placed before it; every other label before the first field or
  // button that lies below it, in reading order, or at the end.
  function phoneOrder(w) {
    const t = table(w);
    const isLabel = (c) => c.kind === 'label' || c.kind === 'result';
    const owner = (label) => {
      const r = t.controls[label].rect;
      let best = -1;
      t.controls.forEach((c, i) => {
        if (c.kind === 'label') return;
        const q = c.rect;
        const overlap = Math.min(r[0] + r[2], q[0] + q[2]) - Math.max(r[0], q[0]);
        const gap = r[1] - (q[1] + q[3]);
        if (i !== label && overlap > r[2] / 2 && gap >= -4 && gap < 16) best = i;
      });
      return best;
    };
    const captionOf = new Map();
    t.controls.forEach((c, i) => {
      if (c.kind !== 'label') return;
      const o = owner(i);
      if (o >= 0) captionOf.set(o, i);
    });
    const captions = new Set(captionOf.values());
    const loose = t.controls.map((c, i) => i)
      .filter((i) => isLabel(t.controls[i]) && !captions.has(i))
      .sort((a, b) => t.controls[a].rect[1] - t.controls[b].rect[1] || t.controls[a].rect[0] - t.controls[b].rect[0]);
    const sequence = [];
    const place = (i) => {
      if (captionOf.has(i)) sequence.push(captionOf.get(i));
      sequence.push(i);
    };
    for (const i of t.tab) {
      const top = t.controls[i].rect[1];
      while (loose.length && t.controls[loose[0]].rect[1] < top) place(loose.shift());
      place(i);
    }
    loose.forEach(place);
    const order = new Map();
    sequence.forEach((i, n) => order.set(i, n));
    return order;
  }

  function drawWindow(w) {
    const t = table(w);
    const root = document.createElement('div');
    root.id = t.name;
    root.className = 'window';
    root.style.width = t.width + 'px';
    root.style.height = t.height + 'px';
    root.style.background = t.background;
    if (w === ABOUT) {
      root.setAttribute('role', 'dialog');
      root.setAttribute('aria-label', t.title);
    } else {
      root.setAttribute('role', 'main');
      root.setAttribute('aria-label', t.title);
    }
    const order = phoneOrder(w);
    elements[w] = [];
    texts[w] = t.controls.map((c) => c.caption);
    // Back to front: the later element lies in front.
    for (const piece of t.stacking) {
      if (piece.line) {
        const l = t.lines[piece.index];
        const div = document.createElement('div');
        div.id = t.name + '_' + l.name;
        div.className = 'shape';
        place(div, l.rect);
        div.style.background = l.color;
        root.append(div);
        continue;
      }
      const i = piece.index;
      const c = t.controls[i];
      let node;
      if (c.kind === 'field') {
        node = document.createElement('input');
        node.type = 'text';
        node.inputMode = 'numeric';
        node.autocomplete = 'off';
        node.spellcheck = false;
        node.value = c.caption;
      } else if (c.kind === 'button') {
        node = document.createElement('button');
        node.type = 'button';
      } else {
        node = document.createElement('div');
      }
      node.id = idOf(w, i);
      node.className = 'control ' + c.kind + (c.sunken ? ' sunken' : '');
      place(node, c.rect);
      node.style.font = fontOf(c);
      node.style.color = c.color;
      if (c.background) node.style.background = c.background;
      else node.classList.add('transparent');
      node.style.textAlign = c.align;
      node.style.justifyContent = c.align === 'right' ? 'flex-end' : c.align === 'center' ? 'center' : 'flex-start';
      node.style.order = order.get(i);
      const tabPlace = t.tab.indexOf(i);
      if (tabPlace >= 0) node.tabIndex = tabPlace + 1;
      if (c.accessibleName) node.setAttribute('aria-label', c.accessibleName);
      if (c.kind === 'result') {
        node.setAttribute('role', 'status');
        node.setAttribute('aria-live', 'polite');
        node.setAttribute('aria-atomic', 'true');
        if (c.accessibleDescription) node.setAttribute('aria-description', c.accessibleDescription);
      }
      elements[w][i] = node;
      root.append(node);
      listen(w, i, node);
    }
    if (w === CALCULATOR) {
      const hint = document.createElement('div');
      hint.id = 'hint';
      hint.setAttribute('role', 'status');
      hint.setAttribute('aria-live', 'polite');
      hint.hidden = true;
      root.append(hint);
    }
    document.getElementById('page').append(root);
    t.controls.forEach((c, i) => { if (c.kind !== 'field') drawCaption(w, i); });
    return root;
  }

  function place(node, rect) {
    node.style.left = rect[0] + 'px';
    node.style.top = rect[1] + 'px';
    node.style.width = rect[2] + 'px';
    node.style.height = rect[3] + 'px';
  }

  // ---- Events, forwarded ----

  function keyKind(e) {
    const k = desc.keys;
    switch (e.key) {
      case 'Backspace': return k.backspace;
      case 'Enter': return k.enter;
      case 'Escape': return k.escape;
      case ' ': return k.space;
      case 'Tab': return k.tab;
      case 'Delete': case 'Insert': case 'Home': case 'End': case 'PageUp': case 'PageDown':
      case 'ArrowLeft': case 'ArrowRight': case 'ArrowUp': case 'ArrowDown':
        return k.editing;
      default:
        return [...e.key].length === 1 ? k.character : k.none;
    }
  }

  function moveFocus(w, i, backwards) {
    const tab = table(w).tab;
    const at = tab.indexOf(i);
    const next = tab[(at + (backwards ? tab.length - 1 : 1)) % tab.length];
    elements[w][next].focus();
  }

  function listen(w, i, node) {
    const c = table(w).controls[i];
    if (c.kind !== 'field' && c.kind !== 'button') return;
    node.addEventListener('keydown', (e) => {
      if (e.isComposing || e.keyCode === 229) return; // the input method's own keys
      const kind = keyKind(e);
      const character = kind === desc.keys.character || kind === desc.keys.space ? e.key.codePointAt(0) : 0;
      // AltGr reports Ctrl and Alt on some systems, yet types a character.
      const chord = (e.ctrlKey || e.altKey || e.metaKey) && !e.getModifierState('AltGraph') ? 1 : 0;
      if (M._keyPressed(w, i, kind, character, chord, e.repeat ? 1 : 0)) {
        e.preventDefault();
        return;
      }
      // Tab stays inside the window, in the table's order, as in a desktop window.
      if (kind === desc.keys.tab && elements[w][i]) {
        e.preventDefault();
        moveFocus(w, i, e.shiftKey);
      }
    });
    if (c.kind === 'button') {
      node.addEventListener('click', () => M._pressed(w, i));
      return;
    }
    // Text that arrives without a key the filter saw (a soft keyboard, dictation, a drop).
    node.addEventListener('beforeinput', (e) => {
      if (e.inputType !== 'insertText' || e.data == null) return;
      const digits = M.ccall('textCommitted', 'string', ['number', 'string'], [i, e.data]);
      if (digits === e.data) return;
      e.preventDefault();
      // Nothing taken is no edit: an emptied field would be a fresh start.
      if (!digits) return;
      node.setRangeText(digits, node.selectionStart, node.selectionEnd, 'end');
      M._fieldEdited(i);
    });
    // Composition cannot be refused before it lands: what it brought is put right after.
    let composing = null;
    node.addEventListener('compositionstart', () => {
      composing = {value: node.value, start: node.selectionStart, end: node.selectionEnd};
    });
    node.addEventListener('compositionend', (e) => {
      const before = composing;
      composing = null;
      if (!before) return;
      const data = e.data || '';
      const digits = M.ccall('textCommitted', 'string', ['number', 'string'], [i, data]);
      if (digits === data) return;
      node.value = before.value.slice(0, before.start) + digits + before.value.slice(before.end);
      const caret = before.start + digits.length;
      node.setSelectionRange(caret, caret);
      if (node.value !== before.value) M._fieldEdited(i);
    });
    node.addEventListener('input', () => M._fieldEdited(i));
    if (w === CALCULATOR) node.addEventListener('blur', () => M._focusLeft(i));
  }

  function setUpMessage() {
    const dialog = document.getElementById('message');
    const ok = document.getElementById('message_ok');
    // Dismissed by its button at once (the dialog's own close event comes later), or by Escape.
    const dismissed = () => {
      if (!messageOpen) return;
      messageOpen = false;
      const back = messageReturn;
      messageReturn = null;
      if (back && back.isConnected) back.focus();
      const then = afterMessage;
      afterMessage = null;
      if (then) then();
    };
    ok.addEventListener('click', () => { dialog.close(); dismissed(); });
    dialog.addEventListener('close', dismissed);
    // A click on the box's text would take the focus off its button, and Enter would do nothing.
    dialog.addEventListener('click', (e) => { if (e.target !== ok) ok.focus(); });
  }

  // Another copy of the page in this browser: the older one comes forward, the newer one says
  // that the program already runs and closes.
  function guardSingleCopy() {
    if (typeof BroadcastChannel !== 'function') return;
    const channel = new BroadcastChannel('gelitora');
    const id = Math.random().toString(36).slice(2);
    channel.onmessage = (e) => {
      if (e.data.kind === 'started' && e.data.id !== id) {
        channel.postMessage({kind: 'running', to: e.data.id});
        M._anotherCopyStarted();
      } else if (e.data.kind === 'running' && e.data.to === id && !page.refused) {
        page.refused = true;
        channel.close();
        afterMessage = closeCalculator;
        M._refuseSecondCopy();
      }
    };
    channel.postMessage({kind: 'started', id});
  }

  function setUpLayout() {
    const apply = () => document.body.classList.toggle('phone', phone.matches);
    apply();
    phone.addEventListener('change', apply);
  }

  // The fonts load while the module compiles: captions are measured with them.
  const fontsLoaded = Promise.all([document.fonts.load('11px "PT Sans"'),
    document.fonts.load('bold 11px "PT Sans"')]);

  async function startPage() {
    // The stages are marked for bench/web.
    const wasm = document.getElementById('wasm');
    const text = atob(wasm.textContent);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    wasm.remove();
    performance.mark('gelitora-decoded');
    M = await createGelitora({wasmBinary: bytes});
    performance.mark('gelitora-module');
    desc = JSON.parse(M.UTF8ToString(M._describe()));
    await fontsLoaded;
    performance.mark('gelitora-fonts');
    document.documentElement.lang = 'ru';
    setUpLayout();
    setUpMessage();
    drawWindow(CALCULATOR);
    performance.mark('gelitora-drawn');
    M._start();
    guardSingleCopy();
    if (location.protocol === 'https:' || location.protocol === 'http:') installable();
    document.body.dataset.ready = 'true';
    performance.mark('gelitora-interactive');
  }

  // Served over HTTP(S): a manifest to add it to a home screen, and a service worker that keeps
  // it for use without a network. Opened from a file, neither is asked for.
  function installable() {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.append(link);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  startPage();
})();
