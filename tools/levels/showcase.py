"""The shape showcase, "showcase": one of each generated shape on a wooden floor under the
sun, seen from one camera: a vase, a lamp, a bowl, a cup, a bauble, a Christmas tree, a pot,
a picture frame, a star, a heart, a bone, a rail, a slide chute, a rounded sofa and a paw.
Not a level: no pet, no quests; it shows what the artists' shapes look like."""
from scenelib.level import Stage, lighting
from scenelib.shapes import (GOLD, RED, WHITE, extrude, lathe, rgb, rounded_box,
                             rounded_cylinder, superellipsoid, sweep, tapered_capsule, visual)

FILE = "showcase.json"

TEAL = rgb(0.30, 0.72, 0.75)
PINK = rgb(0.96, 0.55, 0.68)
CORAL = rgb(0.98, 0.50, 0.38)
MINT = rgb(0.55, 0.85, 0.65)
PINE = rgb(0.22, 0.62, 0.34)
CREAM = rgb(0.98, 0.93, 0.80)
BERRY = rgb(0.62, 0.36, 0.78)
HONEY = rgb(0.92, 0.66, 0.30)
STEEL = rgb(0.70, 0.74, 0.80)
SOFA = rgb(0.40, 0.58, 0.92)
FUR = rgb(0.93, 0.78, 0.58)
BEAN = rgb(0.95, 0.62, 0.66)

FACING = (0, 180, 0)  # flat shapes turned to the camera


def shape(name, mesh, pos, color, rot=None):
    return visual(name, mesh, pos, (1, 1, 1), color, rot=rot)


def vase():
    return shape("Vase", lathe([(0, 0), (0.12, 0), (0.2, 0.12), (0.22, 0.25), (0.12, 0.45),
                                (0.08, 0.52), (0.11, 0.6)], sharp=(1,)), (-3.4, 0, 1.2), TEAL)


def lamp():
    x, z = -2.4, 1.6
    return [
        shape("LampBase", rounded_cylinder(0.32, 0.06, radius=0.025), (x, 0.03, z), CREAM),
        shape("LampPole", sweep("circle", 0.018, path=[(0, 0.05, 0), (0, 0.95, 0)]), (x, 0, z), STEEL),
        shape("LampShade", lathe([(0.3, 0.75), (0.16, 1.1), (0.145, 1.1), (0.285, 0.75)],
                                 caps="none"), (x, 0, z), HONEY),
    ]


def bowl_and_cup():
    cup_x, cup_z = -1.0, 0.2
    return [
        shape("Bowl", lathe([(0, 0), (0.16, 0), (0.3, 0.12), (0.32, 0.14), (0.29, 0.14),
                             (0.14, 0.03), (0, 0.03)]), (-1.8, 0, 0.3), CORAL),
        shape("Cup", lathe([(0, 0), (0.09, 0), (0.1, 0.18), (0.09, 0.18), (0.08, 0.02),
                            (0, 0.02)]), (cup_x, 0, cup_z), WHITE),
        shape("CupHandle", sweep("circle", 0.014, path=[(0.09, 0.15, 0), (0.16, 0.13, 0),
                                                       (0.16, 0.06, 0), (0.09, 0.04, 0)],
                                 smooth=True), (cup_x, 0, cup_z), WHITE),
    ]


def bauble():
    x, z = -0.3, 0.4
    return [
        shape("Bauble", superellipsoid(0.3, 0.3, 0.3, round=1), (x, 0.15, z), RED),
        shape("BaubleCap", rounded_cylinder(0.08, 0.05, radius=0.01), (x, 0.31, z), GOLD),
    ]


def tree():
    return [
        shape("Tree", lathe([(0, 0), (0.09, 0), (0.09, 0.22), (0.62, 0.22), (0.36, 0.62),
                             (0.5, 0.62), (0.25, 1.02), (0.36, 1.02), (0, 1.55)]),
              (0.6, 0, 2.2), PINE),
        shape("TreeStar", extrude("star", 5, 0.13, 0.06, depth=0.04, bevel=0.01),
              (0.6, 1.62, 2.2), GOLD, rot=FACING),
    ]


def pot():
    return shape("Pot", rounded_cylinder(0.4, 0.32, radius=0.06), (1.6, 0.16, 1.6), BERRY)


def flat_things():
    return [
        shape("Wall", rounded_box(2.8, 1.7, 0.14, radius=0.05), (-1.5, 0.85, 3.55), CREAM),
        shape("Frame", extrude("frame", 0.8, 0.6, 0.09, depth=0.05, bevel=0.012, round=0.05),
              (-2.2, 1.0, 3.455), HONEY, rot=FACING),
        visual("Picture", "box", (-2.2, 1.0, 3.47), (0.64, 0.44, 0.01), MINT),
        shape("Star", extrude("star", 5, 0.32, 0.15, depth=0.08, bevel=0.015, round=0.035),
              (-0.8, 1.05, 3.44), GOLD, rot=FACING),
        shape("Heart", extrude("heart", 0.5, depth=0.1, bevel=0.025), (0.1, 0.6, 1.1), PINK,
              rot=FACING),
        shape("Bone", extrude("bone", 0.6, 0.2, depth=0.07, bevel=0.015, round=0.015),
              (-1.3, 0.035, -0.5), WHITE, rot=(90, 20, 0)),
    ]


def rail_and_chute():
    rail = [(0, 0.7, 0), (0.8, 0.7, 0), (1.3, 0.7, 0.35), (1.5, 0.7, 1.0)]
    posts = [sweep("circle", 0.02, path=[(x, 0, z), (x, 0.7, z)]) for x, _, z in rail[:1] + rail[2:]]
    chute = [(0, 1.1, 0), (0.6, 0.95, 0), (1.3, 0.4, 0), (1.9, 0.12, 0)]
    sides = [[(x, y + 0.04, z + side) for x, y, z in chute] for side in (-0.21, 0.21)]
    return [
        shape("Rail", sweep("circle", 0.03, path=rail, smooth=True), (1.2, 0, 0.5), STEEL),
        *[shape("RailPost%d" % i, p, (1.2, 0, 0.5), STEEL) for i, p in enumerate(posts)],
        shape("Chute", sweep("rounded_rect", 0.44, 0.04, 0.02, path=chute, smooth=True, steps=8),
              (-4.6, 0, 2.6), CORAL),
        *[shape("ChuteSide%d" % i, sweep("circle", 0.025, path=p, smooth=True, steps=8),
                (-4.6, 0, 2.6), GOLD) for i, p in enumerate(sides)],
        shape("Ladder", rounded_box(0.06, 1.1, 0.5, radius=0.02), (-4.63, 0.55, 2.6), HONEY),
    ]


def sofa():
    x, z = 3.0, 2.6
    return [
        shape("SofaSeat", rounded_box(1.6, 0.32, 0.8, radius=0.1), (x, 0.2, z), SOFA),
        shape("SofaBack", rounded_box(1.6, 0.55, 0.22, radius=0.1), (x, 0.55, z + 0.32), SOFA),
        shape("SofaArmL", rounded_box(0.22, 0.5, 0.84, radius=0.1), (x - 0.82, 0.35, z), SOFA),
        shape("SofaArmR", rounded_box(0.22, 0.5, 0.84, radius=0.1), (x + 0.82, 0.35, z), SOFA),
        shape("Cushion", superellipsoid(0.66, 0.16, 0.6, round=0.35), (x - 0.36, 0.42, z - 0.05), CREAM),
        shape("Cushion2", superellipsoid(0.66, 0.16, 0.6, round=0.35), (x + 0.36, 0.42, z - 0.05), CREAM),
    ]


def paw():
    x, z = 3.3, 0.2
    toes = [(-0.1, 0.13), (-0.035, 0.17), (0.035, 0.17), (0.1, 0.13)]
    return [
        shape("PawLeg", tapered_capsule(0.55, 0.11, 0.08), (x, 0.36, z + 0.05), FUR),
        shape("PawFoot", superellipsoid(0.3, 0.14, 0.36, round=0.7), (x, 0.07, z), FUR),
        *[shape("PawToe%d" % i, superellipsoid(0.07, 0.05, 0.07, round=0.9), (x + tx, 0.05, z - tz),
                BEAN) for i, (tx, tz) in enumerate(toes)],
    ]


def objects(game, render):
    floor = visual("Floor", "plane", (0, 0, 1.5), (10, 1, 7), rgb(0.95, 0.88, 0.74), tex="wood")
    floor["components"][0]["fields"].update({"tiling_u": 5, "tiling_v": 3.5})
    out = [floor, vase(), *lamp(), *bowl_and_cup(), *bauble(), *tree(), pot(), *flat_things(),
           *rail_and_chute(), *sofa(), *paw()]
    if render:
        out += lighting((50, -35, 0), rgb(0.80, 0.88, 1.0), rgb(0.55, 0.48, 0.40))
        out.append({"name": "Camera", "position": [0, 2.5, -3.6], "rotation": [24, 0, 0],
                    "components": [{"type": "Camera", "fields": {
                        "field_of_view": 50, "clear_color": rgb(0.72, 0.86, 1.0)}}]})
    return out


def level():
    return Stage("The shape showcase: one of each generated shape.", objects)
