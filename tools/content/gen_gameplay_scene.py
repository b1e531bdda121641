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


# Every on-screen button answers to a key and a gamepad button, by its caption. The README's
# controls table lists the same pairs, and a test holds the two together.
KEYS = {
    "Pause": ("Escape", "PadStart"), "Mission": ("M", "PadBack"),
    "Robot": ("1", "PadDown"), "Tiger": ("2", "PadLeft"), "Car": ("3", "PadRight"), "Flying car": ("4", "PadUp"),
    "Jump": ("Space", "PadA"), "Nitro": ("N", "PadX"), "Brake": ("Space", "PadB"),
    "Start": ("Return", "PadA"), "Skip": ("Tab", "PadY"), "OK": ("Return", "PadA"),
    "Resume": ("Escape", "PadStart"), "Restart": ("R", "PadX"), "Home": ("H", "PadB"),
    "Next mission": ("Return", "PadA"), "Missions": ("L", "PadY"),
    "Boost": ("Left Shift", "PadX"), "View": ("C", "PadY"),
    "Fire": ("X", "PadRB"), "Switch": ("V", "PadLB"), "Rockets": ("Z", "PadLeftStick"),
    "Missiles": ("B", "PadRightStick"), "Smash": ("X", "PadRB"),
}
# Text over the city: dark edges keep white digits readable over white road paint.
OUTLINE = "#000000E0"


def caption(text, size, extra=None):
    fields = {"text": text, "fontSize": 24, "alignment": "MiddleCenter"}
    fields.update(extra or {})
    return {"name": "Label", "components": [rect(size=size), {"Text": fields}]}


def keyed(text, fields):
    key, pad = KEYS[text]
    return {"key": key, "pad": pad, **fields}


def button(name, pos, bindings, size=(200, 64), text=None):
    text = text or name
    return {"name": name,
            "components": [rect(pos, size), {"Image": {"color": "#2A4D8F"}},
                           {"Button": keyed(text, {"onClick": bindings})}],
            "children": [caption(text, size)]}


def held(name, pos, colour, target, down, up, down_arg=None, up_arg=None):
    """An on-screen button that acts while it is held, on its key as well."""
    return {"name": name,
            "components": [rect(pos, (120, 120)), {"Image": {"color": colour}},
                           {"EventTrigger": keyed(name, {"onPointerDown": [call(target, down, down_arg)],
                                                         "onPointerUp": [call(target, up, up_arg)]})}],
            "children": [caption(name, (120, 120), {"raycastTarget": False})]}


def label(name, pos, text, size=(300, 48), font=24, outline=False):
    fields = {"text": text, "fontSize": font, "alignment": "MiddleCenter"}
    if outline:
        fields["outline"] = OUTLINE
    return {"name": name, "components": [rect(pos, size), {"Text": fields}]}


def stick(name, pos, size, axis_x=None, axis_y=None, colour="#FFFFFF40"):
    """An on-screen stick (two axes) or pedal (one), shown to touch players."""
    fields = {}
    if axis_x:
        fields["axisX"] = axis_x
    if axis_y:
        fields["axisY"] = axis_y
    return {"name": name, "active": False,
            "components": [rect(pos, size), {"Image": {"color": colour}}, {"VirtualStick": fields}],
            "children": [{"name": "Knob", "components": [rect(size=(size[0] // 3, size[1] // 3)),
                                                          {"Image": {"color": "#FFFFFFA0", "raycastTarget": False}}]}]}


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
                           {"Button": {"key": "Space", "pad": "PadA",
                                       "onClick": [call("/Canvas/Story", "StoryScreen.end")]}},
                           {"StoryScreen": {"narration": "/Canvas/Story", "tale": "./Tale",
                                            "onEnd": [call(GM, "levelmanager_KT.delaystartup"),
                                                      call("/Canvas/MissionPanel", "SceneObject.setActive", True)]}}],
            "children": [label("Tale", (0, 0), "The city has fallen to the machine gangs. One pilot, one mech, four "
                               "bodies: robot, tiger, car and flying car. Tap to begin.", size=(1000, 300), font=28)]}


# Each body's control set: the buttons that change it into another body, captioned with the body
# they change into.
CHANGES = {
    "Robot": [("ToTiger", "RobotoTiger", (440, -200), "Tiger"), ("ToCar", "RobotoCar", (440, -280), "Car")],
    "Tiger": [("ToRobot", "TigertoRobot", (440, -200), "Robot")],
    "Car": [("ToRobot", "CartoRobot", (440, -200), "Robot"),
            ("ToFlyingCar", "CartoFlyingCar", (440, -280), "Flying car")],
    "FlyingCar": [("ToCar", "FlyingCartoCar", (440, -200), "Car")],
}

# Each body's sticks and pedals, for touch players: the same axes the keys and the gamepad drive.
STICKS = {
    "Robot": [("MoveStick", (-480, -200), (220, 220), "moveX", "moveY")],
    "Tiger": [("MoveStick", (-480, -200), (220, 220), "moveX", "moveY")],
    "Car": [("SteerStick", (-480, -200), (260, 120), "steering", None),
            ("Throttle", (260, -200), (100, 200), None, "throttle"),
            ("BrakePedal", (140, -220), (100, 160), None, "brake")],
    "FlyingCar": [("FlightStick", (-480, -200), (220, 220), "roll", "pitch"),
                  ("Throttle", (260, -200), (100, 200), None, "throttle")],
}


def stick_paths():
    return [f"/Canvas/HUD/Controls/{body}Controls/{entry[0]}" for body, entries in STICKS.items() for entry in entries]


def flying_car_controls():
    """The flying car's guns, boost and view buttons, and its instruments under the flight HUD object."""
    plane = "/Player/FlyingCar"
    marker = {"raycastTarget": False, "color": "#FF5040"}
    return [
        held("Fire", (300, 20), "#C0392B", plane, "FlightPlayerController.fireDown", "FlightPlayerController.fireUp"),
        held("Missiles", (420, 120), "#7B2CBF", plane, "FlightPlayerController.missileDown",
             "FlightPlayerController.missileUp"),
        held("Boost", (440, -40), "#E08020", plane, "FlightPlayerController.boostDown", "FlightPlayerController.boostUp"),
        button("View", (560, 100), [call("/CameraRigs/FlyingCarCam", "CameraSwitcher.next")], size=(100, 64)),
        {"name": "Instruments",
         "components": [rect(), {"FlightHud": {"instruments": "./Gauges", "gameOver": "./GameOver"}}],
         "children": [
             {"name": "Gauges", "components": [rect()], "children": [
                 label("Speed", (-520, -300), "0 km/h", size=(220, 40), outline=True),
                 label("Altitude", (-520, -260), "0 m", size=(220, 40), outline=True),
                 label("Heading", (0, -320), "N 000", size=(200, 40), outline=True)]},
             {"name": "TargetMarker", "active": False,
              "components": [rect(size=(64, 64)), {"Image": dict(marker, sprite="ui/reticle.png")}]},
             {"name": "TargetArrow", "active": False, "components": [rect(size=(24, 48)), {"Image": marker}]},
             dict(label("GameOver", (0, 0), "Aircraft down", size=(600, 80), font=48, outline=True), active=False)]}]


def robot_weapons():
    """The robot's guns: held fire on the current gun, the switch to the next, and the two special
    attacks (the rocket salvo and the homing missiles)."""
    me = "/Player/Robot"
    return [held("Fire", (300, -120), "#C0392B", me, "WeaponController.WStart", "WeaponController.WExit", True, False),
            button("Switch", (300, 20), [call(me, "WeaponController.SwitchWeapon")], size=(120, 64)),
            button("Rockets", (160, -260), [call(me, "WeaponController.WeaponStart")], size=(120, 64)),
            button("Missiles", (300, -260), [call(me, "WeaponController.Weapon2Start")], size=(120, 64))]


def control_set(body):
    components = [rect()]
    children = []
    if body == "Car":
        components += [{"AudioSource": {"clip": "sounds/nitro.yaml", "playOnAwake": False}},
                       {"aircontrol": {"Car": "/Player/Car", "nossound": ME_CAR}}]
        children += [held("Nitro", (440, -40), "#E08020", ME_CAR, "aircontrol.Spdup", "aircontrol.Spdup1"),
                     held("Brake", (-500, -40), "#C03030", ME_CAR, "aircontrol.Spddown", "aircontrol.Spddown1")]
    if body == "FlyingCar":
        children += flying_car_controls()
    children += [button(name, pos, [call(GM, "levelmanager_KT." + method)], text=text)
                 for name, method, pos, text in CHANGES[body]]
    if body in ("Robot", "Tiger"):
        children.append(button("Jump", (560, -280), [call("/Player/" + body, "ThirdPersonCharacter.jump")],
                               size=(100, 64)))
    if body == "Robot":
        children += robot_weapons()
    if body == "Tiger":
        children.append(button("Smash", (300, -120), [call("/Player/Tiger", "neweffects.Smash")], size=(120, 120)))
    children += [stick(*entry) for entry in STICKS[body]]
    return {"name": body + "Controls", "active": False, "components": components, "children": children}


def hud():
    controls = [button("Pause", (590, 250), outcome("Paused"), size=(80, 64)),
                button("Mission", (590, 170), outcome("Mission"), size=(80, 64))]
    controls += [control_set(body) for body in CHANGES]
    return {"name": "HUD", "active": False, "components": [rect()], "children": [
        # A dark strip behind the counters, and outlined text on it, for any background.
        {"name": "Backing", "components": [rect((0, 320), (1280, 64)),
                                           {"Image": {"color": "#00000060", "raycastTarget": False}}]},
        label("TargetsCaption", (-640 + 90, 320), "Targets", size=(120, 48), font=18, outline=True),
        label("RemainingTargets", (-560 + 70, 320), "0", size=(60, 48), outline=True),
        label("Of", (-520 + 70, 320), "of", size=(40, 48), font=18, outline=True),
        label("TotalTargets", (-480 + 70, 320), "0", size=(60, 48), outline=True),
        label("CoinsCaption", (-260, 320), "Coins", size=(100, 48), font=18, outline=True),
        label("Coins", (-140, 320), "0", size=(160, 48), outline=True),
        label("TimeCaption", (200, 320), "Time left", size=(120, 48), font=18, outline=True),
        label("TimeLeft", (310, 320), "", size=(120, 48), outline=True),
        label("TakenCaption", (440, 320), "Taken", size=(100, 48), font=18, outline=True),
        label("TimeTaken", (540, 320), "", size=(120, 48), outline=True),
        # The parking zones' shared wait bar: shown while the car holds in a zone.
        {"name": "WaitBar", "active": False,
         "components": [rect((0, 220), (400, 28)),
                        {"Image": {"color": "#FFD43B", "fillMethod": "Horizontal", "fillAmount": 0}}]},
        # The player's health: every body's damage lowers this one slider, from the full 3000.
        {"name": "HealthBar",
         "components": [rect((-440, 270), (360, 24)), {"Image": {"color": "#7A1010C0", "raycastTarget": False}},
                        {"Slider": {"minValue": 0, "maxValue": 3000, "value": 3000, "interactable": False}}]},
        # The robot's guns show it while they are in use, over the target that auto-aim locks on.
        {"name": "Crosshair", "active": False,
         "components": [rect(size=(64, 64)), {"Image": {"sprite": "ui/reticle.png", "color": "#FFFFFFD0",
                                                        "raycastTarget": False}}]},
        {"name": "Controls", "components": [rect(), {"touchcontrols": {"sticks": stick_paths()}}],
         "children": controls}]}


def outcome_line(path, success):
    """The panel's line that says what was won, or why the mission was lost."""
    line = label("Summary", (0, 150), "", size=(900, 110), font=26)
    line["components"].append({"outcometext": {"label": path, "success": success}})
    return line


def panels():
    return [
        panel("MissionPanel", "#0A1830E0", [
            label("Briefing", (0, 60), "", size=(1000, 360), font=26),
            button("Start", (0, -260), outcome("Startmission")),
            button("Skip", (400, -260), [call(GM, "missions_KT.skipstartstatement")], size=(140, 64))]),
        panel("MissionUpdate", "#0A3018E0", [
            label("Statement", (0, 60), "", size=(1000, 300), font=28),
            button("OK", (0, -240), [call(GM, "levelmanager_KT.oKstatement")])]),
        panel("PausePanel", "#000000C0", [
            label("Title", (0, 220), "Paused", font=40),
            button("Resume", (0, 60), outcome("Resume")),
            button("Restart", (0, -30), outcome("Restart")),
            button("Home", (0, -120), outcome("Home"))]),
        panel("SuccessPanel", "#103010E0", [
            label("Title", (0, 220), "Mission complete", font=40),
            outcome_line("/Canvas/SuccessPanel/Summary", True),
            button("NextMission", (0, 60), outcome("Next1"), text="Next mission"),
            button("Restart", (0, -30), outcome("Restart")),
            button("Missions", (0, -120), outcome("Next")),
            button("Home", (0, -210), outcome("Home"))]),
        panel("FailPanel", "#301010E0", [
            label("Title", (0, 220), "Mission failed", font=40),
            outcome_line("/Canvas/FailPanel/Summary", False),
            button("Restart", (0, 60), outcome("Restart")),
            button("Missions", (0, -30), outcome("Next")),
            button("Home", (0, -120), outcome("Home"))]),
        panel("TimeUpPanel", "#302010E0", [
            label("Title", (0, 220), "Time is up", font=40),
            label("Summary", (0, 150), "The clock ran out before the targets were done.", size=(900, 60), font=26),
            button("Restart", (0, 60), outcome("Restart")),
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
