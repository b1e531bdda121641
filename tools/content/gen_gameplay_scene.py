#!/usr/bin/env python3
"""Writes data/layouts/gameplay_ui.yaml: the gameplay scene's UI skeleton (story screen, HUD,
control sets and panels), which data/scenes/gameplay_KT.yaml includes. Run it with /usr/bin/python3
from anywhere after changing it; commit what it writes.

The rest of the scene is data written by hand: the scene file itself, the level files under
data/levels/ and the templates under data/templates/. The city comes from city.py.
"""
import sys

import skin
import yaml_out

GM = "/GameManager"
ME_CAR = "/Canvas/HUD/Controls/CarControls"


# Canvas units, y down. The canvas is never smaller than 1280x720; a wider or taller screen adds room
# at the sides, so everything is anchored to the corner or edge it belongs to, MARGIN in from it
# (clear of rounded corners and camera notches), and the thumbs' controls stay in the lower corners.
MARGIN = skin.MARGIN
GAP = skin.GAP
TL, TC, TR = [0, 0], [0.5, 0], [1, 0]
BL, BR = [0, 1], [1, 1]


def rect(pos=None, size=(1280, 720), anchor=None):
    """A rectangle of `size`; with `anchor`, `pos` is the offset of its own matching corner from the
    parent's (anchorMin = anchorMax = pivot = anchor)."""
    fields = {}
    if anchor is not None:
        fields["anchorMin"] = fields["anchorMax"] = fields["pivot"] = list(anchor)
    if pos is not None:
        fields["anchoredPosition"] = list(pos)
    fields["sizeDelta"] = list(size)
    return {"RectTransform": fields}


def stretch():
    """The whole of the parent, whatever its shape."""
    return {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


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
OUTLINE = skin.PALETTE["outline"]

# Each button's icon, by caption.
ICONS = {
    "Pause": "pause", "Mission": "list", "Robot": "robot", "Tiger": "tiger", "Car": "car", "Flying car": "flying-car",
    "Jump": "jump", "Nitro": "flash", "Brake": "brake", "Start": "play", "Skip": "next", "OK": "check",
    "Resume": "play", "Restart": "restart", "Home": "home", "Next mission": "next", "Missions": "list",
    "Boost": "flash", "View": "camera-switch", "Fire": "crosshairs", "Switch": "swap", "Rockets": "rocket",
    "Missiles": "rocket", "Smash": "tiger",
}


def face(text, size):
    return skin.button_face(text, size, ICONS.get(text))


def keyed(text, fields):
    key, pad = KEYS[text]
    return {"key": key, "pad": pad, **fields}


def button(name, pos, bindings, size=(200, 64), text=None, anchor=None, kind="primary"):
    text = text or name
    return {"name": name,
            "components": [rect(pos, size, anchor), {"Image": skin.surface(kind)},
                           {"Button": keyed(text, {"onClick": bindings})}],
            "children": face(text, size)}


def held(name, pos, kind, target, down, up, down_arg=None, up_arg=None, size=(140, 140), anchor=BR):
    """An on-screen button that acts while it is held, on its key as well."""
    return {"name": name,
            "components": [rect(pos, size, anchor), {"Image": skin.surface(kind)},
                           {"EventTrigger": keyed(name, {"onPointerDown": [call(target, down, down_arg)],
                                                         "onPointerUp": [call(target, up, up_arg)]})}],
            "children": face(name, size)}


def label(name, pos, text, size=(300, 48), font=24, outline=False, anchor=None, align="MiddleCenter",
          pass_through=False, typeface=None):
    fields = {"text": text, "fontSize": font, "alignment": align}
    if typeface:
        fields["font"] = typeface
    if outline:
        fields["outline"] = OUTLINE
    if pass_through:
        fields["raycastTarget"] = False
    return {"name": name, "components": [rect(pos, size, anchor), {"Text": fields}]}


def title(name, pos, text, size=(700, 72)):
    return label(name, pos, text, size=size, font=skin.TYPE["title"], typeface="Title")


def hud_icon(name, pos, icon, size=32, colour="text", anchor=None):
    anchor = anchor or (TC if name.startswith("Time") else TL)
    return {"name": name, "components": [rect(pos, (size, size), anchor), {"Text": dict(skin.icon(icon, size - 6, colour),
                                                                                     outline=OUTLINE)}]}


def stick(name, pos, size, anchor, axis_x=None, axis_y=None, colour="#FFFFFF30"):
    """An on-screen stick (two axes) or pedal (one), shown to touch players."""
    fields = {}
    if axis_x:
        fields["axisX"] = axis_x
    if axis_y:
        fields["axisY"] = axis_y
    return {"name": name, "active": False,
            "components": [rect(pos, size, anchor),
                           {"Image": {"color": colour, "cornerRadius": min(size) // 2, "borderWidth": 2,
                                      "borderColor": "#FFFFFF60"}},
                           {"VirtualStick": fields}],
            "children": [{"name": "Knob", "components": [rect(size=(size[0] // 3, size[1] // 3)),
                                                          {"Image": {"color": "#FFFFFFB0", "raycastTarget": False,
                                                                     "cornerRadius": min(size) // 6, "shadow": 6}}]}]}


def panel(name, colour, children, card=(760, 560), extra=()):
    """A screen-filling panel that dims what lies behind it, with its content on a card in the
    middle. The card is the panel's first child, so the panel's buttons keep their short paths. It
    grows into place as it opens."""
    return {"name": name, "active": False,
            "components": [stretch(), {"Image": {"color": colour}}, {"Appear": None}] + list(extra),
            "children": [{"name": "Card", "components": [rect(size=card), {"Image": skin.surface("card")}]}]
            + children}


def outcome(method):
    return [call(GM, "mygamemanager_KT." + method)]


def story():
    # See-through, so the mission's own picture shows behind the tale; the tale sits on a card low
    # on the screen. The whole screen is the button that goes on.
    return {"name": "Story",
            "components": [stretch(), {"Image": {"color": "#05070D40"}},
                           {"AudioSource": {"clip": "sounds/narration/story.yaml", "enabled": False}},
                           {"Button": {"key": "Space", "pad": "PadA",
                                       "onClick": [call("/Canvas/Story", "StoryScreen.end")]}},
                           {"StoryScreen": {"narration": "/Canvas/Story", "tale": "./Tale",
                                            "onEnd": [call(GM, "levelmanager_KT.delaystartup"),
                                                      call("/Canvas/MissionPanel", "SceneObject.setActive", True)]}},
                           # The picture: the level's cut-scene shot, its number and title over it.
                           {"storyshot": {"manager": GM + "#levelmanager_KT", "heading": "./Heading"}}],
            "children": [label("Heading", (0, MARGIN), "", size=(1000, 120), font=skin.TYPE["title"], outline=True,
                               anchor=[0.5, 0], pass_through=True, typeface="Title"),
                         {"name": "Card", "components": [rect((0, -MARGIN), (1080, 220), [0.5, 1]),
                                                         {"Image": skin.surface("card")}]},
                         label("Tale", (0, -MARGIN - 20), "The city has fallen to the machine gangs. One pilot, one "
                               "mech, four bodies: robot, tiger, car and flying car. Tap to begin.", size=(1000, 180),
                               font=26, anchor=[0.5, 1])]}


# Each body's control set: the buttons that change it into another body, captioned with the body
# they change into.
# They stand in a column on the right edge, above the thumb's action buttons and below the minimap.
CHANGE_SIZE = (180, 56)
CHANGE_ROWS = [(-MARGIN, -270), (-MARGIN, -338)]
CHANGES = {
    "Robot": [("ToTiger", "RobotoTiger", CHANGE_ROWS[0], "Tiger"), ("ToCar", "RobotoCar", CHANGE_ROWS[1], "Car")],
    "Tiger": [("ToRobot", "TigertoRobot", CHANGE_ROWS[0], "Robot")],
    "Car": [("ToRobot", "CartoRobot", CHANGE_ROWS[0], "Robot"),
            ("ToFlyingCar", "CartoFlyingCar", CHANGE_ROWS[1], "Flying car")],
    "FlyingCar": [("ToCar", "FlyingCartoCar", CHANGE_ROWS[0], "Car")],
}

# Each body's sticks and pedals, for touch players: the same axes the keys and the gamepad drive.
# The stick sits under the left thumb; pedals stand left of the right thumb's main button.
STICKS = {
    "Robot": [("MoveStick", (MARGIN, -MARGIN), (220, 220), BL, "moveX", "moveY")],
    "Tiger": [("MoveStick", (MARGIN, -MARGIN), (220, 220), BL, "moveX", "moveY")],
    "Car": [("SteerStick", (MARGIN, -MARGIN), (260, 120), BL, "steering", None),
            ("Throttle", (-180, -MARGIN), (100, 200), BR, None, "throttle"),
            ("BrakePedal", (-296, -MARGIN), (100, 160), BR, None, "brake")],
    "FlyingCar": [("FlightStick", (MARGIN, -MARGIN), (220, 220), BL, "roll", "pitch"),
                  ("Throttle", (-296, -MARGIN), (100, 200), BR, None, "throttle")],
}


def stick_paths():
    return [f"/Canvas/HUD/Controls/{body}Controls/{entry[0]}" for body, entries in STICKS.items() for entry in entries]


def flying_car_controls():
    """The flying car's guns, boost and view buttons, and its instruments under the flight HUD object."""
    plane = "/Player/FlyingCar"
    marker = {"raycastTarget": False, "color": "#FF5040"}
    return [
        held("Fire", (-MARGIN, -MARGIN), "danger", plane, "FlightPlayerController.fireDown",
             "FlightPlayerController.fireUp"),
        held("Missiles", (-MARGIN, -180), "neutral", plane, "FlightPlayerController.missileDown",
             "FlightPlayerController.missileUp", size=(110, 64)),
        held("Boost", (-180, -MARGIN), "accent", plane, "FlightPlayerController.boostDown",
             "FlightPlayerController.boostUp", size=(100, 100)),
        button("View", (-150, -180), [call("/CameraRigs/FlyingCarCam", "CameraSwitcher.next")], size=(100, 64),
               anchor=BR),
        {"name": "Instruments",
         "components": [stretch(), {"FlightHud": {"instruments": "./Gauges", "gameOver": "./GameOver"}}],
         "children": [
             {"name": "Gauges", "components": [stretch()], "children": [
                 label("Speed", (MARGIN, 184), "0 km/h", size=(200, 36), outline=True, anchor=TL),
                 label("Altitude", (MARGIN, 224), "0 m", size=(200, 36), outline=True, anchor=TL),
                 label("Heading", (0, 112), "N 000", size=(160, 36), outline=True, anchor=TC)]},
             {"name": "TargetMarker", "active": False,
              "components": [rect(size=(64, 64)), {"Image": dict(marker, sprite="ui/reticle.png")}]},
             {"name": "TargetArrow", "active": False,
              "components": [rect(size=(56, 56)), {"Text": dict(skin.icon("point-up", 48, "#FF5040"), outline=OUTLINE)}]},
             dict(label("GameOver", (0, 0), "Aircraft down", size=(600, 80), font=48, outline=True), active=False)]}]


def robot_weapons():
    """The robot's guns: held fire on the current gun, the switch to the next, and the two special
    attacks (the rocket salvo and the homing missiles)."""
    me = "/Player/Robot"
    return [held("Fire", (-MARGIN, -MARGIN), "danger", me, "WeaponController.WStart", "WeaponController.WExit", True,
                 False),
            button("Switch", (-MARGIN, -180), [call(me, "WeaponController.SwitchWeapon")], size=(110, 64), anchor=BR),
            button("Missiles", (-150, -180), [call(me, "WeaponController.Weapon2Start")], size=(110, 64), anchor=BR),
            button("Rockets", (-296, -MARGIN), [call(me, "WeaponController.WeaponStart")], size=(110, 64), anchor=BR)]


def control_set(body):
    components = [stretch()]
    children = []
    if body == "Car":
        components += [{"AudioSource": {"clip": "sounds/nitro.yaml", "playOnAwake": False}},
                       {"aircontrol": {"Car": "/Player/Car", "nossound": ME_CAR}}]
        children += [held("Nitro", (-MARGIN, -MARGIN), "accent", ME_CAR, "aircontrol.Spdup", "aircontrol.Spdup1"),
                     held("Brake", (MARGIN, -170), "danger", ME_CAR, "aircontrol.Spddown", "aircontrol.Spddown1",
                          size=(120, 120), anchor=BL)]
    if body == "FlyingCar":
        children += flying_car_controls()
    children += [button(name, pos, [call(GM, "levelmanager_KT." + method)], text=text, size=CHANGE_SIZE, anchor=BR)
                 for name, method, pos, text in CHANGES[body]]
    if body in ("Robot", "Tiger"):
        children.append(button("Jump", (-180, -MARGIN), [call("/Player/" + body, "ThirdPersonCharacter.jump")],
                               size=(100, 100), anchor=BR))
    if body == "Robot":
        children += robot_weapons()
    if body == "Tiger":
        children.append(button("Smash", (-MARGIN, -MARGIN), [call("/Player/Tiger", "neweffects.Smash")], size=(140, 140),
                               anchor=BR))
    children += [stick(*entry) for entry in STICKS[body]]
    return {"name": body + "Controls", "active": False, "components": components, "children": children}


def pickup_icon(name, pos, colour, text, sound):
    return {"name": name, "active": False,
            "components": [rect(pos, (110, 40), TL), {"Image": {"color": colour, "raycastTarget": False,
                                                                 "cornerRadius": skin.RADIUS["chip"]}},
                           {"AudioSource": {"clip": sound}}],
            "children": [label("Amount", (0, 0), text, size=(110, 40), font=22, outline=True, pass_through=True)]}


# The lessons of the hint line (gameplay/controlhints) that the first mission of each body names in
# its level file: what to press on the keyboard, what to touch on the screen, and the axes and
# buttons whose use ends the lesson. Button keys come from KEYS, so the words say what the game does.
def controls_of(body, *names):
    return [f"/Canvas/HUD/Controls/{body}Controls/{n}" for n in names]


def lessons():
    k = {name: pair[0] for name, pair in KEYS.items()}
    rows = [
        ("move", "Move with W A S D or the arrow keys", "Move with the stick at the bottom left",
         ["moveX", "moveY"], []),
        ("jump", f"Jump: {k['Jump']}", "Jump: tap Jump", [], controls_of("Robot", "Jump") + controls_of("Tiger", "Jump")),
        ("smash", f"Smash what stands in front of you: {k['Smash']}", "Smash what stands in front of you: tap Smash",
         [], controls_of("Tiger", "Smash")),
        ("fire", f"Fire: hold {k['Fire']}; the gun aims at the nearest enemy ahead",
         "Fire: hold Fire; the gun aims at the nearest enemy ahead", [], controls_of("Robot", "Fire")),
        ("switch", f"Next gun: {k['Switch']}", "Next gun: tap Switch", [], controls_of("Robot", "Switch")),
        ("special", f"Special attacks: {k['Rockets']} for a rocket salvo, {k['Missiles']} for homing missiles",
         "Special attacks: tap Rockets or Missiles", [], controls_of("Robot", "Rockets", "Missiles")),
        ("tiger-change", f"Change into the robot: {k['Robot']}", "Change into the robot: tap Robot", [],
         controls_of("Tiger", "ToRobot")),
        ("robot-change", f"Change body: {k['Tiger']} for the tiger, {k['Car']} for the car",
         "Change body: tap Tiger or Car", [], controls_of("Robot", "ToTiger", "ToCar")),
        ("drive", "Drive: W speeds up, A and D steer", "Drive: the pedal on the right speeds up, the stick steers",
         ["throttle", "steering"], []),
        ("brake", f"Brake and reverse: S; hard brake: hold {k['Brake']}", "Brake and reverse: the Brake pedal",
         ["brake"], controls_of("Car", "Brake")),
        ("nitro", f"Nitro: hold {k['Nitro']} for a burst of speed", "Nitro: hold Nitro for a burst of speed", [],
         controls_of("Car", "Nitro")),
        ("car-change", f"Change body: {k['Robot']} for the robot, {k['Flying car']} for the flying car",
         "Change body: tap Robot or Flying car", [], controls_of("Car", "ToRobot", "ToFlyingCar")),
        ("climb", "Fly up: R climbs, F goes down", "Fly up: push the flight stick up; down goes down", ["pitch+"], []),
        ("fly", "Fly: W speeds up, A and D bank, Q and E turn", "Fly: the throttle speeds up, the flight stick steers",
         ["throttle", "roll", "yaw"], []),
        ("guns", f"Fire: hold {k['Fire']} for the guns, {k['Missiles']} for homing missiles",
         "Fire: hold Fire for the guns, Missiles for homing missiles", [],
         controls_of("FlyingCar", "Fire", "Missiles")),
        ("land", "Land: stop over a pad with S, then F lets you down onto it",
         "Land: stop over a pad, then pull the flight stick down", ["pitch-"], []),
        ("flyingcar-change", f"Back into the car: {k['Car']}", "Back into the car: tap Car", [],
         controls_of("FlyingCar", "ToCar")),
    ]
    return [{"name": name, "components": [{"controlhint": {"keys": keys, "touch": touch, "axes": axes,
                                                           "buttons": buttons}}]}
            for name, keys, touch, axes, buttons in rows]


def hint_line():
    """The hint line: a chip under the clock, clear of the counters, the wait bar and the controls."""
    words = label("Words", (0, 0), "", size=(760, 40), font=24, outline=True, pass_through=True)
    return {"name": "Hints", "components": [stretch(),
                                            {"controlhints": {"panel": "./Line", "line": "./Line/Words",
                                                              "lessons": "./Lessons", "touch": "/Canvas/HUD/Controls",
                                                              "manager": GM}}],
            "children": [{"name": "Line", "active": False,
                          "components": [rect((0, 168), (780, 48), TC), {"Image": dict(skin.surface("chip"), raycastTarget=False)}],
                          "children": [words]},
                         {"name": "Lessons", "active": False, "components": [], "children": lessons()}]}


def hud():
    # Pause and the mission's objective down the top-left corner; the minimap has the top right.
    controls = [button("Pause", (MARGIN, MARGIN), outcome("Paused"), size=(96, 64), anchor=TL, kind="neutral"),
                button("Mission", (MARGIN, MARGIN + 64 + GAP), outcome("Mission"), size=(96, 64), anchor=TL,
                       kind="neutral")]
    controls += [control_set(body) for body in CHANGES]
    left = MARGIN + 96 + GAP  # the counters start right of the buttons
    gold = skin.PALETTE["gold"]
    # On a phone wider than 16:9 the whole HUD stands in from the notch and the rounded corners.
    return {"name": "HUD", "active": False, "components": [stretch(), {"SafeArea": None}], "children": [
        # Dark rounded backings behind the counters, and outlined text and icons on them, for any
        # background. Each counter carries its icon: health, targets, coins, time left, time taken.
        {"name": "Backing", "components": [rect((left, MARGIN - 6), (330, 92), TL), {"Image": skin.surface("chip")}]},
        {"name": "ClockBacking", "components": [rect((0, MARGIN - 6), (220, 92), TC), {"Image": skin.surface("chip")}]},
        # Where the minimap's camera draws (Minimap.frame): the top right, inside the safe area; the
        # image is only its rim, drawn over the map.
        {"name": "MinimapFrame",
         "components": [rect((-MARGIN, MARGIN - 6), (180, 180), TR),
                        {"Image": {"color": "#00000000", "borderWidth": 3, "borderColor": "#FFFFFF90", "cornerRadius": 6,
                                   "raycastTarget": False}}]},
        hud_icon("HealthMark", (left + 8, 24), "health", 30, "health"),
        hud_icon("TargetsIcon", (left + 8, 64), "target"),
        label("RemainingTargets", (left + 40, 62), "0", size=(44, 36), outline=True, anchor=TL),
        label("Of", (left + 84, 62), "/", size=(20, 36), font=20, outline=True, anchor=TL),
        label("TotalTargets", (left + 104, 62), "0", size=(44, 36), outline=True, anchor=TL),
        hud_icon("CoinsIcon", (left + 160, 64), "coin", colour="gold"),
        label("Coins", (left + 194, 62), "0", size=(130, 36), outline=True, anchor=TL),
        hud_icon("TimeIcon", (-70, MARGIN + 4), "clock", 32),
        label("TimeLeft", (24, MARGIN - 2), "", size=(140, 44), font=30, outline=True, anchor=TC),
        hud_icon("TakenIcon", (-70, MARGIN + 46), "timer", 26, "text_dim", anchor=TC),
        label("TimeTaken", (24, MARGIN + 42), "", size=(140, 30), font=20, outline=True, anchor=TC),
        # The parking zones' shared wait bar: shown while the car holds in a zone.
        {"name": "WaitBar", "active": False,
         "components": [rect((0, 130), (400, 28), TC),
                        {"Image": {"color": gold, "fillMethod": "Horizontal", "fillAmount": 0, "cornerRadius": 14,
                                   "borderWidth": 2, "borderColor": "#00000080", "gradient": 0.2}}]},
        # The player's health: every body's damage lowers this one slider, from the full 3000.
        {"name": "HealthBar",
         "components": [rect((left + 42, 30), (280, 20), TL), {"Image": skin.surface("track")},
                        {"Slider": {"minValue": 0, "maxValue": 3000, "value": 3000, "interactable": False,
                                    "fillColor": skin.PALETTE["health"]}}]},
        # What a pickup gave: each icon shows for 3 s after a collection, and is heard as it appears.
        # Under the counters: the health icon below the bar, the coin icon below the coin counter.
        pickup_icon("HealthIcon", (left + 8, MARGIN + 94), "#2D6A4F", "+300", "sounds/health.yaml"),
        pickup_icon("CoinIcon", (left + 216, MARGIN + 94), "#FFC300", "+100", "sounds/coin.yaml"),
        # The robot's guns show it while they are in use, over the target that auto-aim locks on.
        {"name": "Crosshair", "active": False,
         "components": [rect(size=(64, 64)), {"Image": {"sprite": "ui/reticle.png", "color": "#FFFFFFD0",
                                                        "raycastTarget": False}}]},
        # The hint line goes with the controls, so a cut-scene or the end of a mission hides it too.
        {"name": "Controls", "components": [stretch(), {"touchcontrols": {"sticks": stick_paths()}}],
         "children": controls + [hint_line()]}]}


def outcome_line(path, success, pos, size):
    """The panel's line that says what was won, or why the mission was lost."""
    line = label("Summary", pos, "", size=size, font=18 if success else 22)
    line["components"].append({"outcometext": {"label": path, "success": success}})
    return line


def stat(name, x, y, icon, colour, caption_text):
    """One figure of a result: its icon, the figure and what it is."""
    return {"name": name, "components": [rect((x, y), (200, 84)), {"Image": skin.surface("chip")}], "children": [
        {"name": "Icon", "components": [rect((-66, -8), (40, 40)), {"Text": skin.icon(icon, 34, colour)}]},
        label("Value", (22, -10), "", size=(140, 44), font=30),
        {"name": "Caption", "components": [rect((0, 26), (190, 26)),
                                           {"Text": {"text": caption_text, "fontSize": skin.TYPE["caption"],
                                                     "alignment": "MiddleCenter",
                                                     "color": skin.PALETTE["text_dim"]}}]}]}


def result(success):
    """The result of a mission as the panel shows it: its stars (success only), the coins
    collected, the time taken and, on success, the reward counting up."""
    me = "./"
    fields = {"coins": me + "Coins/Value", "time": me + "Time/Value", "success": success,
              "clock": "/TimeController"}
    if success:
        fields["stars"] = [f"{me}Stars/Star{i}" for i in range(3)]
        fields["reward"] = me + "Reward/Value"
    return {"resultpanel": fields}


def stars(y):
    return {"name": "Stars", "components": [rect((0, y), (300, 70))], "children": [
        {"name": f"Star{i}", "components": [rect(((i - 1) * 90, 6 if i != 1 else -4), (72, 72) if i == 1 else (60, 60)),
                                            {"Text": dict(skin.icon("star-outline", 64 if i == 1 else 52, "gold"),
                                                          outline=OUTLINE)}]}
        for i in range(3)]}


def panels():
    wide = (300, 64)
    return [
        panel("MissionPanel", skin.PALETTE["dim"], [
            label("Briefing", (0, -40), "", size=(1000, 420), font=26),
            button("Start", (0, 230), outcome("Startmission"), size=(260, 64), kind="accent"),
            button("Skip", (300, 230), [call(GM, "missions_KT.skipstartstatement")], size=(160, 64), kind="neutral")],
              card=(1100, 640)),
        panel("MissionUpdate", skin.PALETTE["dim"], [
            label("Statement", (0, -40), "", size=(1000, 320), font=28),
            button("OK", (0, 210), [call(GM, "levelmanager_KT.oKstatement")], kind="accent")], card=(1100, 600)),
        panel("PausePanel", skin.PALETTE["dim"], [
            title("Title", (0, -170), "Paused", size=(600, 72)),
            button("Resume", (0, -50), outcome("Resume"), size=wide, kind="accent"),
            button("Restart", (0, 40), outcome("Restart"), size=wide),
            button("Home", (0, 130), outcome("Home"), size=wide, kind="neutral")], card=(560, 480)),
        panel("SuccessPanel", "#061A10C8", [
            title("Title", (0, -262), "Mission complete"),
            stars(-185),
            stat("Coins", -220, -95, "coin", "gold", "COINS COLLECTED"),
            stat("Time", 0, -95, "clock", "text", "TIME TAKEN"),
            stat("Reward", 220, -95, "cash", "success", "REWARD"),
            outcome_line("/Canvas/SuccessPanel/Summary", True, (0, 12), (680, 96)),
            button("NextMission", (0, 122), outcome("Next1"), text="Next mission", size=(320, 64), kind="accent"),
            button("Restart", (-240, 220), outcome("Restart"), size=(220, 60)),
            button("Missions", (0, 220), outcome("Next"), size=(220, 60), kind="neutral"),
            button("Home", (240, 220), outcome("Home"), size=(220, 60), kind="neutral")], card=(760, 640),
              extra=[result(True)]),
        panel("FailPanel", "#1A0606C8", [
            title("Title", (0, -200), "Mission failed"),
            outcome_line("/Canvas/FailPanel/Summary", False, (0, -130), (680, 50)),
            stat("Coins", -110, -45, "coin", "gold", "COINS COLLECTED"),
            stat("Time", 110, -45, "clock", "text", "TIME TAKEN"),
            button("Restart", (0, 70), outcome("Restart"), size=wide, kind="accent"),
            button("Missions", (-130, 160), outcome("Next"), size=(220, 60), kind="neutral"),
            button("Home", (130, 160), outcome("Home"), size=(220, 60), kind="neutral")], card=(760, 520),
              extra=[result(False)]),
        panel("TimeUpPanel", "#1A1206C8", [
            title("Title", (0, -200), "Time is up"),
            label("Summary", (0, -120), "The clock ran out before the targets were done.", size=(680, 60), font=22),
            button("Restart", (0, 40), outcome("Restart"), size=wide, kind="accent"),
            button("Home", (0, 130), outcome("Home"), size=wide, kind="neutral")], card=(760, 520)),
        {"name": "Loading", "active": False, "components": [stretch(), {"Image": {"color": skin.PALETTE["ink"]}}],
         "children": [title("Title", (0, 0), "Loading...", size=(600, 72))]},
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
