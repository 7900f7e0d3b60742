"""The room map "dum1MP": a house wide enough for five pets, one open room to live, cook and play
in with a bedroom and a bathroom off it, the feeding point ("Respawn") in the middle of the
open floor and three skateboards ("skate1" to "skate3") to share. Rooms load it; no level
button offers it.

     z = 14 +--------------------------------+---------+
            |                                =  Bath   |
     z = 7  |  Open room: living, kitchen,   +--door---+
            |  play; Respawn in the middle   = Bedroom |
     z = 0  +-------------front--------------+---------+
          x=0                               20        26
"""
from scenelib.floorplan import Plan, Room
from scenelib.garden import skateboard
from scenelib.rooms import house_level, sunny
from scenelib.shapes import group, rgb, visual

from .house_looks import FLOOR, PAPER

FILE = "dum1MP.json"
PLAN = Plan("dum1MP", [
    Room("Open", "living+kitchen+play", (0, 20, 0, 14), PAPER["lemon"], FLOOR["parquet_honey"]),
    Room("Bedroom", "bedroom", (20, 26, 0, 7), PAPER["lavender"], FLOOR["weave"]),
    Room("Bath", "bath", (20, 26, 7, 14), PAPER["aqua"], FLOOR["tiles_blue"]),
], doors=[("Open", "Bedroom", 3.5), ("Open", "Bath", 10.5), ("Bedroom", "Bath", 23.0)],
    front=("Open", "S", 10.0))


def feeding_point(x, y, z):
    """Where the room's food appears: a round mat with a bowl painted on, tagged "Respawn"."""
    return {"name": "Respawn", "tag": "Respawn", "position": [x, y, z], "children": [
        visual("Mat", "cylinder", [0, 0.01, 0], [1.6, 0.02, 1.6], rgb(1.0, 0.62, 0.40),
               tex="carpet_weave"),
        visual("Bowl", "cylinder", [0, 0.03, 0], [0.6, 0.02, 0.6], rgb(0.98, 0.86, 0.30))]}


def extra(house):
    house.on_floor("Open", feeding_point, 1.8, 1.8, 0.6)
    for k in range(3):
        tag = "skate%d" % (k + 1)
        house.on_floor("Open", lambda x, y, z, tag=tag, k=k: skateboard(
            (x, y + 0.08, z), 30 * k, tag=tag, name=tag), 0.6, 1.0, 0.5,
            prefer=(4.0 + 6.0 * k, 3.0))


def level():
    lv = house_level(PLAN, "The room map: a house for five pets, an open room with the feeding "
                           "point and three skateboards, a bedroom and a bathroom.", sunny(0.1),
                     palette_shift=16, extra=extra)
    return lv
