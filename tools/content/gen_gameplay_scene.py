#!/usr/bin/env python3
"""Writes data/layouts/gameplay_ui.yaml: the gameplay scene's UI skeleton (story screen, HUD,
control sets and panels), which data/scenes/gameplay_KT.yaml includes. Run it with /usr/bin/python3
from anywhere after changing it; commit what it writes.

The rest of the scene is data written by hand: the scene file itself, the level files under
data/levels/ and the templates under data/templates/. The city comes from city.py.
"""
import sys

import yaml_out

GM = "/GameManager"
ME_CAR = "/Canvas/HUD/Controls/CarControls"


def rect(pos=None, size=(1280, 720)):
    fields = {}
    if pos is not None:
        fields["anchoredPosition"] = list(pos)
    fields["sizeDelta"] = list(size)
    return {"RectTransform": fields}


def call(target, method, arg=None):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return binding


def caption(name, size, extra=None):
    text = {"text": name, "fontSize": 24, "alignment": "MiddleCenter"}
    text.update(extra or {})
    return {"name": "Label", "components": [rect(size=size), {"Text": text}]}


def button(name, pos, bindings, size=(200, 64), key=None):
    pressed = {}
    if key:
        pressed["key"] = key
    pressed["onClick"] = bindings
    return {"name": name,
            "components": [rect(pos, size), {"Image": {"color": "#2A4D8F"}}, {"Button": pressed}],
            "children": [caption(name, size)]}


def held(name, pos, colour, key, target, down, up):
    """An on-screen button that acts while it is held, on its key as well."""
    return {"name": name,
            "components": [rect(pos, (120, 120)), {"Image": {"color": colour}},
                           {"EventTrigger": {"key": key, "onPointerDown": [call(target, down)],
                                             "onPointerUp": [call(target, up)]}}],
            "children": [caption(name, (120, 120), {"raycastTarget": False})]}


def label(name, pos, text, size=(300, 48), font=24):
    return {"name": name,
            "components": [rect(pos, size), {"Text": {"text": text, "fontSize": font, "alignment": "MiddleCenter"}}]}


def panel(name, colour, children):
    return {"name": name, "active": False,
            "components": [rect(), {"Image": {"color": colour}}],
            "children": children}


def outcome(method):
    return [call(GM, "mygamemanager_KT." + method)]


def story():
    return {"name": "Story",
            "components": [rect(), {"Image": {"color": "#05070D"}},
                           {"AudioSource": {"clip": "sounds/narration/story.yaml", "enabled": False}},
                           {"Button": {"key": "Space", "onClick": [call("/Canvas/Story", "StoryScreen.end")]}},
                           {"StoryScreen": {"narration": "/Canvas/Story",
                                            "onEnd": [call(GM, "levelmanager_KT.delaystartup"),
                                                      call("/Canvas/MissionPanel", "SceneObject.setActive", True)]}}],
            "children": [label("Tale", (0, 0), "The city has fallen to the machine gangs. One pilot, one mech, four "
                               "bodies: robot, tiger, car and flying car. Tap to begin.", size=(1000, 300), font=28)]}


# Each body's control set: the buttons that change it into another body.
CHANGES = {
    "Robot": [("ToTiger", "RobotoTiger", (440, -200)), ("ToCar", "RobotoCar", (440, -280))],
    "Tiger": [("ToRobot", "TigertoRobot", (440, -200))],
    "Car": [("ToRobot", "CartoRobot", (440, -200)), ("ToFlyingCar", "CartoFlyingCar", (440, -280))],
    "FlyingCar": [("ToCar", "FlyingCartoCar", (440, -200))],
}


def control_set(body):
    components = [rect()]
    children = []
    if body == "Car":
        components += [{"AudioSource": {"clip": "sounds/nitro.yaml", "playOnAwake": False}},
                       {"aircontrol": {"Car": "/Player/Car", "nossound": ME_CAR}}]
        children += [held("Nitro", (440, -40), "#E08020", "N", ME_CAR, "aircontrol.Spdup", "aircontrol.Spdup1"),
                     held("Brake", (-500, -220), "#C03030", "Space", ME_CAR, "aircontrol.Spddown", "aircontrol.Spddown1")]
    children += [button(name, pos, [call(GM, "levelmanager_KT." + method)]) for name, method, pos in CHANGES[body]]
    if body in ("Robot", "Tiger"):
        children.append(button("Jump", (560, -280), [call("/Player/" + body, "ThirdPersonCharacter.jump")],
                               size=(100, 64)))
    return {"name": body + "Controls", "active": False, "components": components, "children": children}


def hud():
    controls = [button("Pause", (590, 250), outcome("Paused"), size=(80, 64), key="Escape"),
                button("Mission", (590, 170), outcome("Mission"), size=(80, 64))]
    controls += [control_set(body) for body in CHANGES]
    return {"name": "HUD", "active": False, "components": [rect()], "children": [
        label("RemainingTargets", (-560, 320), "0", size=(120, 48)),
        label("TotalTargets", (-440, 320), "0", size=(120, 48)),
        label("Coins", (-200, 320), "0", size=(300, 48)),
        label("TimeLeft", (300, 320), "", size=(200, 48)),
        label("TimeTaken", (500, 320), "", size=(200, 48)),
        # The parking zones' shared wait bar: shown while the car holds in a zone.
        {"name": "WaitBar", "active": False,
         "components": [rect((0, 220), (400, 28)),
                        {"Image": {"color": "#FFD43B", "fillMethod": "Horizontal", "fillAmount": 0}}]},
        {"name": "HealthBar",
         "components": [rect((-440, 270), (360, 24)),
                        {"Image": {"color": "#30D040", "fillMethod": "Horizontal", "fillAmount": 1}}]},
        {"name": "Controls", "components": [rect()], "children": controls}]}


def panels():
    return [
        panel("MissionPanel", "#0A1830E0", [
            label("Briefing", (0, 60), "", size=(1000, 360), font=26),
            button("Start", (0, -260), outcome("Startmission"), key="Return"),
            button("Skip", (400, -260), [call(GM, "missions_KT.skipstartstatement")], size=(140, 64))]),
        panel("MissionUpdate", "#0A3018E0", [
            label("Statement", (0, 60), "", size=(1000, 300), font=28),
            button("OK", (0, -240), [call(GM, "levelmanager_KT.oKstatement")], key="Return")]),
        panel("PausePanel", "#000000C0", [
            label("Title", (0, 220), "Paused", font=40),
            button("Resume", (0, 60), outcome("Resume"), key="Escape"),
            button("Restart", (0, -30), outcome("Restart")),
            button("Home", (0, -120), outcome("Home"))]),
        panel("SuccessPanel", "#103010E0", [
            label("Title", (0, 220), "Mission complete", font=40),
            button("NextMission", (0, 60), outcome("Next1"), key="Return"),
            button("Restart", (0, -30), outcome("Restart")),
            button("Missions", (0, -120), outcome("Next")),
            button("Home", (0, -210), outcome("Home"))]),
        panel("FailPanel", "#301010E0", [
            label("Title", (0, 220), "Mission failed", font=40),
            button("Restart", (0, 60), outcome("Restart"), key="Return"),
            button("Missions", (0, -30), outcome("Next")),
            button("Home", (0, -120), outcome("Home"))]),
        panel("TimeUpPanel", "#302010E0", [
            label("Title", (0, 220), "Time is up", font=40),
            button("Restart", (0, 60), outcome("Restart"), key="Return"),
            button("Home", (0, -30), outcome("Home"))]),
        panel("Loading", "#000000FF", [label("Title", (0, 0), "Loading...", font=40)]),
    ]


def canvas():
    return {"name": "Canvas", "layer": 5, "components": ["RectTransform", "Canvas"],
            "children": [story(), hud()] + panels()}


def main():
    yaml_out.write(yaml_out.data_root(sys.argv), "layouts/gameplay_ui.yaml", yaml_out.scene_text(
        ["The gameplay scene's UI skeleton. Written by tools/content/gen_gameplay_scene.py; change that and",
         "run it again rather than editing this file."], [canvas()]))


if __name__ == "__main__":
    main()
