#!/usr/bin/env python3
"""Writes data/scenes/mainmenu_KT.yaml, the menu scene: main panel, shop, level selection, settings,
rating and cross-promotion, quit confirmation and the loading screen. The 40 level buttons and
their headlines are why this is generated; edit here, then run it with /usr/bin/python3."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
import yaml_out  # noqa: E402  (shared with the other generators)

CLICK = "sounds/click.yaml"
MENU = "/Main Camera"
SITE = "https://mechform.example"


def b(target, method, arg=None):
    d = {"target": target, "method": method}
    if arg is not None:
        d["arg"] = arg
    return d


def show(path, on=True):
    return b(path, "SceneObject.setActive", on)


def click_only():
    # Buttons that only move between panels still click, through the menu's own click operation.
    return b(MENU, "MainMenu.OnView")


# Canvas units, y down. The canvas is never smaller than 1280x720; a wider or taller screen adds room
# at the sides, so panels fill the screen and the corner buttons keep MARGIN from its edges.
MARGIN = 24


def rect(x=0, y=0, w=200, h=60, anchor=None):
    r = {"anchoredPosition": [x, y], "sizeDelta": [w, h]}
    if anchor:
        r["anchorMin"] = r["anchorMax"] = r["pivot"] = anchor
    return {"RectTransform": r}


def stretch():
    """The whole of the parent, whatever its shape."""
    return {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def obj(name, components=None, children=None, active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, text, x=0, y=0, w=400, h=50, size=28, anchor=None):
    return obj(name, [rect(x, y, w, h, anchor), {"Text": {"text": text, "fontSize": size, "alignment": "MiddleCenter",
                                                           "raycastTarget": False}}])


def button(name, text, on_click, x=0, y=0, w=220, h=60, key=None, color="#3060C0", interactable=True, children=None):
    btn = {"onClick": on_click}
    if key:
        btn["key"] = key
    if not interactable:
        btn["interactable"] = False
    kids = [label("Label", text, 0, 0, w, h, 24)] + (children or [])
    return obj(name, [rect(x, y, w, h), {"Image": {"color": color}}, {"Button": btn}], kids)


def panel(name, components, children, active=False, color="#101820E0"):
    return obj(name, [stretch(), {"Image": {"color": color}}] + components, children, active=active)


def focus(first=None, columns=1):
    f = {"columns": columns}
    if first:
        f["first"] = first
    return {"FocusGroup": f}


# --- main panel ---------------------------------------------------------------------------------
promo = obj("Promo", [rect(400, 220, 420, 160), {"loadingwait": {"loading": "./Loading", "mainpanel": "./Pair"}}], [
    label("Loading", "LOADING...", 0, 0, 420, 60, 22),
    obj("Pair", [rect(0, 0, 420, 160),
                 {"Animator": {"controller": "animations/crosspromo_controller.yaml"}},
                 {"crosspromoz": {
                     "icons": ["sprites/promo_skyhauler.png", "sprites/promo_reefrunner.png",
                               "sprites/promo_boltbrigade.png", "sprites/promo_dunecourier.png"],
                     "placeholder": ["./Slot0", "./Slot1"],
                     "gameurls": [f"{SITE}/games/skyhauler", f"{SITE}/games/reefrunner",
                                  f"{SITE}/games/boltbrigade", f"{SITE}/games/dunecourier"]}}],
        [obj(f"Slot{s}", [rect(-100 + 200 * s, 0, 160, 160), {"Image": {"color": "#FFFFFF"}},
                          {"Button": {"onClick": [click_only(), b("/Canvas/MainPanel/Promo/Pair", f"crosspromoz.iconpres{s + 1}")]}}])
         for s in range(2)], active=False),
])

main_panel = panel("MainPanel", [focus("/Canvas/MainPanel/Play")], [
    label("Title", "MECHFORM", 0, -260, 800, 90, 64),
    button("Play", "PLAY", [b(MENU, "MainMenu.Play")], 0, -120, 320, 80),
    button("Settings", "SETTINGS", [b(MENU, "MainMenu.Settings"), show("/Canvas/MainPanel", False),
                                    show("/Canvas/SettingsPanel")], 0, -20),
    button("RateUs", "RATE US", [click_only(), show("/Canvas/MainPanel", False), show("/Canvas/RatePanel")], 0, 60),
    button("MoreGames", "MORE GAMES", [b(MENU, "MainMenu.MoreApps")], 0, 140),
    button("Privacy", "PRIVACY", [b(MENU, "MainMenu.Privacy")], 0, 220),
    promo,
], color="#182838FF")

# --- shop ---------------------------------------------------------------------------------------
ITEMS = [("STRIPE", 0, 40, 50, 70), ("SHADOW", 1500, 65, 60, 60), ("BLAZE", 3000, 90, 80, 50)]


def spec(name, y):
    return obj(name, [rect(300, y, 300, 30), {"Image": {"color": "#303030"}},
                      {"Slider": {"minValue": 0, "maxValue": 100, "wholeNumbers": True, "interactable": False}}],
               [label("Label", name.upper(), -230, 0, 160, 30, 20)])


# The vehicle showcase on the shop's left half: the items' vans side by side in a lit bay of their
# own, far from the backdrop, and a camera that slides along them (cammove), one van per press of
# its button. It lives under the shop panel, so it shows (and draws) only while the shop is open.
VAN_LOOKS = ["yellow", "green", "blue"]   # the vans that the items bring, in the items' order
VAN_SPACING = 6


def showcase():
    vans = [obj(f"Van{i}", [{"ModelRenderer": {"model": "models/traffic_car.yaml", "look": look}}],
                transform={"position": [VAN_SPACING * i, 0, 0], "rotation": [0, 150, 0]})
            for i, look in enumerate(VAN_LOOKS)]
    floor = obj("Floor", [{"MeshRenderer": {"shape": "Box", "size": [VAN_SPACING * len(VAN_LOOKS) + 40, 0.2, 60],
                                            "offset": [VAN_SPACING * (len(VAN_LOOKS) - 1) / 2, -0.1, 14],
                                            "color": "#3A4A5A"}}])
    camera = obj("Camera", [{"Camera": {"depth": 1, "viewportOrigin": [0, 0], "viewportSize": [0.5, 1],
                                        "fieldOfView": 45, "audioListener": False}},
                            {"cammove": {"mCam": ".", "trucks": [f"../Van{i}" for i in range(len(VAN_LOOKS))]}}],
                 transform={"position": [0, 2.4, -12], "rotation": [8, 0, 0]})
    return obj("Showcase", None, [floor] + vans + [camera], transform={"position": [0, -40, 600]})


shop = panel("ShopPanel", [{"AudioSource": {"clip": CLICK, "playOnAwake": False}},
                           {"gunselection": {
                               "Guns": [f"./Display/Gun{i}" for i in range(len(ITEMS))],
                               "specs": ["./Specs/Damage", "./Specs/Range", "./Specs/Stability"],
                               "Damage": [it[2] for it in ITEMS],
                               "Range": [it[3] for it in ITEMS],
                               "Stability": [it[4] for it in ITEMS],
                               "cost": [it[1] for it in ITEMS],
                               "gunnames": [it[0] for it in ITEMS],
                               "guntext": "./GunName", "guncost": "./GunCost",
                               "buybutton": "./SelectionBar/Buy", "nocash": "/Canvas/NoCash",
                               "buttonSound": CLICK}}], [
    # Dark behind the item's name, specs and buttons; the left half shows the vans.
    obj("Backing", [{"RectTransform": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                    {"Image": {"color": "#101820E0"}}]),
    showcase(),
    button("NextVan", "NEXT VAN", [click_only(), b("/Canvas/ShopPanel/Showcase/Camera", "cammove.movingCam")],
           -440, 160, 220, 60, key="V"),
    # The display models: plain objects until the renderer's model component lands.
    obj("Display", [{"turntable": {"degreesPerSecond": 30}}, {"Tweening": None}],
        [obj(f"Gun{i}", active=False, transform={"position": [0, 0, 4]}) for i in range(len(ITEMS))],
        transform={"position": [-112, 0, 0]}),
    label("GunName", "", 300, -220, 400, 60, 40),
    label("GunCost", "", 300, -160, 400, 50, 32),
    obj("Specs", [rect(0, 0, 1280, 300)], [spec("Damage", -60), spec("Range", 0), spec("Stability", 60)]),
    obj("SelectionBar", [rect(0, 260, 1280, 120)], [
        button("Left", "<", [b("/Canvas/ShopPanel", "gunselection.left")], -520, 0, 90, 90, key="Left"),
        button("Right", ">", [b("/Canvas/ShopPanel", "gunselection.right")], -180, 0, 90, 90, key="Right"),
        button("Buy", "BUY", [b("/Canvas/ShopPanel", "gunselection.buygun")], -350, 0, 160, 80, key="Space",
               color="#30A040"),
        button("Upgrade", "DETAILS", [b(MENU, "MainMenu.upgrade")], 160, 0, 200, 80, key="U"),
        button("Next", "NEXT", [b(MENU, "MainMenu.Next")], 480, 0, 240, 80, key="Return", color="#C08020"),
    ]),
    obj("UpgradeBar", [rect(0, 260, 1280, 120), {"Image": {"color": "#202020E0"}}], [
        label("Label", "UPGRADES ARRIVE WITH THE NEXT WORKSHOP", -200, 0, 700, 60, 24),
        button("Done", "DONE", [b(MENU, "MainMenu.Back")], 480, 0, 200, 80, key="Return"),
    ], active=False),
], color="#00000000")

# --- level selection ----------------------------------------------------------------------------
PLACES = ["DOCKS", "OLD TOWN", "RAIL YARD", "HARBOUR", "FOUNDRY", "AIRFIELD", "CANYON", "DAM"]
GOALS = ["CLEAR THE ENEMY PATROL", "PARK THE CARGO IN THE ZONES", "FREE THE PRISONERS",
         "BLOW UP THE SUPPLY DEPOT", "REACH THE SIGNAL TOWER"]
HEADLINES = [f"{GOALS[(i + i // 8) % len(GOALS)]} AT THE {PLACES[i % len(PLACES)]}" for i in range(40)]

level_buttons = []
for i in range(40):
    col, row = i % 8, i // 8
    level_buttons.append(obj(f"Level{i + 1}", [
        rect(-490 + col * 140, -170 + row * 90, 110, 70), {"Image": {"color": "#3060C0"}},
        {"Button": {"interactable": False, "onClick": [b("/Canvas/LevelPanel", "levelselection.selected_level", i + 1),
                                                      b("/Canvas/LevelPanel", "levelselection.missionheadread")]}}],
        [label("Label", str(i + 1), 0, 0, 110, 70, 28),
         obj("Lock", [rect(30, -20, 36, 36), {"Image": {"color": "#202020"}}])]))


def mode_button(m, name):
    locked = m > 0
    kids = [obj("Lock", [rect(80, -20, 40, 40), {"Image": {"color": "#202020"}}], active=locked)]
    return button(f"Mode{m}", name, [b("/Canvas/LevelPanel", "levelselection.modeselected"),
                                      b("/Canvas/LevelPanel", "levelselection.missionheadread"),
                                      show("/Canvas/LevelPanel/LvlGrid")],
                  -450 + m * 300, 180, 240, 80, interactable=not locked, children=kids)


LEVELS = "/Canvas/LevelPanel"

level_panel = panel("LevelPanel", [
    {"AudioSource": {"clip": CLICK, "playOnAwake": False}},
    {"modechoice": None},
    focus("/Canvas/LevelPanel/LvlGrid/StartMission", columns=8),
    {"levelselection": {
        "levels": [f"./LvlGrid/Grid/Level{i + 1}" for i in range(40)],
        "buttonSound": CLICK, "typingsound": "sounds/typing.yaml",
        "missiontext": "./LvlGrid/MissionText", "missionhead": "./LvlGrid/MissionHead",
        "headstatements": HEADLINES,
        "lvlselection": "./LvlGrid", "daynightselection": "./DayNight", "seasonselection": "./Season",
        "modes": [f"./Season/Mode{m}" for m in range(4)],
        "modelocks": [f"./Season/Mode{m}/Lock" for m in range(4)]}}], [
    obj("DayNight", [stretch()], [
        label("Title", "DAY OR NIGHT?", 0, -200, 600, 70, 44),
        button("Day", "DAY", [click_only(), b(LEVELS, "modechoice.chooseTime", 0),
                              show("/Canvas/LevelPanel/DayNight", False), show("/Canvas/LevelPanel/Season")],
               -180, 0, 280, 120),
        button("Night", "NIGHT", [click_only(), b(LEVELS, "modechoice.chooseTime", 1),
                                  show("/Canvas/LevelPanel/DayNight", False), show("/Canvas/LevelPanel/Season")],
               180, 0, 280, 120),
    ], active=False),
    obj("Season", [stretch()], [
        label("Title", "PICK A SEASON AND A MODE", 0, -220, 800, 70, 40),
        button("Summer", "SUMMER", [click_only(), b(LEVELS, "modechoice.chooseSeason", 0)], -180, -60, 280, 100),
        button("Winter", "WINTER", [click_only(), b(LEVELS, "modechoice.chooseSeason", 1)], 180, -60, 280, 100),
    ] + [mode_button(m, n) for m, n in enumerate(["STORY", "CONVOY", "SIEGE", "NIGHT OPS"])], active=False),
    obj("LvlGrid", [stretch()], [
        obj("Grid", [rect(0, 0, 1280, 720)], level_buttons),
        label("MissionText", "", 0, -290, 600, 60, 40),
        label("MissionHead", "", 0, -240, 1000, 50, 26),
        button("StartMission", "START MISSION", [b(MENU, "MainMenu.startmission")], 420, 290, 320, 80,
               color="#C08020"),
    ], active=False),
])

# --- settings, rating, quit, no cash, loading -----------------------------------------------------


def slider(name, y, method):
    return obj(name, [rect(80, y, 500, 36), {"Image": {"color": "#303030"}},
                      {"Slider": {"minValue": 0, "maxValue": 1, "onValueChanged": [b(MENU, f"settingscript_KT.{method}")]}},
                      {"newmove": {"new1": "./Fill", "new2": "./Glow"}}],
               [obj("Fill", [rect(0, 0, 500, 36), {"Image": {"color": "#30A0F0", "fillMethod": "Horizontal",
                                                           "raycastTarget": False}}]),
                obj("Glow", [rect(0, 0, 500, 8), {"Image": {"color": "#A0E0FF", "fillMethod": "Horizontal",
                                                          "raycastTarget": False}}]),
                label("Label", name.replace("Slider", "").upper(), -360, 0, 200, 36, 24)])


settings = panel("SettingsPanel", [
    {"AudioSource": {"clip": CLICK, "playOnAwake": False}},
    focus("/Canvas/SettingsPanel/Close"),
    {"qualitysettings": {"qualitytext": "./QualityText", "fullscreentext": "./Fullscreen/State",
                         "touchtext": "./Touch/State", "frameratetext": "./FrameRate/State",
                         "buttonSound": CLICK}}], [
    label("Title", "SETTINGS", 0, -270, 600, 70, 48),
    slider("MusicSlider", -170, "MusicSelector"),
    slider("SoundSlider", -100, "volumeSelector"),
    label("QualityTitle", "GRAPHICS", -400, 0, 200, 50, 26),
    button("Low", "LOW", [b("/Canvas/SettingsPanel", "qualitysettings.setquality", 1)], -180, 0, 180, 60),
    button("Medium", "MEDIUM", [b("/Canvas/SettingsPanel", "qualitysettings.setquality", 2)], 20, 0, 180, 60),
    button("High", "HIGH", [b("/Canvas/SettingsPanel", "qualitysettings.setquality", 3)], 220, 0, 180, 60),
    label("QualityText", "", 420, 0, 200, 50, 26),
    button("Fullscreen", "FULLSCREEN", [b("/Canvas/SettingsPanel", "qualitysettings.togglefullscreen")], -170, 100, 300, 60,
           children=[label("State", "", 220, 0, 120, 60, 24)]),
    button("Touch", "TOUCH STICKS", [b("/Canvas/SettingsPanel", "qualitysettings.toggletouch")], 250, 100, 300, 60,
           children=[label("State", "", 220, 0, 120, 60, 24)]),
    button("FrameRate", "FRAME RATE", [b("/Canvas/SettingsPanel", "qualitysettings.toggleframerate")], -170, 175, 300,
           60, children=[label("State", "", 220, 0, 120, 60, 24)]),
    button("Close", "CLOSE", [click_only(), show("/Canvas/SettingsPanel", False), show("/Canvas/MainPanel")], 0, 260,
           key="Escape"),
])

star_buttons = []
for s in range(1, 6):
    act = [b("/Canvas/RatePanel", "feedback.starfeedback", s)]
    # Four stars or more: on to the store page; the widget closes itself.
    act = [b(MENU, "MainMenu.Rateus"), show("/Canvas/MainPanel")] + act if s >= 4 else [click_only()] + act
    star_buttons.append(obj(f"Star{s}", [rect(-300 + 120 * s, -20, 100, 100), {"Image": {"color": "#404040"}},
                                         {"Button": {"onClick": act}}],
                            [obj("Fill", [rect(0, 0, 80, 80), {"Image": {"color": "#F0C020", "raycastTarget": False}}])]))

rate = panel("RatePanel", [focus("/Canvas/RatePanel/Star5", columns=5),
                           {"feedback": {"stars": [f"./Star{s}/Fill" for s in range(1, 6)], "ok": "./Ok"}}], [
    label("Title", "HOW DO YOU LIKE MECHFORM?", 0, -150, 800, 70, 36),
] + star_buttons + [
    obj("Ok", [rect(0, 140, 220, 60), {"Image": {"color": "#30A040"}},
               {"Button": {"onClick": [click_only(), show("/Canvas/RatePanel", False), show("/Canvas/MainPanel")]}}],
        [label("Label", "SEND", 0, 0, 220, 60, 24)], active=False),
    button("Later", "LATER", [click_only(), show("/Canvas/RatePanel", False), show("/Canvas/MainPanel")], 0, 240,
           key="Escape"),
], color="#000000C0")

quit_panel = panel("QuitPanel", [focus("/Canvas/QuitPanel/No", columns=1)], [
    label("Title", "LEAVE THE GAME?", 0, -100, 600, 70, 44),
    button("Yes", "YES", [b(MENU, "MainMenu.Yes")], -160, 60, color="#C03030"),
    button("No", "NO", [b(MENU, "MainMenu.No")], 160, 60, key="Escape"),
], color="#000000D0")

no_cash = panel("NoCash", [{"AudioSource": {"clip": CLICK, "playOnAwake": False}}], [
    label("Title", "NOT ENOUGH CASH", 0, -60, 600, 70, 44),
    label("Hint", "WIN MISSIONS TO EARN MORE", 0, 0, 600, 50, 26),
    # Enter and Escape both close it, so neither reaches the shop's buttons behind it.
    button("Ok", "OK", [click_only(), show("/Canvas/NoCash", False)], 0, 100, key="Return"),
    button("Close", "X", [click_only(), show("/Canvas/NoCash", False)], 280, -160, 60, 60, key="Escape"),
], color="#000000D0")

loading = panel("LoadingPanel", [{"AudioSource": {"enabled": False, "playOnAwake": False}},
                                 {"panelsound": {"gamesound": "/Music"}}], [
    label("Label", "LOADING MISSION...", 0, 0, 600, 70, 40),
    obj("Bar", [rect(0, 100, 800, 30), {"Image": {"color": "#30A0F0", "fillMethod": "Horizontal"}}]),
], color="#000000FF")

canvas = obj("Canvas", [{"RectTransform": None}, {"Canvas": None}], [
    main_panel, shop, level_panel,
    obj("Back", [rect(MARGIN, MARGIN, 160, 60, anchor=[0, 0]), {"Image": {"color": "#606060"}},
                               {"Button": {"key": "Escape", "onClick": [b(MENU, "MainMenu.Back")]}}],
                      [label("Label", "BACK", 0, 0, 160, 60, 24)], active=False),
    obj("Exit", [rect(-MARGIN, MARGIN, 160, 60, anchor=[1, 0]), {"Image": {"color": "#C03030"}},
                 {"Button": {"key": "Escape", "onClick": [b(MENU, "MainMenu.Quit")]}}],
        [label("Label", "QUIT", 0, 0, 160, 60, 24)], active=False),
    # The player's cash, over the main panel, the shop and level selection (drawn after them), in
    # the top bar left of the Quit button, on a backing of its own.
    obj("CashBacking", [rect(-MARGIN - 176, MARGIN, 300, 60, anchor=[1, 0]),
                        {"Image": {"color": "#000000A0", "raycastTarget": False}}]),
    label("CashCaption", "CASH", -MARGIN - 372, MARGIN + 5, 90, 50, 22, anchor=[1, 0]),
    label("CashText", "0", -MARGIN - 186, MARGIN + 5, 180, 50, 30, anchor=[1, 0]),
    no_cash, settings, rate, quit_panel, loading,
], layer=5)

camera = obj("Main Camera", [
    {"Camera": None},
    {"AudioSource": {"clip": CLICK, "playOnAwake": False}},
    {"MainMenu": {
        "ratep": "/Canvas/RatePanel", "quitp": "/Canvas/QuitPanel", "mainmenu": "/Canvas/MainPanel",
        "gunselection": "/Canvas/ShopPanel", "levelselection": "/Canvas/LevelPanel",
        "upgradebar": "/Canvas/ShopPanel/UpgradeBar", "selectionbar": "/Canvas/ShopPanel/SelectionBar",
        "back": "/Canvas/Back", "exit": "/Canvas/Exit", "loadingpanel": "/Canvas/LoadingPanel",
        "buttonSound": CLICK, "cashtext": "/Canvas/CashText",
        "rateurl": f"{SITE}/store/details?id=com.mechform.game",
        "moreappsurl": f"{SITE}/store/developer?id=Mechform",
        "privacyurl": f"{SITE}/privacy",
        "loadingbar": "/Canvas/LoadingPanel/Bar"}},
    {"settingscript_KT": {"Musicslider": "/Canvas/SettingsPanel/MusicSlider",
                          "Soundslider": "/Canvas/SettingsPanel/SoundSlider",
                          "Sound": "/Main Camera", "Music": ["/Music"]}},
    {"camera_quality_set": {"cam": "/Main Camera"}},
    {"fpsDisplay": None},
], tag="MainCamera", transform={"position": [0, 1, -10]})

music = obj("Music", [{"AudioSource": {"clip": "sounds/music_loop.yaml", "loop": True}}])

scene = {"objects": [camera, music, canvas]}


yaml_out.write(yaml_out.data_root(sys.argv), "scenes/mainmenu_KT.yaml", yaml_out.scene_text(
    ["The menu scene, the game's first: main panel, shop, level selection, settings, rating,",
     "cross-promotion, quit confirmation and the loading screen. Generated by",
     "tools/scenes/mainmenu_scene.py; edit that and run it again."], scene["objects"]))
