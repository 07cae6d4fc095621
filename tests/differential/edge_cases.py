"""Hand-written cases that every run of the check includes.

Random leagues reach most rules; these make sure that the rare ones are there
whatever the seed: the command line's own errors, empty and tiny leagues,
unwritable output, 100 and more teams, keys beyond exact doubles, and the
worked examples of the documentation.  For the worked examples EXPECTED holds
the lines that the documentation prints (a "^" after the place: the line
beginnings it prints), so the reference itself is checked
against them before it is compared with the program.
"""

from __future__ import annotations

from generate import Case

def ini(values: dict[str, object]) -> bytes:
    """A settings file with the given keys (sections found from the key)."""
    import reference

    values = dict(values)

    by_section: dict[str, list[str]] = {}
    for section, key, _, _ in reference.SETTINGS:
        if key in values:
            by_section.setdefault(section, []).append(f"{key} = {values.pop(key)}")
    assert not values, values
    text = ""
    for section, lines in by_section.items():
        text += f"[{section}]\n" + "".join(line + "\n" for line in lines) + "\n"
    return text.encode("utf-8")


def league(names: list[str], results: dict[tuple[int, int], str], extra=None,
           delim: str = ";", diagonal: str = "X") -> bytes:
    rows = []
    for t, name in enumerate(names):
        fields = [name] + [diagonal if c == t else results.get((t, c), "")
                           for c in range(len(names))]
        fields += (extra or {}).get(t, [])
        rows.append(delim.join(fields))
    return ("\n".join(rows) + "\n").encode("utf-8")


ONLY_STANDARD = {"wynik_jako_tabela_istotna": 0, "wynik_jako_tabela_standardowa": 1,
                 "wynik_jako_tabela_pelna": 0, "wynik_jako_posortowana_tabela_krzyzowa": 0}

STANDARD_EXAMPLE = league(["Orzeł", "Sokół", "Polonia"], {
    (0, 1): "2-0", (0, 2): "1-1", (1, 0): "3-1", (1, 2): "0-0", (2, 0): "0-4", (2, 1): "2-2"})

ALFA4 = league(["Alfa", "Beta", "Gamma", "Delta"], {
    (0, 1): "2-0", (0, 2): "1-0", (0, 3): "3-0", (1, 0): "0-1", (1, 2): "3-1", (1, 3): "1-1",
    (2, 0): "1-1", (2, 1): "1-0", (2, 3): "2-0", (3, 0): "0-2", (3, 1): "0-2", (3, 2): "1-0"})
ALFA4_SETTINGS = {
    "liczba_punktow": 1, "srednia_punktow": 0, "iloraz_punktow": 0, "kryterium_meczow_bezposrednich": 1,
    "kryterium_meczow_bezposrednich_tylko_gdy_rozegrano_wszystkie": 1,
    "powtarzaj_kryterium_meczow_bezposrednich": 0,
    "kryterium_roznicy_bramek_w_minitabelce_dla_2": 1, "kryterium_roznicy_bramek_w_minitabelce_dla_3": 1,
    "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_2": 0,
    "kryterium_bramek_zdobytych_na_wyjezdzie_w_minitabelce_dla_3": 0,
    "kryterium_bramek_zdobytych_w_minitabelce_dla_2": 0, "kryterium_bramek_zdobytych_w_minitabelce_dla_3": 0,
    "kryterium_ilorazu_bramek": 0, "kryterium_roznicy_bramek": 1, "kryterium_bramek_zdobytych": 1,
    "kryterium_liczby_zwyciestw": 1, "kryterium_liczby_zwyciestw_na_wyjezdzie": 1, "kryterium_rankingu": 0,
    "kryterium_losowania": 0, "wynik_jako_tabela_istotna": 1, "wynik_jako_tabela_standardowa": 0,
    "wynik_jako_tabela_pelna": 0, "wynik_jako_posortowana_tabela_krzyzowa": 0}

ALFA3 = league(["Alfa", "Beta", "Gamma"], {
    (0, 1): "2-1", (0, 2): "0-0", (1, 0): "3-3", (1, 2): "3-0*", (2, 0): "0-4", (2, 1): "2-2"})

# (case id, where: "stdout" or a file, lines that must appear there in a row)
EXPECTED: dict[str, list[tuple[str, list[str]]]] = {
    "edge-example-standard": [
        ("stdout", ["", "liga",
                    "           M P BZ:BS Z—R—P",
                    " 1 Orzeł   4 7  8: 4 2—1—1",
                    " 2 Sokół   4 5  5: 5 1—2—1",
                    " 3 Polonia 4 3  3: 7 0—3—1"]),
        ("Tabele/liga_standardowa.csv", [
            "miejsce;drużyna;mecze;punkty;bramki zdobyte;bramki stracone;zwycięstwa;remisy;porażki",
            "1;Orzeł;4;7;8;4;2;1;1", "2;Sokół;4;5;5;5;1;2;1", "3;Polonia;4;3;3;7;0;3;1"]),
    ],
    "edge-example-essential": [
        ("stdout", ["         M  P RB BZ Z ZW  m p rb",
                    " 1 Alfa  6 16 +9 10 5  2",
                    " 2 Beta  6  7  0  6 2  1  2 3 +1",
                    " 3 Gamma 6  7 -1  5 2  0  2 3 -1",
                    " 4 Delta 6  4 -8  2 1  0"]),
        ("Tabele/liga_istotna.csv", [
            "miejsce;drużyna;mecze;punkty;różnica bramek;bramki zdobyte;zwycięstwa;zwycięstwa wyjazd;"
            "mb mecze;mb punkty;mb różnica bramek",
            "1;Alfa;6;16;9;10;5;2", "2;Beta;6;7;0;6;2;1;2;3;1", "3;Gamma;6;7;-1;5;2;0;2;3;-1",
            "4;Delta;6;4;-8;2;1;0"]),
    ],
    "edge-example-essential-average": [
        ("stdout^", ["         M  P   ŚP ", " 1 Alfa  6 16 2.667"]),
        ("Tabele/liga_istotna.csv^", ["miejsce;drużyna;mecze;punkty;średnia punktów",
                                       "1;Alfa;6;16;2.6666666666666665"]),
    ],
    "edge-example-full-cross": [
        ("stdout", ["                          dom          wyjazd",
                    "         M P BZ:BS Z—R—P  BZ:BS Z—R—P  BZ:BS Z—R—P",
                    " 1 Alfa  4 8  9: 4 2—2—0   2: 1 1—1—0   7: 3 1—1—0",
                    " 2 Beta  4 5  9: 7 1—2—1   6: 3 1—1—0   3: 4 0—1—1",
                    " 3 Gamma 4 2  2: 9 0—2—2   2: 6 0—1—1   0: 3 0—1—1"]),
        ("Tabele/liga_pełna.csv", ["1;Alfa;4;8;9;4;2;2;0;2;1;1;1;0;7;3;1;1;0",
                                   "2;Beta;4;5;9;7;1;2;1;6;3;1;1;0;3;4;0;1;1",
                                   "3;Gamma;4;2;2;9;0;2;2;2;6;0;1;1;0;3;0;1;1"]),
        ("stdout", ["", "liga", "", "    1   2   3  ", " 1  -  2-1 0-0 ", " 2 3-3  -  3-0*",
                    " 3 0-4 2-2  -  "]),
        ("Tabele/liga_krzyżowa.csv", ["gospodarz\\gość;Alfa;Beta;Gamma", "Alfa;;2-1;0-0",
                                      "Beta;3-3;;3-0*", "Gamma;0-4;2-2;"]),
    ],
    "edge-reader-errors": [
        ("stdout", ["Prawdopodobna lokalizacja błędu: komórka C2"]),
    ],
}


def edge_cases() -> list[Case]:
    cases: list[Case] = []

    def add(case_id: str, args: list[str], files: dict[str, bytes], note: str = "") -> None:
        cases.append(Case(case_id, args, files, note))

    add("edge-example-standard", ["liga.csv"],
        {"liga.csv": STANDARD_EXAMPLE, "punktomat.ini": ini(ONLY_STANDARD)}, "worked example, standard table")
    add("edge-example-essential", ["liga.csv"],
        {"liga.csv": ALFA4, "punktomat.ini": ini(ALFA4_SETTINGS)}, "worked example, essential table")
    add("edge-example-essential-average", ["liga.csv"],
        {"liga.csv": ALFA4, "punktomat.ini": ini({**ALFA4_SETTINGS, "liczba_punktow": 0,
                                                         "srednia_punktow": 1})},
        "worked example, essential table by points average")
    add("edge-example-full-cross", ["liga.csv"],
        {"liga.csv": ALFA3, "punktomat.ini": ini({
            "wynik_jako_tabela_istotna": 0, "wynik_jako_tabela_standardowa": 0, "wynik_jako_tabela_pelna": 1,
            "wynik_jako_posortowana_tabela_krzyzowa": 1})}, "worked example, full and cross tables")

    # The command line's own errors, and --help.
    for i, args in enumerate([["--help"], ["a.csv", "b.csv"], ["--nieznana", "liga.csv"],
                              ["--wykluczeni"], ["nie_ma.csv"], ["."], ["--", "--help"],
                              ["--wykluczeni=2", "--", "liga.csv"]]):
        add(f"edge-args-{i}", args, {"liga.csv": STANDARD_EXAMPLE}, "arguments")

    # Tiny leagues: no records, a header alone, one team, a league of an empty line.
    all_tables = {"wynik_jako_tabela_istotna": 1, "wynik_jako_tabela_standardowa": 1,
                  "wynik_jako_tabela_pelna": 1, "wynik_jako_posortowana_tabela_krzyzowa": 1}
    add("edge-empty-file", ["liga.csv"], {"liga.csv": b"", "punktomat.ini": ini(all_tables)})
    add("edge-header-only", ["liga.csv"], {"liga.csv": b"Druzyna;1;2\n", "punktomat.ini": ini({
        "pomin_1_linie_w_pliku_csv_z_danymi": 1, "srednia_punktow": 1, "liczba_punktow": 0, **all_tables})})
    add("edge-one-team", ["--wykluczeni", "1", "liga.csv"], {"liga.csv": b"Sam;X;5;1;3\n",
                                                           "punktomat.ini": ini(all_tables)})
    add("edge-blank-line-league", ["liga.csv"], {"liga.csv": b"\n", "punktomat.ini": ini(all_tables)})

    # Reader failures named in the documentation.
    for i, cell in enumerate(["-", "a-b", "3-x", " - ", "1__0-1", "_1-0", "1_-0"]):
        bad = league(["A", "B", "C"], {(0, 1): "1-0", (0, 2): "3-1-0", (1, 0): "3:1", (1, 2): cell,
                                      (2, 0): "", (2, 1): "2-2"})
        add("edge-reader-errors" + (f"-{i}" if i else ""), ["liga.csv"], {"liga.csv": bad})
    add("edge-blank-line-end", ["liga.csv"], {"liga.csv": STANDARD_EXAMPLE + b"\n"})
    add("edge-number-column-blank", ["liga.csv"], {"liga.csv": b"1;" + STANDARD_EXAMPLE.replace(b"\n", b"\n2;", 1)
                                                  + b"\n", "punktomat.ini": ini({
        "pomin_1_kolumne_w_pliku_csv_z_danymi": 1})})
    add("edge-empty-separator", ["liga.csv"], {"liga.csv": STANDARD_EXAMPLE, "punktomat.ini":
                                              b"[Oznaczenia]\nseparator_wyniku =\n"})
    add("edge-empty-separator-empty-first", ["liga.csv"], {"liga.csv": b"\n" + STANDARD_EXAMPLE, "punktomat.ini":
                                                          b"[Oznaczenia]\nseparator_wyniku =\n"})
    add("edge-empty-mark", ["liga.csv"], {"liga.csv": ALFA3.replace(b"3-0*", b"3-0"), "punktomat.ini":
                                         b"[Oznaczenia]\noznaczenie_walkowera =\n"
                                         b"[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n"})

    # Excluded teams: the last one, twice, out of range both ways, a bad text.
    for i, text in enumerate(["3", "1,1", "3,1", "4", "0", "-1", "5,,18", "2, 3", " 1 , 2 "]):
        add(f"edge-excluded-{i}", ["--wykluczeni", text, "liga.csv"], {"liga.csv": STANDARD_EXAMPLE},
            f"wykluczeni {text!r}")

    # Output that cannot be written: a file where the folder should be, an
    # encoding without the dash; old files must stay as they were.
    add("edge-tabele-is-file", ["liga.csv"], {"liga.csv": STANDARD_EXAMPLE, "Tabele": b"plik\n",
                                             "punktomat.ini": ini(all_tables)})
    add("edge-latin1-output", ["liga.csv"], {
        "liga.csv": STANDARD_EXAMPLE.decode("utf-8").replace("ł", "l").replace("ó", "o").encode("latin-1"),
        "punktomat.ini": ini({"kodowanie_znakow": "iso-8859-1", "takie_samo_kodowanie_wynikowe": 1,
                              **all_tables}),
        "Tabele/liga_standardowa.txt": b"stara\n", "Tabele/liga_istotna.csv": b"stara\n"})

    # 105 teams: three-digit place labels and cross-table columns.
    n = 105
    results = {(i, j): f"{(i * 7 + j * 3) % 4}-{(i + j * 5) % 3}" for i in range(n) for j in range(n)
               if i != j and (i + j) % 11}
    add("edge-105-teams", ["liga.csv"], {"liga.csv": league([f"Drużyna {i + 1}" for i in range(n)],
                                                            results),
                                         "punktomat.ini": ini(all_tables)})

    # Starting values far outside the key ranges (carries between criteria) and
    # keys longer than a double holds exactly.
    big = {0: ["3", "4", "8", "700", "10", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0",
               "0", "0"],
           1: ["3", "4", "8", "1200", "0", "1", "1", "1"],
           2: ["3", "4", "8", "0", "700", "1", "1", "1"]}
    add("edge-carries", ["liga.csv"], {
        "liga.csv": league(["A", "B", "C"], {}, big),
        "punktomat.ini": ini({"kryterium_meczow_bezposrednich": 0, "kryterium_ilorazu_bramek": 1,
                              "kryterium_roznicy_bramek": 1, "kryterium_bramek_zdobytych": 1,
                              "kryterium_liczby_zwyciestw": 1, "kryterium_liczby_zwyciestw_na_wyjezdzie": 1,
                              "kryterium_rankingu": 1})})
    wide = {t: [str(123456 + t % 2), "2", "6", "50", "40", "20", "0", "0"] + ["0"] * 7 + ["9"]
            for t in range(4)}
    add("edge-inexact-keys", ["liga.csv"], {
        "liga.csv": league(["A", "B", "C", "D"], {}, wide),
        "punktomat.ini": ini({"kryterium_meczow_bezposrednich": 0, "kryterium_ilorazu_bramek": 1,
                              "kryterium_roznicy_bramek": 1, "kryterium_bramek_zdobytych": 1,
                              "kryterium_liczby_zwyciestw": 1, "kryterium_liczby_zwyciestw_na_wyjezdzie": 1,
                              "kryterium_rankingu": 1})})

    # The normalised goal ratio is cut toward zero: A (1:2, 4999.5) and B
    # (4999:9999, 4999.0) are level on it, so B's wins put it first.
    ratio = {0: ["0", "1", "0", "1", "1"], 1: ["0", "1", "0", "0", "1"],
             2: ["0", "1", "0", "1", "2", "0"], 3: ["0", "1", "0", "4999", "9999", "3"]}
    add("edge-goal-ratio-truncation", ["liga.csv"], {
        "liga.csv": league(["L", "S", "A", "B"], {}, ratio),
        "punktomat.ini": ini({"kryterium_meczow_bezposrednich": 0, "kryterium_ilorazu_bramek": 1,
                              "kryterium_roznicy_bramek": 0, "kryterium_bramek_zdobytych": 0,
                              "kryterium_liczby_zwyciestw": 1, "kryterium_liczby_zwyciestw_na_wyjezdzie": 0})})

    # Soviet system: nine starting draws and the limit of ten.
    add("edge-soviet-limit", ["liga.csv"], {
        "liga.csv": league(["A", "B", "C"], {(0, 1): "1-1", (1, 0): "2-2", (0, 2): "0-0",
                                            (2, 0): "1-1", (1, 2): "3-3"},
                           {0: ["0", "9", "9", "0", "0", "0", "9", "0"]}),
        "punktomat.ini": ini({"punkty_za_zwyciestwo": 2, "system_radziecki": 1, "limit_remisow": 10})})

    # Three level teams at places 4 to 6: labels 4, blank, blank, then 7.
    names = ["A", "B", "C", "D", "E", "F", "G"]
    res = {(i, j): ("2-0" if i < j else "0-1") for i in range(7) for j in range(7) if i != j}
    for i in (3, 4, 5):
        for j in (3, 4, 5):
            if i != j:
                res[(i, j)] = "1-1"
    add("edge-ex-aequo-labels", ["liga.csv"], {"liga.csv": league(names, res),
                                               "punktomat.ini": ini(all_tables)})

    # Paths: a folder, a doubled and an upper-case ending, no ending, an empty
    # league name, a backslash, and a name too long for the table files.
    for i, path in enumerate(["dane/liga.csv.csv", "Liga.CSV", "liga", "x.c.csvsv.csv", ".csv",
                              "a\\b.csv", "x" * 240 + ".csv"]):
        add(f"edge-path-{i}", [path], {path: STANDARD_EXAMPLE, "punktomat.ini": ini(all_tables)})

    # Keys of excluded teams under the points average and ratio are cut toward
    # zero: X (41 points, 30 matches, excluded) gets -1966 like Y (-983 points
    # from 500 starting matches), so they tie and the goals decide.
    start = {0: ["0", "30", "41", "9", "0"], 1: ["0", "500", "-983", "1", "0"],
             2: ["0", "10", "5", "0", "0"]}
    for i, primary in enumerate(["srednia_punktow", "iloraz_punktow"]):
        add(f"edge-truncated-keys-{i}", ["--wykluczeni", "1", "liga.csv"], {
            "liga.csv": league(["X", "Y", "Z"], {}, start),
            "punktomat.ini": ini({"liczba_punktow": 0, "srednia_punktow": 0, "iloraz_punktow": 0,
                                   primary: 1, "punkty_za_zwyciestwo": 1})})

    # Quoting in the league file, settings with a byte-order mark, comments,
    # repeated keys and repaired values.
    add("edge-input-quoting", ["liga.csv"], {"liga.csv": (
        '"Klub ""Orzeł""";X;2-0;"1-1"\n"Sokół; II";3-1;X;0-0\nPol"onia;"0-4";2-2;X\n').encode("utf-8"),
        "punktomat.ini": ini(all_tables)})
    add("edge-settings-oddities", ["liga.csv"], {"liga.csv": STANDARD_EXAMPLE, "punktomat.ini": (
        "\ufeff[Kryteria]\n# komentarz\n; inny\nLICZBA_PUNKTOW : 0\nsrednia_punktow = abc\n"
        "srednia_punktow = 1\nkryterium_roznicy_bramek = 1_0\n[Tabele]\n"
        "wynik_jako_tabela_pelna = +0\n[Kryteria]\nkryterium_bramek_zdobytych = 0\n"
        "[Oznaczenia]\nseparator_wyniku = %%\n").encode("utf-8")})
    return cases
