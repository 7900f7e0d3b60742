"""The Christmas room's furniture, soft and bright: the tree of stacked cones with its baubles
and a glowing star, the brick fireplace with stockings and a fire, the snowman and the string
of lights along the wall."""
import math

from .shapes import (GOLD, RED, SKY, WHITE, extrude, group, lathe, prop, rgb, superellipsoid,
                     tapered_capsule, visual)
from .soft import CREAM, INK, LEAF, PINE, SEG, SNOW, SUN, WALNUT, block, disc, part

O = (0, 0, 0)
PINK = rgb(0.98, 0.52, 0.80)
BAUBLE = superellipsoid(0.12, 0.12, 0.12, round=1, segments=10)


def _christmas_tree():
    greens = [PINE, rgb(0.22, 0.64, 0.34), rgb(0.28, 0.72, 0.38)]
    tiers = []
    for i in range(3):
        r, y = 0.9 - 0.24 * i, 0.42 + 0.55 * i
        # A cone with a soft, slightly drooping rim.
        tiers.append(part("Tier%d" % i, lathe([(0, 0), (r * 0.8, 0.02), (r, 0.1),
                                               (r * 0.93, 0.16), (0, 0.9)], segments=SEG),
                          [0, y, 0], greens[i]))
    colours = [RED, SUN, SKY, PINK, WHITE]
    baubles = []
    for i in range(15):
        tier = i % 3
        ang = i * 2.4
        r = (0.9 - 0.24 * tier) * 0.86
        y = 0.42 + 0.55 * tier + 0.14
        baubles.append(part("Light%d" % i, BAUBLE, [round(r * math.cos(ang), 3), round(y, 3),
                                                    round(r * math.sin(ang), 3)],
                            colours[i % len(colours)], shine=0.8, glow=0.25))
    star = part("Star", extrude("star", 5, 0.2, 0.09, depth=0.06, bevel=0.015), [0, 2.32, 0],
                SUN, glow=0.8, shine=0.6)
    return prop("ChristmasTree", O, 0, (0.9, 2.4, 0.9), [
        part("Pot", lathe([(0, 0), (0.2, 0), (0.26, 0.3), (0.29, 0.3), (0.29, 0.34), (0, 0.34)],
                          segments=SEG, sharp=(3,)), [0, 0, 0], RED, shine=0.4),
        disc("Trunk", 0.18, 0.2, [0, 0.42, 0], WALNUT),
    ] + tiers + [star] + baubles)


def _fireplace():
    brick = part("Body", "box", [0, 0.62, 0], rgb(0.95, 0.70, 0.62), tex="brick",
                 tiling=(2, 1.3))
    brick["scale"] = [2.0, 1.24, 0.6]
    flames = {"name": "Flames", "position": [0, 0.12, 0.22], "components": [
        {"type": "ParticleSystem", "fields": {"preset": "flames", "rate": 14, "max_particles": 24,
                                              "emit_radius": 0.18, "size_start": 0.22}}]}
    return prop("Fireplace", O, 0, (2.0, 1.36, 0.6), [
        brick,
        block("Mantel", (2.2, 0.1, 0.7), [0, 1.31, 0.05], CREAM, radius=0.03),
        part("Hearth", extrude("points", depth=0.04, points=[(-0.5, 0), (0.5, 0), (0.5, 0.5),
                                                             (0.3, 0.7), (-0.3, 0.7),
                                                             (-0.5, 0.5)]),
             [0, 0.05, 0.29], INK),
        block("Step", (1.3, 0.06, 0.3), [0, 0.03, 0.42], CREAM, radius=0.02),
        part("Log", tapered_capsule(0.6, 0.06, 0.06, segments=8), [0, 0.12, 0.26], WALNUT,
             rot=[0, 0, 90]),
        part("Fire", lathe([(0, 0), (0.16, 0.05), (0.1, 0.22), (0, 0.4)], segments=8),
             [0, 0.1, 0.26], rgb(1.0, 0.58, 0.16), glow=1.0, shadows=False),
        part("FireCore", lathe([(0, 0), (0.09, 0.04), (0.05, 0.16), (0, 0.26)], segments=8),
             [0, 0.1, 0.3], rgb(1.0, 0.90, 0.40), glow=1.0, shadows=False),
        flames,
    ] + [part("Stocking%d" % i, tapered_capsule(0.36, 0.06, 0.075, segments=8),
              [-0.7 + 0.7 * i, 1.06, 0.36], [RED, LEAF, RED][i]) for i in range(3)]
      + [block("Cuff%d" % i, (0.17, 0.06, 0.1), [-0.7 + 0.7 * i, 1.24, 0.36], SNOW, radius=0.02)
         for i in range(3)])


def _snowman():
    ball = lambda d: superellipsoid(d, d, d, round=1, segments=14)  # noqa: E731
    return group("Snowman", [
        part("Bottom", ball(0.6), [0, 0.3, 0], SNOW, shine=0.3),
        part("Middle", ball(0.42), [0, 0.75, 0], SNOW, shine=0.3),
        part("Head", ball(0.3), [0, 1.08, 0], SNOW, shine=0.3),
        part("Carrot", tapered_capsule(0.18, 0.03, 0.008, segments=8), [0, 1.08, 0.2],
             rgb(1.0, 0.55, 0.1), rot=[90, 0, 0]),
        part("EyeL", ball(0.04), [-0.06, 1.13, 0.13], INK),
        part("EyeR", ball(0.04), [0.06, 1.13, 0.13], INK),
        visual("Scarf", "torus", [0, 0.94, 0], [0.4, 0.1, 0.4], RED),
        disc("Brim", 0.34, 0.03, [0, 1.21, 0], INK),
        disc("Hat", 0.22, 0.2, [0, 1.32, 0], INK),
    ])


FURNITURE = {"christmas_tree": _christmas_tree, "fireplace": _fireplace, "snowman": _snowman}


def string_lights(count, x0, step, y, z):
    """Glowing bulbs in a row along the top of a wall, every other one a little lower."""
    colours = [RED, GOLD, SKY, LEAF, PINK]
    bulb = superellipsoid(0.1, 0.13, 0.1, round=1, segments=8)
    return group("StringLights", [
        part("Bulb%d" % i, bulb, [x0 + i * step, y - 0.08 * (i % 2), z], colours[i % 5],
             glow=0.7, shadows=False) for i in range(count)])

