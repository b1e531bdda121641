#!/usr/bin/env python3
"""The town every district is built on: a road grid with its junctions and pavements, blocks of
buildings, trees, ramps, a parking lot and a depot. tools/content/districts.py writes one layout
per district from it, each with its own Dressing; this module writes nothing itself.

The middle of the grid is kept at ground level and free of tall buildings, because the level files
(data/levels/) place their start poses, targets, bays, beacons and cut-scene cameras there: the
start area lies in x -48..48, z -48..0, the targets north of it, the bays and beacons in the depot
further north. Every district keeps the grid, the middle and the breakable blocks, so the levels,
the traffic lanes (traffic.py) and the names the game manager lists stay valid in all of them.
"""
from yaml_out import vec

BLOCK = 48            # distance between the centre lines of neighbouring roads
ROAD = 8              # asphalt width of one road (the road model)
KERB = 4.25           # from a road's centre line to the outer face of its kerb
PIECE = 20            # length of one laid road piece (the 10 m model stretched twice)
PAVEMENT = 0.15       # height of a raised block, level with the kerb tops
ROADS_X = [-96, -48, 0, 48, 96]          # north-south roads
ROADS_Z = [-96, -48, 0, 48, 96, 144]     # east-west roads

# Blocks named by their south-west road crossing. These stay at ground level for the missions.
PARK = (-48, -48)
PARKING_LOT = (0, -48)
SQUARES = [(-48, 0), (0, 0)]
DEPOT = [(-48, 48), (0, 48)]
LOW_BLOCKS = [(-48, 96), (0, 96)]        # beacons fly over these at 25 m: keep them low

# Blocks whose buildings can be blown apart (the fights happen round the centre). They are not
# static: a broken building hides its model and throws its pieces. The game manager's objopener3
# lists them (data/scenes/gameplay_KT.yaml) by the names breakable_buildings() gives.
BREAKABLE = [(-96, -48), (-96, 0), (-96, 48), (48, -48), (48, 0), (48, 48)]

LOOKS = ["grey", "brick", "sand"]
HEIGHTS = [0.6, 1.0, 1.5, 2.2, 0.8, 1.8, 1.2, 2.6]


class Writer:
    """Collects the data tree of a group of static objects."""

    def __init__(self):
        self.objects = []

    def obj(self, name, pos=None, rot=None, scale=None, model=None, look=None, comps=(), tag=None, static=True,
            children=None):
        o = {"name": name, "static": static}
        if tag:
            o["tag"] = tag
        t = {}
        if pos is not None:
            t["position"] = vec(pos)
        if rot is not None:
            t["rotation"] = vec(rot)
        if scale is not None:
            t["scale"] = vec(scale)
        if t:
            o["transform"] = t
        c = list(comps)
        if model:
            fields = {"model": "models/" + model + ".yaml"}
            if look:
                fields["look"] = look
            c.insert(0, {"ModelRenderer": fields})
        if c:
            o["components"] = c
        if children:
            o["children"] = children
        self.objects.append(o)

    def group(self, name, fill, static=True):
        outer = self.objects
        self.objects = []
        fill()
        outer.append({"name": name, "static": static, "children": self.objects})
        self.objects = outer


def box(size, center=(0, 0, 0)):
    return {"BoxCollider": {"size": vec(size), "center": vec(center)}}


def paint(shape, size, color, material=None, offset=None):
    fields = {"shape": shape, "size": vec(size), "color": color}
    if offset is not None:
        fields["offset"] = vec(offset)
    if material:
        fields["material"] = material
    return {"MeshRenderer": fields}


def slab(size, color, y=0.0):
    """A flat solid surface lying on the ground, its top at y + size[1]."""
    centre = (0, y + size[1] / 2, 0)
    return [paint("Box", size, color, offset=centre), box(size, centre)]


def _blocks():
    for bx in ROADS_X[:-1]:
        for bz in ROADS_Z[:-1]:
            yield bx, bz


def roads(w):
    # The road model lies along z; east-west roads are turned a quarter round.
    n = 0
    piece = [box((ROAD, 0.04, 10), (0, 0.02, 0)), box((0.3, 0.15, 10), (-4.1, 0.08, 0)),
             box((0.3, 0.15, 10), (4.1, 0.08, 0))]
    for x in ROADS_X:
        for z0, z1 in zip(ROADS_Z, ROADS_Z[1:]):
            for k in range(2):
                n += 1
                w.obj("Road{}".format(n), (x, 0, z0 + ROAD / 2 + PIECE / 2 + PIECE * k), scale=(1, 1, 2),
                      model="road", comps=piece)
    for z in ROADS_Z:
        for x0, x1 in zip(ROADS_X, ROADS_X[1:]):
            for k in range(2):
                n += 1
                w.obj("Road{}".format(n), (x0 + ROAD / 2 + PIECE / 2 + PIECE * k, 0, z), rot=(0, 90, 0),
                      scale=(1, 1, 2), model="road", comps=piece)


def junctions(w):
    n = 0
    for x in ROADS_X:
        for z in ROADS_Z:
            n += 1
            w.obj("Junction{}".format(n), (x, 0, z), comps=slab((ROAD, 0.04, ROAD), "#343a40"))
            # Zebra crossings on the junction's four mouths.
            for k, (dx, dz, sx, sz) in enumerate([(0, 4.6, 6, 0.8), (0, -4.6, 6, 0.8), (4.6, 0, 0.8, 6),
                                                  (-4.6, 0, 0.8, 6)]):
                w.obj("Junction{}Crossing{}".format(n, k + 1), (x + dx, 0.045, z + dz),
                      comps=[paint("Box", (sx, 0.01, sz), "#e9ecef", "Unlit")])


def centre(b):
    return b[0] + BLOCK / 2, b[1] + BLOCK / 2


INNER = BLOCK - 2 * KERB   # the open width of a block, kerb to kerb


class Dressing:
    """What makes a district of the town: the colour of its ground and lawns, the looks of its
    buildings, what stands on the building lots it may take over, and what lies round the grid.
    This one is the plain town; districts.py gives each district its own."""
    ground = "#7aa35a"
    lawn = "#5a8f4e"
    looks = LOOKS

    def lot(self, w, name, pos, height, n, k):
        """Dresses the lot of a building that no mission needs (a footprint of 11 m square at `pos`,
        nothing taller than `height`). False keeps the building."""
        return False

    def tree(self, n, k):
        """The look of the block's corner tree k, or None for no tree."""
        return "autumn" if (n + k) % 5 == 0 else "summer"

    def edge(self, w):
        """The ring just past the last roads."""
        outskirts(w)

    def backdrop(self, w):
        """What stands on the horizon, beyond where any mission goes."""


def pavement_block(w, n, b, rng, dress, needed):
    cx, cz = centre(b)
    low = b in LOW_BLOCKS
    w.obj("Block{}".format(n), (cx, 0, cz), comps=slab((INNER, PAVEMENT, INNER), "#b8b8b0"))
    w.obj("Block{}Lawn".format(n), (cx, PAVEMENT, cz), comps=[paint("Box", (INNER - 7, 0.02, INNER - 7), dress.lawn,
                                                                    offset=(0, 0.01, 0))])
    for k, (ox, oz) in enumerate([(-10, -10), (10, -10), (-10, 10), (10, 10)]):
        h = 0.6 + 0.25 * (k % 2) if low else HEIGHTS[rng % len(HEIGHTS)]
        rng = (rng * 7 + 3) % 101
        look = dress.looks[(n + k) % len(dress.looks)]
        spot = (cx + ox, cz + oz)
        if b not in BREAKABLE and not needed(spot) and dress.lot(
                w, "Block{}Lot{}".format(n, k + 1), (spot[0], PAVEMENT, spot[1]), 12.3 * h, n, k):
            continue
        comps = [box((8.4, 12.3, 8.4), (0, 6.15, 0))]
        if b in BREAKABLE:
            comps.append({"Destructible": {"health": 1500, "pieceSize": 2.5, "maxPieces": 120}})
        # Tagged so that the rockets, the missiles and the smash hurt them (their launchers list the
        # tag among the ones they damage but never aim at).
        w.obj("Block{}Building{}".format(n, k + 1), (cx + ox, PAVEMENT, cz + oz), rot=(0, 0 if oz > 0 else 180, 0),
              scale=(1.4, h, 1.4), model="building", look=look, comps=comps, static=b not in BREAKABLE,
              tag="Building" if b in BREAKABLE else None)
    for k, (ox, oz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        d = INNER / 2 - 1.6
        tree = dress.tree(n, k)
        if tree:
            w.obj("Block{}Tree{}".format(n, k + 1), (cx + ox * d, PAVEMENT, cz + oz * d), rot=(0, 37 * k + n * 11, 0),
                  model="tree", look=tree, comps=[box((0.4, 2.4, 0.4), (0, 1.2, 0))])
    return rng


def park(w):
    cx, cz = centre(PARK)
    w.obj("Park", (cx, 0, cz), comps=[paint("Box", (INNER, 0.02, INNER), "#6aa84f", offset=(0, 0.01, 0))])
    # Trees along the park's southern and western edges, clear of the start poses.
    spots = [(-42, -42), (-33, -42), (-24, -42), (-15, -42), (-6, -42)]
    for k, (x, z) in enumerate(spots):
        w.obj("ParkTree{}".format(k + 1), (x, 0, z), rot=(0, 53 * k, 0), model="tree",
              comps=[box((0.4, 2.4, 0.4), (0, 1.2, 0))])


def parking_lot(w):
    cx, cz = centre(PARKING_LOT)
    w.obj("ParkingLot", (cx, 0, cz), comps=[paint("Box", (INNER, 0.02, INNER), "#495057", offset=(0, 0.01, 0))])
    # A row of bays along the south edge, with parked cars in some of them.
    for k in range(9):
        x = 6 + 4 * k
        w.obj("ParkingLine{}".format(k + 1), (x, 0.021, -40.5), comps=[paint("Box", (0.15, 0.01, 5), "#f8f9fa", "Unlit")])
    looks = ["yellow", "green", "white", "blue"]
    for k, bay in enumerate([0, 2, 3, 6]):
        w.obj("ParkedCar{}".format(k + 1), (8 + 4 * bay, 0, -40.5), model="traffic_car", look=looks[k],
              comps=[box((1.7, 1.4, 3.8), (0, 0.7, 0))])


def squares(w):
    for n, b in enumerate(SQUARES):
        cx, cz = centre(b)
        w.obj("Square{}".format(n + 1), (cx, 0, cz), comps=[paint("Box", (INNER, 0.02, INNER), "#a39e93",
                                                                  offset=(0, 0.01, 0))])
    for k, x in enumerate([-42, -30, 30, 42]):
        w.obj("SquareTree{}".format(k + 1), (x, 0, 12), rot=(0, 71 * k, 0), model="tree",
              comps=[box((0.4, 2.4, 0.4), (0, 1.2, 0))])


def depot(w):
    for n, b in enumerate(DEPOT):
        cx, cz = centre(b)
        w.obj("DepotYard{}".format(n + 1), (cx, 0, cz), comps=[paint("Box", (INNER, 0.02, INNER), "#8d8a80",
                                                                     offset=(0, 0.01, 0))])
    w.obj("Warehouse", (-38, 0, 76), rot=(0, 90, 0), scale=(2.2, 0.7, 1.1), model="building", look="brick",
          comps=[box((8.4, 12.3, 8.4), (0, 6.15, 0))])
    colours = ["#c1121f", "#2a9d8f", "#f4a261", "#457b9d", "#6a994e"]
    spots = [(40, 56), (40, 64), (40, 72), (36.5, 56), (36.5, 64)]
    for k, (x, z) in enumerate(spots):
        w.obj("Container{}".format(k + 1), (x, 0, z),
              comps=[paint("Box", (2.6, 2.6, 6.5), colours[k], offset=(0, 1.3, 0)), box((2.6, 2.6, 6.5), (0, 1.3, 0))])
    w.obj("DepotTruck", (38, 0, 86), model="truck", comps=[box((2.3, 2.9, 7.0), (0, 1.45, 0))])


def ramps(w):
    # Slope up from -z to +z, 2 m high over 8 m, as the ramp model draws it.
    mesh = {"MeshCollider": {
        "vertices": [[-2.5, 0, -4], [2.5, 0, -4], [2.5, 0, 4], [-2.5, 0, 4], [-2.5, 2, 4], [2.5, 2, 4]],
        "triangles": [0, 1, 5, 0, 5, 4, 3, 2, 5, 3, 5, 4, 0, 1, 2, 0, 2, 3, 0, 3, 4, 1, 2, 5]}}
    # At the top of the slope, a trigger tagged "ramp": the car's RampEffectsManager lights its next
    # boost trail as it takes off.
    boost = {"name": "Boost", "static": True, "tag": "ramp", "transform": {"position": [0, 2.5, 3]},
             "components": [{"BoxCollider": {"size": [5, 3, 2], "isTrigger": True}}]}
    for k, (x, z, yaw) in enumerate([(96, 24, 0), (-96, 72, 180), (-72, -96, 90), (72, 144, 270)]):
        w.obj("Ramp{}".format(k + 1), (x, 0.04, z), rot=(0, yaw, 0), model="ramp", comps=[mesh], children=[boost])


def street_lights(w):
    # A lamp at a corner of every junction, leaning over the road; worldmode lights them at night.
    # No collider: the long vehicles swing wide round the corners they stand on.
    n = 0
    for x in ROADS_X:
        for z in ROADS_Z:
            n += 1
            w.obj("StreetLight{}".format(n), (x + ROAD / 2 + 0.8, 0, z + ROAD / 2 + 0.8), rot=(0, 225, 0),
                  model="street_light")


def outskirts(w):
    # A ring of trees past the last roads, so the view ends in woodland rather than bare grass.
    n = 0
    for k in range(-6, 7):
        for x, z in [(20 * k, -116), (20 * k, 164), (-116, 20 * k + 24), (116, 20 * k + 24)]:
            n += 1
            w.obj("EdgeTree{}".format(n), (x, 0, z), rot=(0, 29 * n, 0), model="tree",
                  look="autumn" if n % 4 == 0 else "summer", comps=[box((0.4, 2.4, 0.4), (0, 1.2, 0))])


def breakable_buildings():
    """The paths of the buildings that can be blown apart, in the order the city lays them."""
    paths = []
    n = 0
    for b in _blocks():
        if b in (PARK, PARKING_LOT) or b in SQUARES or b in DEPOT:
            continue
        n += 1
        if b in BREAKABLE:
            paths += ["/Environment/Blocks/Block{}Building{}".format(n, k + 1) for k in range(4)]
    return paths


def props(w):
    """What moves in the city: the warehouse door, wind turbines on the western hills, a blimp and
    clouds drifting over."""
    leaf = {"name": "Leaf", "components": [paint("Box", (0.15, 3.4, 4), "#6c584c", offset=(0, 1.7, 2))]}
    w.obj("WarehouseDoor", (-33.4, 0, 74), static=False, children=[leaf], comps=[
        {"dooropener": {"startangle": 0, "endangle": 95, "speed": 1.2, "a": "y"}},
        {"Animator": {"controller": "animations/door_controller.yaml"}},
        {"BoxCollider": {"isTrigger": True, "size": [6, 4, 6], "center": [0, 2, 2]}}])
    for k, z in enumerate([-70, -10, 50]):
        blades = [{"name": "Blade{}".format(i + 1), "transform": {"rotation": [0, 0, 120 * i]},
                   "components": [paint("Box", (0.6, 9, 0.2), "#f8f9fa", offset=(0, 4.5, 0))]} for i in range(3)]
        rotor = {"name": "Rotor", "transform": {"position": [0, 24, 1.4]},
                 "components": [paint("Sphere", (1.2, 1.2, 1.2), "#dee2e6"),
                                {"FanRotate": {"speed": 2.5 + 0.4 * k, "RotateAxis": "Z"}}], "children": blades}
        w.obj("WindTurbine{}".format(k + 1), (-140, 0, z), rot=(0, 90, 0), static=False, children=[rotor], comps=[
            paint("Cylinder", (1.4, 24, 1.4), "#e9ecef", offset=(0, 12, 0)),
            paint("Box", (1.6, 1.6, 3.2), "#dee2e6", offset=(0, 24, 0)),
            box((1.4, 24, 1.4), (0, 12, 0))])
    w.obj("Blimp", (-220, 55, 40), static=False, comps=[{"Movement": {"movementVector": [1.6, 0, 0.2]}}], children=[
        {"name": "Envelope", "components": [paint("Sphere", (24, 8, 8), "#adb5bd")]},
        {"name": "Gondola", "transform": {"position": [0, -4.5, 0]}, "components": [paint("Box", (5, 1.4, 1.8), "#495057")]},
        {"name": "Fin", "transform": {"position": [-11, 1.5, 0]}, "components": [paint("Wedge", (4, 4, 0.3), "#e63946")]}])
    for k, (x, z, sx) in enumerate([(-150, -120, 30), (-60, 60, 22), (40, -30, 34), (120, 150, 26), (-200, 200, 30)]):
        w.obj("Cloud{}".format(k + 1), (x, 80 + 6 * (k % 3), z), static=False,
              comps=[paint("Sphere", (sx, 6, sx * 0.6), "#ffffff", "Unlit"),
                     {"Movement": {"movementVector": [0.8, 0, 0.3]}}])


def environment(dress, needed=lambda spot: False):
    """The /Environment object and its children, dressed by `dress`. `needed(spot)` tells the
    building lots (x, z) that a mission stands on, lands on or looks for: those keep their building."""
    w = Writer()
    w.obj("Ground", (0, -0.5, 0), comps=[paint("Box", (600, 1, 600), dress.ground), box((600, 1, 600))])
    w.group("Roads", lambda: roads(w))
    w.group("Junctions", lambda: junctions(w))

    def blocks():
        rng = 17
        n = 0
        for b in _blocks():
            if b in (PARK, PARKING_LOT) or b in SQUARES or b in DEPOT:
                continue
            n += 1
            rng = pavement_block(w, n, b, rng, dress, needed)
    w.group("Blocks", blocks)
    w.group("Park", lambda: park(w))
    w.group("ParkingLot", lambda: parking_lot(w))
    w.group("Squares", lambda: squares(w))
    w.group("Depot", lambda: depot(w))
    w.group("Ramps", lambda: ramps(w))
    w.group("StreetLights", lambda: street_lights(w))
    w.group("Outskirts", lambda: dress.edge(w))
    w.group("Backdrop", lambda: dress.backdrop(w))
    w.group("Props", lambda: props(w), static=False)
    return {"name": "Environment", "active": False, "static": True, "children": w.objects}
