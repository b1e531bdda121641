#!/usr/bin/env python3
"""Writes data/scenes/gameplay_KT.yaml, data/layouts/levelNN.yaml and data/sounds/narration/*.yaml
from missions.py. Run it from the project root after changing a mission; commit what it writes."""
import json
import os

import city
from missions import missions

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
FORM_NAMES = ["Robot", "Tiger", "Car", "FlyingCar"]
# The tiger's colour sets and the model look each one wears.
TIGER_LOOKS = [("Amber", "orange"), ("Frost", "snow"), ("Shadow", "shadow")]
OBJECTIVE_KIND = {0: "Cage", 1: "Remote", 2: "Blast", 3: "Pad"}


def q(text):
    return json.dumps(text, ensure_ascii=False)


def write(path, text):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def layout(m):
    n = "{:02d}".format(m["level"])
    what = ("a chain of parking zones" if m["zones"] else
            "a placeholder training ground until the district's mechanics land")
    lines = ["# Layout of level {}: {}.".format(m["level"], what),
             "# Written by tools/content/gen_gameplay_scene.py.",
             "objects:",
             "  - name: Level{}".format(n),
             "    active: false",
             "    children:"]
    if m["form"] in (0, 1):
        lines += ["      - name: EnemyChain",
                  "        components:",
                  "          - enemycounter:",
                  "              enemies: [{}]".format(", ".join("./Target{}".format(k + 1) for k in range(m["targets"]))),
                  "        children:"]
        for k in range(m["targets"]):
            lines += ["          - name: Target{}".format(k + 1),
                      "            tag: Enemy",
                      "            active: false",
                      "            transform: {{position: [{}, 1, {}]}}".format(-12 + 8 * k, 30 + 6 * (k % 2)),
                      "            components:",
                      "              - BoxCollider: {size: [1.5, 2, 1.5]}"]
    elif m["zones"]:
        lines += zones(m["zones"], m["truck"], m["vans"])
    else:
        kind = "Bay" if m["form"] == 2 else "Beacon"
        height = 0.05 if m["form"] == 2 else 25
        for k in range(m["targets"]):
            lines += ["      - name: {}{}".format(kind, k + 1),
                      "        transform: {{position: [{}, {}, {}]}}".format(-20 + 20 * k, height, 60 + 15 * k),
                      "        components:",
                      "          - BoxCollider: {{isTrigger: true, size: [4, {}, 6]}}".format(0.1 if m["form"] == 2 else 6)]
    return "\n".join(lines) + "\n"


ZONE_SIZE = (4.4, 3, 6.4)
TRUCK_ZONE_SIZE = (5, 4.5, 10)
# The shop's items; a van zone chooses one van per item.
SHOP_ITEMS = 3
VAN_LOOKS = ["yellow", "green", "blue"]
# The van zones freeze the vehicle on its first holding step, so their volume is only the head of
# the bay: the nose crosses it just short of the bay's middle, where the driver stops.
HEAD_START = 1.3


def zones(chain, truck=None, vans=None):
    """A chain of parking zones: the first is on, each switches on the next when it is done."""
    lines = []
    for k, (member, x, z, yaw) in enumerate(chain):
        fields = ["waitbar: /Canvas/HUD/WaitBar"]
        if member == "CarDetection1":
            assert k + 1 == len(chain), "a zone that keeps its vehicle ends the chain"
            # It takes the arriving vehicle's whole hierarchy out of play and shows the look-alike
            # named like that hierarchy's root: for the player's car, "Player".
            fields.append("dummyvehicles: [./Player]")
        elif k + 1 < len(chain):
            fields.append("nextpoint: ../Zone{}".format(k + 2))
        if member != "CarDetection1":  # its marking is simply its first child
            fields.append("parkingmesh: ./Marking")
        if member == "truckDetection":
            # The truck and the zone share the level as parent, so the truck lands on the zone.
            fields += ["mainvehicle: ../Truck", "dummycam: ./ParkedCam", "ramp1: ../Truck/Ramp"]
        elif member == "CarDetection1":
            pass
        elif member == "level1":
            fields += ["dummycam: ./ParkedCam", "maincam: /CameraRigs/CarCam"]
        elif member == "level2":
            fields += ["mainvehicle: /Player/Car", "dummycam: ./ParkedCam", "maincam: /CameraRigs/CarCam",
                       "dummyvehicle: ./ParkedCar"]
        else:
            fields += ["dummyvehicle: ./ParkedCar", "mainvehicle: /Player/Car"]
        if member == "CarDetection":
            fields.append("dummycam: ./ParkedCam")
            # The level's first bay hitches the car to the waiting truck.
            if truck and k == 0:
                fields.append("truck: ../Truck")
        size = TRUCK_ZONE_SIZE if member == "truckDetection" else ZONE_SIZE
        volume, centre = size, (0, size[1] / 2, 0)
        if member in ("level1", "level2"):
            depth = size[2] / 2 - HEAD_START
            volume, centre = (size[0], size[1], depth), (0, size[1] / 2, HEAD_START + depth / 2)
        lines += ["      - name: Zone{}".format(k + 1)]
        if k > 0:
            lines.append("        active: false")
        lines += ["        transform: {{position: [{}, 0, {}], rotation: [0, {}, 0]}}".format(x, z, yaw),
                  "        components:",
                  "          - " + city.box(volume, centre).replace("{", "{isTrigger: true, ", 1),
                  "          - {}: {{{}}}".format(member, ", ".join(fields))]
        if member in ("level1", "level2"):
            lines.append("          - truckselected: {{trucks: [{}]}}".format(
                ", ".join("../Van{}".format(n + 1) for n in range(SHOP_ITEMS))))
        lines += ["        children:",
                  "          - name: Marking",
                  "            components:",
                  "              - " + city.paint("Box", (size[0], 0.01, size[2]), "#FFD43B", "Unlit",
                                                  offset=(0, 0.05, 0))]
        if member == "level1":
            # The guidance arrow hangs over the bay while the van is driven to it.
            lines += ["          - name: Arrow",
                      "            tag: arrow",
                      "            transform: {position: [0, 4.5, 0], rotation: [180, 0, 0]}",
                      "            components:",
                      "              - " + city.paint("Cone", (1.2, 1.6, 1.2), "#FF5A1F", "Unlit")]
        if member == "CarDetection1":
            lines += ["          - name: Player",
                      "            active: false",
                      "            components:",
                      "              - ModelRenderer: {model: models/car.yaml}"]
        if member not in ("truckDetection", "level1", "CarDetection1"):
            # The look-alike is only shown: the next drive may pass close by it.
            lines += ["          - name: ParkedCar",
                      "            active: false",
                      "            components:",
                      "              - ModelRenderer: {model: models/car.yaml}"]
        if member not in ("CarDetection2", "CarDetection1"):
            lines += ["          - name: ParkedCam",
                      "            active: false",
                      "            transform: {position: [7, 6, -7], rotation: [30, -45, 0]}",
                      "            components:",
                      "              - Camera: {depth: 4}"]
    if truck:
        lines += tow_truck(*truck)
    if vans:
        lines += delivery_vans(*vans)
    return lines


def delivery_vans(x, z, yaw, drivable):
    """One van per shop item, all hidden until a van zone brings out the one selected in the shop.
    A drivable van is a vehicle like the player's car; a parked one is a still body."""
    lines = []
    for n in range(SHOP_ITEMS):
        lines += ["      - name: Van{}".format(n + 1),
                  "        active: false",
                  "        transform: {{position: [{}, 0, {}], rotation: [0, {}, 0]}}".format(x, z, yaw),
                  "        components:"]
        if drivable:
            lines += ["          - Rigidbody: {mass: 1300}",
                      "          - VehicleController: {centerOfMass: [0, 0.45, 0]}"]
        else:
            lines.append("          - Rigidbody: {mass: 1300, isKinematic: true}")
        lines += ["          - ModelRenderer: {{model: models/traffic_car.yaml, look: {}}}".format(VAN_LOOKS[n]),
                  "        children:",
                  "          - name: Body",
                  "            tag: player",
                  "            layer: 8",
                  "            components:",
                  "              - BoxCollider: {size: [1.8, 1, 3.8], center: [0, 0.95, 0]}"]
        if drivable:
            for name, wx, wz in (("FL", -0.8, 1.25), ("FR", 0.8, 1.25), ("RL", -0.8, -1.25), ("RR", 0.8, -1.25)):
                lines += ["          - name: Wheel" + name,
                          "            transform: {{position: [{}, 0.85, {}]}}".format(wx, wz),
                          "            components:",
                          "              - VehicleWheel: {{{}}}".format(
                              "steer: true" if wz > 0 else "drive: true, handbrake: true")]
    return lines


def tow_truck(x, z, yaw):
    """The delivery truck: a vehicle like the player's car, with its wheels below "Wheel Colliders"
    so that a zone can take them away while it stands, its cargo crates named "carp" and its
    unloading ramp folded away until the delivery."""
    lines = ["      - name: Truck",
             "        transform: {{position: [{}, 0, {}], rotation: [0, {}, 0]}}".format(x, z, yaw),
             "        components:",
             "          - Rigidbody: {mass: 2000}",
             "          - VehicleController: {centerOfMass: [0, 0.6, 0]}",
             "          - ModelRenderer: {model: models/truck.yaml}",
             "        children:",
             # Tagged like the car's body, so the delivery zone takes the truck.
             "          - name: Body",
             "            tag: player",
             "            layer: 8",
             "            components:",
             "              - BoxCollider: {size: [2.3, 2.6, 7], center: [0, 2, 0]}",
             "          - name: Wheel Colliders",
             "            children:"]
    for name, wx, wz in (("FL", -1.1, 2.5), ("FR", 1.1, 2.5), ("RL", -1.1, -2.3), ("RR", 1.1, -2.3)):
        front = wz > 0
        lines += ["              - name: Wheel" + name,
                  "                transform: {{position: [{}, 1.0, {}]}}".format(wx, wz),
                  "                components:",
                  "                  - VehicleWheel: {{radius: 0.5, {}}}".format(
                      "steer: true" if front else "drive: true, handbrake: true")]
    for k, cz in enumerate((-2.2, 0.2)):
        lines += ["          - name: carp",
                  "            transform: {{position: [0, 3.3, {}]}}".format(cz),
                  "            components:",
                  "              - ModelRenderer: {model: models/crate.yaml}"]
    lines += ["          - name: Ramp",
              "            active: false",
              # Down from the tail to the ground behind the truck.
              "            transform: {position: [0, 0, -5.9], scale: [0.45, 0.6, 0.3]}",
              "            components:",
              "              - ModelRenderer: {model: models/ramp.yaml}"]
    return lines


def button(indent, name, pos, bindings, size=(200, 64), key=None):
    pad = " " * indent
    out = [pad + "- name: " + name,
           pad + "  components:",
           pad + "    - RectTransform: {{anchoredPosition: [{}, {}], sizeDelta: [{}, {}]}}".format(pos[0], pos[1], *size),
           pad + "    - Image: {color: \"#2A4D8F\"}",
           pad + "    - Button:"]
    if key:
        out.append(pad + "        key: " + key)
    out.append(pad + "        onClick:")
    for target, method, arg in bindings:
        b = "{{target: {}, method: {}".format(target, method)
        if arg is not None:
            b += ", arg: {}".format(arg)
        out.append(pad + "          - " + b + "}")
    out += [pad + "  children:",
            pad + "    - name: Label",
            pad + "      components:",
            pad + "        - RectTransform: {{sizeDelta: [{}, {}]}}".format(*size),
            pad + "        - Text: {{text: {}, fontSize: 24, alignment: MiddleCenter}}".format(q(name))]
    return out


def held(indent, name, pos, colour, key, target, down, up):
    """An on-screen button that acts while it is held, on its key as well."""
    pad = " " * indent
    return [pad + "- name: " + name,
            pad + "  components:",
            pad + "    - RectTransform: {{anchoredPosition: [{}, {}], sizeDelta: [120, 120]}}".format(*pos),
            pad + "    - Image: {color: \"" + colour + "\"}",
            pad + "    - EventTrigger:",
            pad + "        key: " + key,
            pad + "        onPointerDown:",
            pad + "          - {{target: {}, method: {}}}".format(target, down),
            pad + "        onPointerUp:",
            pad + "          - {{target: {}, method: {}}}".format(target, up),
            pad + "  children:",
            pad + "    - name: Label",
            pad + "      components:",
            pad + "        - RectTransform: {sizeDelta: [120, 120]}",
            pad + "        - Text: {{text: {}, fontSize: 24, alignment: MiddleCenter, raycastTarget: false}}".format(q(name))]


def label(indent, name, pos, text, size=(300, 48), font=24, active=True):
    pad = " " * indent
    out = [pad + "- name: " + name]
    if not active:
        out.append(pad + "  active: false")
    out += [pad + "  components:",
            pad + "    - RectTransform: {{anchoredPosition: [{}, {}], sizeDelta: [{}, {}]}}".format(pos[0], pos[1], *size),
            pad + "    - Text: {{text: {}, fontSize: {}, alignment: MiddleCenter}}".format(q(text), font)]
    return out


def panel(indent, name, colour="#000000C0"):
    pad = " " * indent
    return [pad + "- name: " + name,
            pad + "  active: false",
            pad + "  components:",
            pad + "    - RectTransform: {sizeDelta: [1280, 720]}",
            pad + "    - Image: {color: \"" + colour + "\"}",
            pad + "  children:"]


def gm(ms):
    def refs(fmt):
        return "[" + ", ".join(fmt.format(m["level"]) for m in ms) + "]"
    L = []
    L += ["  - name: GameManager",
          "    tag: manager",
          "    components:",
          "      - AudioSource: {playOnAwake: false}",
          "      - levelmanager_KT:",
          "          levels: " + refs("/Levels/Level{:02d}"),
          "          targets: [" + ", ".join(str(m["targets"]) for m in ms) + "]",
          "          targetcoins: [" + ", ".join(str(m["coins"]) for m in ms) + "]",
          "          players: [/Player/Robot, /Player/Tiger, /Player/Car, /Player/FlyingCar]",
          "          controls: [/Canvas/HUD/Controls/RobotControls, /Canvas/HUD/Controls/TigerControls,"
          " /Canvas/HUD/Controls/CarControls, /Canvas/HUD/Controls/FlyingCarControls]",
          "          cameras: [/CameraRigs/RobotCam, /CameraRigs/TigerCam, /CameraRigs/CarCam, /CameraRigs/FlyingCarCam]",
          "          Trans: [/Player/RobotToTiger, /Player/TigerToRobot, /Player/RobotToCar, /Player/CarToRobot]",
          "          playerpos: " + refs("/StartPoses/Pose{:02d}"),
          "          remote: [" + ", ".join("/Objectives/{}{:02d}".format(OBJECTIVE_KIND[m["form"]], m["level"]) for m in ms) + "]",
          "          R_Camera: " + refs("/CutsceneCameras/Cam{:02d}"),
          "          player1_colours: [/Player/Tiger/StripesAmber, /Player/Tiger/EyesAmber]",
          "          player2_colours: [/Player/Tiger/StripesFrost, /Player/Tiger/EyesFrost]",
          "          player3_colours: [/Player/Tiger/StripesShadow, /Player/Tiger/EyesShadow]",
          "          minimap: /Minimap",
          "          env: /Environment",
          "          windance: /WinDance",
          "          enemies_remain: /Canvas/HUD/RemainingTargets",
          "          coinstext: /Canvas/HUD/Coins",
          "          total_enemies: /Canvas/HUD/TotalTargets",
          # One entry for every shop item, so any selected item dresses the tiger.
          "          dinoavat: [tiger_amber, tiger_frost, tiger_shadow, tiger_amber, tiger_frost, tiger_shadow, tiger_amber, tiger_frost]",
          "          dinoanim: [" + ", ".join(["animations/tiger_controller.yaml"] * 8) + "]",
          "          othercanvas: /Canvas/HUD",
          "          story: /Canvas/Story",
          "          nextMission: /Canvas/MissionUpdate",
          "          enemycoinsprefab: /Templates/CoinPopup",
          "      - mygamemanager_KT:",
          "          successpanel: /Canvas/SuccessPanel",
          "          failpanel: /Canvas/FailPanel",
          "          pausedpanel: /Canvas/PausePanel",
          "          missionpanel: /Canvas/MissionPanel",
          "          gameplaycontrols: /Canvas/HUD/Controls",
          "          timeuppanel: /Canvas/TimeUpPanel",
          "          loading: /Canvas/Loading",
          "          buttonSound: sounds/click.yaml",
          "      - missions_KT:",
          "          missionbottom: /Canvas/MissionPanel/Briefing",
          "          newStatement: /Canvas/MissionUpdate/Statement",
          "          bottomstatements:"]
    L += ["            - " + q(m["briefing"]) for m in ms]
    L += ["          newmission:"]
    L += ["            - " + q(m["followup"]) for m in ms]
    L += ["          bottomstatementsaudio: " + refs("sounds/narration/level{:02d}.yaml")]
    L += ["  - name: TimeController",
          "    components:",
          "      - TimeController_KT:",
          "          timeTM: /Canvas/HUD/TimeLeft",
          "          timetakentext: /Canvas/HUD/TimeTaken",
          "          timeToCompleteLevels: [" + ", ".join(str(m["time"]) for m in ms) + "]",
          "          timer: ./Warning",
          "    children:",
          "      - name: Warning",
          "        components:",
          "          - AudioSource: {clip: sounds/warning_beep.yaml, loop: true, enabled: false}"]
    return L


def world(ms):
    L = city.environment(2) + [
         "  - name: Main Camera",
         "    tag: MainCamera",
         "    transform:",
         "      position: [0, 5, -10]",
         "      rotation: [20, 0, 0]",
         "    components:",
         "      - Camera: {depth: -1}",
         "  - name: Player",
         "    children:",
         "      - name: Robot",
         "        tag: Player",
         "        layer: 8",
         "        components:",
         "          - Rigidbody: {mass: 90}",
         "          - CapsuleCollider: {radius: 0.45, height: 1.6, center: [0, 1.15, 0]}",
         "          - ThirdPersonCharacter: {camera: /CameraRigs/RobotCam, moveSpeed: 5, radius: 0.45}",
         "          - ModelRenderer: {model: models/robot.yaml}",
         "      - name: Tiger",
         "        tag: Player",
         "        layer: 8",
         "        components:",
         "          - Rigidbody: {mass: 120}",
         "          - CapsuleCollider: {radius: 0.5, height: 1.2, center: [0, 0.95, 0]}",
         "          - ThirdPersonCharacter: {camera: /CameraRigs/TigerCam, moveSpeed: 22, radius: 0.5}",
         "          - Animator: {controller: animations/tiger_controller.yaml}",
         "        children:"]
    # The shop item picks the tiger's coat: each colour set switches on the coat drawn in its look.
    for look, model_look in TIGER_LOOKS:
        L += ["          - name: Stripes" + look,
              "            active: false",
              "            components:",
              "              - ModelRenderer: {model: models/tiger.yaml, look: " + model_look + "}",
              "          - name: Eyes" + look,
              "            active: false"]
    L += ["      - name: Car",
          "        tag: Player",
          "        layer: 8",
          "        components:",
          "          - Rigidbody: {mass: 1200}",
          "          - VehicleController: {centerOfMass: [0, 0.45, 0]}",
          "          - ModelRenderer: {model: models/car.yaml}",
          "        children:",
          # The parking zones look for "player" on the collider's own object; the body keeps
          # "Player" for everything that hunts the player.
          "          - name: Body",
          "            tag: player",
          "            layer: 8",
          "            components:",
          "              - BoxCollider: {size: [2, 1, 4.4], center: [0, 0.95, 0]}"]
    # The suspension meets the body well above the ground, so the body's box rides clear of kerbs.
    for name, x, z in (("FL", -0.85, 1.4), ("FR", 0.85, 1.4), ("RL", -0.85, -1.4), ("RR", 0.85, -1.4)):
        front = z > 0
        L += ["          - name: Wheel" + name,
              "            transform: {{position: [{}, 0.85, {}]}}".format(x, z),
              "            components:",
              "              - VehicleWheel: {{{}}}".format("steer: true" if front else "drive: true, handbrake: true")]
    L += ["          - name: NitroFlame",
          "            tag: nitroparticle",
          "            active: false",
          "            transform: {position: [0, 0.6, -2.4]}",
          "            components:",
          "              - ParticleSystem: {emissionRate: 50, lifetime: 0.3, startSpeed: 6, startColor: \"#40A0FF\"}",
          "      - name: FlyingCar",
          "        tag: Player",
          "        layer: 8",
          "        components:",
          "          - Rigidbody: {mass: 900, useGravity: false, drag: 1}",
          "          - BoxCollider: {size: [2.2, 1.2, 4.6], center: [0, 0.6, 0]}",
          "          - ModelRenderer: {model: models/flying_car.yaml}"]
    for name in ("RobotToTiger", "TigerToRobot", "RobotToCar", "CarToRobot"):
        L += ["      - name: " + name,
              "        active: false",
              "        components:",
              "          - LegacyAnimation: {clip: animations/transform_effect.yaml}",
              "          - transformation: {p1: ./Burst, p2: ./Sparks, anim: ./NewForm, s1: ./OldForm, s2: ./NewForm}",
              "        children:",
              "          - name: OldForm",
              "          - name: NewForm",
              "            transform: {scale: [0, 0, 0]}",
              "            components:",
              "              - Animator: {controller: animations/transform_controller.yaml}",
              "          - name: Burst",
              "            active: false",
              "            components:",
              "              - ParticleSystem: {emissionRate: 60, lifetime: 0.8, startSpeed: 4, startColor: \"#66CCFF\"}",
              "          - name: Sparks",
              "            active: false",
              "            components:",
              "              - ParticleSystem: {emissionRate: 40, lifetime: 0.6, startSpeed: 7, startColor: \"#FFD040\"}"]
    L += ["  - name: CameraRigs", "    children:"]
    for form, name in enumerate(FORM_NAMES):
        dist = {0: 5, 1: 5, 2: 8, 3: 10}[form]
        # The car shares the vehicle kit's chase camera, which follows whichever car is driven.
        follow = ("ChaseCamera: {distance: 6.5, height: 2.4}" if form == 2 else
                  "CharacterCamera: {{target: /Player/{}, distance: {}, height: {}}}".format(name, dist, dist / 2))
        L += ["      - name: {}Cam".format(name),
              "        active: false",
              "        components:",
              "          - Camera: {farClip: 800}",
              "          - " + follow]
    L += ["  - name: Minimap",
          "    components:",
          "      - Camera: {orthographic: true, orthographicSize: 40, depth: 10, audioListener: false, clearFlags: DepthOnly}",
          "      - Minimap: {player: /Player/Robot}",
          "  - name: WinDance",
          "    active: false",
          "    transform: {position: [0, 0, 200]}",
          "    children:",
          "      - name: Dancer",
          "        components:",
          "          - LegacyAnimation: {clip: animations/victory_spin.yaml}",
          "      - name: DanceCamera",
          "        transform: {position: [0, 3, -8], rotation: [15, 0, 0]}",
          "        components:",
          "          - Camera: {depth: 5}",
          "  - name: StartPoses",
          "    children:"]
    for m in ms:
        k = m["level"] - 1
        L += ["      - name: Pose{:02d}".format(m["level"]),
              "        transform: {{position: [{}, 0, {}], rotation: [0, {}, 0]}}".format(-40 + 10 * (k % 9), -30 + 5 * (k // 9), (k * 45) % 360)]
    L += ["  - name: Objectives", "    children:"]
    for m in ms:
        L += ["      - name: {}{:02d}".format(OBJECTIVE_KIND[m["form"]], m["level"]),
              "        active: false",
              "        tag: {}".format({0: "cage", 1: "Remote", 2: "blast", 3: "Untagged"}[m["form"]]),
              "        transform: {{position: [0, 0, {}]}}".format(80 + m["level"])]
    L += ["  - name: CutsceneCameras", "    children:"]
    for m in ms:
        L += ["      - name: Cam{:02d}".format(m["level"]),
              "        active: false",
              "        transform: {{position: [0, 12, {}], rotation: [35, 0, 0]}}".format(60 + m["level"]),
              "        components:",
              "          - Camera: {depth: 3}"]
    L += ["  - name: Levels", "    children:"]
    L += ["      - include: layouts/level{:02d}.yaml".format(m["level"]) for m in ms]
    L += ["  - name: Templates",
          "    children:",
          "      - name: CoinPopup",
          "        active: false",
          "        components:",
          "          - AudioSource: {clip: sounds/coin.yaml}"]
    return L


def canvas():
    L = ["  - name: Canvas",
         "    layer: 5",
         "    components:",
         "      - RectTransform",
         "      - Canvas",
         "    children:",
         "      - name: Story",
         "        components:",
         "          - RectTransform: {sizeDelta: [1280, 720]}",
         "          - Image: {color: \"#05070D\"}",
         "          - AudioSource: {clip: sounds/narration/story.yaml, enabled: false}",
         "          - Button:",
         "              key: Space",
         "              onClick:",
         "                - {target: /Canvas/Story, method: StoryScreen.end}",
         "          - StoryScreen:",
         "              narration: /Canvas/Story",
         "              onEnd:",
         "                - {target: /GameManager, method: levelmanager_KT.delaystartup}",
         "                - {target: /Canvas/MissionPanel, method: SceneObject.setActive, arg: true}",
         "        children:"]
    L += label(10, "Tale", (0, 0), "The city has fallen to the machine gangs. One pilot, one mech, four bodies: "
               "robot, tiger, car and flying car. Tap to begin.", size=(1000, 300), font=28)
    L += ["      - name: HUD",
          "        active: false",
          "        components:",
          "          - RectTransform: {sizeDelta: [1280, 720]}",
          "        children:"]
    L += label(10, "RemainingTargets", (-560, 320), "0", size=(120, 48))
    L += label(10, "TotalTargets", (-440, 320), "0", size=(120, 48))
    L += label(10, "Coins", (-200, 320), "0", size=(300, 48))
    L += label(10, "TimeLeft", (300, 320), "", size=(200, 48))
    L += label(10, "TimeTaken", (500, 320), "", size=(200, 48))
    # The parking zones' shared wait bar: shown while the car holds in a zone.
    L += ["          - name: WaitBar",
          "            active: false",
          "            components:",
          "              - RectTransform: {anchoredPosition: [0, 220], sizeDelta: [400, 28]}",
          "              - Image: {color: \"#FFD43B\", fillMethod: Horizontal, fillAmount: 0}",
          "          - name: HealthBar",
          "            components:",
          "              - RectTransform: {anchoredPosition: [-440, 270], sizeDelta: [360, 24]}",
          "              - Image: {color: \"#30D040\", fillMethod: Horizontal, fillAmount: 1}",
          "          - name: Controls",
          "            components:",
          "              - RectTransform: {sizeDelta: [1280, 720]}",
          "            children:"]
    GM = "/GameManager"
    L += button(14, "Pause", (590, 250), [(GM, "mygamemanager_KT.Paused", None)], size=(80, 64), key="Escape")
    L += button(14, "Mission", (590, 170), [(GM, "mygamemanager_KT.Mission", None)], size=(80, 64))
    sets = {
        "RobotControls": [("ToTiger", "RobotoTiger", (440, -200)), ("ToCar", "RobotoCar", (440, -280))],
        "TigerControls": [("ToRobot", "TigertoRobot", (440, -200))],
        "CarControls": [("ToRobot", "CartoRobot", (440, -200)), ("ToFlyingCar", "CartoFlyingCar", (440, -280))],
        "FlyingCarControls": [("ToCar", "FlyingCartoCar", (440, -200))],
    }
    for set_name, buttons in sets.items():
        L += ["              - name: " + set_name,
              "                active: false",
              "                components:",
              "                  - RectTransform: {sizeDelta: [1280, 720]}"]
        if set_name == "CarControls":
            L += ["                  - AudioSource: {clip: sounds/nitro.yaml, playOnAwake: false}",
                  "                  - aircontrol: {Car: /Player/Car, nossound: /Canvas/HUD/Controls/CarControls}"]
        L += ["                children:"]
        if set_name == "CarControls":
            me = "/Canvas/HUD/Controls/CarControls"
            L += held(18, "Nitro", (440, -40), "#E08020", "N", me, "aircontrol.Spdup", "aircontrol.Spdup1")
            L += held(18, "Brake", (-500, -220), "#C03030", "Space", me, "aircontrol.Spddown", "aircontrol.Spddown1")
        for name, method, pos in buttons:
            L += button(18, name, pos, [(GM, "levelmanager_KT." + method, None)])
        if set_name in ("RobotControls", "TigerControls"):
            body = "/Player/" + set_name.replace("Controls", "")
            L += button(18, "Jump", (560, -280), [(body, "ThirdPersonCharacter.jump", None)], size=(100, 64))
    L += panel(6, "MissionPanel", "#0A1830E0")
    L += label(10, "Briefing", (0, 60), "", size=(1000, 360), font=26)
    L += button(10, "Start", (0, -260), [(GM, "mygamemanager_KT.Startmission", None)], key="Return")
    L += button(10, "Skip", (400, -260), [(GM, "missions_KT.skipstartstatement", None)], size=(140, 64))
    L += panel(6, "MissionUpdate", "#0A3018E0")
    L += label(10, "Statement", (0, 60), "", size=(1000, 300), font=28)
    L += button(10, "OK", (0, -240), [(GM, "levelmanager_KT.oKstatement", None)], key="Return")
    L += panel(6, "PausePanel")
    L += label(10, "Title", (0, 220), "Paused", font=40)
    L += button(10, "Resume", (0, 60), [(GM, "mygamemanager_KT.Resume", None)], key="Escape")
    L += button(10, "Restart", (0, -30), [(GM, "mygamemanager_KT.Restart", None)])
    L += button(10, "Home", (0, -120), [(GM, "mygamemanager_KT.Home", None)])
    L += panel(6, "SuccessPanel", "#103010E0")
    L += label(10, "Title", (0, 220), "Mission complete", font=40)
    L += button(10, "NextMission", (0, 60), [(GM, "mygamemanager_KT.Next1", None)], key="Return")
    L += button(10, "Restart", (0, -30), [(GM, "mygamemanager_KT.Restart", None)])
    L += button(10, "Missions", (0, -120), [(GM, "mygamemanager_KT.Next", None)])
    L += button(10, "Home", (0, -210), [(GM, "mygamemanager_KT.Home", None)])
    L += panel(6, "FailPanel", "#301010E0")
    L += label(10, "Title", (0, 220), "Mission failed", font=40)
    L += button(10, "Restart", (0, 60), [(GM, "mygamemanager_KT.Restart", None)], key="Return")
    L += button(10, "Missions", (0, -30), [(GM, "mygamemanager_KT.Next", None)])
    L += button(10, "Home", (0, -120), [(GM, "mygamemanager_KT.Home", None)])
    L += panel(6, "TimeUpPanel", "#302010E0")
    L += label(10, "Title", (0, 220), "Time is up", font=40)
    L += button(10, "Restart", (0, 60), [(GM, "mygamemanager_KT.Restart", None)], key="Return")
    L += button(10, "Home", (0, -30), [(GM, "mygamemanager_KT.Home", None)])
    L += panel(6, "Loading", "#000000FF")
    L += label(10, "Title", (0, 0), "Loading...", font=40)
    return L


def main():
    ms = missions()
    for m in ms:
        write("layouts/level{:02d}.yaml".format(m["level"]), layout(m))
        write("sounds/narration/level{:02d}.yaml".format(m["level"]),
              "# Narration of the level {} briefing. Written by tools/content/gen_gameplay_scene.py.\nspeak: {}\n".format(
                  m["level"], q(m["briefing"])))
    write("sounds/narration/story.yaml",
          "# The story screen's narration.\nspeak: \"The city has fallen to the machine gangs. One pilot, one mech, "
          "four bodies. Tap to begin.\"\n")
    lines = ["# The gameplay scene: one mission. Written by tools/content/gen_gameplay_scene.py from",
             "# tools/content/missions.py; change those and run it again rather than editing this file.",
             "objects:"]
    lines += gm(ms) + world(ms) + canvas()
    write("scenes/gameplay_KT.yaml", "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
