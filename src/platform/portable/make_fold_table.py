#!/usr/bin/env python3
"""Writes fold_table.inc, the portable backend's table for FoldForSearch: every character of the
basic plane that folds to something else, with what it folds to (0: nothing).

Run it again when the folding changes: python3 make_fold_table.py [--check]. With --check it
only compares the committed table with what it would write and exits 1 when they differ.
"""
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "fold_table.inc")

# Where letters of the Latin, Greek and Cyrillic scripts stand; only these lose their diacritics.
DECOMPOSED_RANGES = [
    (0x00C0, 0x024F), (0x1E00, 0x1EFF), (0x2C60, 0x2C7F), (0xA720, 0xA7FF), (0xAB30, 0xAB6F),
    (0x0370, 0x03FF), (0x1F00, 0x1FFF),
    (0x0400, 0x052F), (0x1C80, 0x1C8F), (0x2DE0, 0x2DFF), (0xA640, 0xA69F),
]
MARKS = range(0x0300, 0x0370)


def is_mark(c):
    return ord(c) in MARKS


def lower(c):
    low = c.lower()
    return low if len(low) == 1 else c  # one character for one, as the platform's mapping does


def fold(c):
    cp = ord(c)
    if cp in MARKS:
        return ""
    if any(lo <= cp <= hi for lo, hi in DECOMPOSED_RANGES):
        c = "".join(x for x in unicodedata.normalize("NFD", c) if not is_mark(x))
    out = "".join(lower(x) for x in c)
    return out.replace("\u03c2", "\u03c3")  # final sigma


def table():
    rows = []
    for cp in range(0x80, 0x10000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        c = chr(cp)
        f = fold(c)
        if f == c:
            continue
        if len(f) > 1:
            sys.exit("U+%04X folds to more than one character" % cp)
        rows.append((cp, ord(f) if f else 0))
    return rows


def text():
    lines = ["// Made by make_fold_table.py from Unicode %s; do not edit." % unicodedata.unidata_version]
    lines += ["{0x%04X, 0x%04X}," % row for row in table()]
    return "\n".join(lines) + "\n"


def main():
    new = text()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="ascii") as f:
            old = f.read()
        # Another Unicode version makes another first line; the rows are what must agree.
        if old.split("\n", 1)[1] != new.split("\n", 1)[1]:
            sys.exit("fold_table.inc differs from what make_fold_table.py makes now")
        return
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(new)


if __name__ == "__main__":
    main()
