"""Level 16, "_dum6": a courtyard house, seven rooms in a ring round a square of lawn, each
opening into the next.

     z = 14 +---------+-------+--------+
            | Bedroom = Play  = Dining |
     z = 9  +--door---+-------+        |
            |  Study  | court +--door--+ z = 10
     z = 5  +--door---+-------+Kitchen |
            |  Living         =  Hall  |
     z = 0  +-----------------+-front--+
          x=0         5       9        14
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum6.json"
PLAN = Plan("_dum6", [
    Room("Living", "living", (0, 9, 0, 5), PAPER["flowers_pink"], FLOOR["parquet"]),
    Room("Hall", "hall", (9, 14, 0, 5), PAPER["peach"], FLOOR["paving"]),
    Room("Kitchen", "kitchen", (9, 14, 5, 10), PAPER["aqua"], FLOOR["tiles"]),
    Room("Dining", "dining", (9, 14, 10, 14), PAPER["butter"], FLOOR["planks"]),
    Room("Play", "play", (5, 9, 9, 14), PAPER["apple"], FLOOR["weave_mint"]),
    Room("Bedroom", "bedroom", (0, 5, 9, 14), PAPER["lavender"], FLOOR["weave"]),
    Room("Study", "study", (0, 5, 5, 9), PAPER["brick"], FLOOR["parquet_rose"]),
], doors=[("Living", "Hall", 2.5), ("Hall", "Kitchen", 11.5), ("Kitchen", "Dining", 11.5),
          ("Dining", "Play", 12.0), ("Play", "Bedroom", 11.5), ("Bedroom", "Study", 2.5),
          ("Study", "Living", 2.5)],
    front=("Hall", "S", 11.5))


def level():
    return house_level(PLAN, "Level 16: a courtyard house, seven rooms in a ring round a square "
                             "of lawn.", sunny(0.1), palette_shift=12)
