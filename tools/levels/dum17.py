"""Level 17, "_dum7": a narrow town house that climbs by half floors: hall and kitchen on the
ground, the living room and bathroom a flight up, the bedroom a flight above them.

     z = 22 +------+
            |Bedroom|      up 2.4 m
     z = 17 +-\\----+---+
            |Living =Bath|  up 1.2 m
     z = 11 +/-----+----+
            |Kitchen|
     z = 5  +--door-+
            | Hall  |
     z = 0  +-front-+
          x=0      6    9
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum7.json"
PLAN = Plan("_dum7", [
    Room("Hall", "hall", (0, 6, 0, 5), PAPER["stripes"], FLOOR["tiles_warm"]),
    Room("Kitchen", "kitchen", (0, 6, 5, 11), PAPER["lemon"], FLOOR["tiles"]),
    Room("Living", "living", (0, 6, 11, 17), PAPER["sky"], FLOOR["parquet"], y=1.2),
    Room("Bath", "bath", (6, 9, 11, 17), PAPER["aqua"], FLOOR["tiles_blue"], y=1.2),
    Room("Bedroom", "bedroom", (0, 6, 17, 22), PAPER["rose"], FLOOR["weave"], y=2.4),
], doors=[("Hall", "Kitchen", 3.0), ("Kitchen", "Living", 1.0, True), ("Living", "Bath", 12.5),
          ("Living", "Bedroom", 5.0, True)],
    front=("Hall", "S", 3.0))


def level():
    return house_level(PLAN, "Level 17: a narrow town house climbing by half floors, hall and "
                             "kitchen, living room and bathroom, bedroom at the top.",
                       sunny(0.4), palette_shift=13)
