#!/usr/bin/env python3
"""Fails when a generated file in data/ is not what its generator writes today: runs every
generator into a scratch folder and compares each file it wrote with the one in data/."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATORS = ["tools/content/districts.py", "tools/content/traffic.py", "tools/content/gen_gameplay_scene.py",
              "tools/scenes/mainmenu_scene.py", "tools/content/promo_icons.py",
              "tools/content/level_props.py", "tools/content/difficulty.py"]


def main():
    stale = []
    with tempfile.TemporaryDirectory() as scratch:
        for generator in GENERATORS:
            subprocess.run([sys.executable, os.path.join(ROOT, generator), scratch], check=True)
        for folder, _, names in os.walk(scratch):
            for name in names:
                written = os.path.join(folder, name)
                path = os.path.relpath(written, scratch)
                shipped = os.path.join(ROOT, "data", path)
                if not os.path.exists(shipped) or not filecmp.cmp(written, shipped, shallow=False):
                    stale.append(path)
    for path in stale:
        print("data/{}: not what its generator writes today; run the generators ({}) and commit the result"
              .format(path, ", ".join(GENERATORS)))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
