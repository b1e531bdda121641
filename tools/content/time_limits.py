#!/usr/bin/env python3
"""Sets each mission's time limit (`time:` in data/levels/levelNN.yaml) from the scripted player's
clear time: the whole-game script (tests/e2e/campaign.txt) is played headless with several seeds,
each won mission logs "mission N won in T s of L s", and the slowest clear of each mission over the
seeds is divided by the share of the limit it may take. That share rises through the campaign, from
0.35 in mission 1 to 0.58 in mission 40, so the time pressure grows while the scripted player never
needs more than 60 % of any limit; a limit is rounded up to 10 s and is never under 90 s.

Run it from anywhere with /usr/bin/python3 after a build (build/release/mechform), and again after
a change that makes missions take longer; it prints the table. With --write it also rewrites the
`time:` lines; commit what it writes.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.path.join(ROOT, "build", "release", "mechform")
SCRIPT = os.path.join(ROOT, "tests", "e2e", "campaign.txt")
LEVELS = 40
SEEDS = (1, 2, 3, 4, 5)
FIRST_SHARE, LAST_SHARE = 0.35, 0.58
# Under a minute and a half a mission would open in its last minute, with the warning sounding.
FLOOR = 90
WON = re.compile(r"^mission (\d+) won in ([0-9.]+) s of")


def share(level):
    return FIRST_SHARE + (LAST_SHARE - FIRST_SHARE) * (level - 1) / (LEVELS - 1)


def limit_for(level, clear):
    return max(FLOOR, int(math.ceil(clear / share(level) / 10.0)) * 10)


def clear_times(seed):
    """Each mission's clear time in one whole-game run with this seed."""
    with tempfile.TemporaryDirectory() as user:
        run = subprocess.run([GAME, "--headless", "--seed", str(seed), "--user-dir", user, "--scene", "mainmenu_KT",
                              "--script", SCRIPT], cwd=ROOT, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit("the whole game did not pass with seed {}:\n{}".format(seed, run.stderr))
        times = {}
        with open(os.path.join(user, "mechform.log"), encoding="utf-8") as log:
            for line in log:
                m = WON.match(line)
                if m:
                    times[int(m.group(1))] = float(m.group(2))
    missing = sorted(set(range(1, LEVELS + 1)) - set(times))
    if missing:
        sys.exit("seed {}: no clear time for missions {}".format(seed, missing))
    return times


def write_limit(level, limit):
    path = os.path.join(ROOT, "data", "levels", "level{:02d}.yaml".format(level))
    with open(path, encoding="utf-8") as f:
        text = f.read()
    new, n = re.subn(r"^(  time: )\d+$", r"\g<1>{}".format(limit), text, count=1, flags=re.M)
    if n != 1:
        sys.exit("{}: no `time:` line in the mission block".format(path))
    if new != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(new)


def main():
    write = "--write" in sys.argv[1:]
    with ThreadPoolExecutor(len(SEEDS)) as pool:
        runs = list(pool.map(clear_times, SEEDS))
    print("| level | clear time (s) | limit (s) | clear/limit |")
    print("|---|---|---|---|")
    for level in range(1, LEVELS + 1):
        clear = max(run[level] for run in runs)
        limit = limit_for(level, clear)
        print("| {} | {:.1f} | {} | {:.2f} |".format(level, clear, limit, clear / limit))
        if write:
            write_limit(level, limit)


if __name__ == "__main__":
    main()
