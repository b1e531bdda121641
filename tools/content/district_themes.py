"""How each district looks: a city.Dressing per district, built from plain shapes.

A building lot that none of the district's missions needs (city.Dressing.lot) takes the district's
own pieces, no wider than the building's 11 m footprint and no taller than it was, so a drive, a
flight or a line of fire that cleared the building clears them too. The edge ring past the last
roads leaves the flying levels' pads and their approaches from the middle open (clear()). The
backdrop stands past the edge ring, where none of the district's missions goes, and may be as tall
as the district needs to be seen over the roofs; in the seven districts with flying levels
(airfield, canyon road, high towers, storm coast, dam, mountain pass, citadel) nothing of it higher
than a metre stands within 205 m of the town's middle, beyond every pad and patrol.
"""
import math

import city
from city import box, paint

MIDDLE = (0, 24)  # the middle of the road grid
# Where the flying levels land or fight past the last roads: the edge ring keeps 30 m clear of them
# and of the straight approaches to them from the middle.
APPROACHES = [(0, -172), (0, -130), (130, 20), (-130, 20), (-160, 20), (0, 168), (0, 180)]


def clear(x, z):
    if any(math.hypot(x - ax, z - az) < 30 for ax, az in APPROACHES):
        return False
    if abs(x) < 22 and (z < -96 or z > 144):
        return False
    return not (abs(z - 20) < 22 and abs(x) > 96)


def edge_spots():
    """The edge ring's places, as city.outskirts lays its trees, less the approaches."""
    spots = []
    for k in range(-6, 7):
        spots += [(20 * k, -116), (20 * k, 164), (-116, 20 * k + 24), (116, 20 * k + 24)]
    return [s for s in spots if clear(*s)]


def ring(count, radius, start=0.0, span=360.0):
    """`count` places on a circle round the middle, from `start` degrees (0 is north, +x is 90)."""
    out = []
    for k in range(count):
        a = math.radians(start + span * (k + 0.5) / count)
        out.append((MIDDLE[0] + radius * math.sin(a), MIDDLE[1] + radius * math.cos(a), math.degrees(a)))
    return out


def piece(w, name, pos, shape, size, color, rot=None, solid=True, material=None):
    """One shape standing on `pos` (its base), with a box collider of its size when solid."""
    centre = (0, size[1] / 2, 0)
    comps = [paint(shape, size, color, material, offset=centre)]
    if solid:
        comps.append(box(size, centre))
    w.obj(name, pos, rot=rot, comps=comps)


def flat(w, name, pos, size, color, rot=None):
    """A painted surface lying on the ground (water, a runway, a track bed): walked and driven over."""
    w.obj(name, (pos[0], pos[1] + 0.005, pos[2]), rot=rot, comps=[paint("Box", (size[0], 0.02, size[1]), color)])


def up(p, dy):
    return (p[0], p[1] + dy, p[2])


def off(p, dx, dz, dy=0.0):
    return (p[0] + dx, p[1] + dy, p[2] + dz)


# ---- pieces shared by several districts -------------------------------------------------------

CONTAINER_COLOURS = ["#c1121f", "#2a9d8f", "#f4a261", "#457b9d", "#6a994e", "#e9c46a", "#8d99ae"]


def container_stack(w, name, pos, height, seed):
    """Shipping containers, two rows side by side, stacked as high as the lot allows."""
    layers = max(1, min(3, int(height // 2.7)))
    n = 0
    for row, dx in enumerate((-1.5, 1.5)):
        for layer in range(layers - (row + seed) % 2):
            n += 1
            piece(w, "{}Box{}".format(name, n), off(pos, dx, 0, 2.6 * layer), "Box", (2.5, 2.6, 9),
                  CONTAINER_COLOURS[(seed * 3 + n) % len(CONTAINER_COLOURS)])


def crane(w, name, pos, reach, height=38, color="#f4a261", north=False):
    """A quay crane: four legs, a cross beam and a boom reaching `reach` m out over the water, along
    x (east), or along z (north) when `north`."""
    for k, (dx, dz) in enumerate([(-4, -5), (4, -5), (-4, 5), (4, 5)]):
        piece(w, "{}Leg{}".format(name, k + 1), off(pos, dx, dz), "Box", (1, height, 1), color, solid=False)
    piece(w, "{}Beam".format(name), up(pos, height), "Box", (10, 2.5, 11), color, solid=False)
    boom, at = ((2, 1.6, 44), off(pos, 0, reach, height + 2.5)) if north else ((44, 1.6, 2), off(pos, reach, 0, height + 2.5))
    piece(w, "{}Boom".format(name), at, "Box", boom, color, solid=False)
    piece(w, "{}Cab".format(name), up(pos, height - 4), "Box", (4, 3, 4), "#343a40", solid=False)


def tank(w, name, pos, size, color="#dee2e6"):
    piece(w, name, pos, "Cylinder", (size, size * 0.8, size), color)
    piece(w, name + "Roof", up(pos, size * 0.8), "Cylinder", (size * 0.9, size * 0.12, size * 0.9), "#adb5bd",
          solid=False)


def chimney(w, name, pos, height, width=3.0, band="#e63946"):
    piece(w, name, pos, "Cylinder", (width, height, width), "#ced4da", solid=False)
    piece(w, name + "Band", up(pos, height * 0.8), "Cylinder", (width * 1.04, height * 0.08, width * 1.04), band,
          solid=False)


def water(w, name, x0, x1, z0, z1, color="#2f6f9f"):
    flat(w, name, ((x0 + x1) / 2, 0, (z0 + z1) / 2), (x1 - x0, z1 - z0), color)


def mountain(w, name, pos, width, height, rock="#7d7461", snow=None):
    piece(w, name, pos, "Cone", (width, height, width), rock, solid=False)
    if snow:
        piece(w, name + "Snow", up(pos, height * 0.65), "Cone", (width * 0.36, height * 0.36, width * 0.36), snow,
              solid=False)


def tree_at(w, name, pos, look="summer", scale=1.0):
    w.obj(name, pos, rot=(0, (pos[0] * 7 + pos[2] * 3) % 360, 0), scale=(scale, scale, scale), model="tree",
          look=look, comps=[box((0.4, 2.4, 0.4), (0, 1.2, 0))])


# ---- the districts -------------------------------------------------------------------------------


class Docks(city.Dressing):
    """Quays on the east, the sea past them, cranes along the water and containers on the lots."""
    ground = "#8a8f94"
    lawn = "#9a9a92"
    looks = ["grey", "brick"]

    def lot(self, w, name, pos, height, n, k):
        container_stack(w, name, pos, height, n + k)
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            if x < 0 or z < -110:
                container_stack(w, "Stack{}".format(k + 1), (x, 0, z), 6, k)
        for k, z in enumerate([-60, -10, 60, 110]):
            crane(w, "QuayCrane{}".format(k + 1), (122, 0, z), 10, color=["#f4a261", "#e63946"][k % 2])
        for k, x in enumerate([-90, -45, 45, 90]):
            crane(w, "NorthCrane{}".format(k + 1), (x, 0, 196), 10, color=["#e63946", "#f4a261"][k % 2], north=True)

    def backdrop(self, w):
        water(w, "Sea", 128, 300, -300, 300)
        water(w, "Basin", -300, 128, 204, 300)
        piece(w, "Quay", (126, 0, 0), "Box", (4, 0.6, 600), "#6c757d", solid=False)
        piece(w, "NorthQuay", (-86, 0, 202), "Box", (428, 0.6, 4), "#6c757d", solid=False)
        for k, (x, z, a) in enumerate(ring(5, 250, 200, 120)):
            container_stack(w, "FarStack{}".format(k + 1), (x, 0, z), 8, k)
        for k, z in enumerate([-180, -40, 160]):
            piece(w, "Ship{}Hull".format(k + 1), (215, 0, z), "Box", (18, 7, 90), "#1d3557", solid=False)
            piece(w, "Ship{}Bridge".format(k + 1), (215, 7, z - 34), "Box", (14, 8, 10), "#f1faee", solid=False)
            for j in range(4):
                piece(w, "Ship{}Load{}".format(k + 1, j + 1), (215, 7, z - 18 + 14 * j), "Box", (14, 5, 12),
                      CONTAINER_COLOURS[(k + j) % len(CONTAINER_COLOURS)], solid=False)


class PowerPlant(city.Dressing):
    """Cooling towers and chimneys on the horizon, pylons carrying the lines out, plant on the lots."""
    ground = "#879671"
    looks = ["grey"]

    def lot(self, w, name, pos, height, n, k):
        if k % 2:
            piece(w, name + "Transformer", pos, "Box", (6, min(height, 4.5), 4), "#6c757d")
            piece(w, name + "Fins", off(pos, 0, 2.6), "Box", (5, min(height, 3.5), 1.2), "#495057")
        else:
            piece(w, name + "Hall", pos, "Box", (10, min(height, 9), 10), "#b7b7a4")
            piece(w, name + "Stack", off(pos, 3, 3, min(height, 9)), "Cylinder", (1.2, min(4, max(1, height - 9)), 1.2),
                  "#adb5bd", solid=False)
        return True

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::2]):
            pylon(w, "Pylon{}".format(k + 1), (x, 0, z), 14)

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(4, 250, -40, 80)):
            piece(w, "CoolingTower{}".format(k + 1), (x, 0, z), "Cylinder", (46, 40, 46), "#d6d3cb", solid=False)
            piece(w, "CoolingTower{}Neck".format(k + 1), (x, 40, z), "Cylinder", (38, 22, 38), "#cfccc3", solid=False)
            piece(w, "CoolingTower{}Steam".format(k + 1), (x, 66, z), "Sphere", (34, 16, 34), "#f8f9fa", solid=False,
                  material="Unlit")
        for k, (x, z, a) in enumerate(ring(3, 235, 50, 40)):
            chimney(w, "Chimney{}".format(k + 1), (x, 0, z), 95, 6)
        for k, (x, z, a) in enumerate(ring(10, 225, 140, 200)):
            pylon(w, "FarPylon{}".format(k + 1), (x, 0, z), 30)


def pylon(w, name, pos, height):
    piece(w, name, pos, "Cone", (3, height, 3), "#adb5bd", solid=False)
    piece(w, name + "Arm", up(pos, height * 0.8), "Box", (9, 0.5, 0.5), "#adb5bd", solid=False)
    piece(w, name + "ArmTop", up(pos, height * 0.95), "Box", (6, 0.4, 0.4), "#adb5bd", solid=False)


class IndustrialPark(city.Dressing):
    """Warehouses with saw-tooth roofs and storage tanks; the blocks' own buildings are its offices."""
    ground = "#8b8c7a"
    lawn = "#7d8471"
    looks = ["brick", "grey"]

    def lot(self, w, name, pos, height, n, k):
        if k == 0:
            return False  # every block keeps one office of its own
        if k == 3:
            tank(w, name + "TankA", off(pos, -2.5, -2.5), 5)
            tank(w, name + "TankB", off(pos, 2.5, 2.5), 5)
            return True
        h = min(height, 7)
        piece(w, name + "Shed", pos, "Box", (10.5, h, 10.5), ["#b08968", "#9c6644"][n % 2])
        for j in range(3):
            piece(w, name + "Roof{}".format(j + 1), off(pos, 0, -3.5 + 3.5 * j, h), "Wedge", (10.5, 1.6, 3.4),
                  "#6c757d", solid=False)
        return True

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(8, 245, 0, 360)):
            h = 14 + 4 * (k % 3)
            piece(w, "Warehouse{}".format(k + 1), (x, 0, z), "Box", (50, h, 30), ["#9c6644", "#7f5539", "#b08968"][k % 3],
                  rot=(0, a, 0), solid=False)
            chimney(w, "Chimney{}".format(k + 1), (x + 12, 0, z), 40, 3)
        for k, (x, z, a) in enumerate(ring(6, 215, 30, 300)):
            tank(w, "Tank{}".format(k + 1), (x, 0, z), 16)


def stall(w, name, pos, color):
    piece(w, name + "Counter", pos, "Box", (3, 1, 1.6), "#8d6e4f")
    piece(w, name + "Pole", off(pos, 0, 0.9), "Cylinder", (0.15, 2.6, 0.15), "#5c4033", solid=False)
    piece(w, name + "Canopy", off(pos, 0, 0.4, 2.6), "Box", (3.6, 0.15, 2.8), color, solid=False)


def arcade(w, name, pos, yaw, length, height, color):
    """A roofed row of arches: pillars under a deep cornice, along x turned by yaw."""
    c, s_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    piece(w, name + "Roof", up(pos, height), "Box", (length, 1.2, 4.5), color, rot=(0, yaw, 0), solid=False)
    for k in range(int(length // 4) + 1):
        d = -length / 2 + k * length / max(1, int(length // 4))
        piece(w, "{}Pillar{}".format(name, k + 1), (pos[0] + c * d, pos[1], pos[2] - s_ * d), "Cylinder",
              (0.7, height, 0.7), color)


def dome_tower(w, name, pos, width, height, color, dome):
    piece(w, name, pos, "Cylinder", (width, height, width), color, solid=False)
    piece(w, name + "Dome", up(pos, height - width * 0.1), "Sphere", (width * 0.95, width * 0.8, width * 0.95), dome,
          solid=False)


class OldMarket(city.Dressing):
    """Market stalls under striped awnings and arcades on the lots, domes and a clock tower beyond."""
    ground = "#b59f7b"
    lawn = "#a89068"
    looks = ["sand", "ochre", "white"]
    AWNINGS = ["#e63946", "#f4a261", "#2a9d8f", "#e9c46a", "#f1faee"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            arcade(w, name + "Arcade", pos, 0, 10, min(height, 4.5), "#d4a373")
        else:
            for j, (dx, dz) in enumerate([(-2.5, -2.5), (2.5, -2.5), (-2.5, 2.5), (2.5, 2.5)]):
                stall(w, "{}Stall{}".format(name, j + 1), off(pos, dx, dz), self.AWNINGS[(n + k + j) % 5])
        return True

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::2]):
            stall(w, "Stall{}".format(k + 1), (x, 0, z), self.AWNINGS[k % 5])

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(9, 235, -80, 160)):
            dome_tower(w, "Dome{}".format(k + 1), (x, 0, z), 18 + 6 * (k % 3), 24 + 8 * (k % 2), "#e9d8a6",
                       ["#2a9d8f", "#bc6c25", "#e9c46a"][k % 3])
        piece(w, "ClockTower", (0, 0, 250), "Box", (12, 62, 12), "#c9a66b", solid=False)
        piece(w, "ClockTowerFace", (0, 48, 243.9), "Cylinder", (7, 0.3, 7), "#f8f9fa", rot=(90, 0, 0), solid=False)
        piece(w, "ClockTowerSpire", (0, 62, 250), "Cone", (13, 18, 13), "#7f5539", solid=False)
        for k, (x, z, a) in enumerate(ring(12, 215, 100, 160)):
            piece(w, "OldHouse{}".format(k + 1), (x, 0, z), "Box", (18, 14 + 4 * (k % 3), 14), ["#e9d8a6", "#d4a373"][k % 2],
                  rot=(0, a, 0), solid=False)


def track(w, name, pos, length, along_z=True):
    """A track bed with its two rails, lying on the ground."""
    size = (3.2, length) if along_z else (length, 3.2)
    flat(w, name + "Bed", pos, size, "#5c4d3c")
    for k, d in enumerate((-0.75, 0.75)):
        p = off(pos, d, 0) if along_z else off(pos, 0, d)
        rail = (0.12, 0.14, length) if along_z else (length, 0.14, 0.12)
        piece(w, "{}Rail{}".format(name, k + 1), p, "Box", rail, "#adb5bd", solid=False)


def wagon(w, name, pos, color, along_z=True, length=9.0):
    size = (2.8, 3.2, length) if along_z else (length, 3.2, 2.8)
    piece(w, name, up(pos, 0.6), "Box", size, color)
    chassis = (2.2, 0.6, length - 1) if along_z else (length - 1, 0.6, 2.2)
    piece(w, name + "Chassis", pos, "Box", chassis, "#212529", solid=False)


WAGON_COLOURS = ["#9c2f2f", "#6c757d", "#2f5d8a", "#a07a3c", "#3d5a40"]


class RailYard(city.Dressing):
    """Tracks with wagons on the lots, freight trains and a gantry crane over the sidings beyond."""
    ground = "#8b7d6b"
    lawn = "#7a6f5f"
    looks = ["brick", "grey", "rust"]

    def lot(self, w, name, pos, height, n, k):
        for j, dx in enumerate((-2.6, 2.6)):
            track(w, "{}Track{}".format(name, j + 1), off(pos, dx, 0), 11)
            if (n + k + j) % 3:
                wagon(w, "{}Wagon{}".format(name, j + 1), off(pos, dx, 0), WAGON_COLOURS[(n + k + j) % 5])
        return True

    def tree(self, n, k):
        return "autumn" if (n + k) % 3 == 0 else None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::3]):
            along = abs(x) > 110
            wagon(w, "Wagon{}".format(k + 1), (x, 0, z), WAGON_COLOURS[k % 5], along_z=along, length=12)

    def backdrop(self, w):
        for j in range(5):
            z = 222 + 9 * j
            track(w, "Siding{}".format(j + 1), (0, 0, z), 520, along_z=False)
            for k in range(12 - 2 * (j % 2)):
                x = -230 + 40 * k + 13 * j
                wagon(w, "Siding{}Wagon{}".format(j + 1, k + 1), (x, 0, z), WAGON_COLOURS[(j + k) % 5], along_z=False,
                      length=14)
        for k, x in enumerate((-70, 60)):
            for d in (-1, 1):
                piece(w, "Gantry{}Leg{}".format(k + 1, d + 2), (x + 10 * d, 0, 212), "Box", (1.4, 22, 1.4), "#f4a261",
                      solid=False)
                piece(w, "Gantry{}FarLeg{}".format(k + 1, d + 2), (x + 10 * d, 0, 268), "Box", (1.4, 22, 1.4),
                      "#f4a261", solid=False)
            piece(w, "Gantry{}Girder".format(k + 1), (x, 22, 240), "Box", (22, 2.4, 58), "#f4a261", solid=False)
        piece(w, "StationHall", (-150, 0, -170), "Box", (90, 16, 40), "#9c6644", solid=False)
        piece(w, "StationRoof", (-150, 16, -170), "Cylinder", (36, 90, 36), "#6c757d", rot=(0, 0, 90), solid=False)
        piece(w, "SignalBox", (160, 0, -160), "Box", (10, 14, 8), "#bc6c25", solid=False)
        for k, (x, z, a) in enumerate(ring(8, 225, 100, 160)):
            piece(w, "SignalMast{}".format(k + 1), (x, 0, z), "Box", (0.6, 12, 0.6), "#343a40", solid=False)
            piece(w, "SignalMast{}Lamp".format(k + 1), (x, 12, z), "Box", (1.2, 2, 1.2), "#e63946", solid=False,
                  material="Unlit")


class HarbourBridge(city.Dressing):
    """A suspension bridge over the water north of the town, quays and sheds along its shore."""
    ground = "#8a9096"
    lawn = "#7d8f7a"
    looks = ["grey", "white", "brick"]

    def lot(self, w, name, pos, height, n, k):
        if k % 2:
            container_stack(w, name, pos, min(height, 5.5), n + k)
        else:
            h = min(height, 6)
            piece(w, name + "Shed", pos, "Box", (10.5, h, 8), ["#457b9d", "#6c757d"][n % 2])
            piece(w, name + "ShedRoof", off(pos, 0, 0, h), "Cylinder", (8, 10.5, 2.4), "#adb5bd", rot=(0, 0, 90),
                  solid=False)
        return True

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            if z > 150:
                piece(w, "Bollard{}".format(k + 1), (x, 0, z), "Cylinder", (0.8, 1, 0.8), "#343a40")

    def backdrop(self, w):
        water(w, "Harbour", -300, 300, 190, 300)
        piece(w, "Quay", (0, 0, 188), "Box", (600, 0.6, 4), "#6c757d", solid=False)
        deck_y = 30
        piece(w, "BridgeDeck", (0, deck_y, 262), "Box", (600, 2.2, 16), "#495057", solid=False)
        for x in (-100, 100):
            for dz in (-7, 7):
                piece(w, "BridgeTower{}{}".format("W" if x < 0 else "E", "S" if dz < 0 else "N"), (x, 0, 262 + dz),
                      "Box", (5, 100, 3), "#c1121f", solid=False)
            piece(w, "BridgeTower{}Beam".format("W" if x < 0 else "E"), (x, 88, 262), "Box", (5, 4, 16), "#c1121f",
                  solid=False)
        # The main cables, in straight runs from each tower top down to the middle and the ends.
        for x0, x1 in [(-100, 0), (0, 100), (-100, -300), (100, 300)]:
            for dz in (-7, 7):
                y0, y1 = 100, deck_y + 3
                length = math.hypot(x1 - x0, y0 - y1)
                tilt = math.degrees(math.atan2(y0 - y1, x1 - x0))
                piece(w, "Cable{}_{}_{}".format(x0, x1, dz), ((x0 + x1) / 2, (y0 + y1) / 2 - 0.5, 262 + dz), "Box",
                      (length, 1, 1), "#c1121f", rot=(0, 0, -tilt), solid=False)
        for k, x in enumerate(range(-260, 261, 65)):
            if abs(x) != 100 and x != 0:
                piece(w, "Pier{}".format(k + 1), (x, 0, 262), "Box", (6, deck_y, 10), "#868e96", solid=False)
        for k, x in enumerate((-190, 160)):
            piece(w, "Ferry{}".format(k + 1), (x, 0, 228), "Box", (40, 6, 12), "#f1faee", solid=False)
            piece(w, "Ferry{}Deck".format(k + 1), (x - 4, 6, 228), "Box", (24, 5, 10), "#1d3557", solid=False)


class Airfield(city.Dressing):
    """Hangars and parked jets on the lots, a second runway and a control tower east of the town."""
    ground = "#8fa36a"
    lawn = "#7c9a5c"
    looks = ["grey", "white"]

    def lot(self, w, name, pos, height, n, k):
        if k % 2:
            h = min(height, 7)
            piece(w, name + "Hangar", pos, "Box", (10.5, h * 0.6, 10), "#adb5bd")
            piece(w, name + "HangarRoof", off(pos, 0, 0, h * 0.6), "Cylinder", (10, 10.5, h * 0.8), "#868e96",
                  rot=(0, 0, 90), solid=False)
        else:
            w.obj(name + "Jet", pos, rot=(0, 90 * (n % 4), 0), model="jet", comps=[box((6, 2.4, 9), (0, 1.2, 0))])
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            piece(w, "RunwayLight{}".format(k + 1), (x, 0, z), "Box", (0.6, 0.5, 0.6), "#ffd166", solid=False,
                  material="Unlit")

    def backdrop(self, w):
        flat(w, "EastRunway", (236, 0, 24), (34, 520), "#2b2d31")
        for k in range(12):
            flat(w, "EastRunwayMark{}".format(k + 1), (236, 0.01, -230 + 44 * k), (1.2, 14), "#f1f3f5")
        flat(w, "Taxiway", (0, 0, 226), (440, 18), "#3a3d42")
        for k, x in enumerate((-150, -90, 90, 150)):
            piece(w, "BigHangar{}".format(k + 1), (x, 0, 250), "Box", (44, 14, 30), "#ced4da", solid=False)
            piece(w, "BigHangar{}Roof".format(k + 1), (x, 14, 250), "Cylinder", (30, 44, 16), "#adb5bd", rot=(0, 0, 90),
                  solid=False)
        piece(w, "ControlTower", (200, 0, 150), "Cylinder", (6, 34, 6), "#f8f9fa", solid=False)
        piece(w, "ControlTowerCab", (200, 34, 150), "Cylinder", (12, 5, 12), "#4cc9f0", solid=False)
        piece(w, "ControlTowerRoof", (200, 39, 150), "Cylinder", (13, 1, 13), "#343a40", solid=False)
        piece(w, "Windsock", (-210, 0, 120), "Cylinder", (0.3, 10, 0.3), "#adb5bd", solid=False)
        piece(w, "WindsockSock", (-208, 9, 120), "Cone", (1.4, 4, 1.4), "#f77f00", rot=(0, 0, 90), solid=False)
        for k in range(3):
            w.obj("ParkedJet{}".format(k + 1), (236 - 30 + 30 * k, 0, 200), rot=(0, 180, 0), model="jet")


def rock(w, name, pos, size, color="#a0522d"):
    piece(w, name, pos, "Bevel", size, color)


class CanyonRoad(city.Dressing):
    """Red rock walls close round the town east and west, mesas beyond, boulders on the lots."""
    ground = "#c2a074"
    lawn = "#b8946a"
    looks = ["sand", "ochre"]
    ROCK = ["#a0522d", "#b5653a", "#8c4a2b"]

    def lot(self, w, name, pos, height, n, k):
        rock(w, name + "Boulder", pos, (8, min(height, 5 + 2 * (n % 3)), 7), self.ROCK[(n + k) % 3])
        rock(w, name + "Stone", off(pos, 3.5, 3), (3, 2, 3), self.ROCK[(n + k + 1) % 3])
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::2]):
            rock(w, "Boulder{}".format(k + 1), (x, 0, z), (5, 3 + k % 3, 4), self.ROCK[k % 3])

    def backdrop(self, w):
        for side in (-1, 1):
            for k in range(14):
                z = -260 + 40 * k
                h = 70 + 25 * ((k * 7 + (side + 1)) % 3)
                rock(w, "Wall{}{}".format("W" if side < 0 else "E", k + 1), (side * (222 + 8 * (k % 2)), 0, z),
                     (36, h, 44), self.ROCK[k % 3])
        for k, x in enumerate((-160, -60, 60, 170)):
            rock(w, "Mesa{}".format(k + 1), (x, 0, 262 - 10 * (k % 2)), (70, 48 + 14 * (k % 2), 40), self.ROCK[k % 3])
        for k, x in enumerate((-120, 0, 130)):
            rock(w, "SouthMesa{}".format(k + 1), (x, 0, -236), (80, 40 + 16 * (k % 2), 40), self.ROCK[(k + 1) % 3])


def column(w, name, pos, width, height):
    piece(w, name, pos, "Cylinder", (width, height, width), "#ced4da", solid=False)
    for j in range(1, 4):
        piece(w, "{}Ring{}".format(name, j), up(pos, height * j / 4), "Cylinder", (width * 1.3, 0.8, width * 1.3),
              "#6c757d", solid=False)


def flare(w, name, pos, height):
    piece(w, name, pos, "Cylinder", (1.6, height, 1.6), "#adb5bd", solid=False)
    piece(w, name + "Flame", up(pos, height), "Cone", (3, 7, 3), "#ff7b00", solid=False, material="Unlit")


class Refinery(city.Dressing):
    """Storage tanks and pipe runs on the lots, columns, flare stacks and great tanks beyond."""
    ground = "#8e8c84"
    lawn = "#8a8a7e"
    looks = ["grey", "rust"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            tank(w, name + "Tank", pos, 9, ["#e9ecef", "#f1faee"][n % 2])
        else:
            for j, dz in enumerate((-2.5, 0, 2.5)):
                piece(w, "{}Pipe{}".format(name, j + 1), off(pos, 0, dz, 1.5), "Cylinder", (0.9, 10.5, 0.9),
                      ["#e9c46a", "#adb5bd", "#e76f51"][j], rot=(0, 0, 90), solid=False)
            for j, dx in enumerate((-4, 4)):
                piece(w, "{}Rack{}".format(name, j + 1), off(pos, dx, 0), "Box", (0.5, 1.5, 7), "#495057")
            column(w, name + "Column", off(pos, 0, 4.2), 2, min(height, 12))
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::3]):
            tank(w, "EdgeTank{}".format(k + 1), (x, 0, z), 7)

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(10, 240, -100, 200)):
            tank(w, "BigTank{}".format(k + 1), (x, 0, z), 26 + 6 * (k % 2))
        for k, (x, z, a) in enumerate(ring(5, 220, -30, 60)):
            column(w, "Column{}".format(k + 1), (x, 0, z), 6, 48 + 10 * (k % 2))
        for k, (x, z, a) in enumerate(ring(3, 255, -20, 40)):
            flare(w, "FlareStack{}".format(k + 1), (x, 0, z), 72)
        for k, (x, z, a) in enumerate(ring(6, 228, 110, 140)):
            piece(w, "PipeRun{}".format(k + 1), (x, 2, z), "Cylinder", (1.6, 40, 1.6), "#e9c46a", rot=(0, a, 90),
                  solid=False)


def office(w, name, pos, height, color):
    """A plain slab of offices as tall as the lot allows, its roof plant on top."""
    piece(w, name, pos, "Box", (10, height - 1, 10), color)
    piece(w, name + "Plant", up(pos, height - 1), "Box", (6, 1, 6), "#6c757d", solid=False)


class HighTowers(city.Dressing):
    """Glass towers far above the blocks on every side, glass offices on the lots."""
    ground = "#8d9499"
    lawn = "#6f8f62"
    looks = ["glass", "white", "grey"]
    GLASS = ["#5d7f99", "#7aa6c2", "#3d5a73", "#a9c4d6"]

    def lot(self, w, name, pos, height, n, k):
        office(w, name + "Office", pos, height, self.GLASS[(n + k) % 4])
        return True

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(22, 240, 0, 360)):
            h = 90 + 45 * ((k * 5) % 4)
            piece(w, "Tower{}".format(k + 1), (x, 0, z), "Box", (24, h, 24), self.GLASS[k % 4], rot=(0, a, 0),
                  solid=False)
            piece(w, "Tower{}Crown".format(k + 1), (x, h, z), "Box", (18, 6, 18), "#e9ecef", rot=(0, a, 0), solid=False)
        for k, (x, z, a) in enumerate(ring(9, 282, 10, 360)):
            piece(w, "FarTower{}".format(k + 1), (x, 0, z), "Box", (30, 150 + 30 * (k % 3), 30), self.GLASS[(k + 2) % 4],
                  rot=(0, a, 0), solid=False)
        piece(w, "Needle", (0, 0, 262), "Cylinder", (8, 190, 8), "#e9ecef", solid=False)
        piece(w, "NeedleTip", (0, 190, 262), "Cone", (6, 40, 6), "#adb5bd", solid=False)


def terraces(w, name, rings, colors):
    """Benches of a quarry's face rising outward round the town, each higher than the one inside."""
    for r, (radius, height) in enumerate(rings):
        count = 18 + 2 * r
        for k, (x, z, a) in enumerate(ring(count, radius, 0, 360)):
            width = 2 * math.pi * radius / count + 2
            piece(w, "{}{}_{}".format(name, r + 1, k + 1), (x, 0, z), "Box", (width, height, 22), colors[r % 2],
                  rot=(0, a, 0), solid=False)


class Quarry(city.Dressing):
    """The town in the floor of a terraced pit: the benches rise all round, gravel heaps on the lots."""
    ground = "#b5a88f"
    lawn = "#a89c84"
    looks = ["sand", "grey"]

    def lot(self, w, name, pos, height, n, k):
        if k % 2:
            piece(w, name + "Heap", pos, "Cone", (10, min(height, 6), 10), ["#c9b79c", "#9d8f7a"][n % 2])
        else:
            w.obj(name + "Truck", pos, rot=(0, 90 * (n % 4), 0), model="truck", look=None,
                  comps=[box((2.3, 2.9, 7.0), (0, 1.45, 0))])
            piece(w, name + "Heap", off(pos, 3.5, 3.5), "Cone", (4, 2.5, 4), "#9d8f7a")
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::2]):
            piece(w, "Heap{}".format(k + 1), (x, 0, z), "Cone", (8, 4 + k % 3, 8), ["#c9b79c", "#9d8f7a"][k % 2])

    def backdrop(self, w):
        terraces(w, "Bench", [(212, 10), (234, 22), (256, 34), (278, 46)], ["#cbbd9f", "#b2a386"])
        piece(w, "Conveyor", (-60, 12, 205), "Box", (3, 1.5, 70), "#495057", rot=(-20, 0, 0), solid=False)
        piece(w, "CrusherHouse", (-60, 0, 170 + 12), "Box", (12, 14, 10), "#e9c46a", solid=False)


class StormCoast(city.Dressing):
    """A grey sea to the west and north, dark cliffs on the headlands and a lighthouse on the point."""
    ground = "#5f6f5a"
    lawn = "#4f6a4a"
    looks = ["grey", "white", "stone"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            return False
        h = min(height, 4)
        piece(w, name + "Hut", pos, "Box", (6, h, 5), ["#e9ecef", "#adb5bd"][n % 2])
        piece(w, name + "HutRoof", off(pos, 0, 0, h), "Wedge", (6, 2, 5), "#6c584c", solid=False)
        piece(w, name + "Boat", off(pos, 0, -4.5), "Box", (2.2, 1.2, 5), "#c1121f")
        return True

    def tree(self, n, k):
        return "pine" if (n + k) % 2 else None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()[::2]):
            rock(w, "Rock{}".format(k + 1), (x, 0, z), (4, 2 + k % 3, 3), "#4a4e53")

    def backdrop(self, w):
        water(w, "WestSea", -300, -200, -300, 300, "#3c5568")
        water(w, "NorthSea", -200, 300, 226, 300, "#3c5568")
        for k, (x, z, a) in enumerate(ring(16, 228, -100, 170)):
            piece(w, "Cliff{}".format(k + 1), (x, 0, z), "Bevel", (52, 30 + 14 * ((k * 5) % 3), 22),
                  ["#3d4145", "#4a4e53"][k % 2], rot=(0, a, 0), solid=False)
            flat(w, "Surf{}".format(k + 1), (x + 14 * math.sin(math.radians(a)), 0.01, z + 14 * math.cos(math.radians(a))),
                 (54, 4), "#e9ecef", rot=(0, a, 0))
        piece(w, "Lighthouse", (-190, 38, 236), "Cylinder", (8, 34, 8), "#f8f9fa", solid=False)
        for j in range(2):
            piece(w, "LighthouseBand{}".format(j + 1), (-190, 46 + 12 * j, 236), "Cylinder", (8.3, 5, 8.3), "#c1121f",
                  solid=False)
        piece(w, "LighthouseLamp", (-190, 72, 236), "Cylinder", (5, 4, 5), "#ffd166", solid=False, material="Unlit")
        piece(w, "LighthouseCap", (-190, 76, 236), "Cone", (6, 4, 6), "#c1121f", solid=False)
        for k, (x, z, a) in enumerate(ring(7, 260, -60, 200)):
            piece(w, "StormCloud{}".format(k + 1), (x, 58 + 8 * (k % 3), z), "Sphere", (90, 22, 50), "#464b52",
                  solid=False, material="Unlit")


class CityCentre(city.Dressing):
    """The blocks as they are, and beyond them the tall blocks of the centre and its broadcast tower."""
    ground = "#8f9292"
    lawn = "#5a8f4e"
    looks = ["white", "sand", "glass", "brick"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            return False
        office(w, name + "Office", pos, height, ["#eceae4", "#c9a66b", "#adb5bd"][n % 3])
        return True

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(26, 225, 0, 360)):
            h = 40 + 18 * ((k * 3) % 4)
            piece(w, "TallBlock{}".format(k + 1), (x, 0, z), "Box", (22, h, 20),
                  ["#eceae4", "#c9a66b", "#adb5bd", "#bc6c25"][k % 4], rot=(0, a, 0), solid=False)
        piece(w, "BroadcastTower", (-40, 0, 262), "Cylinder", (7, 120, 7), "#dee2e6", solid=False)
        piece(w, "BroadcastTowerDeck", (-40, 100, 262), "Sphere", (16, 12, 16), "#adb5bd", solid=False)
        piece(w, "BroadcastTowerMast", (-40, 120, 262), "Cylinder", (1.2, 30, 1.2), "#e63946", solid=False)


def ruin(w, name, pos, width, height, color="#8a8f6a"):
    """A stepped ruin: three shrinking terraces of mossy stone."""
    for j in range(3):
        piece(w, "{}Step{}".format(name, j + 1), up(pos, height * j / 3), "Box",
              (width * (1 - 0.25 * j), height / 3, width * (1 - 0.25 * j)), ["#8a8f6a", "#777c5a", "#9a9a78"][j])


def broadleaf(w, name, pos, scale):
    """A jungle tree: a tall trunk under two wide, flat crowns."""
    piece(w, name, pos, "Cylinder", (0.5 * scale, 4 * scale, 0.5 * scale), "#5c4033")
    piece(w, name + "Crown", up(pos, 3.4 * scale), "Sphere", (4.2 * scale, 1.8 * scale, 4.2 * scale), "#1b4332",
          solid=False)
    piece(w, name + "CrownTop", off(pos, 0.6 * scale, 0.4 * scale, 4.6 * scale), "Sphere",
          (2.8 * scale, 1.4 * scale, 2.8 * scale), "#2d6a4f", solid=False)


class JungleRuins(city.Dressing):
    """Deep green everywhere: big trees on the lots and round the town, stepped temples in the forest."""
    ground = "#4a6b35"
    lawn = "#3f5f2d"
    looks = ["stone", "olive"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            ruin(w, name + "Ruin", pos, 10, min(height, 7.5))
        else:
            broadleaf(w, name + "Tree", pos, 2)
        return True

    def tree(self, n, k):
        return "jungle"

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            broadleaf(w, "JungleTree{}".format(k + 1), (x, 0, z), 1.6 + 0.3 * (k % 3))

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(30, 235, 0, 360)):
            broadleaf(w, "GiantTree{}".format(k + 1), (x, 0, z), 5 + 1.5 * (k % 3))
        ruin(w, "Temple", (0, 0, 262), 70, 42)
        piece(w, "TempleShrine", (0, 42, 262), "Box", (12, 9, 12), "#6b705c", solid=False)
        for k, (x, z, a) in enumerate(ring(4, 250, 120, 120)):
            ruin(w, "SmallTemple{}".format(k + 1), (x, 0, z), 34, 20)


class Dam(city.Dressing):
    """A concrete dam wall across the north holding its reservoir, the spillway and its valve houses."""
    ground = "#6f8f5a"
    lawn = "#5d8a4e"
    looks = ["grey", "white"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 3:
            return False
        h = min(height, 6)
        piece(w, name + "ValveHouse", pos, "Box", (8, h, 6), "#ced4da")
        piece(w, name + "Penstock", off(pos, 0, 4.5, 1), "Cylinder", (1.6, 10.5, 1.6), "#495057", rot=(0, 90, 90),
              solid=False)
        return True

    def backdrop(self, w):
        piece(w, "DamWall", (0, 0, 240), "Box", (600, 64, 14), "#b8b8b0", solid=False)
        piece(w, "DamCrest", (0, 64, 240), "Box", (600, 2, 16), "#8d8d86", solid=False)
        # The reservoir lies behind the wall, out of sight from the town; a wall-high block of water
        # there cost the frame more than the rest of the district.
        water(w, "Reservoir", -300, 300, 248, 300, "#2f6f9f")
        for k, x in enumerate(range(-40, 41, 20)):
            piece(w, "Spillway{}".format(k + 1), (x, 0, 232), "Box", (9, 58, 4), "#e9ecef", solid=False,
                  material="Unlit")
        water(w, "River", -20, 20, 180, 232)
        for k, x in enumerate((-200, -120, 120, 200)):
            piece(w, "Buttress{}".format(k + 1), (x, 0, 230), "Box", (10, 58, 8), "#a3a39b", solid=False)
        piece(w, "ValveTower", (150, 0, 262), "Cylinder", (12, 72, 12), "#ced4da", solid=False)


def watch_tower(w, name, pos):
    for k, (dx, dz) in enumerate([(-1.5, -1.5), (1.5, -1.5), (-1.5, 1.5), (1.5, 1.5)]):
        piece(w, "{}Leg{}".format(name, k + 1), off(pos, dx, dz), "Box", (0.4, 9, 0.4), "#5c5346", solid=False)
    piece(w, name + "Cabin", up(pos, 9), "Box", (4.4, 2.6, 4.4), "#6b705c")
    piece(w, name + "Roof", up(pos, 11.6), "Box", (5, 0.4, 5), "#3f4238", solid=False)
    box_legs = box((3.4, 9, 3.4), (0, 4.5, 0))
    w.obj(name + "Footing", pos, comps=[box_legs])


class MilitaryBase(city.Dressing):
    """Bunkers, sandbags and tents on the lots, a fence with watch towers round the town, radar beyond."""
    ground = "#7b7f5c"
    lawn = "#6b7047"
    looks = ["olive", "grey"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            h = min(height, 3.5)
            piece(w, name + "Bunker", pos, "Box", (9, h, 7), "#6b705c")
            piece(w, name + "BunkerSlope", off(pos, 0, -4.5), "Wedge", (9, h, 2), "#5c6150", rot=(0, 180, 0))
        else:
            piece(w, name + "Tent", pos, "Wedge", (6, 3, 4), "#7f7a4f", rot=(0, 90, 0))
            piece(w, name + "TentBack", off(pos, 0, 0), "Wedge", (6, 3, 4), "#7f7a4f", rot=(0, 270, 0))
            for j, dx in enumerate((-4, 4)):
                piece(w, "{}Sandbags{}".format(name, j + 1), off(pos, dx, 4), "Box", (3, 1.2, 1.2), "#a68a64")
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        spots = edge_spots()
        for k, (x, z) in enumerate(spots):
            along_x = abs(x) < 110
            size = (20, 3, 0.2) if along_x else (0.2, 3, 20)
            piece(w, "Fence{}".format(k + 1), (x, 0, z), "Box", size, "#9aa0a6")
        for k, (x, z) in enumerate(spots[::5]):
            watch_tower(w, "WatchTower{}".format(k + 1), off((x, 0, z), 0, 0))

    def backdrop(self, w):
        for k, x in enumerate((-150, -90, 90, 150)):
            piece(w, "Hangar{}".format(k + 1), (x, 0, 245), "Box", (44, 12, 30), "#6b705c", solid=False)
            piece(w, "Hangar{}Roof".format(k + 1), (x, 12, 245), "Cylinder", (30, 44, 14), "#5c6150", rot=(0, 0, 90),
                  solid=False)
        piece(w, "RadarMast", (0, 0, 250), "Box", (3, 30, 3), "#adb5bd", solid=False)
        piece(w, "RadarDish", (0, 34, 248), "Sphere", (22, 12, 3), "#dee2e6", rot=(15, 0, 0), solid=False)
        for k, (x, z, a) in enumerate(ring(16, 222, 100, 160)):
            piece(w, "Barracks{}".format(k + 1), (x, 0, z), "Box", (26, 7, 10), "#7c7f5e", rot=(0, a, 0), solid=False)


def reeds(w, name, pos, count, height=2.5):
    for k in range(count):
        a = k * 2.4
        piece(w, "{}Reed{}".format(name, k + 1), off(pos, 1.6 * math.cos(a) * (k % 3), 1.6 * math.sin(a) * (k % 3)),
              "Box", (0.3, height + 0.6 * (k % 3), 0.3), ["#a7a35a", "#7c8a3c"][k % 2], solid=False)


class RiverDelta(city.Dressing):
    """Channels of water through marsh all round, reed beds and pools on the lots."""
    ground = "#6f8b4f"
    lawn = "#5d7d48"
    looks = ["white", "sand"]

    def lot(self, w, name, pos, height, n, k):
        flat(w, name + "Pool", up(pos, 0.02), (10, 10), "#3d7ea6")
        reeds(w, name + "Bed", off(pos, -3, -3), 6)
        reeds(w, name + "Bed2", off(pos, 3, 3), 5)
        return True

    def tree(self, n, k):
        return "summer" if (n + k) % 2 else None

    def edge(self, w):
        # Channels all round the town, just past the ring road: flat water, driven and landed over.
        water(w, "NorthChannel", -130, 130, 150, 178, "#3d7ea6")
        water(w, "SouthChannel", -130, 130, -128, -106, "#3d7ea6")
        water(w, "WestChannel", -128, -106, -106, 150, "#3d7ea6")
        water(w, "EastChannel", 106, 128, -106, 150, "#3d7ea6")
        for k, (x, z) in enumerate(edge_spots()[::2]):
            reeds(w, "EdgeReeds{}".format(k + 1), (x, 0, z), 7, 3.5)

    def backdrop(self, w):
        for k, x in enumerate((-170, -70, 40, 150)):
            flat(w, "Channel{}".format(k + 1), (x, 0, 250), (34 - 6 * (k % 2), 110), "#3d7ea6", rot=(0, 15 - 10 * k, 0))
        water(w, "DeltaMouth", -300, 300, 275, 300, "#3d7ea6")
        flat(w, "WestChannel", (-240, 0, 0), (40, 500), "#3d7ea6", rot=(0, 8, 0))
        flat(w, "EastChannel", (240, 0, 20), (36, 500), "#3d7ea6", rot=(0, -6, 0))
        flat(w, "FarSouthChannel", (0, 0, -230), (420, 30), "#3d7ea6", rot=(0, 4, 0))
        for k, (x, z, a) in enumerate(ring(14, 258, 0, 360)):
            reeds(w, "FarReeds{}".format(k + 1), (x, 0, z), 8, 5)
        for k, (x, z, a) in enumerate(ring(6, 222, 20, 320)):
            piece(w, "StiltHouse{}".format(k + 1), (x, 3, z), "Box", (8, 5, 6), "#a98467", solid=False)
            piece(w, "StiltHouse{}Roof".format(k + 1), (x, 8, z), "Wedge", (8, 2.5, 6), "#6c584c", solid=False)
            for j, (dx, dz) in enumerate([(-3, -2), (3, -2), (-3, 2), (3, 2)]):
                piece(w, "StiltHouse{}Stilt{}".format(k + 1, j + 1), (x + dx, 0, z + dz), "Box", (0.4, 3, 0.4),
                      "#6c584c", solid=False)


class MountainPass(city.Dressing):
    """Snow-capped mountains on every side and pines on the lots and round the town."""
    ground = "#6f7f5a"
    lawn = "#5f7550"
    looks = ["stone", "white"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            rock(w, name + "Outcrop", pos, (8, min(height, 5), 7), "#7d7461")
        else:
            for j, (dx, dz) in enumerate([(-3, -3), (3, 2), (-2, 3)]):
                tree_at(w, "{}Pine{}".format(name, j + 1), off(pos, dx, dz), "pine", 1.6 + 0.3 * j)
        return True

    def tree(self, n, k):
        return "pine"

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            tree_at(w, "Pine{}".format(k + 1), (x, 0, z), "pine", 1.8 + 0.3 * (k % 3))

    def backdrop(self, w):
        for k, (x, z, a) in enumerate(ring(16, 272, 0, 360)):
            height = 120 + 45 * ((k * 5) % 3)
            mountain(w, "Mountain{}".format(k + 1), (x, 0, z), 140, height, ["#7d7461", "#6b6457"][k % 2], "#f8f9fa")
        for k, (x, z, a) in enumerate(ring(24, 222, 5, 360)):
            tree_at(w, "FarPine{}".format(k + 1), (x, 0, z), "pine", 3.5)


def wall_run(w, name, a, b, height, color="#9a948a"):
    """A straight curtain wall from a to b with merlons along its top."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    mid = ((a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2)
    piece(w, name, mid, "Box", (5, height, length), color, rot=(0, yaw, 0), solid=False)
    count = int(length // 8)
    for k in range(count):
        t = (k + 0.5) / count
        piece(w, "{}Merlon{}".format(name, k + 1), (a[0] + (b[0] - a[0]) * t, height, a[1] + (b[1] - a[1]) * t), "Box",
              (5.4, 2.2, 3), color, rot=(0, yaw, 0), solid=False)


def castle_tower(w, name, pos, width, height, color="#8d8680"):
    piece(w, name, pos, "Cylinder", (width, height, width), color, solid=False)
    piece(w, name + "Roof", up(pos, height), "Cone", (width * 1.15, width * 1.1, width * 1.15), "#7f3b2a", solid=False)


class Citadel(city.Dressing):
    """The town inside a ring of stone walls and towers, the keep on its hill to the north."""
    ground = "#7d8f5f"
    lawn = "#6d8a52"
    looks = ["stone", "sand"]

    def lot(self, w, name, pos, height, n, k):
        if (n + k) % 2:
            return False
        h = min(height, 8)
        piece(w, name + "House", pos, "Box", (8, h, 8), "#b7ad9b")
        piece(w, name + "HouseRoof", off(pos, 0, 0, h), "Cone", (10, 4, 10), "#7f3b2a", solid=False)
        return True

    def backdrop(self, w):
        corners = [(x, z) for x, z, a in ring(12, 226, 0, 360)]
        for k in range(12):
            a, b = corners[k], corners[(k + 1) % 12]
            if k in (0, 6):  # the gates, north and south
                castle_tower(w, "GateTower{}".format(k + 1), (b[0], 0, b[1]), 14, 34)
                continue
            wall_run(w, "Wall{}".format(k + 1), a, b, 18)
            castle_tower(w, "Tower{}".format(k + 1), (b[0], 0, b[1]), 13, 30)
        piece(w, "KeepHill", (0, 0, 276), "Cone", (120, 40, 70), "#6d8a52", solid=False)
        piece(w, "Keep", (0, 28, 276), "Box", (34, 48, 26), "#8d8680", solid=False)
        for k, dx in enumerate((-18, 18)):
            castle_tower(w, "KeepTower{}".format(k + 1), (dx, 28, 276), 10, 60)


class FreePort(city.Dressing):
    """Containers in stacks on every lot and in long rows beyond, gantries over them, a basin west."""
    ground = "#9a9a8f"
    lawn = "#8f8f84"
    looks = ["grey", "white"]

    def lot(self, w, name, pos, height, n, k):
        container_stack(w, name, pos, height, n * 5 + k)
        return True

    def tree(self, n, k):
        return None

    def edge(self, w):
        for k, (x, z) in enumerate(edge_spots()):
            container_stack(w, "Stack{}".format(k + 1), (x, 0, z), 8, k * 3)
        for k, (x, z) in enumerate(edge_spots()[::6]):
            piece(w, "CustomsBooth{}".format(k + 1), off((x, 0, z), 0, 0), "Box", (3, 3, 3), "#ffd166")

    def backdrop(self, w):
        water(w, "Basin", -300, -205, -300, 300)
        for row in range(6):
            z = 214 + 11 * row
            for k in range(16):
                x = -190 + 26 * k
                container_stack(w, "Row{}Stack{}".format(row + 1, k + 1), (x, 0, z), 8, row * 16 + k)
        for k, x in enumerate((-120, 0, 120)):
            for d in (-1, 1):
                piece(w, "Gantry{}Leg{}".format(k + 1, d + 2), (x + 16 * d, 0, 208), "Box", (1.2, 20, 1.2), "#ffd166",
                      solid=False)
                piece(w, "Gantry{}FarLeg{}".format(k + 1, d + 2), (x + 16 * d, 0, 276), "Box", (1.2, 20, 1.2),
                      "#ffd166", solid=False)
            piece(w, "Gantry{}Girder".format(k + 1), (x, 20, 242), "Box", (34, 2, 70), "#ffd166", solid=False)
        for k, (x, z, a) in enumerate(ring(6, 230, 110, 140)):
            piece(w, "Warehouse{}".format(k + 1), (x, 0, z), "Box", (48, 14, 26), "#457b9d", rot=(0, a, 0), solid=False)


THEMES = {
    "docks": Docks(), "old_market": OldMarket(), "rail_yard": RailYard(), "harbour_bridge": HarbourBridge(),
    "power_plant": PowerPlant(), "airfield": Airfield(), "industrial_park": IndustrialPark(),
    "canyon_road": CanyonRoad(), "refinery": Refinery(), "high_towers": HighTowers(), "quarry": Quarry(),
    "storm_coast": StormCoast(), "city_centre": CityCentre(), "jungle_ruins": JungleRuins(), "dam": Dam(),
    "military_base": MilitaryBase(), "river_delta": RiverDelta(), "mountain_pass": MountainPass(),
    "free_port": FreePort(), "citadel": Citadel(),
}
