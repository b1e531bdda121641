#!/usr/bin/env python3
"""The difficulty curve of the forty missions, and the enemies' fighting values that follow from it.

`curve(level)` is the one table: how many enemies a level holds at least, and how much their health,
accuracy (the spread of their shots), rate of fire, damage and sentry range rise from the first
mission to the last. This script writes the values it gives into the `set:` map of every enemy in
data/levels/levelNN.yaml, leaving every other line of those files as it stands, and fails, naming
the file, when a level holds fewer enemies than the curve asks for (the enemies themselves, their
places and the order they wake in are the level's own).

Run it with /usr/bin/python3 from anywhere after changing the curve or an enemy; commit what it
writes. `--table` prints the curve as the README's table instead.
"""
import math
import os
import re
import sys

import yaml

from yaml_out import ROOT, num

LEVELS = range(1, 41)
FLYING = {6, 8, 10, 12, 15, 18, 20, 26, 28, 30, 32, 35, 38, 40}
TIGER = {1, 5, 11, 14, 17, 23, 27, 33, 39}
CAR = {3, 7, 13, 19, 21, 24, 29, 36}  # driving missions: no enemies to fight, only armed traffic

# What each enemy template fires and how (the templates' own values, which the curve scales): the
# object holding its gun, the shot template whose damage the level sets, the sentry behaviour, and
# its spread (degrees), fire interval (s), shot damage and health, and the coins its kill pays
# unless the level sets them.
KINDS = {
    "soldier": ("Gun", "EnemyBullet", "enemywatch", 3.5, 0.45, 30, 300, 150),
    "drone": ("Gun", "EnemyBullet", "enemywatch1", 4, 0.3, 30, 200, 120),
    "air_drone": ("Gun", "EnemyBullet", "enemywatch1", 4, 0.3, 30, 200, 120),
    "tank": ("Cannon", "CannonShell", "enemywatch", 1.5, 2.2, 60, 600, 300),
    "emplacement": ("Turret/Gun", "EnemyBullet", "trafficwatch", 3, 0.25, 30, 450, 200),
    "roof_gun": ("Turret/Gun", "EnemyBullet", "trafficwatch", 3, 0.25, 30, 450, 200),
    "gunship": ("Gun", "EnemyBullet", "enemywatch1", 4, 0.18, 30, 700, 300),
}

# The coin goal of a level: every kill's reward (an extra enemy pays nothing) and this many of the
# sixteen coins every level lays out (tools/content/level_props.py), so that a player who fights
# and picks up most of the coins makes it, and one who only fights does not.
COIN_VALUE = 100
COINS_TO_COLLECT = 10

# The bodies meet the same curve differently: the tiger has to close to a few metres to strike, so
# what it meets shoots wider and softer; the flying car is a fast target that hits back from range.
BODY = {"robot": (1.0, 1.0), "tiger": (1.3, 0.5), "flyingcar": (1.0, 0.85)}  # spread ×, damage ×


def body(level):
    return "flyingcar" if level in FLYING else "tiger" if level in TIGER else "robot"


def curve(level):
    """The curve at `level`: the fewest enemies it holds, and the factors on the templates' health,
    spread, fire interval and damage, and the sentries' range in metres."""
    t = (level - 1) / 39
    enemies = 1 + (level - 1) // 10 if level in FLYING else 3 + (level - 1) // 8
    return {"enemies": enemies, "health": 1 + 0.5 * t, "spread": 1.33 - 0.75 * t,
            "interval": 1.2 - 0.4 * t, "damage": 0.8 + 0.6 * t, "range": round(50 + 20 * t)}


def stats(level, kind):
    """The `set:` entries of an enemy of `kind` in `level`, in the order the level files keep them."""
    gun, shot, watch, spread, interval, damage, health, _ = KINDS[kind]
    c = curve(level)
    spread_x, damage_x = BODY[body(level)]
    return {gun + "#Launcher.spread": round(spread * c["spread"] * spread_x, 2),
            gun + "#Launcher.fireInterval": round(interval * c["interval"], 2),
            "Templates/" + shot + "#Projectile.damage": round(damage * c["damage"] * damage_x),
            "#DamageManager.HP": 5 * round(health * c["health"] / 5),
            "#" + watch + ".range": c["range"]}


def flow(value):
    """A value as the level files write it inside a `set:` map."""
    if isinstance(value, list):
        return "[" + ", ".join(flow(v) for v in value) + "]"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return str(num(value))
    return str(value)


BUILDING = re.compile(r"- BuildingTarget: \{rewardcoins: (\d+)\}")
INSTANCE = re.compile(r"^( *)- instance: templates/enemies/(\w+)\.yaml\s*$")


def rewrite(level, text, path):
    """The level file's text with every enemy's `set:` map carrying the curve's values and its
    mission block the coin goal, and the number of enemies it holds."""
    lines = text.split("\n")
    count = 0
    rewards = 0
    i = 0
    while i < len(lines):
        m = INSTANCE.match(lines[i])
        if not m:
            i += 1
            continue
        count += 1
        indent, kind = len(m.group(1)), m.group(2)
        if kind not in KINDS:
            sys.exit("{}:{}: templates/enemies/{}.yaml: no fighting values for this kind in {}"
                     .format(path, i + 1, kind, os.path.basename(__file__)))
        # The instance's own lines run to the next line indented no deeper than its dash.
        j, at = i + 1, None
        while j < len(lines) and (not lines[j].strip() or len(lines[j]) - len(lines[j].lstrip()) > indent):
            if lines[j].startswith(" " * (indent + 2) + "set:"):
                at = j
            j += 1
        while j > i + 1 and (not lines[j - 1].strip() or lines[j - 1].lstrip().startswith("#")):
            j -= 1
        wanted = stats(level, kind)
        if at is None:
            rest, first, last = {}, j, j - 1  # a new map at the end of the instance's lines
        else:
            last, depth = at, lines[at].count("{") - lines[at].count("}")
            while depth > 0:
                last += 1
                depth += lines[last].count("{") - lines[last].count("}")
            old = yaml.safe_load("\n".join(l.strip() for l in lines[at:last + 1]))["set"]
            rest = {k: v for k, v in old.items() if k not in wanted}
            first = at
        counted = not any(l.strip() == "tag: Extra" for l in lines[i:j])
        rewards += rest.get("#DamageManager.rewardcoins", KINDS[kind][7]) if counted else 0
        pad = " " * (indent + 2)
        entries = ['"{}": {}'.format(k, flow(v)) for k, v in list(wanted.items()) + list(rest.items())]
        body_lines = [pad + "set: {" + entries[0]] + [pad + "      " + e for e in entries[1:]]
        body_lines = [l + "," for l in body_lines[:-1]] + [body_lines[-1] + "}"]
        lines[first:last + 1] = body_lines
        i = first + len(body_lines)
    # A building counted as a target pays its own reward when it breaks.
    rewards += sum(int(m.group(1)) for m in map(BUILDING.search, lines) if m)
    goal = rewards + COINS_TO_COLLECT * COIN_VALUE
    at = next(n for n, l in enumerate(lines) if l.startswith("  coins:"))
    lines[at] = "  coins: {}".format(goal // 50 * 50)
    return "\n".join(lines), count


def table():
    rows = ["| level | body | enemies at least | health | spread | fire interval | damage | sentry range |",
            "|---|---|---|---|---|---|---|---|"]
    for level in (n for n in LEVELS if n not in CAR):
        c = curve(level)
        spread_x, damage_x = BODY[body(level)]
        rows.append("| {} | {} | {} | ×{:.2f} | ×{:.2f} | ×{:.2f} | ×{:.2f} | {} m |".format(
            level, body(level), c["enemies"], c["health"], c["spread"] * spread_x, c["interval"],
            c["damage"] * damage_x, c["range"]))
    return "\n".join(rows)


def main():
    if "--table" in sys.argv[1:]:
        print(table())
        return 0
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data")
    short = []
    for level in LEVELS:
        name = "level{:02d}.yaml".format(level)
        source = os.path.join(ROOT, "data", "levels", name)
        with open(source) as f:
            text = f.read()
        written, count = rewrite(level, text, "data/levels/" + name)
        if count and count < curve(level)["enemies"]:
            short.append("data/levels/{}: {} enemies, the curve asks for at least {}".format(
                name, count, curve(level)["enemies"]))
        os.makedirs(os.path.join(out, "levels"), exist_ok=True)
        with open(os.path.join(out, "levels", name), "w") as f:
            f.write(written)
    for line in short:
        print(line, file=sys.stderr)
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
