"""How each district looks: a city.Dressing per district, built from plain shapes.

Three places are dressed. A building lot that no mission needs (city.Dressing.lot) takes the
district's own pieces, no wider than the building's 11 m footprint and no taller than it was, so a
drive, a flight or a line of fire that cleared the building clears them too. The edge ring past
the last roads leaves the flying levels' pads and their approaches from the middle open (clear()).
The backdrop stands beyond 200 m of the town's middle, past every place a mission goes, and may be
as tall as the district needs to be seen over the roofs.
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


class Plain(city.Dressing):
    """The plain town, for districts not dressed yet."""


THEMES = {name: Plain() for name in [
    "docks", "old_market", "rail_yard", "harbour_bridge", "power_plant", "airfield", "industrial_park",
    "canyon_road", "refinery", "high_towers", "quarry", "storm_coast", "city_centre", "jungle_ruins",
    "dam", "military_base", "river_delta", "mountain_pass", "free_port", "citadel"]}
THEMES.update({"docks": Docks(), "power_plant": PowerPlant(), "industrial_park": IndustrialPark()})
