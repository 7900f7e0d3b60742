"""Level 19, "_dum9": a big family house, the hall between the living room and the dining room,
a playroom, bedroom and study behind, the kitchen at the back and a flight up from it to the
parents' bedroom and the nursery.

     z = 12 +-------+----+------+---------+-------+
            |Bedroom=Study| Play =Kitchen  =stairs Nursery|  up 1.2 m
     z = 7  +-door--+door-+      |         +--door-+
     z = 6  |  Living     +-door-+--door---+Master |  up 1.2 m
            |             = Hall = Dining  |       |
     z = 0  +-------------+front-+---------+-------+
          x=0     5       8      12        18      23
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum9.json"
UP = 1.2
PLAN = Plan("_dum9", [
    Room("Hall", "hall", (8, 12, 0, 6), PAPER["stripes"], FLOOR["paving"]),
    Room("Living", "living", (0, 8, 0, 7), PAPER["flowers"], FLOOR["parquet_honey"]),
    Room("Dining", "dining", (12, 18, 0, 6), PAPER["butter"], FLOOR["planks"]),
    Room("Kitchen", "kitchen", (12, 18, 6, 12), PAPER["dots"], FLOOR["tiles"]),
    Room("Play", "play", (8, 12, 6, 12), PAPER["apple"], FLOOR["weave_mint"]),
    Room("Bedroom", "bedroom", (0, 5, 7, 12), PAPER["lavender"], FLOOR["weave"]),
    Room("Study", "study", (5, 8, 7, 12), PAPER["brick"], FLOOR["parquet_rose"]),
    Room("Nursery", "play", (18, 23, 6, 12), PAPER["rose"], FLOOR["weave_peach"], y=UP),
    Room("Master", "bedroom", (18, 23, 0, 6), PAPER["sky"], FLOOR["parquet"], y=UP),
], doors=[("Hall", "Living", 3.0), ("Hall", "Dining", 3.0), ("Hall", "Play", 10.0),
          ("Dining", "Kitchen", 15.0), ("Play", "Kitchen", 9.0), ("Living", "Bedroom", 2.5),
          ("Living", "Study", 6.5), ("Bedroom", "Study", 9.5), ("Kitchen", "Nursery", 9.0, True),
          ("Nursery", "Master", 20.5)],
    front=("Hall", "S", 10.0))


def level():
    return house_level(PLAN, "Level 19: a big family house of nine rooms, the parents' bedroom "
                             "and the nursery up a flight from the kitchen.", sunny(0.3),
                       palette_shift=15)
