#!/usr/bin/env python3
"""Differential check: the program against the Python reference.

    python3 run.py PATH/TO/punktomat [--cases N] [--seed S] [--only ID] [--keep DIR]

For every generated case two scratch folders get the same starting files; the
program runs in one and reference.py in the other, with the same arguments.
Standard output, the exit status and every file of the folder afterwards
(punktomat.ini, Tabele/*, anything else) must be equal byte for byte.
Standard error is not compared: its wording is the program's own.

Without --cases and --seed it runs the fixed set, leaving out the cases listed
in KNOWN_DIFFERENCES.  Closes with "N passed, N failed" and exits 1 on any
difference.
"""

from __future__ import annotations

import argparse
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # CTest runs this from the source tree

import edge_cases  # noqa: E402
import generate  # noqa: E402
import reference  # noqa: E402

# Cases of the fixed set where the program is wrong and the reference follows
# the text; each is reported with a reproduction.  Empty: none known.
KNOWN_DIFFERENCES: dict[str, str] = {}


def snapshot(root: str) -> dict[str, bytes | None]:
    """Every file (bytes) and folder (None) below root."""
    out: dict[str, bytes | None] = {}
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        for d in dirnames:
            out[os.path.normpath(os.path.join(rel, d)) + "/"] = None
        for f in filenames:
            full = os.path.join(dirpath, f)
            with open(full, "rb") as fh:
                out[os.path.normpath(os.path.join(rel, f))] = fh.read()
    return out


def first_difference(a: bytes, b: bytes) -> str:
    la = a.split(b"\n")
    lb = b.split(b"\n")
    for i in range(max(len(la), len(lb))):
        x = la[i] if i < len(la) else None
        y = lb[i] if i < len(lb) else None
        if x != y:
            show = lambda v: "(none)" if v is None else repr(v.decode("utf-8", "backslashreplace"))
            return f"line {i + 1}: program {show(x)} / reference {show(y)}"
    return "same lines"


def run_differences(names: tuple[str, str], first: tuple, second: tuple) -> list[str]:
    """What two runs of one case did differently, a line each; a run is
    (exit status, stdout, files of snapshot()), named as in `names`."""
    (a, b), (a_status, a_out, a_files), (b_status, b_out, b_files) = names, first, second
    diffs = []
    if a_status != b_status:
        diffs.append(f"exit status: {a} {a_status} / {b} {b_status}")
    if a_out != b_out:
        diffs.append("stdout: " + first_difference(a_out, b_out))
    for name in sorted(set(a_files) | set(b_files)):
        if name not in a_files:
            diffs.append(f"{name}: only the {b} made it")
        elif name not in b_files:
            diffs.append(f"{name}: only the {a} made it")
        elif a_files[name] != b_files[name]:
            diffs.append(f"{name}: " + first_difference(a_files[name] or b"", b_files[name] or b""))
    return diffs


def run_program(exe: str, case: generate.Case, root: str) -> tuple[bytes, int]:
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    p = subprocess.run([exe] + case.args, cwd=root, env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return p.stdout, p.returncode


def run_reference(case: generate.Case, root: str) -> tuple[bytes, int]:
    out = io.BytesIO()
    cwd = os.getcwd()
    os.chdir(root)
    try:
        status = reference.main(list(case.args), out, io.BytesIO())
    finally:
        os.chdir(cwd)
    return out.getvalue(), status


def check_worked_examples(scratch: str) -> list[str]:
    """The reference must print what the documentation's worked examples print."""
    problems = []
    for case in edge_cases.edge_cases():
        if case.id not in edge_cases.EXPECTED:
            continue
        root = os.path.join(scratch, "example-" + case.id)
        os.makedirs(root)
        generate.materialise(case, root)
        out, _ = run_reference(case, root)
        for where, lines in edge_cases.EXPECTED[case.id]:
            prefix = where.endswith("^")
            where = where.rstrip("^")
            if where == "stdout":
                text = out.decode("utf-8")
            else:
                try:
                    with open(os.path.join(root, where), encoding="utf-8") as f:
                        text = f.read()
                except OSError:
                    text = ""
            have = text.split("\n")
            want = list(lines)
            if not any(len(have) >= i + len(want)
                       and all(h == w or (prefix and h.startswith(w))
                               for h, w in zip(have[i:i + len(want)], want))
                       for i in range(len(have))):
                problems.append(f"{case.id}: {where} lacks the worked example's lines {want!r}")
        shutil.rmtree(root, ignore_errors=True)
    return problems


def compare(exe: str, case: generate.Case, scratch: str, keep: str | None) -> list[str]:
    prog_root = os.path.join(scratch, case.id, "program")
    ref_root = os.path.join(scratch, case.id, "reference")
    for root in (prog_root, ref_root):
        os.makedirs(root)
        generate.materialise(case, root)
    prog_out, prog_status = run_program(exe, case, prog_root)
    ref_out, ref_status = run_reference(case, ref_root)
    diffs = run_differences(("program", "reference"), (prog_status, prog_out, snapshot(prog_root)),
                            (ref_status, ref_out, snapshot(ref_root)))
    if diffs and keep:
        shutil.copytree(os.path.join(scratch, case.id), os.path.join(keep, case.id),
                        dirs_exist_ok=True)
        with open(os.path.join(keep, case.id, "ARGS"), "w", encoding="utf-8") as f:
            f.write(" ".join(case.args) + "\n# " + case.note + "\n")
    shutil.rmtree(os.path.join(scratch, case.id), ignore_errors=True)
    return diffs


def main() -> int:
    ap = argparse.ArgumentParser(description="Compare punktomat with the Python reference.")
    ap.add_argument("program", help="path of the punktomat executable")
    ap.add_argument("--cases", type=int, help=f"number of cases (fixed set: {generate.DEFAULT_CASES})")
    ap.add_argument("--seed", type=int, help=f"generator seed (fixed set: {generate.DEFAULT_SEED})")
    ap.add_argument("--only", action="append", help="run only this case id (repeatable)")
    ap.add_argument("--keep", help="copy the folders of differing cases here")
    ap.add_argument("--packed-keys", action="store_true",
                    help="key ties as the text does (packed doubles) to list where the program "
                         "departs from it")
    a = ap.parse_args()

    exe = os.path.abspath(a.program)
    if not os.access(exe, os.X_OK):
        print(f"not an executable: {a.program}", file=sys.stderr)
        return 2
    fixed = a.cases is None and a.seed is None
    seed = generate.DEFAULT_SEED if a.seed is None else a.seed
    count = generate.DEFAULT_CASES if a.cases is None else a.cases

    start = time.monotonic()
    cases = edge_cases.edge_cases() + generate.generate(seed, count)
    reference.PACKED_KEYS = a.packed_keys
    if a.only:
        cases = [c for c in cases if c.id in a.only]
    passed = failed = skipped = 0
    with tempfile.TemporaryDirectory(prefix="punktomat-diff-") as scratch:
        for problem in check_worked_examples(scratch):
            failed += 1
            print(f"REFERENCE {problem}")
        for case in cases:
            if fixed and case.id in KNOWN_DIFFERENCES:
                skipped += 1
                continue
            try:
                diffs = compare(exe, case, scratch, a.keep)
            except reference.Undefined as e:
                diffs = [f"reference: left-open behaviour reached ({e})"]
            except subprocess.TimeoutExpired:
                diffs = ["program: timed out"]
            if diffs:
                failed += 1
                print(f"DIFF {case.id} [{' '.join(case.args)}] {case.note}")
                for d in diffs:
                    print(f"  {d}")
            else:
                passed += 1
    took = time.monotonic() - start
    print(f"differential: {len(cases)} cases, seed {seed}, {took:.1f} s"
          + (f", {skipped} known differences left out" if skipped else ""))
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
