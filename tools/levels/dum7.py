"""The seventh house, "dum7": a cook's house, a big kitchen with its dining table and a pantry
kitchen beside it, the living room, hall and bedroom behind.

     z = 14 +-------+
            |Bedroom|
     z = 11 |       +-------------------+
     z = 10 +-door--+  Living           |
            | Hall  =                   |
     z = 6  +-door--+--door-------+door-+
            |  Kitchen            =Pantry|
     z = 0  +----front------------+------+
          x=0       4             9     13
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum7.json"
PLAN = Plan("dum7", [
    Room("Kitchen", "kitchen+dining", (0, 9, 0, 6), PAPER["dots"], FLOOR["tiles"]),
    Room("Pantry", "kitchen", (9, 13, 0, 6), PAPER["butter"], FLOOR["tiles_warm"]),
    Room("Hall", "hall", (0, 4, 6, 10), PAPER["stripes"], FLOOR["paving"]),
    Room("Living", "living", (4, 13, 6, 11), PAPER["flowers_pink"], FLOOR["parquet"]),
    Room("Bedroom", "bedroom", (0, 4, 10, 14), PAPER["stripes_lilac"], FLOOR["weave"]),
], doors=[("Kitchen", "Pantry", 3.0), ("Kitchen", "Hall", 2.0), ("Hall", "Living", 8.0),
          ("Kitchen", "Living", 6.5), ("Pantry", "Living", 11.0), ("Hall", "Bedroom", 2.0)],
    front=("Kitchen", "S", 4.5))


def level():
    return house_level(PLAN, "The seventh house: a cook's house, a big kitchen and a pantry "
                             "kitchen, the living room, hall and bedroom behind.", sunny(0.4),
                       palette_shift=6)
