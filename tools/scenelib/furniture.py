"""Furniture of the living room, bedroom and hall, soft and rounded. Each piece is a template of
its own (FURNITURE, written to scenes/templates/, with the kitchen's and the Christmas room's),
built standing at the origin and colliding as one box; the level descriptions place instances
of them (position, rotation about up, sometimes colours), so a level file lists where things
stand, not how they are made. Things that topple carry their game components on the instance
(the game layer), so the templates are the same with and without it."""
from . import christmas, house_furniture, kitchen
from .props import food
from .shapes import (GOLD, RED, SKY, WHITE, dyn, extrude, group, instance, lathe, prop,
                     renderer, rgb, rounded_box, solid, superellipsoid, tapered_capsule,
                     visual, with_game)
from .soft import (BERRY, CORAL, CREAM, GLOW, HONEY, INK, LEAF, SEG, SNOW,
                   SUN, TEAL, UNIT_BOX, UNIT_DISH, UNIT_ROUND, WALNUT, block, cue, cushion, disc, handle, knob,
                   legs, part)
from .walls import DOOR_H, DOOR_W

O = (0, 0, 0)  # where a template stands
LAMP_SHADE = rgb(1.0, 0.93, 0.74)


def placed(template, name, pos, rot_y=0, recolour=None, always_rotated=False):
    """An instance of a furniture template; `recolour` maps parts to their new colour."""
    o = instance(template, name, pos, rot_y)
    if always_rotated:
        o["rotation"] = [0, rot_y, 0]
    if recolour:
        o["override"] = {p: {"components": [{"type": "MeshRenderer", "fields": {"color": c}}]}
                         for p, c in recolour.items()}
    return o


# ---- The templates -----------------------------------------------------------------------------


def _lamp():
    """Hung from the ceiling: its shade and bulb glow warm."""
    return group("Lamp", [
        visual("Cord", "cylinder", [0, 0.2, 0], [0.02, 0.4, 0.02], INK),
        part("Shade", lathe([(0.05, 0.12), (0.08, 0.1), (0.28, -0.12), (0.27, -0.13),
                             (0.07, 0.08)], segments=SEG, caps="none"), [0, -0.05, 0],
             LAMP_SHADE, glow=0.45),
        part("Bulb", superellipsoid(0.14, 0.16, 0.14, round=1, segments=8), [0, -0.14, 0],
             GLOW, glow=1.0, shadows=False),
    ])


def _window():
    """A window seen from the room: a frame with its cross bar, glass bright with daylight, a
    sill and two curtains."""
    glass = part("Glass", "box", [0, 0, -0.01], rgb(0.70, 0.88, 1.0), glow=0.75, shadows=False)
    glass["scale"] = [1.2, 0.9, 0.02]
    return group("Window", [
        part("Frame", extrude("frame", 1.4, 1.1, 0.1, depth=0.06, bevel=0.015), [0, 0, 0], SNOW),
        glass,
        block("Bar", (0.05, 0.9, 0.05), [0, 0, 0.005], SNOW, radius=0.015),
        block("Sill", (1.6, 0.06, 0.16), [0, -0.58, 0.06], SNOW, radius=0.02),
        cushion("CurtainL", (0.32, 1.3, 0.08), [-0.86, 0.02, 0.06], rgb(0.98, 0.62, 0.58)),
        cushion("CurtainR", (0.32, 1.3, 0.08), [0.86, 0.02, 0.06], rgb(0.98, 0.62, 0.58)),
    ])


def _sofa_parts(c, cushions, pillow):
    return [
        block("Base", (2.2, 0.38, 0.9), [0, 0.27, 0], c, radius=0.1),
        block("Back", (2.2, 0.56, 0.26), [0, 0.66, -0.32], c, radius=0.12),
        block("ArmL", (0.26, 0.5, 0.9), [-0.97, 0.5, 0], c, radius=0.12),
        block("ArmR", (0.26, 0.5, 0.9), [0.97, 0.5, 0], c, radius=0.12),
        cushion("CushionL", (0.84, 0.18, 0.68), [-0.42, 0.53, 0.06], cushions),
        cushion("CushionR", (0.84, 0.18, 0.68), [0.42, 0.53, 0.06], cushions),
        cushion("Pillow", (0.42, 0.36, 0.14), [-0.6, 0.78, -0.14], pillow, rot=[-12, 8, 0]),
    ] + legs("Foot", ((-0.95, -0.36), (0.95, -0.36), (-0.95, 0.36), (0.95, 0.36)), 0.09,
             WALNUT, thick=0.08)


def _sofa():
    return prop("Sofa", O, 0, (2.2, 0.9, 0.9), _sofa_parts(CORAL, CREAM, SUN))


def _bench_sofa():
    return prop("Sofa", O, 0, (2.2, 0.9, 0.9),
                _sofa_parts(rgb(0.30, 0.66, 0.42), rgb(0.98, 0.92, 0.80), rgb(0.92, 0.28, 0.30)))


def _bed():
    quilt = part("Duvet", rounded_box(1.62, 0.12, 1.5, radius=0.05, segments=1), [0, 0.53, 0.25],
                 rgb(0.60, 0.74, 1.0))
    return prop("Bed", O, 0, (1.6, 0.55, 2.2), [
        block("Frame", (1.6, 0.26, 2.2), [0, 0.2, 0], HONEY, radius=0.06),
        block("Mattress", (1.52, 0.2, 2.1), [0, 0.4, 0], SNOW, radius=0.08),
        quilt,
        cushion("Pillow", (0.62, 0.16, 0.36), [-0.36, 0.56, -0.78], CREAM),
        cushion("Pillow2", (0.62, 0.16, 0.36), [0.36, 0.56, -0.78], rgb(1.0, 0.86, 0.90)),
        part("Headboard", rounded_box(1.7, 1.1, 0.1, radius=0.05, segments=1), [0, 0.62, -1.07],
             HONEY),
        cushion("HeadPad", (1.4, 0.5, 0.08), [0, 0.8, -1.01], rgb(0.60, 0.74, 1.0)),
    ] + legs("Leg", ((-0.72, -1.02), (0.72, -1.02), (-0.72, 1.02), (0.72, 1.02)), 0.1, WALNUT,
             thick=0.09))


def _coffee_table():
    return prop("CoffeeTable", O, 0, (1.2, 0.45, 0.7), [
        part("Top", rounded_box(1.2, 0.06, 0.7, radius=0.03, segments=1), [0, 0.42, 0], HONEY),
        block("Shelf", (1.06, 0.04, 0.58), [0, 0.12, 0], WALNUT, radius=0.015),
    ] + legs("Leg", ((-0.52, -0.28), (0.52, -0.28), (-0.52, 0.28), (0.52, 0.28)), 0.39,
             WALNUT, thick=0.07))


def _sideboard():
    body, door = rgb(0.36, 0.66, 0.68), rgb(0.56, 0.82, 0.82)
    return prop("Sideboard", O, 0, (1.6, 0.85, 0.45), [
        block("Body", (1.6, 0.74, 0.45), [0, 0.45, 0], body, radius=0.05),
        block("Top", (1.66, 0.05, 0.49), [0, 0.825, 0], HONEY, radius=0.02),
        block("DoorL", (0.72, 0.56, 0.03), [-0.39, 0.46, 0.23], door, radius=0.02),
        block("DoorR", (0.72, 0.56, 0.03), [0.39, 0.46, 0.23], door, radius=0.02),
        knob("KnobL", [-0.1, 0.46, 0.26]), knob("KnobR", [0.1, 0.46, 0.26]),
    ] + legs("Leg", ((-0.7, -0.15), (0.7, -0.15), (-0.7, 0.15), (0.7, 0.15)), 0.1, WALNUT))


def _bookshelf():
    books = [CORAL, TEAL, SUN, LEAF, BERRY, SKY]
    rows = []
    for shelf in range(4):
        x = -0.6
        for i, w in enumerate((0.42, 0.3, 0.36)):
            h = 0.3 - 0.04 * ((i + shelf) % 2)
            rows.append(visual("Books%d_%d" % (shelf, i), "box",
                               [x + w / 2, 0.1 + 0.47 * shelf + h / 2, 0.02], [w, h, 0.22],
                               books[(i + shelf * 2) % 6]))
            x += w + 0.03 + 0.05 * (i == 1)
    return prop("Bookshelf", O, 0, (1.4, 2.0, 0.35), [
        block("Back", (1.4, 2.0, 0.04), [0, 1.0, -0.155], WALNUT, radius=0.015),
        block("SideL", (0.06, 2.0, 0.35), [-0.67, 1.0, 0], HONEY, radius=0.02),
        block("SideR", (0.06, 2.0, 0.35), [0.67, 1.0, 0], HONEY, radius=0.02),
    ] + [block("Shelf%d" % i, (1.3, 0.04, 0.33), [0, 0.08 + 0.47 * i, 0], HONEY, radius=0.015)
         for i in range(5)] + rows)


def _tv_stand():
    return prop("TVStand", O, 0, (1.4, 0.55, 0.5), [
        block("Body", (1.4, 0.44, 0.5), [0, 0.31, 0], rgb(0.40, 0.42, 0.52), radius=0.05),
        block("Top", (1.44, 0.04, 0.52), [0, 0.53, 0], HONEY, radius=0.015),
        block("Drawer", (1.2, 0.2, 0.03), [0, 0.3, 0.25], rgb(0.55, 0.58, 0.70), radius=0.02),
        handle("Handle", [0, 0.3, 0.275], SUN),
    ] + legs("Leg", ((-0.62, -0.2), (0.62, -0.2), (-0.62, 0.2), (0.62, 0.2)), 0.09, WALNUT))


def _tv():
    return {"name": "TV", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 2.0}},
                {"type": "BoxCollider", "fields": {"size": [1.0, 0.62, 0.14],
                                                   "center": [0, 0.31, 0]}},
                renderer(UNIT_BOX, INK, static=False,
                         mesh_offset=[0, 0.34, 0], mesh_scale=[1.0, 0.58, 0.1]),
                {"type": "AudioSource", "fields": {"clip": "crash"}},
            ],
            "children": [
                dyn("Foot", "box", [0, 0.02, 0], [0.4, 0.04, 0.14], INK),
                dict(part("Screen", "box", [0, 0.34, 0.055], rgb(0.36, 0.62, 1.0), static=False,
                          glow=0.55), scale=[0.92, 0.5, 0.01]),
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
    leaves = [part("Leaf%d" % i, superellipsoid(0.3, 0.36, 0.3, round=0.9, segments=10),
                   [x, y, z], c) for i, (x, y, z, c) in enumerate((
                       (0, 0.78, 0, LEAF), (0.14, 0.64, 0.08, rgb(0.46, 0.80, 0.42)),
                       (-0.14, 0.66, -0.06, rgb(0.30, 0.66, 0.34)),
                       (0.02, 0.62, -0.15, rgb(0.42, 0.78, 0.40))))]
    return group("Plant", [
        part("Pot", lathe([(0, 0), (0.13, 0), (0.19, 0.4), (0.21, 0.4), (0.21, 0.44), (0, 0.44)],
                          segments=SEG, sharp=(3,)), [0, 0, 0], rgb(0.92, 0.50, 0.32)),
        disc("Soil", 0.36, 0.03, [0, 0.44, 0], WALNUT),
    ] + leaves)


def _pet_bed():
    """The puppy's own round bed: a plump ring round a soft cushion, no collider (it is walked
    into and over)."""
    return group("PetBed", [
        visual("Ring", "torus", [0, 0.1, 0], [0.9, 0.22, 0.9], rgb(0.36, 0.62, 0.98)),
        disc("Cushion", 0.62, 0.08, [0, 0.05, 0], rgb(1.0, 0.90, 0.60), radius=0.03),
        visual("Paw", "sphere", [0.12, 0.1, 0.05], [0.1, 0.03, 0.1], rgb(1.0, 0.70, 0.75)),
    ])


def _nightstand():
    return prop("Nightstand", O, 0, (0.5, 0.55, 0.45), [
        block("Body", (0.5, 0.5, 0.45), [0, 0.3, 0], HONEY, radius=0.05),
        block("Drawer", (0.42, 0.18, 0.03), [0, 0.36, 0.22], rgb(1.0, 0.86, 0.66), radius=0.02),
        knob("Knob", [0, 0.36, 0.25]),
    ] + legs("Leg", ((-0.2, -0.17), (0.2, -0.17), (-0.2, 0.17), (0.2, 0.17)), 0.06, WALNUT))


def _bedside_lamp():
    return {"name": "BedsideLamp", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 0.5}},
                {"type": "BoxCollider", "fields": {"size": [0.2, 0.45, 0.2],
                                                   "center": [0, 0.225, 0]}},
                {"type": "AudioSource", "fields": {"clip": "crash"}},
            ],
            "children": [
                dyn("Foot", UNIT_DISH, [0, 0.02, 0], [0.16, 0.04, 0.16], GOLD),
                dyn("Stem", "cylinder", [0, 0.18, 0], [0.03, 0.3, 0.03], GOLD),
                dyn("Shade", "cone", [0, 0.38, 0], [0.26, 0.16, 0.26], rgb(0.98, 0.86, 0.60))]}


def _dresser():
    body, front = rgb(0.98, 0.72, 0.80), rgb(1.0, 0.86, 0.90)
    return prop("Dresser", O, 0, (1.4, 0.9, 0.5), [
        block("Body", (1.4, 0.82, 0.5), [0, 0.49, 0], body, radius=0.06),
        block("Top", (1.44, 0.04, 0.54), [0, 0.88, 0], SNOW, radius=0.015),
    ] + [block("Drawer%d" % i, (1.28, 0.22, 0.03), [0, 0.24 + 0.26 * i, 0.25], front,
               radius=0.03) for i in range(3)]
      + [knob("Knob%d" % i, [0, 0.24 + 0.26 * i, 0.28]) for i in range(3)]
      + legs("Leg", ((-0.62, -0.2), (0.62, -0.2), (-0.62, 0.2), (0.62, 0.2)), 0.08, WALNUT))


def _wardrobe():
    body, door = rgb(0.66, 0.52, 0.84), rgb(0.78, 0.68, 0.94)
    return prop("Wardrobe", O, 0, (1.6, 2.2, 0.6), [
        block("Body", (1.6, 2.1, 0.6), [0, 1.1, 0], body, radius=0.06),
        block("DoorL", (0.74, 1.9, 0.03), [-0.39, 1.1, 0.3], door, radius=0.03),
        block("DoorR", (0.74, 1.9, 0.03), [0.39, 1.1, 0.3], door, radius=0.03),
        handle("HandleL", [-0.08, 1.15, 0.33], SUN, 0.3, upright=True),
        handle("HandleR", [0.08, 1.15, 0.33], SUN, 0.3, upright=True),
        block("Crown", (1.7, 0.08, 0.66), [0, 2.17, 0], HONEY, radius=0.03),
    ])


def _console_table():
    return prop("ConsoleTable", O, 0, (1.4, 0.85, 0.4), [
        part("Top", rounded_box(1.4, 0.06, 0.4, radius=0.03, segments=1), [0, 0.82, 0], WALNUT),
        block("Apron", (1.3, 0.1, 0.34), [0, 0.74, 0], WALNUT, radius=0.02),
    ] + legs("Leg", ((-0.64, -0.15), (0.64, -0.15), (-0.64, 0.15), (0.64, 0.15)), 0.79,
             WALNUT, thick=0.06))


def _shoe_rack():
    shoes = [CORAL, TEAL, LEAF, SUN]
    return prop("ShoeRack", O, 0, (1.2, 0.5, 0.35), [
        block("Body", (1.2, 0.5, 0.35), [0, 0.25, 0], rgb(0.95, 0.84, 0.60), radius=0.05),
    ] + [part("Shoe%d" % i, superellipsoid(0.12, 0.1, 0.26, round=0.6, segments=10),
              [-0.42 + 0.28 * i, 0.55, 0], shoes[i]) for i in range(4)])


def _coat_hooks():
    return group("CoatHooks", [
        block("Board", (1.2, 0.12, 0.04), [0, 0, 0], WALNUT, radius=0.02),
        part("Coat", tapered_capsule(0.9, 0.17, 0.1, segments=SEG), [-0.3, -0.45, 0.1],
             rgb(0.36, 0.56, 0.92)),
        block("Scarf", (0.12, 0.7, 0.03), [0.3, -0.35, 0.06], RED, radius=0.015),
        cushion("Hat", (0.26, 0.16, 0.26), [0.3, 0.06, 0.1], SUN),
    ])


def _toy_block():
    return {"name": "ToyBlock", "tag": "ObjectZem", "position": list(O),
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 0.15}},
                {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2],
                                                   "center": [0, 0.1, 0]}},
                renderer(TOY_BLOCK, RED, static=False, mesh_offset=[0, 0.1, 0],
                         mesh_scale=[0.2, 0.2, 0.2]),
                {"type": "AudioSource", "fields": {"clip": "pop"}},
            ]}


TOY_BLOCK = UNIT_BOX


def _squeaky(parts):
    return lambda: {"name": "Squeaky", "position": list(O), "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.1}},
        {"type": "SphereCollider", "fields": {"radius": 0.08, "center": [0, 0.08, 0]}},
        {"type": "AudioSource", "fields": {"clip": "pop"}},
    ], "children": parts()}


SQUEAKY_PARTS = {
    "duck": lambda: [
        dyn("Duck", UNIT_ROUND, [0, 0.07, 0], [0.16, 0.13, 0.19], GOLD),
        dyn("DuckHead", UNIT_ROUND, [0, 0.16, 0.05], [0.09, 0.09, 0.09], GOLD),
        dyn("Beak", UNIT_ROUND, [0, 0.155, 0.1], [0.05, 0.025, 0.05], rgb(1.0, 0.5, 0.1))],
    "bone": lambda: [
        dyn("Bone", "capsule", [0, 0.05, 0], [0.08, 0.26, 0.08], rgb(0.98, 0.50, 0.66),
            rot=[0, 0, 90]),
        dyn("KnobL", UNIT_ROUND, [-0.13, 0.05, 0], [0.1, 0.1, 0.12], rgb(0.98, 0.50, 0.66)),
        dyn("KnobR", UNIT_ROUND, [0.13, 0.05, 0], [0.1, 0.1, 0.12], rgb(0.98, 0.50, 0.66))],
}

FURNITURE = {
    "ceiling_lamp": _lamp, "window": _window, "sofa": _sofa, "bench_sofa": _bench_sofa,
    "bed": _bed, "coffee_table": _coffee_table, "sideboard": _sideboard,
    "bookshelf": _bookshelf, "tv_stand": _tv_stand, "tv": _tv, "plant": _plant,
    "nightstand": _nightstand, "bedside_lamp": _bedside_lamp, "dresser": _dresser,
    "wardrobe": _wardrobe, "console_table": _console_table, "shoe_rack": _shoe_rack,
    "coat_hooks": _coat_hooks, "toy_block": _toy_block, "pet_bed": _pet_bed,
}
FURNITURE.update(kitchen.FURNITURE)
FURNITURE.update(christmas.FURNITURE)
FURNITURE.update(house_furniture.FURNITURE)
FURNITURE.update(house_furniture.TEMPLATES)
FURNITURE.update({"squeaky_" + kind: _squeaky(parts) for kind, parts in SQUEAKY_PARTS.items()})


def _food(kind):
    def make():
        parts, size = kitchen.FOODS[kind]()
        return food("Food_" + kind, O, parts, size)
    return make


FURNITURE.update({"food_" + kind: _food(kind) for kind in kitchen.FOODS})


# ---- Placing them -------------------------------------------------------------------------------


def lamp(name, pos, color=LAMP_SHADE):
    """A ceiling lamp: its shade and bulb glow; the sun and the room's fill do the lighting."""
    return placed("ceiling_lamp", name, pos,
                  recolour={"Shade": color} if color != LAMP_SHADE else None)


def windows(spots):
    """Windows on outer walls, at (x, z, rotation) 1.5 m up, facing into the room."""
    return group("Windows", [placed("window", "Window%d" % i, (x, 1.5, z), rot,
                                    always_rotated=True) for i, (x, z, rot) in enumerate(spots)])


def front_door(x, z, color=rgb(0.90, 0.32, 0.28), y=0.0):
    """A shut door in an outer wall's doorway (its sill at `y`): a panelled red door with a
    golden knob."""
    door = solid("FrontDoor", [x, y + DOOR_H / 2, z], [DOOR_W, DOOR_H, 0.08], color)
    door["children"] = [
        part("Knob", superellipsoid(0.08, 0.08, 0.06, round=1, segments=8),
             [0.36 / DOOR_W, 0, 0.9], GOLD, shine=0.7),
    ]
    door["children"][0]["scale"] = [1 / DOOR_W, 1 / DOOR_H, 1 / 0.08]
    return door


def sofa(pos, rot_y, color):
    return placed("sofa", "Sofa", pos, rot_y, {p: color for p in ("Base", "Back", "ArmL", "ArmR")})


def bed(pos, rot_y, duvet):
    return placed("bed", "Bed", pos, rot_y, {"Duvet": duvet, "HeadPad": duvet})


def tv(pos):
    """A television that falls: its screen swaps to the broken one when it lands."""
    return with_game(placed("tv", "TV", pos), [
        {"type": "Spadnutinazem", "fields": {"tv": True}},
        {"type": "rozbitaTV", "fields": {"Objekty": ["Screen", "ScreenBroken"]}}])


def bedside_lamp(pos):
    """A lamp that topples when knocked off what it stands on."""
    return with_game(placed("bedside_lamp", "BedsideLamp", pos),
                     [{"type": "Spadnutinazem", "fields": {"tv": False}}])


def food_item(kind, pos, cue_height=None):
    """One of the kitchen's FOODS, named "Food_" + its kind, with its quest cue."""
    o = placed("food_" + kind, "Food_" + kind, pos)
    o["children"] = [cue(cue_height or 0.45, phase=(len(kind) % 5) / 5)]
    return o


def toy_block(i, pos, rot_y, color):
    """A block tagged "ObjectZem": pays once when the pet bumps it."""
    o = placed("toy_block", "ToyBlock_%d" % i, pos, rot_y, always_rotated=True)
    o["components"] = [renderer(TOY_BLOCK, color, static=False, mesh_offset=[0, 0.1, 0],
                                mesh_scale=[0.2, 0.2, 0.2], shininess=0.5)]
    return o


def squeaky(name, pos, kind):
    """A squeaky toy ("Pisk1", "Pisk2"): pays on every touch."""
    return placed("squeaky_" + kind, name, pos)


def piece(template, pos, rot_y=0, name=None):
    """Any other piece of FURNITURE, under its template's own name unless given one."""
    return placed(template, name or FURNITURE[template]()["name"], pos, rot_y)


string_lights = christmas.string_lights
