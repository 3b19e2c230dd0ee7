// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz in a web page: the same modes, rules and texts as the window. The quiz's data and
// its constants come from the JSON block the exporter writes; nothing is sent or stored.
'use strict';
(() => {
  const D = JSON.parse(document.getElementById('kviz-data').textContent);
  const K = D.k;
  const T = K.texty;
  const $ = (id) => document.getElementById(id);

  // The city table in file order: x, y, the name as shown, and which names are the same bytes.
  const X = D.miesta.map((m) => m[0]);
  const Y = D.miesta.map((m) => m[1]);
  const NAZOV = D.miesta.map((m) => m[2]);
  const ROVNAKE = D.miesta.map((m) => m[3]);
  const N = X.length;
  const CIELE = D.ciele; // every place but a stray last record
  const BEZBODU = D.bezbodu ? N - 1 : -1;
  const ZIADNE_MESTO = -2;

  // The game state, as the window's.
  let UCENIE = false, VYZNACM = false, HLADAJM = false, UHADNIM = false;
  let HLADANE = 0, POCETKLIKOV = 0;

  const canvas = $('Image1');
  const C = canvas.getContext('2d', { alpha: false });
  const BMP = $('slepamapa');
  const CELA = $('cela');
  const labels = {};
  for (const id of ['Label1', 'Label2', 'Label10', 'Label12']) labels[id] = $(id);
  const tlacidla = ['Button1', 'Button2', 'Button3', 'Button4', 'Button5'].map($);
  const Button6 = $('Button6');
  const list = $('ListBox1');

  const text = (label, value) => { labels[label].textContent = value; };

  function ZISTIBOD(x, y) {
    const d = K.dosah;
    for (let i = 0; i < N; ++i)
      if (x >= X[i] - d && x <= X[i] + d && y >= Y[i] - d && y <= Y[i] + d) return i;
    return ZIADNE_MESTO;
  }

  // The window's rectangle from (X - D, Y - D) to (X + D, Y + D), right and bottom edges left
  // out: a square outlined in K.farby.okraj whose point is its lower-right middle pixel.
  function KRESLIBOD(i, farba) {
    const d = Math.trunc(K.znacka / 2);
    C.fillStyle = K.farby.okraj;
    C.fillRect(X[i] - d, Y[i] - d, 2 * d, 2 * d);
    C.fillStyle = farba;
    C.fillRect(X[i] - d + 1, Y[i] - d + 1, 2 * d - 2, 2 * d - 2);
  }

  function ZOBRAZMAPU(obrazok) {
    if (obrazok.naturalWidth > 0) C.drawImage(obrazok, 0, 0);
  }

  // A uniform draw below n as the window makes it: the upper 32 bits of a random 32-bit
  // number times n.
  function NAHODNE(n) {
    const r = crypto.getRandomValues(new Uint32Array(1))[0];
    return Number((BigInt(r) * BigInt(n)) >> 32n);
  }
  function NOVYCIEL() { HLADANE = CIELE > 0 ? NAHODNE(CIELE) : -1; }
  const MACIEL = () => HLADANE >= 0 && HLADANE < CIELE;

  // The sorted list: rows in Slovak order, each carrying its table index. Like the window's
  // list, a click on the row already selected is no new pick.
  const rows = [];
  let vybrany = -1; // the selected row
  let aktualny = -1; // where the arrow keys go on from
  function postavZoznam() {
    const frag = document.createDocumentFragment();
    D.poradie.forEach((index, row) => {
      const li = document.createElement('li');
      li.id = 'r' + row;
      li.setAttribute('role', 'option');
      li.setAttribute('aria-selected', 'false');
      li.textContent = NAZOV[index];
      li.dataset.row = String(row);
      rows.push(li);
      frag.appendChild(li);
    });
    list.appendChild(frag);
  }
  // The player selects a row, with the pointer or the keys.
  function vyber(row) {
    if (row === vybrany) return;
    if (vybrany >= 0) rows[vybrany].setAttribute('aria-selected', 'false');
    vybrany = aktualny = row;
    rows[row].setAttribute('aria-selected', 'true');
    list.setAttribute('aria-activedescendant', rows[row].id);
    rows[row].scrollIntoView({ block: 'nearest' });
    ListBox1SelectionChange();
  }
  function clearPick() {
    if (vybrany >= 0) rows[vybrany].setAttribute('aria-selected', 'false');
    vybrany = -1;
  }
  function vybraneMesto() {
    if (vybrany < 0) return -1;
    const index = D.poradie[vybrany];
    return index === BEZBODU ? -1 : index;
  }

  function ukazRezim(zvolene, otazka, popis) {
    for (const b of tlacidla) b.disabled = b === zvolene;
    Button6.disabled = true;
    text('Label1', otazka);
    text('Label2', popis);
    text('Label10', '');
    text('Label12', '');
    clearPick();
  }
  function nastavRezim(u, v, h, g) {
    UCENIE = u; VYZNACM = v; HLADAJM = h; UHADNIM = g;
    canvas.classList.toggle('ucenie', u); // the finger moves over the map, not the page
  }
  const ziadneMesta = () => text('Label10', T.ziadneMesta);

  function Button1Click() {
    ZOBRAZMAPU(BMP);
    nastavRezim(true, false, false, false);
    ukazRezim(tlacidla[0], '', T.popisNazov);
    Image1MouseMove(0, 0); // the pointer starts at (0, 0), as the window's first tick finds it
  }
  function Button5Click() {
    ZOBRAZMAPU(BMP);
    nastavRezim(false, true, false, false);
    ukazRezim(tlacidla[4], '', T.popisNazov);
  }
  function Button2Click() {
    ZOBRAZMAPU(BMP);
    nastavRezim(false, false, true, false);
    POCETKLIKOV = 0;
    NOVYCIEL();
    ukazRezim(tlacidla[1], MACIEL() ? NAZOV[HLADANE] : '', T.popisHladaj);
    if (!MACIEL()) ziadneMesta();
  }
  function Button3Click() {
    ZOBRAZMAPU(BMP);
    nastavRezim(false, false, false, true);
    POCETKLIKOV = 0;
    NOVYCIEL();
    if (MACIEL()) KRESLIBOD(HLADANE, K.farby.zlta);
    ukazRezim(tlacidla[2], T.otazkaUhadni, '');
    if (!MACIEL()) ziadneMesta();
  }
  function Button4Click() {
    ZOBRAZMAPU(CELA);
    nastavRezim(false, false, false, false);
    ukazRezim(tlacidla[3], T.otazkaCela, '');
  }

  function Image1MouseDown(x, y) {
    if (!HLADAJM || !MACIEL()) return;
    const ZISTENE = ZISTIBOD(x, y);
    if (ZISTENE === ZIADNE_MESTO) return;
    if (ZISTENE === HLADANE) {
      ZOBRAZMAPU(BMP);
      KRESLIBOD(HLADANE, K.farby.zelena);
      text('Label10', NAZOV[HLADANE] + T.dobre);
      NOVYCIEL();
      text('Label1', NAZOV[HLADANE]);
      text('Label12', '');
      clearPick();
    } else {
      ++POCETKLIKOV;
      if (POCETKLIKOV >= K.prah) Button6.disabled = false;
      KRESLIBOD(ZISTENE, K.farby.cervena);
      text('Label10', NAZOV[HLADANE] + T.zle);
      text('Label12', T.oznacilSi + NAZOV[ZISTENE]);
    }
  }

  function ListBox1SelectionChange() {
    if (!UHADNIM && !VYZNACM) return;
    const mesto = vybraneMesto();
    if (mesto < 0) return;
    if (UHADNIM) posudVyber(mesto);
    else ukazVyber(mesto);
  }
  function posudVyber(mesto) {
    if (!MACIEL()) return;
    if (ROVNAKE[mesto] !== ROVNAKE[HLADANE]) {
      ++POCETKLIKOV;
      text('Label10', NAZOV[mesto] + T.vyberZle);
      if (POCETKLIKOV >= K.prah) Button6.disabled = false;
      return;
    }
    text('Label10', NAZOV[mesto] + T.vyberDobre);
    ZOBRAZMAPU(BMP);
    KRESLIBOD(mesto, K.farby.zelena);
    NOVYCIEL();
    KRESLIBOD(HLADANE, K.farby.zlta);
    clearPick();
  }
  function ukazVyber(mesto) {
    text('Label1', NAZOV[mesto]);
    ZOBRAZMAPU(BMP);
    KRESLIBOD(mesto, K.farby.zlta);
  }

  function Button6Click() {
    POCETKLIKOV = 0;
    ZOBRAZMAPU(BMP);
    if (MACIEL()) {
      KRESLIBOD(HLADANE, K.farby.zelena);
      text('Label10', NAZOV[HLADANE] + T.uzDobre);
      NOVYCIEL();
      if (HLADAJM) text('Label1', NAZOV[HLADANE]);
      if (UHADNIM) KRESLIBOD(HLADANE, K.farby.zlta);
    } else {
      ziadneMesta();
    }
    text('Label12', '');
    Button6.disabled = true;
    clearPick();
  }

  // Learning: the name of the city under the pointer, or under the finger while it moves.
  function Image1MouseMove(x, y) {
    if (!UCENIE) return;
    const najdene = ZISTIBOD(x, y);
    if (najdene !== ZIADNE_MESTO && labels.Label1.textContent !== NAZOV[najdene])
      text('Label1', NAZOV[najdene]);
  }

  // The map pixel under a pointer, whatever the scale the map is shown at.
  function bodMapy(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  }

  // A mouse answers on the press, any button, as in the window; a finger or a pen on the tap,
  // so that a finger scrolling the page over the map answers nothing.
  function spusti() {
    let poslednyTyp = 'mouse';
    canvas.addEventListener('pointerdown', (e) => {
      poslednyTyp = e.pointerType;
      if (e.pointerType === 'mouse') Image1MouseDown(...bodMapy(e));
      else Image1MouseMove(...bodMapy(e));
    });
    canvas.addEventListener('click', (e) => {
      if (poslednyTyp !== 'mouse') Image1MouseDown(...bodMapy(e));
    });
    canvas.addEventListener('pointermove', (e) => Image1MouseMove(...bodMapy(e)));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());

    $('Button1').addEventListener('click', Button1Click);
    $('Button2').addEventListener('click', Button2Click);
    $('Button3').addEventListener('click', Button3Click);
    $('Button4').addEventListener('click', Button4Click);
    $('Button5').addEventListener('click', Button5Click);
    Button6.addEventListener('click', Button6Click);

    list.addEventListener('click', (e) => {
      const li = e.target.closest('li');
      if (li) vyber(Number(li.dataset.row));
    });
    list.addEventListener('keydown', (e) => {
      if (rows.length === 0) return;
      const visible = Math.max(1, Math.floor(list.clientHeight / (rows[0].offsetHeight || 1)));
      const last = rows.length - 1;
      const from = aktualny;
      let to;
      switch (e.key) {
        case 'ArrowDown': to = from < 0 ? 0 : Math.min(from + 1, last); break;
        case 'ArrowUp': to = from < 0 ? 0 : Math.max(from - 1, 0); break;
        case 'Home': to = 0; break;
        case 'End': to = last; break;
        case 'PageDown': to = Math.min(Math.max(from, 0) + visible, last); break;
        case 'PageUp': to = Math.max(from - visible, 0); break;
        default: return;
      }
      e.preventDefault();
      vyber(to);
    });
    document.documentElement.dataset.pripravene = '1';
  }

  // Start-up: a white surface, the blank map, the list; the controls answer once both maps
  // are decoded, as the window opens with both pictures read.
  C.fillStyle = K.farby.pozadie;
  C.fillRect(0, 0, canvas.width, canvas.height);
  postavZoznam();
  const nacitaj = (obrazok) => obrazok.decode().catch(() => {}); // a broken picture draws nothing
  nacitaj(BMP).then(() => ZOBRAZMAPU(BMP));
  Promise.all([nacitaj(BMP), nacitaj(CELA)]).then(spusti);
})();
