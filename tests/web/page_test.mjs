// The page in Debian's Chromium, driven as a user drives it:
//   node page_test.mjs SITE_DIR SUELDARA_RECIBO OUTPUT_DIR
// Each check prints its name and PASS or FAIL; the exit status is 1 on any
// failure. The phone-sized screenshot and the printed PDF are left in
// OUTPUT_DIR to be looked at.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [siteArg, toolArg, outArg] = process.argv.slice(2);
const site = resolve(siteArg);
const tool = resolve(toolArg);
const out = resolve(outArg || '.');
mkdirSync(out, { recursive: true });
const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: mkdtempSync(join(tmpdir(), 'sueldara-chromium-')),
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
});

let failures = 0;
async function check(name, body) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await body(page);
    if (errors.length) throw new Error('page errors: ' + errors.join('; '));
    console.log('PASS ' + name);
  } catch (e) {
    failures++;
    console.log('FAIL ' + name + ': ' + (e && e.stack || e));
  } finally {
    await page.close();
  }
}
function expect(condition, what) {
  if (!condition) throw new Error(what);
}
async function open(page, size = { width: 1024, height: 900 }) {
  await page.setViewport(size);
  await page.goto(base, { waitUntil: 'load' });
  await page.waitForSelector('body[data-listo=true]', { timeout: 20000 });
}
const text = (page, selector) => page.$eval(selector, (e) => e.textContent.trim());
const bracket = (n) => `input[name=tramoantig][value="${n}"]`;
// What the batch tool answers for the same request.
function toolAnswer(request) {
  let output;
  try {
    output = execFileSync(tool, ['-'], { input: JSON.stringify(request) + '\n', stdio: ['pipe', 'pipe', 'ignore'] });
  } catch (e) {
    output = e.stdout;
  }
  return JSON.parse(output.toString('utf8'));
}
async function typicalRequest(page) {
  await page.type('#docente', 'Ana María Gómez');
  await page.click('input[name=categoria][value=cargo]');
  await page.type('#cargo', '813');
  await page.click(bracket(4));
  await page.click('#Iosper');
  await page.click('#APORTEJUB');
  await page.click('#calcular');
  await page.waitForSelector('#recibo:not([hidden])');
}
const liquido = (page) => page.$eval('#tabla-recibo tfoot tr:last-child', (tr) => [...tr.cells].map((c) => c.textContent.trim()).join('|'));

await check('the typical request, typed and clicked, gives $ 2249,4581', async (page) => {
  await open(page);
  await typicalRequest(page);
  const net = await liquido(page);
  expect(net.includes('$ 2249,4581'), 'liquido row: ' + net);
  expect((await text(page, '#recibo-leyenda')).includes('Ana María Gómez'), 'caption names the teacher');
  const rows = await page.$$eval('#tabla-recibo tbody tr', (trs) => trs.length);
  expect(rows === 11, 'lines: ' + rows);
  // Each line's explanation is one tap away.
  await page.click('#tabla-recibo tbody tr:nth-child(4) summary');
  const how = await page.$eval('#tabla-recibo tbody tr:nth-child(4) details p', (p) => p.checkVisibility() && p.textContent);
  expect(how && how.includes('30 %'), 'explanation of 010: ' + how);
});

await check('an hours request gives the batch tool\'s receipt', async (page) => {
  await open(page);
  await page.click('input[name=categoria][value=horasmedio]');
  await page.click('#numerohorasmed', { clickCount: 3 });
  await page.type('#numerohorasmed', '12');
  await page.click(bracket(4));
  await page.click('#calcular');
  await page.waitForSelector('#recibo:not([hidden])');
  const expected = toolAnswer({ categoria: 'horasmedio', numerohorasmed: '12', tramoantig: 4 });
  const net = await liquido(page);
  expect(net.includes(expected.liquido), `liquido ${net}, tool ${expected.liquido}`);
  const codes = await page.$$eval('#tabla-recibo tbody th', (ths) => ths.map((t) => t.textContent));
  expect(JSON.stringify(codes) === JSON.stringify(expected.lines.map((l) => l.code)), 'codes ' + codes);
});

await check('an invalid entry is said on its field, and nothing else changes', async (page) => {
  await open(page);
  await typicalRequest(page);
  const before = await liquido(page);
  await page.click('#transporte');
  await page.click('#cantkm', { clickCount: 3 });
  await page.type('#cantkm', 'diez');
  await page.click('#calcular');
  const message = 'El valor de "Cantidad de km semanales" no es un número válido. Corríjalo y vuelva a calcular.';
  expect(await page.$eval('#cantkm', (i) => i.getAttribute('aria-invalid')) === 'true', 'cantkm marked invalid');
  expect((await text(page, '#cantkm-error')) === message, 'message on the field');
  expect(await page.$eval('#cantkm', (i) => document.activeElement === i && i.value === 'diez'), 'the field keeps its text and the focus');
  expect((await liquido(page)) === before, 'the receipt stays as it was');
  expect(await page.$eval('#recibo-viejo', (p) => !p.hidden), 'the receipt says it no longer matches the data');
  // Corrected, the field says nothing more, and points at no message.
  await page.click('#cantkm', { clickCount: 3 });
  await page.type('#cantkm', '40');
  await page.click('#calcular');
  const after = await page.$eval('#cantkm', (i) => ({ invalid: i.getAttribute('aria-invalid'),
    dangling: (i.getAttribute('aria-describedby') || '').split(' ').filter((id) => id && !document.getElementById(id)) }));
  expect(after.invalid === null && after.dangling.length === 0, 'after the correction: ' + JSON.stringify(after));
});

await check('keyboard only: the whole request with keys', async (page) => {
  await open(page);
  await page.focus('#docente');
  await page.keyboard.type('Ana María Gómez');
  await page.keyboard.press('Tab');           // the category group
  await page.keyboard.press('Space');         // Cargo
  await page.keyboard.press('Tab');           // the post's combobox
  await page.keyboard.type('maestro de grado jor');
  await page.keyboard.press('ArrowDown');
  const active = await page.$eval('#cargo', (c) => c.getAttribute('aria-activedescendant'));
  expect(active === 'cargo-opcion-0', 'the first option is active: ' + active);
  await page.keyboard.press('Enter');         // chooses the post
  expect((await page.$eval('#punbas', (i) => i.value)) === '971', 'post chosen');
  // The seniority group: Tab reaches it; arrows choose within it.
  await page.focus(bracket(0));
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowDown');
  expect(await page.$eval(bracket(4), (r) => r.checked), '"Entre 5 y 7 años" chosen with arrows');
  await page.focus('#Iosper');
  await page.keyboard.press('Space');
  await page.focus('#APORTEJUB');
  await page.keyboard.press('Space');
  await page.focus('#docente');
  await page.keyboard.press('Enter');         // submits the form
  await page.waitForSelector('#recibo:not([hidden])');
  expect((await liquido(page)).includes('$ 2249,4581'), 'liquido');
  expect(await page.$eval('#recibo-titulo', (h) => document.activeElement === h), 'the focus moves to the receipt');
  expect((await text(page, '#aviso')).includes('2249,4581'), 'the result is announced');
});

await check('a phone-sized screen: nothing wider than the screen, and a picture of it', async (page) => {
  await open(page, { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await typicalRequest(page);
  await page.type('#cobrado-001', '680,87');
  await page.type('#cobrado-002', '119,20');
  await page.type('#cobrado-052', '531,34');
  await page.type('#cobrado-010', '389,42');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.querySelector('#tabla-recibo tbody tr:nth-child(4) td.estado').textContent === 'difiere');
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  expect(width <= 360, 'page width ' + width);
  await page.$eval('#recibo-leyenda', (r) => r.scrollIntoView());
  await page.screenshot({ path: join(out, 'pagina-telefono.png') });
});

await check('printing gives one page with the whole receipt', async (page) => {
  await open(page);
  await typicalRequest(page);
  const pdf = await page.pdf({ format: 'A4', printBackground: true });
  writeFileSync(join(out, 'pagina-impresa.pdf'), pdf);
  expect(Buffer.from(pdf).subarray(0, 5).toString('latin1') === '%PDF-', 'a PDF');
  // Chromium refuses to print a page the document does not have.
  const second = await page.pdf({ format: 'A4', printBackground: true, pageRanges: '2' }).then(() => true, () => false);
  expect(!second, 'the receipt runs onto a second page');
  await page.emulateMediaType('print');
  const shown = await page.evaluate(() => ({
    form: getComputedStyle(document.getElementById('entrada')).display,
    rows: [...document.querySelectorAll('#tabla-recibo tr')].filter((r) => r.checkVisibility()).length,
    date: document.getElementById('recibo-fecha').checkVisibility(),
  }));
  expect(shown.form === 'none' && shown.rows === 1 + 11 + 3 && shown.date, 'printed: ' + JSON.stringify(shown));
});

await check('what was paid: typed amounts give the batch tool\'s differences', async (page) => {
  await open(page);
  await typicalRequest(page);
  await page.type('#cobrado-010', '399,41');
  await page.type('#cobrado-liquido', '$ 2.249,46');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.querySelector('#tabla-recibo tbody tr:nth-child(4) td.estado').textContent !== '');
  const row = await page.$eval('#tabla-recibo tbody tr:nth-child(4)', (tr) => [...tr.cells].map((c) => c.textContent.trim()));
  expect(row.includes('difiere') && row.includes('-0,0128'), 'row 010: ' + row);
  const net = await page.$eval('#tabla-recibo tfoot tr:last-child td.estado', (c) => c.textContent);
  expect(net === 'coincide', 'liquido: ' + net);
  expect(await page.$eval('#cobrado-010', (i) => i.value === '399,41'), 'the typed amount stays');
});

await check('offline after the first visit, and nothing leaves the page', async (page) => {
  // The service worker's cache is named after the page's files: a new
  // version of the page is a new worker and a new cache.
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  expect(/const CACHE = 'sueldara-[0-9a-f]{12}';/.test(worker), 'the cache is named after the files');
  await open(page);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await page.reload({ waitUntil: 'load' });  // now under the service worker
  await page.waitForSelector('body[data-listo=true]');
  expect(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-listo=true]', { timeout: 20000 });
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await typicalRequest(page);
  await page.type('#cobrado-001', '680,87');
  await page.keyboard.press('Tab');
  expect((await liquido(page)).includes('$ 2249,4581'), 'computed offline');
  expect(requests.length === 0, 'requests after loading: ' + requests.join(', '));
});

await check('axe finds no accessibility violation, before and after a receipt', async (page) => {
  await page.setBypassCSP(true);  // to inject axe itself
  await open(page);
  const run = async () => {
    await page.evaluate(axeSource);
    const result = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));
    return result;
  };
  const before = await run();
  expect(before.length === 0, 'before: ' + before.join(' | '));
  await typicalRequest(page);
  await page.click('#transporte');
  await page.click('#cantkm', { clickCount: 3 });
  await page.type('#cantkm', 'x');
  await page.click('#calcular');
  const after = await run();
  expect(after.length === 0, 'after: ' + after.join(' | '));
});

await browser.close();
server.close();
process.exit(failures ? 1 : 0);
