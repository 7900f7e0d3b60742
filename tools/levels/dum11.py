"""Level 11, "_dum1": a city flat round its living room, the front door straight into it, two
rooms off each side.

     z = 9  +---------+-------------+---------+
            | Bedroom =   Living    = Kitchen |
     z = 4  +---------+             +---------+
            |  Bath   =             =  Play   |
     z = 0  +---------+---front-----+---------+
          x=0         4             10        14
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "_dum1.json"
PLAN = Plan("_dum1", [
    Room("Living", "living", (4, 10, 0, 9), PAPER["sky"], FLOOR["planks_white"]),
    Room("Bedroom", "bedroom", (0, 4, 4, 9), PAPER["rose"], FLOOR["weave"]),
    Room("Bath", "bath", (0, 4, 0, 4), PAPER["tiles"], FLOOR["tiles_blue"]),
    Room("Kitchen", "kitchen", (10, 14, 4, 9), PAPER["lemon"], FLOOR["tiles"]),
    Room("Play", "play", (10, 14, 0, 4), PAPER["apple"], FLOOR["weave_mint"]),
], doors=[("Living", "Bedroom", 6.5), ("Living", "Bath", 2.0), ("Living", "Kitchen", 6.5),
          ("Living", "Play", 2.0)],
    front=("Living", "S", 7.0))


def level():
    return house_level(PLAN, "Level 11: a city flat round its living room, bedroom and bathroom "
                             "off one side, kitchen and playroom off the other.", sunny(0.1),
                       palette_shift=7)
