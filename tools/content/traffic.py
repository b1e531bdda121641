#!/usr/bin/env python3
"""Writes data/layouts/traffic.yaml: the city's traffic. Every lane is a loop of waypoints in the
right-hand lane of the roads it follows; a town car (spline follower, shootable, switched on by
distance) and a bus or lorry (the waypoint mover) drive each loop, and four more vehicles drive the
ring road round the whole city. Run it with /usr/bin/python3 after changing it; commit what it
writes.

The two middle columns of blocks get no loops: the missions start at the central junction and
drive, walk and fly up the north road, and traffic there would stand in their way.
"""
import math
import sys

import city
import yaml_out
from yaml_out import vec

LANE = 2          # from a road's centre line to the centre of a lane
CORNER = 5        # a turn starts this far before a corner and ends this far after it
BUSY_COLUMNS = [-96, 48]                 # the blocks' south-west x whose loops carry traffic
LOOKS = ["yellow", "green", "white", "blue"]
SCENERY = [("models/bus.yaml", "red"), ("models/truck.yaml", None), ("models/bus.yaml", "blue")]


def rounded(corners):
    """Waypoints round a loop of corners: one just before and one just after each corner."""
    points = []
    n = len(corners)
    for i in range(n):
        prev, here, nxt = corners[i - 1], corners[i], corners[(i + 1) % n]
        for frm, to in ((prev, here), (nxt, here)):
            dx, dz = to[0] - frm[0], to[1] - frm[1]
            length = (dx * dx + dz * dz) ** 0.5
            points.append((here[0] - dx / length * CORNER, here[1] - dz / length * CORNER))
    return points


def block_loop(bx, bz):
    """Clockwise round the block, seen from above: each side in its road's block-side lane."""
    near, far = LANE, city.BLOCK - LANE
    return [(bx + near, bz + near), (bx + near, bz + far), (bx + far, bz + far), (bx + far, bz + near)]


def ring_loop():
    """Anticlockwise round the whole grid, in the outer lanes of the edge roads."""
    w, e = city.ROADS_X[0] - LANE, city.ROADS_X[-1] + LANE
    s, n = city.ROADS_Z[0] - LANE, city.ROADS_Z[-1] + LANE
    return [(w, n), (w, s), (e, s), (e, n)]


def lane(name, corners, turn=0):
    points = rounded(corners)
    points = points[turn:] + points[:turn]
    cx = sum(p[0] for p in corners) / len(corners)
    cz = sum(p[1] for p in corners) / len(corners)
    children = [{"name": "WP{}".format(k + 1), "transform": {"position": vec((x - cx, 0, z - cz))}}
                for k, (x, z) in enumerate(points)]
    return {"name": name, "transform": {"position": vec((cx, 0, cz))}, "children": children}, points


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def scenery(name, path, points, k):
    """A bus or lorry standing on the lane's last waypoint, facing its first."""
    model, look = SCENERY[k % len(SCENERY)]
    overrides = {"#ModelRenderer.model": model, "#MySimpleWpSystem.waypointsParentObj": path}
    if look:
        overrides["#ModelRenderer.look"] = look
    return {"instance": "templates/traffic/scenery_vehicle.yaml", "name": name,
            "transform": {"position": vec((points[-1][0], 0, points[-1][1])),
                          "rotation": vec((0, heading(points[-1], points[0]), 0))},
            "set": overrides}


def main():
    lanes, cars, vehicles = [], [], []
    loops = [block_loop(bx, bz) for bx in BUSY_COLUMNS for bz in city.ROADS_Z[:-1]]
    for k, corners in enumerate(loops):
        name = "Lane{}".format(k + 1)
        obj, points = lane(name, corners)
        lanes.append(obj)
        path = "/Traffic/Lanes/" + name
        cars.append({"instance": "templates/traffic/traffic_car.yaml", "name": "Car{}".format(k + 1),
                     "transform": {"position": vec((points[0][0], 0, points[0][1]))},
                     "set": {"#ModelRenderer.look": LOOKS[k % len(LOOKS)], "#SplineFollower.distance": 80,
                             "#SplineFollower.nodes": ["{}/WP{}".format(path, i + 1) for i in range(len(points))]}})
        vehicles.append(scenery("Vehicle{}".format(k + 1), path, points, k))
    # The ring gets one lane per vehicle, each starting at another corner: a mover always heads
    # for its first waypoint when it starts.
    for k in range(4):
        name = "Ring{}".format(k + 1)
        obj, points = lane(name, ring_loop(), turn=2 * k)
        lanes.append(obj)
        vehicles.append(scenery("RingVehicle{}".format(k + 1), "/Traffic/Lanes/" + name, points, k))
    root = {"name": "Traffic", "children": [{"name": "Lanes", "children": lanes},
                                            {"name": "Cars", "children": cars},
                                            {"name": "Vehicles", "children": vehicles}]}
    yaml_out.write(yaml_out.data_root(sys.argv), "layouts/traffic.yaml", yaml_out.scene_text(
        ["The city's traffic. Written by tools/content/traffic.py; change that and run it again rather",
         "than editing this file."], [root]))


if __name__ == "__main__":
    main()
