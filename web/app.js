// The page: the form builds a request of the batch tool, the calculator
// compiled to WebAssembly answers it with the batch tool's JSON, and the page
// shows that result. It never sends anything anywhere.
'use strict';

(async function () {
  const $ = (id) => document.getElementById(id);
  const module = await SueldaraModule();
  const answer = module.cwrap('sueldara_answer', 'string', ['string', 'number', 'number', 'string']);
  const answerCsv = module.cwrap('sueldara_answer_csv', 'string', ['string', 'number', 'number', 'string']);
  const published = module.cwrap('sueldara_post_published', 'number', ['string']);
  const texts = JSON.parse(module.ccall('sueldara_form_texts', 'string', [], []));
  const posts = module.ccall('sueldara_posts', 'string', [], []).split('\n').filter(Boolean).map((l) => JSON.parse(l));
  const EXPLAIN = 1;
  const CSV_HEADER = 4;

  // ---- The form's own texts, from the calculator.
  for (const label of document.querySelectorAll('[data-label]')) label.textContent = texts.labels[label.dataset.label];
  for (const th of document.querySelectorAll('[data-caption]')) th.textContent = texts.captions[th.dataset.caption];
  const brackets = $('antiguedad');
  texts.brackets.forEach((b, i) => {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'tramoantig';
    input.value = String(i + 1);
    label.append(input, ' ' + b.caption + ' (' + b.percent + ')');
    brackets.append(label);
  });
  texts.zones.forEach((z, i) => $('zona').add(new Option(z, String(i))));

  // ---- What shows with what.
  const category = () => (document.querySelector('input[name=categoria]:checked') || {}).value || null;
  function showParts() {
    const c = category();
    $('datos-cargo').hidden = c !== 'cargo';
    $('datos-horas').hidden = c !== 'horasmedio' && c !== 'horassup';
    $('campo-numerohorasmed').hidden = c !== 'horasmedio';
    $('campo-numerohorassup').hidden = c !== 'horassup';
    for (const part of document.querySelectorAll('[data-when]')) part.hidden = !$(part.dataset.when).checked;
  }
  document.querySelectorAll('input[name=categoria], [id=transporte], [id=inasist], [id=hijos], [id=hijosdisc]')
    .forEach((i) => i.addEventListener('change', showParts));
  showParts();

  // ---- The post: an accessible combobox over the catalogue, by code or by
  // part of the name, accents and capitals aside.
  const fold = (s) => s.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
  const combo = $('cargo');
  const list = $('cargo-opciones');
  let chosen = null;
  let shown = [];
  let active = -1;
  function choosePost(post) {
    chosen = post;
    combo.value = post.codigocargo + ' ' + post.cargox;
    for (const f of ['punbas', 'compbas', 'proljor', 'jorcom', 'tardif']) $(f).value = post[f];
    const estimated = !published(post.codigocargo);
    $('cargo-estimado').hidden = !estimated;
    $('cargo-elegido').textContent = post.cargox + ', código ' + post.codigocargo + ', ' +
      texts.labels.punbas + ' ' + post.punbas + (estimated ? '. Valores estimados.' : '.');
    closeList();
    changed();
  }
  function closeList() {
    list.hidden = true;
    combo.setAttribute('aria-expanded', 'false');
    combo.removeAttribute('aria-activedescendant');
    active = -1;
  }
  function setActive(i) {
    const items = list.children;
    if (active >= 0 && items[active]) items[active].setAttribute('aria-selected', 'false');
    active = i;
    if (i >= 0 && items[i]) {
      items[i].setAttribute('aria-selected', 'true');
      combo.setAttribute('aria-activedescendant', items[i].id);
      items[i].scrollIntoView({ block: 'nearest' });
    }
  }
  function filter() {
    const typed = fold(combo.value.trim());
    chosen = null;
    shown = typed === '' ? [] : posts.filter((p) => p.codigocargo.startsWith(typed) || fold(p.cargox).includes(typed)).slice(0, 40);
    list.replaceChildren(...shown.map((p, i) => {
      const li = document.createElement('li');
      li.id = 'cargo-opcion-' + i;
      li.setAttribute('role', 'option');
      li.setAttribute('aria-selected', 'false');
      li.textContent = p.codigocargo + ' ' + p.cargox;
      li.addEventListener('mousedown', (e) => e.preventDefault());
      li.addEventListener('click', () => choosePost(p));
      return li;
    }));
    list.hidden = shown.length === 0;
    combo.setAttribute('aria-expanded', shown.length ? 'true' : 'false');
    active = -1;
    $('cargo-elegido').textContent = typed === '' ? '' : shown.length === 0 ? 'Ningún cargo tiene ese código o nombre'
      : shown.length + (shown.length === 1 ? ' cargo encontrado' : ' cargos encontrados');
    // A whole code found alone is the post.
    if (shown.length === 1 && /^\d{3}$/.test(typed)) choosePost(shown[0]);
  }
  combo.addEventListener('input', filter);
  combo.addEventListener('keydown', (e) => {
    if (e.key === 'ArrowDown' && shown.length) { e.preventDefault(); list.hidden = false; combo.setAttribute('aria-expanded', 'true'); setActive(Math.min(active + 1, shown.length - 1)); }
    else if (e.key === 'ArrowUp' && shown.length) { e.preventDefault(); setActive(Math.max(active - 1, 0)); }
    else if (e.key === 'Enter' && !list.hidden && active >= 0) { e.preventDefault(); choosePost(shown[active]); }
    else if (e.key === 'Escape') closeList();
  });
  combo.addEventListener('blur', closeList);

  // ---- The request, as the batch tool reads it.
  const numeric = ['numerohorasmed', 'numerohorassup', 'numhorascod06', 'numhorasincen', 'numhorascod113',
    'cantkm', 'dinasist', 'cantidadhijos', 'cantidadhijosdisc'];
  const checks = ['opincentivo', 'transporte', 'inasist', 'hijos', 'hijosdisc', 'conyuge', 'Iosper', 'Osplad',
    'APORTEJUB', 'Ley4035', 'ZELAN', 'cajacomp', 'Seguro3011'];
  function request(paid) {
    const r = { docente: $('docente').value, categoria: category() };
    if (r.categoria === 'cargo') {
      r.codigo = chosen ? chosen.codigocargo : combo.value.trim().split(' ')[0];
      if (chosen) {
        r.cargo = {};
        for (const f of ['compbas', 'proljor', 'jorcom', 'tardif']) if ($(f).value !== chosen[f]) r.cargo[f] = $(f).value;
      }
    }
    for (const f of numeric) r[f] = $(f).value;
    r.tramoantig = Number((document.querySelector('input[name=tramoantig]:checked') || { value: 0 }).value);
    r.zona = Number($('zona').value);
    for (const f of checks) r[f] = $(f).checked;
    if (paid && Object.keys(paid).length) r.pagado = paid;
    return r;
  }

  // ---- Messages on their fields; nothing else changes.
  function clearFieldErrors(selector) {
    for (const i of document.querySelectorAll(selector)) {
      i.removeAttribute('aria-invalid');
      const note = $(i.id + '-error');
      if (note) note.remove();
      const described = (i.getAttribute('aria-describedby') || '').split(' ').filter((id) => id && id !== i.id + '-error');
      if (described.length) i.setAttribute('aria-describedby', described.join(' '));
      else i.removeAttribute('aria-describedby');
    }
  }
  function clearErrors() {
    $('mensaje').hidden = true;
    $('categoria-error').hidden = true;
    clearFieldErrors('[aria-invalid=true]');
  }
  function showError(error) {
    const field = error.field && error.field.startsWith('pagado.') ? 'cobrado-' + error.field.slice(7) : error.field;
    const box = field === 'codigo' ? combo : field && $(field);
    if (error.kind === 'no-category') {
      $('categoria-error').textContent = error.message;
      $('categoria-error').hidden = false;
      document.querySelector('input[name=categoria]').focus();
      return;
    }
    if (box && box.tagName === 'INPUT') {
      box.setAttribute('aria-invalid', 'true');
      const note = document.createElement('p');
      note.id = box.id + '-error';
      note.className = 'error';
      note.textContent = error.message;
      box.setAttribute('aria-describedby', ((box.getAttribute('aria-describedby') || '') + ' ' + note.id).trim());
      box.insertAdjacentElement('afterend', note);
      const part = box.closest('[hidden]');
      if (part) part.hidden = false;
      box.focus();
      box.select && box.select();
    }
    $('mensaje').textContent = error.message;
    $('mensaje').hidden = false;
  }

  // ---- The receipt.
  let last = null;  // { request, result, dateTime }
  const now = () => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return two(d.getDate()) + '/' + two(d.getMonth() + 1) + '/' + d.getFullYear() + ' ' + two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
  };
  // Rows keep their table roles whatever the phone's layout makes of them.
  function cell(tr, text, cls, header) {
    const c = document.createElement(header ? 'th' : 'td');
    if (header) c.scope = 'row';
    c.setAttribute('role', header ? 'rowheader' : 'cell');
    if (cls) c.className = cls;
    c.textContent = text;
    tr.append(c);
    return c;
  }
  function paidInput(key, caption, value) {
    const input = document.createElement('input');
    input.id = 'cobrado-' + key;
    input.className = 'cobrado-importe';
    input.inputMode = 'decimal';
    input.setAttribute('aria-label', 'Cobrado: ' + caption);
    input.value = value || '';
    input.addEventListener('change', () => compare());
    return input;
  }
  // A texts cell whose text may change from one receipt to the next: set
  // only when it does, so that a new receipt of the same lines redraws only
  // what changed.
  function setText(node, text) {
    if (node.textContent !== text) node.textContent = text;
  }
  // The concept (or total's caption) with its explanation one tap away.
  function explained(container, caption, explanation) {
    let details = container.querySelector('details');
    if (!explanation) {
      if (details) details.remove();
      setText(container, caption);
      return;
    }
    if (!details) {
      container.textContent = '';
      details = document.createElement('details');
      details.append(document.createElement('summary'), document.createElement('p'));
      container.append(details);
    }
    setText(details.querySelector('summary'), caption);
    setText(details.querySelector('p'), explanation.text);
  }
  function render(result, dateTime, paidTexts) {
    const body = document.querySelector('#tabla-recibo tbody');
    const foot = document.querySelector('#tabla-recibo tfoot');
    const paidCells = (tr, key, caption) => {
      const c = cell(tr, '', 'cobrado');
      c.append(paidInput(key, caption, paidTexts[key] !== undefined ? paidTexts[key] : ''));
      cell(tr, '', 'cobrado importe diferencia');
      cell(tr, '', 'cobrado estado');
    };
    // The same lines as the receipt shown (another seniority, say): the rows
    // stay, with what was typed in them, and only their texts change.
    const codes = result.lines.map((l) => l.code).join(' ');
    if (body.dataset.codes !== codes) {
      const seen = {};
      body.replaceChildren(...result.lines.map((l) => {
        const tr = document.createElement('tr');
        tr.setAttribute('role', 'row');
        cell(tr, l.code, 'codigo', true);
        cell(tr, '', 'cantidad');
        cell(tr, '', 'concepto');
        cell(tr, '', 'importe haber');
        cell(tr, '', 'importe descuento');
        // A code paid twice (052) is typed as two amounts in its two rows.
        const key = seen[l.code] ? l.code + '#' + seen[l.code] : l.code;
        seen[l.code] = (seen[l.code] || 0) + 1;
        paidCells(tr, key, l.code + ' ' + l.concept);
        return tr;
      }));
      body.dataset.codes = codes;
    }
    result.lines.forEach((l, i) => {
      const c = body.rows[i].cells;
      setText(c[1], l.quantity);
      explained(c[2], l.concept, l.explanation);
      setText(c[3], l.column === 'haberes' ? l.amountText : '');
      setText(c[4], l.column === 'descuentos' ? l.amountText : '');
    });
    if (foot.rows.length !== texts.totals.length) {
      foot.replaceChildren(...texts.totals.map((t) => {
        const tr = document.createElement('tr');
        tr.setAttribute('role', 'row');
        const th = cell(tr, '', 'concepto total', true);
        th.colSpan = 3;
        cell(tr, '', 'importe haber');
        cell(tr, '', 'importe descuento');
        paidCells(tr, t.key, t.caption);
        return tr;
      }));
    }
    texts.totals.forEach((t, i) => {
      const c = foot.rows[i].cells;
      explained(c[0], t.caption, result[t.key + 'Explanation']);
      setText(c[1], t.key === 'thaberes' ? result[t.key] : '');
      setText(c[2], t.key !== 'thaberes' ? result[t.key] : '');
    });
    showDifferences(result);
    const header = result.header || {};
    $('recibo-leyenda').textContent = texts.captions.teacher + ' ' + (result.docente || '') + ' — ' +
      (header.Label11 || '') + ': ' + (header.numcargo || '') + ' ' + (header.carsel || '') +
      (header.punbasicos ? ' — ' + texts.captions.points + ' ' + header.punbasicos : '');
    $('recibo-fecha').textContent = 'Fecha: ' + dateTime;
    $('recibo').hidden = false;
    $('recibo-viejo').hidden = true;
  }
  // The differences and states of what was paid, written into the rows as
  // they stand: the amounts being typed are not touched.
  function showDifferences(result) {
    const differences = {};
    (result.diferencias || []).forEach((d) => { (differences[d.codigo] = differences[d.codigo] || []).push(d); });
    for (const input of document.querySelectorAll('.cobrado-importe')) {
      const key = input.id.slice('cobrado-'.length).split('#')[0];
      const d = differences[key] && differences[key].length ? differences[key].shift() : null;
      const tr = input.closest('tr');
      tr.querySelector('.diferencia').textContent = d && d.diferencia !== null ? d.diferencia : '';
      const state = tr.querySelector('.estado');
      state.textContent = d ? d.estado : '';
      if (d) state.dataset.estado = d.estado;
      else delete state.dataset.estado;
    }
    const checked = result.diferencias && result.diferencias.length;
    const differing = checked ? result.diferencias.filter((d) => d.estado !== 'coincide').length : 0;
    $('resumen-cobrado').textContent = !checked ? 'Escribí en la columna Cobrado los importes de tu recibo para compararlos.'
      : differing === 0 ? 'Todo lo cobrado coincide con el cálculo.'
      : differing === 1 ? '1 importe no coincide con el cálculo.' : differing + ' importes no coinciden con el cálculo.';
  }
  function paidTexts() {
    const paid = {};
    for (const input of document.querySelectorAll('.cobrado-importe'))
      if (input.value.trim() !== '') paid[input.id.slice('cobrado-'.length)] = input.value.trim();
    return paid;
  }
  function asPagado(texts) {
    // Repeated codes ("052#1") go as a list, in their rows' order.
    const pagado = {};
    for (const [key, value] of Object.entries(texts)) {
      const code = key.split('#')[0];
      if (pagado[code] === undefined) pagado[code] = value;
      else pagado[code] = [].concat(pagado[code], value);
    }
    return pagado;
  }
  function calculate(keepPaid, announce) {
    clearErrors();
    const typed = keepPaid ? paidTexts() : {};
    const dateTime = now();
    const req = request(asPagado(typed));
    const result = JSON.parse(answer(JSON.stringify(req), 1, EXPLAIN, dateTime));
    if (!result.ok) {
      showError(result.error);
      return false;
    }
    last = { request: req, result, dateTime };
    render(result, dateTime, typed);
    if (announce) {
      $('aviso').textContent = 'Liquido a pagar ' + result.liquido + '.';
      $('recibo-titulo').focus();
    }
    return true;
  }
  // What was paid, compared again with the receipt shown: the data it was
  // computed from, and the amounts in the Cobrado column.
  function compare() {
    if (!last) return;
    const typed = paidTexts();
    const req = Object.assign({}, last.request);
    delete req.pagado;
    if (Object.keys(typed).length) req.pagado = asPagado(typed);
    const result = JSON.parse(answer(JSON.stringify(req), 1, EXPLAIN, last.dateTime));
    clearFieldErrors('.cobrado-importe[aria-invalid=true]');
    if (!result.ok) {
      showError(result.error);
      return;
    }
    last = { request: req, result, dateTime: last.dateTime };
    showDifferences(result);
  }
  function changed() {
    if (last) $('recibo-viejo').hidden = false;
  }
  $('entrada').addEventListener('input', changed);
  $('entrada').addEventListener('change', changed);
  $('entrada').addEventListener('submit', (e) => {
    e.preventDefault();
    calculate(true, true);
  });

  // ---- Printing, copying and the CSV file, as the batch tool writes them.
  $('imprimir').addEventListener('click', () => window.print());
  $('copiar').addEventListener('click', async () => {
    if (!last) return;
    const rows = [...document.querySelectorAll('#tabla-recibo tr')].map((tr) =>
      [...tr.children].map((c) => (c.querySelector('input') ? c.querySelector('input').value : (c.querySelector('summary') || c).textContent)).join('\t'));
    try {
      await navigator.clipboard.writeText(rows.join('\n') + '\n');
      $('aviso').textContent = 'Recibo copiado.';
    } catch (err) {
      $('aviso').textContent = 'No se pudo copiar el recibo.';
    }
  });
  $('csv').addEventListener('click', () => {
    if (!last) return;
    const csv = answerCsv(JSON.stringify(last.request), 1, CSV_HEADER, last.dateTime);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv;charset=utf-8' }));
    link.download = 'recibo.csv';
    link.click();
    URL.revokeObjectURL(link.href);
  });

  document.body.dataset.listo = 'true';
  if ('serviceWorker' in navigator && location.protocol !== 'file:') navigator.serviceWorker.register('sw.js');
})();
