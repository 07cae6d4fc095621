// The page in headless Chromium, from file:// with the network off: a league
// loaded through the file input and its settings through punktomat.ini, then
// "Twórz Tabelę"; the page shown, every file offered and every file the
// browser downloads (and the .zip's contents) must be the native program's
// bytes; an unreadable file's report as the program's. Also "#przyklad" (time
// to the first table) and screenshots at 390 (with the settings open) and 1280 px.
//
//   node page_test.mjs build/punktomat build-web/punktomat.html [SCREENSHOT_DIR]
import { execFileSync } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { fileURLToPath, pathToFileURL } from 'url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const [exe, page, shots] = process.argv.slice(2).map((p) => p && path.resolve(p));
const browserPath = process.env.PUNKTOMAT_CHROMIUM || '/usr/bin/chromium';
if (!fs.existsSync(browserPath)) {
  console.log(`Pominięto: brak przeglądarki ${browserPath}.`);
  process.exit(77);
}

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

// The native program's files for the sample league: with its settings, and
// with the HTML page switched on for the table the page shows.
function native(extraIni) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'punktomat-strona-'));
  fs.copyFileSync(path.join(root, 'examples', 'okregowa.csv'), path.join(dir, 'okregowa.csv'));
  fs.writeFileSync(path.join(dir, 'punktomat.ini'),
                   fs.readFileSync(path.join(root, 'examples', 'punktomat.ini'), 'utf8') + extraIni);
  execFileSync(exe, ['okregowa.csv'], { cwd: dir, stdio: ['ignore', 'ignore', 'ignore'] });
  const files = {};
  for (const name of fs.readdirSync(path.join(dir, 'Tabele'))) {
    files['Tabele/' + name] = fs.readFileSync(path.join(dir, 'Tabele', name));
  }
  fs.rmSync(dir, { recursive: true });
  return files;
}
const expected = native('');
const withPage = native('\n[Tabele]\nzapis_wyniku_do_pliku_html = 1\n');
const expectedPage = Object.entries(withPage).find(([name]) => name.endsWith('.html'));

const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
const requests = [];
async function open(width, hash = '') {
  const tab = await browser.newPage();
  await tab.setViewport({ width, height: 900 });
  await tab.setOfflineMode(true);
  tab.on('request', (r) => { if (!/^(file|data|blob|about):/.test(r.url())) requests.push(r.url()); });
  tab.on('pageerror', (e) => failures.push('błąd strony: ' + e.message));
  const started = Date.now();
  await tab.goto(pathToFileURL(page).href + hash);
  await tab.waitForSelector('body[data-gotowe="1"]', { timeout: 20000 });
  return { tab, started };
}
const tableShown = (tab) => tab.waitForFunction(() => {
  const d = document.getElementById('widok').contentDocument;
  return d && d.querySelector('table') !== null;
}, { timeout: 20000 });

try {
  for (const width of [390, 1280]) {
    const { tab } = await open(width);
    await tab.evaluate(() => localStorage.clear());
    const ini = await tab.$('#wczytaj-ini');
    await ini.uploadFile(path.join(root, 'examples', 'punktomat.ini'));
    await tab.waitForFunction(() => localStorage.getItem('punktomat.ini') !== null);
    const league = await tab.$('#wybor-pliku');
    await league.uploadFile(path.join(root, 'examples', 'okregowa.csv'));
    await tab.waitForFunction(() => !document.getElementById('tworz').disabled);
    await tab.click('#tworz');
    await tableShown(tab);
    const shown = await tab.evaluate(() => ({
      status: window.punktomatLastRun.result.exitStatus,
      files: Object.fromEntries(Object.entries(window.punktomatLastRun.result.files).map(([k, v]) => [k, Array.from(v)])),
      page: { name: window.punktomatShownPage.name, bytes: Array.from(window.punktomatShownPage.bytes) },
      tables: document.getElementById('widok').contentDocument.querySelectorAll('table').length,
      text: document.getElementById('widok').contentDocument.body.innerText,
      links: Array.from(document.querySelectorAll('#lista-plikow a')).map((a) => a.download),
    }));
    check(shown.status === 0, `${width} px: kod wyjścia ${shown.status}`);
    check(JSON.stringify(Object.keys(shown.files).sort()) === JSON.stringify(Object.keys(expected).sort()),
          `${width} px: inne pliki niż w programie: ${Object.keys(shown.files)}`);
    for (const [name, bytes] of Object.entries(expected)) {
      check(shown.files[name] && Buffer.from(shown.files[name]).equals(bytes), `${width} px: ${name} różni się`);
      check(shown.links.includes(name.replace(/^Tabele\//, '')), `${width} px: brak pobierania ${name}`);
    }
    check(shown.links.some((n) => n.endsWith('.zip')), `${width} px: brak .zip`);
    // The footer's making time is the clock's at each run: the native run's
    // and the page's minutes may differ, the rest may not.
    const unclocked = (bytes) => Buffer.from(bytes).toString('utf8').replace(/(Tabele utworzono )[^<]*/, '$1…');
    check(shown.page.name === expectedPage[0] && unclocked(shown.page.bytes) === unclocked(expectedPage[1]),
          `${width} px: pokazana strona różni się od pliku HTML programu`);
    const nativeTables = (expectedPage[1].toString('utf8').match(/<table/g) || []).length;
    check(shown.tables === nativeTables && nativeTables > 0, `${width} px: ${shown.tables} tabel, program ${nativeTables}`);
    check(shown.text.includes('Orzeł'), `${width} px: w tabeli brak drużyny`);
    if (width === 1280) {
      // The downloads themselves: each link saved by the browser, the .zip
      // read back by Python's zipfile.
      const saved = fs.mkdtempSync(path.join(os.tmpdir(), 'punktomat-pobrane-'));
      const cdp = await tab.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: saved });
      const links = await tab.$$('#lista-plikow a');
      for (const link of links) await link.click();
      const deadline = Date.now() + 20000;
      while (Date.now() < deadline &&
             fs.readdirSync(saved).filter((n) => !n.endsWith('.crdownload')).length < shown.links.length) {
        await new Promise((r) => setTimeout(r, 100));
      }
      for (const [name, bytes] of Object.entries(expected)) {
        const file = path.join(saved, name.replace(/^Tabele\//, ''));
        check(fs.existsSync(file) && fs.readFileSync(file).equals(bytes), `pobrany ${name} różni się albo go brak`);
      }
      const zip = shown.links.find((n) => n.endsWith('.zip'));
      const inZip = JSON.parse(execFileSync('python3', ['-c', `
import base64, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
print(json.dumps({n: base64.b64encode(z.read(n)).decode() for n in z.namelist()}))`, path.join(saved, zip)]));
      check(JSON.stringify(Object.keys(inZip).sort()) ===
            JSON.stringify(Object.keys(expected).map((n) => n.replace(/^Tabele\//, '')).sort()), 'w .zip inne pliki');
      for (const [name, bytes] of Object.entries(expected)) {
        const packed = inZip[name.replace(/^Tabele\//, '')];
        check(packed && Buffer.from(packed, 'base64').equals(bytes), `${name} w .zip różni się`);
      }
      fs.rmSync(saved, { recursive: true });
    }
    // Nothing wider than the screen, the settings open.
    const overflow = await tab.evaluate(() => {
      document.querySelector('#ustawienia details').open = true;
      const wide = document.documentElement.scrollWidth;
      document.querySelector('#ustawienia details').open = false;
      return wide;
    });
    check(overflow <= width, `${width} px: strona ma ${overflow} px szerokości`);
    if (shots) {
      await tab.screenshot({ path: path.join(shots, `web-${width}.png`), fullPage: width === 390 });
      if (width === 390) {
        await tab.evaluate(() => { document.querySelector('#ustawienia details').open = true; });
        const box = await (await tab.$('#ustawienia')).boundingBox();
        await tab.screenshot({ path: path.join(shots, 'web-390-ustawienia.png'),
                               clip: { x: 0, y: box.y - 8, width: 390, height: 1400 }, captureBeyondViewport: true });
      }
    }
    await tab.close();
  }
  // A file the program cannot read: its report and reason as the program gives them.
  {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'punktomat-zly-'));
    fs.writeFileSync(path.join(dir, 'zla.csv'), 'x;A;B\nA;;1-x\nB;2-2;\n');
    let report = '';
    try {
      execFileSync(exe, ['zla.csv'], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
    } catch (e) {
      report = e.stdout.toString().trim() + '\n' + e.stderr.toString().trim();
    }
    const { tab } = await open(390);
    await (await tab.$('#wybor-pliku')).uploadFile(path.join(dir, 'zla.csv'));
    await tab.waitForFunction(() => !document.getElementById('tworz').disabled);
    await tab.click('#tworz');
    const shown = await tab.evaluate(() => [document.getElementById('status').textContent,
                                             document.getElementById('bledy').textContent]);
    check(shown[0] === 'Błąd odczytu pliku ligi.', 'zły plik: ' + shown[0]);
    check(report !== '' && shown[1] === report.trim(), 'zły plik: inny raport niż programu: ' + shown[1]);
    await tab.close();
    fs.rmSync(dir, { recursive: true });
  }
  // "#przyklad": the sample league on opening; the time to its first table.
  const { tab, started } = await open(1280, '#przyklad');
  await tableShown(tab);
  const firstTable = Date.now() - started;
  console.log(`#przyklad: pierwsza tabela po ${firstTable} ms`);
  await tab.close();
} finally {
  await browser.close();
}
check(requests.length === 0, 'strona pytała sieć: ' + requests.join(', '));
for (const f of failures) console.log('BŁĄD ' + f);
console.log(failures.length ? `${failures.length} błędów` : 'strona: wszystko zgodne z programem');
process.exit(failures.length ? 1 : 0);
