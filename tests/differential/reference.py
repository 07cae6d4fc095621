#!/usr/bin/env python3
"""A second, independent Punktomat: the command-line run written in Python.

    python3 reference.py [--wykluczeni TEKST] PLIK

Run in a working directory, it does what `punktomat PLIK` does there: reads
./punktomat.ini (creating it and ./Tabele/ when missing), builds the selected
tables as the window's "Twórz Tabelę" button does, prints every pane line to
standard output and writes the table files to ./Tabele/.  Exit status: 0 done,
1 missing file or wrong arguments, 2 the league file could not be read, 3 a
table file could not be written.

It is written from the documented rules of the system and of its command line, not
from the C++ program, so that the two can be compared over many generated
leagues (run.py).  Where the documented rules leave a choice to the implementer,
the choice the program made is followed and marked "program's choice" below;
cases that would hit a choice nobody made raise Undefined, and the generator
keeps them out.

Standard library only.
"""

from __future__ import annotations

import csv
import io
import os
import re
import sys
import unicodedata
from dataclasses import dataclass, field
from typing import BinaryIO


class Undefined(Exception):
    """The case reaches behaviour that is left open; it must not be compared."""


class BadOption(Exception):
    """An option value that does not fit: exit status 2, nothing on standard output."""


class ReadError(Exception):
    def __init__(self, row: int, column: int, reason: str = ""):
        super().__init__(reason)
        self.row = row
        self.column = column


# ---------------------------------------------------------------- settings

INT_TEXT = re.compile(r"[ \t\n\r\f\v]*([+-]?[0-9](?:_?[0-9])*)[ \t\n\r\f\v]*\Z")


def integer_text(text: str) -> int | None:
    m = INT_TEXT.match(text)
    if not m:
        return None
    return int(m.group(1).replace("_", ""))


SECTIONS = ["System punktacji", "Kryteria", "Tabele", "Oznaczenia"]

# (section, key, kind, default), in the order of the settings table.
SETTINGS = [
    ("System punktacji", "punkty_za_zwyciestwo", int, 3),
    ("System punktacji", "system_polski", int, 0),
    ("System punktacji", "system_albanski", int, 0),
    ("System punktacji", "system_bulgarski", int, 0),
    ("System punktacji", "system_francuski", int, 0),
    ("System punktacji", "system_grecki", int, 0),
    ("System punktacji", "system_iracki", int, 0),
    ("System punktacji", "system_irlandzki", int, 0),
    ("System punktacji", "system_radziecki", int, 0),
    ("System punktacji", "limit_remisow", int, 10),
    ("Kryteria", "liczba_punktow", int, 1),
    ("Kryteria", "srednia_punktow", int, 0),
    ("Kryteria", "iloraz_punktow", int, 0),
    ("Kryteria", "kryterium_meczow_bezposrednich", int, 1),
    ("Kryteria", "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie", int, 1),
    ("Kryteria", "powtarzaj_kryterium_meczow_bezposrednich", int, 0),
    ("Kryteria", "kryterium_ilorazu_bramek", int, 0),
    ("Kryteria", "kryterium_roznicy_bramek", int, 1),
    ("Kryteria", "kryterium_bramek_zdobytych", int, 1),
    ("Kryteria", "kryterium_liczby_zwyciestw", int, 1),
    ("Kryteria", "kryterium_liczby_zwyciestw_na_wyjezdzie", int, 1),
    ("Kryteria", "kryterium_rankingu", int, 0),
    ("Kryteria", "kryterium_losowania", int, 0),
    ("Kryteria", "kryterium_roznicy_bramek_w_minitabelce_dla_2", int, 1),
    ("Kryteria", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2", int, 0),
    ("Kryteria", "kryterium_bramek_zdobytych_w_minitabelce_dla_2", int, 0),
    ("Kryteria", "kryterium_roznicy_bramek_w_minitabelce_dla_3", int, 1),
    ("Kryteria", "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3", int, 0),
    ("Kryteria", "kryterium_bramek_zdobytych_w_minitabelce_dla_3", int, 0),
    ("Tabele", "wynik_jako_tabela_istotna", int, 1),
    ("Tabele", "wynik_jako_tabela_standardowa", int, 1),
    ("Tabele", "wynik_jako_tabela_pelna", int, 1),
    ("Tabele", "wynik_jako_posortowana_tabela_krzyzowa", int, 0),
    ("Tabele", "zapis_wyniku_do_pliku_txt", int, 1),
    ("Tabele", "zapis_wyniku_do_pliku_csv", int, 1),
    ("Oznaczenia", "separator_wyniku", str, "-"),
    ("Oznaczenia", "oznaczenie_walkowera", str, "*"),
    ("Oznaczenia", "separator_danych_w_pliku_csv_z_danymi", str, ";"),
    ("Oznaczenia", "pomin_1_linie_w_pliku_csv_z_danymi", int, 0),
    ("Oznaczenia", "pomin_1_kolumne_w_pliku_csv_z_danymi", int, 0),
    ("Oznaczenia", "kodowanie_znakow", str, "utf-8-sig"),
    ("Oznaczenia", "takie_samo_kodowanie_wynikowe", int, 0),
]

NEW_SETTINGS_FILE = "[System punktacji]\n[Kryteria]\n[Tabele]\n[Oznaczenia]\n"

# Encoding names the program knows, as Python codec names.  The nine of the
# window plus plain "utf-8"; any other name is an unknown encoding here.
ENCODINGS = {
    "utf-8-sig": "utf-8-sig",
    "utf-8": "utf-8",
    "windows-1250": "cp1250",
    "iso-8859-2": "iso8859_2",
    "mac_latin2": "mac_latin2",
    "iso-8859-1": "latin_1",
    "windows-1251": "cp1251",
    "windows-1252": "cp1252",
    "windows-1257": "cp1257",
    "ascii": "ascii",
}


def unpercent(value: str) -> str | None:
    """"%%" stands for "%"; any other "%" makes the value unreadable."""
    out = []
    i = 0
    while i < len(value):
        ch = value[i]
        if ch == "%":
            if value[i + 1 : i + 2] == "%":
                out.append("%")
                i += 2
                continue
            return None
        out.append(ch)
        i += 1
    return "".join(out)


def parse_settings_document(text: str) -> dict[str, dict[str, str]]:
    """Sections and keys of the settings file.

    Lines that break the format are skipped and repeated sections or keys are
    merged with the later key winning (program's choice; the program also
    reports the line on standard error).
    """
    doc: dict[str, dict[str, str]] = {}
    section = None
    for raw in text.split("\n"):
        line = raw.strip()
        if not line or line[0] in "#;":
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            doc.setdefault(section, {})
            continue
        cut = [p for p in (line.find("="), line.find(":")) if p >= 0]
        if not cut or section is None:
            continue
        pos = min(cut)
        key = line[:pos].strip().lower()
        if not key:
            continue
        doc[section][key] = line[pos + 1 :].strip()
    return doc


def load_settings() -> dict:
    """Start-up: the output folder, the settings file and the settings record."""
    if not os.path.lexists("Tabele"):
        os.makedirs("Tabele")
    if not os.path.lexists("punktomat.ini"):
        with open("punktomat.ini", "wb") as f:
            f.write(NEW_SETTINGS_FILE.encode("utf-8"))
    with open("punktomat.ini", "rb") as f:
        text = f.read().decode("utf-8")
    # A byte-order mark that an editor put in front is skipped (program's choice).
    return settings_record(text.removeprefix("\ufeff"))


def settings_record(text: str) -> dict:
    doc = parse_settings_document(text)
    s = {}
    for section, key, kind, default in SETTINGS:
        value = default
        text = doc.get(section, {}).get(key)
        if text is not None:
            text = unpercent(text)
        if text is not None:
            if kind is int:
                v = integer_text(text)
                if v is not None:
                    value = v
            else:
                value = text
        s[key] = value
    # The explanation of the order is not modelled here; its key (default 0) is
    # read only so that a run which switches it on is left out of the comparison.
    text = doc.get("Tabele", {}).get("wynik_jako_wyjasnienie")
    text = unpercent(text) if text is not None else None
    s["wynik_jako_wyjasnienie"] = (integer_text(text) if text is not None else None) or 0
    # Nor is the JSON document (default 0); a run that switches it on is left out.
    text = doc.get("Tabele", {}).get("zapis_wyniku_do_pliku_json")
    text = unpercent(text) if text is not None else None
    s["zapis_wyniku_do_pliku_json"] = (integer_text(text) if text is not None else None) or 0
    if s["takie_samo_kodowanie_wynikowe"] == 1:
        enc = s["kodowanie_znakow"]
        s["kodowanie_znakow_wynikowe"] = "utf-8" if enc == "utf-8-sig" else enc
    else:
        s["kodowanie_znakow_wynikowe"] = "utf-8"
    return s


def on(s: dict, key: str) -> bool:
    return s[key] == 1


def parse_excluded(text: str) -> list:
    """Numbers or exact team names between commas, each piece trimmed of spaces;
    blank text excludes nobody, an empty piece is a wrong value."""
    if text.strip(" ") == "":
        return []
    values = []
    for piece in text.split(","):
        piece = piece.strip(" ")
        if piece == "":
            raise BadOption("empty piece")
        v = integer_text(piece)
        values.append(piece if v is None else v)
    return values


def league_name(path: str) -> str:
    return path[path.rfind("/") + 1 :].replace(".csv", "")


# ---------------------------------------------------------------- league

STAT_FIELDS = [
    "mecze", "punkty", "zbramki", "sbramki", "zwyciestwa", "remisy", "porazki",
    "zbramki_dom", "sbramki_dom", "zwyciestwa_dom", "remisy_dom", "porazki_dom",
    "zbramki_wyjazd", "sbramki_wyjazd", "zwyciestwa_wyjazd", "remisy_wyjazd",
    "porazki_wyjazd",
]

NO_MATCH = -999


@dataclass
class League:
    n: int
    names: list[str]
    ranking: list[int]
    st: dict[str, list[int]]
    home_goals: list[list[int]]
    away_goals: list[list[int]]
    walkover_marks: list[list[str]]
    home_matches: list[int]
    away_matches: list[int]
    # standings
    by_place: list[int] = field(default_factory=list)
    ex_aequo: list[int] = field(default_factory=list)
    tied: list[list[int]] = field(default_factory=list)
    applied: list[list[int]] = field(default_factory=list)
    mini: dict[str, list[list[int]]] = field(default_factory=dict)
    depth: int = 0


def home_away_system(s: dict) -> bool:
    return on(s, "system_irlandzki") or on(s, "system_albanski")


def match_points(s: dict, g1: int, g2: int, walkover: bool, season: bool,
                 draws_h: int = 0, draws_a: int = 0) -> tuple[int, int]:
    w = s["punkty_za_zwyciestwo"]
    h = a = 0
    if g1 > g2:
        h += w
        if on(s, "system_polski") and not walkover and g1 - g2 >= 3:
            h += 1
            a -= 1
        if on(s, "system_iracki") and g1 - g2 >= 3:
            h += 1
        if on(s, "system_grecki") and not walkover:
            a += 1
    elif g1 == g2:
        h += 1
        a += 1
        if on(s, "system_bulgarski") and g1 == 0:
            h -= 1
            a -= 1
        if on(s, "system_grecki"):
            h += 1
            a += 1
        if on(s, "system_irlandzki"):
            a += 1
        if on(s, "system_radziecki") and season:
            if draws_h > s["limit_remisow"]:
                h -= 1
            if draws_a > s["limit_remisow"]:
                a -= 1
    else:
        a += w
        if on(s, "system_polski") and not walkover and g1 - g2 <= -3:
            h -= 1
            a += 1
        if on(s, "system_albanski"):
            a += 1
        if on(s, "system_grecki") and not walkover:
            h += 1
        if on(s, "system_iracki") and g1 - g2 <= -3:
            a += 1
        if on(s, "system_irlandzki"):
            a += 1
    if on(s, "system_francuski"):
        if g1 >= 3:
            h += 1
        if g2 >= 3:
            a += 1
    return h, a


def shown_name(name: str) -> str:
    """A team name as shown (the manual's rule for names, in its order): NFC;
    U+00A0, U+2007, U+202F become a space, U+200B, U+2060, U+FEFF are dropped;
    then C0, DEL and C1 controls become one space each, bidirectional
    embedding, override and isolate controls are dropped."""
    name = unicodedata.normalize("NFC", name)
    name = "".join(" " if ch in "\u00a0\u2007\u202f" else "" if ch in "\u200b\u2060\ufeff" else ch
                   for ch in name)
    out = []
    for ch in name:
        cp = ord(ch)
        if cp < 0x20 or 0x7F <= cp <= 0x9F:
            out.append(" ")
        elif 0x202A <= cp <= 0x202E or 0x2066 <= cp <= 0x2069:
            continue
        else:
            out.append(ch)
    return "".join(out)


def read_league(s: dict, path: str, excluded: list[int]) -> League:
    loc = [-1, -1]

    def fail(reason: str):
        raise ReadError(loc[0], loc[1], reason)

    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        fail("open")
    codec = ENCODINGS.get(s["kodowanie_znakow"])
    if codec is None:
        fail("unknown encoding")
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        fail("decode")
    delim = s["separator_danych_w_pliku_csv_z_danymi"]
    if len(delim) != 1:
        fail("delimiter")
    records = list(csv.reader(io.StringIO(text, newline=""), delimiter=delim,
                              quotechar='"', doublequote=True, strict=False))
    if on(s, "pomin_1_linie_w_pliku_csv_z_danymi") and records:
        records = records[1:]
    n = len(records)
    if on(s, "pomin_1_kolumne_w_pliku_csv_z_danymi"):
        for r in records:
            if not r:
                fail("number column")
            del r[0]

    st = {k: [0] * n for k in STAT_FIELDS}
    ranking = [0] * n
    names = [""] * n
    home_goals = [[NO_MATCH] * n for _ in range(n)]
    away_goals = [[NO_MATCH] * n for _ in range(n)]
    walkover_marks = [[""] * n for _ in range(n)]
    home_matches = [0] * n
    away_matches = [0] * n

    for t in range(n):
        loc[0] = t
        rec = records[t]
        for col in range(n + 1, n + 19):
            loc[1] = col
            v = integer_text(rec[col]) if col < len(rec) else None
            v = 0 if v is None else v
            if col == n + 1:
                ranking[t] = v
            else:
                st[STAT_FIELDS[col - n - 2]][t] = v

    mark = s["oznaczenie_walkowera"]
    sep = s["separator_wyniku"]
    for t in range(n):
        loc[0] = t
        rec = records[t]
        if not rec:
            fail("no name")
        names[t] = shown_name(rec[0])
        for c in range(n):
            loc[1] = c
            if c == t:
                continue
            if c + 1 >= len(rec):
                fail("missing cell")
            cell = rec[c + 1]
            walkover = False
            # An empty mark marks nothing (program's choice).
            if mark and mark in cell:
                cell = cell.replace(mark, "")
                walkover_marks[t][c] = mark
                walkover = True
            if sep == "":
                fail("empty result separator")
            parts = cell.split(sep)
            if len(parts) != 2:
                continue
            g1 = integer_text(parts[0])
            g2 = integer_text(parts[1])
            if g1 is None or g2 is None:
                fail("not a number")
            # Negative scores are refused (program's choice).
            if g1 < 0 or g2 < 0:
                fail("negative score")
            home_goals[t][c] = g1
            away_goals[t][c] = g2
            h, a = t, c
            st["mecze"][h] += 1
            st["mecze"][a] += 1
            st["zbramki"][h] += g1
            st["sbramki"][h] += g2
            st["zbramki"][a] += g2
            st["sbramki"][a] += g1
            st["zbramki_dom"][h] += g1
            st["sbramki_dom"][h] += g2
            st["zbramki_wyjazd"][a] += g2
            st["sbramki_wyjazd"][a] += g1
            home_matches[h] += 1
            away_matches[a] += 1
            if g1 > g2:
                for k, i in (("zwyciestwa", h), ("zwyciestwa_dom", h),
                             ("porazki", a), ("porazki_wyjazd", a)):
                    st[k][i] += 1
            elif g1 == g2:
                for k, i in (("remisy", h), ("remisy_dom", h),
                             ("remisy", a), ("remisy_wyjazd", a)):
                    st[k][i] += 1
            else:
                for k, i in (("porazki", h), ("porazki_dom", h),
                             ("zwyciestwa", a), ("zwyciestwa_wyjazd", a)):
                    st[k][i] += 1
            ph, pa = match_points(s, g1, g2, walkover, True,
                                  st["remisy"][h], st["remisy"][a])
            st["punkty"][h] += ph
            st["punkty"][a] += pa

    # Names first, as shown and before any mark; the list then holds numbers only.
    for k, w in enumerate(excluded):
        if isinstance(w, str):
            if w not in names:
                raise BadOption("no team of that name")
            excluded[k] = names.index(w) + 1
    for w in excluded:
        # Numbers below 1 fail like numbers above n (program's choice).
        if w < 1 or w > n:
            raise BadOption("excluded team out of range")
        names[w - 1] += "*"

    return League(n, names, ranking, st, home_goals, away_goals, walkover_marks, home_matches, away_matches)


# ---------------------------------------------------------------- standings

def trunc_div(a: int, b: int) -> int:
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def max_points(s: dict, matches: int, home: int, away: int) -> int:
    w = s["punkty_za_zwyciestwo"]
    if home_away_system(s):
        return w * home + (w + 1) * away
    return w * matches


def place_sort(lg: League, lo: int, hi: int, key) -> None:
    m = lg.by_place
    for i in range(lo, hi - 1):
        best = i
        for j in range(i + 1, hi):
            if key[m[j]] > key[m[best]]:
                best = j
        if best != i:
            m[i], m[best] = m[best], m[i]


# The text packs the criteria of a tie into one double, multiplier × key +
# value criterion by criterion, so a value beyond its range spills into the
# criterion before it and keys beyond 2^53 are rounded.  The program compares
# the criteria one after another instead (program's choice, against the text):
# no spill, no rounding, negative rankings compared as they are.  The packed
# form stays here for run.py --packed-keys, which lists the cases it changes.
PACKED_KEYS = False


def composite_key(values: list[tuple[int, int]]):
    if not PACKED_KEYS:
        return tuple(v for _, v in values)
    key = 0.0
    for multiplier, value in values:
        key = float(multiplier) * key + value
    return key


def further_criteria(s: dict, lg: League, lo: int, hi: int) -> None:
    if on(s, "kryterium_losowania"):
        raise Undefined("draw of lots decides")
    st = lg.st
    team = lg.by_place
    key = {}
    ratio = {}
    norm = {}
    if on(s, "kryterium_ilorazu_bramek"):
        largest, smallest = -9999.0, 9999.0
        for p in range(lo, hi):
            t = team[p]
            goals_for, goals_against = st["zbramki"][t], st["sbramki"][t]
            if goals_against == 0:
                r = 1.0 if goals_for == 0 else 9999.0
            else:
                r = float(goals_for) / float(goals_against)
            ratio[t] = r
            if r > largest:
                largest = r
            if r < smallest:
                smallest = r
        for p in range(lo, hi):
            t = team[p]
            if largest == smallest:
                norm[t] = 0
            else:
                norm[t] = int((9999.0 * (ratio[t] - smallest)) / (largest - smallest))
    rank_mult = 0
    if on(s, "kryterium_rankingu"):
        largest_r, smallest_r = -9999999, 9999999
        for p in range(lo, hi):
            r = lg.ranking[team[p]]
            largest_r = max(largest_r, r)
            smallest_r = min(smallest_r, r)
        if smallest_r < 0 and PACKED_KEYS:
            raise Undefined("negative ranking in a tie group")
        rank_mult = 10 ** (len(str(largest_r)) + 1)
    for p in range(lo, hi):
        t = team[p]
        values = []  # (multiplier, value) of each enabled criterion, in order
        if on(s, "kryterium_ilorazu_bramek"):
            values.append((10000, norm[t]))
        if on(s, "kryterium_roznicy_bramek"):
            values.append((1000, 500 + st["zbramki"][t] - st["sbramki"][t]))
        if on(s, "kryterium_bramek_zdobytych"):
            values.append((1000, st["zbramki"][t]))
        if on(s, "kryterium_liczby_zwyciestw"):
            values.append((100, st["zwyciestwa"][t]))
        if on(s, "kryterium_liczby_zwyciestw_na_wyjezdzie"):
            values.append((100, st["zwyciestwa_wyjazd"][t]))
        if on(s, "kryterium_rankingu"):
            values.append((rank_mult, lg.ranking[t]))
        key[t] = composite_key(values)
    place_sort(lg, lo, hi, key)
    for p in range(lo + 1, hi):
        if key[team[p]] == key[team[p - 1]]:
            lg.ex_aequo.append(team[p])


MINI_FIELDS = ["mecze", "punkty", "zbramki", "sbramki", "zbramki_wyjazd", "mecze_dom",
               "mecze_wyjazd"]


def mini_table(s: dict, lg: League, level: int, lo: int, hi: int) -> None:
    k = hi - lo
    team = lg.by_place
    mini = {f: lg.mini[f][level] for f in MINI_FIELDS}
    lg.depth = max(lg.depth, level + 1)
    c = 0 if k == 2 else 1
    mark = s["oznaczenie_walkowera"]
    for i in range(lo, hi):
        for j in range(lo, hi):
            if i == j:
                continue
            H, A = team[i], team[j]
            h = lg.home_goals[H][A]
            if h == NO_MATCH:
                continue
            a = lg.away_goals[H][A]
            mini["mecze"][H] += 1
            mini["mecze"][A] += 1
            mini["zbramki"][H] += h
            mini["sbramki"][H] += a
            mini["zbramki"][A] += a
            mini["sbramki"][A] += h
            mini["mecze_dom"][H] += 1
            mini["mecze_wyjazd"][A] += 1
            mini["zbramki_wyjazd"][A] += a
            ph, pa = match_points(s, h, a, lg.walkover_marks[H][A] == mark, False)
            mini["punkty"][H] += ph
            mini["punkty"][A] += pa

    key = {team[p]: composite_key([(1, 0)]) for p in range(lo, hi)}
    total = sum(mini["mecze"][team[p]] for p in range(lo, hi))
    applied = not (on(s, "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie")
                   and total != 2 * k * (k - 1))
    if applied:
        suffix = "_dla_2" if c == 0 else "_dla_3"
        for p in range(lo, hi):
            t = team[p]
            lg.applied[level].append(t)
            mm, mp = mini["mecze"][t], mini["punkty"][t]
            if on(s, "liczba_punktow"):
                v = mp
            elif on(s, "srednia_punktow"):
                v = 0 if mm == 0 else trunc_div(1000 * mp, mm)
            elif on(s, "iloraz_punktow"):
                if mm == 0:
                    v = 0
                else:
                    mx = max_points(s, mm, mini["mecze_dom"][t], mini["mecze_wyjazd"][t])
                    if mx == 0:
                        raise Undefined("mini-table ratio over 0 attainable points")
                    v = trunc_div(1000 * mp, mx)
            else:
                v = 0
            values = [(1, v)]
            if s["kryterium_roznicy_bramek_w_minitabelce" + suffix] == 1:
                values.append((1000, 500 + mini["zbramki"][t] - mini["sbramki"][t]))
            if s["kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce" + suffix] == 1:
                values.append((1000, mini["zbramki_wyjazd"][t]))
            if s["kryterium_bramek_zdobytych_w_minitabelce" + suffix] == 1:
                values.append((1000, mini["zbramki"][t]))
            key[t] = composite_key(values)
        place_sort(lg, lo, hi, key)

    i = lo
    while i < hi - 1:
        r = 1
        if key[team[i]] == key[team[i + 1]]:
            r = 2
            for j in range(i + 2, hi):
                if key[team[j]] == key[team[i]]:
                    r += 1
        if r >= 2:
            if on(s, "powtarzaj_kryterium_meczow_bezposrednich") and r != k:
                lg.tied[level + 1].extend(team[i : i + r])
                mini_table(s, lg, level + 1, i, i + r)
            else:
                further_criteria(s, lg, i, i + r)
        i += r


def primary_key_list(s: dict, lg: League, points: list[int]) -> list[int]:
    st = lg.st
    if on(s, "liczba_punktow"):
        return list(points)
    if on(s, "srednia_punktow"):
        return [0 if st["mecze"][t] == 0 else trunc_div(1000 * points[t], st["mecze"][t])
                for t in range(lg.n)]
    if on(s, "iloraz_punktow"):
        keys = []
        for t in range(lg.n):
            if st["mecze"][t] == 0:
                keys.append(0)
                continue
            mx = max_points(s, st["mecze"][t], lg.home_matches[t], lg.away_matches[t])
            if mx == 0:
                raise Undefined("points ratio over 0 attainable points")
            keys.append(trunc_div(1000 * points[t], mx))
        return keys
    raise Undefined("no primary criterion")


def standings(s: dict, lg: League, excluded: list[int]) -> None:
    n = lg.n
    levels = (n - 1) if on(s, "powtarzaj_kryterium_meczow_bezposrednich") else 1
    levels = max(levels, 0)
    lg.tied = [[] for _ in range(levels)]
    lg.applied = [[] for _ in range(levels)]
    lg.mini = {f: [[0] * n for _ in range(levels)] for f in MINI_FIELDS}
    lg.by_place = list(range(n))
    lg.ex_aequo = []
    lg.depth = 0
    points = list(lg.st["punkty"])
    for w in excluded:
        points[w - 1] -= 100
    keys = primary_key_list(s, lg, points)
    place_sort(lg, 0, n, keys)
    team = lg.by_place
    i = 0
    while i < n - 1:
        r = 1
        if keys[team[i]] == keys[team[i + 1]]:
            r = 2
            lg.tied[0].extend([team[i], team[i + 1]])
            for j in range(i + 2, n):
                if keys[team[j]] == keys[team[i]]:
                    r += 1
                    lg.tied[0].append(team[j])
            if on(s, "kryterium_meczow_bezposrednich"):
                mini_table(s, lg, 0, i, i + r)
            else:
                further_criteria(s, lg, i, i + r)
        i += r


# ---------------------------------------------------------------- text cells

DASH = "\u2014"


def pad_left(text, w: int) -> str:
    text = str(text)
    return " " * (w - len(text)) + text if len(text) <= w else text


def pad_right(text, w: int) -> str:
    text = str(text)
    return text + " " * (w - len(text)) if len(text) <= w else text


def dash_left(text, w: int) -> str:
    text = str(text)
    return DASH * (w - len(text)) + text if len(text) <= w else text


def fmt3(x: float) -> str:
    return f"{x:.3f}"


def csv_float(x: float) -> str:
    return repr(float(x))


def csv_record(fields) -> str:
    """A CSV record joined by ";".

    Program's choice, against the text: the text writes every field verbatim,
    so a team name holding ";" splits its record; the program instead quotes a
    field that holds ";", a double quote or a line break, doubling its double
    quotes (standard CSV), which keeps the records whole.
    """
    out = []
    for f in fields:
        f = str(f)
        if any(ch in f for ch in ';"\n\r'):
            f = '"' + f.replace('"', '""') + '"'
        out.append(f)
    return ";".join(out)


def plus(v: int) -> str:
    return f"+{v}" if v > 0 else str(v)


def width_of(values) -> int:
    return max((len(str(v)) for v in values), default=0)


def width_diff(a: list[int], b: list[int], n: int) -> int:
    return max((len(plus(a[t] - b[t])) for t in range(n)), default=0)


def width_ratio(a: list[int], b: list[int], n: int) -> int:
    best = 0
    for t in range(n):
        if a[t] == 0:
            w = 0
        elif b[t] == 0:
            w = 4
        else:
            w = len(fmt3(a[t] / b[t]))
        best = max(best, w)
    return best


def goal_ratio_cells(goals_for: int, goals_against: int) -> tuple[str, str]:
    if goals_against != 0:
        return fmt3(goals_for / goals_against), csv_float(goals_for / goals_against)
    if goals_for == 0:
        return fmt3(1.0), "1"
    return "+inf", "+inf"


def quotient_cells(num: int, den: int, matches: int) -> tuple[str, str]:
    if matches == 0:
        return "0.000", "0"
    if den == 0:
        raise Undefined("quotient over 0")
    return fmt3(num / den), csv_float(num / den)


def compute_widths(s: dict, lg: League) -> dict:
    n = lg.n
    st = lg.st
    W = {}
    W["nazwa"] = width_of(lg.names)
    for k in ["mecze", "punkty", "zwyciestwa", "remisy", "porazki", "zwyciestwa_dom",
              "remisy_dom", "porazki_dom", "zwyciestwa_wyjazd", "remisy_wyjazd",
              "porazki_wyjazd"]:
        W[k] = width_of(st[k])
    for k in ["zbramki", "sbramki", "zbramki_dom", "sbramki_dom", "zbramki_wyjazd",
              "sbramki_wyjazd"]:
        W[k] = max(2, width_of(st[k]))
    W["zwyciestwa_wyjazd_do_istotnej"] = max(2, W["zwyciestwa_wyjazd"])
    polish = on(s, "system_polski")
    ppw = s["punkty_za_zwyciestwo"]

    def widened(values) -> int:
        if not polish:
            return 5
        m = 0.0
        for v in values:
            m = min(m, v)
        return max(5, len(fmt3(m)))

    played = [t for t in range(n) if st["mecze"][t] >= 1]
    if on(s, "srednia_punktow"):
        W["srednia"] = widened(st["punkty"][t] / st["mecze"][t] for t in played)
    if on(s, "iloraz_punktow"):
        if polish and ppw == 0 and played:
            raise Undefined("ratio width over 0 points per win")
        W["iloraz"] = widened(st["punkty"][t] / (ppw * st["mecze"][t]) for t in played)
    if on(s, "kryterium_ilorazu_bramek"):
        W["iloraz_bramek"] = max(2, width_ratio(st["zbramki"], st["sbramki"], n))
    if on(s, "kryterium_roznicy_bramek"):
        W["roznica_bramek"] = max(2, width_diff(st["zbramki"], st["sbramki"], n))
    if on(s, "kryterium_rankingu"):
        W["ranking"] = width_of(lg.ranking)
    if on(s, "kryterium_meczow_bezposrednich"):
        L = lg.depth
        mm = lg.mini["mecze"]
        mp = lg.mini["punkty"]
        W["mini_mecze"] = [width_of(mm[p]) for p in range(L)]
        W["mini_punkty"] = [width_of(mp[p]) for p in range(L)]
        W["mini_roznica"] = [max(2, width_diff(lg.mini["zbramki"][p], lg.mini["sbramki"][p], n))
                             for p in range(L)]
        W["mini_zbramki"] = [max(2, width_of(lg.mini["zbramki"][p])) for p in range(L)]
        W["mini_zbramki_wyjazd"] = [max(3, width_of(lg.mini["zbramki_wyjazd"][p]))
                                    for p in range(L)]
        pairs = [(p, t) for p in range(L) for t in range(n) if mm[p][t] >= 1]
        if on(s, "srednia_punktow"):
            W["mini_srednia"] = widened(mp[p][t] / mm[p][t] for p, t in pairs)
        if on(s, "iloraz_punktow"):
            if polish and ppw == 0 and pairs:
                raise Undefined("ratio width over 0 points per win")
            W["mini_iloraz"] = widened(mp[p][t] / (ppw * mm[p][t]) for p, t in pairs)
    return W


def place_label(lg: League, i: int) -> tuple[str, str]:
    if lg.by_place[i] in lg.ex_aequo:
        return "  ", "  "
    return pad_left(i + 1, 2), str(i + 1)


# ---------------------------------------------------------------- tables

@dataclass
class TableOut:
    kind: str
    pane: list[str] = field(default_factory=list)
    txt: list[str] = field(default_factory=list)
    csv: list[str] = field(default_factory=list)
    csv_first: bool = False  # the cross table finishes its .csv file first

    def line(self, text: str) -> None:
        self.pane.append(text)
        self.txt.append(text)


def essential_table(s: dict, lg: League, W: dict) -> TableOut:
    out = TableOut("istotna")
    st = lg.st
    n = lg.n
    h2h = on(s, "kryterium_meczow_bezposrednich")
    L = lg.depth if h2h else 0
    ha = home_away_system(s)
    any_flag = lambda base: (s[base + "_dla_2"] == 1 or s[base + "_dla_3"] == 1)
    mini_goal_difference = any_flag("kryterium_roznicy_bramek_w_minitabelce")
    mini_away_goals = any_flag("kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce")
    mini_goals_for = any_flag("kryterium_bramek_zdobytych_w_minitabelce")

    def narrow_head(text: str, w: int) -> str:
        return " " + pad_left(text, w - 1) + " "

    head = " " * (3 + W["nazwa"]) + " " + pad_left("M", W["mecze"]) + " " + pad_left("P", W["punkty"])
    rec = ["miejsce", "drużyna", "mecze", "punkty"]
    if on(s, "srednia_punktow"):
        head += narrow_head("ŚP", W["srednia"])
        rec.append("średnia punktów")
    if on(s, "iloraz_punktow"):
        head += narrow_head("IP", W["iloraz"])
        rec.append("iloraz punktów")
    if on(s, "kryterium_ilorazu_bramek"):
        head += narrow_head("IB", W["iloraz_bramek"])
        rec.append("iloraz bramek")
    if on(s, "kryterium_roznicy_bramek"):
        head += " " + pad_left("RB", W["roznica_bramek"])
        rec.append("różnica bramek")
    if on(s, "kryterium_bramek_zdobytych"):
        head += " " + pad_left("BZ", W["zbramki"])
        rec.append("bramki zdobyte")
    if on(s, "kryterium_liczby_zwyciestw"):
        head += " " + pad_left("Z", W["zwyciestwa"])
        rec.append("zwycięstwa")
    if on(s, "kryterium_liczby_zwyciestw_na_wyjezdzie"):
        head += " " + pad_left("ZW", W["zwyciestwa_wyjazd_do_istotnej"])
        rec.append("zwycięstwa wyjazd")
    if on(s, "kryterium_rankingu"):
        head += " " + pad_left("R", W["ranking"])
        rec.append("ranking")
    if on(s, "kryterium_losowania"):
        if n > 0:
            raise Undefined("draw numbers are printed")
        head += " L"
        rec.append("losowanie")
    for p in range(L):
        num = f" {p + 1}" if L > 1 else ""
        head += "  " + pad_left("m", W["mini_mecze"][p])
        rec.append("mb mecze" + num)
        if lg.applied[p]:
            head += " " + pad_left("p", W["mini_punkty"][p])
            rec.append("mb punkty" + num)
            if on(s, "srednia_punktow"):
                head += narrow_head("śp", W["mini_srednia"])
                rec.append("mb średnia punktów" + num)
            if on(s, "iloraz_punktow"):
                head += narrow_head("ip", W["mini_iloraz"])
                rec.append("mb iloraz punktów" + num)
            if mini_goal_difference:
                head += " " + pad_left("rb", W["mini_roznica"][p])
                rec.append("mb różnica bramek" + num)
            if mini_away_goals:
                head += " " + pad_left("bzw", W["mini_zbramki_wyjazd"][p])
                rec.append("mb bramki zdobyte wyjazd" + num)
            if mini_goals_for:
                head += " " + pad_left("bz", W["mini_zbramki"][p])
                rec.append("mb bramki zdobyte" + num)
    out.line(head)
    out.csv.append(csv_record(rec))

    ppw = s["punkty_za_zwyciestwo"]
    for i in range(n):
        t = lg.by_place[i]
        label, clabel = place_label(lg, i)
        line = label + " " + pad_right(lg.names[t], W["nazwa"]) + " " + pad_left(st["mecze"][t], W["mecze"]) \
            + " " + pad_left(st["punkty"][t], W["punkty"])
        rec = [clabel, lg.names[t], str(st["mecze"][t]), str(st["punkty"][t])]

        def cell(text: str, ctext: str, w: int) -> None:
            nonlocal line
            line += " " + pad_left(text, w)
            rec.append(ctext)

        if on(s, "srednia_punktow"):
            cell(*quotient_cells(st["punkty"][t], st["mecze"][t], st["mecze"][t]), W["srednia"])
        if on(s, "iloraz_punktow"):
            mx = max_points(s, st["mecze"][t], lg.home_matches[t], lg.away_matches[t])
            cell(*quotient_cells(st["punkty"][t], mx, st["mecze"][t]), W["iloraz"])
        if on(s, "kryterium_ilorazu_bramek"):
            cell(*goal_ratio_cells(st["zbramki"][t], st["sbramki"][t]), W["iloraz_bramek"])
        if on(s, "kryterium_roznicy_bramek"):
            d = st["zbramki"][t] - st["sbramki"][t]
            cell(plus(d), str(d), W["roznica_bramek"])
        if on(s, "kryterium_bramek_zdobytych"):
            cell(str(st["zbramki"][t]), str(st["zbramki"][t]), W["zbramki"])
        if on(s, "kryterium_liczby_zwyciestw"):
            cell(str(st["zwyciestwa"][t]), str(st["zwyciestwa"][t]), W["zwyciestwa"])
        if on(s, "kryterium_liczby_zwyciestw_na_wyjezdzie"):
            v = str(st["zwyciestwa_wyjazd"][t])
            cell(v, v, W["zwyciestwa_wyjazd_do_istotnej"])
        if on(s, "kryterium_rankingu"):
            cell(str(lg.ranking[t]), str(lg.ranking[t]), W["ranking"])
        for p in range(L):
            if t not in lg.tied[p]:
                continue
            mm = lg.mini["mecze"][p][t]
            line += "  " + pad_left(mm, W["mini_mecze"][p])
            rec.append(str(mm))
            if t not in lg.applied[p]:
                continue
            mp = lg.mini["punkty"][p][t]
            cell(str(mp), str(mp), W["mini_punkty"][p])
            if on(s, "srednia_punktow"):
                cell(*quotient_cells(mp, mm, mm), W["mini_srednia"])
            if on(s, "iloraz_punktow"):
                mx = (ppw * lg.mini["mecze_dom"][p][t] + (ppw + 1) * lg.mini["mecze_wyjazd"][p][t]
                      if ha else ppw * mm)
                cell(*quotient_cells(mp, mx, mm), W["mini_iloraz"])
            if mini_goal_difference:
                d = lg.mini["zbramki"][p][t] - lg.mini["sbramki"][p][t]
                cell(plus(d), str(d), W["mini_roznica"][p])
            if mini_away_goals:
                v = str(lg.mini["zbramki_wyjazd"][p][t])
                cell(v, v, W["mini_zbramki_wyjazd"][p])
            if mini_goals_for:
                v = str(lg.mini["zbramki"][p][t])
                cell(v, v, W["mini_zbramki"][p])
        out.line(line)
        out.csv.append(csv_record(rec))
    return out


def goals_piece(goals_for, goals_against, width_for: int, width_against: int) -> str:
    return pad_left(goals_for, width_for) + ":" + pad_left(goals_against, width_against)


def results_piece(wins, draws, losses, width_wins: int, width_draws: int, width_losses: int) -> str:
    return pad_left(wins, width_wins) + DASH + dash_left(draws, width_draws) + DASH + dash_left(losses, width_losses)


def standard_table(s: dict, lg: League, W: dict) -> TableOut:
    out = TableOut("standardowa")
    st = lg.st
    head = (" " * (3 + W["nazwa"]) + " " + pad_left("M", W["mecze"]) + " " + pad_left("P", W["punkty"])
            + " " + goals_piece("BZ", "BS", W["zbramki"], W["sbramki"])
            + " " + results_piece("Z", "R", "P", W["zwyciestwa"], W["remisy"], W["porazki"]))
    out.line(head)
    out.csv.append(csv_record(["miejsce", "drużyna", "mecze", "punkty", "bramki zdobyte",
                               "bramki stracone", "zwycięstwa", "remisy", "porażki"]))
    for i in range(lg.n):
        t = lg.by_place[i]
        label, clabel = place_label(lg, i)
        out.line(label + " " + pad_right(lg.names[t], W["nazwa"])
                 + " " + pad_left(st["mecze"][t], W["mecze"])
                 + " " + pad_left(st["punkty"][t], W["punkty"])
                 + " " + goals_piece(st["zbramki"][t], st["sbramki"][t], W["zbramki"], W["sbramki"])
                 + " " + results_piece(st["zwyciestwa"][t], st["remisy"][t], st["porazki"][t],
                                       W["zwyciestwa"], W["remisy"], W["porazki"]))
        out.csv.append(csv_record([clabel, lg.names[t]] + [st[k][t] for k in [
            "mecze", "punkty", "zbramki", "sbramki", "zwyciestwa", "remisy", "porazki"]]))
    return out


def full_table(s: dict, lg: League, W: dict) -> TableOut:
    out = TableOut("pełna")
    st = lg.st
    S1 = 10 + sum(W[k] for k in ["nazwa", "mecze", "punkty", "zbramki", "sbramki", "zwyciestwa",
                                 "remisy", "porazki"])
    S2 = 4 + sum(W[k] for k in ["zbramki_dom", "sbramki_dom", "zwyciestwa_dom", "remisy_dom",
                                "porazki_dom"])
    out.line(" " * S1 + "  " + pad_right("dom", S2) + "  " + "wyjazd")

    def blocks(get, label: str, name: str, matches, points) -> str:
        text = label + " " + pad_right(name, W["nazwa"]) + " " + pad_left(matches, W["mecze"]) \
            + " " + pad_left(points, W["punkty"])
        for sep1, sfx in (("", ""), (" ", "_dom"), (" ", "_wyjazd")):
            text += sep1 + " " + goals_piece(get("zbramki" + sfx, "BZ"), get("sbramki" + sfx, "BS"),
                                              W["zbramki" + sfx], W["sbramki" + sfx])
            text += " " + results_piece(get("zwyciestwa" + sfx, "Z"), get("remisy" + sfx, "R"),
                                        get("porazki" + sfx, "P"), W["zwyciestwa" + sfx],
                                        W["remisy" + sfx], W["porazki" + sfx])
        return text

    # The column letters stand where a row has its place label and name.
    heads = blocks(lambda k, h: h, "", "", "M", "P")
    out.line(" " * (3 + W["nazwa"]) + heads[1 + W["nazwa"]:])
    out.csv.append(csv_record([
        "miejsce", "drużyna", "mecze", "punkty", "bramki zdobyte", "bramki stracone",
        "zwycięstwa", "remisy", "porażki", "bramki zdobyte dom", "bramki stracome dom",
        "zwycięstwa dom", "remisy dom", "porażki dom", "bramki zdobyte wyjazd",
        "bramki stracone wyjazd", "zwycięstwa wyjazd", "remisy wyjazd", "porażki wyjazd"]))
    for i in range(lg.n):
        t = lg.by_place[i]
        label, clabel = place_label(lg, i)
        out.line(blocks(lambda k, h: st[k][t], label, lg.names[t], st["mecze"][t], st["punkty"][t]))
        out.csv.append(csv_record([clabel, lg.names[t]] + [st[k][t] for k in STAT_FIELDS]))
    return out


def cross_table(s: dict, lg: League) -> TableOut:
    out = TableOut("krzyżowa", csv_first=True)
    n = lg.n
    order = lg.by_place
    sep = s["separator_wyniku"]
    mark = s["oznaczenie_walkowera"]
    out.csv.append(csv_record(["gospodarz\\gość"] + [lg.names[b] for b in order]))
    for a in order:
        cells = []
        for b in order:
            if a == b or lg.home_goals[a][b] == NO_MATCH:
                cells.append("")
            else:
                cells.append(f"{lg.home_goals[a][b]}{sep}{lg.away_goals[a][b]}{lg.walkover_marks[a][b]}")
        out.csv.append(csv_record([lg.names[a]] + cells))
    out.pane.append("")
    lines = ["  "] + [pad_left(p, 2) for p in range(1, n + 1)]
    for q in range(1, n + 1):
        b = order[q - 1]
        firsts, seconds = [], []
        for k in range(n):
            if k == b or lg.home_goals[k][b] == NO_MATCH:
                firsts.append(0)
                seconds.append(0)
            else:
                firsts.append(lg.home_goals[k][b])
                seconds.append(lg.away_goals[k][b])
        width_home = max(1, width_of(firsts))
        width_away = max(1, width_of(seconds))
        width_mark = len(mark) if any(lg.walkover_marks[k][b] == mark for k in range(n)) else 0
        if q <= 9:
            lines[0] += " " + pad_left(q, 1 + width_home) + " " * (width_away + width_mark)
        else:
            lines[0] += " " + pad_left(q, 2 + width_home) + " " * (width_away - 1 + width_mark)
        for p in range(1, n + 1):
            a = order[p - 1]
            if a == b:
                lines[p] += " " + " " * width_home + "-" + " " * (width_away + width_mark)
            elif lg.home_goals[a][b] == NO_MATCH:
                lines[p] += " " + " " * width_home + " " + " " * (width_away + width_mark)
            else:
                lines[p] += " " + pad_left(lg.home_goals[a][b], width_home) + sep \
                    + pad_right(f"{lg.away_goals[a][b]}{lg.walkover_marks[a][b]}", width_away + width_mark)
    for text in lines:
        out.line(text)
    return out


# ---------------------------------------------------------------- the run

def column_name(k: int) -> str:
    if k < 0:
        return "@"
    name = ""
    k += 1
    while k > 0:
        k, r = divmod(k - 1, 26)
        name = chr(ord("A") + r) + name
    return name


def write_file(path: str, lines: list[str], encoding: str) -> bool:
    """Whole file or nothing: a failed write leaves the old file (program's choice)."""
    try:
        data = "".join(line + "\n" for line in lines).encode(ENCODINGS.get(encoding, encoding))
    except (UnicodeEncodeError, LookupError):
        return False
    try:
        with open(path, "wb") as f:
            f.write(data)
    except OSError:
        return False
    return True


# The settings and league of the last successful read, for run.py --stats.
last_run: tuple[dict, League] | None = None


def build_tables(s: dict, league_path: str, excluded: list[int], pane: list[str]) -> int:
    league = league_name(league_path)
    try:
        lg = read_league(s, league_path, excluded)
    except BadOption:
        return 2
    except ReadError as e:
        pane.extend(["", league + ".csv", "Błąd przy odczytywaniu pliku.",
                     "Sprawdź czy wszystkie dane w pliku są poprawne i czy poza tabelą "
                     "nie ma innych zbędnych pól.",
                     "Prawdopodobna lokalizacja błędu: komórka "
                     + column_name(e.column) + str(e.row + 1)])
        return 2
    if s["wynik_jako_wyjasnienie"] == 1:
        raise Undefined("the explanation of the order is not modelled here")
    if s["zapis_wyniku_do_pliku_json"] == 1:
        raise Undefined("the JSON document is not modelled here")
    standings(s, lg, excluded)
    global last_run
    last_run = (s, lg)
    W = compute_widths(s, lg)
    status = 0
    # Every file's name is checked before any is written: one too long for the
    # file system (255 bytes) means no file at all, reported after the tables.
    kinds = [("wynik_jako_tabela_istotna", "istotna"), ("wynik_jako_tabela_standardowa", "standardowa"),
             ("wynik_jako_tabela_pelna", "pełna"), ("wynik_jako_posortowana_tabela_krzyzowa", "krzyżowa")]
    planned = [f"./Tabele/{league}_{kind}{ext}" for flag, kind in kinds if on(s, flag)
               for ext, setting in ((".txt", "zapis_wyniku_do_pliku_txt"), (".csv", "zapis_wyniku_do_pliku_csv"))
               if on(s, setting)]
    too_long = next((p for p in planned if len(p.rsplit("/", 1)[1].encode()) > 255), None)
    writers = [
        ("wynik_jako_tabela_istotna", lambda: essential_table(s, lg, W)),
        ("wynik_jako_tabela_standardowa", lambda: standard_table(s, lg, W)),
        ("wynik_jako_tabela_pelna", lambda: full_table(s, lg, W)),
        ("wynik_jako_posortowana_tabela_krzyzowa", lambda: cross_table(s, lg)),
    ]
    for flag, writer in writers:
        if not on(s, flag):
            continue
        pane.extend(["", league])
        table = writer()
        pane.extend(table.pane)
        files = []
        if on(s, "zapis_wyniku_do_pliku_txt"):
            files.append((".txt", table.txt))
        if on(s, "zapis_wyniku_do_pliku_csv"):
            files.append((".csv", table.csv))
        if table.csv_first:
            files.sort(key=lambda f: f[0] != ".csv")
        for ext, lines in files:
            path = "./Tabele/" + league + "_" + table.kind + ext
            if too_long is None and not write_file(path, lines, s["kodowanie_znakow_wynikowe"]):
                pane.append(f"Nie można zapisać pliku {path}.")
                status = 3
    if too_long is not None:
        pane.append(f"Nie można zapisać pliku {too_long}.")
        status = 3
    return status


USAGE = (
    "Użycie: punktomat [--wykluczeni TEKST] [--wyjasnij] [--do-kolejki N] [--do-dnia RRRR-MM-DD]\n"
    "                 [--html] [--json] [--pdf PLIK.pdf] [--obraz PLIK.png]\n"
    "                 [--regulamin ID] [--ustaw KLUCZ=WARTOŚĆ]... PLIK\n"
    "       punktomat --regulaminy\n"
    "       punktomat --klucze\n"
    "       punktomat --okno [PLIK]\n"
    "\n"
    "Tworzy tabele ligi z tabeli krzyżowej lub listy meczów PLIK (CSV) bez otwierania\n"
    "okna, według ustawień z pliku punktomat.ini w bieżącym katalogu; tabele trafiają\n"
    "na standardowe wyjście i do plików w podkatalogu Tabele. Z listy meczów powstaje\n"
    "też jej tabela krzyżowa, Tabele/<liga>_tabela_krzyzowa_wejsciowa.csv.\n"
    "Bez argumentów program otwiera okno.\n"
    "\n"
    "  --wykluczeni TEKST       drużyny przesunięte na ostatnie miejsca: numery wierszy\n"
    "                           lub nazwy jak w tabeli, oddzielone przecinkami, np. \"5,18\"\n"
    "  --wyjasnij               po tabelach także wyjaśnienie kolejności (tylko w tym\n"
    "                           uruchomieniu; plik ustawień się nie zmienia)\n"
    "  --do-kolejki N           tabela po kolejce N (lista meczów z kolumną Kolejka)\n"
    "  --do-dnia RRRR-MM-DD     tabela z meczów rozegranych do tego dnia włącznie\n"
    "                           (lista meczów z kolumną daty)\n"
    "  --html                   także strona WWW Tabele/<liga>.html (bez zmiany punktomat.ini)\n"
    "  --json                   także dane tabel Tabele/<liga>.json (bez zmiany punktomat.ini)\n"
    "  --pdf PLIK.pdf           tabele jako PDF (A4) do wydrukowania\n"
    "  --obraz PLIK.png         tabela standardowa jako obraz PNG, np. do mediów społecznościowych\n"
    "  --regulamin ID           punktacja i kryteria według regulaminu ID na ten jeden\n"
    "                           przebieg; plik punktomat.ini się nie zmienia\n"
    "  --regulaminy             lista regulaminów: id, nazwa, okres obowiązywania, uwagi\n"
    "  --ustaw KLUCZ=WARTOŚĆ    ustawienie z pliku punktomat.ini tylko na ten przebieg (plik\n"
    "                           się nie zmienia); można powtarzać, np. --ustaw separator_wyniku=:\n"
    "  --klucze                 lista kluczy ustawień: sekcja, wartość domyślna, dozwolone\n"
    "                           wartości i znaczenie\n"
    "  --okno [PLIK]            otwiera okno z wybranym plikiem PLIK (tak otwiera plik\n"
    "                           menedżer plików); bez argumentów okno otwiera się i tak\n"
    "  -h, --help               ten opis\n"
    "  --version                wersja programu\n"
    "\n"
    "Kod wyjścia: 0 tabele gotowe, 1 brak pliku lub złe argumenty,\n"
    "2 błąd odczytu pliku albo wartość opcji, która nie pasuje do pliku lub ustawienia\n"
    "(--wykluczeni, --do-kolejki, --do-dnia, --ustaw), 3 nie udało się zapisać pliku z tabelą,\n"
    "4 nie udało się wypisać tabel na standardowe wyjście (pliki są zapisane).\n"
)


def parse_args(args: list[str]):
    excluded = None
    path = None
    show_help = False
    only_files = False
    i = 0
    while i < len(args):
        arg = args[i]
        if not only_files and arg == "--":
            only_files = True
        elif not only_files and arg in ("--help", "-h"):
            show_help = True
        elif not only_files and arg == "--version":
            raise Undefined("--version prints the build's version")
        elif not only_files and arg == "--json":
            raise Undefined("the JSON document is not modelled here")
        elif not only_files and arg == "--wyjasnij":
            raise Undefined("the explanation of the order is not modelled here")
        elif not only_files and arg == "--wykluczeni":
            if i + 1 >= len(args):
                return None, "Brak wartości po --wykluczeni."
            i += 1
            excluded = args[i]
        elif not only_files and arg.startswith("--wykluczeni="):
            excluded = arg[len("--wykluczeni="):]
        elif not only_files and arg.startswith("-") and len(arg) > 1:
            return None, "Nieznana opcja: " + arg
        elif path is not None:
            return None, "Podaj dokładnie jeden plik."
        else:
            path = arg
        i += 1
    if not show_help and path is None:
        return None, "Nie podano pliku."
    return (excluded, path, show_help), None


def main(args: list[str], out: BinaryIO, err: BinaryIO) -> int:
    parsed, problem = parse_args(args)
    if parsed is None:
        err.write((problem + "\n\n" + USAGE).encode("utf-8"))
        return 1
    excluded_text, path, show_help = parsed
    if show_help:
        out.write(USAGE.encode("utf-8"))
        return 0
    s = load_settings()
    if not os.path.isfile(path):
        err.write(f"Nie ma takiego pliku: {path}\n".encode("utf-8"))
        return 1
    try:
        excluded = parse_excluded(excluded_text) if excluded_text is not None else []
    except BadOption:
        return 2
    pane: list[str] = []
    status = build_tables(s, path, excluded, pane)
    out.write("".join(line + "\n" for line in pane).encode("utf-8"))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:], sys.stdout.buffer, sys.stderr.buffer))
