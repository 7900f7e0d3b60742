"""Pieces the other houses add to the first house's furniture: a short kitchen unit, a plant
stand that holds a vase up where a jump reaches it, a garden gnome that shatters at a touch
(with its shards), a splash pool for the villa and a bathtub. Templates like the others
(FURNITURE, written to scenes/templates/), each colliding as one box."""
from .props import shards_template
from .shapes import prop, rgb, rounded_box, superellipsoid
from .soft import (CREAM, HONEY, LEAF, SNOW, STEEL, SUN, TEAL, WALNUT, block, cushion, disc,
                   handle, legs, part)

O = (0, 0, 0)
GNOME_RED = rgb(0.92, 0.22, 0.24)
GNOME_BLUE = rgb(0.22, 0.42, 0.92)
SKIN = rgb(1.0, 0.80, 0.66)


def _counter_unit():
    """A 1.2 m kitchen unit with a worktop at 0.9 m: two doors, a drawer rail."""
    front, body, top = rgb(0.62, 0.86, 0.78), rgb(0.93, 0.96, 0.94), rgb(0.96, 0.93, 0.86)
    return prop("CounterUnit", O, 0, (1.2, 0.9, 0.6), [
        block("Body", (1.2, 0.8, 0.58), [0, 0.46, 0], body, radius=0.04),
        block("Top", (1.24, 0.05, 0.64), [0, 0.875, 0], top, radius=0.02, shine=0.4),
        block("DoorL", (0.56, 0.6, 0.03), [-0.3, 0.42, 0.29], front, radius=0.03),
        block("DoorR", (0.56, 0.6, 0.03), [0.3, 0.42, 0.29], front, radius=0.03),
        handle("HandleL", [-0.1, 0.66, 0.32]), handle("HandleR", [0.1, 0.66, 0.32]),
    ])


def _plant_stand():
    """A slim round table 0.85 m high for one vase, against a wall."""
    return prop("PlantStand", O, 0, (0.5, 0.85, 0.5), [
        disc("Top", 0.5, 0.05, [0, 0.825, 0], HONEY, radius=0.02),
        disc("Shelf", 0.4, 0.03, [0, 0.3, 0], WALNUT),
    ] + legs("Leg", ((-0.15, -0.15), (0.15, -0.15), (-0.15, 0.15), (0.15, 0.15)), 0.8, WALNUT,
             thick=0.05))


def _gnome():
    """A garden gnome: red hat, white beard, blue coat; a light body the pet bumps over."""
    return {"name": "Gnome",
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 1.0}},
                {"type": "BoxCollider", "fields": {"size": [0.3, 0.55, 0.3],
                                                   "center": [0, 0.275, 0]}},
                {"type": "AudioSource", "fields": {"clip": "crash"}},
            ],
            "children": [
                part("Coat", superellipsoid(0.3, 0.28, 0.28, round=0.7, segments=10),
                     [0, 0.14, 0], GNOME_BLUE, static=False),
                part("Face", superellipsoid(0.18, 0.16, 0.16, round=1, segments=10),
                     [0, 0.32, 0.01], SKIN, static=False),
                part("Beard", superellipsoid(0.16, 0.14, 0.08, round=0.8, segments=8),
                     [0, 0.26, 0.08], SNOW, static=False, shadows=False),
                part("Hat", "cone", [0, 0.47, 0], GNOME_RED, static=False),
            ]}


def _gnome_parts_scaled(entry):
    entry["children"][3]["scale"] = [0.2, 0.22, 0.2]
    return entry


def _pool():
    """A splash pool for the pool room: a tiled rim round bright water, a little ladder."""
    w, d = 3.0, 2.0
    water = part("Water", "box", [0, 0.32, 0], rgb(0.35, 0.75, 1.0), glow=0.25, shine=0.9,
                 shadows=False)
    water["scale"] = [w - 0.3, 0.02, d - 0.3]
    return prop("Pool", O, 0, (w, 0.4, d), [
        part("Rim", "box", [0, 0.2, 0], SNOW, tex="tiles_kitchen", tiling=(2, 1)),
        water,
        part("Float", "torus", [0.6, 0.36, 0.2], SUN, static=True),
        part("Rail", rounded_box(0.04, 0.5, 0.04, radius=0.015, segments=1), [-1.2, 0.55, 0.9],
             STEEL, shine=0.7),
        part("Rail2", rounded_box(0.04, 0.5, 0.04, radius=0.015, segments=1), [-0.9, 0.55, 0.9],
             STEEL, shine=0.7),
    ])


def _pool_sized():
    p = _pool()
    p["children"][0]["scale"] = [3.0, 0.4, 2.0]
    p["children"][2]["scale"] = [0.5, 0.12, 0.5]
    return p


def _bathtub():
    return prop("Bathtub", O, 0, (1.6, 0.6, 0.75), [
        block("Tub", (1.6, 0.55, 0.75), [0, 0.3, 0], SNOW, radius=0.14, shine=0.6),
        block("Bubbles", (1.3, 0.06, 0.5), [0, 0.56, 0], rgb(0.85, 0.95, 1.0), radius=0.03),
        cushion("Foam", (0.5, 0.14, 0.36), [-0.3, 0.6, 0], SNOW),
        part("Duck", superellipsoid(0.12, 0.1, 0.14, round=1, segments=8), [0.35, 0.62, 0.05],
             SUN),
        part("Tap", rounded_box(0.05, 0.25, 0.05, radius=0.02, segments=1), [0.72, 0.7, 0],
             STEEL, shine=0.8),
    ])


def _bunk_shelf():
    """A low toy shelf with coloured boxes, 0.6 m high."""
    bins = [rgb(0.98, 0.48, 0.42), TEAL, SUN, LEAF]
    return prop("ToyShelf", O, 0, (1.4, 0.6, 0.4), [
        block("Body", (1.4, 0.6, 0.4), [0, 0.3, 0], CREAM, radius=0.05),
    ] + [block("Bin%d" % i, (0.3, 0.22, 0.05), [-0.5 + 0.333 * i, 0.3, 0.19], c, radius=0.03)
         for i, c in enumerate(bins)] + [
        block("TopRail", (1.42, 0.04, 0.42), [0, 0.6, 0], WALNUT, radius=0.015)])


FURNITURE = {
    "counter_unit": _counter_unit, "plant_stand": _plant_stand,
    "gnome": lambda: _gnome_parts_scaled(_gnome()), "pool": _pool_sized, "bathtub": _bathtub,
    "toy_shelf": _bunk_shelf,
}
# A gnome breaks into its hat, coat and beard.
TEMPLATES = {
    "gnome_shards": lambda: shards_template("GnomeShards", [GNOME_RED, GNOME_BLUE, SNOW, SKIN],
                                            6, 0.2, 0.08, 0.07, 1.5),
}
