"""The Christmas room, "Vanoce_level": a tree of cones, presents to bump and baubles to knock
down for money before the four-minute countdown runs out. It shows only the countdown row."""
from scenelib import furniture as f
from scenelib.interface import countdown_only
from scenelib.level import Level
from scenelib.props import bauble, carpet, present
from scenelib.shapes import GOLD, GREEN, RED, SKY, group, rgb, visual
from scenelib.walls import floor_collider, ground_around, walls

FILE = "Vanoce_level.json"


def room():
    red, green = rgb(0.85, 0.25, 0.25), rgb(0.25, 0.60, 0.35)
    return [
        floor_collider("RoomFloor", 12.4, 10.4),
        visual("Floor", "box", [0, -0.01, 0], [12, 0.02, 10], rgb(0.78, 0.55, 0.35), tex="wood"),
        *ground_around("Snow", (40, 36), (-6.2, 6.2, -5.2, 5.2), -0.3, rgb(0.95, 0.97, 1.0),
                       tag="podlaha"),
        group("Walls", walls([("Wall_N", "x", 5, -6.1, 6.1, [], red),
                              ("Wall_S", "x", -5, -6.1, 6.1, [], green),
                              ("Wall_W", "z", -6, -5, 5, [], green),
                              ("Wall_E", "z", 6, -5, 5, [], red)])),
        f.string_lights(24, -5.75, 0.5, 2.3, 4.85),  # along the top of the north wall
    ]


def presents():
    """Each pays once when bumped."""
    spots = [(2.6, 1.6), (3.2, 1.4), (4.3, 1.7), (4.6, 2.9), (2.4, 3.3), (3.9, 3.6),
             (-1.0, -2.0), (1.5, -3.5), (-4.5, -3.2), (4.8, -3.8)]
    colours = [RED, SKY, GREEN, rgb(0.95, 0.50, 0.85), GOLD]
    return group("Presents", [present("Present_%d" % (i + 1), (x, 0, z), (i * 37) % 90,
                                      colours[i % 5]) for i, (x, z) in enumerate(spots)])


def baubles():
    """On the mantel and the side table, to knock down: they only score."""
    on_mantel = [bauble("Bauble_%d" % (i + 1), (x, 1.43, 4.75))
                 for i, x in enumerate((-3.8, -3.3, -2.7, -2.2))]
    on_table = [bauble("Bauble_%d" % (5 + i), (x, 0.87, 4.4)) for i, x in enumerate((0.8, 1.2))]
    return group("Baubles", on_mantel + on_table)


def level():
    return Level("Vanoce_level",
                 "The Christmas room: a tree of cones, presents to bump and baubles to knock "
                 "down for money before the four-minute countdown runs out.",
                 room() + [
                     carpet("Rug", (0, 0.5), (3.5, 2.5), rgb(0.90, 0.85, 0.70)),
                     f.piece("christmas_tree", (3.5, 0, 2.5)),
                     f.piece("fireplace", (-3.0, 0, 4.6)),
                     f.piece("bench_sofa", (-3.0, 0, -0.2)),
                     f.piece("side_table", (1.0, 0, 4.4)),
                     presents(),
                     baubles(),
                     f.piece("snowman", (-4.8, 0, 3.8)),
                     f.lamp("Lamp", (0, 2.35, 0), rgb(0.95, 0.30, 0.30))],
                 start=(0.0, 0.0, -3.0),
                 sun=([55, -30, 0], rgb(0.95, 0.85, 0.80), rgb(0.45, 0.30, 0.25)),
                 override=countdown_only("MAKE MONEY   4:00"))
