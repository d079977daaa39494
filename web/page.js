// What the web runner needs of the browser, and nothing more: the page's
// program bytes, the run window drawn in the page, its boxes, and the turns
// that give the browser its thread back. Every rule of the window stays in
// the C++ model; this only does what it is told. A script's text reaches
// the page only as text (textContent, value), never as markup. Written for
// the JavaScript that emscripten's own tools read: no destructuring.
var Page = (function () {
  'use strict';
  const kTitleBarHeight = 24;
  const kBorder = 1;
  const kBackground = '#f0f0f0';
  const kLongBoxWrite = 1 << 16;
  const kLastPieceWait = 100;

  const page = {
    programBytes: new Uint8Array(0),
    name: 'corvane',
    closeAsked: false,
    paintedSinceMap: false,
    ended: false,
  };

  function decodeBase64(text) {
    const binary = atob(text.replace(/\s+/g, ''));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The page's file name without ".html", as the desktop runners name
  // themselves by their file.
  function pageName() {
    const file = decodeURIComponent(location.pathname.split('/').pop() || '');
    const name = file.replace(/\.html?$/i, '');
    return name || 'corvane';
  }

  function element(tag, attributes, parent) {
    const made = document.createElement(tag);
    for (const key of Object.keys(attributes || {})) made.setAttribute(key, attributes[key]);
    if (parent) parent.appendChild(made);
    return made;
  }

  const kStyle = `
    html, body { margin: 0; padding: 0; background: #3a6ea5; font: 13px system-ui, sans-serif; }
    body { min-height: 100vh; overflow: hidden; }
    .cvn-window { position: absolute; display: none; box-sizing: content-box; border: ${kBorder}px solid #404040;
      background: ${kBackground}; transform-origin: 0 0; box-shadow: 2px 2px 8px rgba(0,0,0,.4); }
    .cvn-title { height: ${kTitleBarHeight}px; display: flex; align-items: center; gap: 4px; padding: 0 0 0 4px;
      background: #1f4e8c; color: #fff; user-select: none; overflow: hidden; white-space: pre; }
    .cvn-title img { width: 16px; height: 16px; flex: none; }
    .cvn-title span { flex: 1; overflow: hidden; text-overflow: ellipsis; }
    .cvn-close { flex: none; height: ${kTitleBarHeight}px; min-width: 32px; border: 0; background: transparent;
      color: #fff; font-size: 16px; cursor: pointer; touch-action: manipulation; }
    .cvn-close:hover, .cvn-close:focus { background: #c42b1c; }
    .cvn-client { position: relative; overflow: hidden; background: ${kBackground}; }
    .cvn-client canvas { position: absolute; left: 0; top: 0; }
    .cvn-client textarea { position: absolute; display: none; box-sizing: border-box; margin: 0; resize: none;
      overflow-x: hidden; overflow-y: scroll; white-space: pre-wrap; font: 13px system-ui, sans-serif; }
    dialog.cvn-box { position: fixed; inset: 0; margin: auto; height: fit-content; z-index: 2; padding: 0;
      border: 1px solid #404040; background: ${kBackground}; color: #000;
      max-width: calc(100vw - 16px); max-height: calc(100vh - 16px); box-sizing: border-box; overflow: auto; }
    .cvn-backdrop { position: fixed; inset: 0; z-index: 1; background: rgba(0,0,0,.15); pointer-events: none; }
    .cvn-box h2 { flex: 1; margin: 0; font-size: 13px; font-weight: normal; }
    .cvn-box .cvn-body { display: flex; gap: 12px; padding: 16px; align-items: flex-start; }
    .cvn-box .cvn-text { white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }
    .cvn-box .cvn-icon { font-size: 28px; line-height: 1; }
    .cvn-box .cvn-buttons { display: flex; flex-wrap: wrap; justify-content: flex-end; gap: 8px; padding: 0 16px 16px; }
    .cvn-box button { min-width: 80px; min-height: 32px; touch-action: manipulation; }
    .cvn-box input { width: 100%; box-sizing: border-box; margin-top: 8px; min-height: 28px; }
    .cvn-box .cvn-field { flex: 1; min-width: 0; }
    .cvn-box label { display: block; white-space: pre-wrap; overflow-wrap: anywhere; }
    .cvn-ended { position: fixed; left: 0; right: 0; bottom: 0; margin: 0; padding: 8px; background: #fff; }
  `;

  const parts = {};

  function buildWindow(left, top, width, height) {
    element('style', {}, document.head).textContent = kStyle;
    const frame = element('section', { class: 'cvn-window', 'aria-labelledby': 'cvn-caption' }, document.body);
    const bar = element('div', { class: 'cvn-title' }, frame);
    parts.icon = element('img', { alt: '' }, bar);
    parts.icon.hidden = true;
    parts.caption = element('span', { id: 'cvn-caption' }, bar);
    const close = element('button', { class: 'cvn-close', type: 'button', 'aria-label': 'Close' }, bar);
    close.textContent = '\u2715';
    close.addEventListener('click', askToClose);
    parts.client = element('div', { class: 'cvn-client', 'data-client': '' }, frame);
    parts.canvas = element('canvas', {}, parts.client);
    parts.context = parts.canvas.getContext('2d');
    parts.frame = frame;
    parts.left = left;
    parts.top = top;
    setClientSize(width, height);
    window.addEventListener('resize', fitTheViewport);
  }

  // The viewport stands for the screen: a window that does not fit in it is
  // scaled down, from the top-left corner, until it does.
  function fitTheViewport() {
    const frame = parts.frame;
    const outerWidth = parts.width + 2 * kBorder;
    const outerHeight = parts.height + kTitleBarHeight + 2 * kBorder;
    let left = parts.left - kBorder;
    let top = parts.top - kTitleBarHeight - kBorder;
    let scale = 1;
    if (left + outerWidth > innerWidth || top + outerHeight > innerHeight) {
      left = Math.max(0, Math.min(left, innerWidth - outerWidth));
      top = Math.max(0, Math.min(top, innerHeight - outerHeight));
      scale = Math.min(1, innerWidth / outerWidth, innerHeight / outerHeight);
      if (scale < 1) left = top = 0;
    }
    frame.style.left = left + 'px';
    frame.style.top = top + 'px';
    frame.style.transform = scale < 1 ? `scale(${scale})` : '';
  }

  function setClientSize(width, height) {
    parts.width = width;
    parts.height = height;
    parts.client.style.width = width + 'px';
    parts.client.style.height = height + 'px';
    fitTheViewport();
  }

  // The canvas keeps what lies inside both sizes, as the surface does.
  function setSurfaceSize(width, height) {
    const canvas = parts.canvas;
    if (canvas.width === width && canvas.height === height) return;
    const kept = canvas.width && canvas.height ? parts.context.getImageData(0, 0, canvas.width, canvas.height) : null;
    canvas.width = width;
    canvas.height = height;
    if (kept) parts.context.putImageData(kept, 0, 0);
  }

  // A press while a box is up takes the box away first; the runner then
  // finds the close asked and ends the program.
  function askToClose() {
    if (page.ended) return;
    page.closeAsked = true;
    if (page.boxAnswer) page.boxAnswer(page.boxClosedAnswer);
    if (page.onCloseAsked) page.onCloseAsked();
    if (page.wake) page.wake();
  }

  function setTitle(text) {
    parts.caption.textContent = text;
    document.title = text;
  }

  // The icon's pixels as a PNG address, scaled to the size it is shown at.
  function iconUrl(width, height, rgba, shownWidth, shownHeight) {
    const full = document.createElement('canvas');
    full.width = width;
    full.height = height;
    full.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    if (shownWidth === width && shownHeight === height) return full.toDataURL('image/png');
    const shown = document.createElement('canvas');
    shown.width = shownWidth;
    shown.height = shownHeight;
    const context = shown.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(full, 0, 0, shownWidth, shownHeight);
    return shown.toDataURL('image/png');
  }

  // The picture's pixels as the browser decodes them, in page.decoded;
  // false for bytes it cannot show.
  async function decode(bytes) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch (error) {
      return false;
    }
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    page.decoded = context.getImageData(0, 0, canvas.width, canvas.height);
    return true;
  }

  function setIcon(url) {
    parts.icon.hidden = !url;
    if (url) parts.icon.src = url;
    else parts.icon.removeAttribute('src');
    let link = document.querySelector('link[rel="icon"]');
    if (!url) {
      if (link) link.remove();
      return;
    }
    if (!link) link = element('link', { rel: 'icon' }, document.head);
    link.href = url;
  }

  // Calls `then` as soon as the next frame has been painted: a frame's
  // animation callbacks run just before it is painted, and a message posted
  // from them is handled after.
  function afterNextPaint(then) {
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = then;
      channel.port2.postMessage(0);
    });
  }

  function map() {
    parts.frame.style.display = 'block';
    fitTheViewport();
    page.paintedSinceMap = false;
    afterNextPaint(() => {
      page.paintedSinceMap = true;
      if (page.wake) page.wake();
    });
  }

  function unmap() {
    parts.frame.style.display = 'none';
  }

  function putPixels(pixels, width, height, left, top, right, bottom) {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    parts.context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
  }

  function createTextBox() {
    const box = element('textarea', { readonly: '', 'aria-label': 'Output', spellcheck: 'false' }, parts.client);
    box.readOnly = true;
    parts.textBox = box;
  }

  function showTextBox() {
    parts.textBox.style.display = 'block';
  }

  function placeTextBox(left, top, width, height) {
    const style = parts.textBox.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  }

  // Replaces the selection, or inserts at the caret, which then stands after
  // the text, as the desktop box does. The browser lays out the box's whole
  // text again after every change, half a second or so a megabyte, and
  // answers nothing meanwhile: while a long text goes in, in pieces, the
  // box's text is kept out of layout, and laid out once when no piece has
  // come for a moment.
  function insertText(text) {
    const box = parts.textBox;
    const long = text.length >= kLongBoxWrite;
    if (long) box.style.contentVisibility = 'hidden';
    box.setRangeText(text, box.selectionStart, box.selectionEnd, 'end');
    if (!long) return;
    clearTimeout(parts.showBoxText);
    parts.showBoxText = setTimeout(() => { box.style.contentVisibility = ''; }, kLastPieceWait);
  }

  // A turn: the browser runs what waits (painting, input, the close button),
  // then the script goes on. With `wait`, until the next frame is painted, or
  // the window's first one, or the close button is pressed; at most `wait` ms.
  function turn(wait) {
    return new Promise((resolve) => {
      let done = false;
      const finish = () => {
        if (done) return;
        done = true;
        page.wake = null;
        resolve();
      };
      page.wake = finish;
      if (wait > 0) {
        afterNextPaint(finish);
        setTimeout(finish, wait);
      } else {
        const channel = new MessageChannel();
        channel.port1.onmessage = finish;
        channel.port2.postMessage(0);
      }
    });
  }

  const kIcons = { 1: '\u26d4', 2: '\u2753', 3: '\u26a0\ufe0f', 4: '\u2139\ufe0f' };
  const kButtonNames = { 1: 'OK', 2: 'Cancel', 3: 'Abort', 4: 'Retry', 5: 'Ignore', 6: 'Yes', 7: 'No' };
  let boxCount = 0;

  // While a box is up, the page takes no input but the box's and the run
  // window's close button's: every other part is inert, and the button
  // stays out of the Tab order. A modal dialog would make the button inert
  // too, so the box is a dialog shown in place, modal by these means.
  function holdThePage(box) {
    const close = parts.frame ? parts.frame.querySelector('.cvn-close') : null;
    const held = [];
    let kept = close || box;
    for (; kept !== document.body; kept = kept.parentElement) {
      for (const sibling of kept.parentElement.children) {
        if (sibling !== kept && sibling !== box && !sibling.inert) {
          sibling.inert = true;
          held.push(sibling);
        }
      }
    }
    if (close) close.tabIndex = -1;
    const backdrop = element('div', { class: 'cvn-backdrop' }, document.body);
    // A press elsewhere leaves the focus in the box.
    const keepFocus = (event) => {
      if (!box.contains(event.target) && event.target !== close) event.preventDefault();
    };
    document.addEventListener('mousedown', keepFocus, true);
    return () => {
      document.removeEventListener('mousedown', keepFocus, true);
      backdrop.remove();
      if (close) close.removeAttribute('tabindex');
      for (const part of held) part.inert = false;
    };
  }

  // A modal box above the run window, named by its title. Escape gives
  // `escapeAnswer()`, and the close button of its title bar gives 0 (closed
  // through the frame); with no `escapeAnswer` it has no close button and
  // Escape does nothing. The run window's close button gives `closedAnswer`.
  function modalBox(title, fill, escapeAnswer, closedAnswer) {
    return new Promise((resolve) => {
      const id = 'cvn-box-' + ++boxCount;
      const box = element('dialog', { class: 'cvn-box', 'aria-labelledby': id + '-title', 'aria-modal': 'true' },
        document.body);
      const bar = element('div', { class: 'cvn-title' }, box);
      element('h2', { id: id + '-title' }, bar).textContent = title;
      let release = null;
      const answer = (value) => {
        box.close();
        box.remove();
        if (release) release();
        page.boxAnswer = null;
        resolve(value);
      };
      if (escapeAnswer) {
        const close = element('button', { class: 'cvn-close', type: 'button', 'aria-label': 'Close' }, bar);
        close.textContent = '\u2715';
        close.addEventListener('click', () => answer(0));
      }
      box.addEventListener('keydown', (event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        if (escapeAnswer) answer(escapeAnswer());
      });
      box.addEventListener('cancel', (event) => event.preventDefault());
      const focused = fill(box, id, answer);
      page.boxAnswer = answer;
      page.boxClosedAnswer = closedAnswer;
      release = holdThePage(box);
      box.show();
      if (focused) focused.focus();
    });
  }

  // The buttons in the order given, the default one focused; the answer is
  // the button's number.
  function messageBox(text, title, buttons, icon, defaultButton, escapeButton) {
    return modalBox(title, (box, id, answer) => {
      const body = element('div', { class: 'cvn-body' }, box);
      if (kIcons[icon]) element('span', { class: 'cvn-icon', 'aria-hidden': 'true' }, body).textContent = kIcons[icon];
      element('p', { class: 'cvn-text', id: id + '-text' }, body).textContent = text;
      box.setAttribute('aria-describedby', id + '-text');
      const row = element('div', { class: 'cvn-buttons' }, box);
      let focused = null;
      for (const button of buttons) {
        const made = element('button', { type: 'button' }, row);
        made.textContent = kButtonNames[button];
        made.addEventListener('click', () => answer(button));
        if (button === defaultButton) focused = made;
      }
      return focused;
    }, escapeButton ? () => escapeButton : null, 0);
  }

  function inputBox(prompt, title, defaultAnswer) {
    let field = null;
    return modalBox(title, (box, id, answer) => {
      const form = element('form', { method: 'dialog' }, box);
      const body = element('div', { class: 'cvn-body' }, form);
      const column = element('div', { class: 'cvn-field' }, body);
      element('label', { for: id + '-field' }, column).textContent = prompt;
      field = element('input', { id: id + '-field', type: 'text' }, column);
      field.value = defaultAnswer;
      const row = element('div', { class: 'cvn-buttons' }, form);
      const ok = element('button', { type: 'submit' }, row);
      ok.textContent = 'OK';
      const cancel = element('button', { type: 'button' }, row);
      cancel.textContent = 'Cancel';
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        answer(field.value);
      });
      cancel.addEventListener('click', () => answer(''));
      requestAnimationFrame(() => field.select());
      return field;
    }, () => '', '').then((value) => (value === 0 ? '' : value));
  }

  // The program has ended: a line says so, the window goes, and the exit
  // status is also on the page's root element, for tests.
  function end(status) {
    if (page.ended) return;
    page.ended = true;
    if (page.boxAnswer) document.querySelectorAll('dialog.cvn-box, .cvn-backdrop').forEach((part) => part.remove());
    if (parts.frame) unmap();
    document.documentElement.setAttribute('data-exit-status', String(status));
    element('p', { class: 'cvn-ended', role: 'status' }, document.body).textContent =
      `The program ${page.name} has ended (exit status ${status}).`;
  }

  function start() {
    page.name = pageName();
    const holder = document.getElementById('corvane-program');
    if (holder) page.programBytes = decodeBase64(holder.textContent);
  }

  Object.assign(page, {
    start, buildWindow, setClientSize, setSurfaceSize, setTitle, iconUrl, setIcon, map, unmap, putPixels,
    createTextBox, showTextBox, placeTextBox, decode, insertText, turn, messageBox, inputBox, end,
  });
  return page;
})();

// The WebAssembly is inside this script; emscripten would fetch it from its
// data address, a request that the page's policy refuses.
Module['instantiateWasm'] = (imports, receiveInstance) => {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(
    (result) => receiveInstance(result.instance),
    (error) => console.error('cannot start the runner: ' + error));
  return {};
};
Module['printErr'] = (text) => console.error(text);
Module['print'] = (text) => console.log(text);
Module['preRun'] = [() => Page.start()];
