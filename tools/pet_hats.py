"""The puppy's seventeen hats for tools/make_pet_template.py (entry 0 "nothing worn"), each its
own shape: party hat, top hat, beanie, cap, bow, Santa hat, crown, cowboy hat, chef's hat,
wizard's hat, propeller beanie, flower crown, horned helmet, bowler, mortarboard, bee antennae
and bunny ears."""
import math

from pet_parts import (BLUE, BROWN, GOLD, GREEN, INK, ORANGE, PINK, PURPLE, RED, SAND, SHINY,
                       SILVER, SKY, WHITE, YELLOW, ball, col, empty, group, part, rbox, rcyl,
                       ring)
from scenelib.shapes import extrude, lathe, superellipsoid, sweep, tapered_capsule

# ---- Hats: the group's origin is on the crown (the head's top, a little forward of its
# middle); a hat's rim is about 0.2 m across there and reaches down over the skull.

def _party(c):
    return [part("Cone", lathe([(0.085, 0), (0.075, 0.02), (0, 0.2)], segments=20), (0, -0.01, 0), c),
            part("Rim", sweep("circle", 0.012, path=ring(0.083, 0), loop=True, segments=8),
                 (0, -0.005, 0), col(YELLOW)),
            part("Pompon", ball(0.05, 0.9), (0, 0.2, 0), col(WHITE))]


def _top_hat(c):
    return [part("Brim", rcyl(0.24, 0.014, radius=0.006, segments=24), (0, 0.0, 0),
                 col(INK), shine=0.3),
            part("Crown", rcyl(0.15, 0.15, radius=0.012, segments=20), (0, 0.08, 0),
                 col(INK), shine=0.3),
            part("Band", rcyl(0.154, 0.03, radius=0.004, segments=20), (0, 0.025, 0), c)]


def _beanie(c):
    return [part("Dome", lathe([(0.14, -0.03), (0.14, 0.01), (0.11, 0.07), (0.06, 0.1), (0, 0.11)],
                               segments=20, caps="none"), (0, 0, 0), c),
            part("Cuff", rcyl(0.29, 0.04, radius=0.018, segments=20), (0, -0.03, 0),
                 col(WHITE)),
            part("Bobble", ball(0.07, 0.8), (0, 0.115, 0), col(WHITE))]


def _cap(c):
    return [part("Dome", lathe([(0.125, -0.01), (0.12, 0.03), (0.08, 0.075), (0, 0.09)],
                               segments=20, caps="none"), (0, 0, 0), c),
            part("Peak", superellipsoid(0.2, 0.016, 0.13, round=0.4, segments=16),
                 (0, 0.0, 0.12), c, rot=(-8, 0, 0)),
            part("Button", ball(0.025), (0, 0.09, 0), col(WHITE))]


def _bow(c):
    loop = extrude("heart", 0.09, depth=0.03, bevel=0.008)
    return [part("LoopL", loop, (-0.045, 0.03, 0.03), c, rot=(0, 0, 90)),
            part("LoopR", loop, (0.045, 0.03, 0.03), c, rot=(0, 0, -90)),
            part("Knot", ball(0.04, 0.8), (0, 0.03, 0.035), col(PINK))]


def _santa(c):
    return [part("Hat", lathe([(0.12, 0), (0.09, 0.08), (0.04, 0.15), (0, 0.2)], segments=20),
                 (0, 0, -0.01), col(RED), rot=(-28, 0, 0)),
            part("Fur", sweep("circle", 0.024, path=ring(0.12, 0), loop=True, segments=10),
                 (0, 0.0, -0.01), col(WHITE), rot=(-28, 0, 0)),
            part("Pompon", ball(0.06, 0.8), (0, 0.17, -0.11), col(WHITE))]


def _crown(c):
    spikes = [part("Point%d" % k, "cone", (0.075 * math.cos(a), 0.07, 0.075 * math.sin(a)),
                   GOLD, scale=(0.035, 0.05, 0.035), shine=SHINY)
              for k, a in enumerate([2 * math.pi * k / 5 + math.pi / 2 for k in range(5)])]
    return [part("Ring", lathe([(0.09, 0), (0.085, 0.05)], segments=20, caps="none"), (0, 0, 0),
                 GOLD, shine=SHINY)] + spikes + [
            part("Gem", ball(0.03), (0, 0.025, 0.088), c, shine=SHINY)]


def _cowboy(c):
    return [part("Brim", lathe([(0.2, 0.035), (0.17, 0.01), (0.1, 0.0), (0, 0)], segments=24),
                 (0, 0, 0), col(BROWN)),
            part("Crown", superellipsoid(0.16, 0.11, 0.18, round=0.35, segments=16), (0, 0.05, 0),
                 col(BROWN)),
            part("Band", rcyl(0.165, 0.022, radius=0.005, segments=16), (0, 0.015, 0), c)]


def _chef(c):
    return [part("Band", rcyl(0.17, 0.07, radius=0.01, segments=20), (0, 0.03, 0),
                 col(WHITE)),
            part("Puff", superellipsoid(0.24, 0.11, 0.24, round=0.9, segments=16), (0, 0.11, 0),
                 col(WHITE)),
            part("Stripe", rcyl(0.174, 0.012, radius=0.004, segments=20), (0, 0.01, 0), c)]


def _wizard(c):
    return [part("Brim", rcyl(0.27, 0.012, radius=0.005, segments=24), (0, 0, 0), c),
            part("Cone", lathe([(0.085, 0), (0.06, 0.1), (0.02, 0.22), (0, 0.26)], segments=20),
                 (0, 0, 0), c, rot=(-10, 0, 0)),
            part("Star", extrude("star", 5, 0.035, 0.016, depth=0.01), (0, 0.07, 0.068), GOLD,
                 rot=(-22, 0, 0), shine=SHINY)]


def _propeller(c):
    blade = rbox(0.16, 0.006, 0.03, radius=0.003)
    return [part("Dome", lathe([(0.13, -0.02), (0.12, 0.03), (0.07, 0.08), (0, 0.095)],
                               segments=20, caps="none"), (0, 0, 0), c),
            part("Stick", rcyl(0.012, 0.05, radius=0.004, segments=8), (0, 0.115, 0),
                 col(INK)),
            part("BladeA", blade, (0, 0.142, 0), col(YELLOW), rot=(0, 30, 0)),
            part("BladeB", blade, (0, 0.142, 0), col(SKY), rot=(0, 120, 0))]


def _flowers(c):
    flower = extrude("star", 5, 0.042, 0.024, depth=0.014, round=0.012)
    return [part("Wreath", sweep("circle", 0.013, path=ring(0.102, 0), loop=True, segments=8),
                 (0, 0.005, 0), col(GREEN))] + [
        part("Flower%d" % k, flower, (0.1 * math.sin(a), 0.03, 0.1 * math.cos(a)),
             c if k % 2 == 0 else col(WHITE), rot=(-35, math.degrees(a), 0),
             children=[part("Middle", ball(0.022), (0, 0, 0.01), col(YELLOW))])
        for k, a in enumerate([math.radians(d) for d in (-150, -75, 0, 75, 150)])]


def _viking(c):
    horn = tapered_capsule(0.14, 0.025, 0.008, segments=10)
    return [part("Helmet", lathe([(0.135, -0.02), (0.13, 0.03), (0.08, 0.085), (0, 0.1)],
                                 segments=20, caps="none"), (0, 0, 0), SILVER, shine=SHINY),
            part("Rim", sweep("circle", 0.014, path=ring(0.134, 0), loop=True, segments=8),
                 (0, -0.02, 0), c),
            part("HornL", horn, (-0.13, 0.07, 0), col(SAND), rot=(0, 0, 50)),
            part("HornR", horn, (0.13, 0.07, 0), col(SAND), rot=(0, 0, -50))]


def _bowler(c):
    return [part("Dome", superellipsoid(0.17, 0.14, 0.17, round=0.95, segments=16), (0, 0.035, 0),
                 c, shine=0.2),
            part("Brim", lathe([(0.12, 0.02), (0.11, 0.0), (0, 0)], segments=24), (0, -0.005, 0),
                 c, shine=0.2),
            part("Band", rcyl(0.172, 0.02, radius=0.005, segments=16), (0, 0.012, 0),
                 col(INK))]


def _mortarboard(c):
    return [part("Cap", rcyl(0.17, 0.05, radius=0.01, segments=20), (0, 0.02, 0),
                 col(INK)),
            part("Board", rbox(0.24, 0.012, 0.24, radius=0.004), (0, 0.05, 0), col(INK),
                 rot=(0, 45, 0)),
            part("Tassel", sweep("circle", 0.006, path=[(0, 0.058, 0), (0.1, 0.058, 0.0),
                                                      (0.14, 0.02, 0.0)], segments=8), (0, 0, 0),
                 c),
            part("Tuft", ball(0.024, 0.7), (0.14, 0.012, 0), c)]


def _bee(c):
    band = sweep("rounded_rect", 0.02, 0.008, 0.003,
                 path=[(-0.145, -0.06, 0), (-0.11, 0.02, 0), (0, 0.05, 0), (0.11, 0.02, 0),
                       (0.145, -0.06, 0)], smooth=True, segments=8)
    feeler = sweep("circle", 0.005, path=[(0, 0, 0), (0.01, 0.06, 0.01), (0.04, 0.1, 0.03)],
                   smooth=True, segments=8, steps=4)
    return [part("Band", band, (0, 0, 0), col(INK)),
            part("FeelerL", feeler, (-0.04, 0.04, 0), col(INK), rot=(0, 180, 0),
                 children=[part("Ball", ball(0.035), (0.04, 0.1, 0.03), c)]),
            part("FeelerR", feeler, (0.04, 0.04, 0), col(INK),
                 children=[part("Ball", ball(0.035), (0.04, 0.1, 0.03), c)])]


def _bunny(c):
    ear = superellipsoid(0.05, 0.17, 0.02, round=0.9, segments=12)
    inner = superellipsoid(0.028, 0.12, 0.01, round=0.9, segments=10)
    band = sweep("rounded_rect", 0.02, 0.008, 0.003,
                 path=[(-0.145, -0.06, 0), (-0.11, 0.02, 0), (0, 0.05, 0), (0.11, 0.02, 0),
                       (0.145, -0.06, 0)], smooth=True, segments=8)
    return [part("Band", band, (0, 0, 0), col(WHITE))] + [
        part("Ear" + n, ear, (x, 0.12, 0), col(WHITE), rot=(0, 0, r),
             children=[part("Inner", inner, (0, 0, 0.008), c)])
        for n, x, r in (("L", -0.04, 12), ("R", 0.04, -12))]


HATS = [_party, _top_hat, _beanie, _cap, _bow, _santa, _crown, _cowboy, _chef, _wizard,
        _propeller, _flowers, _viking, _bowler, _mortarboard, _bee, _bunny]
HAT_COLOURS = [PURPLE, RED, SKY, BLUE, PINK, RED, RED, ORANGE, RED, BLUE, GREEN, PINK, RED,
               GREEN, YELLOW, YELLOW, PINK]


def hat(i):
    if i == 0:
        return empty("Hat0")
    return group("Hat%d" % i, HATS[i - 1](col(HAT_COLOURS[i - 1])), active=False)
