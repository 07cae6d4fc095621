#!/usr/bin/env python3
"""The JSON document of a run (--json): valid against docs/punktomat.schema.json
and holding the same values as the run's CSV files.

    json_document_test.py PUNKTOMAT SOURCE_DIR

Exit 0 when every case passes, 1 on a failure, 77 (skipped) without python3-jsonschema.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed")
    sys.exit(77)

PROGRAM, SOURCE = sys.argv[1], sys.argv[2]

# Sokół and Polonia level in everything (ex aequo), a walkover and a missing match.
TIES = ("Orzeł;;2-0;2-0;3-0*\n"
        "Sokół;1-2;;0-0;1-1\n"
        "Polonia;1-2;0-0;;1-1\n"
        "KS Łódź & Syn;;1-1;1-1;\n")

ALL_TABLES = ("[Tabele]\nwynik_jako_posortowana_tabela_krzyzowa = 1\n"
              "[Kryteria]\nkryterium_ilorazu_bramek = 1\n")

CASES = [
    # name, league file text or source path, settings, arguments
    ("sample", os.path.join(SOURCE, "examples", "okregowa.csv"), ALL_TABLES, []),
    ("match list", os.path.join(SOURCE, "tests", "data", "leagues", "eng-2011-12.mecze.csv"), "", []),
    ("ties", TIES, ALL_TABLES, ["--wyjasnij"]),
    ("setting", TIES, "[Tabele]\nzapis_wyniku_do_pliku_json = 1\n", []),
    # Goal difference before the head-to-head: the steps taken before any mini-table.
    ("criteria before head-to-head", os.path.join(SOURCE, "tests", "data", "leagues", "eng-2011-12.mecze.csv"),
     "[Kryteria]\nkolejnosc_kryteriow = roznica_bramek, bramki_zdobyte, mecze_bezposrednie\n", ["--wyjasnij"]),
]


def csv_records(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return list(csv.reader(io.StringIO(f.read()), delimiter=";"))


def csv_text(cell):
    """A JSON cell as the CSV file writes it."""
    if cell is None:
        return ""
    if isinstance(cell, dict) and "place" in cell:
        return "  " if cell["ex_aequo"] else str(cell["place"])
    if isinstance(cell, dict):
        return f"{cell['home']}-{cell['away']}" + ("*" if cell["walkover"] else "")
    if isinstance(cell, float):
        return repr(cell)
    return str(cell)


def check(name, league, settings, args, validator, failures):
    work = tempfile.mkdtemp(prefix="punktomat-json-")
    try:
        path = os.path.join(work, "liga.csv")
        if os.path.isfile(league):
            shutil.copy(league, path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(league)
        with open(os.path.join(work, "punktomat.ini"), "w", encoding="utf-8") as f:
            f.write(settings)
        flag = [] if "zapis_wyniku_do_pliku_json" in settings else ["--json"]
        run = subprocess.run([PROGRAM, *flag, *args, "liga.csv"], cwd=work, capture_output=True,
                             env=dict(os.environ, LANG="C.UTF-8"))
        if run.returncode != 0:
            failures.append(f"{name}: exit {run.returncode}: {run.stderr.decode()}")
            return
        with open(os.path.join(work, "Tabele", "liga.json"), encoding="utf-8") as f:
            doc = json.load(f)
        for error in validator.iter_errors(doc):
            failures.append(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        if doc["league"] != "liga" or not doc["tables"]:
            failures.append(f"{name}: no league name or no tables")
        # Every table holds the values of its CSV file: same heads, same cells.
        for table in doc["tables"]:
            records = csv_records(os.path.join(work, "Tabele", f"liga_{table['kind']}.csv"))
            cross = table["kind"] == "krzyżowa"
            columns = table["columns"][1:] if cross else table["columns"]
            if [c["csv_header"] for c in columns] != records[0]:
                failures.append(f"{name}: {table['kind']}: heads differ from the CSV file")
            rows = [[csv_text(c) for c in (r[1:] if cross else r)] for r in table["rows"]]
            # The CSV file leaves out the empty end of a short row.
            for got, want in zip(rows, records[1:]):
                if got[:len(want)] != want or any(got[len(want):]):
                    failures.append(f"{name}: {table['kind']}: row {got} is {want} in the CSV file")
                    break
            if len(rows) != len(records) - 1:
                failures.append(f"{name}: {table['kind']}: {len(rows)} rows, CSV {len(records) - 1}")
        explanation = doc["explanation"]
        if ("--wyjasnij" in args) != (explanation is not None):
            failures.append(f"{name}: explanation present: {explanation is not None}")
        if name == "ties":
            groups = explanation["groups"]
            # Three teams on 4 points; the goal ratio puts KS second, nothing parts the other two.
            if [(g["first_place"], g["last_place"], sorted(g["teams"])) for g in groups] != [
                    (2, 4, ["KS Łódź & Syn", "Polonia", "Sokół"])]:
                failures.append(f"{name}: tie groups {groups}")
            last = groups[0]["steps"][-1]
            if last["rounds"][0]["criterion"] != "iloraz_bramek" or last["ex_aequo"] != [["Polonia", "Sokół"]]:
                failures.append(f"{name}: last step {last}")
            standard = next(t for t in doc["tables"] if t["kind"] == "standardowa")
            if [r[0] for r in standard["rows"]][2:4] != [{"place": 3, "ex_aequo": False},
                                                         {"place": 4, "ex_aequo": True}]:
                failures.append(f"{name}: places {[r[0] for r in standard['rows']]}")
            cross = next(t for t in doc["tables"] if t["kind"] == "krzyżowa")
            if {"home": 3, "away": 0, "walkover": True} not in cross["rows"][0]:
                failures.append(f"{name}: no walkover in the cross table's first row")
    finally:
        shutil.rmtree(work)


def main():
    with open(os.path.join(SOURCE, "docs", "punktomat.schema.json"), encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = []
    for case in CASES:
        check(*case, validator, failures)
    for f in failures:
        print(f)
    print(f"{len(CASES)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
