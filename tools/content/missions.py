"""The 40 missions of the campaign: start form, targets, coin goal, time limit and texts.

Read by gen_gameplay_scene.py, which writes the gameplay scene, the layouts and the narration.
"""

# Start form per level: 0 robot, 1 tiger, 2 car, 3 flying car.
FORMS = [1, 0, 2, 0, 1, 3, 2, 3, 0, 3, 1, 3, 2, 1, 3, 0, 1, 3, 2, 3,
         2, 0, 1, 2, 0, 3, 1, 3, 2, 3, 0, 3, 1, 0, 3, 2, 0, 3, 1, 3]

DISTRICTS = ["the docks", "the old market", "the rail yard", "the harbour bridge", "the power plant",
             "the airfield", "the industrial park", "the canyon road", "the refinery", "the high towers",
             "the quarry", "the storm coast", "the city centre", "the jungle ruins", "the dam",
             "the military base", "the river delta", "the mountain pass", "the free port", "the citadel"]

# What each body does in a mission, written as the mission's own orders.
ORDERS = {
    0: ("Mech pilot, {where} is overrun. Walk in on foot, find the {n} hostile units holding the streets "
        "and take every one of them down before the clock runs out. Collect the coins they drop."),
    1: ("Hunter, slip into {where} in your tiger form. {n} enemy scouts are hiding between the buildings. "
        "Track them down one by one, stay out of their line of fire and pick up their coins."),
    2: ("Driver, convoy duty in {where}. Bring the car into {n} marked bays and hold it steady until "
        "each bar fills. Do not scratch the paint: the clock is running."),
    3: ("Pilot, take the flying car over {where}. Pass through {n} beacons before the time runs out, "
        "and keep clear of the anti-air towers on the rooftops."),
}

FOLLOW_UPS = {
    0: "All hostiles are down. A prisoner cage was spotted nearby: break it open and free the captives.",
    1: "The scouts are gone. Their radio relay is still transmitting: find the remote and switch it off.",
    2: "Cars delivered. A rival crew left a charge under the bridge: drive there and set off the blast first.",
    3: "Beacons cleared. Land at the marked pad to pick up the informant before the patrol returns.",
}

PLACEHOLDER = " This district is still being built: for now it is a training ground."

# The car missions' parking zones, in the order the chain switches them on: (member, x, z, yaw).
# The car starts each zone from the junction at the origin, facing north, so the zones lie up the
# north road, alternating lanes so that the parked look-alikes stand clear of the next drive.
# A time limit per zone: the drive, the hold while the bar fills, and the parked shot.
# Only a CarDetection brings the car back when it starts; a quick zone (CarDetection2) hides the
# car for good, so it opens a chain (the car is already out) and a CarDetection follows it.
CD, QUICK, TRUCK = "CarDetection", "CarDetection2", "truckDetection"
DRIVE_VAN, LOAD_VAN = "level1", "level2"
# A zone that keeps whatever arrives has no next zone, and no zone before it could hand the car
# back (every other car zone takes the car away when it completes), so it is a level of its own.
KEEP = "CarDetection1"
# Level 13 is a delivery: the car is hitched behind the tow truck standing on the north road, the
# truck is driven into the depot yard and unloaded there, and the car, brought back to the
# junction, is parked beside the depot.
ZONES = {
    3: [(QUICK, -2, 24, 0), (CD, 2, 50, 0), (CD, -2, 80, 0)],
    7: [(CD, -2, 26, 0), (CD, 2, 58, 0), (CD, -2, 84, 0)],
    13: [(CD, 2, 33, 0), (TRUCK, 16, 64, 0), (CD, -2, 74, 0)],
    19: [(QUICK, 2, 30, 0), (CD, -2, 66, 0)],
    21: [(QUICK, -2, 20, 0), (CD, 2, 44, 0), (CD, -2, 74, 0)],
    24: [(CD, -2, 40, 0), (DRIVE_VAN, 2, 70, 0), (CD, -2, 100, 0)],
    29: [(KEEP, 2, 40, 0)],
    36: [(QUICK, 2, 22, 0), (CD, -2, 52, 0), (LOAD_VAN, 2, 90, 0)],
}
SECONDS_PER_ZONE = 50
# Levels with a drivable tow truck: where it stands (x, z, yaw). The first zone of the level hitches
# the car to it, the truck zone delivers it.
TRUCKS = {13: (2, 42, 0)}
# Levels with the delivery van bought in the shop, one van per shop item: where the vans stand
# (x, z, yaw) and whether the player drives the chosen one (level 24: it waits at the junction,
# where the car is brought back to) or it stands parked beyond the last bay (level 36).
VANS = {24: (0, 0, 0, True), 36: (2, 99.5, 0, False)}

ZONE_BRIEFING = ("Mission {level}. Driver, the gang is moving cars through {where} tonight. Take the north road "
                 "from the junction and park in each of the {n} yellow bays, holding still until the bar fills. "
                 "Each parked car blocks one of their routes; the crew sends you back to the junction for the next.")
BRIEFINGS = {
    29: ("Mission 29. Driver, the gang's buyer is waiting in {where}. Drive the car up the north road into "
         "the yellow bay and hold it there until the bar fills: the handover is done, and the car stays with "
         "them, carrying our tracker."),
    24: ("Mission 24. Driver, a shipment waits on the north road of {where}. Park the car in the first yellow "
         "bay; the van you picked in the shop is then ready for you at the junction. Drive it under the arrow "
         "and hold it in the bay until the bar fills, then take your car back to the last bay."),
    36: ("Mission 36. Driver, the gang's cars are parked up the north road of {where}. Block their two bays "
         "with the car, then bring it to the van you picked in the shop, waiting in the east lane, and hold "
         "it in the loading bay until the bar fills."),
    13: ("Mission 13. Driver, a stolen car is going back to its owner through {where}. Park it in the yellow bay "
         "behind the tow truck on the north road so the crew can hitch it, then take the truck into the depot "
         "yard and hold it in the yellow bay until the bar fills. Once the truck is unloaded, park your car "
         "in the last bay beside the depot."),
    7: ("Mission 7. Driver, three of the gang's getaway spots on the north road of {where} must be blocked "
        "before their convoy comes through. Park the car in each yellow bay and hold it there until the "
        "bar fills: our crew takes the car off you and brings you back to the junction for the next one."),
}


def missions():
    out = []
    for index, form in enumerate(FORMS):
        level = index + 1
        where = DISTRICTS[index % len(DISTRICTS)]
        if form in (0, 1):
            targets = 3 + index % 4
        elif form == 2:
            targets = 1 + index % 3
        else:
            targets = 2 + index % 3
        briefing = "Mission {}. ".format(level) + ORDERS[form].format(where=where, n=targets) + PLACEHOLDER
        time = 180 + 30 * (index % 8)
        zones = ZONES.get(level, [])
        if zones:
            targets = len(zones)
            time = SECONDS_PER_ZONE * len(zones) + 60
            briefing = BRIEFINGS.get(level, ZONE_BRIEFING).format(level=level, where=where, n=len(zones))
        out.append({
            "level": level,
            "form": form,
            "targets": targets,
            "coins": 500 + 100 * (index % 10) + 50 * (index // 10),
            "time": time,
            "zones": zones,
            "truck": TRUCKS.get(level),
            "vans": VANS.get(level),
            "briefing": briefing,
            "followup": FOLLOW_UPS[form],
        })
    return out
