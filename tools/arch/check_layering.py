#!/usr/bin/env python3
"""Checks every #include of the project's own headers against the table of allowed folder
dependencies in docs/architecture.md (the "| folder | may include |" table).

A file may include headers of its own folder and of the folders listed against it; a source folder
missing from the table is a problem too. Tests, benchmarks and tools may include anything. Exit 0
when every include is allowed, 1 otherwise with one "file:line: ..." line per include that is not."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOC = os.path.join(ROOT, "docs", "architecture.md")
SKIPPED = {"tests", "bench", "tools", "data", "docs", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder(path):
    """The unit of layering: engine/<lib> (engine/kits/<kit>), app/<part>, or a game folder."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "/".join(parts[:3]) if parts[1] == "kits" and len(parts) > 3 else "/".join(parts[:2])
    if parts[0] == "app" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def read_table(doc_text):
    rows = {}
    lines = doc_text.splitlines()
    try:
        start = lines.index("| folder | may include |")
    except ValueError:
        sys.exit(f"{DOC}: no \"| folder | may include |\" table")
    for line in lines[start + 2:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip("|").split("|")]
        name = cells[0].strip("`")
        rows[name] = {d.strip("`") for d in cells[1].replace(",", " ").split()} if len(cells) > 1 else set()
    return rows


def main():
    allowed = read_table(open(DOC, encoding="utf-8").read())
    problems = []
    tops = sorted(d for d in os.listdir(ROOT)
                  if os.path.isdir(os.path.join(ROOT, d)) and d not in SKIPPED and not d.startswith(("build", ".")))
    for top in tops:
        for directory, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), ROOT)
                own = folder(path)
                if own not in allowed:
                    problems.append(f"{path}:1: folder {own} is not in the layering table of docs/architecture.md")
                    continue
                text = open(os.path.join(ROOT, path), encoding="utf-8", errors="replace").read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    if not os.path.exists(os.path.join(ROOT, target)):
                        continue  # a generated header, or a system one written with quotes
                    other = folder(target)
                    if other != own and other not in allowed[own]:
                        line = text.count("\n", 0, match.start()) + 1
                        problems.append(f"{path}:{line}: {own} includes {target}, but may include only "
                                        f"{', '.join(sorted(allowed[own])) or 'its own folder'}")
    for p in problems:
        print(p)
    if problems:
        print("A dependency that is meant goes into the table of docs/architecture.md, in the same commit.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
