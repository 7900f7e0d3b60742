"""The puppy's wardrobe for tools/make_pet_template.py: the hats (tools/pet_hats.py) on the crown
and 33 pairs of glasses before the eyes (both riding on the head), 27 flags on a pole on the
back, 25 collars round the neck and 16 charms hanging from the collar; entry 0 of each kind is
"nothing worn"."""
import math

from pet_hats import hat
from pet_parts import (BLUE, BROWN, GOLD, GREEN, INK, LENS, ORANGE, PINK, PURPLE, RED, SHINY,
                       SILVER, SKY, WHITE, YELLOW, ball, col, empty, group, mirrored, pair, part,
                       rbox, rcyl)
from scenelib.shapes import extrude, lathe, superellipsoid, sweep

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
    stud = ball(0.018, 0.8, 8)
    return [part("Band", _band(c), (0, 0, 0), c)] + [
        part("Stud%d" % k, stud, (NECK_R * math.sin(a), 0, NECK_R * math.cos(a)), SILVER,
             shine=SHINY) for k, a in enumerate(math.radians(d) for d in (-75, -45, -15, 15, 45, 75))]


def _c_spikes(c):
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
