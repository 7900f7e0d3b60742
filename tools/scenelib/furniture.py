"""Furniture from primitives. Each piece is a template of its own (FURNITURE, written to
scenes/templates/), built standing at the origin; the level descriptions place instances of
them (position, rotation about up, sometimes colours), so a level file lists where things
stand, not how they are made. Things that topple carry their game components on the
instance (the game layer), so the templates are the same with and without it."""
import math

from .props import food
from .shapes import (BLACK, CREAM, DARK_WOOD, GOLD, GREEN, GREY, LIGHT_WOOD, RED, SKY, WHITE,
                     WOOD, dyn, group, instance, prop, renderer, rgb, solid, visual, with_game)
from .walls import DOOR_H, DOOR_W

O = (0, 0, 0)  # where a template stands
LAMP_SHADE = rgb(1.0, 0.95, 0.75)


def legs4(shape, xz, y, size, color):
    return [visual("Leg%d" % i, shape, [x, y, z], size, color) for i, (x, z) in enumerate(xz)]


def placed(template, name, pos, rot_y=0, recolour=None, always_rotated=False):
    """An instance of a furniture template; `recolour` maps parts to (mesh, colour)."""
    o = instance(template, name, pos, rot_y)
    if always_rotated:
        o["rotation"] = [0, rot_y, 0]
    if recolour:
        o["override"] = {part: {"components": [renderer(mesh, color)]}
                         for part, (mesh, color) in recolour.items()}
    return o


# ---- The templates -----------------------------------------------------------------------------


def _lamp():
    return group("Lamp", [
        visual("Cord", "cylinder", [0, 0.2, 0], [0.02, 0.4, 0.02], BLACK),
        visual("Shade", "cone", [0, -0.05, 0], [0.5, 0.3, 0.5], LAMP_SHADE),
        visual("Bulb", "sphere", [0, -0.2, 0], [0.16, 0.16, 0.16], rgb(1.0, 1.0, 0.85)),
    ])


def _window():
    return group("Window", [
        visual("Frame", "box", [0, 0, 0], [1.4, 1.1, 0.04], WHITE),
        visual("Glass", "box", [0, 0, 0.0], [1.2, 0.9, 0.05], SKY),
        visual("Bar", "box", [0, 0, 0], [0.05, 0.9, 0.06], WHITE),
    ])


def _sofa():
    c = rgb(0.90, 0.40, 0.45)
    return prop("Sofa", O, 0, (2.2, 0.9, 0.9), [
        visual("Base", "box", [0, 0.25, 0], [2.2, 0.35, 0.9], c),
        visual("Back", "box", [0, 0.65, -0.35], [2.2, 0.5, 0.2], c),
        visual("ArmL", "box", [-1.0, 0.55, 0], [0.2, 0.3, 0.9], c),
        visual("ArmR", "box", [1.0, 0.55, 0], [0.2, 0.3, 0.9], c),
        visual("CushionL", "box", [-0.45, 0.46, 0.05], [0.85, 0.1, 0.7], CREAM),
        visual("CushionR", "box", [0.45, 0.46, 0.05], [0.85, 0.1, 0.7], CREAM),
    ])


def _bench_sofa():
    return prop("Sofa", O, 0, (2.2, 0.9, 0.9), [
        visual("Base", "box", [0, 0.25, 0], [2.2, 0.35, 0.9], GREEN),
        visual("Back", "box", [0, 0.65, -0.35], [2.2, 0.5, 0.2], GREEN),
        visual("Cushion", "box", [0, 0.46, 0.05], [1.8, 0.1, 0.7], rgb(0.95, 0.90, 0.80)),
    ])


def _bed():
    return prop("Bed", O, 0, (1.6, 0.55, 2.2), [
        visual("Frame", "box", [0, 0.2, 0], [1.6, 0.3, 2.2], DARK_WOOD),
        visual("Mattress", "box", [0, 0.42, 0], [1.5, 0.18, 2.1], WHITE),
        visual("Duvet", "box", [0, 0.52, 0.25], [1.56, 0.06, 1.5], rgb(0.55, 0.70, 0.98)),
        visual("Pillow", "box", [0, 0.55, -0.8], [1.0, 0.12, 0.35], CREAM),
        visual("Headboard", "box", [0, 0.6, -1.08], [1.6, 1.2, 0.06], DARK_WOOD),
    ])


def _coffee_table():
    return prop("CoffeeTable", O, 0, (1.2, 0.45, 0.7), [
        visual("Top", "box", [0, 0.42, 0], [1.2, 0.06, 0.7], LIGHT_WOOD),
        visual("Shelf", "box", [0, 0.12, 0], [1.1, 0.04, 0.6], WOOD),
    ] + legs4("box", ((-0.55, -0.3), (0.55, -0.3), (-0.55, 0.3), (0.55, 0.3)), 0.2,
              [0.06, 0.4, 0.06], WOOD))


def _sideboard():
    door = rgb(0.50, 0.78, 0.78)
    return prop("Sideboard", O, 0, (1.6, 0.85, 0.45), [
        visual("Body", "box", [0, 0.42, 0], [1.6, 0.84, 0.45], rgb(0.40, 0.65, 0.65)),
        visual("Top", "box", [0, 0.84, 0], [1.64, 0.02, 0.47], LIGHT_WOOD),
        visual("DoorL", "box", [-0.4, 0.45, 0.23], [0.74, 0.7, 0.02], door),
        visual("DoorR", "box", [0.4, 0.45, 0.23], [0.74, 0.7, 0.02], door),
    ])


def _bookshelf():
    books = [rgb(0.9, 0.3, 0.3), rgb(0.3, 0.6, 0.9), rgb(0.95, 0.8, 0.3), rgb(0.4, 0.75, 0.4)]
    return prop("Bookshelf", O, 0, (1.4, 2.0, 0.35), [
        visual("Case", "box", [0, 1.0, 0], [1.4, 2.0, 0.35], WOOD),
    ] + [visual("Books%d" % i, "box", [0.1 * (i % 2) - 0.05, 0.35 + 0.45 * i, 0.18],
                [1.1, 0.3, 0.02], books[i]) for i in range(4)])


def _tv_stand():
    return prop("TVStand", O, 0, (1.4, 0.55, 0.5), [
        visual("Body", "box", [0, 0.27, 0], [1.4, 0.54, 0.5], rgb(0.30, 0.30, 0.35)),
        visual("Top", "box", [0, 0.54, 0], [1.42, 0.02, 0.52], DARK_WOOD),
    ])


def _tv():
    return {"name": "TV", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 2.0}},
                {"type": "BoxCollider", "fields": {"size": [1.0, 0.62, 0.14],
                                                   "center": [0, 0.31, 0]}},
                renderer("box", BLACK, static=False, mesh_offset=[0, 0.34, 0],
                         mesh_scale=[1.0, 0.58, 0.1]),
                {"type": "AudioSource", "fields": {"clip": "crash"}},
            ],
            "children": [
                dyn("Foot", "box", [0, 0.02, 0], [0.4, 0.04, 0.14], BLACK),
                dyn("Screen", "box", [0, 0.34, 0.055], [0.92, 0.5, 0.01], rgb(0.30, 0.55, 0.95)),
                {"name": "ScreenBroken", "active": False, "position": [0, 0.34, 0.055],
                 "children": [
                     dyn("Glass", "box", [0, 0, 0], [0.92, 0.5, 0.01], rgb(0.25, 0.25, 0.28)),
                     dyn("Crack1", "box", [0, 0, 0.006], [0.8, 0.02, 0.005], WHITE,
                         rot=[0, 0, 25]),
                     dyn("Crack2", "box", [0, 0, 0.006], [0.5, 0.02, 0.005], WHITE,
                         rot=[0, 0, -40]),
                 ]},
            ]}


def _plant():
    return group("Plant", [
        visual("Pot", "cylinder", [0, 0.2, 0], [0.35, 0.4, 0.35], rgb(0.85, 0.45, 0.25)),
        visual("Leaves", "sphere", [0, 0.75, 0], [0.6, 0.7, 0.6], GREEN),
    ])


def _kitchen_counter():
    return prop("KitchenCounter", O, 0, (6.0, 0.9, 0.6), [
        visual("Body", "box", [0, 0.44, 0], [6.0, 0.88, 0.6], rgb(0.55, 0.82, 0.70)),
        visual("Top", "box", [0, 0.89, 0], [6.04, 0.02, 0.62], rgb(0.98, 0.98, 0.95)),
        visual("Hob", "box", [1.6, 0.905, 0], [0.6, 0.01, 0.5], BLACK),
        visual("Sink", "box", [-0.6, 0.905, 0], [0.6, 0.01, 0.4], GREY),
    ])


def _fridge():
    return prop("Fridge", O, 0, (0.8, 1.9, 0.8), [
        visual("Body", "box", [0, 0.95, 0], [0.8, 1.9, 0.8], WHITE),
        visual("Handle", "box", [-0.3, 1.1, 0.41], [0.04, 0.5, 0.03], GREY),
    ])


def _cupboard():
    return prop("Cupboard", O, 0, (1.0, 0.7, 0.35), [
        visual("Box", "box", [0, 0.35, 0], [1.0, 0.7, 0.35], rgb(0.55, 0.82, 0.70)),
        visual("Door", "box", [0, 0.35, 0.18], [0.92, 0.62, 0.02], rgb(0.70, 0.92, 0.82)),
        visual("Knob", "sphere", [0.35, 0.25, 0.2], [0.05, 0.05, 0.05], GOLD),
    ])


def _dining_table():
    return prop("DiningTable", O, 0, (1.6, 0.8, 1.0), [
        visual("Top", "box", [0, 0.77, 0], [1.6, 0.06, 1.0], LIGHT_WOOD),
        visual("Cloth", "box", [0, 0.805, 0], [1.0, 0.01, 1.02], rgb(0.95, 0.40, 0.40)),
    ] + legs4("box", ((-0.72, -0.42), (0.72, -0.42), (-0.72, 0.42), (0.72, 0.42)), 0.37,
              [0.07, 0.74, 0.07], WOOD))


def _side_table():
    return prop("SideTable", O, 0, (0.8, 0.8, 0.6), [
        visual("Top", "box", [0, 0.77, 0], [0.8, 0.06, 0.6], LIGHT_WOOD),
        visual("Body", "box", [0, 0.37, 0], [0.6, 0.74, 0.4], WOOD),
    ])


def _nightstand():
    return prop("Nightstand", O, 0, (0.5, 0.55, 0.45), [
        visual("Body", "box", [0, 0.27, 0], [0.5, 0.54, 0.45], LIGHT_WOOD),
    ])


def _bedside_lamp():
    return {"name": "BedsideLamp", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 0.5}},
                {"type": "BoxCollider", "fields": {"size": [0.2, 0.45, 0.2],
                                                   "center": [0, 0.225, 0]}},
                {"type": "AudioSource", "fields": {"clip": "crash"}},
            ],
            "children": [dyn("Foot", "cylinder", [0, 0.02, 0], [0.16, 0.04, 0.16], GOLD),
                         dyn("Stem", "cylinder", [0, 0.18, 0], [0.03, 0.3, 0.03], GOLD),
                         dyn("Shade", "cone", [0, 0.38, 0], [0.26, 0.16, 0.26],
                             rgb(0.98, 0.90, 0.60))]}


def _dresser():
    return prop("Dresser", O, 0, (1.4, 0.9, 0.5), [
        visual("Body", "box", [0, 0.45, 0], [1.4, 0.9, 0.5], rgb(0.95, 0.70, 0.80)),
    ] + [visual("Drawer%d" % i, "box", [0, 0.18 + 0.27 * i, 0.26], [1.3, 0.22, 0.02],
                rgb(0.98, 0.85, 0.90)) for i in range(3)])


def _wardrobe():
    return prop("Wardrobe", O, 0, (1.6, 2.2, 0.6), [
        visual("Body", "box", [0, 1.1, 0], [1.6, 2.2, 0.6], rgb(0.62, 0.45, 0.75)),
        visual("Split", "box", [0, 1.1, 0.31], [0.02, 2.1, 0.02], DARK_WOOD),
    ])


def _console_table():
    return prop("ConsoleTable", O, 0, (1.4, 0.85, 0.4), [
        visual("Top", "box", [0, 0.82, 0], [1.4, 0.06, 0.4], DARK_WOOD),
    ] + legs4("box", ((-0.65, -0.16), (0.65, -0.16), (-0.65, 0.16), (0.65, 0.16)), 0.4,
              [0.05, 0.8, 0.05], DARK_WOOD))


def _shoe_rack():
    return prop("ShoeRack", O, 0, (1.2, 0.5, 0.35), [
        visual("Body", "box", [0, 0.25, 0], [1.2, 0.5, 0.35], rgb(0.90, 0.80, 0.55)),
    ] + [visual("Shoe%d" % i, "capsule", [-0.4 + 0.27 * i, 0.56, 0], [0.1, 0.22, 0.1],
                [RED, SKY, GREEN, GOLD][i], rot=[90, 0, 0]) for i in range(4)])


def _coat_hooks():
    return group("CoatHooks", [
        visual("Board", "box", [0, 0, 0], [1.2, 0.12, 0.04], DARK_WOOD),
        visual("Coat", "capsule", [-0.3, -0.45, 0.1], [0.35, 0.9, 0.2], rgb(0.30, 0.50, 0.85)),
        visual("Scarf", "box", [0.3, -0.35, 0.06], [0.12, 0.7, 0.03], RED),
    ])


def _toy_block():
    return {"name": "ToyBlock", "tag": "ObjectZem", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 0.15}},
                {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2],
                                                   "center": [0, 0.1, 0]}},
                renderer("box", RED, static=False, mesh_offset=[0, 0.1, 0],
                         mesh_scale=[0.2, 0.2, 0.2]),
                {"type": "AudioSource", "fields": {"clip": "pop"}},
            ]}


def _squeaky(parts):
    return lambda: {"name": "Squeaky", "position": list(O), "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.1}},
        {"type": "SphereCollider", "fields": {"radius": 0.08, "center": [0, 0.08, 0]}},
        {"type": "AudioSource", "fields": {"clip": "pop"}},
    ], "children": parts()}


def _christmas_tree():
    greens = [rgb(0.15, 0.55, 0.25), rgb(0.18, 0.62, 0.28), rgb(0.22, 0.70, 0.32)]
    tiers = [visual("Tier%d" % i, "cone", [0, 0.7 + 0.55 * i, 0],
                    [1.8 - 0.45 * i, 1.0, 1.8 - 0.45 * i], greens[i]) for i in range(3)]
    star = visual("Star", "sphere", [0, 2.35, 0], [0.22, 0.22, 0.22], GOLD)
    colours = [RED, GOLD, SKY, rgb(0.95, 0.50, 0.85), WHITE]
    lights = []
    for i in range(18):
        tier = i % 3
        ang = i * 2.4
        r = (1.8 - 0.45 * tier) * 0.42
        y = 0.55 + 0.55 * tier
        lights.append(visual("Light%d" % i, "sphere",
                             [round(r * math.cos(ang), 3), round(y, 3), round(r * math.sin(ang), 3)],
                             [0.07, 0.07, 0.07], colours[i % len(colours)]))
    return prop("ChristmasTree", O, 0, (0.9, 2.4, 0.9), [
        visual("Pot", "cylinder", [0, 0.15, 0], [0.5, 0.3, 0.5], RED),
        visual("Trunk", "cylinder", [0, 0.35, 0], [0.18, 0.3, 0.18], DARK_WOOD),
    ] + tiers + [star] + lights)


def _fireplace():
    return prop("Fireplace", O, 0, (2.0, 1.36, 0.6), [
        visual("Body", "box", [0, 0.65, 0], [2.0, 1.3, 0.6], rgb(0.75, 0.45, 0.40)),
        visual("Mantel", "box", [0, 1.32, 0.05], [2.2, 0.08, 0.7], CREAM),
        visual("Hearth", "box", [0, 0.4, 0.28], [1.0, 0.7, 0.05], BLACK),
        visual("Fire", "cone", [0, 0.25, 0.25], [0.4, 0.4, 0.2], rgb(1.0, 0.55, 0.15)),
    ] + [visual("Stocking%d" % i, "capsule", [-0.7 + 0.7 * i, 1.05, 0.33], [0.14, 0.35, 0.08],
                [RED, GREEN, RED][i]) for i in range(3)])


def _snowman():
    return group("Snowman", [
        visual("Bottom", "sphere", [0, 0.3, 0], [0.6, 0.6, 0.6], WHITE),
        visual("Middle", "sphere", [0, 0.75, 0], [0.42, 0.42, 0.42], WHITE),
        visual("Head", "sphere", [0, 1.08, 0], [0.3, 0.3, 0.3], WHITE),
        visual("Carrot", "cone", [0, 1.08, 0.18], [0.06, 0.16, 0.06], rgb(1.0, 0.55, 0.1),
               rot=[90, 0, 0]),
        visual("Hat", "cylinder", [0, 1.3, 0], [0.22, 0.2, 0.22], BLACK),
    ])


# Food for the pet to mess: kind -> (parts, collider size (w, h, d)); each a template
# "food_KIND" tagged "meal".
FOODS = {
    "cookies": lambda: ([dyn("Plate", "cylinder", [0, 0.01, 0], [0.3, 0.02, 0.3], WHITE)] + [
        dyn("Cookie%d" % i, "cylinder", [0.07 * math.cos(i * 2.1), 0.035,
                                          0.07 * math.sin(i * 2.1)],
            [0.09, 0.025, 0.09], rgb(0.80, 0.55, 0.30)) for i in range(3)], (0.3, 0.06, 0.3)),
    "bread": lambda: ([dyn("Loaf", "capsule", [0, 0.07, 0], [0.16, 0.4, 0.16],
                           rgb(0.85, 0.60, 0.30), rot=[0, 0, 90])], (0.4, 0.14, 0.16)),
    "cheese": lambda: ([
        dyn("Wedge", "box", [0, 0.05, 0], [0.22, 0.1, 0.16], rgb(0.99, 0.85, 0.30)),
        dyn("Hole", "sphere", [0.05, 0.1, 0.02], [0.04, 0.02, 0.04], rgb(0.9, 0.72, 0.2)),
    ], (0.22, 0.1, 0.16)),
    "cake": lambda: ([
        dyn("Plate", "cylinder", [0, 0.01, 0], [0.34, 0.02, 0.34], WHITE),
        dyn("Sponge", "cylinder", [0, 0.08, 0], [0.28, 0.12, 0.28], rgb(0.98, 0.75, 0.80)),
        dyn("Cherry", "sphere", [0, 0.17, 0], [0.05, 0.05, 0.05], RED),
    ], (0.34, 0.16, 0.34)),
    "bowl": lambda: ([
        dyn("Bowl", "cylinder", [0, 0.04, 0], [0.3, 0.08, 0.3], RED),
        dyn("Kibble", "cylinder", [0, 0.085, 0], [0.24, 0.02, 0.24], rgb(0.65, 0.42, 0.22)),
    ], (0.3, 0.1, 0.3)),
    "popcorn": lambda: ([
        dyn("Bucket", "cylinder", [0, 0.12, 0], [0.2, 0.24, 0.2], rgb(0.95, 0.25, 0.25)),
        dyn("Pop", "sphere", [0, 0.25, 0], [0.2, 0.1, 0.2], rgb(1.0, 0.97, 0.85)),
    ], (0.2, 0.3, 0.2)),
    "treats": lambda: ([
        dyn("Box", "box", [0, 0.07, 0], [0.22, 0.14, 0.14], rgb(0.35, 0.65, 0.95)),
        dyn("Bone", "capsule", [0, 0.16, 0], [0.05, 0.18, 0.05], CREAM, rot=[0, 0, 90]),
    ], (0.22, 0.2, 0.14)),
}


def _food(kind):
    def make():
        parts, size = FOODS[kind]()
        return food("Food_" + kind, O, parts, size)
    return make


SQUEAKY_PARTS = {
    "duck": lambda: [
        dyn("Duck", "sphere", [0, 0.07, 0], [0.14, 0.12, 0.16], GOLD),
        dyn("DuckHead", "sphere", [0, 0.15, 0.05], [0.08, 0.08, 0.08], GOLD),
        dyn("Beak", "cone", [0, 0.15, 0.1], [0.04, 0.05, 0.04], rgb(1.0, 0.5, 0.1),
            rot=[90, 0, 0])],
    "bone": lambda: [dyn("Bone", "capsule", [0, 0.05, 0], [0.08, 0.26, 0.08],
                         rgb(0.95, 0.40, 0.60), rot=[0, 0, 90])],
}

FURNITURE = {
    "ceiling_lamp": _lamp, "window": _window, "sofa": _sofa, "bench_sofa": _bench_sofa,
    "bed": _bed, "coffee_table": _coffee_table, "sideboard": _sideboard,
    "bookshelf": _bookshelf, "tv_stand": _tv_stand, "tv": _tv, "plant": _plant,
    "kitchen_counter": _kitchen_counter, "fridge": _fridge, "cupboard": _cupboard,
    "dining_table": _dining_table, "side_table": _side_table, "nightstand": _nightstand,
    "bedside_lamp": _bedside_lamp, "dresser": _dresser, "wardrobe": _wardrobe,
    "console_table": _console_table, "shoe_rack": _shoe_rack, "coat_hooks": _coat_hooks,
    "toy_block": _toy_block, "christmas_tree": _christmas_tree, "fireplace": _fireplace,
    "snowman": _snowman,
}
FURNITURE.update({"food_" + kind: _food(kind) for kind in FOODS})
FURNITURE.update({"squeaky_" + kind: _squeaky(parts) for kind, parts in SQUEAKY_PARTS.items()})


# ---- Placing them -------------------------------------------------------------------------------


def lamp(name, pos, color=LAMP_SHADE):
    """A ceiling lamp: shade and glowing bulb (the window's sun does the lighting)."""
    return placed("ceiling_lamp", name, pos,
                  recolour={"Shade": ("cone", color)} if color != LAMP_SHADE else None)


def windows(spots):
    """Windows painted on outer walls, at (x, z, rotation) 1.5 m up."""
    return group("Windows", [placed("window", "Window%d" % i, (x, 1.5, z), rot,
                                    always_rotated=True) for i, (x, z, rot) in enumerate(spots)])


def front_door(x, z, color=rgb(0.85, 0.30, 0.25)):
    """A shut door in an outer wall's doorway."""
    return solid("FrontDoor", [x, DOOR_H / 2, z], [DOOR_W, DOOR_H, 0.08], color)


def sofa(pos, rot_y, color):
    return placed("sofa", "Sofa", pos, rot_y,
                  {p: ("box", color) for p in ("Base", "Back", "ArmL", "ArmR")})


def bed(pos, rot_y, duvet):
    return placed("bed", "Bed", pos, rot_y, {"Duvet": ("box", duvet)})


def tv(pos):
    """A television that falls: its screen swaps to the broken one when it lands."""
    return with_game(placed("tv", "TV", pos), [
        {"type": "Spadnutinazem", "fields": {"tv": True}},
        {"type": "rozbitaTV", "fields": {"Objekty": ["Screen", "ScreenBroken"]}}])


def bedside_lamp(pos):
    """A lamp that topples when knocked off what it stands on."""
    return with_game(placed("bedside_lamp", "BedsideLamp", pos),
                     [{"type": "Spadnutinazem", "fields": {"tv": False}}])


def food_item(kind, pos):
    """One of FOODS, named "Food_" + its kind."""
    return placed("food_" + kind, "Food_" + kind, pos)


def toy_block(i, pos, rot_y, color):
    """A block tagged "ObjectZem": pays once when the pet bumps it."""
    o = placed("toy_block", "ToyBlock_%d" % i, pos, rot_y, always_rotated=True)
    o["components"] = [renderer("box", color, static=False, mesh_offset=[0, 0.1, 0],
                                mesh_scale=[0.2, 0.2, 0.2])]
    return o


def squeaky(name, pos, kind):
    """A squeaky toy ("Pisk1", "Pisk2"): pays on every touch."""
    return placed("squeaky_" + kind, name, pos)


def piece(template, pos, rot_y=0, name=None):
    """Any other piece of FURNITURE, under its template's own name unless given one."""
    return placed(template, name or FURNITURE[template]()["name"], pos, rot_y)


def string_lights(count, x0, step, y, z):
    """Coloured bulbs in a row along the top of a wall, every other one a little lower."""
    colours = [RED, GOLD, SKY, GREEN, rgb(0.95, 0.50, 0.85)]
    return group("StringLights", [
        visual("Bulb%d" % i, "sphere", [x0 + i * step, y - 0.08 * (i % 2), z], [0.1, 0.12, 0.1],
               colours[i % 5]) for i in range(count)])
