"""Level 14, "_dum4": a house on a raised ground floor over its games cellar: steps up to the
front door, and a flight down from the living room into the cellar.

     z = 10 +--------+----------+---------+
            |Bedroom = Kitchen  |         |
     z = 6  +--door--+--door----+ Cellar  |  down 1.2 m (its floor on the ground)
            |  Hall  =  Living  =\\stairs |
     z = 0  +-front--+----------+---------+
          x=0        5          12        17
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum4.json"
UP = 1.2  # the ground floor; the cellar is on the ground
PLAN = Plan("_dum4", [
    Room("Hall", "hall", (0, 5, 0, 6), PAPER["stripes"], FLOOR["paving"], y=UP),
    Room("Living", "living", (5, 12, 0, 6), PAPER["peach"], FLOOR["parquet"], y=UP),
    Room("Kitchen", "kitchen", (5, 12, 6, 10), PAPER["apple"], FLOOR["tiles"], y=UP),
    Room("Bedroom", "bedroom", (0, 5, 6, 10), PAPER["sky"], FLOOR["weave"], y=UP),
    Room("Cellar", "play", (12, 17, 0, 10), PAPER["stone"], FLOOR["paving_grey"]),
], doors=[("Hall", "Living", 3.0), ("Hall", "Bedroom", 2.5), ("Living", "Kitchen", 8.5),
          ("Bedroom", "Kitchen", 8.0), ("Living", "Cellar", 3.0, True)],
    front=("Hall", "S", 2.5))


def level():
    return house_level(PLAN, "Level 14: a house on a raised ground floor, steps up to its door "
                             "and a flight down from the living room to the games cellar.",
                       sunny(0.3), palette_shift=10)
