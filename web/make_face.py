#!/usr/bin/python3
"""Cuts the labels' face down to the characters of the game's captions and renames it.

Usage: make_face.py FONT COPYRIGHT OUT.woff2 OUT_LICENCE CAPTIONS_COMMAND...

CAPTIONS_COMMAND prints every text the labels and the button can show. The face keeps the
glyphs of those characters and nothing else. The SIL Open Font License reserves the name
"Lato" for the unmodified font, so the cut one names itself "Grevo Labels"; its copyright and
licence entries stay as they are, and OUT_LICENCE is the font's COPYRIGHT file (with the
licence) after a note of what was changed.
"""
import logging
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Grevo Labels"
POSTSCRIPT = "GrevoLabels-BlackItalic"

# The name table's entries that name the font, by name id.
NAMES = {
    1: FAMILY + " Black",
    3: POSTSCRIPT + ";Grevo",
    4: FAMILY + " Black Italic",
    6: POSTSCRIPT,
    10: "The characters of Grevo's captions, cut from Lato Black Italic.",
    16: FAMILY,
}


NOTE = """Grevo Labels is Lato Black Italic by Lukasz Dziedzic, from Debian's fonts-lato, cut
down to the characters of Grevo's captions and renamed, since the SIL Open Font License below
reserves the name "Lato" for the unmodified font. It is under that licence, as Lato is.

"""


def main(font_path, copyright_path, out_path, licence_path, command):
    captions = subprocess.run(command, check=True, capture_output=True, text=True,
                              encoding="utf-8").stdout
    characters = set(captions) - {"\n"}
    # fontTools warns about Lato's creation date, which it reads in the wrong epoch; harmless.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.hinting = False
    options.name_IDs = ["*"]
    # The original dates stay, so that every build makes the same file.
    font = TTFont(font_path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters)))
    subsetter.subset(font)
    missing = [c for c in sorted(characters) if ord(c) not in font.getBestCmap()]
    if missing:
        sys.exit(f"make_face.py: {font_path} has no glyph for {''.join(missing)!r}")
    table = font["name"]
    for record in list(table.names):
        if record.nameID in NAMES:
            table.setName(NAMES[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
    font.flavor = "woff2"
    font.save(out_path)
    with open(copyright_path, encoding="utf-8") as original:
        text = original.read()
    with open(licence_path, "w", encoding="utf-8") as licence:
        licence.write(NOTE + text)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:5], sys.argv[5:])
