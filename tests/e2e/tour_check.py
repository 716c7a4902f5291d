#!/usr/bin/env python3
"""The screen tour's pictures: waits on the window's picture, writes each
screen as PNG, and checks what a player must see. Every check reads the
stage picture (the window dump halved: the 960 x 640 window shows the
480 x 320 stage with each stage pixel as a square of four); boxes are stage
pixels, "left top right bottom", right and bottom exclusive, as tour_prep
prints the display's layout.

    tour_check.py wait WINDOW still [SECONDS]
        until the picture is shown (not blank) and at rest: less than
        REST_SHARE of its pixels changed between two looks a moment apart,
        twice running (torches and figures that move by themselves change
        fewer);
    tour_check.py wait WINDOW away REF.xwd LEFT TOP RIGHT BOTTOM [SECONDS]
        until more than half of the box differs from the dump REF;
    tour_check.py wait WINDOW colour RRGGBB COUNT [SECONDS]
        until at least COUNT pixels have the colour;
    tour_check.py wait WINDOW steady RRGGBB COUNT [SECONDS]
        until text of the colour stands still: at least COUNT pixels, and
        STEADY_SHARE of those of the colour, have had it in three looks
        running (rising text, and sparkles that turn, fall out);
      Each prints the seconds waited; exit 1 when the time (default 10 s)
      ran out.
    tour_check.py png DUMP.xwd BIG.png SMALL.png
    tour_check.py story RRGGBB DUMP.xwd...
        the story's text (pixels of its colour in every dump, taken a
        moment apart: what moves, as the victory's sparkles, is not text)
        is shown, and the top BAND_TOP and bottom BAND_BOTTOM rows hold
        none of it: the column lies inside the stage;
    tour_check.py panel DUMP.xwd LAYOUT
        the inventory panel is down with the item box open: the screen it
        leaves open (the item box's place, beside the paperdoll and above
        the backpack, less the box's name, text, statistics and picture) is
        background only, nothing of the floor under the panel;
    tour_check.py labels DUMP.xwd LAYOUT hud|inventory
        the help overlay's labels (text of LABEL_COLOUR): each meets the
        box of one control and of no other; over the display, each of the
        labelled controls has one label and the information box none.
"""
import os
import subprocess
import sys
import tempfile
import time

from xwd import read_xwd

REST_SHARE = 0.003
STEADY_SHARE = 0.6
POLL_SECONDS = 0.15
# Within a line the stories' font leaves six or seven pixels above its
# tallest letters and four or five below its lowest: text in these top and
# bottom bands means the column reaches past the stage.
BAND_TOP, BAND_BOTTOM = 6, 3
BACKGROUND = (0, 0, 0)
LABEL_COLOUR = (0xFF, 0xF0, 0x8C)
# A label's text box grown by this much (stage pixels, across and down)
# meets a control's box: the label's own dark plate around the text.
LABEL_REACH = (4, 2)
HUD_LABELLED = ["portrait", "map", "inventory", "menu", "spells", "potions"]
HUD_UNLABELLED = ["info"]
INVENTORY_CONTROLS = ["clothing", "backpack", "bin", "itembox", "spells", "potions", "portrait", "map",
                      "inventory", "menu"]


def stage(path):
    return read_xwd(path).halved()


def read_layout(path):
    boxes = {}
    with open(path) as f:
        for line in f:
            name, *numbers = line.split()
            boxes[name] = tuple(int(n) for n in numbers)
    # What the inventory panel leaves open: beside the paperdoll, above the
    # backpack, within the play frame; the item box lies there.
    boxes["itembox"] = (boxes["paperdoll"][2], boxes["play"][1], boxes["play"][2], boxes["backpack"][1])
    return boxes


def meets(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def changed(a, b, box=None):
    """How many pixels of the box (all of the picture without one) differ."""
    left, top, right, bottom = box or (0, 0, a.width, a.height)
    n = 0
    for y in range(max(top, 0), min(bottom, a.height)):
        ra, rb = a.rows[y], b.rows[y]
        if ra == rb:
            continue
        for x in range(max(left, 0), min(right, a.width)):
            if ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]:
                n += 1
    return n


def count_colour(p, colour, rows=None):
    c = bytes(colour)
    total = 0
    for y in rows if rows is not None else range(p.height):
        r = p.rows[y]
        total += sum(1 for x in range(0, len(r), 3) if r[x:x + 3] == c)
    return total


def colour_in_all(pictures, colour):
    """The points that have the colour in every picture."""
    c = bytes(colour)
    first, points = pictures[0], set()
    for y in range(first.height):
        rows = [p.rows[y] for p in pictures]
        if c not in rows[0]:
            continue
        for x in range(0, len(rows[0]), 3):
            if all(r[x:x + 3] == c for r in rows):
                points.add((x // 3, y))
    return points


def wait(window, mode, args):
    fd, path = tempfile.mkstemp(suffix=".xwd")
    os.close(fd)

    def look():
        with open(path, "wb") as f:
            subprocess.run(["xwd", "-id", window, "-silent"], stdout=f, check=True)
        return stage(path)

    try:
        if mode == "still":
            condition, seconds = None, args[0:1]
        elif mode == "away":
            ref = stage(args[0])
            box = tuple(int(v) for v in args[1:5])
            area = (box[2] - box[0]) * (box[3] - box[1])
            condition, seconds = (lambda p: changed(p, ref, box) > area / 2), args[5:6]
        elif mode == "colour":
            colour = tuple(bytes.fromhex(args[0]))
            least = int(args[1])
            condition, seconds = (lambda p: count_colour(p, colour) >= least), args[2:3]
        elif mode == "steady":
            colour = tuple(bytes.fromhex(args[0]))
            least = int(args[1])
            recent = []

            def condition(p):
                recent.append(p)
                del recent[:-3]
                if len(recent) < 3:
                    return False
                stayed = len(colour_in_all(recent, colour))
                return stayed >= least and stayed >= STEADY_SHARE * count_colour(p, colour)
            seconds = args[2:3]
        else:
            raise SystemExit(f"unknown wait: {mode}")
        limit = float(seconds[0]) if seconds else 10
        start = time.monotonic()
        last, calm = look(), 0
        while time.monotonic() - start < limit:
            if condition and condition(last):
                print(f"{time.monotonic() - start:.1f}")
                return 0
            time.sleep(POLL_SECONDS)
            now = look()
            if not condition:
                rest = not now.blank() and changed(now, last) < REST_SHARE * now.width * now.height
                calm = calm + 1 if rest else 0
                if calm >= 2:
                    print(f"{time.monotonic() - start:.1f}")
                    return 0
            last = now
        return 1
    finally:
        os.remove(path)


def story(pictures, colour):
    text = colour_in_all(pictures, tuple(bytes.fromhex(colour)))
    if len(text) < 500:
        return f"the story's text ({colour}) is not shown ({len(text)} pixels)"
    height = pictures[0].height
    top = sum(1 for _, y in text if y < BAND_TOP)
    bottom = sum(1 for _, y in text if y >= height - BAND_BOTTOM)
    if top or bottom:
        return (f"the story runs off the stage: {top} text pixels in the top {BAND_TOP} rows, "
                f"{bottom} in the bottom {BAND_BOTTOM}")
    return None


def panel(p, layout):
    left, top, right, bottom = layout["itembox"]
    own = [layout[k] for k in ("infoname", "infodesc", "infostats", "infoicon")]
    stray = []
    for y in range(top, bottom):
        for x in range(left, right):
            if any(b[0] <= x < b[2] and b[1] <= y < b[3] for b in own):
                continue
            if p.pixel(x, y) != BACKGROUND:
                stray.append((x, y))
    if stray:
        xs, ys = [s[0] for s in stray], [s[1] for s in stray]
        return (f"{len(stray)} pixels beside the closed inventory are not background, within "
                f"{min(xs)} {min(ys)} {max(xs) + 1} {max(ys) + 1}: a figure of the floor shows")
    return None


def label_boxes(p):
    """The boxes of the label texts: pixels of the label colour near each
    other (a word space, a line's height) are one label."""
    points = [(x, y) for y in range(p.height) for x in range(p.width) if p.pixel(x, y) == LABEL_COLOUR]
    seen, boxes = set(), []
    for start in points:
        if start in seen:
            continue
        seen.add(start)
        group, todo = [start], [start]
        while todo:
            x, y = todo.pop()
            for q in points:
                if q not in seen and abs(q[0] - x) <= 18 and abs(q[1] - y) <= 4:
                    seen.add(q)
                    group.append(q)
                    todo.append(q)
        xs, ys = [g[0] for g in group], [g[1] for g in group]
        boxes.append((min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    return sorted(boxes, key=lambda b: (b[1], b[0]))


def labels(p, layout, which):
    found = label_boxes(p)
    controls = HUD_LABELLED + HUD_UNLABELLED if which == "hud" else INVENTORY_CONTROLS
    faults, named = [], {c: [] for c in controls}
    for box in found:
        reach = (box[0] - LABEL_REACH[0], box[1] - LABEL_REACH[1], box[2] + LABEL_REACH[0],
                 box[3] + LABEL_REACH[1])
        met = [c for c in controls if meets(reach, layout[c])]
        # A cell's label meets the grid that holds the cell as well.
        met = [c for c in met if not any(o != c and contains(layout[c], layout[o]) for o in met)]
        where = " ".join(str(v) for v in box)
        if len(met) != 1:
            faults.append(f"the label at {where} meets {len(met)} controls ({', '.join(met) or 'none'})")
        else:
            named[met[0]].append(where)
    if which == "hud":
        if not found:
            faults.append("no label is shown")
        for c in HUD_LABELLED:
            if len(named[c]) != 1:
                faults.append(f"the {c} control has {len(named[c])} labels")
        for c in HUD_UNLABELLED:
            if named[c]:
                faults.append(f"a label lies on the {c} box, which has none: {', '.join(named[c])}")
    print(f"labels of the help over the {'display' if which == 'hud' else 'inventory'}: {len(found)}" +
          "".join(f"; {c} at {', '.join(w)}" for c, w in named.items() if w))
    return "; ".join(faults) or None


def contains(outer, inner):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def main(argv):
    command = argv[1]
    if command == "wait":
        return wait(argv[2], argv[3], argv[4:])
    if command == "png":
        picture = read_xwd(argv[2])
        picture.write_png(argv[3])
        picture.halved().write_png(argv[4])
        return 0
    if command == "story":
        fault = story([stage(path) for path in argv[3:]], argv[2])
    elif command == "panel":
        p = stage(argv[2])
        fault = panel(p, read_layout(argv[3]))
    elif command == "labels":
        fault = labels(stage(argv[2]), read_layout(argv[3]), argv[4])
    else:
        raise SystemExit(f"unknown command: {command}")
    if fault:
        print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
