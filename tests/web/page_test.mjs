// The page in headless Chromium, as a user meets it: the desktop's keyboard
// scenarios and worked examples typed and clicked, the About box from the
// system menu, F1 at each context, ending and starting again, the page
// reloaded offline, what a screen reader reads, and screenshots.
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

import {launchChromium, serveSite} from './chromium.mjs';

const [siteDir, casesProgram, shotDir] = process.argv.slice(2);
if (!siteDir || !casesProgram) {
  console.error('usage: page_test.mjs SITE_DIR CASES_PROGRAM [SCREENSHOT_DIR]');
  process.exit(2);
}
const cases = JSON.parse(execFileSync(casesProgram, {encoding: 'utf8'}));

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok   ${name}`);
  } else {
    failed += 1;
    console.log(`FAIL ${name}${detail ? `: ${detail}` : ''}`);
  }
}
function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

const server = await serveSite(siteDir);
const browser = await launchChromium(puppeteer);
const origin = `http://127.0.0.1:${server.address().port}/`;

// After an input, the program's loop has carried it out once the page's
// queue has been drained: two turns of the event loop.
async function settle(page) {
  await page.evaluate(() => new Promise((r) => setTimeout(() => setTimeout(r, 0), 0)));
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

const page = await browser.newPage();
await page.setViewport({width: 1280, height: 800});
const consoleErrors = [];
page.on('pageerror', (error) => consoleErrors.push(String(error)));

// ---- The keyboard scenarios.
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
  check(`keys ${scenario.name}`,
        ended === scenario.ends && same(focus, scenario.focusAfter) && same(look, scenario.defaultAfter),
        `ended ${ended} (want ${scenario.ends}), focus ${JSON.stringify(focus)} (want ${JSON.stringify(scenario.focusAfter)}), default look ${JSON.stringify(look)} (want ${JSON.stringify(scenario.defaultAfter)})`);
}

// ---- The worked examples, typed into the fields and clicked.
const fieldPlaces = {Rin: 2, Pin: 3, Vin: 4, Rout: 5, Pout: 6, Vout: 7, PowerGain: 8, VoltageGain: 9};
const actionPlaces = {'go-pin': 27, 'go-vin': 28, 'go-vout': 29, 'go-pout': 30, clear: 18};
for (const example of cases.workedExamples) {
  await openCalculator(page);
  for (const token of example.tokens) {
    const equals = token.indexOf('=');
    if (equals >= 0) {
      const place = fieldPlaces[token.slice(0, equals)];
      await page.click(controlSelector(place), {clickCount: 3});
      await page.keyboard.press('Backspace');
      await page.keyboard.type(token.slice(equals + 1));
    } else {
      await page.click(controlSelector(actionPlaces[token]));
    }
    await settle(page);
  }
  const texts = await page.evaluate(() => {
    const controls = [...document.querySelector('.window[data-handle="1"] .client').children];
    return [2, 3, 4, 5, 6, 7, 8, 9].map((i) => controls[i].value);
  });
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
const covered = await page.evaluate(() => {
  const h = document.querySelector('.help-window').getBoundingClientRect();
  return [...document.querySelectorAll('.window[data-handle="1"] .control.edit, .window[data-handle="1"] .control.push')]
    .filter((c) => {
      const r = c.getBoundingClientRect();
      return r.left < h.right && h.left < r.right && r.top < h.bottom && h.top < r.bottom;
    }).length;
});
check('the help window leaves the calculator\'s fields and buttons in sight', covered === 0, `${covered} covered`);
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

// ---- What a screen reader reads.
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

// ---- Offline, once the service worker has stored the site.
await page.evaluate(() => navigator.serviceWorker.ready);
await page.reload({waitUntil: 'load'});
await page.setOfflineMode(true);
let offline = true;
try {
  await openCalculator(page);
} catch (error) {
  offline = false;
}
check('the page works offline after the first visit', offline);
await page.setOfflineMode(false);

// ---- Screenshots.
if (shotDir) {
  fs.mkdirSync(shotDir, {recursive: true});
  for (const [name, width, height, mobile] of [['desktop-1280x800', 1280, 800, false], ['phone-390x844', 390, 844, true]]) {
    await page.setViewport({width, height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: mobile ? 3 : 1});
    await openCalculator(page);
    const whole = await page.evaluate(() => {
      const r = document.querySelector('.window[data-handle="1"]').getBoundingClientRect();
      return r.left >= 0 && r.right <= window.innerWidth && r.top >= 0;
    });
    check(`the whole calculator shows at ${width}x${height}`, whole);
    await page.screenshot({path: path.join(shotDir, `${name}.png`)});
  }
}

check('no script error on the page', consoleErrors.length === 0, consoleErrors.join('; '));

await browser.close();
server.close();
console.log(`page: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
