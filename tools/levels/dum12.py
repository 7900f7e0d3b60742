"""Level 12, "_dum2": a house of two wings, living room and bedroom in the west one, kitchen and
playroom in the east, joined by the hall across the front; a lawn between the wings.

     z = 12 +-------+           +-------+
            |Bedroom|   lawn    | Play  |
     z = 6  +-door--+           +-door--+
            |Living +-----------+Kitchen|
     z = 5  |       =   Hall    =       |
     z = 0  +-------+--front----+-------+
          x=0       5           11      16
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum2.json"
PLAN = Plan("_dum2", [
    Room("Hall", "hall", (5, 11, 0, 5), PAPER["peach"], FLOOR["paving"]),
    Room("Living", "living", (0, 5, 0, 6), PAPER["flowers"], FLOOR["parquet"]),
    Room("Bedroom", "bedroom", (0, 5, 6, 12), PAPER["lavender"], FLOOR["weave"]),
    Room("Kitchen", "kitchen+dining", (11, 16, 0, 6), PAPER["dots"], FLOOR["tiles_green"]),
    Room("Play", "play", (11, 16, 6, 12), PAPER["sky"], FLOOR["planks"]),
], doors=[("Hall", "Living", 2.5), ("Hall", "Kitchen", 2.5), ("Living", "Bedroom", 2.5),
          ("Kitchen", "Play", 13.5)],
    front=("Hall", "S", 8.0))


def level():
    return house_level(PLAN, "Level 12: a house of two wings joined by the hall, living room and "
                             "bedroom in one, kitchen and playroom in the other.", sunny(0.2),
                       palette_shift=8)
