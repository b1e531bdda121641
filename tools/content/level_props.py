#!/usr/bin/env python3
"""Writes data/layouts/level_props/levelNN.yaml for the forty levels: the coins, health packs and
breakable crates that every level has besides its own file, and the level's own play-time buttons
(the blast button of a level whose follow-up objective is a charge). The gameplay scene includes
the file of the level being played: its objects under /Pickups, its hud list under /LevelCanvas.
Run it with /usr/bin/python3 from anywhere after changing it; commit what it writes.

Sixteen coins are laid in every level, 1600 in all: more than any level's coin goal, so the goal
can be met by collecting alone, and sooner by fighting too. Ground levels lay them in two lanes
south of the start area's middle, where the bodies begin and nothing drives; flying levels lay a
ring in the air over it.
"""
import sys

import yaml_out
from yaml_out import vec

# The body each level starts in (the same table as the level files' mission blocks).
FLYING = {6, 8, 10, 12, 15, 18, 20, 26, 28, 30, 32, 35, 38, 40}

# Levels whose follow-up objective is a charge: the charge's path, set off by the level's button.
CHARGES = {level: "/Objectives/Blast{:02d}/Charge".format(level) for level in (2, 6, 9, 22, 26, 28)}

COIN = "templates/pickups/coin.yaml"
HEALTH = "templates/pickups/health_pack.yaml"
CRATE = "templates/pickups/crate.yaml"


def instance(template, name, pos, scale=None):
    transform = {"position": vec(pos)}
    if scale:
        transform["scale"] = [scale] * 3
    return {"instance": template, "name": name, "transform": transform}


def crate(name, pos):
    # Chest-high, so that the robot's guns, fired level, strike it (an instance's transform is its
    # whole pose, the template's scale included).
    return instance(CRATE, name, pos, 1.6)


def ground_coins():
    coins = []
    for lane, x in enumerate((-20, 20)):
        for k in range(8):
            coins.append(instance(COIN, "Coin{}".format(lane * 8 + k + 1), (x, 0, -40 + 4 * k)))
    return coins


def air_coins():
    import math
    coins = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        coins.append(instance(COIN, "Coin{}".format(k + 1), (20 * math.sin(a), 14, -20 + 20 * math.cos(a))))
    return coins


def props(level):
    if level in FLYING:
        return [{"name": "Coins", "children": air_coins()},
                {"name": "HealthPacks", "children": [instance(HEALTH, "Health1", (-10, 12, -20)),
                                                     instance(HEALTH, "Health2", (10, 12, -20))]}]
    return [{"name": "Coins", "children": ground_coins()},
            {"name": "HealthPacks", "children": [instance(HEALTH, "Health1", (-8, 0, -24)),
                                                 instance(HEALTH, "Health2", (8, 0, -24))]},
            {"name": "Crates", "children": [crate("Crate1", (-28, 0, -30)), crate("Crate2", (28, 0, -30)),
                                            crate("Crate3", (-28, 0, -20))]}]


def blast_button(level, charge):
    name = "BlastButton{:02d}".format(level)
    return {"name": name, "active": False,
            "components": [{"RectTransform": {"anchoredPosition": [300, 60], "sizeDelta": [180, 110]}},
                           {"Image": {"color": "#D62828"}},
                           {"Button": {"key": "G", "pad": "PadY", "onClick": [
                               {"target": charge, "method": "blast.btnFunction"},
                               {"target": "/LevelCanvas/" + name, "method": "SceneObject.setActive", "arg": False}]}}],
            "children": [{"name": "Label", "components": [
                {"RectTransform": {"sizeDelta": [180, 110]}},
                {"Text": {"text": "BLAST", "fontSize": 34, "alignment": "MiddleCenter", "raycastTarget": False}}]}]}


def level_text(level):
    hud = [blast_button(level, CHARGES[level])] if level in CHARGES else []
    tree = {"objects": props(level), "hud": hud}
    yaml_out._plain_components(tree)
    header = ["Level {}: its coins, health packs and crates, and its own buttons. Written by".format(level),
              "tools/content/level_props.py; change that and run it again rather than editing this file."]
    return "".join("# " + line + "\n" for line in header) + yaml_out.dump(tree)


def main():
    root = yaml_out.data_root(sys.argv)
    for level in range(1, 41):
        yaml_out.write(root, "layouts/level_props/level{:02d}.yaml".format(level), level_text(level))


if __name__ == "__main__":
    main()
