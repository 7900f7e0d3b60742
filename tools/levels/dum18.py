"""Level 18, "_dum8": a house with a conservatory, a tall glass room of plants and chairs along
the garden side that the kitchen and the playroom open into.

     z = 11 +---------+-------+-------------+
            | Bedroom | Play  =             |
     z = 6  +--door---+-door--+ Conservatory|
            | Living  =Kitchen=             |
     z = 0  +-front---+-------+-------------+
          x=0         7       12            18
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum8.json"
PLAN = Plan("_dum8", [
    Room("Living", "living", (0, 7, 0, 6), PAPER["peach"], FLOOR["parquet"]),
    Room("Kitchen", "kitchen", (7, 12, 0, 6), PAPER["dots"], FLOOR["tiles"]),
    Room("Conservatory", "conservatory", (12, 18, 0, 11), PAPER["glass"],
         FLOOR["tiles_green"]),
    Room("Bedroom", "bedroom", (0, 6, 6, 11), PAPER["lavender"], FLOOR["weave"]),
    Room("Play", "play", (6, 12, 6, 11), PAPER["sky"], FLOOR["planks"]),
], doors=[("Living", "Kitchen", 3.0), ("Kitchen", "Conservatory", 3.0),
          ("Play", "Conservatory", 8.5), ("Living", "Bedroom", 3.0), ("Kitchen", "Play", 9.5)],
    front=("Living", "S", 3.5))


def level():
    return house_level(PLAN, "Level 18: a house with a conservatory of plants and chairs that the "
                             "kitchen and the playroom open into.", sunny(0.2), palette_shift=14)
