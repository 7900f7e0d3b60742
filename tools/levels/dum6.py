"""The sixth house, "dum6": a loft, one big open room to live and cook in, a sleeping gallery up
the stairs and a bathroom beside it.

     z = 9  +----------------------+-----------+
            |  Loft (living and    |  Bath     |  up 1.2 m
     z = 6  |  kitchen)            +---door----+
            |              stairs =/  Gallery  |  up 1.2 m
     z = 0  +-------front----------+-----------+
          x=0                      11          16
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum6.json"
UP = 1.2
PLAN = Plan("dum6", [
    Room("Loft", "living+kitchen", (0, 11, 0, 9), PAPER["brick"], FLOOR["planks_grey"]),
    Room("Gallery", "bedroom", (11, 16, 0, 6), PAPER["dots_sky"], FLOOR["weave"], y=UP),
    Room("Bath", "bath", (11, 16, 6, 9), PAPER["tiles"], FLOOR["tiles"], y=UP),
], doors=[("Loft", "Gallery", 3.0, True), ("Gallery", "Bath", 13.5)],
    front=("Loft", "S", 4.0))


def level():
    return house_level(PLAN, "The sixth house: a loft, one open room to live and cook in, a "
                             "sleeping gallery and bathroom up the stairs.", sunny(0.2),
                       palette_shift=5)
