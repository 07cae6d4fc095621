#!/usr/bin/env python3
"""Deterministic cases for the differential check.

A case is a working directory to start from (the league file, usually a
punktomat.ini, sometimes old table files) and the command-line arguments.
`generate(seed, count)` gives the same cases for the same seed on every
machine: everything comes from one random.Random(seed).

Cases that would reach behaviour left open (the draw of lots deciding a tie,
a points ratio over 0 attainable points, a negative ranking under the ranking
criterion, no primary criterion) are detected by running the reference on
them and are drawn again.

    python3 generate.py --seed 1 --cases 5 --out DIR   # writes the cases out
"""

from __future__ import annotations

import argparse
import io
import os
import random
import shutil
import sys
import tempfile
from dataclasses import dataclass, field

sys.dont_write_bytecode = True
import reference  # noqa: E402

DEFAULT_SEED = 20240611
DEFAULT_CASES = 300

SYSTEMS = [  # (points per win, flag or None), as the window's radios set them
    (3, None), (2, None), (2, "system_albanski"), (2, "system_bulgarski"),
    (2, "system_francuski"), (3, "system_grecki"), (3, "system_iracki"),
    (3, "system_irlandzki"), (2, "system_polski"), (2, "system_radziecki"),
]
FLAGS = ["system_polski", "system_albanski", "system_bulgarski", "system_francuski",
         "system_grecki", "system_iracki", "system_irlandzki", "system_radziecki"]

FURTHER = ["kryterium_ilorazu_bramek", "kryterium_roznicy_bramek", "kryterium_bramek_zdobytych",
           "kryterium_liczby_zwyciestw", "kryterium_liczby_zwyciestw_na_wyjezdzie",
           "kryterium_rankingu"]
MINI = ["kryterium_roznicy_bramek_w_minitabelce_dla_2",
        "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2",
        "kryterium_bramek_zdobytych_w_minitabelce_dla_2",
        "kryterium_roznicy_bramek_w_minitabelce_dla_3",
        "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3",
        "kryterium_bramek_zdobytych_w_minitabelce_dla_3"]
TABLES = ["wynik_jako_tabela_istotna", "wynik_jako_tabela_standardowa", "wynik_jako_tabela_pelna",
          "wynik_jako_posortowana_tabela_krzyzowa"]

NAMES_PL = [
    "Wisła Kraków", "Legia Warszawa", "Lech Poznań", "Śląsk Wrocław", "Górnik Zabrze",
    "Pogoń Szczecin", "Zagłębie Lubin", "Jagiellonia Białystok", "Ruch Chorzów", "ŁKS Łódź",
    "Widzew Łódź", "Korona Kielce", "Stal Mielec", "Cracovia", "Piast Gliwice",
    "Warta Poznań", "Odra Opole", "Motor Lublin", "Resovia", "Znicz Pruszków",
    "Żurawianka Żurawica", "Sokół Sieniawa", "Błękitni Ropczyce", "Igloopol Dębica",
    "Wisłok Strzyżów", "Czarni Jasło", "Orzeł Przeworsk", "Stal Łańcut", "Unia Nowa Sarzyna",
    "Karpaty Krosno", "Pogoń Leżajsk", "Polonia Przemyśl", "Grodziszczanka Grodzisko",
    "Start Wola Rafałowska", "Źródło Świętochłowice", "Gęś Ćmielów", "Ńaż", "ZAŻÓŁĆ GĘŚLĄ",
    "Olimpia Elbląg", "Chrobry Głogów", "Arka Gdynia", "Bałtyk Koszalin",
]
NAMES_WEST = ["Bayern München", "Málaga", "Atlético", "Köln", "Besiktaş", "Olympique Lyon",
              "Deportivo Coruña", "Øster", "Sporting", "Benfica", "Ajax", "Grêmio", "Ñublense",
              "Brøndby", "Zürich", "Säffle", "Åtvidaberg", "Celtic", "Porto", "Göteborg"]
NAMES_CYR = ["Спартак Москва", "Динамо Киев", "Шахтёр", "ЦСКА", "Зенит", "Локомотив",
             "Торпедо", "Арсенал Тула", "Ротор", "Крылья Советов", "Партизан", "Црвена звезда",
             "Вардар", "Левски", "Славия"]
NAMES_ODD = ["⚽ Klub Piłkarski", "😀 Uśmiech", "𝔊𝔬𝔱𝔶𝔨", "A\u0301tletico", "Zo\u0308llner",
             "Tab\tulator", "  Spacje  ", "Ж-Ż", "Λάρισα"]
NAMES_ASCII = ["Alfa", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota",
               "Kappa", "Lambda", "Mi", "Ni", "Ksi", "Omikron", "Pi", "Rho", "Sigma", "Tau",
               "Ypsilon", "Phi", "Chi", "Psi", "Omega", "FC 1", "KS 2", "MKS-3", "GKS 4",
               "Team With A Very Long Name Indeed", "X"]


@dataclass
class Case:
    id: str
    args: list[str]
    files: dict[str, bytes] = field(default_factory=dict)
    note: str = ""


def encodable(text: str, encoding: str) -> bool:
    try:
        text.encode(reference.ENCODINGS[encoding])
        return True
    except (UnicodeEncodeError, KeyError):
        return False


class Generator:
    def __init__(self, rng: random.Random):
        self.r = rng
        self.wo_rates = [0, 0, 0.03, 0.1]
        self.starting = 0.3

    # ------------------------------------------------------------ settings
    def settings(self) -> dict[str, str]:
        """Values as the window would store them, then a few hand edits."""
        r = self.r
        s: dict[str, str] = {}
        ppw, flag = r.choice(SYSTEMS)
        s["punkty_za_zwyciestwo"] = str(ppw)
        for f in FLAGS:
            s[f] = "1" if f == flag else "0"
        if r.random() < 0.12:  # hand-edited: several systems, odd points per win
            for f in r.sample(FLAGS, 2):
                s[f] = "1"
        if r.random() < 0.08:
            s["punkty_za_zwyciestwo"] = str(r.choice([1, 4, 5]))
        s["limit_remisow"] = str(r.choice([10, 10, 0, 1, 2, 3, 5, -1, 12]))
        primary = r.choice(["liczba_punktow"] * 3 + ["srednia_punktow"] * 2 + ["iloraz_punktow"] * 2)
        for p in ["liczba_punktow", "srednia_punktow", "iloraz_punktow"]:
            s[p] = "1" if p == primary else "0"
        if r.random() < 0.05:
            s[r.choice(["liczba_punktow", "srednia_punktow", "iloraz_punktow"])] = "1"
        s["kryterium_meczow_bezposrednich"] = r.choice("1110")
        s["kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie"] = r.choice("10")
        s["powtarzaj_kryterium_meczow_bezposrednich"] = r.choice("10")
        for f in FURTHER:
            s[f] = "1" if r.random() < 0.5 else "0"
        s["kryterium_losowania"] = "0"
        for f in MINI:
            s[f] = "1" if r.random() < 0.5 else "0"
        for t in TABLES:
            s[t] = "1" if r.random() < 0.7 else "0"
        s["zapis_wyniku_do_pliku_txt"] = "1" if r.random() < 0.8 else "0"
        s["zapis_wyniku_do_pliku_csv"] = "1" if r.random() < 0.8 else "0"
        s["separator_wyniku"] = r.choice(["-"] * 8 + [":", " : ", "--", "x", "/"])
        s["oznaczenie_walkowera"] = r.choice(["*"] * 8 + ["w", "(wo)", "#", "vo"])
        s["separator_danych_w_pliku_csv_z_danymi"] = r.choice([";"] * 6 + [",", "|"])
        s["pomin_1_linie_w_pliku_csv_z_danymi"] = r.choice("0001")
        s["pomin_1_kolumne_w_pliku_csv_z_danymi"] = r.choice("0001")
        s["kodowanie_znakow"] = r.choice(["utf-8-sig"] * 6 + [
            "windows-1250", "iso-8859-2", "mac_latin2", "iso-8859-1", "windows-1251",
            "windows-1252", "windows-1257", "ascii", "utf-8"])
        s["takie_samo_kodowanie_wynikowe"] = "1" if r.random() < 0.3 else "0"
        if s["kryterium_rankingu"] == "1" and r.random() < 0.3:
            s["kryterium_rankingu"] = "2"  # any value but 1 is off
        return s

    def settings_file(self, s: dict[str, str]) -> bytes:
        """The file text, with the hand edits a user might make."""
        r = self.r
        style = r.random()
        bad = {}
        if r.random() < 0.15:  # values the start-up repairs
            for key in r.sample([k for _, k, kind, _ in reference.SETTINGS if kind is int], 3):
                bad[key] = r.choice(["abc", "", "1.5", "1 0", "%", "0x1", "1e2"])
        if r.random() < 0.1:  # values that read although written oddly
            for key in r.sample(list(s), 2):
                if s[key].lstrip("-").isdigit():
                    v = int(s[key])
                    s[key] = r.choice([f"+{v}" if v >= 0 else str(v), f" {v} ", f"0{v}" if v >= 0
                                       else str(v), "1_0" if v == 10 else str(v)])
        lines = []
        sections = list(reference.SECTIONS)
        if r.random() < 0.1:
            r.shuffle(sections)
        drop_section = r.choice(sections) if r.random() < 0.06 else None
        for sec in sections:
            if sec == drop_section:
                continue
            lines.append(f"[{sec}]")
            keys = [k for sc, k, _, _ in reference.SETTINGS if sc == sec]
            if r.random() < 0.2:
                r.shuffle(keys)
            for k in keys:
                if r.random() < 0.04:
                    continue  # missing key: the default
                name = k.upper() if r.random() < 0.03 else k
                value = bad.get(k, s[k])
                if "%" in value and k not in bad:
                    value = value.replace("%", "%%")
                if r.random() < 0.05:
                    lines.append(f"{name}: {value}")
                elif style < 0.3:
                    lines.append(f"{name}={value}")
                else:
                    lines.append(f"{name} = {value}")
                if r.random() < 0.02:
                    lines.append("# komentarz")
                if r.random() < 0.01:
                    lines.append("; inny komentarz")
            if r.random() < 0.05:
                lines.append("nieznany_klucz = 5")
            lines.append("")
        if r.random() < 0.05:
            lines += ["[Inna sekcja]", "cos = tam", ""]
        if r.random() < 0.04:  # lines the start-up skips or merges
            lines.insert(r.randrange(1, len(lines) + 1), r.choice(
                ["to nie jest ustawienie", "[Kryteria]", "kryterium_rankingu = 0"]))
        if r.random() < 0.08:  # a key given twice: the later value counts
            key = r.choice(["liczba_punktow", "srednia_punktow", "kryterium_roznicy_bramek",
                            "kryterium_meczow_bezposrednich", "wynik_jako_tabela_pelna"])
            at = next((i for i, line in enumerate(lines) if line.startswith("[Kryteria]")), None)
            if at is not None:
                lines.insert(at + 1 + r.randint(0, 3), f"{key} = {r.choice('01')}")
        newline = "\r\n" if r.random() < 0.1 else "\n"
        return newline.join(lines).encode("utf-8")

    # ------------------------------------------------------------ league
    def names(self, n: int, encoding: str) -> list[str]:
        r = self.r
        if encoding == "windows-1251" and r.random() < 0.7:
            pool = NAMES_CYR + NAMES_ASCII
        elif encoding in ("windows-1252", "iso-8859-1") and r.random() < 0.7:
            pool = NAMES_WEST + NAMES_ASCII
        else:
            pool = NAMES_PL + NAMES_WEST + NAMES_ASCII + NAMES_CYR + NAMES_ODD
        pool = [p for p in pool if encodable(p, encoding)]
        pool = list(dict.fromkeys(pool))
        r.shuffle(pool)
        names = []
        for i in range(n):
            name = pool[i % len(pool)]
            if i >= len(pool):
                name += f" {i // len(pool) + 1}"
            names.append(name)
        if r.random() < 0.1 and n:
            names[r.randrange(n)] = ""  # an empty name is still a name
        if r.random() < 0.05 and n:
            names[r.randrange(n)] = "Spacja na końcu " if encodable("ń", encoding) else "Trailing "
        return names

    def results(self, n: int, whipping: float) -> list[list[tuple[int, int] | None]]:
        r = self.r
        res: list[list[tuple[int, int] | None]] = [[None] * n for _ in range(n)]
        missing = r.choice([0, 0, 0, 0.05, 0.15, 0.4])
        draw_rate = r.choice([0.2, 0.3, 0.5, 0.8])
        high = r.random() < 0.1
        for i in range(n):
            for j in range(n):
                if i == j or r.random() < missing:
                    continue
                if r.random() < draw_rate:
                    g = r.choice([0, 0, 1, 1, 2, 3])
                    res[i][j] = (g, g)
                else:
                    a, b = r.randint(0, 4), r.randint(0, 3)
                    if high:
                        a, b = a * r.randint(1, 30), b * r.randint(1, 5)
                    if a == b:
                        a += 1
                    res[i][j] = (a, b) if r.random() < 0.55 else (b, a)
        # Tie groups on purpose: clones with the same results against the rest,
        # and balanced, drawn or random matches among themselves.
        if r.random() < whipping and n >= 2:
            # a team that loses everything heavily (negative points under the
            # Polish system, negative averages)
            t = r.randrange(n)
            for o in range(n):
                if o != t:
                    res[t][o] = (0, r.randint(3, 6))
                    res[o][t] = (r.randint(3, 6), 0)
        for _ in range(r.choice([0, 1, 1, 2, 3])):
            if n < 3:
                break
            k = r.randint(2, min(5, n - 1))
            group = r.sample(range(n), k)
            model = group[0]
            for x in group[1:]:
                for o in range(n):
                    if o in group:
                        continue
                    res[x][o] = res[model][o]
                    res[o][x] = res[o][model]
            pattern = r.choice(["draws", "balanced", "random", "cycle"])
            for ai, a in enumerate(group):
                for bi, b in enumerate(group):
                    if a == b:
                        continue
                    if pattern == "draws":
                        g = r.choice([0, 1, 2])
                        res[a][b] = (g, g)
                    elif pattern == "balanced":  # home wins everywhere
                        res[a][b] = (r.randint(1, 4), 0)
                    elif pattern == "cycle":
                        wins = (bi - ai) % k == 1
                        res[a][b] = (2, 1) if wins else ((1, 1) if (ai - bi) % k != 1 else (0, 1))
                    elif res[a][b] is None:
                        res[a][b] = (r.randint(0, 3), r.randint(0, 3))
            if r.random() < 0.3:  # one mutual match missing: the all-played check
                a, b = r.sample(group, 2)
                res[a][b] = None
        return res

    def cell(self, res: tuple[int, int] | None, sep: str, mark: str, walkover: bool) -> str:
        r = self.r
        if res is None:
            return r.choice(["", "", "", " ", "3-1-0" if sep == "-" else "", "nie grano"
                             if sep not in "nie grano" else ""])
        a, b = res
        x = r.random()
        if x < 0.85:
            text = f"{a}{sep}{b}"
        elif x < 0.9:
            text = f" {a} {sep} {b} "
        elif x < 0.94:
            text = f"+{a}{sep}{b}"
        elif x < 0.97:
            text = f"0{a}{sep}{b}"
        else:
            text = f"{a}{sep}\t{b}"
        if walkover:
            y = r.random()
            if y < 0.6:
                text += mark
            elif y < 0.8:
                text = mark + text
            elif y < 0.9:
                text = mark + mark + text
            else:
                text = text.replace(sep, mark + sep, 1)
        return text

    def league(self, s: dict[str, str], n: int) -> tuple[list[list[str]], dict]:
        """Records of fields (without the header record)."""
        r = self.r
        sep = s["separator_wyniku"]
        mark = s["oznaczenie_walkowera"]
        names = self.names(n, s["kodowanie_znakow"])
        res = self.results(n, 0.6 if s["system_polski"] == "1" else 0.1)
        wo_rate = r.choice(self.wo_rates)
        starting = r.random() < self.starting
        ranking = r.random() < 0.4 or s["kryterium_rankingu"] == "1"
        records = []
        for t in range(n):
            rec = [names[t]]
            for c in range(n):
                if c == t:
                    rec.append(r.choice(["X", "x", "-", "", "—", "0-0"]))
                else:
                    rec.append(self.cell(res[t][c], sep, mark, r.random() < wo_rate))
            if t == n - 1 and not ranking and not starting and r.random() < 0.5:
                rec.pop()  # the last record may end before its own cell
            if ranking or starting:
                rank_hi = r.choice([5, 20, 150, 2000])
                rank = r.randint(0, rank_hi) if r.random() < 0.9 else -r.randint(1, rank_hi)
                rec.append(str(rank) if r.random() < 0.9 else r.choice(["", "x", "2.5"]))
            if starting:
                values = [r.randint(0, 3), r.choice([0, 0, -3, -1, 5, 100]), r.randint(0, 12),
                          r.randint(0, 12), r.randint(0, 2), r.choice([0, 0, 9, 11]), r.randint(0, 2)]
                values += [r.randint(0, 3) for _ in range(10)]
                take = r.randint(1, 17)
                for v in values[:take]:
                    rec.append(str(v) if r.random() < 0.9 else r.choice(["", "x", "2.5", "1e3"]))
                if r.random() < 0.2:
                    rec += ["ignorowane", "7"]
            records.append(rec)
        return records, {"res": res}

    # ------------------------------------------------------------ files
    def csv_text(self, records: list[list[str]], delim: str, header: bool, number: bool) -> str:
        r = self.r
        rows = []
        if header:
            rows.append(r.choice([["Drużyna"] + [str(i + 1) for i in range(len(records))],
                                  [], ["nagłówek"]]))
        for i, rec in enumerate(records):
            rows.append(([str(i + 1)] if number else []) + rec)
        if header and number and rows[0]:
            rows[0] = ["Lp."] + rows[0]

        def field(text: str) -> str:
            if delim in text or '"' in text or (text and r.random() < 0.05):
                return '"' + text.replace('"', '""') + '"'
            if text and r.random() < 0.01:
                # quotes that do not open a field, or text after a closing quote
                return r.choice([text[:1] + '"' + text[1:], '"' + text[:1] + '"' + text[1:]])
            return text

        newline = r.choice(["\n"] * 6 + ["\r\n", "\r"])
        text = newline.join(delim.join(field(f) for f in row) for row in rows)
        if rows and r.random() < 0.8:
            text += newline
        return text

    def quote_names(self, records, delim):
        r = self.r
        for rec in records:
            if rec and r.random() < 0.08:
                rec[0] = rec[0] + delim + " II" if r.random() < 0.5 else 'Klub "' + rec[0] + '"'


def build(g: Generator, case_id: str) -> Case:
    r = g.r
    s = g.settings()
    theme = r.choice([""] * 8 + ["polish", "walkover", "soviet", "ranking"])
    if theme == "polish":  # negative points, widened average and ratio columns
        for f in FLAGS:
            s[f] = "1" if f == "system_polski" else "0"
        s["punkty_za_zwyciestwo"] = "2"
        primary = r.choice(["srednia_punktow", "iloraz_punktow"])
        for p in ["liczba_punktow", "srednia_punktow", "iloraz_punktow"]:
            s[p] = "1" if p == primary else "0"
        s["wynik_jako_tabela_istotna"] = "1"
    elif theme == "walkover":
        g.wo_rates = [0.2, 0.4]
    elif theme == "soviet":
        for f in FLAGS:
            s[f] = "1" if f == "system_radziecki" else "0"
        s["limit_remisow"] = str(r.randint(0, 4))
        g.starting = 0.8
    elif theme == "ranking":
        s["kryterium_rankingu"] = "1"
        for f in FURTHER[:-1]:
            s[f] = r.choice("001")
    force = r.random() < 0.5
    if force:  # a forced tie is there for the head-to-head levels
        s["kryterium_meczow_bezposrednich"] = r.choice("1110")
        s["powtarzaj_kryterium_meczow_bezposrednich"] = r.choice("110")
        if r.random() < 0.5 and not theme:
            for p in ["liczba_punktow", "srednia_punktow", "iloraz_punktow"]:
                s[p] = "1" if p == "liczba_punktow" else "0"
        if r.random() < 0.4 and not theme:
            s["punkty_za_zwyciestwo"] = r.choice("23")
            for f in FLAGS:
                s[f] = "0"
    kind = r.random()
    if kind < 0.04:
        n = r.choice([0, 1])
    elif kind < 0.6:
        n = r.randint(2, 8)
    elif kind < 0.85:
        n = r.randint(9, 16)
    else:
        n = r.randint(17, 30)
    records, info = g.league(s, n)
    g.quote_names(records, s["separator_danych_w_pliku_csv_z_danymi"])
    header = s["pomin_1_linie_w_pliku_csv_z_danymi"] == "1"
    number = s["pomin_1_kolumne_w_pliku_csv_z_danymi"] == "1"
    args: list[str] = []
    files: dict[str, bytes] = {}
    note = []

    path = r.choice(["liga.csv"] * 6 + ["dane/okręgowa.csv", "Liga.CSV", "liga.csv.csv",
                                         "a-klasa 2024.csv", "bez_rozszerzenia"])
    if r.random() < 0.25 and n:
        ex = r.sample(range(1, n + 1), r.randint(1, min(3, n)))
        if r.random() < 0.1:
            ex.append(ex[0])  # listed twice
        text = ",".join(map(str, ex)) if r.random() < 0.8 else ", ".join(map(str, ex))
        args += ["--wykluczeni", text] if r.random() < 0.8 else [f"--wykluczeni={text}"]
        note.append(f"wykluczeni {text}")

    # Broken inputs: each must fail the same way in both.
    broken = r.random() < 0.18
    enc = s["kodowanie_znakow"]
    extra_bytes = None
    if broken:
        what = r.choice(["cell", "cell", "short", "blank_end", "blank_mid", "bytes", "encoding",
                         "delimiter", "separator", "excluded", "excluded_text", "number_col",
                         "no_file", "args", "unwritable", "tabele_file"])
        note.append("broken: " + what)
        if what == "cell" and n >= 2:
            t, c = r.sample(range(n), 2)
            sep = s["separator_wyniku"]
            records[t][c + 1] = r.choice([sep, f"a{sep}b", f"3{sep}x", f"3.5{sep}1", f"{sep}2",
                                          f"1 1{sep}0", f"1{sep}"])
        elif what == "short" and n >= 2:
            t = r.randrange(n - 1)
            del records[t][r.randint(1, n - 1):]
        elif what == "blank_end":
            s["pomin_1_kolumne_w_pliku_csv_z_danymi"] = r.choice("01")
            number = s["pomin_1_kolumne_w_pliku_csv_z_danymi"] == "1"
            extra_bytes = "blank_end"
        elif what == "blank_mid" and n >= 2:
            records.insert(r.randrange(1, n), [])
        elif what == "bytes":
            extra_bytes = "bytes"
        elif what == "encoding":
            s["kodowanie_znakow"] = r.choice(["nieznane", "koi8-r", "utf-16x"])
        elif what == "delimiter":
            s["separator_danych_w_pliku_csv_z_danymi"] = r.choice(["", ";;", "ab"])
        elif what == "separator":
            s["separator_wyniku"] = ""
        elif what == "excluded":
            bad = r.choice([n + 1, n + 5, 0, -1])
            args = ["--wykluczeni", f"1,{bad}" if n else str(bad)]
        elif what == "excluded_text":
            args = ["--wykluczeni", r.choice(["5,,18", "5,18,", "x", "", "1;2"])]
        elif what == "number_col":
            s["pomin_1_kolumne_w_pliku_csv_z_danymi"] = "1"
            number = True
            records.insert(r.randrange(0, n + 1), [])
        elif what == "no_file":
            path = "nie_ma.csv"
        elif what == "args":
            args = r.choice([["a.csv", "b.csv"], ["--nieznana", "liga.csv"], ["--wykluczeni"],
                             ["--help"], ["--", "-x.csv"], ["--wykluczeni", "1"]])
            path = None
        elif what == "unwritable":
            s["kodowanie_znakow"] = r.choice(["iso-8859-1", "ascii", "windows-1251", "iso-8859-2"])
            s["takie_samo_kodowanie_wynikowe"] = "1"
            for t_ in TABLES:
                s[t_] = r.choice("01")
            s["zapis_wyniku_do_pliku_txt"] = "1"
            s["zapis_wyniku_do_pliku_csv"] = "1"
            names = g.names(n, s["kodowanie_znakow"])
            for t_ in range(n):
                records[t_][0] = names[t_]
        elif what == "tabele_file":
            files["Tabele"] = b"to nie folder\n"

    # The settings file; now and then none, so the first start is checked.
    no_ini = r.random() < 0.08
    if not no_ini:
        files["punktomat.ini"] = g.settings_file(s)
    else:
        note.append("no punktomat.ini")
        s = {k: str(d) for _, k, _, d in reference.SETTINGS}
        header = number = False
    enc = s["kodowanie_znakow"]
    delim = s["separator_danych_w_pliku_csv_z_danymi"]

    def encode(records) -> bytes:
        text = g.csv_text(records, delim if len(delim) == 1 else ";", header, number)
        if extra_bytes == "blank_end":
            text = text.rstrip("\r\n") + "\n\n"
        codec = reference.ENCODINGS.get(enc, "utf-8")
        try:
            data = text.encode(codec)
        except UnicodeEncodeError:
            data = text.encode(codec, errors="replace")
        if enc == "utf-8-sig" and r.random() < 0.5:
            data = data[3:] if data.startswith(b"\xef\xbb\xbf") else data
        if extra_bytes == "bytes":
            bad = {"utf-8-sig": b"\xff", "utf-8": b"\xc3(", "ascii": b"\xe9", "windows-1250": b"\x81",
                   "windows-1251": b"\x98", "windows-1252": b"\x8d", "windows-1257": b"\xa1"}
            insert = bad.get(enc, b"\x81")
            pos = r.randrange(0, len(data) + 1)
            data = data[:pos] + insert + data[pos:]
        return data

    if path is not None:
        data = encode(records)
        if force and not broken and n >= 3:
            forced = force_tie(g, records, data, files.get("punktomat.ini"), n, encode)
            if forced:
                note.append(forced)
                data = encode(records)
        if path != "nie_ma.csv":
            files[path] = data
        args = args + [path]
    if r.random() < 0.15 and "Tabele" not in files:
        # old table files: replaced by a run, or left alone
        league = reference.league_name(path or "liga.csv")
        files[f"Tabele/{league}_standardowa.txt"] = b"stara tabela\n"
        files[f"Tabele/{league}_krzyzowa.csv"] = b"inny plik\n"
        files["Tabele/inna_liga_istotna.txt"] = "stara, ąę\n".encode("utf-8")
    if theme:
        note.insert(0, theme)
    return Case(case_id, args, files, "; ".join(note))


def force_tie(g: Generator, records: list[list[str]], data: bytes, ini: bytes | None,
              n: int, encode) -> str:
    """Give a group of teams equal season points through the starting points.

    Their mutual results stay as drawn, so the head-to-head mini-tables (and
    the levels below them) decide; returns a note, or "" when the league does
    not read.
    """
    r = g.r
    s = reference.settings_record(ini.decode("utf-8") if ini is not None else "")
    pattern = r.choice(["random", "nested", "nested", "pairs"])
    k = r.randint({"random": 3, "nested": 5, "pairs": 4}[pattern] if n >= 5 else 3, min(8, n))
    group = r.sample(range(n), k)
    sep = s["separator_wyniku"]
    if pattern == "nested" and k >= 5 and sep:
        # Level 0 leaves A, B, C level, level 1 leaves A, B level, level 2
        # hands them to the further criteria (under plain scoring).
        group = group[:5]
        a, b, c, d, e = group
        plan = {(a, b): (0, 0), (b, a): (0, 0), (a, c): (1, 0), (c, a): (0, 1),
                (b, c): (1, 0), (c, b): (0, 1), (d, a): (1, 0), (a, d): (0, 1),
                (e, a): (1, 0), (a, e): (0, 1), (d, b): (1, 0), (b, d): (0, 1),
                (e, b): (1, 0), (b, e): (0, 1), (c, d): (1, 0), (d, c): (0, 1),
                (c, e): (0, 0), (e, c): (0, 0), (d, e): (0, 0), (e, d): (0, 0)}
    elif pattern == "pairs" and k >= 4 and sep:
        # Two pairs above each other: two mini-tables at level 1.
        group = group[:4]
        a, b, c, d = group
        plan = {(x, y): (1, 0) for x in (a, b) for y in (c, d)}
        plan.update({(y, x): (0, 1) for x in (a, b) for y in (c, d)})
        plan.update({(a, b): (1, 1), (b, a): (2, 0), (c, d): (0, 0), (d, c): (1, 0)})
    else:
        plan = {}
    mark = s["oznaczenie_walkowera"]
    if mark and sep and r.random() < 0.5:
        # walkovers among the tied teams: the mini-table scores them too
        for x, y in [(x, y) for x in group for y in group if x != y]:
            if r.random() < 0.25:
                plan[(x, y)] = r.choice([(3, 0), (0, 3), (5, 0), (0, 0)]) + (mark,)
    for (x, y), result in plan.items():
        if len(records[x]) > y + 1:
            records[x][y + 1] = f"{result[0]}{sep}{result[1]}" + "".join(result[2:])
    if plan:
        data = encode(records)
    with tempfile.NamedTemporaryFile(suffix=".csv") as f:
        f.write(data)
        f.flush()
        try:
            lg = reference.read_league(s, f.name, [])
        except (reference.ReadError, reference.Undefined):
            return ""
    if lg.n != n:
        return ""
    points = lg.st["punkty"]
    target = max(points[t] for t in group) + r.choice([0, 0, 1, 5])
    for t in group:
        rec = records[t]
        while len(rec) < n + 4:
            rec.append("X" if len(rec) == n else "")
        start = reference.integer_text(rec[n + 3]) or 0
        rec[n + 3] = str(start + target - points[t])
    return f"forced tie ({pattern}) " + ",".join(str(t + 1) for t in sorted(group))


def materialise(case: Case, root: str) -> None:
    for rel, data in case.files.items():
        full = os.path.join(root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)


def defined(case: Case) -> bool:
    """False when the reference meets behaviour that is left open."""
    root = tempfile.mkdtemp(prefix="punktomat-gen-")
    cwd = os.getcwd()
    try:
        materialise(case, root)
        os.chdir(root)
        reference.main(case.args, io.BytesIO(), io.BytesIO())
        return True
    except reference.Undefined:
        return False
    finally:
        os.chdir(cwd)
        shutil.rmtree(root, ignore_errors=True)


def generate(seed: int = DEFAULT_SEED, count: int = DEFAULT_CASES) -> list[Case]:
    rng = random.Random(seed)
    cases = []
    for i in range(count):
        case_id = f"s{seed}-{i:04d}"
        for _ in range(50):
            case = build(Generator(random.Random(rng.getrandbits(64))), case_id)
            if defined(case):
                break
        else:
            raise RuntimeError(f"{case_id}: no defined case in 50 draws")
        cases.append(case)
    return cases


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=DEFAULT_SEED)
    ap.add_argument("--cases", type=int, default=DEFAULT_CASES)
    ap.add_argument("--out", required=True, help="folder to write one subfolder per case into")
    a = ap.parse_args()
    for case in generate(a.seed, a.cases):
        root = os.path.join(a.out, case.id)
        materialise(case, root)
        with open(os.path.join(root, "ARGS"), "w", encoding="utf-8") as f:
            f.write("\n".join(case.args) + "\n# " + case.note + "\n")


if __name__ == "__main__":
    main()
