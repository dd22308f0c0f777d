// The page's calculator under Node answers the same random requests as the
// batch tool, result for result and byte for byte (explanations included),
// with each decimal separator.
//   node module_test.mjs SITE_DIR SUELDARA_RECIBO [COUNT]
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { resolve } from 'node:path';
const [siteArg, toolArg, countText] = process.argv.slice(2);
const site = resolve(siteArg);
const tool = resolve(toolArg);
const count = Number(countText || 3000);
const require = createRequire(import.meta.url);
const factory = require(join(site, 'sueldara.js'));
const module = await factory({ wasmBinary: readFileSync(join(site, 'sueldara.wasm')) });
const answer = module.cwrap('sueldara_answer', 'string', ['string', 'number', 'number', 'string']);
const answerCsv = module.cwrap('sueldara_answer_csv', 'string', ['string', 'number', 'number', 'string']);

// A seeded generator: the same requests on every run.
let seed = 20081001;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const pick = (list) => list[Math.floor(random() * list.length)];
const int = (n) => Math.floor(random() * n);

function number(sep) {
  const r = random();
  if (r < 0.01) return pick(['abc', '', ' ', '1e5', '9'.repeat(30), '-3', '1.000', '2,5,1']);
  const whole = String(int(60));
  return r < 0.5 ? whole : whole + sep + String(int(100));
}

function request(sep) {
  const r = { docente: pick(['Pérez, Ana', 'Gómez "Tita"', '=HOY()', 'José Ñandú', '']) };
  const mode = random();
  if (mode < 0.5) {
    r.categoria = 'cargo';
    r.codigo = random() < 0.02 ? pick(['8130', '', '601'])
      : pick(['813', '634', '999', '703', '734', '822', '817', '672', '667', '664', '738', '645', '604', '779']);
    if (random() < 0.2) r.cargo = { jorcom: number(sep), tardif: number(sep) };
  } else if (mode < 0.9) {
    r.categoria = mode < 0.7 ? 'horasmedio' : 'horassup';
    r[r.categoria === 'horasmedio' ? 'numerohorasmed' : 'numerohorassup'] = number(sep);
    for (const k of ['numhorascod06', 'numhorasincen', 'numhorascod113']) if (random() < 0.5) r[k] = number(sep);
  } else if (mode < 0.95) {
    r.categoria = null;
  }
  r.tramoantig = int(13);
  r.zona = int(6) - 1;
  r.opincentivo = random() < 0.8;
  for (const [check, amount] of [['transporte', 'cantkm'], ['inasist', 'dinasist'], ['hijos', 'cantidadhijos'],
    ['hijosdisc', 'cantidadhijosdisc']]) {
    if (random() < 0.3) { r[check] = true; r[amount] = number(sep); }
  }
  for (const d of ['Iosper', 'Osplad', 'APORTEJUB', 'Ley4035', 'ZELAN', 'cajacomp', 'Seguro3011', 'conyuge'])
    if (random() < 0.4) r[d] = true;
  if (random() < 0.3) {
    r.pagado = {};
    for (const k of ['001', '052', '010', '502', 'liquido', 'thaberes', '440'])
      if (random() < 0.5) {
        const other = sep === ',' ? '.' : ',';
        r.pagado[k] = random() < 0.02 ? 'x' : pick(['$ 680' + sep + '87', '531' + sep + '34', '1' + other + '234' + sep + '56', '0']);
      }
  }
  return r;
}

let failures = 0;
const dir = mkdtempSync(join(tmpdir(), 'sueldara-page-'));
for (const sep of [',', '.']) {
  const lines = Array.from({ length: count }, () => JSON.stringify(request(sep)));
  const file = join(dir, 'requests' + (sep === '.' ? '-point' : '') + '.jsonl');
  writeFileSync(file, lines.join('\n') + '\n');
  let expected;
  try {
    expected = execFileSync(tool, ['--explain', '--decimal-separator=' + sep, file],
      { maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    expected = e.stdout;  // some requests fail: the tool exits with 1
  }
  const want = expected.toString('utf8').split('\n').filter(Boolean);
  if (want.length !== lines.length) {
    console.error(`separator ${sep}: the batch tool gave ${want.length} results for ${lines.length} requests`);
    failures++;
    continue;
  }
  const flags = 1 | (sep === '.' ? 2 : 0);
  let differ = 0;
  lines.forEach((line, i) => {
    const got = answer(line, i + 1, flags, '12/12/2026 10:30:00').replace(/\n$/, '');
    if (got !== want[i] && ++differ <= 3) console.error(`separator ${sep}, request ${i + 1}: ${line}\n  tool: ${want[i]}\n  page: ${got}`);
  });
  const ok = lines.length - differ;
  const failed = want.filter((w) => w.startsWith('{"ok":false')).length;
  console.log(`separator ${sep}: ${ok} of ${lines.length} results the same (${failed} of them errors)`);
  if (differ) failures++;

  // The CSV the page downloads is the batch tool's CSV of that one request,
  // header included; with the explanations on every other request.
  let csvDiffer = 0;
  const csvCount = Math.min(150, lines.length);
  for (let i = 0; i < csvCount; i++) {
    const explain = i % 2 === 1;
    const one = join(dir, 'one.jsonl');
    writeFileSync(one, lines[i] + '\n');
    let tool_;
    try {
      tool_ = execFileSync(tool, ['--format', 'csv', '--decimal-separator=' + sep, ...(explain ? ['--explain'] : []), one],
        { stdio: ['ignore', 'pipe', 'ignore'] });
    } catch (e) {
      tool_ = e.stdout;
    }
    const got = answerCsv(lines[i], 1, (explain ? 1 : 0) | (sep === '.' ? 2 : 0) | 4, '12/12/2026 10:30:00');
    if (got !== tool_.toString('utf8') && ++csvDiffer <= 3)
      console.error(`CSV, separator ${sep}, request ${i + 1}: ${lines[i]}\n  tool: ${tool_}\n  page: ${got}`);
  }
  console.log(`separator ${sep}: ${csvCount - csvDiffer} of ${csvCount} CSV files the same`);
  if (csvDiffer) failures++;
}
process.exit(failures ? 1 : 0);
