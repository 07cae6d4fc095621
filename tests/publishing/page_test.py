#!/usr/bin/env python3
"""The web page, the PDF and the image through the built program.

    page_test.py valid   PUNKTOMAT   the page is well-formed HTML by a strict check of
                                     our own, and by html-validate when installed
    page_test.py browser PUNKTOMAT   chromium renders the page; the DOM gives back the
                                     standard table of the CSV and the explanation of the
                                     text file, hostile names stay text
    page_test.py render  PUNKTOMAT   --pdf and --obraz: pdftotext reads the names back,
                                     the PNG has the promised size
    page_test.py screenshots PUNKTOMAT FOLDER   desktop and narrow screenshots of the page,
                                     and of its explanation of the order (needs ImageMagick)

Exit 77 (CTest's skip) only when a tool the check needs is not installed.
"""

import csv
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77

# Four teams, a walkover and a missing match; Sokół and Polonia tie completely.
LEAGUE = "Orzeł;;2-0;2-0;3-0*\nSokół;1-2;;0-0;1-1\nPolonia;1-2;0-0;;1-1\nKS Łódź & Syn;;1-1;1-1;\n"
HOSTILE_NAMES = [
    "<script>alert(1)</script>",
    '"><img src=x onerror=alert(1)>',
    "Tom & 'Jerry'",
]
LEAGUE_HOSTILE = "".join(
    f'"{n.replace(chr(34), chr(34) * 2)}";' + ";".join(row) + "\n"
    for n, row in zip(HOSTILE_NAMES, [["", "1-0", "2-2"], ["0-1", "", "3-1"], ["1-1", "0-0", ""]])
)
# The same names level on points, so that the explanation names them all.
LEAGUE_HOSTILE_TIED = "".join(
    f'"{n.replace(chr(34), chr(34) * 2)}";' + ";".join("" if j == i else "1-1" for j in range(3)) + "\n"
    for i, n in enumerate(HOSTILE_NAMES)
)
# (league, hostile names, options): the tables alone, then with the explanation of the order.
CASES = [
    (LEAGUE, False, ()),
    (LEAGUE_HOSTILE, True, ()),
    (LEAGUE, False, ("--wyjasnij",)),
    (LEAGUE_HOSTILE_TIED, True, ("--wyjasnij",)),
]
SETTINGS = (
    "[Kryteria]\nsrednia_punktow = 0\n[Tabele]\nwynik_jako_tabela_istotna = 1\nwynik_jako_tabela_standardowa = 1\n"
    "wynik_jako_tabela_pelna = 1\nwynik_jako_posortowana_tabela_krzyzowa = 1\n"
)

# Every element the page may hold; anything else came from the input.
OUR_ELEMENTS = {
    "html", "head", "meta", "title", "style", "body", "main", "h1", "h2", "h3", "p", "ul", "li", "section", "div",
    "table", "caption", "thead", "tbody", "tr", "th", "td", "abbr", "b", "footer",
}
VOID = {"meta"}


def fail(msg):
    print("BŁĄD:", msg)
    sys.exit(1)


def run_program(exe, folder, league_text, args=("--html",), name="liga"):
    with open(os.path.join(folder, name + ".csv"), "w", encoding="utf-8") as f:
        f.write(league_text)
    with open(os.path.join(folder, "punktomat.ini"), "w", encoding="utf-8") as f:
        f.write(SETTINGS)
    r = subprocess.run([exe, *args, name + ".csv"], cwd=folder, capture_output=True, text=True,
                       env={**os.environ, "LANG": "C.UTF-8"})
    if r.returncode != 0:
        fail(f"{exe} {' '.join(args)}: status {r.returncode}\n{r.stdout}\n{r.stderr}")
    return r


class StrictChecker(html.parser.HTMLParser):
    """Fails where a browser would have to repair: implied or stray end tags,
    unknown elements, repeated attributes or ids, unquoted attribute values."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors, self.ids, self.doctype = [], [], set(), False
        self.seen_start = False

    def handle_decl(self, decl):
        if self.seen_start or decl.lower() != "doctype html":
            self.errors.append(f"doctype: {decl!r}")
        self.doctype = True

    def handle_starttag(self, tag, attrs):
        self.seen_start = True
        raw = self.get_starttag_text()
        if tag not in OUR_ELEMENTS:
            self.errors.append(f"unknown element <{tag}> at {self.getpos()}")
        names = [a for a, _ in attrs]
        if len(names) != len(set(names)):
            self.errors.append(f"repeated attribute in {raw}")
        for a, v in attrs:
            if v is None or f'{a}="' not in raw:
                self.errors.append(f"unquoted or empty attribute {a} in {raw}")
            if a.startswith("on"):
                self.errors.append(f"event handler attribute in {raw}")
            if a == "id":
                if v in self.ids:
                    self.errors.append(f"repeated id {v}")
                self.ids.add(v)
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.errors.append(f"self-closing <{tag}/>")

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> at {self.getpos()} closes {self.stack[-1:] or 'nothing'}")
            return
        self.stack.pop()

    def handle_data(self, data):
        if self.stack and self.stack[-1] in ("table", "thead", "tbody", "tr") and data.strip():
            self.errors.append(f"text {data.strip()!r} directly inside <{self.stack[-1]}>")

    def close(self):
        super().close()
        if self.stack:
            self.errors.append(f"unclosed {self.stack}")
        if not self.doctype:
            self.errors.append("no doctype")


def strict_errors(text):
    p = StrictChecker()
    p.feed(text)
    p.close()
    return p.errors


def check_valid(exe):
    # The checker itself must catch the faults it is there for.
    for bad in ["<!DOCTYPE html><html><body><table><tr><td>a</table></body></html>",
                "<!DOCTYPE html><html><body><p>x<script>alert(1)</script></p></body></html>",
                '<!DOCTYPE html><html><body><div id="a"></div><div id="a"></div></body></html>']:
        if not strict_errors(bad):
            fail(f"the strict check passes a broken page: {bad}")
    validator = os.path.join(HERE, "node_modules", ".bin", "html-validate")
    for league, _, options in CASES:
        with tempfile.TemporaryDirectory() as d:
            run_program(exe, d, league, ("--html", *options))
            page = os.path.join(d, "Tabele", "liga.html")
            with open(page, encoding="utf-8") as f:
                text = f.read()
            errors = strict_errors(text)
            if errors:
                fail("strict check:\n" + "\n".join(errors))
            if os.path.exists(validator):
                r = subprocess.run([validator, page], capture_output=True, text=True)
                if r.returncode != 0:
                    fail("html-validate:\n" + r.stdout + r.stderr)
                print("html-validate: bez błędów")
            else:
                print("html-validate nie jest zainstalowany (scripts/deps.sh): tylko własna ścisła kontrola")
    print("strona poprawna")


class Dom(html.parser.HTMLParser):
    """The serialized DOM as a tree of (tag, attrs, children, text, and the text
    nodes one by one as pieces, since table cells touch without a space)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = {"tag": "#root", "attrs": {}, "children": [], "text": "", "pieces": []}
        self.stack = [self.root]
        self.tags = []

    def handle_starttag(self, tag, attrs):
        node = {"tag": tag, "attrs": dict(attrs), "children": [], "text": "", "pieces": []}
        self.stack[-1]["children"].append(node)
        self.tags.append((tag, dict(attrs)))
        if tag not in ("meta", "img", "br", "link", "input"):
            self.stack.append(node)

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, 0, -1):
            if self.stack[i]["tag"] == tag:
                del self.stack[i:]
                return

    def handle_data(self, data):
        for n in self.stack[1:]:
            n["text"] += data
            n["pieces"].append(data)


def find_all(node, tag):
    out = []
    for c in node["children"]:
        if c["tag"] == tag:
            out.append(c)
        out.extend(find_all(c, tag))
    return out


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        if shutil.which(name):
            return shutil.which(name)
    return None


def dump_dom(page):
    browser = chromium()
    r = subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom", "file://" + page],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0 or "<table" not in r.stdout:
        fail(f"chromium --dump-dom: status {r.returncode}\n{r.stderr[-2000:]}")
    dom = Dom()
    dom.feed(r.stdout)
    return dom


# A phone's width: the page in a frame 390 px wide, measured by a script of
# the test's own frame (the page has none), read back from the DOM.
NARROW_FRAME = """<!DOCTYPE html><html><body style="margin:0">
<iframe id="f" src="%s" style="width:390px;height:900px;border:0"></iframe>
<script>
document.getElementById('f').addEventListener('load', () => {
  const doc = document.getElementById('f').contentDocument;
  const out = [];
  for (const d of doc.querySelectorAll('.przewijanie')) {
    const t = d.querySelector('table');
    if (t) out.push(t.className + ' ' + d.scrollWidth + ' ' + d.clientWidth);
  }
  const p = document.createElement('pre'); p.id = 'pomiar'; p.textContent = out.join(';'); document.body.appendChild(p);
});
</script></body></html>"""


def check_narrow(page):
    """At 390 px the standard table fits without sideways scrolling."""
    frame = os.path.join(os.path.dirname(page), "waska_ramka.html")
    with open(frame, "w", encoding="utf-8") as f:
        f.write(NARROW_FRAME % os.path.basename(page))
    r = subprocess.run([chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--allow-file-access-from-files",
                        "--virtual-time-budget=5000", "--dump-dom", "file://" + frame],
                       capture_output=True, text=True, timeout=120)
    os.remove(frame)
    found = re.search(r'<pre id="pomiar">([^<]*)</pre>', r.stdout)
    if not found:
        fail(f"no measurement of the page at 390 px: status {r.returncode}\n{r.stderr[-2000:]}")
    widths = {}
    for entry in found.group(1).split(";"):
        kind, scroll, client = entry.rsplit(" ", 2)
        widths[kind] = (int(scroll), int(client))
    scroll, client = widths.get("tabela-standardowa", (0, 0))
    if client == 0 or scroll > client:
        fail(f"at 390 px the standard table needs {scroll} px in {client} px: {widths}")
    print(f"przy 390 px tabela standardowa mieści się ({scroll} z {client} px)")


def standard_table(dom):
    for t in find_all(dom.root, "table"):
        if "tabela standardowa" in t["text"]:
            return t
    fail("no standard table in the DOM")


def check_browser(exe):
    if not chromium():
        print("chromium nie jest zainstalowany (scripts/deps.sh): test pominięty")
        return SKIP
    for league, hostile, options in CASES:
        with tempfile.TemporaryDirectory() as d:
            run_program(exe, d, league, ("--html", *options))
            dom = dump_dom(os.path.join(d, "Tabele", "liga.html"))
            foreign = sorted({t for t, _ in dom.tags} - OUR_ELEMENTS)
            if foreign:
                fail(f"elements that the page never writes: {foreign}")
            handlers = [(t, a) for t, a in dom.tags if any(k.startswith("on") or k == "src" for k in a)]
            if handlers:
                fail(f"attributes from the input: {handlers}")
            table = standard_table(dom)
            heads = [th for th in find_all(find_all(table, "thead")[0], "th")]
            titles = [(find_all(th, "abbr") or [{"attrs": {}}])[0]["attrs"].get("title", th["text"]) for th in heads]
            col_points = titles.index("punkty")
            rows = []
            for tr in find_all(find_all(table, "tbody")[0], "tr"):
                cells = [c for c in tr["children"] if c["tag"] in ("td", "th")]
                if cells[1]["tag"] != "th" or cells[1]["attrs"].get("scope") != "row":
                    fail("the team cell is not a row header")
                rows.append((cells[0]["text"].strip(), cells[1]["text"], cells[col_points]["text"].strip()))
            with open(os.path.join(d, "Tabele", "liga_standardowa.csv"), encoding="utf-8", newline="") as f:
                records = list(csv.reader(f, delimiter=";"))
            ipts = records[0].index("punkty")
            expected = [(r[0].strip(), r[1], r[ipts]) for r in records[1:]]
            if rows != expected:
                fail(f"DOM {rows}\n!= CSV {expected}")
            if hostile and sorted(r[1] for r in rows) != sorted(HOSTILE_NAMES):
                fail(f"hostile names not read back as text: {[r[1] for r in rows]}")
            if not hostile and not any(p == "" for p, _, _ in rows):
                fail("the tied teams share no place")
            print(f"{len(rows)} wierszy tabeli standardowej zgodnych z CSV" + (" (wrogie nazwy)" if hostile else ""))
            check_explanation(dom, os.path.join(d, "Tabele", "liga_wyjasnienie.txt"), hostile)
            check_narrow(os.path.join(d, "Tabele", "liga.html"))
    # Twenty teams with long names, as a real season has them.
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(os.path.join(HERE, "..", "data", "leagues", "eng-2011-12.csv"), os.path.join(d, "liga.csv"))
        subprocess.run([exe, "--html", "liga.csv"], cwd=d, check=True, capture_output=True)
        check_narrow(os.path.join(d, "Tabele", "liga.html"))
    return 0


def check_explanation(dom, text_file, hostile):
    """The explanation's section says word for word what the text file of the same run says."""
    sections = [s for s in find_all(dom.root, "section") if "wyjasnienie" in s["attrs"].get("class", "").split()]
    if not os.path.exists(text_file):
        if sections:
            fail("an explanation on the page of a run that wrote none")
        return
    if len(sections) != 1:
        fail(f"{len(sections)} explanation sections on the page")
    section = sections[0]
    if find_all(dom.root, "main")[0]["children"][-1] is not section:
        fail("the explanation is not the last part of the page")
    with open(text_file, encoding="utf-8-sig") as f:
        expected = f.read().split()
    words = " ".join(section["pieces"]).split()
    if words != expected:
        fail(f"explanation on the page:\n{' '.join(words)}\n!= the text file:\n{' '.join(expected)}")
    groups = [h["text"] for h in find_all(section, "h3")]
    if not groups or not all(g.startswith("Miejsca ") for g in groups):
        fail(f"tie groups are not headings: {groups}")
    if hostile and not all(sum(name in g for g in groups) == 1 for name in HOSTILE_NAMES):
        fail(f"hostile names not read back in the group heading: {groups}")
    print(f"wyjaśnienie zgodne z plikiem tekstowym ({len(expected)} słów, {len(groups)} grup)")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def shown_value(field):
    """A CSV field as the printed table shows it: three decimals, no plus sign."""
    if "." in field and field.replace(".", "", 1).replace("-", "", 1).isdigit():
        return format(float(field), ".3f")
    return field


def check_pdf_cells(text, tables_folder, league):
    """Every row of every table file of the run is a line of the PDF's text:
    the team's name, then its non-empty cells in order; each name once per
    table (no explanation in the run), and the full table's groups."""
    files = sorted(f for f in os.listdir(tables_folder) if f.startswith(league + "_") and f.endswith(".csv"))
    if len(files) != 4:
        fail(f"expected the four table files, got {files}")
    lines = [line.split() for line in text.splitlines()]
    names = set()
    for f in files:
        with open(os.path.join(tables_folder, f), encoding="utf-8") as h:
            rows = list(csv.reader(h, delimiter=";"))[1:]
        cross = f.endswith("krzyżowa.csv")
        for row in rows:
            name, cells = (row[0], row[1:]) if cross else (row[1], row[2:])
            names.add(name)
            expected = [shown_value(c) for c in cells if c.strip()]
            words = name.split()
            for line in lines:
                tokens = [t.lstrip("+") if t != "+inf" else t for t in line]
                for i in range(len(tokens) - len(words) + 1):
                    if tokens[i:i + len(words)] == words:
                        rest = [t for t in tokens[i + len(words):] if not (cross and t == "-")]
                        if rest[:len(expected)] == expected:
                            break
                else:
                    continue
                break
            else:
                fail(f"{f}: no line of the PDF holds {name!r} with {expected}:\n{text}")
    for name in names:
        others = sum(text.count(n) for n in names if n != name and name in n)
        if text.count(name) - others != len(files):
            fail(f"{name!r} is in the PDF {text.count(name) - others} times, not once per table")
    for group in ("dom", "wyjazd"):
        if group not in text.split():
            fail(f"the full table's group {group!r} is missing from the PDF")


def check_render(exe):
    if not shutil.which("pdftotext"):
        print("pdftotext nie jest zainstalowany (poppler-utils): test pominięty")
        return SKIP
    window_program = os.path.join(os.path.dirname(os.path.abspath(exe)), "punktomat-okno")
    if not os.access(window_program, os.X_OK):
        print("brak punktomat-okno (wersja bez okna): test pominięty")
        return SKIP
    sizes = []
    with tempfile.TemporaryDirectory() as d:
        env_pdf = os.path.join(d, "tabele.pdf")
        r = run_program(exe, d, LEAGUE, ("--pdf", env_pdf, "--obraz", "obraz.png"))
        if "Orzeł" not in r.stdout:
            fail("the run's tables are missing from standard output")
        if os.path.exists(os.path.join(d, "Tabele", "liga.html")):
            fail("--pdf wrote the web page although the setting is off")
        text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", env_pdf, "-"], capture_output=True,
                              text=True).stdout
        for title in ("tabela standardowa", "tabela pełna", "tabela istotna", "tabela krzyżowa"):
            if title not in text:
                fail(f"pdftotext misses {title!r}:\n{text}")
        check_pdf_cells(text, os.path.join(d, "Tabele"), "liga")
        sizes.append(png_size(os.path.join(d, "obraz.png")))
        # Unwritable target: the failure line and status 3.
        r = subprocess.run([exe, "--obraz", os.path.join(d, "nie", "ma", "folderu.png"), "liga.csv"], cwd=d,
                           capture_output=True, text=True)
        if r.returncode != 3 or "Nie można zapisać pliku " not in r.stdout:
            fail(f"unwritable image: status {r.returncode}\n{r.stdout}\n{r.stderr}")
    # The sample league and a 20-team season: every cell too, the cross table
    # of 20 columns whole.
    for season in (os.path.join(HERE, "..", "..", "examples", "okregowa.csv"),
                   os.path.join(HERE, "..", "data", "leagues", "eng-2011-12.csv")):
        with tempfile.TemporaryDirectory() as d, open(season, encoding="utf-8-sig") as f:
            run_program(exe, d, f.read(), ("--pdf", "sezon.pdf"), name="sezon")
            text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", os.path.join(d, "sezon.pdf"), "-"],
                                  capture_output=True, text=True).stdout
            check_pdf_cells(text, os.path.join(d, "Tabele"), "sezon")
    # The title setting heads the PDF's pages and tables.
    with tempfile.TemporaryDirectory() as d:
        run_program(exe, d, LEAGUE, ("--pdf", "t.pdf", "--ustaw", "tytul_rozgrywek=Klasa A grupa II"))
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", os.path.join(d, "t.pdf"), "-"], capture_output=True,
                              text=True).stdout
        if "Klasa A grupa II — tabela standardowa" not in text:
            fail(f"the title setting is missing from the PDF:\n{text}")
    # With the explanation on, it is in the PDF too.
    with tempfile.TemporaryDirectory() as d:
        run_program(exe, d, LEAGUE, ("--pdf", "w.pdf", "--wyjasnij"))
        text = subprocess.run(["pdftotext", "-enc", "UTF-8", os.path.join(d, "w.pdf"), "-"], capture_output=True,
                              text=True).stdout
        with open(os.path.join(d, "Tabele", "liga_wyjasnienie.txt"), encoding="utf-8") as f:
            first_group = next(line for line in f if line.startswith("Miejsca"))
        if first_group.strip() not in " ".join(text.split()):
            fail(f"the explanation's {first_group.strip()!r} is missing from the PDF:\n{text}")
    # A league with more teams makes a taller image of the same rule.
    big = "".join(f"Drużyna {i};" + ";".join("" if j == i else "1-0" for j in range(12)) + "\n" for i in range(12))
    with tempfile.TemporaryDirectory() as d:
        run_program(exe, d, big, ("--obraz", "obraz.png"))
        sizes.append(png_size(os.path.join(d, "obraz.png")))
    for w, h in sizes:
        if w < 1080 or w % 2 or h % 2:
            fail(f"image {w}x{h}: not twice the scale or narrower than a post")
    if not sizes[1][1] > sizes[0][1]:
        fail(f"twelve teams {sizes[1]} not taller than four {sizes[0]}")
    print(f"PDF czytelny, obrazy {sizes}")
    return 0


def content_bottom(png):
    """The lowest row of a screenshot that is not white background."""
    top, height = subprocess.run(["convert", png, "-trim", "-format", "%Y %h", "info:"], check=True,
                                 capture_output=True, text=True).stdout.split()
    return int(top) + int(height)


def screenshots(exe, folder):
    if not chromium():
        fail("chromium is needed for the screenshots")
    if not shutil.which("convert"):
        fail("ImageMagick (convert) is needed to cut out the explanation")
    folder = os.path.abspath(folder)
    examples = os.path.join(HERE, "..", "data", "leagues")

    def shoot(page, name, size):
        subprocess.run([chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        f"--window-size={size}", "--screenshot=" + name, "file://" + page],
                       check=True, capture_output=True, timeout=120)

    with tempfile.TemporaryDirectory() as d:
        shutil.copy(os.path.join(examples, "eng-2011-12.csv"), os.path.join(d, "premier-league-2011-12.csv"))
        with open(os.path.join(d, "punktomat.ini"), "w", encoding="utf-8") as f:
            f.write("[Kryteria]\n[Tabele]\nwynik_jako_tabela_istotna = 0\nwynik_jako_posortowana_tabela_krzyzowa = 1\n")
        # The footer's "made" time fixed, so that the shots do not change by the day.
        os.environ["SOURCE_DATE_EPOCH"] = "1734259200"
        subprocess.run([exe, "--html", "--obraz", os.path.join(folder, "obraz_tabeli.png"),
                        "premier-league-2011-12.csv"], cwd=d, check=True, capture_output=True)
        page = os.path.join(d, "Tabele", "premier-league-2011-12.html")
        for name, size in (("strona_www.png", "1280,900"), ("strona_www_waska.png", "400,820"),
                           ("strona_www_390.png", "390,1280")):
            shoot(page, os.path.join(folder, name), size)
        # The explanation follows the tables: a whole-page shot of each page,
        # and the second cut where the first one's content ends. (Headless
        # chromium draws nothing when asked to scroll to #wyjasnienie.)
        tall = "1280,8000"
        shoot(page, os.path.join(d, "bez.png"), tall)
        top = content_bottom(os.path.join(d, "bez.png")) + 8  # the body's margin above the heading
        subprocess.run([exe, "--html", "--wyjasnij", "premier-league-2011-12.csv"], cwd=d, check=True,
                       capture_output=True)
        shoot(page, os.path.join(d, "z.png"), tall)
        height = content_bottom(os.path.join(d, "z.png")) + 24 - top
        subprocess.run(["convert", os.path.join(d, "z.png"), "-crop", f"1280x{height}+0+{top}", "+repage",
                        os.path.join(folder, "strona_www_wyjasnienie.png")], check=True)
    return 0


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 1
    mode, exe = sys.argv[1], os.path.abspath(sys.argv[2])
    if mode == "valid":
        check_valid(exe)
        return 0
    if mode == "browser":
        return check_browser(exe)
    if mode == "render":
        return check_render(exe)
    if mode == "screenshots":
        return screenshots(exe, sys.argv[3])
    print(__doc__)
    return 1


if __name__ == "__main__":
    sys.exit(main())
