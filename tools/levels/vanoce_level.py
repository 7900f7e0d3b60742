"""The Christmas room, "Vanoce_level": a tree of cones, presents to bump and baubles to knock
down for money before the four-minute countdown runs out. It shows only the countdown row."""
from scenelib import furniture as f
from scenelib.interface import countdown_only
from scenelib.level import Level, camera_looks_through
from scenelib.props import bauble, carpet, present
from scenelib.shapes import GOLD, GREEN, RED, SKY, group, rgb, visual
from scenelib.soft import PINE, SNOW, SUN, picture
from scenelib.walls import (LID_LAYER, WALL_H, floor_collider, ground_around, lid, skirting,
                            walls)

FILE = "Vanoce_level.json"


def room():
    # Candy-stripe red paper behind the tree and the fire, soft green dots on the other two.
    red = (rgb(1.0, 0.62, 0.62), "wallpaper_stripes")
    green = (rgb(0.72, 0.95, 0.76), "wallpaper_dots")
    # The parquet once across the room: drawn smaller than its image it costs the most.
    floor = visual("Floor", "box", [0, -0.01, 0], [12, 0.02, 10], rgb(1.0, 0.95, 0.90),
                   tex="parquet")
    return [
        floor_collider("RoomFloor", 12.4, 10.4),
        floor,
        *ground_around("Snow", (40, 36), (-6.2, 6.2, -5.2, 5.2), -0.3, rgb(0.95, 0.97, 1.0),
                       tag="podlaha"),
        group("Walls", walls([("Wall_N", "x", 5, -6.1, 6.1, [], *red),
                              ("Wall_S", "x", -5, -6.1, 6.1, [], *green),
                              ("Wall_W", "z", -6, -5, 5, [], *green),
                              ("Wall_E", "z", 6, -5, 5, [], *red)])),
        lid("Lid", (-6, 6, -5, 5), WALL_H),
        group("Skirting", [skirting("Skirt_N", "x", 5, -6, 6, -1), skirting("Skirt_S", "x", -5, -6, 6, 1),
                           skirting("Skirt_W", "z", -6, -5, 5, 1),
                           skirting("Skirt_E", "z", 6, -5, 5, -1)]),
        f.string_lights(24, -5.75, 0.5, 2.3, 4.85),  # along the top of the north wall
        f.windows(((-5.89, 0.5, 90), (5.89, -1.5, -90))),
        group("Pictures", [picture("Picture_Winter", (1.5, 1.6, -4.87), 0, 1.0, 0.7, SUN,
                                   [(0.35, SNOW), (0.2, PINE), (0.45, rgb(0.45, 0.55, 0.85))])]),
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
    on_mantel = [bauble("Bauble_%d" % (i + 1), (x, 1.43, 4.75), c)
                 for i, (x, c) in enumerate(((-3.8, RED), (-3.3, GOLD), (-2.7, GREEN), (-2.2, SKY)))]
    on_table = [bauble("Bauble_%d" % (5 + i), (x, 0.87, 4.4), c)
                for i, (x, c) in enumerate(((0.8, RED), (1.2, SKY)))]
    return group("Baubles", on_mantel + on_table)


def level():
    return Level("Vanoce_level",
                 "The Christmas room: a tree of cones, presents to bump and baubles to knock "
                 "down for money before the four-minute countdown runs out.",
                 room() + [
                     carpet("Rug", (0, 0.5), (3.5, 2.5), rgb(0.95, 1.0, 0.90), counts=False),
                     f.piece("christmas_tree", (3.5, 0, 2.5)),
                     f.piece("fireplace", (-3.0, 0, 4.6), 180),  # facing the room
                     f.piece("bench_sofa", (-3.0, 0, -0.2)),
                     f.piece("side_table", (1.0, 0, 4.4), 180),
                     presents(),
                     baubles(),
                     f.piece("snowman", (-4.8, 0, 3.8)),
                     f.lamp("Lamp", (0, 2.35, 0), rgb(1.0, 0.45, 0.40))],
                 start=(0.0, 0.0, -3.0),
                 sun=([55, -30, 0], rgb(0.95, 0.86, 0.82), rgb(0.55, 0.38, 0.30),
                      {"color": rgb(1.0, 0.92, 0.82)},
                      # The fire's warm glow from the north wall and the tree's corner.
                      {"fill_intensity": 0.3, "fill_color": rgb(1.0, 0.78, 0.55),
                       "fill_direction": [-0.3, -0.3, -1.0], "warmth": 0.35}),
                 override=camera_looks_through(LID_LAYER, countdown_only("MAKE MONEY   4:00")))
