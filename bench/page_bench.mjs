// The page's measures, in Debian's Chromium on this machine:
//   node bench/page_bench.mjs build-web/site [RUNS]
// - its transfer size, every file gzip-compressed (goal: at most 150 KB);
// - from opening it, cold (no cache, served locally), to the first receipt
//   computed (goal: under 1 s);
// - one calculation, from "Calcular" to the receipt drawn (goal: under 5 ms).
// Medians over RUNS (20 by default).
import { readdirSync, readFileSync, mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const require = createRequire(new URL('../tests/web/', import.meta.url));
const puppeteer = require('puppeteer-core');
const { serve } = await import(new URL('../tests/web/serve.mjs', import.meta.url));

const site = resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 20);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

let total = 0;
const sizes = [];
for (const f of readdirSync(site)) {
  const bytes = readFileSync(join(site, f));
  const z = gzipSync(bytes, { level: 9 }).length;
  total += z;
  sizes.push(`${f} ${bytes.length} → ${z}`);
}
console.log('files (bytes → gzip): ' + sizes.join(', '));
console.log(`transfer size, gzip: ${(total / 1024).toFixed(1)} KB (goal ≤ 150 KB)`);

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  userDataDir: mkdtempSync(join(tmpdir(), 'sueldara-bench-')),
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'],
});

const firstReceipt = [];
const calculation = [];
const newLines = [];
for (let i = 0; i < runs; i++) {
  // Cold: no cache and no service worker.
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.setBypassServiceWorker(true);
  const start = Date.now();
  await page.goto(base, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('body[data-listo=true]');
  await page.evaluate(() => {
    document.querySelector('input[name=categoria][value=cargo]').click();
    const combo = document.getElementById('cargo');
    combo.value = '813';
    combo.dispatchEvent(new Event('input'));
    document.querySelector('input[name=tramoantig][value="4"]').click();
    document.getElementById('calcular').click();
  });
  await page.waitForSelector('#recibo:not([hidden])');
  firstReceipt.push(Date.now() - start);
  // "Calcular" to the receipt drawn: the click's work (the request, the
  // calculation, the table written) and the page's style and layout after it.
  // Painting waits for the screen's next frame, whatever the page does.
  // The first clicks compile the page's script: a user's later ones are timed.
  for (let k = 0; k < 13; k++) {
    const ms = await page.evaluate(() => {
      const t0 = performance.now();
      document.getElementById('calcular').click();
      void document.getElementById('tabla-recibo').getBoundingClientRect().height;
      return performance.now() - t0;
    });
    if (k >= 3) calculation.push(ms);
  }
  // The same, when a deduction ticked or unticked changes the receipt's lines:
  // its rows are made anew.
  for (let k = 0; k < 13; k++) {
    const ms = await page.evaluate(() => {
      document.getElementById('Iosper').click();
      const t0 = performance.now();
      document.getElementById('calcular').click();
      void document.getElementById('tabla-recibo').getBoundingClientRect().height;
      return performance.now() - t0;
    });
    if (k >= 3) newLines.push(ms);
  }
  await page.close();
}
console.log(`open to first receipt, cold: median ${median(firstReceipt)} ms of ${runs} (goal < 1000 ms)`);
console.log(`"Calcular" to the receipt drawn: median ${median(calculation).toFixed(2)} ms of ${calculation.length} (goal < 5 ms)`);
console.log(`  with other lines than the receipt shown: median ${median(newLines).toFixed(2)} ms of ${newLines.length}`);
await browser.close();
server.close();
