"""The second house, "dum2": a flat on one floor, its rooms off one long corridor that the front
door opens into.

     z = 11 +--------------+--------------+
            |  Living      =   Kitchen    |
     z = 6  +----door------+------door----+
            =door  Hall (corridor)        |
     z = 4  +-+--door--+--door--+--door---+
       front| Bedroom  |  Bath  |  Play   |
     z = 0  +-+--------+--------+---------+
          x=0 2        6        9        13
"""
from scenelib.floorplan import Plan, Room
from scenelib.rooms import house_level, sunny

from .house_looks import FLOOR, PAPER

FILE = "dum2.json"
PLAN = Plan("dum2", [
    Room("Hall", "hall", (0, 13, 4, 6), PAPER["stripes"], FLOOR["tiles_warm"]),
    Room("Living", "living", (0, 7, 6, 11), PAPER["flowers"], FLOOR["parquet"]),
    Room("Kitchen", "kitchen", (7, 13, 6, 11), PAPER["dots"], FLOOR["tiles"]),
    Room("Bedroom", "bedroom", (2, 6, 0, 4), PAPER["stripes_lilac"], FLOOR["weave"]),
    Room("Bath", "bath", (6, 9, 0, 4), PAPER["tiles"], FLOOR["tiles"]),
    Room("Play", "play", (9, 13, 0, 4), PAPER["dots_sky"], FLOOR["planks"]),
], doors=[("Hall", "Living", 3.5), ("Hall", "Kitchen", 10.0), ("Living", "Kitchen", 8.5),
          ("Hall", "Bedroom", 4.0), ("Hall", "Bath", 7.5), ("Hall", "Play", 11.0)],
    front=("Hall", "S", 1.0))


def level():
    return house_level(PLAN, "The second house: a flat on one floor, living room, kitchen, "
                             "bedroom, bathroom and playroom off one corridor.", sunny(),
                       palette_shift=1, start=(1.0, 0.0, 4.9), start_rot_y=90)
