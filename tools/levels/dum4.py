"""The fourth house, "dum4": a cottage, one long low room to live and eat in across its front,
the study, bedroom and bathroom behind it and the kitchen at the end.

     z = 10 +---------+-----------+--------+
            |  Study  |  Bedroom  =  Bath  |
     z = 6  +--door---+---door----+--door--+
            |  Living and dining  =Kitchen |
     z = 0  +------front----------+--------+
          x=0         6           12       16
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum4.json"
PLAN = Plan("dum4", [
    Room("Living", "living+dining", (0, 12, 0, 6), PAPER["cabin"], FLOOR["parquet_honey"]),
    Room("Kitchen", "kitchen", (12, 16, 0, 6), PAPER["apple"], FLOOR["tiles_green"]),
    Room("Study", "study", (0, 6, 6, 10), PAPER["brick"], FLOOR["weave_peach"]),
    Room("Bedroom", "bedroom", (6, 12, 6, 10), PAPER["lavender"], FLOOR["weave"]),
    Room("Bath", "bath", (12, 16, 6, 10), PAPER["aqua"], FLOOR["tiles_blue"]),
], doors=[("Living", "Kitchen", 3.0), ("Living", "Study", 3.0), ("Living", "Bedroom", 9.0),
          ("Bedroom", "Bath", 8.0), ("Kitchen", "Bath", 14.0)],
    front=("Living", "S", 5.0))


def level():
    return house_level(PLAN, "The fourth house: a cottage, a long room to live and eat in, the "
                             "study, bedroom and bathroom behind it, the kitchen at the end.",
                       sunny(0.5), palette_shift=3)
