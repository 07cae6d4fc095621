#!/usr/bin/env python3
"""Writes the manual's table of presets (docs/podrecznik.html, section 12) from data/regulaminy/*.ini.

Run after changing a preset; tests/app/presets_test.cpp checks that every preset's row is there as its file has it.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MANUAL = ROOT / "docs" / "podrecznik.html"
HEAD = "  <tr><th>Identyfikator</th><th>Nazwa i okres</th><th>Źródło</th><th>Uwagi</th></tr>\n"


def read_preset(path):
    """The keys of the file, section by section, as the program's settings reader sees a simple file."""
    sections, current = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key.strip().lower()] = value.strip()
    return sections


def row(p):
    info, criteria = p["Regulamin"], p.get("Kryteria", {})
    for text in info.values():
        if any(c in text for c in "<>&"):
            sys.exit(f"{info['id']}: a character the table would have to escape: {text}")
    order = criteria.get("kolejnosc_kryteriow", "") or "stała"
    mini = criteria.get("kolejnosc_minitabeli", "")
    small = f"Kolejność: <code>{order}</code>" + (f"; w minitabelce: <code>{mini}</code>" if mini else "")
    return (f"  <tr><td><code>{info['id']}</code></td><td>{info['nazwa']}<br><small>{info['obowiazuje']}</small></td>\n"
            f"  <td>{info['zrodlo']}</td><td>{info['uwagi']}<br><small>{small}</small></td></tr>\n")


def main():
    presets = [read_preset(f) for f in (ROOT / "data" / "regulaminy").glob("*.ini")]
    presets = sorted((p for p in presets if p.get("Regulamin", {}).get("id")), key=lambda p: p["Regulamin"]["id"])
    manual = MANUAL.read_text(encoding="utf-8")
    pattern = re.compile(re.escape(HEAD) + r".*?(?=</table>)", re.S)
    if len(pattern.findall(manual)) != 1:
        sys.exit("the manual's table of presets was not found once")
    manual = pattern.sub(lambda _: HEAD + "".join(row(p) for p in presets), manual)
    MANUAL.write_text(manual, encoding="utf-8")


if __name__ == "__main__":
    main()
