"""The puppy's wardrobe for tools/make_pet_template.py: 17 hats on the crown and 33 pairs of
glasses before the eyes (both riding on the head), 27 flags on a pole on the back, 25 collars
round the neck and 16 charms hanging from the collar; entry 0 of each kind is "nothing worn"."""
from scenelib.shapes import (extrude, lathe, rounded_box, rounded_cylinder, superellipsoid,
                             sweep, tapered_capsule)

# Cheerful colours the accessories draw from (r, g, b).
PALETTE = [
    (0.95, 0.30, 0.30), (0.98, 0.62, 0.20), (0.99, 0.85, 0.25), (0.45, 0.80, 0.35),
    (0.25, 0.70, 0.85), (0.35, 0.45, 0.90), (0.70, 0.40, 0.85), (0.95, 0.50, 0.75),
    (0.95, 0.95, 0.95), (0.20, 0.20, 0.22), (0.60, 0.40, 0.25), (0.85, 0.75, 0.55),
]
RED, ORANGE, YELLOW, GREEN, SKY, BLUE, PURPLE, PINK, WHITE, INK, BROWN, SAND = range(12)
GOLD = [1.0, 0.80, 0.25, 1]
SILVER = [0.82, 0.85, 0.9, 1]
LENS = [0.12, 0.14, 0.2, 1]
SHINY = 0.8  # metal, plastic lenses, gems


def col(i, a=1.0):
    r, g, b = PALETTE[i % len(PALETTE)]
    return [r, g, b, a]


def part(name, mesh, pos, color, rot=None, scale=(1, 1, 1), shine=0.0, glow=0.0, children=None,
         **fields):
    """One shape at its stated size; `shine` and `glow` are the renderer's shininess and
    emission."""
    rend = {"mesh": mesh, "color": color}
    if shine:
        rend["shininess"] = shine
    if glow:
        rend["emission"] = glow
    rend.update(fields)
    o = {"name": name, "position": list(pos), "components": [{"type": "MeshRenderer",
                                                              "fields": rend}]}
    if list(scale) != [1, 1, 1]:
        o["scale"] = list(scale)
    if rot:
        o["rotation"] = list(rot)
    if children:
        o["children"] = children
    return o


def group(name, items, pos=(0, 0, 0), rot=None, active=True):
    o = {"name": name, "position": list(pos), "children": items}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    return o


def empty(name):
    return {"name": name, "active": False}


def rbox(w, h, d, radius):
    """A rounded box; the rounding at most what its thinnest side allows."""
    return rounded_box(w, h, d, radius=min(radius, min(w, h, d) / 2))


def rcyl(diameter, height, radius, segments=None):
    return rounded_cylinder(diameter, height, radius=min(radius, diameter / 2, height / 2),
                            segments=segments)


def ball(d, round=1.0, segments=12):
    return superellipsoid(d, d, d, round=round, segments=segments)


def mirrored(outline, sx):
    """An outline of points extruded as written (sx 1) or mirrored left for right (-1); a
    negative scale would turn the shape inside out."""
    o = dict(outline)
    o["points"] = [(sx * x, y) for x, y in o.pop("points")]
    return extrude("points", **o)


def pair(name, mesh, x, y, z, color, rot=None, mirror_rot=True, **kw):
    """The same shape on the left (-x) and right (+x)."""
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        r = None
        if rot:
            r = [rot[0], rot[1] * (sx if mirror_rot else 1), rot[2] * (sx if mirror_rot else 1)]
        out.append(part(name + side, mesh, (sx * x, y, z), color, rot=r, **kw))
    return out


# ---- Hats: the group's origin is on the crown (the head's top, a little forward of its
# middle); a hat's rim is about 0.2 m across there and reaches down over the skull.

def _party(c):
    return [part("Cone", lathe([(0.085, 0), (0.075, 0.02), (0, 0.2)], segments=20), (0, -0.01, 0), c),
            part("Rim", sweep("circle", 0.012, path=_ring(0.083, 0), loop=True, segments=8),
                 (0, -0.005, 0), col(YELLOW)),
            part("Pompon", ball(0.05, 0.9), (0, 0.2, 0), col(WHITE))]


def _ring(r, y, n=12):
    import math
    return [(r * math.cos(2 * math.pi * k / n), y, r * math.sin(2 * math.pi * k / n))
            for k in range(n)]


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
            part("Fur", sweep("circle", 0.024, path=_ring(0.12, 0), loop=True, segments=10),
                 (0, 0.0, -0.01), col(WHITE), rot=(-28, 0, 0)),
            part("Pompon", ball(0.06, 0.8), (0, 0.17, -0.11), col(WHITE))]


def _crown(c):
    import math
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
    import math
    flower = extrude("star", 5, 0.042, 0.024, depth=0.014, round=0.012)
    return [part("Wreath", sweep("circle", 0.013, path=_ring(0.102, 0), loop=True, segments=8),
                 (0, 0.005, 0), col(GREEN))] + [
        part("Flower%d" % k, flower, (0.1 * math.sin(a), 0.03, 0.1 * math.cos(a)),
             c if k % 2 == 0 else col(WHITE), rot=(-35, math.degrees(a), 0),
             children=[part("Middle", ball(0.022), (0, 0, 0.01), col(YELLOW))])
        for k, a in enumerate([math.radians(d) for d in (-150, -75, 0, 75, 150)])]


def _viking(c):
    horn = tapered_capsule(0.14, 0.025, 0.008, segments=10)
    return [part("Helmet", lathe([(0.135, -0.02), (0.13, 0.03), (0.08, 0.085), (0, 0.1)],
                                 segments=20, caps="none"), (0, 0, 0), SILVER, shine=SHINY),
            part("Rim", sweep("circle", 0.014, path=_ring(0.134, 0), loop=True, segments=8),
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


# ---- Glasses: the group's origin is between the eyes, a little in front of the face; the
# lenses' middles are 0.068 m either side of it.

EYE = 0.068


def _bridge(c, y=0.012, w=0.05):
    return part("Bridge", sweep("circle", 0.005, path=[(-w / 2, 0, 0), (0, 0.008, 0), (w / 2, 0, 0)],
                                smooth=True, segments=8, steps=3), (0, y, 0), c, shine=SHINY)


def _lenses(name, mesh, c, rot=None, **kw):
    return pair(name, mesh, EYE, 0, 0, c, rot=rot, **kw)


def _g_round(c):
    return _lenses("Rim", "torus", c, rot=(90, 0, 0), scale=(0.075, 0.014, 0.075),
                   shine=SHINY) + [_bridge(c)]


def _g_square(c):
    return _lenses("Rim", extrude("frame", 0.08, 0.065, 0.012, depth=0.01, round=0.012),
                   c) + [_bridge(c, 0.01)]


def _g_star(c):
    return _lenses("Lens", extrude("star", 5, 0.05, 0.026, depth=0.01, bevel=0.003, round=0.004),
                   c, shine=SHINY) + [_bridge(c)]


def _g_heart(c):
    return _lenses("Lens", extrude("heart", 0.075, depth=0.01, bevel=0.003), c,
                   shine=SHINY) + [_bridge(c, 0.015)]


def _g_aviator(c):
    drop = dict(points=[(-0.038, 0.026), (0.038, 0.026), (0.036, -0.01), (0.012, -0.034),
                        (-0.022, -0.028), (-0.038, 0.0)], depth=0.008, round=0.01)
    lenses = [part("Lens" + n, mirrored(drop, sx), (sx * EYE, 0, 0), LENS, shine=1.0)
              for n, sx in (("L", -1), ("R", 1))]
    return lenses + [part("Top", rbox(0.2, 0.008, 0.008, radius=0.003), (0, 0.028, 0.004),
                          c, shine=SHINY), _bridge(c, 0.014)]


def _g_cat_eye(c):
    wing = dict(points=[(-0.036, 0.016), (0.0, 0.026), (0.05, 0.042), (0.04, -0.01),
                        (0.01, -0.028), (-0.03, -0.022)], depth=0.012, round=0.008)
    return [part("Frame" + n, mirrored(wing, sx), (sx * EYE, 0, 0), c, shine=SHINY)
            for n, sx in (("L", -1), ("R", 1))] + [_bridge(c, 0.014)]


def _g_goggles(c):
    return [part("Frame", rbox(0.27, 0.085, 0.03, radius=0.014), (0, 0, -0.006), c),
            part("Lens", rbox(0.24, 0.062, 0.012, radius=0.02), (0, 0, 0.01), col(SKY),
                 shine=1.0)]


def _g_monocle(c):
    return [part("Rim", "torus", (EYE, 0, 0), GOLD, rot=(90, 0, 0), scale=(0.08, 0.016, 0.08),
                 shine=SHINY),
            part("Chain", sweep("circle", 0.003, path=[(EYE + 0.038, -0.01, 0), (EYE + 0.05, -0.06, 0),
                                                      (EYE + 0.03, -0.1, -0.02)], smooth=True,
                                segments=8, steps=4), (0, 0, 0), c)]


def _g_3d(c):
    return [part("Frame", extrude("frame", 0.23, 0.075, 0.014, depth=0.01, round=0.01), (0, 0, 0),
                 c),
            part("LensL", rbox(0.1, 0.05, 0.004, radius=0.002), (-0.055, 0, 0), col(RED),
                 shine=1.0),
            part("LensR", rbox(0.1, 0.05, 0.004, radius=0.002), (0.055, 0, 0), col(SKY),
                 shine=1.0)]


def _g_sunnies(c):
    return _lenses("Lens", rcyl(0.085, 0.008, radius=0.003, segments=20), LENS,
                   rot=(90, 0, 0), shine=1.0) + _lenses(
        "Rim", "torus", c, rot=(90, 0, 0), scale=(0.095, 0.018, 0.095)) + [_bridge(c)]


def _g_shutter(c):
    slat = rbox(0.23, 0.008, 0.008, radius=0.003)
    return [part("Frame", extrude("frame", 0.24, 0.075, 0.01, depth=0.01, round=0.012), (0, 0, 0),
                 c)] + [part("Slat%d" % k, slat, (0, y, 0), c) for k, y in
                        enumerate((-0.018, 0.0, 0.018))]


GLASSES = [_g_round, _g_square, _g_star, _g_heart, _g_aviator, _g_cat_eye, _g_goggles, _g_monocle,
           _g_3d, _g_sunnies, _g_shutter]
GLASS_COLOURS = [[INK, GOLD, RED], [INK, BLUE, GREEN], [PINK, YELLOW, SKY], [RED, PINK, PURPLE],
                 [GOLD, SILVER, INK], [PURPLE, RED, INK], [ORANGE, GREEN, PINK],
                 [INK, RED, BLUE], [WHITE, INK, YELLOW], [WHITE, YELLOW, GREEN],
                 [PINK, GREEN, ORANGE]]


def _colour(c):
    return c if isinstance(c, list) else col(c)


def styled(i, styles, colours):
    """Entry i (from 1): its style and colour; the styles take turns, so neighbours differ."""
    style = (i - 1) % len(styles)
    return styles[style], _colour(colours[style][(i - 1) // len(styles)])


def glasses(i):
    if i == 0:
        return empty("Glasses0")
    make, c = styled(i, GLASSES, GLASS_COLOURS)
    return group("Glasses%d" % i, make(c), active=False)


# ---- Flags: a pole standing on the back with the cloth flying to the side, seen whole from
# the level's camera behind and from the menu's in front.

FW, FH = 0.2, 0.13  # the cloth
CLOTH = (0.108, 0.33, 0)  # its middle against the pole's foot


def _cloth(w=FW, h=FH):
    return rbox(w, h, 0.008, radius=0.003)


def _f_stripes2(c1, c2):
    return [part("Top", _cloth(FW, FH / 2), (0, FH / 4, 0), c1),
            part("Bottom", _cloth(FW, FH / 2), (0, -FH / 4, 0), c2)]


def _f_tricolour(c1, c2):
    return [part("Near", _cloth(FW / 3, FH), (-FW / 3, 0, 0), c1),
            part("Middle", _cloth(FW / 3, FH), (0, 0, 0), col(WHITE)),
            part("Far", _cloth(FW / 3, FH), (FW / 3, 0, 0), c2)]


def _f_bands(c1, c2):
    return [part("Top", _cloth(FW, FH / 3), (0, FH / 3, 0), c1),
            part("Middle", _cloth(FW, FH / 3), (0, 0, 0), c2),
            part("Bottom", _cloth(FW, FH / 3), (0, -FH / 3, 0), c1)]


def _f_cross(c1, c2):
    return [part("Field", _cloth(), (0, 0, 0), c1),
            part("Across", _cloth(FW, 0.022), (0, 0, 0.003), c2),
            part("Down", _cloth(0.022, FH), (-0.025, 0, 0.004), c2)]


def _f_pennant(c1, c2):
    return [part("Pennant", extrude("points", points=[(-FW / 2, FH / 2), (FW / 2 + 0.03, 0),
                                                      (-FW / 2, -FH / 2)], depth=0.008),
                 (0, 0, 0), c1),
            part("Dot", rcyl(0.035, 0.012, radius=0.003, segments=12),
                 (-0.035, 0, 0), c2, rot=(90, 0, 0))]


def _f_swallowtail(c1, c2):
    return [part("Cloth", extrude("points", points=[(-FW / 2, FH / 2), (FW / 2, FH / 2),
                                                    (FW / 2 - 0.04, 0), (FW / 2, -FH / 2),
                                                    (-FW / 2, -FH / 2)], depth=0.008),
                 (0, 0, 0), c1),
            part("Stripe", _cloth(0.022, FH), (-0.035, 0, 0.003), c2)]


def _f_wave(c1, c2):
    wave = sweep("rect", 0.006, FH, path=[(-FW / 2, 0, 0), (-FW / 4, 0, 0.015), (0, 0, 0),
                                          (FW / 4, 0, -0.015), (FW / 2, 0, 0)],
                 smooth=True, steps=3)
    return [part("Cloth", wave, (0, 0, 0), c1),
            part("Edge", sweep("rect", 0.008, 0.018, path=[(-FW / 2, 0, 0), (-FW / 4, 0, 0.015),
                                                           (0, 0, 0), (FW / 4, 0, -0.015),
                                                           (FW / 2, 0, 0)], smooth=True, steps=3),
                 (0, -FH / 2 + 0.009, 0.001), c2)]


def _f_star(c1, c2):
    return [part("Field", _cloth(), (0, 0, 0), c1),
            part("Star", extrude("star", 5, 0.036, 0.016, depth=0.012), (0, 0, 0), c2)]


def _f_heart(c1, c2):
    return [part("Field", _cloth(), (0, 0, 0), c1),
            part("Heart", extrude("heart", 0.06, depth=0.012), (0, 0, 0), c2)]


FLAGS = [_f_stripes2, _f_tricolour, _f_bands, _f_cross, _f_pennant, _f_swallowtail, _f_wave,
         _f_star, _f_heart]
FLAG_COLOURS = [[(RED, WHITE), (BLUE, YELLOW), (GREEN, ORANGE)],
                [(BLUE, RED), (GREEN, ORANGE), (PURPLE, PINK)],
                [(RED, WHITE), (SKY, YELLOW), (INK, GREEN)],
                [(RED, WHITE), (BLUE, YELLOW), (SKY, WHITE)],
                [(YELLOW, RED), (PINK, WHITE), (GREEN, YELLOW)],
                [(PURPLE, YELLOW), (ORANGE, INK), (SKY, WHITE)],
                [(PINK, PURPLE), (SKY, BLUE), (YELLOW, ORANGE)],
                [(BLUE, WHITE), (RED, YELLOW), (GREEN, WHITE)],
                [(WHITE, RED), (PINK, WHITE), (SKY, PINK)]]


def flag(i):
    if i == 0:
        return empty("Flag0")
    style = (i - 1) % len(FLAGS)
    c1, c2 = FLAG_COLOURS[style][(i - 1) // len(FLAGS)]
    cloth = FLAGS[style](col(c1), col(c2))
    return group("Flag%d" % i, [
        part("Foot", superellipsoid(0.05, 0.025, 0.05, round=0.8, segments=12), (0, 0.005, 0),
             col(INK)),
        part("Pole", rcyl(0.014, 0.4, radius=0.005, segments=8), (0, 0.2, 0),
             col(BROWN)),
        part("Knob", ball(0.03), (0, 0.405, 0), GOLD, shine=SHINY),
        group("Cloth", cloth, CLOTH)], active=False)


# ---- Collars: the group's origin is the middle of the neck, the band round it tilted as the
# neck leans forward; its front is the lowest point, where charms hang.

NECK_R = 0.112


def _band(c, h=0.032, r=NECK_R):
    return lathe([(r - 0.004, -h / 2), (r + 0.004, -h / 2 + 0.004), (r + 0.004, h / 2 - 0.004),
                  (r - 0.004, h / 2)], segments=24, caps="none")


def _c_buckle(c):
    return [part("Band", _band(c), (0, 0, 0), c),
            part("Buckle", extrude("frame", 0.04, 0.034, 0.007, depth=0.008, round=0.004),
                 (0, 0, NECK_R + 0.006), GOLD, shine=SHINY),
            part("Tongue", rbox(0.004, 0.03, 0.006, radius=0.0015), (0, 0, NECK_R + 0.008),
                 GOLD, shine=SHINY)]


def _c_studs(c):
    import math
    stud = ball(0.018, 0.8, 8)
    return [part("Band", _band(c), (0, 0, 0), c)] + [
        part("Stud%d" % k, stud, (NECK_R * math.sin(a), 0, NECK_R * math.cos(a)), SILVER,
             shine=SHINY) for k, a in enumerate(math.radians(d) for d in (-75, -45, -15, 15, 45, 75))]


def _c_spikes(c):
    import math
    return [part("Band", _band(c, 0.036), (0, 0, 0), c)] + [
        part("Spike%d" % k, "cone", (NECK_R * math.sin(a), 0, NECK_R * math.cos(a)), SILVER,
             rot=(90, math.degrees(a), 0), scale=(0.02, 0.035, 0.02), shine=SHINY)
        for k, a in enumerate(math.radians(d) for d in (-60, -30, 0, 30, 60))]


def _c_bow_tie(c):
    wing = dict(points=[(0, 0), (0.045, 0.028), (0.05, -0.028)], depth=0.014, round=0.006,
                bevel=0.003)
    return [part("Band", _band(col(WHITE), 0.022), (0, 0, 0), col(WHITE)),
            part("WingR", mirrored(wing, 1), (0.006, 0, NECK_R + 0.012), c),
            part("WingL", mirrored(wing, -1), (-0.006, 0, NECK_R + 0.012), c),
            part("Knot", ball(0.022, 0.6, 8), (0, 0, NECK_R + 0.016), c)]


def _c_bandana(c):
    return [part("Band", _band(c, 0.03, NECK_R + 0.003), (0, 0, 0), c),
            part("Scarf", extrude("points", points=[(-0.075, 0.0), (0.075, 0.0), (0.0, -0.085)],
                                  depth=0.01, round=0.012, bevel=0.003),
                 (0, 0.006, NECK_R + 0.004), c, rot=(-8, 0, 0)),
            part("Dots", extrude("star", 4, 0.014, 0.006, depth=0.004), (0, -0.03, NECK_R + 0.012),
                 col(WHITE), rot=(-8, 0, 0))]


COLLARS = [_c_buckle, _c_studs, _c_spikes, _c_bow_tie, _c_bandana]
COLLAR_COLOURS = [[RED, BLUE, GREEN, PURPLE, BROWN], [INK, RED, PINK, SKY, ORANGE],
                  [INK, PURPLE, RED, GREEN, BLUE], [RED, INK, BLUE, PINK, GREEN],
                  [RED, SKY, YELLOW, PURPLE, GREEN]]


def collar(i):
    if i == 0:
        return empty("Collar0")
    make, c = styled(i, COLLARS, COLLAR_COLOURS)
    return group("Collar%d" % i, make(c), active=False)


# ---- Pendants: the group's origin is just below the collar's front; a charm hangs from a
# small ring there, facing forward.

def _p_tag(c):
    return [part("Tag", rcyl(0.045, 0.008, radius=0.003, segments=16), (0, -0.03, 0),
                 c, rot=(90, 0, 0), shine=SHINY)]


def _p_bone(c):
    return [part("Bone", extrude("bone", 0.06, 0.024, depth=0.012, bevel=0.003, round=0.003),
                 (0, -0.026, 0), c)]


def _p_heart(c):
    return [part("Heart", extrude("heart", 0.045, depth=0.012, bevel=0.003), (0, -0.03, 0), c,
                 shine=SHINY)]


def _p_star(c):
    return [part("Star", extrude("star", 5, 0.028, 0.013, depth=0.01, bevel=0.002), (0, -0.03, 0),
                 c, shine=SHINY)]


def _p_bell(c):
    return [part("Bell", lathe([(0, 0.03), (0.012, 0.027), (0.017, 0.012), (0.024, 0.0),
                                (0.022, -0.004)], segments=16), (0, -0.04, 0), c, shine=SHINY),
            part("Clapper", ball(0.012), (0, -0.043, 0), col(INK))]


def _p_paw(c):
    toe = ball(0.012, 0.9, 8)
    return [part("Pad", superellipsoid(0.03, 0.026, 0.01, round=0.9, segments=12), (0, -0.036, 0),
                 c)] + [part("Toe%d" % k, toe, (x, y, 0), c)
                        for k, (x, y) in enumerate(((-0.017, -0.016), (-0.006, -0.01),
                                                    (0.006, -0.01), (0.017, -0.016)))]


def _p_fish(c):
    return [part("Fish", extrude("points", points=[(-0.03, 0.0), (-0.005, 0.014), (0.018, 0.006),
                                                   (0.03, 0.016), (0.03, -0.016), (0.018, -0.006),
                                                   (-0.005, -0.014)], depth=0.01, round=0.004),
                 (0, -0.026, 0), c, shine=SHINY)]


def _p_moon(c):
    return [part("Moon", extrude("points", points=[(0.0, 0.028), (0.018, 0.018), (0.022, 0.0),
                                                   (0.018, -0.018), (0.0, -0.028),
                                                   (0.01, -0.012), (0.012, 0.0), (0.01, 0.012)],
                                 depth=0.01, round=0.003), (-0.008, -0.03, 0), c, shine=SHINY)]


PENDANTS = [_p_tag, _p_bone, _p_heart, _p_star, _p_bell, _p_paw, _p_fish, _p_moon]
PENDANT_COLOURS = [[GOLD, SKY], [WHITE, RED], [RED, PINK], [GOLD, BLUE], [GOLD, SILVER],
                   [PINK, BROWN], [ORANGE, SKY], [YELLOW, PURPLE]]


def pendant(i):
    if i == 0:
        return empty("Pendant0")
    make, c = styled(i, PENDANTS, PENDANT_COLOURS)
    ring = part("Ring", "torus", (0, 0, 0), GOLD, rot=(90, 0, 0), scale=(0.016, 0.006, 0.016),
                shine=SHINY)
    return group("Pendant%d" % i, [ring] + make(c), active=False)


COUNTS = {"Hats": 18, "Glasses": 34, "Flags": 28, "Collars": 26, "Pendants": 17}
MAKERS = {"Hats": hat, "Glasses": glasses, "Flags": flag, "Collars": collar, "Pendants": pendant}
ITEM = {"Hats": "Hat", "Glasses": "Glasses", "Flags": "Flag", "Collars": "Collar",
        "Pendants": "Pendant"}


def wardrobe_group(kind, pos, rot=None, scale=None):
    g = group(kind, [MAKERS[kind](i) for i in range(COUNTS[kind])], pos, rot)
    if scale:
        g["scale"] = [scale] * 3
    return g
