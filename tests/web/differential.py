#!/usr/bin/env python3
"""The web edition against the desktop program, byte for byte.

    python3 differential.py build/punktomat build-web/punktomat.mjs

Runs the native program and the web edition's Node module (through serve.mjs,
one Node process for all cases) over the same cases: those of the differential
check (tests/differential, its fixed set), the real seasons of tests/data/leagues
in each of their layouts, and the sample league with every preset. Standard output, the exit
status and every file of the folder afterwards must be equal; a name outside
the web edition's collation table must be refused with its reason. Closes with
"N passed, N failed" and exits 1 on any difference.
"""

from __future__ import annotations

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "differential"))
sys.dont_write_bytecode = True

import edge_cases  # noqa: E402
import generate  # noqa: E402
from run import run_differences, run_program, snapshot  # noqa: E402


def season_cases() -> list[generate.Case]:
    """Every league file of tests/data/leagues with its settings, and the sample league."""
    cases = []
    leagues = os.path.join(root, "tests", "data", "leagues")
    for name in sorted(os.listdir(leagues)):
        if not name.endswith(".csv"):
            continue
        season = name.split(".")[0]
        files = {name: open(os.path.join(leagues, name), "rb").read()}
        ini = os.path.join(leagues, season + ".ini")
        if os.path.exists(ini):
            files["punktomat.ini"] = open(ini, "rb").read()
        cases.append(generate.Case(id="sezon-" + name, args=[name], files=files, note="a real season"))
    examples = os.path.join(root, "examples")
    cases.append(generate.Case(id="przyklad", args=["okregowa.csv"], note="the sample league", files={
        "okregowa.csv": open(os.path.join(examples, "okregowa.csv"), "rb").read(),
        "punktomat.ini": open(os.path.join(examples, "punktomat.ini"), "rb").read()}))
    # Every preset, on the sample league (the module has the presets inside).
    for name in sorted(os.listdir(os.path.join(root, "data", "regulaminy"))):
        if name.endswith(".ini"):
            preset = name[:-len(".ini")]
            cases.append(generate.Case(id="regulamin-" + preset, args=["--regulamin", preset, "okregowa.csv"],
                                       note="a preset", files=dict(cases[-1].files)))
    return cases


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    exe = os.path.abspath(sys.argv[1])
    module = os.path.abspath(sys.argv[2])
    cases = edge_cases.edge_cases() + generate.generate() + season_cases()
    start = time.monotonic()
    node = subprocess.Popen(["node", "--no-experimental-fetch", os.path.join(here, "serve.mjs"), module],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    passed = failed = 0
    with tempfile.TemporaryDirectory(prefix="punktomat-web-") as scratch:
        for case in cases:
            folder = os.path.join(scratch, case.id)
            os.makedirs(folder)
            generate.materialise(case, folder)
            native_out, native_status = run_program(exe, case, folder)
            native_files = snapshot(folder)
            shutil.rmtree(folder)
            request = {"files": {k: base64.b64encode(v).decode() for k, v in case.files.items()},
                       "args": list(case.args)}
            node.stdin.write(json.dumps(request) + "\n")
            node.stdin.flush()
            answer = json.loads(node.stdout.readline())
            web_out = base64.b64decode(answer["stdout"])
            web_files = {k: None if v is None else base64.b64decode(v) for k, v in answer["folder"].items()}
            web_files = {os.path.normpath(k.rstrip("/")) + ("/" if k.endswith("/") else ""): v
                         for k, v in web_files.items()}
            diffs = run_differences(("web edition", "native program"), (answer["status"], web_out, web_files),
                                    (native_status, native_out, native_files))
            if diffs:
                failed += 1
                print(f"DIFF {case.id} [{' '.join(case.args)}] {case.note}")
                for d in diffs:
                    print(f"  {d}")
                web_err = base64.b64decode(answer["stderr"]).decode("utf-8", "backslashreplace").strip()
                if web_err:
                    print("  web edition's standard error: " + web_err.splitlines()[-1])
            else:
                passed += 1
    # By design: a name the web edition's collation table lacks is refused
    # with its reason, where the desktop orders it.
    refused = "Kolejka;Data;Gospodarz;Gość;Wynik\n1;2024-08-01;Wisła;武漢;1-0\n1;2024-08-01;Łódź;Wisła;2-2\n"
    node.stdin.write(json.dumps({"files": {"lista.csv": base64.b64encode(refused.encode()).decode()},
                                 "args": ["lista.csv"]}) + "\n")
    node.stdin.flush()
    answer = json.loads(node.stdout.readline())
    reason = base64.b64decode(answer["stderr"]).decode("utf-8", "backslashreplace")
    if (answer["status"] != 2 or "U+6B66" not in reason or "alfabetycznie" not in reason
            or "Nieoczekiwany" in reason):
        failed += 1
        print(f"DIFF refused name: web status {answer['status']}, standard error {reason!r}")
    else:
        passed += 1
    node.stdin.close()
    node.wait()
    print(f"web differential: {len(cases)} cases, {time.monotonic() - start:.1f} s")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
