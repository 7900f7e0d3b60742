"""The townspeople and the office spider, toy-like figures of generated shapes in the puppy's
soft style: a shopper, an office worker, a security guard and a passer-by (the gardener), each
in a few outfits, with big round heads and friendly faces, arms and two-part legs that their
clips move; and a round spider on eight legs. Each is a template (PEOPLE, written by
tools/make_levels.py) with one capsule collider, a LegacyAnimation with the clips the props and
behaviours name, and the ProceduralPose rules that move its parts. A placer sets `tag`,
`layer`, the default `clip` (LegacyAnimation) and where it stands."""
import math

from .shapes import (extrude, rgb, rounded_box, rounded_cylinder, superellipsoid, sweep,
                     tapered_capsule)

# ---- Sizes (metres; facing +z, feet on y = 0) ---------------------------------------------------
HIP_Y = 0.66        # the legs' pivots and the torso's
THIGH = 0.30        # hip to knee
SHIN = 0.30         # knee to ankle
NECK = 0.52         # hip to the head's pivot
SHOULDER = (0.25, 0.44)  # x, y from the hip
ARM = 0.46
SEAT_DROP = 0.22    # how far the hips sink when sitting: on a 0.42 m seat
CROUCH_DROP = 0.40
LIE_LIFT = 0.17     # half the body's depth: lying on its back, not in the floor

# ---- Colours -------------------------------------------------------------------------------------
SKINS = [rgb(1.0, 0.84, 0.72), rgb(0.89, 0.68, 0.50), rgb(0.60, 0.40, 0.28)]
CHEEK = rgb(1.0, 0.55, 0.58)
INK = rgb(0.08, 0.06, 0.07)
SMILE = rgb(0.55, 0.18, 0.20)
WHITE = rgb(1, 1, 1)
GOLD = rgb(1.0, 0.80, 0.25)

# Cheerful outfits per kind: shirt, trousers, shoes, hair, and what else the kind wears.
OUTFITS = {
    "shopper": [
        dict(shirt=rgb(0.98, 0.50, 0.45), legs=rgb(0.30, 0.42, 0.75), shoes=rgb(0.95, 0.95, 0.92),
             hair=rgb(0.45, 0.26, 0.14), extra=rgb(0.98, 0.82, 0.30), skin=0),
        dict(shirt=rgb(0.45, 0.78, 0.55), legs=rgb(0.92, 0.78, 0.55), shoes=rgb(0.35, 0.22, 0.15),
             hair=rgb(0.98, 0.82, 0.45), extra=rgb(0.85, 0.40, 0.70), skin=1),
        dict(shirt=rgb(0.70, 0.55, 0.95), legs=rgb(0.22, 0.24, 0.32), shoes=rgb(0.95, 0.45, 0.40),
             hair=rgb(0.12, 0.10, 0.10), extra=rgb(0.40, 0.78, 0.92), skin=2),
    ],
    "office_worker": [
        dict(shirt=rgb(0.80, 0.90, 1.0), legs=rgb(0.25, 0.28, 0.40), shoes=rgb(0.18, 0.14, 0.12),
             hair=rgb(0.30, 0.20, 0.12), extra=rgb(0.90, 0.25, 0.30), skin=0),
        dict(shirt=rgb(1.0, 0.92, 0.70), legs=rgb(0.40, 0.36, 0.32), shoes=rgb(0.30, 0.18, 0.12),
             hair=rgb(0.12, 0.10, 0.10), extra=rgb(0.25, 0.55, 0.90), skin=2),
        dict(shirt=rgb(0.98, 0.75, 0.80), legs=rgb(0.28, 0.30, 0.36), shoes=rgb(0.20, 0.20, 0.24),
             hair=rgb(0.85, 0.45, 0.20), extra=rgb(0.30, 0.70, 0.45), skin=1),
    ],
    "guard": [
        dict(shirt=rgb(0.28, 0.40, 0.72), legs=rgb(0.18, 0.22, 0.36), shoes=rgb(0.10, 0.10, 0.12),
             hair=rgb(0.30, 0.20, 0.12), extra=rgb(0.18, 0.22, 0.36), skin=1),
        dict(shirt=rgb(0.35, 0.48, 0.42), legs=rgb(0.20, 0.26, 0.24), shoes=rgb(0.10, 0.10, 0.12),
             hair=rgb(0.12, 0.10, 0.10), extra=rgb(0.20, 0.26, 0.24), skin=2),
    ],
    "gardener": [
        dict(shirt=rgb(0.98, 0.85, 0.40), legs=rgb(0.35, 0.62, 0.40), shoes=rgb(0.45, 0.30, 0.18),
             hair=rgb(0.60, 0.38, 0.20), extra=rgb(0.95, 0.85, 0.60), skin=0),
        dict(shirt=rgb(0.95, 0.55, 0.35), legs=rgb(0.30, 0.45, 0.70), shoes=rgb(0.30, 0.55, 0.35),
             hair=rgb(0.90, 0.90, 0.88), extra=rgb(0.90, 0.78, 0.50), skin=1),
        dict(shirt=rgb(0.55, 0.80, 0.95), legs=rgb(0.62, 0.48, 0.35), shoes=rgb(0.95, 0.80, 0.30),
             hair=rgb(0.14, 0.10, 0.08), extra=rgb(0.98, 0.60, 0.70), skin=2),
    ],
}
KINDS = list(OUTFITS)


def part(name, mesh, pos, color, rot=None, offset=None, shine=0.0, glow=0.0, shadows=True,
         children=None):
    """A moving part drawn by one shape at its own size; `offset` moves the shape from the
    part's pivot (a limb hangs below its joint)."""
    f = {"mesh": mesh, "color": color}
    if offset:
        f["mesh_offset"] = list(offset)
    if shine:
        f["shininess"] = shine
    if glow:
        f["emission"] = glow
    if not shadows:
        f["cast_shadows"] = False
    o = {"name": name, "position": [round(v, 4) for v in pos],
         "components": [{"type": "MeshRenderer", "fields": f}]}
    if rot:
        o["rotation"] = list(rot)
    if children:
        o["children"] = children
    return o


def pivot(name, pos, children):
    return {"name": name, "position": [round(v, 4) for v in pos], "children": children}


def rbox(w, h, d, radius):
    """A rounded box, its rounding at most half its thinnest side."""
    return rounded_box(w, h, d, radius=round(min(radius, 0.5 * min(w, h, d)), 4))


def ball(w, h=None, d=None, round=1.0, segments=12):
    return superellipsoid(w, h or w, d or w, round=round, segments=segments)


# ---- The face ------------------------------------------------------------------------------------

def eye(side, x, y, z, size=0.075):
    """A glossy black bean with a white glint, as the puppy's."""
    glint = part("Glint", ball(size * 0.32, size * 0.34, size * 0.15, segments=8),
                 (0.012 * side, size * 0.2, size * 0.2), WHITE, glow=0.9, shadows=False)
    return part("Eye" + ("L" if side < 0 else "R"), ball(size * 0.8, size, size * 0.5, segments=12),
                (x * side, y, z), INK, rot=(0, side * 14, 0), shine=0.9, shadows=False,
                children=[glint])


HEAD_R = 0.22
HEAD_DEPTH = 0.95  # of its width: a little flatter front to back


def on_face(x, dy, r=HEAD_R):
    """How far forward the head's skin is at x across and dy above the head's middle."""
    q = 1.0 - (x / r) ** 2 - (dy / (0.98 * r)) ** 2
    return HEAD_DEPTH * r * math.sqrt(max(q, 0.0))


def face(skin, r):
    """Eyes, rosy cheeks, a button nose and a smile on a head of radius `r` (its pivot at the
    neck, the middle of the head r above), each sitting on the skin."""
    cy = r
    out = [eye(s, 0.085, cy + 0.03, on_face(0.085, 0.03) - 0.004) for s in (-1, 1)]
    for side in (-1, 1):
        out.append(part("Cheek" + ("L" if side < 0 else "R"), ball(0.07, 0.045, 0.02),
                        (side * 0.125, cy - 0.045, on_face(0.125, -0.045) - 0.002), CHEEK,
                        rot=(0, side * 32, 0), glow=0.15, shadows=False))
    nose_col = [min(1.0, c * 0.92) for c in skin[:3]] + [1]
    out.append(part("Nose", ball(0.05, 0.04, 0.04), (0, cy - 0.025, on_face(0, -0.025) + 0.006),
                    nose_col, shadows=False))
    # A smile: a thin arc on the skin below the nose, its ends bending back round the head.
    arc = [(x, y, on_face(x, y - 0.085) - on_face(0, -0.085) - 0.001)
           for x, y in ((-0.055, 0.014), (-0.03, -0.006), (0.0, -0.014), (0.03, -0.006),
                        (0.055, 0.014))]
    out.append(part("Mouth", sweep("circle", 0.008, path=arc, smooth=True, segments=8, steps=3),
                    (0, cy - 0.085, on_face(0, -0.085)), SMILE, shadows=False))
    return out


def hair(kind, variant, color, r):
    """Hair or a hat for each kind: what tells the figures apart at a glance."""
    cap = part("Hair", superellipsoid(2 * r * 1.04, r * 1.15, 2 * r * 1.04, round=0.85,
                                      segments=16), (0, r * 1.45, -0.02), color)
    items = [cap]
    if kind == "shopper":
        if variant % 2 == 0:  # a bun on top
            items.append(part("Bun", ball(0.16), (0, r * 2.0, -0.06), color))
        else:  # a ponytail behind
            items.append(part("Ponytail", tapered_capsule(0.26, 0.04, 0.07, segments=10),
                              (0, r * 1.2, -r * 0.95), color, rot=(-30, 0, 0)))
    elif kind == "office_worker" and variant != 1:
        # Round glasses, the lenses a little shiny.
        frame = rgb(0.15, 0.15, 0.2)
        for side in (-1, 1):
            items.append(part("Lens" + ("L" if side < 0 else "R"),
                              rounded_cylinder(0.085, 0.012, radius=0.005, segments=12),
                              (side * 0.085, r + 0.03, on_face(0.085, 0.03) + 0.03),
                              rgb(0.75, 0.88, 1.0, 1),
                              rot=(90, 0, 0), shine=0.9, shadows=False))
        items.append(part("Bridge", rbox(0.06, 0.012, 0.012, 0.005),
                          (0, r + 0.04, on_face(0, 0.04) + 0.02), frame, shadows=False))
    elif kind == "guard":
        # A peaked cap with a gold badge.
        items = [part("Cap", superellipsoid(2 * r * 1.06, r * 0.9, 2 * r * 1.06, round=0.6,
                                            segments=16), (0, r * 1.55, -0.01), color),
                 part("Peak", rbox(0.3, 0.025, 0.16, 0.012),
                      (0, r * 1.45, on_face(0, r * 0.45) + 0.05), INK, rot=(-10, 0, 0)),
                 part("CapBadge", extrude("star", 5, 0.035, 0.017, depth=0.01, bevel=0.003),
                      (0, r * 1.6, r * 1.02), GOLD, shine=0.8, shadows=False)]
    elif kind == "gardener":
        straw = OUTFITS["gardener"][variant]["extra"]
        items.append(part("HatBrim", rounded_cylinder(0.62, 0.03, radius=0.012, segments=20),
                          (0, r * 1.72, 0), straw))
        items.append(part("HatCrown", rounded_cylinder(0.32, 0.16, radius=0.05, segments=16),
                          (0, r * 1.85, 0), straw))
        items.append(part("HatBand", rounded_cylinder(0.33, 0.04, radius=0.01, segments=16),
                          (0, r * 1.78, 0), rgb(0.90, 0.35, 0.35)))
    return items


def head(kind, variant, o):
    r = HEAD_R
    skin = SKINS[o["skin"]]
    ears = [part("Ear" + ("L" if s < 0 else "R"), ball(0.06, 0.09, 0.06), (s * r * 0.97, r, 0),
                 skin, shadows=False) for s in (-1, 1)]
    return part("Head", ball(2 * r, 2 * r * 0.98, 2 * r * HEAD_DEPTH, round=0.9, segments=20),
                (0, NECK, 0), skin, offset=(0, r, 0),
                children=face(skin, r) + ears + hair(kind, variant, o["hair"], r))


# ---- Body and limbs ------------------------------------------------------------------------------

def arm(side, o, extra=None):
    """Hangs from the shoulder; the hand at its end swings with it."""
    skin = SKINS[o["skin"]]
    hand = part("Hand", ball(0.1, 0.11, 0.09), (0, -ARM, 0.01), skin, shadows=False,
                children=extra or [])
    return part("Arm" + ("L" if side < 0 else "R"), tapered_capsule(ARM, 0.052, 0.065, segments=12),
                (side * SHOULDER[0], SHOULDER[1], 0), o["shirt"], offset=(0, -ARM / 2 + 0.02, 0),
                rot=(0, 0, side * 6), children=[hand])


def leg(side, o):
    """A thigh turning at the hip with its shin turning at the knee: the figure can sit, walk
    and crouch."""
    shoe = part("Shoe", superellipsoid(0.13, 0.08, 0.22, round=0.6, segments=12),
                (0, -SHIN - 0.02, 0.04), o["shoes"], shadows=False)
    shin = part("Shin", tapered_capsule(SHIN + 0.06, 0.055, 0.062, segments=10), (0, -THIGH, 0),
                o["legs"], offset=(0, -SHIN / 2, 0), children=[shoe])
    return part("Leg" + ("L" if side < 0 else "R"),
                tapered_capsule(THIGH + 0.08, 0.062, 0.075, segments=10),
                (side * 0.1, HIP_Y, 0), o["legs"], offset=(0, -THIGH / 2, 0), children=[shin])


def torso(kind, variant, o):
    details = []
    if kind == "office_worker":
        details.append(part("Tie", extrude("points", points=[(0, 0.02), (0.035, -0.03),
                                                             (0.025, -0.26), (0, -0.3),
                                                             (-0.025, -0.26), (-0.035, -0.03)],
                                           depth=0.02, bevel=0.006),
                            (0, 0.44, 0.155), o["extra"], shadows=False))
    elif kind == "guard":
        details += [
            part("Belt", superellipsoid(0.47, 0.06, 0.35, round=0.6, segments=16), (0, 0.07, 0),
                 INK),
            part("Buckle", rbox(0.07, 0.05, 0.02, 0.008), (0, 0.07, 0.17), GOLD,
                 shine=0.8, shadows=False),
            part("Badge", extrude("star", 5, 0.05, 0.024, depth=0.012, bevel=0.004),
                 (-0.11, 0.34, 0.165), GOLD, shine=0.8, glow=0.1, shadows=False)]
    elif kind == "gardener":
        # Overalls' bib over the shirt, two buttons.
        details.append(part("Bib", rbox(0.26, 0.22, 0.03, 0.012),
                            (0, 0.26, 0.155), o["legs"], shadows=False))
        details += [part("Button" + s, ball(0.03), (x, 0.35, 0.172), GOLD, shadows=False)
                    for s, x in (("L", -0.09), ("R", 0.09))]
    elif kind == "shopper":
        details.append(part("Scarf", rounded_cylinder(0.3, 0.07, radius=0.03, segments=16),
                            (0, NECK - 0.02, 0.0), o["extra"]))
    body = part("Torso", superellipsoid(0.46, 0.62, 0.34, round=0.6, segments=16),
                (0, HIP_Y, 0), o["shirt"], offset=(0, 0.24, 0),
                children=[head(kind, variant, o)] + details)
    return body


def carried(kind, variant, o):
    """What the right hand holds: a shopper's basket, a gardener's watering can."""
    if kind == "shopper":
        return [part("Basket", rbox(0.2, 0.13, 0.14, 0.03), (0, -0.1, 0.02),
                     o["extra"], children=[
                         part("BasketHandle", sweep("circle", 0.01, path=[
                             (-0.08, 0.0, 0), (-0.05, 0.1, 0), (0.05, 0.1, 0), (0.08, 0.0, 0)],
                             smooth=True, segments=8, steps=3), (0, 0.06, 0), o["extra"],
                             shadows=False)])]
    if kind == "gardener":
        can = rgb(0.35, 0.70, 0.85)
        return [part("Can", rounded_cylinder(0.14, 0.16, radius=0.03, segments=12),
                     (0, -0.12, 0.04), can, shine=0.5, children=[
                         part("Spout", tapered_capsule(0.2, 0.015, 0.025, segments=8),
                              (0, 0.02, 0.1), can, rot=(55, 0, 0), shadows=False)])]
    return []


# ---- Clips ---------------------------------------------------------------------------------------
# (clip text, rules) per clip. Rule paths from the figure's root; Rig turns the whole body
# about the feet, Rig/Torso bends at the hips.

R = "Rig"
T = R + "/Torso"
H = T + "/Head"
AL, AR = T + "/ArmL", T + "/ArmR"
LL, LR = R + "/LegL", R + "/LegR"
SL, SR = LL + "/Shin", LR + "/Shin"


def seated(state):
    """Sitting on a chair of 0.42 m: the hips sink, thighs forward, shins down."""
    return ["%s %s move y %g hold" % (state, R, -SEAT_DROP),
            "%s %s rotate x -90 hold" % (state, LL), "%s %s rotate x -90 hold" % (state, LR),
            "%s %s rotate x 90 hold" % (state, SL), "%s %s rotate x 90 hold" % (state, SR)]


def walk(state):
    return ["%s %s rotate x 28" % (state, LL), "%s %s rotate x 28 phase=0.5" % (state, LR),
            "%s %s rotate x 14 hold" % (state, SL), "%s %s rotate x 14 hold" % (state, SR),
            "%s %s rotate x 14 phase=0.75" % (state, SL), "%s %s rotate x 14 phase=0.25" % (state, SR),
            "%s %s rotate x 24 phase=0.5" % (state, AL), "%s %s rotate x 24" % (state, AR),
            "%s %s move y 0.018 cycles=2 phase=0.25" % (state, T),
            "%s %s rotate y 5" % (state, T), "%s %s rotate y -4" % (state, H)]


def breathing(state, amount=0.008):
    return ["%s %s move y %g" % (state, T, amount),
            "%s %s rotate z 4 phase=0.5" % (state, AL), "%s %s rotate z -4 phase=0.5" % (state, AR)]


PEOPLE_CLIPS = [
    ("Idle loop length=2.5", breathing("Idle") + ["Idle %s rotate z 4 phase=0.25" % H]),
    ("Idle1 loop length=3", breathing("Idle1") + [
        "Idle1 %s rotate z 2" % R, "Idle1 %s rotate y 18" % H, "Idle1 %s rotate x -8 phase=0.3" % H,
        "Idle1 %s rotate x -20 hold" % AR, "Idle1 %s rotate z 20 hold" % AR]),
    ("Lookaround loop length=4", breathing("Lookaround") + [
        "Lookaround %s rotate y 55" % H, "Lookaround %s rotate y 12" % T,
        "Lookaround %s rotate x -6 cycles=2" % H]),
    ("Sitidle loop length=3", seated("Sitidle") + breathing("Sitidle", 0.006) + [
        "Sitidle %s rotate x -35 hold" % AL, "Sitidle %s rotate x -35 hold" % AR,
        "Sitidle %s rotate z 6 phase=0.25" % H, "Sitidle %s rotate x 8 hold" % T]),
    ("Work_computer loop length=1.2", seated("Work_computer") + [
        "Work_computer %s rotate x -62 hold" % AL, "Work_computer %s rotate x -62 hold" % AR,
        "Work_computer %s rotate x 5 cycles=4" % AL,
        "Work_computer %s rotate x 5 cycles=4 phase=0.5" % AR,
        "Work_computer %s rotate x 10 hold" % H, "Work_computer %s rotate y 6" % H,
        "Work_computer %s rotate x 10 hold" % T]),
    ("Duck clamp length=0.5", [
        "Duck %s move y %g ramp" % (R, -CROUCH_DROP),
        "Duck %s rotate x -110 ramp" % LL, "Duck %s rotate x -110 ramp" % LR,
        "Duck %s rotate x 120 ramp" % SL, "Duck %s rotate x 120 ramp" % SR,
        "Duck %s rotate x 30 ramp" % T, "Duck %s rotate x 25 ramp" % H,
        "Duck %s rotate x -165 ramp" % AL, "Duck %s rotate x -165 ramp" % AR,
        "Duck %s rotate z 25 ramp" % AL, "Duck %s rotate z -25 ramp" % AR]),
    ("Cheer loop length=0.8", [
        "Cheer %s move y 0.04 cycles=2" % R, "Cheer %s move y 0.04 hold" % R,
        "Cheer %s rotate z -150 hold" % AL, "Cheer %s rotate z 150 hold" % AR,
        "Cheer %s rotate z 15 cycles=2" % AL, "Cheer %s rotate z -15 cycles=2" % AR,
        "Cheer %s rotate z 8" % H, "Cheer %s rotate x -10 hold" % H,
        "Cheer %s rotate x -15 cycles=2 phase=0.25" % SL,
        "Cheer %s rotate x 15 cycles=2 phase=0.25" % SR]),
    ("Walk loop length=1", walk("Walk")),
    ("MOVE loop length=1", walk("MOVE")),
    ("deathNormal clamp length=1", [
        "deathNormal %s rotate x -90 ramp" % R, "deathNormal %s move y %g ramp" % (R, LIE_LIFT),
        "deathNormal %s rotate z -70 ramp" % AL, "deathNormal %s rotate z 70 ramp" % AR,
        "deathNormal %s rotate y 25 ramp" % H, "deathNormal %s rotate x -20 ramp" % LL,
        "deathNormal %s rotate x 20 ramp" % SL]),
]

# The clip each kind plays when placed without saying: what it is doing when the pet arrives.
DEFAULT_CLIP = {"shopper": "Lookaround", "office_worker": "Work_computer", "guard": "Idle",
                "gardener": "Idle1"}


def animation(clips, default):
    return [{"type": "LegacyAnimation", "fields": {
                "clips": [c for c, _ in clips], "clip": default}},
            {"type": "ProceduralPose", "fields": {
                "blend": 0.2, "rules": [r for _, rules in clips for r in rules]}}]


def person(kind, variant=0):
    """One townsperson: `kind` one of KINDS, `variant` its outfit (0 to len(OUTFITS[kind]) - 1)."""
    o = OUTFITS[kind][variant]
    hand_r = carried(kind, variant, o)
    rig = pivot("Rig", (0, 0, 0), [torso(kind, variant, o), leg(-1, o), leg(1, o)])
    t = rig["children"][0]
    t["children"] += [arm(-1, o), arm(1, o, hand_r)]
    return {
        "name": "%s_%d" % (kind, variant),
        "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.26, "height": 1.62,
                                                   "center": [0, 0.81, 0]}},
            *animation(PEOPLE_CLIPS, DEFAULT_CLIP[kind])],
        "children": [rig],
    }


# ---- The spider ----------------------------------------------------------------------------------

SPIDER_BODY_Y = 0.3
SPIDER_PURPLE = rgb(0.42, 0.28, 0.62)
SPIDER_BELLY = rgb(0.98, 0.62, 0.30)
SPIDER_LEG = rgb(0.30, 0.20, 0.45)
SP = "Rig"


def spider_leg(i, side, z, fan):
    """A bent leg from the body's side: up to a knee, then down to the floor; it turns at its
    root about the vertical (walking) and about its length (curling)."""
    s = side
    path = [(0, 0, 0), (s * 0.22, 0.16, 0), (s * 0.40, 0.02, 0), (s * 0.50, -SPIDER_BODY_Y + 0.02, 0)]
    tip = part("Foot", ball(0.05), (s * 0.50, -SPIDER_BODY_Y + 0.03, 0), SPIDER_BELLY,
               shadows=False)
    return part("Leg%d" % i, sweep("circle", 0.028, path=path, smooth=True, segments=8, steps=4),
                (s * 0.2, 0, z), SPIDER_LEG, rot=(0, s * fan, 0), children=[tip])


def spider_rules():
    legs = [("Leg%d" % i) for i in range(8)]
    move, idle, death = [], [], []
    for i, leg_name in enumerate(legs):
        p = "%s/Body/%s" % (SP, leg_name)
        side = -1 if i < 4 else 1
        phase = 0.5 if (i % 2) ^ (i >= 4) else 0.0  # alternate tetrapods
        move += ["MOVE %s rotate y 18 phase=%g" % (p, phase),
                 "MOVE %s rotate z %g phase=%g" % (p, side * 10, (phase + 0.25) % 1)]
        idle += ["Idle1 %s rotate z %g phase=%g" % (p, side * 3, i / 8.0)]
        death += ["deathNormal %s rotate z %g ramp" % (p, -side * 55)]
    body = SP + "/Body"
    move += ["MOVE %s move y 0.02 cycles=2" % body, "MOVE %s rotate z 3" % body]
    idle += ["Idle1 %s move y 0.01" % body, "Idle1 %s/Eyes rotate y 8 phase=0.2" % body]
    # Flipped onto its back, legs curled up: it lies where it fell.
    death += ["deathNormal %s rotate z 180 ramp" % SP,
              "deathNormal %s move y %g ramp" % (SP, 2 * SPIDER_BODY_Y)]
    walk_copy = [r.replace("MOVE ", "Walk ", 1) for r in move]
    idle_copy = [r.replace("Idle1 ", "Idle ", 1) for r in idle]
    return [("Idle1 loop length=2", idle), ("Idle loop length=2", idle_copy),
            ("MOVE loop length=0.6", move), ("Walk loop length=0.6", walk_copy),
            ("deathNormal clamp length=0.8", death)]


def spider():
    """The office spider: a round purple body with an orange belly, a face of two big eyes
    and a grin, eight bent legs."""
    eyes = [eye(-1, 0.07, 0.06, 0.0, size=0.1), eye(1, 0.07, 0.06, 0.0, size=0.1)]
    for s in (-1, 1):
        eyes.append(part("Small" + ("L" if s < 0 else "R"), ball(0.035), (s * 0.14, 0.11, -0.02),
                         INK, shine=0.9, shadows=False))
    grin = [(-0.06, 0.01, -0.01), (-0.03, -0.01, 0), (0, -0.018, 0.003), (0.03, -0.01, 0),
            (0.06, 0.01, -0.01)]
    face_parts = eyes + [part("Mouth", sweep("circle", 0.009, path=grin, smooth=True, segments=8,
                                             steps=3), (0, -0.05, 0.0), SPIDER_BELLY,
                              shadows=False)]
    legs = []
    for k, z in enumerate((0.12, 0.04, -0.04, -0.12)):
        legs.append(spider_leg(k, -1, z, (k - 1.5) * 22))
    for k, z in enumerate((0.12, 0.04, -0.04, -0.12)):
        legs.append(spider_leg(4 + k, 1, z, (k - 1.5) * 22))
    body = part("Body", ball(0.5, 0.4, 0.56, round=0.9, segments=16), (0, SPIDER_BODY_Y, 0),
                SPIDER_PURPLE, shine=0.3, children=[
                    part("Belly", ball(0.36, 0.2, 0.4, round=0.9), (0, -0.12, -0.02), SPIDER_BELLY,
                         shadows=False),
                    part("Spot", ball(0.18, 0.05, 0.18), (0, 0.19, -0.1), SPIDER_BELLY,
                         rot=(-15, 0, 0), shadows=False),
                    pivot("Eyes", (0, 0.04, 0.25), face_parts)] + legs)
    return {
        "name": "spider",
        "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.0, "direction": 0,
                                                   "center": [0, 0.3, 0]}},
            *animation(spider_rules(), "Idle1")],
        "children": [pivot(SP, (0, 0, 0), [body])],
    }


# ---- Furniture the figures use -------------------------------------------------------------------

def desk(name, pos, rot_y=0, top=rgb(0.90, 0.72, 0.48), screen=rgb(0.55, 0.85, 1.0)):
    """An office desk with a computer and a chair before it (at its -z side): a figure placed
    at the chair's spot sitting ("Sitidle", "Work_computer") sits on it, facing the screen."""
    wood = top
    leg = rbox(0.06, 0.7, 0.06, 0.02)
    parts = [
        part("Top", rbox(1.2, 0.05, 0.6, 0.02), (0, 0.72, 0), wood),
        *[part("Leg%d" % i, leg, (x, 0.35, z), wood) for i, (x, z) in
          enumerate(((-0.55, -0.25), (0.55, -0.25), (-0.55, 0.25), (0.55, 0.25)))],
        part("Monitor", rbox(0.5, 0.34, 0.04, 0.02), (0, 1.02, 0.12),
             rgb(0.25, 0.26, 0.32), children=[
                 part("Screen", rbox(0.44, 0.28, 0.01, 0.01), (0, 0, -0.022),
                      screen, glow=0.9, shadows=False)]),
        part("Stand", rbox(0.06, 0.14, 0.04, 0.015), (0, 0.8, 0.14),
             rgb(0.25, 0.26, 0.32)),
        part("Keyboard", rbox(0.4, 0.02, 0.13, 0.008), (0, 0.755, -0.1),
             rgb(0.92, 0.92, 0.95), shadows=False),
        part("Mug", rounded_cylinder(0.08, 0.1, radius=0.02, segments=12), (0.42, 0.8, -0.05),
             rgb(0.98, 0.50, 0.45)),
    ]
    chair = chair_parts((0, 0, -0.55))
    o = {"name": name, "position": list(pos), "children": parts + chair,
         "components": [{"type": "BoxCollider", "fields": {"size": [1.2, 0.75, 0.6],
                                                          "center": [0, 0.375, 0]}}]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


# Where a seated figure stands (in the desk's or bench's frame): its hips over the seat's back
# half, facing the way the seat does.
DESK_SEAT = (0, 0, -0.6)
BENCH_SEAT = (0, 0, -0.05)


def seat_spot(pos, rot_y, local):
    """The world place of a seat's spot `local` on furniture at `pos` turned by `rot_y`: a
    figure put there, turned by `rot_y` too, sits on it."""
    a = math.radians(rot_y)
    x, _, z = local
    return (round(pos[0] + x * math.cos(a) + z * math.sin(a), 4), pos[1],
            round(pos[2] - x * math.sin(a) + z * math.cos(a), 4))


def chair_parts(at, color=rgb(0.35, 0.55, 0.85)):
    x, y, z = at
    return [
        part("Seat", rbox(0.46, 0.07, 0.44, 0.03), (x, 0.38, z), color),
        part("Back", rbox(0.44, 0.45, 0.06, 0.03), (x, 0.66, z - 0.22), color),
        part("Post", rounded_cylinder(0.06, 0.34, radius=0.02, segments=8), (x, 0.18, z),
             rgb(0.3, 0.3, 0.34)),
        part("Foot", rounded_cylinder(0.44, 0.04, radius=0.015, segments=12), (x, 0.02, z),
             rgb(0.3, 0.3, 0.34)),
    ]


def bench(name, pos, rot_y=0, color=rgb(0.55, 0.78, 0.45)):
    """A garden bench a passer-by can sit on (seat 0.42 m up)."""
    o = {"name": name, "position": list(pos), "children": [
        part("Seat", rbox(1.3, 0.07, 0.42, 0.03), (0, 0.38, 0), color),
        part("Back", rbox(1.3, 0.32, 0.06, 0.03), (0, 0.66, -0.2), color),
        *[part("Leg%d" % i, rbox(0.07, 0.36, 0.36, 0.02), (x, 0.18, 0),
               rgb(0.35, 0.32, 0.32)) for i, x in enumerate((-0.55, 0.55))]],
        "components": [{"type": "BoxCollider", "fields": {"size": [1.3, 0.45, 0.45],
                                                         "center": [0, 0.22, 0]}}]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


# The templates: NAME -> a function writing it (tools/make_levels.py writes them all).
PEOPLE = {"%s_%d" % (k, v): (lambda k=k, v=v: person(k, v))
          for k in KINDS for v in range(len(OUTFITS[k]))}
PEOPLE["spider"] = spider

# Every clip name a figure carries, for the placers and tests.
CLIP_NAMES = [c.split()[0] for c, _ in PEOPLE_CLIPS]
