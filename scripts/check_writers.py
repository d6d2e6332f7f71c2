#!/usr/bin/env python3
"""Checks that every writer of a file in the programs is named in the table of
written files (model/sharedfiles.h, `kWrittenFiles`).

A writer is a product source file that writes a file itself: it calls
`WriteFileWhole`, `WriteArchiveWhole`, `QSaveFile`, a `SerializeFile` that
stores (mode 0 or 2), `CSharedShellFile::Update`, `QFile::copy`, or opens a
file (not an in-memory buffer) for writing. Each such file must be named in a
writer of the table, or be one of the ways of writing below, so that a new
writer cannot appear unnoticed. Every source file the table names must exist.

Usage: check_writers.py [--root DIR]; --self-test plants a writer in a copy of
a small tree and expects the check to find it. Exit status 1 on a violation.
"""

import argparse
import os
import re
import sys
import tempfile

# The ways of writing themselves (the table's header names them).
WAYS = {
    "platform/wholefile.cpp",
    "platform/archive.cpp",
    "model/fileaccess.cpp",
    "model/shell.cpp",
    "model/sharedshellfile.cpp",
}
SKIPPED_FOLDERS = {"tests", "benchmarks", "build", "cmake", "scripts", "resources", ".git", ".ci"}
TABLE = "model/sharedfiles.h"

WRITES = [
    re.compile(r"\bWriteFileWhole\s*\("),
    re.compile(r"\bWriteArchiveWhole\s*\("),
    re.compile(r"\bQSaveFile\b"),
    re.compile(r"\bSerializeFile\s*\([^;]*?,\s*[02]\s*[,)]"),
    re.compile(r"\.Update\s*\(\s*\w+\s*,\s*(?:true|false)\b"),
    re.compile(r"\bQFile::copy\s*\("),
]
OPEN_FOR_WRITING = re.compile(r"\b(\w+)\s*(?:\.|->)\s*open\s*\(\s*QIODevice::(?:WriteOnly|ReadWrite|Append)")


def table_files(root):
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        text = f.read()
    start = text.find("kWrittenFiles")
    return set(re.findall(r"[A-Za-z_]+(?:/[A-Za-z_]+)*\.cpp", text[start:])) if start >= 0 else set()


def writers(root):
    found = {}
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS]
        for name in files:
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(folder, name)
            relpath = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            code = "\n".join(line.split("//", 1)[0] for line in text.splitlines())
            hits = [m.group(0) for pattern in WRITES for m in pattern.finditer(code)]
            for m in OPEN_FOR_WRITING.finditer(code):
                if not re.search(r"\bQBuffer\s+" + re.escape(m.group(1)) + r"\b", code):
                    hits.append(m.group(0))
            if hits:
                found[relpath] = hits[0]
    return found


def check(root):
    named = table_files(root)
    problems = []
    for relpath, hit in sorted(writers(root).items()):
        if relpath not in named and relpath not in WAYS:
            problems.append(f"{relpath}: writes a file ({hit.strip()}) but is not named in {TABLE}")
    for relpath in sorted(named):
        if not os.path.isfile(os.path.join(root, relpath)):
            problems.append(f"{TABLE} names {relpath}, which does not exist")
    return problems


def self_test():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "model"))
        os.makedirs(os.path.join(root, "editor"))
        with open(os.path.join(root, TABLE), "w", encoding="utf-8") as f:
            f.write('inline constexpr X kWrittenFiles[] = {{"a", "b", false, "editor/known.cpp: F"}};\n')
        with open(os.path.join(root, "editor/known.cpp"), "w", encoding="utf-8") as f:
            f.write("bool F() { return WriteFileWhole(p, b); }\n")
        with open(os.path.join(root, "editor/buffer.cpp"), "w", encoding="utf-8") as f:
            f.write("void G() { QBuffer out(&b); out.open(QIODevice::WriteOnly); } // WriteFileWhole(\n")
        if check(root):
            return ["the self-test's tree without a stray writer fails: " + "; ".join(check(root))]
        with open(os.path.join(root, "editor/stray.cpp"), "w", encoding="utf-8") as f:
            f.write("void H() { QFile file(p); file.open(QIODevice::WriteOnly); }\n")
        found = check(root)
        if len(found) != 1 or "editor/stray.cpp" not in found[0]:
            return ["the planted writer editor/stray.cpp was not found: " + "; ".join(found)]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    problems = self_test() if args.self_test else check(os.path.abspath(args.root))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
