"""The kitchen's furniture and the food the pet messes, soft and rounded: units with handles,
the fridge, the dining and side tables on turned legs, and the dishes (FOODS: each a template
"food_KIND" tagged "meal", placed by furniture.food_item). Food moves, so its parts are drawn
by unit-sized shapes scaled to size: what the game measures of a dish stays its real size."""
import math

from .shapes import RED, dyn, lathe, prop, rgb, rounded_box, tapered_capsule
from .soft import (CORAL, CREAM, HONEY, INK, SNOW, STEEL, SUN, UNIT_BOX, UNIT_DISH, UNIT_ROUND,
                   WALNUT, block, disc, handle, knob, legs, part)

O = (0, 0, 0)
UNIT = rgb(0.44, 0.78, 0.66)    # the units' sage green
FRONT = rgb(0.66, 0.90, 0.80)   # their doors
WORKTOP = rgb(0.99, 0.97, 0.92)


def _kitchen_counter():
    doors = []
    for i in range(6):
        x = -2.5 + i
        doors.append(block("Door%d" % i, (0.92, 0.62, 0.03), [x, 0.45, 0.29], FRONT, radius=0.03))
        doors.append(handle("Handle%d" % i, [x, 0.68, 0.32]))
    rings = [disc("Ring%d" % i, 0.2, 0.012, [1.45 + 0.3 * (i % 2), 0.908, -0.1 + 0.22 * (i // 2)],
                  INK) for i in range(4)]
    return prop("KitchenCounter", O, 0, (6.0, 0.9, 0.6), [
        block("Body", (6.0, 0.8, 0.58), [0, 0.46, 0], UNIT, radius=0.04),
        block("Plinth", (5.9, 0.08, 0.5), [0, 0.04, -0.02], rgb(0.30, 0.56, 0.48), radius=0.02),
        block("Top", (6.06, 0.05, 0.64), [0, 0.875, 0], WORKTOP, radius=0.02, shine=0.4),
        block("Hob", (0.64, 0.012, 0.52), [1.6, 0.902, 0], INK, radius=0.005, shine=0.5),
        part("Sink", rounded_box(0.6, 0.012, 0.42, radius=0.005, segments=1), [-0.6, 0.902, 0],
             STEEL, shine=0.7),
        part("Tap", lathe([(0, 0), (0.03, 0), (0.02, 0.03), (0.015, 0.22), (0, 0.22)],
                          segments=8), [-0.6, 0.9, -0.25], STEEL, shine=0.8),
        part("Spout", tapered_capsule(0.2, 0.015, 0.012, segments=8), [-0.6, 1.1, -0.18], STEEL,
             rot=[90, 0, 0], shine=0.8),
    ] + doors + rings)


def _fridge():
    body = rgb(0.97, 0.99, 1.0)
    return prop("Fridge", O, 0, (0.8, 1.9, 0.8), [
        block("Body", (0.8, 1.9, 0.78), [0, 0.95, 0], body, radius=0.1, shine=0.5),
        block("Split", (0.76, 0.02, 0.02), [0, 1.28, 0.39], rgb(0.80, 0.86, 0.92), radius=0.008),
        handle("Handle", [-0.28, 1.5, 0.41], STEEL, 0.3, upright=True),
        handle("Handle2", [-0.28, 0.95, 0.41], STEEL, 0.3, upright=True),
        disc("Magnet", 0.08, 0.02, [0.15, 1.6, 0.4], CORAL),
    ])


def _cupboard():
    return prop("Cupboard", O, 0, (1.0, 0.7, 0.35), [
        block("Box", (1.0, 0.7, 0.35), [0, 0.35, 0], UNIT, radius=0.04),
        block("Door", (0.92, 0.62, 0.03), [0, 0.35, 0.175], FRONT, radius=0.03),
        knob("Knob", [0.36, 0.22, 0.2]),
    ])


def _dining_table():
    return prop("DiningTable", O, 0, (1.6, 0.8, 1.0), [
        part("Top", rounded_box(1.6, 0.06, 1.0, radius=0.03, segments=1), [0, 0.77, 0], HONEY),
        part("Cloth", rounded_box(1.0, 0.012, 1.04, radius=0.005, segments=1), [0, 0.805, 0],
             rgb(1.0, 0.62, 0.62)),
    ] + legs("Leg", ((-0.7, -0.4), (0.7, -0.4), (-0.7, 0.4), (0.7, 0.4)), 0.74, WALNUT,
             thick=0.08))


def _side_table():
    return prop("SideTable", O, 0, (0.8, 0.8, 0.6), [
        part("Top", rounded_box(0.8, 0.06, 0.6, radius=0.03, segments=1), [0, 0.77, 0], HONEY),
        block("Drawer", (0.62, 0.16, 0.44), [0, 0.66, 0], WALNUT, radius=0.02),
        knob("Knob", [0, 0.66, 0.23]),
    ] + legs("Leg", ((-0.34, -0.24), (0.34, -0.24), (-0.34, 0.24), (0.34, 0.24)), 0.74,
             WALNUT, thick=0.06))


# ---- Food ------------------------------------------------------------------------------------

# Unit-sized and centred as the primitives are, the lathes too.
PLATE = lathe([(0, -0.5), (0.4, -0.5), (0.5, 0.1), (0.48, 0.5), (0.36, -0.1), (0, -0.1)],
              segments=16)
DISH, ROUND, SOFT_BOX, LOAF = UNIT_DISH, UNIT_ROUND, UNIT_BOX, "capsule"
BOWL, BUCKET = PLATE, UNIT_DISH


# The dish's details (chips, holes, icing, labels) cast no shadows: each distinct moving shape
# costs a shadow draw of its own, and a dish's shadow is its plate's.
DETAILS = ("Chip", "Cut", "Hole", "Icing", "Cherry", "Label", "Pop", "Band", "Kibble")


def food_part(name, mesh, pos, size, color, rot=None, shine=None):
    o = dyn(name, mesh, pos, size, color, rot=rot)
    f = o["components"][0]["fields"]
    if shine:
        f["shininess"] = shine
    if name.startswith(DETAILS):
        f["cast_shadows"] = False
    return o


# kind -> (parts, collider size (w, h, d)).
FOODS = {
    "cookies": lambda: ([food_part("Plate", PLATE, [0, 0.015, 0], [0.32, 0.03, 0.32], SNOW, shine=0.6)]
                        + [food_part("Cookie%d" % i, DISH, [round(0.07 * math.cos(i * 2.1), 4),
                                                             0.035 + 0.012 * i,
                                                             round(0.07 * math.sin(i * 2.1), 4)],
                                     [0.1, 0.025, 0.1], rgb(0.86, 0.58, 0.30))
                           for i in range(3)]
                        + [food_part("Chip%d" % i, ROUND, [round(0.07 * math.cos(i * 2.1), 4),
                                                            0.05 + 0.012 * i,
                                                            round(0.07 * math.sin(i * 2.1), 4)],
                                     [0.025, 0.012, 0.025], rgb(0.36, 0.20, 0.12))
                           for i in range(3)], (0.3, 0.06, 0.3)),
    "bread": lambda: ([food_part("Loaf", LOAF, [0, 0.075, 0], [0.17, 0.42, 0.17],
                                 rgb(0.90, 0.62, 0.30), rot=[0, 0, 90], shine=0.3)]
                      + [food_part("Cut%d" % i, SOFT_BOX, [-0.1 + 0.1 * i, 0.15, 0],
                                   [0.02, 0.02, 0.12], rgb(1.0, 0.86, 0.60), rot=[0, 0, 20])
                         for i in range(3)], (0.4, 0.14, 0.16)),
    "cheese": lambda: ([
        food_part("Wedge", SOFT_BOX, [0, 0.05, 0], [0.22, 0.1, 0.16], rgb(1.0, 0.86, 0.26)),
        food_part("Hole", ROUND, [0.05, 0.1, 0.02], [0.045, 0.02, 0.045], rgb(0.92, 0.70, 0.18)),
        food_part("Hole2", ROUND, [-0.06, 0.1, -0.03], [0.035, 0.02, 0.035],
                  rgb(0.92, 0.70, 0.18)),
    ], (0.22, 0.1, 0.16)),
    "cake": lambda: ([
        food_part("Plate", PLATE, [0, 0.015, 0], [0.36, 0.03, 0.36], SNOW, shine=0.6),
        food_part("Sponge", DISH, [0, 0.08, 0], [0.28, 0.12, 0.28], rgb(1.0, 0.76, 0.84)),
        food_part("Icing", DISH, [0, 0.145, 0], [0.29, 0.02, 0.29], SNOW, shine=0.4),
        food_part("Cherry", ROUND, [0, 0.17, 0], [0.055, 0.055, 0.055], RED, shine=0.8),
    ], (0.34, 0.16, 0.34)),
    "bowl": lambda: ([
        food_part("Bowl", BOWL, [0, 0.045, 0], [0.3, 0.09, 0.3], RED, shine=0.6),
        food_part("Kibble", DISH, [0, 0.06, 0], [0.24, 0.03, 0.24], rgb(0.70, 0.44, 0.22)),
    ], (0.3, 0.1, 0.3)),
    "popcorn": lambda: ([
        food_part("Bucket", BUCKET, [0, 0.12, 0], [0.2, 0.24, 0.2], rgb(0.96, 0.26, 0.26)),
        food_part("Band", DISH, [0, 0.12, 0], [0.205, 0.05, 0.205], SNOW),
    ] + [food_part("Pop%d" % i, ROUND, [round(0.05 * math.cos(i * 1.6), 4), 0.24 + 0.02 * (i % 2),
                                         round(0.05 * math.sin(i * 1.6), 4)],
                   [0.07, 0.06, 0.07], rgb(1.0, 0.97, 0.82)) for i in range(4)],
        (0.2, 0.3, 0.2)),
    "treats": lambda: ([
        food_part("Box", SOFT_BOX, [0, 0.07, 0], [0.22, 0.14, 0.14], rgb(0.36, 0.66, 0.98)),
        food_part("Label", SOFT_BOX, [0, 0.07, 0.071], [0.12, 0.08, 0.005], SUN),
        food_part("Bone", LOAF, [0, 0.16, 0], [0.05, 0.2, 0.05], CREAM, rot=[0, 0, 90]),
    ], (0.22, 0.2, 0.14)),
}

FURNITURE = {
    "kitchen_counter": _kitchen_counter, "fridge": _fridge, "cupboard": _cupboard,
    "dining_table": _dining_table, "side_table": _side_table,
}
