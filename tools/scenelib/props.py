"""The props the pet's quests count and the templates they are made from: vases (and their
shards), mice, carpets, armchairs, dining chairs, presents, baubles, food; each instance helper
carries the game layer's components that make it break or count.

Names and tags the pet reacts to: carpets are named "carpet...", mice "GIANT...", armchairs
"armchair..."; food is tagged "meal", floors "podlaha"; presents "ObjectZem" (score on the
first bump). Vases break when they land at more than 3 m/s, so they stand at 0.8 m or higher.
The mice walk their circles by the animator's root motion on a kinematic body: no physics
pushes them, so each circle stays clear of walls and furniture."""
import math

from .shapes import (GOLD, GREY, RED, WHITE, dyn, extrude, group, instance, lathe, prop,
                     renderer, rgb, rounded_box, superellipsoid, sweep, visual, with_game)
from .soft import (CREAM, HONEY, INK, SUN, UNIT_BOX, UNIT_ROUND, WALNUT, block, cue, cushion,
                   legs, part)


VASE_BODY = lathe([(0, -0.5), (0.3, -0.5), (0.46, -0.28), (0.5, -0.05), (0.36, 0.22),
                   (0.2, 0.36), (0.2, 0.44), (0.3, 0.5), (0, 0.5)], segments=16, sharp=(1,))
BLOSSOM = extrude("star", 5, 0.05, 0.03, depth=0.02, bevel=0.004)


def vase_template():
    """A glazed vase (its body the root's own renderer, so an instance recolours it) with two
    flowers; the flowers are what stands out over furniture."""
    def stem(i, x, tilt):
        return visual("Stem%d" % i, "cylinder", [x, 0.42, 0], [0.012, 0.14, 0.012],
                      rgb(0.30, 0.66, 0.30), rot=[0, 0, tilt], static=False)

    def flower(name, x, c):
        return part(name, BLOSSOM, [x, 0.5, 0], c, rot=[-70, 0, 0], static=False, shadows=False)

    return {
        "name": "Vase",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.3}},
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.36, 0.2], "center": [0, 0.18, 0]}},
            renderer(VASE_BODY, rgb(0.35, 0.55, 0.90), static=False, mesh_offset=[0, 0.17, 0],
                     mesh_scale=[0.24, 0.34, 0.24], shininess=0.7),
            {"type": "AudioSource", "fields": {"clip": "crash"}},
        ],
        "children": [
            visual("Rim", "torus", [0, 0.335, 0], [0.11, 0.03, 0.11], GOLD, static=False),
            stem(0, -0.025, 12), stem(1, 0.025, -12),
            flower("Flower", -0.04, rgb(0.98, 0.45, 0.70)),
            flower("Flower2", 0.04, rgb(1.0, 0.86, 0.30)),
        ],
    }


def shards_template(name, colors, count, center_y, radius, size, mass):
    """Pre-broken pieces: each a body with a convex mesh collider, tinted in turn by `colors`.
    They lie in two or three layers around the whole item's middle (`center_y` above its
    origin), no two inside each other and none further from the middle than the item's own
    surface: the copy takes the item's pose at the moment of the hit, often on its side on
    the floor, and a piece that starts below the floor's top falls through it. Breaking
    pushes every piece with the hit's whole impulse, so `mass` sets how far they tumble (a
    metre or so, not through the floor); damping brings them to rest before their bodies go
    after three seconds, and `size` must be big enough to see from the pet's camera."""
    layers = 3 if count >= 6 else 2
    pieces = []
    for i in range(count):
        ang = 2 * math.pi * i / count
        r = radius * (0.7 + 0.3 * (i % 2))
        x, z = r * math.cos(ang), r * math.sin(ang)
        s = size * (0.85 + 0.075 * (i % 3))
        y = center_y + (i % layers - (layers - 1) / 2) * size * 1.1 - 0.45 * s
        verts = [[-s, 0, -s * 0.7], [s, 0, -s * 0.5], [0.2 * s, 0, s], [0.1 * s, s * 0.9, 0]]
        pieces.append({
            "name": "Shard%d" % i, "position": [round(x, 3), round(y, 3), round(z, 3)],
            "rotation": [0, round(math.degrees(ang), 1), 0],
            "components": [
                {"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.5,
                                                 "angular_drag": 1.0}},
                {"type": "MeshCollider", "fields": {"vertices": verts,
                                                    "triangles": [0, 1, 2, 0, 1, 3, 1, 2, 3,
                                                                  2, 0, 3],
                                                    "convex": True}},
                renderer("cone", colors[i % len(colors)], static=False,
                         mesh_offset=[0, s * 0.45, 0], mesh_scale=[s * 1.6, s * 0.9, s * 1.4]),
            ]})
    return {"name": name, "children": pieces}




def detail(name, pos, size, color, rot=None, shine=None):
    """A small round moving part that casts no shadow of its own."""
    o = dyn(name, UNIT_ROUND, pos, size, color, rot=rot)
    f = o["components"][0]["fields"]
    f["cast_shadows"] = False
    if shine:
        f["shininess"] = shine
    return o


def mouse_template():
    grey = rgb(0.74, 0.72, 0.80)
    pink = rgb(1.0, 0.66, 0.74)
    return {
        "name": "Mouse",
        "components": [
            # Kinematic: the animator's root motion walks it, nothing pushes it.
            {"type": "Rigidbody", "fields": {"mass": 0.05, "is_kinematic": True,
                                             "use_gravity": False}},
            {"type": "BoxCollider", "fields": {"size": [0.14, 0.12, 0.26],
                                               "center": [0, 0.06, 0]}},
            renderer(UNIT_ROUND, grey, static=False, mesh_offset=[0, 0.065, -0.01],
                     mesh_scale=[0.14, 0.12, 0.22]),
            # A circle of 0.45 m/s at 50 degrees a second: 1 m across, once in 7.2 s.
            {"type": "Animator", "fields": {
                "apply_root_motion": True,
                "states": ["Scurry loop length=1.2 velocity=0,0,0.45 turn=50"]}},
            {"type": "ProceduralPose", "fields": {"rules": [
                "Scurry Tail rotate y 35 cycles=3", "Scurry Head rotate x 8 cycles=4"]}},
            {"type": "AudioSource", "fields": {"clip": "pop"}},
        ],
        "children": [
            group("Head", [
                dyn("Snout", UNIT_ROUND, [0, 0, 0.03], [0.09, 0.08, 0.1], grey),
                detail("Nose", [0, 0.005, 0.085], [0.022, 0.022, 0.022], pink),
                detail("EyeL", [-0.028, 0.025, 0.06], [0.022, 0.022, 0.022], INK, shine=0.9),
                detail("EyeR", [0.028, 0.025, 0.06], [0.022, 0.022, 0.022], INK, shine=0.9),
                detail("EarL", [-0.045, 0.055, 0], [0.07, 0.07, 0.015], pink, rot=[0, 20, 0]),
                detail("EarR", [0.045, 0.055, 0], [0.07, 0.07, 0.015], pink, rot=[0, -20, 0]),
            ], (0, 0.08, 0.1)),
            # Swings about its root at the body's back.
            part("Tail", sweep("circle", 0.008, path=[(0, 0, 0), (0, 0.01, -0.09),
                                                     (0.04, 0.04, -0.16), (0.02, 0.08, -0.21)],
                               smooth=True, segments=8, steps=3),
                 [0, 0.03, -0.11], pink, static=False, shadows=False),
        ],
    }


def carpet_template():
    return {
        "name": "Carpet", "position": [0, 0.01, 0], "scale": [2, 0.02, 1.5],
        "components": [
            renderer("box", rgb(0.85, 0.25, 0.30), tex="carpet_rug"),
            # Tall enough to reach the pet's trigger; the pet walks over it (a trigger).
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 15, 1]}},
            {"type": "AudioSource", "fields": {"clip": "scratch"}},
        ],
    }


def armchair_template():
    """A plump armchair with rolled arms and a cushion: bigger and rounder than the room's
    other seats, in a strong colour of its own (the instance's), so it reads as one to scratch."""
    c = rgb(0.30, 0.55, 0.85)
    return prop("Armchair", (0, 0, 0), 0, (0.9, 0.9, 0.85), [
        block("Base", (0.9, 0.32, 0.85), [0, 0.26, 0], c, radius=0.1),
        cushion("Seat", (0.62, 0.16, 0.68), [0, 0.48, 0.05], CREAM),
        part("Back", rounded_box(0.9, 0.62, 0.2, radius=0.1, segments=2), [0, 0.7, -0.33], c),
        part("ArmL", rounded_box(0.18, 0.34, 0.84, radius=0.09, segments=2), [-0.37, 0.56, 0.02],
             c),
        part("ArmR", rounded_box(0.18, 0.34, 0.84, radius=0.09, segments=2), [0.37, 0.56, 0.02],
             c),
        cushion("Pillow", (0.34, 0.3, 0.12), [0.1, 0.7, -0.19], SUN, rot=[-10, -10, 8]),
    ] + legs("Leg", ((-0.36, -0.33), (0.36, -0.33), (-0.36, 0.33), (0.36, 0.33)), 0.1, WALNUT,
             thick=0.07))


def dining_chair_template():
    return prop("DiningChair", (0, 0, 0), 0, (0.44, 0.48, 0.44),
                legs("Leg", ((-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18), (0.18, 0.18)), 0.44,
                     WALNUT, thick=0.045) + [
        block("Seat", (0.44, 0.05, 0.44), [0, 0.465, 0], HONEY, radius=0.02),
        cushion("Pad", (0.38, 0.06, 0.38), [0, 0.51, 0.01], rgb(1.0, 0.60, 0.58)),
        block("Rail", (0.44, 0.14, 0.04), [0, 0.92, -0.2], HONEY, radius=0.02),
        block("SlatL", (0.04, 0.38, 0.03), [-0.1, 0.68, -0.2], HONEY, radius=0.012),
        block("SlatR", (0.04, 0.38, 0.03), [0.1, 0.68, -0.2], HONEY, radius=0.012),
        block("PostL", (0.045, 0.48, 0.045), [-0.2, 0.72, -0.2], WALNUT, radius=0.015),
        block("PostR", (0.045, 0.48, 0.045), [0.2, 0.72, -0.2], WALNUT, radius=0.015),
    ])


PRESENT_BOX = UNIT_BOX
BOW_LOOP = superellipsoid(0.12, 0.08, 0.05, round=0.8, segments=8)


def present_template():
    return {
        "name": "Present", "tag": "ObjectZem",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.4}},
            {"type": "BoxCollider", "fields": {"size": [0.3, 0.25, 0.3],
                                               "center": [0, 0.125, 0]}},
            renderer(PRESENT_BOX, RED, static=False, mesh_offset=[0, 0.125, 0],
                     mesh_scale=[0.3, 0.25, 0.3]),
            {"type": "AudioSource", "fields": {"clip": "coin"}},
        ],
        "children": [
            visual("RibbonX", "box", [0, 0.125, 0], [0.31, 0.255, 0.05], GOLD, static=False),
            visual("RibbonZ", "box", [0, 0.125, 0], [0.05, 0.255, 0.31], GOLD, static=False),
            part("Bow", BOW_LOOP, [-0.05, 0.28, 0], GOLD, rot=[0, 0, 25], static=False,
                 shine=0.6, shadows=False),
            part("Bow2", BOW_LOOP, [0.05, 0.28, 0], GOLD, rot=[0, 0, -25], static=False,
                 shine=0.6, shadows=False),
        ],
    }


BAUBLE_BALL = UNIT_ROUND


def bauble_template():
    return {
        "name": "Bauble",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.05}},
            {"type": "SphereCollider", "fields": {"radius": 0.07}},
            renderer(BAUBLE_BALL, GOLD, static=False, mesh_scale=[0.14, 0.14, 0.14],
                     shininess=0.9),
            {"type": "AudioSource", "fields": {"clip": "crash"}},
        ],
        "children": [visual("Cap", "cylinder", [0, 0.075, 0], [0.03, 0.02, 0.03], GREY,
                            static=False)],
    }


TEMPLATES = {
    "vase": vase_template,
    # A vase breaks into its glaze, the white of its neck and the gold of its rim.
    "vase_shards": lambda: shards_template(
        "VaseShards", [rgb(0.35, 0.55, 0.90), rgb(0.35, 0.55, 0.90), WHITE, GOLD], 6, 0.16,
        0.07, 0.08, 1.5),
    "food_crumbs": lambda: shards_template(
        "FoodCrumbs", [rgb(0.98, 0.85, 0.60), rgb(0.85, 0.60, 0.30)], 6, 0.08, 0.08, 0.045, 1.5),
    "bauble_shards": lambda: shards_template("BaubleShards", [GOLD, GOLD, GREY], 5, 0.0, 0.045,
                                             0.035, 0.8),
    "mouse": mouse_template,
    "carpet": carpet_template,
    "armchair": armchair_template,
    "dining_chair": dining_chair_template,
    "present": present_template,
    "bauble": bauble_template,
}

# ---- Instances --------------------------------------------------------------------------------


def breakable(shards, vase, ukol=None):
    """`Destructible`: breaks into `shards` when it lands hard; a vase counts a vase, anything
    else the food mess unless `ukol` (already counted, or only scoring)."""
    f = {"fracturedPrefab": shards, "removeShards": 30, "breakSound": ["crash"], "Vaza": vase}
    if ukol is not None:
        f["ukol"] = ukol
    return {"type": "Destructible", "fields": f}


def vase(i, pos, color):
    v = instance("vase", "Vase_%d" % i, pos)
    v["components"] = [{"type": "MeshRenderer", "fields": {"color": color}}]
    v["children"] = [cue(0.75, phase=i / 6)]
    return with_game(v, [breakable("vase_shards", True)])


def food(name, pos, parts, size, rot_y=0):
    """Food for the pet to mess: a light body tagged "meal"."""
    o = {"name": name, "tag": "meal", "position": list(pos),
         "components": [
             {"type": "Rigidbody", "fields": {"mass": 0.2}},
             {"type": "BoxCollider", "fields": {"size": list(size),
                                                "center": [0, size[1] / 2, 0]}},
             {"type": "AudioSource", "fields": {"clip": "scratch"}},
         ], "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def breakable_food(entry):
    """Food that also breaks: breaking it untouched counts as food mess, touching it first
    sets `ukol`; it breaks into crumbs."""
    return with_game(entry, [breakable("food_crumbs", False, False)])


def armchair(name, pos, rot_y, color):
    a = instance("armchair", name, pos, rot_y, override={
        n: {"components": [{"type": "MeshRenderer", "fields": {"color": color}}]}
        for n in ("Base", "Back", "ArmL", "ArmR")})
    a["children"] = [cue(1.25, phase=len(name) % 7 / 7)]
    return a


def carpet(name, pos, size, color, rot_y=0, tex="carpet_rug", counts=True):
    """A rug of `size` (x, z) metres: drawn once across by `tex`, tinted by `color`, with a
    cream fringe along its two short ends and, when a quest `counts` it, its cue."""
    c = instance("carpet", name, [pos[0], 0.01, pos[1]], rot_y)
    sx, sz = size
    c["scale"] = [sx, 0.02, sz]
    c["components"] = [{"type": "MeshRenderer", "fields": {"color": color, "main_texture": tex}}]
    # Each fringe a thin soft strip at its own size: its scale undoes the rug's.
    fringe = [part("Fringe%d" % i, rounded_box(0.05, 0.012, sz, radius=0.005, segments=1),
                   [end * (0.5 + 0.025 / sx), 0, 0], CREAM)
              for i, end in enumerate((-1, 1))]
    for t in fringe:
        t["scale"] = [round(1 / sx, 5), 50, round(1 / sz, 5)]
    c["children"] = fringe + ([cue(0.55, phase=len(name) % 5 / 5, scale=(sx, 0.02, sz))]
                              if counts else [])
    return c


def mouse(name, pos, rot_y):
    m = instance("mouse", name, pos, rot_y)
    m["children"] = [cue(0.38, phase=int(name[-1]) / 3)]
    return m


def present(name, pos, rot_y, color):
    p = instance("present", name, pos, rot_y)
    p["components"] = [{"type": "MeshRenderer", "fields": {"color": color}}]
    p["children"] = [cue(0.55, phase=(len(name) + rot_y) % 9 / 9)]
    return p


def bauble(name, pos, color=GOLD):
    """A bauble that only scores when it breaks."""
    b = instance("bauble", name, pos)
    if color != GOLD:
        b["components"] = [{"type": "MeshRenderer", "fields": {"color": color}}]
    return with_game(b, [breakable("bauble_shards", False, True)])
