#!/usr/bin/env python3
"""Copies a TrueType font under a new family name.

rename-font.py <source.ttf> <target.ttf> <family>

Every name the font is looked up by (family, full name, PostScript name, unique ID and the
typographic family) becomes <family>, and its style "Regular", so that the font registers under
exactly that one family with no style of its own. The outlines, metrics and weight are kept.
"""

import sys

from fontTools.ttLib import TTFont

# Name IDs: 1 family, 2 subfamily, 3 unique ID, 4 full name, 6 PostScript name,
# 16/17 typographic family and subfamily.
RENAMED = {1: None, 2: "Regular", 3: None, 4: None, 6: None, 16: None, 17: "Regular"}
# WWS family and subfamily and the variations PostScript prefix would name the old family.
DROPPED = (21, 22, 25)


def rename(source, target, family):
    font = TTFont(source)
    names = font["name"]
    for name_id in DROPPED:
        names.removeNames(nameID=name_id)
    scripts = {(record.platformID, record.platEncID, record.langID) for record in names.names}
    if not scripts:
        scripts = {(3, 1, 0x409)}
    for platform, encoding, language in sorted(scripts):
        for name_id, value in RENAMED.items():
            names.setName(value or family, name_id, platform, encoding, language)
    font.save(target)

    saved = TTFont(target)
    families = {record.toUnicode() for record in saved["name"].names if record.nameID in (1, 16)}
    if families != {family}:
        sys.exit(f"error: {target} still names the families {sorted(families)}")


def main(arguments):
    if len(arguments) != 3:
        sys.exit("usage: rename-font.py <source.ttf> <target.ttf> <family>")
    rename(*arguments)


if __name__ == "__main__":
    main(sys.argv[1:])
