"""Level 13, "_dum3": a cottage with an attic gallery: a flight climbs from the living room to a
gallery bedroom and a reading nook under the roof, kitchen and bathroom behind.

     z = 11 +---------+---------+--------+
            | Kitchen |  Bath   |  Nook  |  up 1.5 m
     z = 7  +--door---+--door---+--door--+
            |  Living      stairs=/Gallery|  up 1.5 m
     z = 0  +----front----------+--------+
          x=0         5         10       15
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum3.json"
UP = 1.5
PLAN = Plan("_dum3", [
    Room("Living", "living", (0, 10, 0, 7), PAPER["cabin"], FLOOR["planks"]),
    Room("Gallery", "bedroom", (10, 15, 0, 7), PAPER["rose"], FLOOR["weave"], y=UP),
    Room("Kitchen", "kitchen", (0, 5, 7, 11), PAPER["butter"], FLOOR["tiles_warm"]),
    Room("Bath", "bath", (5, 10, 7, 11), PAPER["aqua"], FLOOR["tiles"]),
    Room("Nook", "study", (10, 15, 7, 11), PAPER["lemon"], FLOOR["parquet_rose"], y=UP),
], doors=[("Living", "Gallery", 3.5, True), ("Living", "Kitchen", 2.5), ("Living", "Bath", 7.5),
          ("Gallery", "Nook", 12.5)],
    front=("Living", "S", 3.0))


def level():
    return house_level(PLAN, "Level 13: a cottage with an attic gallery, a bedroom and a reading "
                             "nook up the stairs from the living room.", sunny(0.6),
                       palette_shift=9)
