"""The props the pet's quests count and the templates they are made from: vases (and their
shards), mice, carpets, armchairs, dining chairs, presents, baubles, food; each instance helper
carries the game layer's components that make it break or count.

Names and tags the pet reacts to: carpets are named "carpet...", mice "GIANT...", armchairs
"armchair..."; food is tagged "meal", floors "podlaha"; presents "ObjectZem" (score on the
first bump). Vases break when they land at more than 3 m/s, so they stand at 0.8 m or higher.
The mice walk their circles by the animator's root motion on a kinematic body: no physics
pushes them, so each circle stays clear of walls and furniture."""
import math

from .shapes import (DARK_WOOD, GOLD, GREY, LIGHT_WOOD, RED, WHITE, WOOD, group, instance,
                     prop, renderer, rgb, visual, with_game)


def vase_template():
    return {
        "name": "Vase",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.3}},
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.36, 0.2], "center": [0, 0.18, 0]}},
            renderer("sphere", rgb(0.35, 0.55, 0.90), static=False,
                     mesh_offset=[0, 0.13, 0], mesh_scale=[0.22, 0.25, 0.22]),
            {"type": "AudioSource", "fields": {"clip": "crash"}},
        ],
        "children": [
            visual("Neck", "cylinder", [0, 0.29, 0], [0.09, 0.12, 0.09], WHITE, static=False),
            visual("Rim", "torus", [0, 0.35, 0], [0.13, 0.04, 0.13], GOLD, static=False),
            visual("Flower", "sphere", [0, 0.42, 0], [0.09, 0.09, 0.09], rgb(0.95, 0.45, 0.70),
                   static=False),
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


def mouse_template():
    grey = rgb(0.62, 0.60, 0.62)
    pink = rgb(0.98, 0.70, 0.75)
    return {
        "name": "Mouse",
        "components": [
            # Kinematic: the animator's root motion walks it, nothing pushes it.
            {"type": "Rigidbody", "fields": {"mass": 0.05, "is_kinematic": True,
                                             "use_gravity": False}},
            {"type": "BoxCollider", "fields": {"size": [0.14, 0.12, 0.26],
                                               "center": [0, 0.06, 0]}},
            renderer("sphere", grey, static=False, mesh_offset=[0, 0.06, 0],
                     mesh_scale=[0.12, 0.1, 0.2]),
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
                visual("Snout", "sphere", [0, 0, 0.04], [0.07, 0.06, 0.08], grey, static=False),
                visual("Nose", "sphere", [0, 0, 0.085], [0.02, 0.02, 0.02], pink, static=False),
                visual("EarL", "cylinder", [-0.035, 0.04, 0], [0.05, 0.01, 0.05], pink,
                       rot=[90, 0, 0], static=False),
                visual("EarR", "cylinder", [0.035, 0.04, 0], [0.05, 0.01, 0.05], pink,
                       rot=[90, 0, 0], static=False),
            ], (0, 0.07, 0.09)),
            visual("Tail", "cylinder", [0, 0.04, -0.17], [0.012, 0.16, 0.012], pink,
                   rot=[-80, 0, 0], static=False),
        ],
    }


def carpet_template():
    return {
        "name": "Carpet", "position": [0, 0.01, 0], "scale": [2, 0.02, 1.5],
        "components": [
            renderer("box", rgb(0.85, 0.25, 0.30), tex="carpet"),
            # Tall enough to reach the pet's trigger; the pet walks over it (a trigger).
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 15, 1]}},
            {"type": "AudioSource", "fields": {"clip": "scratch"}},
        ],
    }


def armchair_template():
    c = rgb(0.30, 0.55, 0.85)
    legs = [visual("Leg%d" % i, "cylinder", [x, 0.05, z], [0.06, 0.1, 0.06], DARK_WOOD)
            for i, (x, z) in enumerate(((-0.36, -0.33), (0.36, -0.33), (-0.36, 0.33),
                                        (0.36, 0.33)))]
    return prop("Armchair", (0, 0, 0), 0, (0.9, 0.9, 0.85), [
        visual("Base", "box", [0, 0.25, 0], [0.9, 0.3, 0.85], c),
        visual("Seat", "box", [0, 0.45, 0.05], [0.66, 0.1, 0.7], rgb(0.95, 0.95, 0.85)),
        visual("Back", "box", [0, 0.65, -0.34], [0.9, 0.5, 0.17], c),
        visual("ArmL", "box", [-0.38, 0.55, 0.02], [0.14, 0.3, 0.8], c),
        visual("ArmR", "box", [0.38, 0.55, 0.02], [0.14, 0.3, 0.8], c),
    ] + legs)


def dining_chair_template():
    legs = [visual("Leg%d" % i, "box", [x, 0.22, z], [0.04, 0.44, 0.04], WOOD)
            for i, (x, z) in enumerate(((-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18),
                                        (0.18, 0.18)))]
    return prop("DiningChair", (0, 0, 0), 0, (0.44, 0.48, 0.44), legs + [
        visual("Seat", "box", [0, 0.46, 0], [0.44, 0.04, 0.44], LIGHT_WOOD),
        visual("Back", "box", [0, 0.75, -0.2], [0.44, 0.55, 0.04], WOOD),
    ])


def present_template():
    return {
        "name": "Present", "tag": "ObjectZem",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.4}},
            {"type": "BoxCollider", "fields": {"size": [0.3, 0.25, 0.3],
                                               "center": [0, 0.125, 0]}},
            renderer("box", RED, static=False, mesh_offset=[0, 0.125, 0],
                     mesh_scale=[0.3, 0.25, 0.3]),
            {"type": "AudioSource", "fields": {"clip": "coin"}},
        ],
        "children": [
            visual("RibbonX", "box", [0, 0.125, 0], [0.31, 0.255, 0.05], GOLD, static=False),
            visual("RibbonZ", "box", [0, 0.125, 0], [0.05, 0.255, 0.31], GOLD, static=False),
            visual("Bow", "torus", [0, 0.27, 0], [0.12, 0.05, 0.12], GOLD, rot=[90, 0, 0],
                   static=False),
        ],
    }


def bauble_template():
    return {
        "name": "Bauble",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.05}},
            {"type": "SphereCollider", "fields": {"radius": 0.07}},
            renderer("sphere", GOLD, static=False, mesh_scale=[0.14, 0.14, 0.14]),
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
    v["components"] = [renderer("sphere", color, static=False,
                                mesh_offset=[0, 0.13, 0], mesh_scale=[0.22, 0.25, 0.22])]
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
    return instance("armchair", name, pos, rot_y, override={
        n: {"components": [renderer("box", color)]} for n in ("Base", "Back", "ArmL", "ArmR")})


def carpet(name, pos, size, color, rot_y=0):
    c = instance("carpet", name, [pos[0], 0.01, pos[1]], rot_y)
    c["scale"] = [size[0], 0.02, size[1]]
    c["components"] = [renderer("box", color, tex="carpet")]
    return c


def mouse(name, pos, rot_y):
    return instance("mouse", name, pos, rot_y)


def present(name, pos, rot_y, color):
    p = instance("present", name, pos, rot_y)
    p["components"] = [renderer("box", color, static=False, mesh_offset=[0, 0.125, 0],
                                mesh_scale=[0.3, 0.25, 0.3])]
    return p


def bauble(name, pos):
    """A bauble that only scores when it breaks."""
    return with_game(instance("bauble", name, pos), [breakable("bauble_shards", False, True)])
