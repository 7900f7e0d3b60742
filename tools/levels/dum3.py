"""The third house, "dum3": a house on two floors, the bedroom and playroom up a flight of stairs
that climbs from the living room.

     z = 10 +---------------------------+-----------+
            |  Living         stairs ===/  Play     |  up 1.2 m
     z = 5  +--door----+----door--------+---door----+
            |  Hall    =  Kitchen       |  Bedroom  |  up 1.2 m
     z = 0  +--front---+----------------+-----------+
          x=0          5                11          16
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum3.json"
UP = 1.2
PLAN = Plan("dum3", [
    Room("Hall", "hall", (0, 5, 0, 5), PAPER["brick"], FLOOR["tiles_warm"]),
    Room("Kitchen", "kitchen", (5, 11, 0, 5), PAPER["butter"], FLOOR["tiles"]),
    Room("Living", "living", (0, 11, 5, 10), PAPER["stripes_mint"], FLOOR["planks"]),
    Room("Play", "play", (11, 16, 5, 10), PAPER["dots_sky"], FLOOR["weave"], y=UP),
    Room("Bedroom", "bedroom", (11, 16, 0, 5), PAPER["flowers_pink"], FLOOR["parquet_rose"],
         y=UP),
], doors=[("Hall", "Kitchen", 2.5), ("Hall", "Living", 2.5), ("Kitchen", "Living", 6.5),
          ("Living", "Play", 7.5, True), ("Play", "Bedroom", 13.5)],
    front=("Hall", "S", 2.5))


def level():
    return house_level(PLAN, "The third house: two floors, the bedroom and playroom up the stairs "
                             "from the living room.", sunny(0.3), palette_shift=2)
