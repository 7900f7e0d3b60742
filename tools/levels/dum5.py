"""The fifth house, "dum5": a villa round a hall, with a pool room, a dining room and a study.

     z = 12 +---------+--------+--------+------+
            | Bedroom |        |Kitchen = Study|
     z = 8  |         = Dining =        |      |
     z = 7  +--door---+        +--door--+------+
            |         +-door---+               |
            | Living  =  Hall  =   Pool room   |
     z = 0  +---------+-front--+---------------+
          x=0         6        10      15     18
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum5.json"
PLAN = Plan("dum5", [
    Room("Hall", "hall", (6, 10, 0, 6), PAPER["stripes"], FLOOR["paving"]),
    Room("Living", "living", (0, 6, 0, 7), PAPER["flowers"], FLOOR["parquet"]),
    Room("Pool", "pool", (10, 18, 0, 8), PAPER["tiles"], FLOOR["tiles"]),
    Room("Dining", "dining", (6, 10, 6, 12), PAPER["butter"], FLOOR["planks"]),
    Room("Bedroom", "bedroom", (0, 6, 7, 12), PAPER["stripes_lilac"], FLOOR["weave"]),
    Room("Kitchen", "kitchen", (10, 15, 8, 12), PAPER["dots"], FLOOR["tiles_warm"]),
    Room("Study", "study", (15, 18, 8, 12), PAPER["brick"], FLOOR["parquet_rose"]),
], doors=[("Hall", "Living", 3.0), ("Hall", "Pool", 3.0), ("Hall", "Dining", 8.0),
          ("Living", "Bedroom", 3.0), ("Dining", "Bedroom", 9.5), ("Dining", "Kitchen", 10.0),
          ("Pool", "Kitchen", 12.5), ("Kitchen", "Study", 10.0)],
    front=("Hall", "S", 8.0))


def level():
    return house_level(PLAN, "The fifth house: a villa round its hall, with a pool room, dining "
                             "room, kitchen, study, living room and bedroom.", sunny(0.1),
                       palette_shift=4)
