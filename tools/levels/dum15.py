"""Level 15, "_dum5": a long bungalow, six rooms in a row from the bedroom at one end to the
playroom at the other, each opening into the next.

     z = 5  +-------+----+------+--------+-------+------+
            |Bedroom=Bath= Hall = Living =Kitchen= Play |
     z = 0  +-------+----+front-+--------+-------+------+
          x=0       5    8      12       18      22     26
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum5.json"
PLAN = Plan("_dum5", [
    Room("Bedroom", "bedroom", (0, 5, 0, 5), PAPER["lavender"], FLOOR["weave"]),
    Room("Bath", "bath", (5, 8, 0, 5), PAPER["tiles"], FLOOR["tiles_blue"]),
    Room("Hall", "hall", (8, 12, 0, 5), PAPER["stripes"], FLOOR["tiles_warm"]),
    Room("Living", "living", (12, 18, 0, 5), PAPER["lemon"], FLOOR["parquet_honey"]),
    Room("Kitchen", "kitchen", (18, 22, 0, 5), PAPER["dots"], FLOOR["tiles"]),
    Room("Play", "play", (22, 26, 0, 5), PAPER["rose"], FLOOR["planks"]),
], doors=[("Bedroom", "Bath", 2.5), ("Bath", "Hall", 2.5), ("Hall", "Living", 2.5),
          ("Living", "Kitchen", 2.5), ("Kitchen", "Play", 2.5)],
    front=("Hall", "S", 10.0))


def level():
    return house_level(PLAN, "Level 15: a long bungalow, six rooms in a row, each opening into "
                             "the next.", sunny(0.2), palette_shift=11)
