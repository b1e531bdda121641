#!/usr/bin/env python3
"""Writes data/layouts/districts/NAME.yaml: one layout per district the missions are played in,
each the town of city.py dressed as that place (district_themes.py). Run it with /usr/bin/python3
from anywhere after changing it; commit what it writes.

A level names its district in its mission block (`district:`); level N and level N + 20 share one.
A building lot that either of a district's levels uses (a pad on its roof, an enemy beside it, a
bay on it) keeps its building, so the landings, fights and drives of the levels stay as they were.
"""
import glob
import os
import sys

import yaml

import city
import district_themes
import yaml_out

LEVELS = os.path.join(yaml_out.ROOT, "data", "levels")
LOT = 7.5  # from a lot's centre to past its building's walls, with a margin


def positions(node, at=(0.0, 0.0, 0.0)):
    """The world positions of every object in a level file's object lists (rotations of parents
    left aside: the level files turn only leaves)."""
    out = []
    if isinstance(node, list):
        for item in node:
            out += positions(item, at)
    elif isinstance(node, dict):
        here = at
        p = (node.get("transform") or {}).get("position")
        if p:
            here = (at[0] + p[0], at[1] + p[1], at[2] + p[2])
            out.append(here)
        for key in ("children", "start", "objective", "cutscene", "objects"):
            if key in node:
                out += positions(node[key], here)
    return out


def levels_by_district():
    found = {}
    for path in sorted(glob.glob(os.path.join(LEVELS, "level*.yaml"))):
        with open(path) as f:
            level = yaml.safe_load(f)
        found.setdefault(level["mission"]["district"], []).append(positions(level))
    return found


def main():
    root = yaml_out.data_root(sys.argv)
    used = levels_by_district()
    for name, dress in district_themes.THEMES.items():
        spots = [p for level in used.get(name, []) for p in level]

        def needed(lot, spots=spots):
            return any(abs(x - lot[0]) < LOT and abs(z - lot[1]) < LOT for x, _, z in spots)
        yaml_out.write(root, "layouts/districts/{}.yaml".format(name), yaml_out.scene_text(
            ["The {} district. Written by tools/content/districts.py (its look in".format(name.replace("_", " ")),
             "district_themes.py); change those and run it again rather than editing this file."],
            [city.environment(dress, needed)]))


if __name__ == "__main__":
    main()
