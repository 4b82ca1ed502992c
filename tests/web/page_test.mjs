// The page in headless Chromium and Firefox ESR, as a user meets it: the
// desktop's keyboard scenarios and worked examples typed and clicked, the
// About box from the system menu, F1 at each context, ending and starting
// again, the page reloaded offline and across a new build, what a screen
// reader reads, phones with touch (legibility and what is in view
// measured), a rotation, a desktop window made smaller, and screenshots.
//
//   node tests/web/page_test.mjs SITE_DIR CASES_PROGRAM [SCREENSHOT_DIR]
//
// SITE_DIR is the web build's site/, CASES_PROGRAM the default build's
// tests/web/web_test_cases. Prints one line per check and a summary; exits 1
// when any check failed.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import os from 'node:os';
import {fileURLToPath} from 'node:url';

import {launchChromium, launchFirefox, serveSite} from './chromium.mjs';

const [siteDir, casesProgram, shotDir] = process.argv.slice(2);
if (!siteDir || !casesProgram) {
  console.error('usage: page_test.mjs SITE_DIR CASES_PROGRAM [SCREENSHOT_DIR]');
  process.exit(2);
}
const cases = JSON.parse(execFileSync(casesProgram, {encoding: 'utf8'}));

let passed = 0;
let failed = 0;
let label = '';  // the browser the checks run in
function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok   ${label}${name}`);
  } else {
    failed += 1;
    console.log(`FAIL ${label}${name}${detail ? `: ${detail}` : ''}`);
  }
}
function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

const mainNetwork = {answer: null};
const server = await serveSite(siteDir, 0, mainNetwork);
const origin = `http://127.0.0.1:${server.address().port}/`;

// After an input, the program's loop has carried it out once the page's
// queue has been drained: two turns of the event loop.
async function settle(page) {
  await page.evaluate(() => new Promise((r) => setTimeout(() => setTimeout(r, 0), 0)));
}

// A new viewport reaches the page (its resize event) with the next frames.
async function resized(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await settle(page);
}

async function openCalculator(page) {
  await page.goto(origin, {waitUntil: 'load'});
  await page.waitForFunction(() => {
    const w = document.querySelector('.window[data-handle="1"]');
    return w && !w.classList.contains('unshown') && document.activeElement &&
           document.activeElement.textContent === 'Close';
  }, {timeout: 20000});
}

// The calculator's state as the scenarios see it: the place focused and the
// place that wears the default look (-1 for none), and whether it has ended.
async function state(page) {
  return page.evaluate(() => {
    const w = document.querySelector('.window[data-handle="1"]');
    if (!w) return {ended: !document.getElementById('ended').hidden, focus: -1, look: -1};
    const controls = [...w.querySelector('.client').children];
    return {
      ended: false,
      focus: controls.indexOf(document.activeElement),
      look: controls.findIndex((c) => c.classList.contains('default')),
    };
  });
}

function controlSelector(place) {
  return `.window[data-handle="1"] .client > :nth-child(${place + 1})`;
}

async function press(page, key) {
  if (key === 'Shift+Tab') {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  } else {
    await page.keyboard.press(key === 'Space' ? ' ' : key);
  }
  await settle(page);
}

// The whole suite in one browser; `touchBrowser` is one whose primary
// pointer is a finger, where the browser cannot emulate that per page.
async function suite(name, browser, touchBrowser) {
label = `${name}: `;
let page = await browser.newPage();
await page.setViewport({width: 1280, height: 800});
const consoleErrors = [];
page.on('pageerror', (error) => consoleErrors.push(String(error)));
// Leaving a page whose fields hold values asks first; the tests go on.
const asked = [];
const leave = (dialog) => {
  asked.push(dialog.type());
  dialog.accept().catch(() => {});
};
page.on('dialog', leave);

// ---- The keyboard scenarios; again in the narrow layout further down.
async function keyboardScenarios(where) {
for (const scenario of cases.keyboardScenarios) {
  await openCalculator(page);
  await page.focus(controlSelector(scenario.start));
  await settle(page);
  const seen = [];
  let ended = false;
  for (const input of scenario.inputs) {
    if (input.click !== undefined) {
      await page.click(controlSelector(input.click));
      await settle(page);
    } else {
      await press(page, input.key);
    }
    const now = await state(page);
    if (now.ended) {
      ended = true;
      break;
    }
    seen.push(now);
  }
  const focus = seen.map((s) => s.focus);
  const look = seen.map((s) => s.look);
  check(`${where}keys ${scenario.name}`,
        ended === scenario.ends && same(focus, scenario.focusAfter) && same(look, scenario.defaultAfter),
        `ended ${ended} (want ${scenario.ends}), focus ${JSON.stringify(focus)} (want ${JSON.stringify(scenario.focusAfter)}), default look ${JSON.stringify(look)} (want ${JSON.stringify(scenario.defaultAfter)})`);
}
}
await keyboardScenarios('');

// ---- The worked examples, typed into the fields and clicked.
const fieldPlaces = {Rin: 2, Pin: 3, Vin: 4, Rout: 5, Pout: 6, Vout: 7, PowerGain: 8, VoltageGain: 9};
const actionPlaces = {'go-pin': 27, 'go-vin': 28, 'go-vout': 29, 'go-pout': 30, clear: 18};
async function runExample(example) {
  await openCalculator(page);
  for (const token of example.tokens) {
    const equals = token.indexOf('=');
    if (equals >= 0) {
      const place = fieldPlaces[token.slice(0, equals)];
      // Clicked, its text selected with the keys (a triple click selects
      // one word of "-3.0" in Firefox) and typed over.
      await page.click(controlSelector(place));
      await page.keyboard.down('Control');
      await page.keyboard.press('a');
      await page.keyboard.up('Control');
      await page.keyboard.press('Backspace');
      await page.keyboard.type(token.slice(equals + 1));
    } else {
      await page.click(controlSelector(actionPlaces[token]));
    }
    await settle(page);
  }
  return page.evaluate(() => {
    const controls = [...document.querySelector('.window[data-handle="1"] .client').children];
    return [2, 3, 4, 5, 6, 7, 8, 9].map((i) => controls[i].value);
  });
}
for (const example of cases.workedExamples) {
  const texts = await runExample(example);
  check(`example ${example.name}`, same(texts, example.after),
        `${JSON.stringify(texts)} (want ${JSON.stringify(example.after)})`);
}

// ---- The system menu and the About box.
await openCalculator(page);
await page.focus(controlSelector(3));
await page.keyboard.down('Alt');
await page.keyboard.press(' ');
await page.keyboard.up('Alt');
await settle(page);
const menuItems = await page.$$eval('.sysmenu-popup [role="menuitem"]', (items) => items.map((i) => i.textContent));
check('Alt+Space opens the system menu with About Ampliq...',
      menuItems.some((t) => t.startsWith('About Ampliq...')), JSON.stringify(menuItems));
const aboutIndex = menuItems.findIndex((t) => t.startsWith('About Ampliq'));
for (let i = 0; i < aboutIndex; ++i) await page.keyboard.press('ArrowDown');
await page.keyboard.press('Enter');
await settle(page);
const about = await page.evaluate(() => {
  const w = document.querySelector('.window[data-handle="2"]');
  const calc = document.querySelector('.window[data-handle="1"]');
  return w && {
    caption: w.querySelector('.caption .title').textContent,
    focused: document.activeElement.textContent,
    calculatorInert: calc.inert,
  };
});
check('the About box opens from the system menu, modal over an inert calculator',
      about && about.caption === 'About Ampliq' && about.focused === 'OK' && about.calculatorInert,
      JSON.stringify(about));
// The calculator takes no click while the About box runs.
await page.click(controlSelector(18)).catch(() => {});
await settle(page);
await press(page, 'Enter');
const afterAbout = await state(page);
const aboutGone = await page.evaluate(() => !document.querySelector('.window[data-handle="2"]') &&
                                            !document.querySelector('.window[data-handle="1"]').inert);
check('Enter closes the About box and the focus goes back to Pin', aboutGone && afterAbout.focus === 3,
      `${aboutGone} ${JSON.stringify(afterAbout)}`);

// Right click on the background and Shift+F10 open the menu too.
await page.click('.window[data-handle="1"] .client', {button: 'right', offset: {x: 5, y: 5}});
await settle(page);
const byRightClick = await page.$('.sysmenu-popup');
check('a right click on the background opens the system menu', !!byRightClick);
await page.keyboard.press('Escape');
await settle(page);
await page.focus(controlSelector(3));
await page.keyboard.down('Shift');
await page.keyboard.press('F10');
await page.keyboard.up('Shift');
await settle(page);
check('Shift+F10 opens the system menu', !!(await page.$('.sysmenu-popup')));
await page.keyboard.press('Escape');
await settle(page);

// The caption's icon and a right click on the caption open it too, and
// its Close ends the program.
await page.click('.window[data-handle="1"] .caption .sysmenu');
await settle(page);
check('a click on the caption\'s icon opens the system menu', !!(await page.$('.sysmenu-popup')));
await page.keyboard.press('Escape');
await settle(page);
await page.click('.window[data-handle="1"] .caption .title', {button: 'right'});
await settle(page);
check('a right click on the caption opens the system menu', !!(await page.$('.sysmenu-popup')));
await page.keyboard.press('c');
await settle(page);
check('the system menu\'s Close ends the program',
      await page.evaluate(() => !document.getElementById('ended').hidden && !document.querySelector('.window')));

// ---- F1 at each context.
async function helpShown() {
  return page.evaluate(() => {
    const h = document.querySelector('.help-window');
    if (!h || h.hidden) return null;
    const text = h.querySelector('.help-text');
    const box = text.getBoundingClientRect();
    // The first heading whose top is in view.
    const heading = [...text.querySelectorAll('h1, h2, h3')].find((e) => {
      const r = e.getBoundingClientRect();
      return r.top >= box.top - 1 && r.top < box.bottom;
    });
    return {heading: heading ? heading.textContent : '', frame: [h.offsetLeft, h.offsetTop, h.offsetWidth, h.offsetHeight]};
  });
}
await openCalculator(page);
await page.focus(controlSelector(2));
await press(page, 'F1');
const calcHelp = await helpShown();
check('F1 in the calculator opens the help at its topic',
      calcHelp && /calculator/i.test(calcHelp.heading), JSON.stringify(calcHelp));
// How many of the calculator's fields and buttons the help window covers,
// and the fewest that a help window of its least size could cover anywhere
// on the screen, tried at every pixel.
async function helpCover() {
  return page.evaluate(() => {
    const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const help = document.querySelector('.help-window');
    const h = help.getBoundingClientRect();
    // The help text's least size, 400 x 240, and the frame around it, taken
    // without scrollbars as the page takes it.
    const text = help.querySelector('.help-text');
    const overflow = text.style.overflow;
    text.style.overflow = 'hidden';
    const least = {width: 400 + help.offsetWidth - text.clientWidth, height: 240 + help.offsetHeight - text.clientHeight};
    text.style.overflow = overflow;
    const keep = [...document.querySelectorAll('.window[data-handle="1"] .control.edit, .window[data-handle="1"] .control.push')]
      .map((c) => c.getBoundingClientRect());
    let fewest = keep.length;
    for (let top = 0; top + least.height <= innerHeight && fewest > 0; ++top) {
      for (let left = 0; left + least.width <= innerWidth && fewest > 0; ++left) {
        const at = {left, top, right: left + least.width, bottom: top + least.height};
        fewest = Math.min(fewest, keep.filter((r) => overlaps(r, at)).length);
      }
    }
    return {covered: keep.filter((r) => overlaps(r, h)).length, fewest,
            inView: h.left >= 0 && h.top >= 0 && h.right <= innerWidth && h.bottom <= innerHeight,
            frame: [h.left, h.top, h.width, h.height].map(Math.round)};
  });
}
const cover = await helpCover();
check('the help window leaves the calculator\'s fields and buttons in sight', cover.covered === 0 && cover.inView,
      JSON.stringify(cover));
// A 1366x768 laptop at 200 % zoom: where the screen has no room beside the
// calculator the help window still covers the fewest fields and buttons.
await page.setViewport({width: 683, height: 384, deviceScaleFactor: 2});
await openCalculator(page);
await page.focus(controlSelector(2));
await press(page, 'F1');
const zoomed = await helpCover();
check('at 200 % zoom on a 1366x768 laptop the help window covers the fewest fields and buttons it can',
      zoomed.covered === zoomed.fewest && zoomed.inView, JSON.stringify(zoomed));
await page.setViewport({width: 1280, height: 800});
await openCalculator(page);
await page.focus(controlSelector(2));
await press(page, 'F1');
// Contents, Back and Forward, by keys and by a link.
const scroll = () => page.evaluate(() => document.querySelector('.help-text').scrollTop);
const atTopic = await scroll();
await page.keyboard.down('Alt');
await page.keyboard.press('Home');
await settle(page);
const atContents = await scroll();
await page.keyboard.press('ArrowLeft');
await settle(page);
const back = await scroll();
await page.keyboard.press('ArrowRight');
await settle(page);
const forward = await scroll();
await page.keyboard.up('Alt');
check('Alt+Home goes to the contents, Alt+Left back to the topic, Alt+Right forward again',
      atTopic > 0 && atContents === 0 && back === atTopic && forward === 0,
      JSON.stringify({atTopic, atContents, back, forward}));
await page.click('.help-text a[href^="#"]');
await settle(page);
const linked = await scroll();
await page.click('.help-tools button:nth-child(2)');
await settle(page);
check('a link goes to its topic, and Back returns', linked > 0 && (await scroll()) === 0,
      JSON.stringify({linked}));
// Moved by its caption, and resized by its corner.
const before = await helpShown();
const bar = await page.$eval('.help-window .caption', (c) => {
  const r = c.getBoundingClientRect();
  return {x: r.left + 40, y: r.top + r.height / 2};
});
await page.mouse.move(bar.x, bar.y);
await page.mouse.down();
// Up where there is room above, so that the grip stays on the screen.
const up = before.frame[1] >= 30 ? 20 : 0;
await page.mouse.move(bar.x - 30, bar.y - up, {steps: 4});
await page.mouse.up();
const moved = await helpShown();
const corner = {x: moved.frame[0] + moved.frame[2] - 6, y: moved.frame[1] + moved.frame[3] - 6};
await page.mouse.move(corner.x, corner.y);
await page.mouse.down();
await page.mouse.move(corner.x - 60, corner.y - 40, {steps: 4});
await page.mouse.up();
const smaller = await helpShown();
check('the help window moves by its caption and resizes by its corner',
      moved.frame[0] === before.frame[0] - 30 && moved.frame[1] === before.frame[1] - up &&
      smaller.frame[2] === moved.frame[2] - 60 && smaller.frame[3] === moved.frame[3] - 40,
      JSON.stringify({before: before.frame, moved: moved.frame, smaller: smaller.frame}));
await page.keyboard.press('Escape');
await settle(page);
check('Escape closes the help window', (await helpShown()) === null);

await page.keyboard.down('Alt');
await page.keyboard.press(' ');
await page.keyboard.up('Alt');
await settle(page);
await page.keyboard.press('a');
await settle(page);
await press(page, 'F1');
const aboutHelp = await helpShown();
check('F1 in the About box opens the help at the About topic',
      aboutHelp && /about/i.test(aboutHelp.heading), JSON.stringify(aboutHelp));
await page.keyboard.press('Escape');
await settle(page);

// The system menu's Help, for browsers that keep F1 for themselves.
await page.keyboard.down('Alt');
await page.keyboard.press(' ');
await page.keyboard.up('Alt');
await settle(page);
await page.keyboard.press('h');
await settle(page);
const menuHelp = await helpShown();
check('Help on the system menu opens the help as F1 does',
      menuHelp && /about/i.test(menuHelp.heading), JSON.stringify(menuHelp));
await page.keyboard.press('Escape');
await settle(page);

// ---- Leaving the page: asked only where values would be lost.
await openCalculator(page);
asked.length = 0;
await page.reload({waitUntil: 'load'});
const askedEmpty = asked.length;
await openCalculator(page);
await page.type(controlSelector(2), '50');
asked.length = 0;
await page.reload({waitUntil: 'load'});
check('leaving the page asks first when a field holds a value, and only then',
      askedEmpty === 0 && same(asked, ['beforeunload']), JSON.stringify({askedEmpty, asked}));

// ---- Ending and starting again.
await openCalculator(page);
await page.type(controlSelector(2), '50');
await press(page, 'Escape');
const endedShown = await page.evaluate(() => !document.getElementById('ended').hidden &&
                                             !document.querySelector('.window'));
check('Escape ends the program and the page says so', endedShown);
await page.click('#start-again');
await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === 'Close');
const fresh = await page.evaluate(() => [...document.querySelectorAll('.window[data-handle] input')].map((i) => i.value));
check('Start again starts a new calculator with nothing kept',
      fresh.length === 8 && fresh.every((t) => t === ''), JSON.stringify(fresh));
// Enter in a field ends it on a desktop keyboard; the page offers the values
// back, from its memory.
await page.type(controlSelector(2), '50');
await page.type(controlSelector(3), '-10');
await page.focus(controlSelector(2));
await press(page, 'Enter');
const offered = await page.evaluate(() => !document.getElementById('ended').hidden &&
                                          !document.getElementById('go-back').hidden &&
                                          document.activeElement.id === 'go-back');
await page.click('#go-back');
await page.waitForFunction(() => document.activeElement && document.activeElement.textContent === 'Close');
const restored = await page.evaluate(() => [...document.querySelectorAll('.window[data-handle] input')].map((i) => i.value));
check('Enter in a field ends the program, and Back to the calculator brings its values back',
      offered && same(restored, ['50', '-10', '', '', '', '', '', '']), JSON.stringify({offered, restored}));

// A start whose files cannot be loaded says why and offers a reload.
{
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  mainNetwork.answer = (pathname) => (pathname.endsWith('/ampliq.wasm') ? {status: 404, type: 'text/plain', body: ''} : null);
  await tab.goto(origin, {waitUntil: 'load'});
  const said = await tab.waitForFunction(() => !document.getElementById('failed').hidden &&
                                               document.getElementById('loading').hidden &&
                                               document.activeElement.id === 'reload' &&
                                               document.getElementById('failed-why').textContent,
                                         {timeout: 25000}).then((h) => h.jsonValue()).catch(() => null);
  mainNetwork.answer = null;
  check('a start whose WebAssembly cannot be loaded says why and offers a reload', !!said, String(said));
  await context.close();
}

// ---- What a screen reader reads (through Chromium's accessibility tree).
if (name === 'chromium') {
await openCalculator(page);
const client = await page.createCDPSession();
const {nodes} = await client.send('Accessibility.getFullAXTree');
const named = (role) => nodes.filter((n) => !n.ignored && n.role && n.role.value === role)
  .map((n) => (n.name ? n.name.value : ''));
check('a dialog named "Ampliq"', named('dialog').includes('Ampliq'), JSON.stringify(named('dialog')));
const fields = named('textbox');
check('each field named as on Linux',
      ['Rin', 'Pin', 'Vin', 'Rout', 'Pout', 'Vout', 'Power Gain', 'Voltage Gain'].every((n) => fields.includes(n)),
      JSON.stringify(fields));
const buttons = named('button');
check('each button named as on Linux',
      ['Close', 'Clear', 'Go, Pin to Vin', 'Go, Vin to Pin', 'Go, Vout to Pout', 'Go, Pout to Vout']
        .every((n) => buttons.includes(n)), JSON.stringify(buttons));
const images = named('image');
check('the picture named as on Linux',
      images.includes('Amplifier stage: input on the left, output on the right'), JSON.stringify(images));
}

// ---- Offline, once the service worker has stored the site.
await page.evaluate(() => navigator.serviceWorker.ready);
await page.reload({waitUntil: 'load'});
mainNetwork.answer = () => 'refuse';
let offline = true;
try {
  await openCalculator(page);
} catch (error) {
  offline = false;
}
check('the page works offline after the first visit', offline);
mainNetwork.answer = null;

// ---- Held keys and the fields' own menu, on the desktop.
await openCalculator(page);
await page.type(controlSelector(2), '50');
await page.type(controlSelector(3), '0.04');
await page.focus(controlSelector(actionPlaces['go-pin']));
await page.keyboard.down(' ');
for (let i = 0; i < 5; ++i) await page.keyboard.down(' ');  // the key's auto-repeat
await settle(page);
const whileHeld = await page.$eval(controlSelector(4), (e) => e.value);
await page.keyboard.up(' ');
await settle(page);
check('Space held on a Go button clicks once, on release',
      whileHeld === '' && (await page.$eval(controlSelector(4), (e) => e.value)) === '6.3537E-001',
      `${whileHeld} then ${await page.$eval(controlSelector(4), (e) => e.value)}`);
const editMenu = await page.$eval(controlSelector(2), (field) => {
  const event = new MouseEvent('contextmenu', {bubbles: true, cancelable: true, clientX: 5, clientY: 5});
  field.dispatchEvent(event);
  return {cancelled: event.defaultPrevented, systemMenu: !!document.querySelector('.sysmenu-popup')};
});
check('a right click or long press in a field leaves the browser its edit menu',
      !editMenu.cancelled && !editMenu.systemMenu, JSON.stringify(editMenu));

// ---- Phones, a rotation and a desktop window made smaller: legible, in
// view, and the page never pans.
async function layoutFigures() {
  return page.evaluate(() => {
    // A window's controls are in view, or (a phone on its side) its client
    // scrolls them into view inside the window, never the page.
    const within = (e) => {
      const r = e.getBoundingClientRect();
      return r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
    };
    const clients = [...document.querySelectorAll('.window .client')];
    const scrolls = clients.some((c) => c.scrollHeight > c.clientHeight + 1);
    const inView = [...document.querySelectorAll('.window, .caption button')].every(within) &&
      clients.every((c) => c.scrollHeight > c.clientHeight + 1 ||
                           [...c.querySelectorAll('.control:not([hidden])')].every(within));
    const texts = [...document.querySelectorAll('.window .control.text:not([hidden]), .window .control.push, .window .control.edit, .caption .title')];
    const smallestText = Math.min(...texts.map((e) => parseFloat(getComputedStyle(e).fontSize) *
                                              (e.getBoundingClientRect().height / (e.offsetHeight || 1))));
    const targets = [...document.querySelectorAll('.window .control.push, .window .control.edit, .caption button')];
    const size = (e) => e.getBoundingClientRect();
    const smallestTarget = Math.min(...targets.map((e) => Math.min(size(e).width, size(e).height)));
    const buttons = [...document.querySelectorAll('.window .control.push')];
    const lowestButton = Math.min(...buttons.map((e) => size(e).height));
    const scroller = document.scrollingElement;
    window.scrollTo(200, 200);
    const panned = scroller.scrollLeft !== 0 || scroller.scrollTop !== 0 ||
                   scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight;
    return {inView, scrolls, smallestText: Math.round(smallestText * 10) / 10, smallestTarget: Math.round(smallestTarget),
            lowestButton: Math.round(lowestButton), panned};
  });
}
async function menuFigures() {
  await page.click('.window[data-handle="1"] .caption .sysmenu');
  await settle(page);
  const heights = await page.$$eval('.sysmenu-popup [role="menuitem"]', (items) =>
    items.map((i) => Math.round(i.getBoundingClientRect().height)));
  const inView = await page.$eval('.sysmenu-popup', (m) => {
    const r = m.getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  });
  await page.keyboard.press('Escape');
  await settle(page);
  return {lowest: Math.min(...heights), inView};
}
const desktopPage = page;
if (touchBrowser) {
  page = await touchBrowser.newPage();
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  page.on('dialog', leave);
}
const phones = [[390, 844], [360, 640]];
for (const [width, height] of phones) {
  await page.setViewport({width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
  await openCalculator(page);
  const figures = await layoutFigures();
  check(`at ${width}x${height} with touch, text at least 14 px, targets at least 24 px, buttons 44 px, all in view, no panning`,
        figures.inView && figures.smallestText >= 14 && figures.smallestTarget >= 24 && figures.lowestButton >= 44 && !figures.panned,
        JSON.stringify(figures));
  const menu = await menuFigures();
  check(`at ${width}x${height} the window menu's items are at least 44 px tall and in view`,
        menu.lowest >= 44 && menu.inView, JSON.stringify(menu));
  // The narrow layout keeps the template's order: Tab goes as on the desktop.
  const order = [];
  await page.focus(controlSelector(0));
  for (let i = 0; i < 8; ++i) {
    await press(page, 'Tab');
    order.push((await state(page)).focus);
  }
  check(`at ${width}x${height} Tab keeps the template's order`, same(order, [2, 3, 4, 5, 6, 7, 18, 27]),
        JSON.stringify(order));
  // Every worked example, tapped, in the narrow layout of the smaller phone.
  for (const example of width === 360 ? cases.workedExamples : cases.workedExamples.slice(0, 1)) {
    const texts = await runExample(example);
    check(`at ${width}x${height} example ${example.name}`, same(texts, example.after),
          `${JSON.stringify(texts)} (want ${JSON.stringify(example.after)})`);
  }
  // The on-screen keyboard's Enter goes on to the next field.
  await openCalculator(page);
  await page.type(controlSelector(2), '50');
  await press(page, 'Enter');
  const afterEnter = await state(page);
  check(`at ${width}x${height} Enter in a field goes to the next one and keeps the value`,
        !afterEnter.ended && afterEnter.focus === 3 &&
        (await page.$eval(controlSelector(2), (e) => e.value)) === '50', JSON.stringify(afterEnter));
  // The help from the window menu: a sheet over the screen with a clear
  // Close, and the calculator as it was afterwards.
  await page.click('.window[data-handle="1"] .caption .sysmenu');
  await settle(page);
  await page.click('.sysmenu-popup [role="menuitem"]');
  await settle(page);
  const sheet = await page.evaluate(() => {
    const h = document.querySelector('.help-window');
    const r = h.getBoundingClientRect();
    const close = h.querySelector('.close').getBoundingClientRect();
    return {frame: [r.left, r.top, r.width, r.height].map(Math.round), close: Math.round(close.height),
            shown: !h.hidden};
  });
  check(`at ${width}x${height} the help opens as a sheet over the screen with a Close at least 44 px tall`,
        sheet.shown && same(sheet.frame, [0, 0, width, height]) && sheet.close >= 44, JSON.stringify(sheet));
  await page.click('.help-window .close');
  await settle(page);
  check(`at ${width}x${height} closing the help gives back the calculator as it was`,
        (await page.$eval(controlSelector(2), (e) => e.value)) === '50' &&
        (await page.$eval('.help-window', (h) => h.hidden)), '');
}
// Turned to landscape and back.
await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
await openCalculator(page);
await page.type(controlSelector(2), '75');
for (const [width, height] of [[844, 390], [390, 844]]) {
  await page.setViewport({width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
  await resized(page);
  const figures = await layoutFigures();
  check(`turned to ${width}x${height}: the whole window in view, legible, no panning`,
        figures.inView && figures.smallestText >= 14 && figures.lowestButton >= 44 && !figures.panned, JSON.stringify(figures));
}
check('a rotation keeps what was typed', (await page.$eval(controlSelector(2), (e) => e.value)) === '75');
if (shotDir) {
  fs.mkdirSync(shotDir, {recursive: true});
  for (const [width, height] of phones) {
    await page.setViewport({width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    await openCalculator(page);
    await page.screenshot({path: path.join(shotDir, `phone-${width}x${height}-${name}.png`)});
  }
}
if (touchBrowser) await page.close();
page = desktopPage;
// The keyboard table in the narrow layout of a small desktop window, where
// a hardware keyboard keeps the desktop's rules (Enter in a field ends).
await page.setViewport({width: 420, height: 720});
await keyboardScenarios('narrow desktop window: ');
// A desktop window made smaller: the window comes back into view, centred.
await page.setViewport({width: 1920, height: 1080});
await openCalculator(page);
for (const [width, height] of [[800, 600], [420, 560], [1280, 800]]) {
  await page.setViewport({width, height});
  await resized(page);
  const figures = await layoutFigures();
  const centred = await page.$eval('.window[data-handle="1"]', (w) => {
    const r = w.getBoundingClientRect();
    return Math.abs(r.left - (innerWidth - r.right)) <= 2;
  });
  check(`a desktop window made ${width}x${height}: the whole calculator in view and centred, no scrollbars`,
        figures.inView && centred && !figures.panned, JSON.stringify({...figures, centred}));
}
await page.setViewport({width: 1280, height: 800});

// ---- The offline copy across a new build, on a site of its own: a new
// build whose file fails or is answered by a page that is not the build's
// leaves the old build working offline; a whole new build replaces it; a
// network that never answers falls back to the stored build.
{
  const here = path.dirname(fileURLToPath(import.meta.url));
  const listScript = path.join(here, '..', '..', 'platform', 'web', 'site_list.cmake');
  const swIn = path.join(here, '..', '..', 'platform', 'web', 'site', 'sw.js.in');
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'ampliq-site-'));
  for (const file of fs.readdirSync(siteDir)) fs.copyFileSync(path.join(siteDir, file), path.join(site, file));
  const network = {answer: null};
  const host = await serveSite(site, 0, network);
  const at = `http://127.0.0.1:${host.address().port}/`;
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  tab.on('pageerror', (error) => consoleErrors.push(String(error)));
  tab.on('dialog', leave);
  const buildOf = (dir) => /"id": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
  const started = async () => {
    try {
      await tab.reload({waitUntil: 'load'});
      await tab.waitForFunction(() => document.activeElement && document.activeElement.textContent === 'Close',
                                {timeout: 8000});
      return true;
    } catch {
      return false;
    }
  };
  // The worker has taken in whatever it could, or failed to.
  const updated = () => tab.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const busy = () => registration.installing || registration.waiting ||
                       (registration.active && registration.active.state !== 'activated');
    for (let i = 0; i < 100 && busy(); ++i) await new Promise((r) => setTimeout(r, 50));
    await navigator.serviceWorker.ready;
    // The old build's cache goes as the new worker takes over.
    await new Promise((r) => setTimeout(r, 200));
    return caches.keys();
  });
  const cssMarked = () => tab.evaluate(async () => (await (await fetch('ampliq.css')).text()).includes('next build'));

  await tab.goto(at, {waitUntil: 'load'});
  await tab.evaluate(() => navigator.serviceWorker.ready);
  const first = buildOf(site);
  check('the first visit stores the build whole under its own name',
        same(await updated(), [`ampliq-${first}`]), JSON.stringify(await updated()));

  fs.appendFileSync(path.join(site, 'ampliq.css'), '\n/* next build */\n');
  execFileSync('cmake', [`-DSITE_DIR=${site}`, `-DSW_IN=${swIn}`, '-P', listScript]);
  const second = buildOf(site);
  for (const [how, answer] of [['fails', {status: 503, type: 'text/html', body: 'Down for maintenance'}],
                               ['is answered by a login page', {status: 200, type: 'text/html', body: '<p>Please log in</p>'}],
                               ['is another file', {status: 200, type: 'application/wasm', body: 'not the build'}]]) {
    network.answer = (pathname) => (pathname.endsWith('/ampliq.wasm') ? answer : null);
    const kept = await updated();
    network.answer = () => 'refuse';
    const offline = await started();
    const marked = offline && (await cssMarked());
    network.answer = null;
    check(`a new build whose wasm ${how} leaves the old build whole, working offline`,
          same(kept, [`ampliq-${first}`]) && offline && !marked, JSON.stringify({kept, offline, marked}));
  }
  const taken = await updated();
  network.answer = () => 'refuse';
  const offline = await started();
  const marked = offline && (await cssMarked());
  check('a whole new build replaces the old one and works offline',
        same(taken, [`ampliq-${second}`]) && offline && marked, JSON.stringify({taken, offline, marked}));
  network.answer = () => 'hang';
  const began = Date.now();
  const hung = await started();
  check('a network that never answers falls back to the stored build within a few seconds',
        hung && Date.now() - began < 5000, `${hung} after ${Date.now() - began} ms`);
  network.answer = null;
  await context.close();
  host.closeAllConnections();
  host.close();
  fs.rmSync(site, {recursive: true, force: true});
}

// ---- Screenshots.
if (shotDir) {
  fs.mkdirSync(shotDir, {recursive: true});
  for (const [shot, width, height, mobile] of [['desktop-1280x800', 1280, 800, false]]) {
    await page.setViewport({width, height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: mobile ? 3 : 1});
    await openCalculator(page);
    const whole = await page.evaluate(() => {
      const r = document.querySelector('.window[data-handle="1"]').getBoundingClientRect();
      return r.left >= 0 && r.right <= window.innerWidth && r.top >= 0;
    });
    check(`the whole calculator shows at ${width}x${height}`, whole);
    await page.screenshot({path: path.join(shotDir, `${shot}-${name}.png`)});
  }
}

check('no script error on the page', consoleErrors.length === 0, consoleErrors.join('; '));
label = '';
}

{
  const chromium = await launchChromium(puppeteer);
  await suite('chromium', chromium, null);
  await chromium.close();
}
const firefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
if (fs.existsSync(firefoxPath)) {
  const firefox = await launchFirefox(puppeteer, firefoxPath, false);
  const touch = await launchFirefox(puppeteer, firefoxPath, true);
  await suite('firefox', firefox, touch);
  await touch.close();
  await firefox.close();
} else {
  check(`firefox: not installed at ${firefoxPath}`, false, 'scripts/deps installs firefox-esr');
}
server.close();
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
