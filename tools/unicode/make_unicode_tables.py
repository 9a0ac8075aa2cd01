#!/usr/bin/env python3
"""Writes platform/base/unicode_tables.inc, the character data the core reads text with (not part of
the build: the written file is kept in the repository, so a build needs no Python).

  make_unicode_tables.py [UCD_FOLDER] [OUTPUT]

UCD_FOLDER is a copy of the Unicode Character Database (default /usr/share/unicode, Debian's
unicode-data package): UnicodeData.txt, auxiliary/GraphemeBreakProperty.txt and
emoji/emoji-data.txt are read. OUTPUT defaults to platform/base/unicode_tables.inc beside this
tool's folder.

The table splits the code space into runs of characters alike in two ways, each run from its first
code point to the next run's first:
  - its grapheme cluster break class, with Extended_Pictographic as a class of its own (no
    character of that property has a break class other than Other);
  - how it looks in a short line of text (unicode_text.hpp, Look): a blank, a mark of no width
    of its own, a joiner, a format or control character, a character no reader can tell
    (unassigned, private use, the replacement characters), or a visible one.
A Hangul syllable is LV or LVT by its position in the syllable block, so the block is one run
(class lv) and the reader works the two apart; this tool checks that the data agrees.
"""

import os
import re
import sys

BREAK = ["other", "cr", "lf", "control", "extend", "zwj", "regionalIndicator", "prepend", "spacingMark",
         "l", "v", "t", "lv", "lvt", "extendedPictographic"]
BREAK_NAMES = {"Other": "other", "CR": "cr", "LF": "lf", "Control": "control", "Extend": "extend", "ZWJ": "zwj",
               "Regional_Indicator": "regionalIndicator", "Prepend": "prepend", "SpacingMark": "spacingMark",
               "L": "l", "V": "v", "T": "t", "LV": "lv", "LVT": "lvt"}
LOOK = ["visible", "blank", "mark", "joiner", "format", "control", "unreadable"]

# Letters and symbols that show as a blank without being Unicode spaces: the Hangul fillers and the
# blank Braille pattern.
SHOWN_BLANK = {0x115F, 0x1160, 0x3164, 0xFFA0, 0x2800}
JOINERS = {0x200C, 0x200D}
# The replacement characters: what a program shows for a character it could not read.
REPLACEMENT = {0xFFFC, 0xFFFD}
HANGUL_FIRST, HANGUL_LAST = 0xAC00, 0xD7A3
MAX = 0x10FFFF


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [part.strip() for part in line.split(";")]


def code_range(text):
    first, _, last = text.partition("..")
    return int(first, 16), int(last or first, 16)


def general_categories(ucd):
    category = ["Cn"] * (MAX + 1)
    first_of_range = None
    for fields in data_lines(os.path.join(ucd, "UnicodeData.txt")):
        cp, name, cat = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first_of_range = cp
            continue
        if name.endswith(", Last>"):
            for c in range(first_of_range, cp + 1):
                category[c] = cat
            first_of_range = None
            continue
        category[cp] = cat
    return category


def unicode_version(ucd):
    with open(os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt"), encoding="utf-8") as f:
        match = re.match(r"#\s*GraphemeBreakProperty-(\d+\.\d+\.\d+)\.txt", f.readline())
    if not match:
        sys.exit("GraphemeBreakProperty.txt carries no version on its first line")
    return match.group(1)


def look_of(cp, cat):
    if cp in SHOWN_BLANK or cat == "Zs":
        return "blank"
    if cp in JOINERS:
        return "joiner"
    if cat == "Cc":
        return "control"
    if cat in ("Cf", "Zl", "Zp"):
        return "format"
    if cat in ("Mn", "Me"):
        return "mark"
    if cat in ("Cn", "Co", "Cs") or cp in REPLACEMENT:
        return "unreadable"
    return "visible"


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "platform", "base",
                                                                  "unicode_tables.inc")
    version = unicode_version(ucd)
    category = general_categories(ucd)

    brk = ["other"] * (MAX + 1)
    for fields in data_lines(os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt")):
        first, last = code_range(fields[0])
        for c in range(first, last + 1):
            brk[c] = BREAK_NAMES[fields[1]]
    for c in range(HANGUL_FIRST, HANGUL_LAST + 1):
        expected = "lv" if (c - HANGUL_FIRST) % 28 == 0 else "lvt"
        if brk[c] != expected:
            sys.exit(f"U+{c:04X}: the data says {brk[c]}, the syllable's position {expected}")
        brk[c] = "lv"
    for fields in data_lines(os.path.join(ucd, "emoji", "emoji-data.txt")):
        if fields[1] != "Extended_Pictographic":
            continue
        first, last = code_range(fields[0])
        for c in range(first, last + 1):
            if brk[c] != "other":
                sys.exit(f"U+{c:04X} is Extended_Pictographic and of break class {brk[c]}")
            brk[c] = "extendedPictographic"

    runs = []
    for c in range(MAX + 1):
        key = (BREAK.index(brk[c]), LOOK.index(look_of(c, category[c])))
        if not runs or runs[-1][1] != key:
            runs.append((c, key))

    lines = [
        "// Generated by tools/unicode/make_unicode_tables.py from the Unicode Character Database",
        f"// {version}; do not edit. Included by unicode_text.cpp only.",
        "//",
        "// Runs of alike characters, sorted: each entry is its run's first code point << 8, its",
        "// grapheme break class << 4 and its look; a run ends where the next begins. The Hangul",
        "// syllables are one run of class lv (LV or LVT by position).",
        "",
    ]
    for i, name in enumerate(BREAK):
        lines.append(f"static_assert(static_cast<int>(GraphemeBreak::{name}) == {i});")
    for i, name in enumerate(LOOK):
        lines.append(f"static_assert(static_cast<int>(Look::{name}) == {i});")
    lines.append("")
    lines.append(f"constexpr std::uint32_t kRuns[{len(runs)}] = {{")
    row = []
    for first, (b, l) in runs:
        row.append(f"0x{(first << 8) | (b << 4) | l:08X}u,")
        if len(row) == 8:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{os.path.normpath(output)}: {len(runs)} runs, Unicode {version}")


if __name__ == "__main__":
    main()
