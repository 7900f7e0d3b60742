"""The garden, "dum1MPZahrada": a sunny lawn behind the first house, fenced in, with four
coloured slides, a carousel, trampolines, a paddling pool with its balls, balloons on strings,
nineteen things to eat on picnic blankets and the patio, a skateboard, garden furniture and
flower pots on the patio wall.

     z = 13 +-------------------------- fence ---------------------------+
            |         sandpit (dead zone)   Zelena                     |
            |   Zluta        Oranzova       (340)     picnic  carousel |
            |   (0, straight) (0, turns left)                  (10, 9) |
            |                         Modra (60, turns right)          |
            | pool (-12, -9.5)   balloons along the fence and about    |
            |                    little picnic    trampolines          |
            |                        start (0, -8)      wall with pots |
            |        patio: table, chairs, food, skateboard            |
     z = -13+---------------- the house's back wall -------------------+
         x = -16                                                 x = 16
"""
from scenelib import furniture as f
from scenelib.garden import (BRIGHT, LAWN, ball, balloon, bush, carousel, fence, flat, flower_bed,
                             flower_pot, garden_chair, garden_table, lawn, picnic_blanket, pool,
                             rbox, sandpit, shaped, skateboard, slide, trampoline, tree,
                             watering_can)
from scenelib.interface import PANEL_W, ROW_W, panel_height
from scenelib.level import Level
from scenelib.shapes import group, rgb, solid, visual

FILE = "dum1MPZahrada.json"
X0, X1, Z0, Z1 = -16, 16, -13, 13
POOL = (-14, -10, -11.5, -7.5)  # the pool's hole in the lawn (x0, x1, z0, z1)
POOL_CENTRE = (-12, -9.5)
ROW_EXTRA = 40  # reference pixels the quest rows and their panel are wider than a house's

# name, where the ramp starts, heading (degrees), platform height and chute length (m), turn:
# each faces the way its ride needs, and drops and turns as the pet's slide of its colour does.
SLIDES = [("Zluta_skluzavka", (-12, 0, -4.5), 0, 2.4, 6.4, 0),
          ("Oranzova_skluzavka", (-3.5, 0, -4.5), 0, 2.4, 6.0, -1),
          ("Modra_skluzavka", (2.5, 0, -2.5), 60, 2.1, 5.4, 1),
          ("Zelena_skluzavka", (0.5, 0, 1.5), 340, 1.6, 4.0, 0)]
# Trampolines: three pads that count, one more that only bounces.
TRAMPOLINES = [((6.5, 0, -6.5), "Arch27_066_21"), ((10, 0, -6.8), "Arch27_066_21"),
               ((13.3, 0, -6.0), "Arch27_066_21"), ((4.5, 0, -7.8), "TrampolinePad")]
# The pool's balls wait on the lawn around it, each 2.9 m from its middle.
POOL_BALLS = [(POOL_CENTRE[0] + dx, POOL_CENTRE[1] + dz) for dx, dz in
              ((2.9, 0), (2.05, 2.05), (0, 2.9), (-2.05, 2.05), (-2.9, 0.4), (2.6, -1.3))]
BALLOONS = ([(x, 11.6) for x in (-8.5, -5.5, -2.5, 0.5, 3.5, 6.5)] +
            [(-14.8, z) for z in (-3.5, 0.5, 3.5, 6.5)] +
            [(14.8, z) for z in (0.5, 3.5)] + [(-4.5, -7), (2.5, -4.5), (6.0, -3.5)])
# Nineteen foods, low enough for the pet's nose: seven on the picnic blanket, six on the
# patio, six on the little blanket, a metre or more apart so that reaching one never pushes
# another away.
FOODS = ["cookies", "bread", "cheese", "bowl", "treats"]
FOOD_SPOTS = ([(6.2 + 1.0 * i, 5.8) for i in range(4)] + [(6.7 + 1.0 * i, 7.0) for i in range(3)] +
              [(-5.5 + 1.4 * i, -10.6) for i in range(6)] +
              [(-2.0 + 1.1 * i, -5.6) for i in range(3)] +
              [(-1.45 + 1.1 * i, -4.6) for i in range(3)])


def house_back():
    """The back of the first house along the open south side, with its door and windows."""
    wall = rgb(0.99, 0.88, 0.66)
    out = [solid("HouseWall", [0, 1.6, Z0 - 0.15], [2 * X1 + 0.4, 3.2, 0.3], wall),
           visual("Roof", rbox(2 * X1 + 1.2, 0.3, 1.6, radius=0.1), [0, 3.3, Z0 - 0.5],
                  [1, 1, 1], rgb(0.85, 0.35, 0.30)),
           visual("BackDoor", rbox(1.0, 2.0, 0.06, radius=0.04), [0, 1.0, Z0 + 0.02],
                  [1, 1, 1], rgb(0.40, 0.62, 0.90))]
    for i, x in enumerate((-9, -5, 5, 9)):
        out.append(visual("Window%d" % i, rbox(1.4, 1.0, 0.05, radius=0.05),
                          [x, 1.7, Z0 + 0.02], [1, 1, 1], rgb(0.75, 0.90, 1.0)))
        out.append(visual("WindowBox%d" % i, rbox(1.5, 0.18, 0.2, radius=0.04),
                          [x, 1.15, Z0 + 0.1], [1, 1, 1], BRIGHT[i]))
    return group("HouseBack", out)


def patio():
    """Paving by the house, a low wall with flower pots on it, the table and its chairs."""
    out = [flat(visual("Paving", rbox(14, 0.03, 3.6, radius=0.01), [0, 0.015, -11.2],
                       [1, 1, 1], rgb(0.88, 0.84, 0.78), tex="tiles")),
           solid("PatioWall", [9.5, 0.35, -9.6], [3.0, 0.7, 0.4], rgb(0.90, 0.72, 0.55)),
           # A pot knocked off lands hard on these stones, not on the lawn: what a hard hit
           # meets loses its tag, and the lawn's tag is what ends a trampoline's bounce.
           shaped("WallPaving", [9.5, 0.015, -9.6], rbox(4.2, 0.03, 2.0, radius=0.01),
                  rgb(0.86, 0.80, 0.72), [4.2, 0.03, 2.0])]
    out += [flower_pot("FlowerPot_%d" % (i + 1), (8.4 + 0.75 * i, 0.71, -9.6), BRIGHT[i + 2])
            for i in range(4)]
    out += [garden_table("PatioTable", (3.5, 0.03, -11.0)),
            garden_chair("PatioChair_1", (2.6, 0.03, -11.0), 90, BRIGHT[0]),
            garden_chair("PatioChair_2", (4.4, 0.03, -11.0), -90, BRIGHT[2]),
            garden_chair("PatioChair_3", (3.5, 0.03, -11.9), 0, BRIGHT[4]),
            watering_can("WateringCan", (-7.6, 0, -12.4), 30),
            skateboard((8.0, 0.08, -11.0), 90)]
    return group("Patio", out)


def bounds():
    """Invisible walls over the fence and the house's back, well above any bounce: a trampoline
    throws the pet higher than the fence, and it flew over it and off the end of the world.
    Each takes in the fence (or the wall) below it, so that nothing lands on top of that."""
    t, h = 0.4, 30.0
    walls = [("BoundN", [0, h / 2, Z1 + 0.1], [2 * X1 + 2, h, t]),
             ("BoundS", [0, h / 2, Z0 - 0.15], [2 * X1 + 2, h, t]),
             ("BoundW", [X0 - 0.1, h / 2, 0], [t, h, 2 * Z1 + 2]),
             ("BoundE", [X1 + 0.1, h / 2, 0], [t, h, 2 * Z1 + 2])]
    return group("Bounds", [{"name": n, "position": p, "components": [
        {"type": "BoxCollider", "fields": {"size": size}}]} for n, p, size in walls])


def planting():
    out = [tree("Tree_1", (-14, 0, 11)), tree("Tree_2", (14, 0, 11.2), 1.1),
           tree("Tree_3", (14.2, 0, -11), 0.9), tree("Tree_4", (-8.9, 0, -12.2))]
    out += [bush("Bush_%d" % i, (x, 0, z), 1.0, flowers=BRIGHT[i % 7] if i % 2 else None)
            for i, (x, z) in enumerate(((-15, 9), (-15, -1.5), (-15, -6), (15, -1), (15, 6),
                                        (11, 12.2), (-11, 12.2), (-0.5, 12.2)))]
    out += [flower_bed("FlowerBed_1", (-3.5, 0, -9.0), (3.0, 0.8), BRIGHT),
            flower_bed("FlowerBed_2", (14.9, 0, 8.5), (0.8, 2.4), BRIGHT[2:])]
    return group("Planting", out)


def rides():
    slides, balls = [], []
    for name, pos, heading, top, run, turn in SLIDES:
        s, b = slide(name, pos, heading, top, run, turn)
        slides.append(s)
        balls.append(b)
    tramps = [trampoline("Trampoline_%d" % (i + 1), pad, pos, BRIGHT[(2 * i) % 7])
              for i, (pos, pad) in enumerate(TRAMPOLINES)]
    return [group("Slides", slides), carousel((10, 0, 9)), group("Trampolines", tramps),
            # Clear of every slide's run-out: a pet that keeps running off a slide is paid.
            sandpit((-7.5, 0, 9.3), (2.6, 2.0)),
            group("Balls", balls + [ball("Ball_Pool_%d" % (i + 1), (x, 0.19, z), BRIGHT[i])
                                    for i, (x, z) in enumerate(POOL_BALLS)])]


def balloons():
    return group("Balloons", [balloon(i + 1, (x, 0, z), BRIGHT[i % 7])
                              for i, (x, z) in enumerate(BALLOONS)])


def picnic():
    out = [picnic_blanket("PicnicBlanket", (7.7, 6.4), (4.0, 2.2), rgb(0.95, 0.40, 0.40)),
           picnic_blanket("LittleBlanket", (-0.9, -5.2), (2.4, 2.0), rgb(0.40, 0.60, 0.95))]
    for i, (x, z) in enumerate(FOOD_SPOTS):
        item = f.food_item(FOODS[i % len(FOODS)], (x, 0.02, z))
        item["name"] = "Food_%d" % (i + 1)
        out.append(item)
    return group("Picnic", out)


def level():
    shell = lawn((2 * X1 + 8, 2 * Z1 + 8), POOL, LAWN)
    return Level("dum1MPZahrada",
                 "The garden: four slides with their balls, the carousel, trampolines, the pool "
                 "and its six balls, sixteen balloons, nineteen foods, a skateboard, garden "
                 "furniture and flower pots.",
                 shell + [pool(POOL), fence(X0, X1, Z0, Z1), bounds(), house_back(), patio(),
                          planting(), picnic(), balloons()] + rides(),
                 start=(0.0, 0.0, -8.0),  # on the lawn off the patio, facing the slides (+z)
                 sun=([55, -30, 0], rgb(0.72, 0.85, 1.0), rgb(0.50, 0.62, 0.35)),
                 override={
                     "Cameras/NormalCamera": {"components": [
                         {"type": "Camera", "fields": {"clear_color": rgb(0.62, 0.84, 1.0)}}]},
                     # Six quest rows behind one panel, wider than a house's and a point
                     # smaller: the longest caption (the pool's, in Italian) ran under its
                     # row's tick, and a wider panel would reach the pause button.
                     "UIRoot/Quests/Panel": {"components": [
                         {"type": "Sprite", "fields": {"height": panel_height(6),
                                                       "width": PANEL_W + ROW_EXTRA}}]},
                     **{"UIRoot/Quests/Row%d" % r: {"components": [
                         {"type": "Label", "fields": {"width": ROW_W + ROW_EXTRA,
                                                      "font_size": 25}}]}
                        for r in range(6)}})
