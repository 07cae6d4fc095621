// The web edition's run beside the native program's, measured side by side:
// each league in turn by the native program (a process per run, its wall
// time), by the Node module (the run alone, in one loaded module) and in
// headless Chromium (the run alone, in the loaded page), and the page's time
// from opening to the first table of "#przyklad". Medians of RUNS.
//
//   node bench/web_timing.mjs build/punktomat build-web RUNS LEAGUE.csv[:SETTINGS.ini] ...
import { execFileSync } from 'child_process';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { pathToFileURL } from 'url';

const [exe, webDir, runsText, ...leagues] = process.argv.slice(2);
const runs = Number(runsText);
const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const { default: Punktomat } = await import(pathToFileURL(path.resolve(webDir, 'punktomat.mjs')).href);
const loadStart = performance.now();
const module = await Punktomat();
const nodeLoad = performance.now() - loadStart;
const puppeteer = (await import(pathToFileURL(path.resolve('tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href)).default;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
const tab = await browser.newPage();
const pageUrl = pathToFileURL(path.resolve(webDir, 'punktomat.html')).href;

const firstTable = [];
for (let i = 0; i < runs; i++) {
  const started = Date.now();
  await tab.goto(pageUrl + '#przyklad' + (i ? '' : ''));
  await tab.waitForFunction(() => {
    const d = document.getElementById('widok').contentDocument;
    return d && d.querySelector('table') !== null;
  });
  firstTable.push(Date.now() - started);
  await tab.goto('about:blank');
}
await tab.goto(pageUrl);
await tab.waitForSelector('body[data-gotowe="1"]');

console.log('| league | native (process) | Node module (run) | Chromium page (run) | Node / native | page / native |');
console.log('| --- | --- | --- | --- | --- | --- |');
for (const pair of leagues) {
  const [league, ini] = pair.split(':');
  const bytes = fs.readFileSync(league);
  const iniText = ini ? fs.readFileSync(ini, 'utf8') : null;
  const name = path.basename(league);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'punktomat-czas-'));
  fs.copyFileSync(league, path.join(dir, name));
  const native = [], node = [], page = [];
  for (let i = 0; i < runs; i++) {
    fs.rmSync(path.join(dir, 'Tabele'), { recursive: true, force: true });
    if (iniText !== null) fs.writeFileSync(path.join(dir, 'punktomat.ini'), iniText);
    let t = performance.now();
    execFileSync(path.resolve(exe), [name], { cwd: dir, stdio: ['ignore', 'ignore', 'ignore'] });
    native.push(performance.now() - t);
    t = performance.now();
    module.run(bytes, iniText, { name });
    node.push(performance.now() - t);
    page.push(await tab.evaluate((b64, ini, n) => {
      const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const s = performance.now();
      Module.run(data, ini, { name: n });
      return performance.now() - s;
    }, bytes.toString('base64'), iniText, name));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  const [a, b, c] = [median(native), median(node), median(page)];
  console.log(`| ${name} | ${a.toFixed(1)} ms | ${b.toFixed(1)} ms | ${c.toFixed(1)} ms | ${(b / a).toFixed(2)}× | ${(c / a).toFixed(2)}× |`);
}
await browser.close();
console.log(`\nNode: module loaded in ${nodeLoad.toFixed(0)} ms; page: first table of #przyklad after ${median(firstTable)} ms (median of ${runs}, from navigation).`);
