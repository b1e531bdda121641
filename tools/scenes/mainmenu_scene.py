#!/usr/bin/env python3
"""Writes data/scenes/mainmenu_KT.yaml, the menu scene: main panel, shop, level selection, settings,
rating and cross-promotion, quit confirmation and the loading screen. The 40 level buttons and
their headlines are why this is generated; edit here, then run it with /usr/bin/python3."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
import skin  # noqa: E402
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
MARGIN = skin.MARGIN
P = skin.PALETTE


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


def label(name, text, x=0, y=0, w=400, h=50, size=28, anchor=None, font=None, color=None, align="MiddleCenter"):
    fields = {"text": text, "fontSize": size, "alignment": align, "raycastTarget": False}
    if font:
        fields["font"] = font
    if color:
        fields["color"] = P.get(color, color)
    return obj(name, [rect(x, y, w, h, anchor), {"Text": fields}])


def title(name, text, x=0, y=0, w=800, h=70, size=skin.TYPE["title"], anchor=None):
    return label(name, text, x, y, w, h, size, anchor, font="Title")


def icon(name, glyph, x, y, size, colour="text", anchor=None):
    return obj(name, [rect(x, y, size + 6, size + 6, anchor), {"Text": skin.icon(glyph, size, colour)}])


def card(x=0, y=0, w=600, h=400, anchor=None, name="Card"):
    return obj(name, [rect(x, y, w, h, anchor), {"Image": skin.surface("card")}])


def button(name, text, on_click, x=0, y=0, w=220, h=60, key=None, kind="primary", interactable=True, children=None,
           glyph=None, anchor=None):
    btn = {"onClick": on_click}
    if key:
        btn["key"] = key
    if not interactable:
        btn["interactable"] = False
    kids = skin.button_face(text, (w, h), glyph, 24) + (children or [])
    return obj(name, [rect(x, y, w, h, anchor), {"Image": skin.surface(kind)}, {"Button": btn}], kids)


def panel(name, components, children, active=False, color=P["dim"]):
    """A screen-filling panel (see-through where the menu's scene should show) that grows in."""
    return obj(name, [stretch(), {"Image": {"color": color}}, {"Appear": None}] + components, children, active=active)


def focus(first=None, columns=1):
    f = {"columns": columns}
    if first:
        f["first"] = first
    return {"FocusGroup": f}


# --- main panel ---------------------------------------------------------------------------------
promo = obj("Promo", [rect(-MARGIN, -MARGIN, 420, 160, anchor=[1, 1]), {"loadingwait": {"loading": "./Loading", "mainpanel": "./Pair"}}], [
    label("Loading", "LOADING...", 0, 0, 420, 60, 22),
    obj("Pair", [rect(0, 0, 420, 160),
                 {"Animator": {"controller": "animations/crosspromo_controller.yaml"}},
                 {"crosspromoz": {
                     "icons": ["sprites/promo_skyhauler.png", "sprites/promo_reefrunner.png",
                               "sprites/promo_boltbrigade.png", "sprites/promo_dunecourier.png"],
                     "placeholder": ["./Slot0", "./Slot1"],
                     "gameurls": [f"{SITE}/games/skyhauler", f"{SITE}/games/reefrunner",
                                  f"{SITE}/games/boltbrigade", f"{SITE}/games/dunecourier"]}}],
        [obj(f"Slot{s}", [rect(-100 + 200 * s, 0, 160, 160), {"Image": {"color": "#FFFFFF", "cornerRadius": 24,
                                                                          "shadow": 10}},
                          {"Button": {"onClick": [click_only(), b("/Canvas/MainPanel/Promo/Pair", f"crosspromoz.iconpres{s + 1}")]}}])
         for s in range(2)], active=False),
])

# The menu's own scene shows through: the title and the buttons stand in a column on the left,
# the middle and the right are left to the picture.
LEFT = [0, 0.5]
main_panel = panel("MainPanel", [focus("/Canvas/MainPanel/Play")], [
    card(48, 40, 400, 520, anchor=LEFT),
    title("Title", "MECHFORM", 48, 48, 400, 96, skin.TYPE["display"], anchor=[0, 0]),
    button("Play", "PLAY", [b(MENU, "MainMenu.Play")], 88, -150, 320, 80, kind="accent", glyph="play", anchor=LEFT),
    button("Settings", "SETTINGS", [b(MENU, "MainMenu.Settings"), show("/Canvas/MainPanel", False),
                                    show("/Canvas/SettingsPanel")], 88, -50, 320, 64, glyph="settings", anchor=LEFT),
    button("RateUs", "RATE US", [click_only(), show("/Canvas/MainPanel", False), show("/Canvas/RatePanel")], 88, 30,
           320, 64, glyph="star", anchor=LEFT),
    button("MoreGames", "MORE GAMES", [b(MENU, "MainMenu.MoreApps")], 88, 110, 320, 64, glyph="gift", anchor=LEFT),
    button("Privacy", "PRIVACY", [b(MENU, "MainMenu.Privacy")], 88, 190, 320, 64, kind="neutral", glyph="lock",
           anchor=LEFT),
    promo,
], color="#00000000")

# --- shop ---------------------------------------------------------------------------------------
# The shop's items: name, price, and the Damage, Range and Stability ratings that WeaponRatings turns
# into play (the gameplay scene keeps the same ratings; a test holds the two equal). Each item is a
# step up on all three bars, and the better one costs about ten missions' pay.
ITEMS = [("STRIPE", 0, 40, 50, 70), ("SHADOW", 8000, 60, 65, 80), ("BLAZE", 24000, 85, 80, 90)]


def spec(name, y):
    return obj(name, [rect(300, y, 300, 24), {"Image": skin.surface("track")},
                      {"Slider": {"minValue": 0, "maxValue": 100, "wholeNumbers": True, "interactable": False,
                                  "fillColor": P["gold"]}}],
               [label("Label", name.upper(), -230, 0, 160, 30, 20, color="text_dim")])


# The vehicle showcase on the shop's left half: the items' vans side by side in a lit bay of their
# own, far from the backdrop, each turning slowly, and a camera that slides along them (cammove),
# one van per press of its button. In the foreground, carried along with the camera, the item on
# show turns on its stand: the tiger in that item's coat. It lives under the shop panel, so it shows
# (and draws) only while the shop is open.
VAN_LOOKS = ["yellow", "green", "blue"]   # the vans that the items bring, in the items' order
TIGER_LOOKS = ["orange", "snow", "shadow"]  # the tiger's coat that each item buys
VAN_SPACING = 6


def item_stand():
    """The turning stand in front of the showcase camera, with one tiger per item (gunselection)."""
    plinth = obj("Plinth", [{"MeshRenderer": {"shape": "Cylinder", "size": [2.2, 0.42, 2.2], "offset": [0, -0.21, 0],
                                              "color": "#3A3F4A"}}])
    rim = obj("Rim", [{"MeshRenderer": {"shape": "Cylinder", "size": [2.26, 0.04, 2.26], "color": "#FFB020",
                                        "material": "Unlit"}}])
    # The coat is a model below the animated body, as in a mission, so the tiger's clips find it.
    tigers = [obj(f"Gun{i}", None, [
        obj("Tiger", [{"turntable": {"degreesPerSecond": 20}},
                      {"Animator": {"controller": "animations/tiger_controller.yaml"}}],
            [obj("Coat", [{"ModelRenderer": {"model": "models/tiger.yaml", "look": look}}])],
            transform={"position": [0, 0.02, 0], "rotation": [0, 150, 0]})], active=False)
        for i, look in enumerate(TIGER_LOOKS)]
    # Level in the bay although the camera it rides with looks down a little, its plinth on the floor.
    return obj("Item", None, [plinth, rim] + tigers,
               transform={"position": [-0.2, -0.95, 7], "rotation": [-8, 0, 0], "scale": [1.25, 1.25, 1.25]})


def showcase():
    vans = [obj(f"Van{i}", [{"ModelRenderer": {"model": "models/traffic_car.yaml", "look": look}},
                            {"turntable": {"degreesPerSecond": 15}}],
                transform={"position": [VAN_SPACING * i, 0, 0], "rotation": [0, 150, 0]})
            for i, look in enumerate(VAN_LOOKS)]
    floor = obj("Floor", [{"MeshRenderer": {"shape": "Box", "size": [VAN_SPACING * len(VAN_LOOKS) + 40, 0.2, 60],
                                            "offset": [VAN_SPACING * (len(VAN_LOOKS) - 1) / 2, -0.1, 14],
                                            "color": "#3A4A5A"}}])
    # The sun's shadows fall in the bay while it shows, not round the backdrop under the shop's panel.
    camera = obj("Camera", [{"Camera": {"depth": 1, "viewportOrigin": [0, 0], "viewportSize": [0.5, 1],
                                        "fieldOfView": 45, "audioListener": False, "shadowFocus": True}},
                            {"cammove": {"mCam": ".", "trucks": [f"../Van{i}" for i in range(len(VAN_LOOKS))]}}],
                 children=[item_stand()], transform={"position": [0, 2.4, -12], "rotation": [8, 0, 0]})
    return obj("Showcase", None, [floor] + vans + [camera], transform={"position": [0, -40, 600]})


shop = panel("ShopPanel", [{"AudioSource": {"clip": CLICK, "playOnAwake": False}},
                           {"gunselection": {
                               "Guns": [f"./Showcase/Camera/Item/Gun{i}" for i in range(len(ITEMS))],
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
                    {"Image": {"color": "#0B1324D8"}}]),
    showcase(),
    button("NextVan", "NEXT VAN", [click_only(), b("/Canvas/ShopPanel/Showcase/Camera", "cammove.movingCam")],
           -440, 160, 220, 60, key="V"),
    title("GunName", "", 300, -215, 400, 64, skin.TYPE["title"]),
    label("GunCost", "", 300, -160, 400, 50, 30, color="gold"),
    obj("Specs", [rect(0, 0, 1280, 300)], [spec("Damage", -60), spec("Range", 0), spec("Stability", 60)]),
    obj("SelectionBar", [rect(0, 260, 1280, 120)], [
        button("Left", "<", [b("/Canvas/ShopPanel", "gunselection.left")], -520, 0, 90, 90, key="Left"),
        button("Right", ">", [b("/Canvas/ShopPanel", "gunselection.right")], -180, 0, 90, 90, key="Right"),
        button("Buy", "BUY", [b("/Canvas/ShopPanel", "gunselection.buygun")], -350, 0, 160, 80, key="Space",
               kind="success"),
        button("Upgrade", "DETAILS", [b(MENU, "MainMenu.upgrade")], 160, 0, 200, 80, key="U", kind="neutral"),
        button("Next", "NEXT", [b(MENU, "MainMenu.Next")], 480, 0, 240, 80, key="Return", kind="accent", glyph="next"),
    ]),
    obj("UpgradeBar", [rect(0, 260, 1240, 120), {"Image": skin.surface("card")}], [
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
        # No shadows in the grid: forty of them cost a software renderer more than they show.
        rect(-490 + col * 140, -170 + row * 90, 110, 70), {"Image": dict(skin.surface("primary"), shadow=0)},
        {"Button": {"interactable": False, "onClick": [b("/Canvas/LevelPanel", "levelselection.selected_level", i + 1),
                                                      b("/Canvas/LevelPanel", "levelselection.missionheadread")]}}],
        [label("Label", str(i + 1), 0, 0, 110, 70, 30),
         icon("Lock", "lock", 34, -16, 22, "gold")]))


def mode_button(m, name):
    locked = m > 0
    kids = [dict(icon("Lock", "lock", 96, -22, 24, "gold"), active=locked)]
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
        title("Title", "DAY OR NIGHT?", 0, -200, 600, 70),
        button("Day", "DAY", [click_only(), b(LEVELS, "modechoice.chooseTime", 0),
                              show("/Canvas/LevelPanel/DayNight", False), show("/Canvas/LevelPanel/Season")],
               -180, 0, 280, 140, glyph="day"),
        button("Night", "NIGHT", [click_only(), b(LEVELS, "modechoice.chooseTime", 1),
                                  show("/Canvas/LevelPanel/DayNight", False), show("/Canvas/LevelPanel/Season")],
               180, 0, 280, 140, kind="neutral", glyph="night"),
    ], active=False),
    obj("Season", [stretch()], [
        title("Title", "PICK A SEASON AND A MODE", 0, -220, 800, 70),
        button("Summer", "SUMMER", [click_only(), b(LEVELS, "modechoice.chooseSeason", 0)], -180, -60, 280, 100),
        button("Winter", "WINTER", [click_only(), b(LEVELS, "modechoice.chooseSeason", 1)], 180, -60, 280, 100),
    ] + [mode_button(m, n) for m, n in enumerate(["STORY", "CONVOY", "SIEGE", "NIGHT OPS"])], active=False),
    obj("LvlGrid", [stretch()], [
        obj("Grid", [rect(0, 0, 1280, 720)], level_buttons),
        title("MissionText", "", 0, -286, 600, 60, skin.TYPE["title"]),
        label("MissionHead", "", 0, -240, 1000, 50, 26),
        button("StartMission", "START MISSION", [b(MENU, "MainMenu.startmission")], 420, 290, 320, 80,
               kind="accent", glyph="play"),
    ], active=False),
], color="#0B1324F0")

# --- settings, rating, quit, no cash, loading -----------------------------------------------------


def slider(name, y, method, glyph):
    return obj(name, [rect(80, y, 500, 36), {"Image": skin.surface("track")},
                      {"Slider": {"minValue": 0, "maxValue": 1, "onValueChanged": [b(MENU, f"settingscript_KT.{method}")]}},
                      {"newmove": {"new1": "./Fill", "new2": "./Glow"}}],
               [obj("Fill", [rect(0, 0, 500, 36), {"Image": {"color": P["primary"], "fillMethod": "Horizontal",
                                                           "raycastTarget": False, "cornerRadius": 18,
                                                           "gradient": 0.3}}]),
                obj("Glow", [rect(0, -8, 488, 6), {"Image": {"color": "#FFFFFF50", "fillMethod": "Horizontal",
                                                           "raycastTarget": False, "cornerRadius": 3}}]),
                icon("Icon", glyph, -430, 0, 30),
                label("Label", name.replace("Slider", "").upper(), -340, 0, 140, 36, 24)])


settings = panel("SettingsPanel", [
    {"AudioSource": {"clip": CLICK, "playOnAwake": False}},
    focus("/Canvas/SettingsPanel/Close"),
    {"qualitysettings": {"qualitytext": "./QualityText", "fullscreentext": "./Fullscreen/State",
                         "touchtext": "./Touch/State", "frameratetext": "./FrameRate/State",
                         "buttonSound": CLICK}}], [
    card(0, 0, 1140, 640),
    title("Title", "SETTINGS", 0, -262, 600, 70),
    slider("MusicSlider", -170, "MusicSelector", "music"),
    slider("SoundSlider", -100, "volumeSelector", "sound"),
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
           key="Escape", kind="accent"),
])

star_buttons = []
for s in range(1, 6):
    act = [b("/Canvas/RatePanel", "feedback.starfeedback", s)]
    # Four stars or more: on to the store page; the widget closes itself.
    act = [b(MENU, "MainMenu.Rateus"), show("/Canvas/MainPanel")] + act if s >= 4 else [click_only()] + act
    star_buttons.append(obj(f"Star{s}", [rect(-360 + 120 * s, -20, 100, 100), {"Image": skin.surface("neutral")},
                                         {"Button": {"onClick": act}}],
                            [obj("Fill", [rect(0, 0, 84, 84), {"Image": {"color": P["gold"], "raycastTarget": False,
                                                                       "cornerRadius": 12, "gradient": 0.25}}]),
                             icon("Icon", "star", 0, 0, 60)]))

rate = panel("RatePanel", [focus("/Canvas/RatePanel/Star5", columns=5),
                           {"feedback": {"stars": [f"./Star{s}/Fill" for s in range(1, 6)], "ok": "./Ok"}}], [
    card(0, 40, 760, 520),
    title("Title", "HOW DO YOU LIKE MECHFORM?", 0, -150, 700, 70),
] + star_buttons + [
    obj("Ok", [rect(0, 140, 220, 60), {"Image": skin.surface("success")},
               {"Button": {"onClick": [click_only(), show("/Canvas/RatePanel", False), show("/Canvas/MainPanel")]}}],
        [label("Label", "SEND", 0, 0, 220, 60, 24)], active=False),
    button("Later", "LATER", [click_only(), show("/Canvas/RatePanel", False), show("/Canvas/MainPanel")], 0, 240,
           key="Escape", kind="neutral"),
])

quit_panel = panel("QuitPanel", [focus("/Canvas/QuitPanel/No", columns=1)], [
    card(0, 0, 640, 360),
    title("Title", "LEAVE THE GAME?", 0, -90, 600, 70),
    button("Yes", "YES", [b(MENU, "MainMenu.Yes")], -140, 60, kind="danger", glyph="exit"),
    button("No", "NO", [b(MENU, "MainMenu.No")], 140, 60, key="Escape", kind="accent"),
])

no_cash = panel("NoCash", [{"AudioSource": {"clip": CLICK, "playOnAwake": False}}], [
    card(0, 0, 680, 400),
    icon("Icon", "cash", 0, -130, 48, "gold"),
    title("Title", "NOT ENOUGH CASH", 0, -60, 600, 70),
    label("Hint", "WIN MISSIONS TO EARN MORE", 0, 0, 600, 50, 26, color="text_dim"),
    # Enter and Escape both close it, so neither reaches the shop's buttons behind it.
    button("Ok", "OK", [click_only(), show("/Canvas/NoCash", False)], 0, 100, key="Return", kind="accent"),
    button("Close", "X", [click_only(), show("/Canvas/NoCash", False)], 290, -150, 60, 60, key="Escape", kind="neutral"),
])

loading = panel("LoadingPanel", [{"AudioSource": {"enabled": False, "playOnAwake": False}},
                                 {"panelsound": {"gamesound": "/Music"}}], [
    title("Label", "LOADING MISSION...", 0, 0, 600, 70),
    obj("Track", [rect(0, 100, 808, 38), {"Image": skin.surface("track")}]),
    obj("Bar", [rect(0, 100, 800, 30), {"Image": {"color": P["accent"], "fillMethod": "Horizontal", "cornerRadius": 15,
                                                 "gradient": 0.3}}]),
], color=P["ink"])

canvas = obj("Canvas", [{"RectTransform": None}, {"Canvas": None}], [
    main_panel, shop, level_panel,
    dict(button("Back", "BACK", [b(MENU, "MainMenu.Back")], MARGIN, MARGIN, 160, 60, key="Escape", kind="neutral",
                anchor=[0, 0]), active=False),
    dict(button("Exit", "QUIT", [b(MENU, "MainMenu.Quit")], -MARGIN, MARGIN, 160, 60, key="Escape", kind="danger",
                glyph="power", anchor=[1, 0]), active=False),
    # The player's cash, over the main panel, the shop and level selection (drawn after them), in
    # the top bar left of the Quit button, on a backing of its own.
    obj("CashBacking", [rect(-MARGIN - 176, MARGIN, 300, 60, anchor=[1, 0]), {"Image": skin.surface("chip")}]),
    icon("CashIcon", "cash", -MARGIN - 428, MARGIN + 11, 32, "gold", anchor=[1, 0]),
    label("CashCaption", "CASH", -MARGIN - 356, MARGIN + 5, 70, 50, 20, anchor=[1, 0], color="text_dim"),
    label("CashText", "0", -MARGIN - 182, MARGIN + 5, 172, 50, 28, anchor=[1, 0], color="gold"),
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
], tag="MainCamera", transform={"position": [0, 1.9, -5.2], "rotation": [8, 0, 0]})

music = obj("Music", [{"AudioSource": {"clip": "sounds/music_loop.yaml", "loop": True}}])

# The city at dusk behind the panels, with the robot's stand (written by hand).
backdrop = {"include": "layouts/menu_backdrop.yaml"}

scene = {"objects": [camera, music, backdrop, canvas]}


yaml_out.write(yaml_out.data_root(sys.argv), "scenes/mainmenu_KT.yaml", yaml_out.scene_text(
    ["The menu scene, the game's first: main panel, shop, level selection, settings, rating,",
     "cross-promotion, quit confirmation and the loading screen. Generated by",
     "tools/scenes/mainmenu_scene.py; edit that and run it again."], scene["objects"]))
