#!/usr/bin/python3
# The page's fonts cut down to the characters the text atlas bakes (the ranges listed in
# src/app/desktop/FontAtlas.cpp, read from there so the two never differ): a whole DejaVu font
# is some 700 KB of glyphs for scripts the game never shows, nearly a third of the download.
# The outlines kept are the font's own, so the atlas is baked from the same shapes; hinting and
# the layout tables go, as the atlas's rasteriser reads neither.
#   web-fonts.py FONT_ATLAS_CPP OUT_DIR FONT...
# Runs on Debian's Python, which has fontTools (python3-fonttools).
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def baked_code_points(atlas_source):
    with open(atlas_source, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"\branges\[\]\s*=\s*\{(.*?)\};", text, re.S)
    if not m:
        sys.exit(f"web-fonts: no `ranges[] = {{...}}` of baked characters in {atlas_source}")
    pair = r"\{\s*(0x[0-9A-Fa-f]+|\d+)\s*,\s*(0x[0-9A-Fa-f]+|\d+)\s*\}"
    pairs = re.findall(pair, m.group(1))
    # Every entry must be read: a range skipped here would be characters missing on the page.
    if not pairs or re.sub(pair, "", m.group(1)).replace(",", "").strip():
        sys.exit(f"web-fonts: the baked ranges of {atlas_source} cannot be read: {m.group(1)!r}")
    points = set()
    for first, count in pairs:
        first, count = int(first, 0), int(count, 0)
        points.update(range(first, first + count))
    return points


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: web-fonts.py FONT_ATLAS_CPP OUT_DIR FONT...")
    points = baked_code_points(sys.argv[1])
    out_dir = sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for font in sys.argv[3:]:
        options = subset.Options()
        options.hinting = False
        options.layout_features = []
        options.drop_tables += ["GPOS", "GSUB", "GDEF", "kern", "FFTM"]
        options.notdef_outline = True
        f = subset.load_font(font, options)
        had = set(f.getBestCmap())
        s = subset.Subsetter(options)
        s.populate(unicodes=sorted(points))
        s.subset(f)
        out = os.path.join(out_dir, os.path.basename(font))
        subset.save_font(f, out, options)
        # Every baked character the font has is still there, drawn from the same outline.
        kept = TTFont(out)
        cmap = kept.getBestCmap()
        lost = sorted(p for p in points & had if p not in cmap)
        if lost:
            sys.exit(f"web-fonts: {out} lost {', '.join(f'U+{p:04X}' for p in lost)}")
        orig = TTFont(font)
        orig_cmap, orig_glyf, kept_glyf = orig.getBestCmap(), orig["glyf"], kept["glyf"]
        for p in sorted(points & had):
            a = orig_glyf[orig_cmap[p]].getCoordinates(orig_glyf)[0]
            b = kept_glyf[cmap[p]].getCoordinates(kept_glyf)[0]
            if list(a) != list(b):
                sys.exit(f"web-fonts: U+{p:04X} of {out} is not the font's own outline")
        print(f"web-fonts: {out}: {os.path.getsize(font)} -> {os.path.getsize(out)} bytes, "
              f"{len(points & had)} characters")


if __name__ == "__main__":
    main()
