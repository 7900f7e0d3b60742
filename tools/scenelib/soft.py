"""The soft, toy-like look's building blocks: parts drawn by generated shapes at their own size,
the shared palette, turned legs, handles, cushions, and the bobbing cue over the things a quest
counts (hidden by the game once the thing has counted)."""
from .shapes import (lathe, rgb, rounded_box, rounded_cylinder, superellipsoid, visual,
                     with_game, extrude)

# A cheerful palette: soft pastels for the rooms, strong toy colours for what the pet may use.
BUTTER = rgb(1.0, 0.93, 0.72)
PEACH = rgb(1.0, 0.80, 0.66)
MINT = rgb(0.70, 0.92, 0.80)
LILAC = rgb(0.84, 0.78, 0.98)
SKY_PALE = rgb(0.76, 0.88, 1.0)
CREAM = rgb(0.99, 0.95, 0.86)
SNOW = rgb(0.98, 0.98, 0.97)
HONEY = rgb(0.90, 0.66, 0.38)
WALNUT = rgb(0.58, 0.38, 0.24)
CORAL = rgb(0.98, 0.48, 0.42)
TEAL = rgb(0.22, 0.70, 0.74)
BERRY = rgb(0.78, 0.30, 0.62)
SUN = rgb(1.0, 0.80, 0.20)
LEAF = rgb(0.36, 0.74, 0.38)
PINE = rgb(0.18, 0.58, 0.32)
INK = rgb(0.20, 0.20, 0.26)
STEEL = rgb(0.78, 0.80, 0.84)
GLOW = rgb(1.0, 0.95, 0.78)

# Round things in furniture are few-sided: the static batches pay per vertex.
SEG = 8

# What moves is drawn by a few unit-sized shapes scaled to size: every distinct moving shape
# costs a draw (and a shadow draw) of its own each frame, and what the game measures of a
# moving thing (the unit cube its scale makes) stays its real size.
UNIT_ROUND = superellipsoid(1, 1, 1, round=1, segments=12)
UNIT_BOX = rounded_box(1, 1, 1, radius=0.2, segments=2)
UNIT_DISH = rounded_cylinder(1, 1, radius=0.25, segments=16)


def part(name, mesh, pos, color, rot=None, static=True, shine=None, glow=None, tex=None,
         tiling=None, shadows=None, active=True):
    """A part drawn by a generated shape (or a primitive) at its own size."""
    o = visual(name, mesh, pos, (1, 1, 1), color, rot=rot, static=static, tex=tex, active=active)
    f = o["components"][0]["fields"]
    if shine:
        f["shininess"] = shine
    if glow:
        f["emission"] = glow
    if tiling:
        f["tiling_u"], f["tiling_v"] = tiling
    if shadows is False:
        f["cast_shadows"] = False
    return o


def rbox(w, h, d, radius, segments=None):
    """A rounded box whose rounding never passes half its thinnest side; small ones round
    their edges in one step (what the eye sees of them), big ones in two."""
    if segments is None:
        segments = 2 if max(w, h, d) >= 1.5 else 1
    return rounded_box(w, h, d, radius=round(min(radius, 0.45 * min(w, h, d)), 4),
                       segments=segments)


def block(name, size, pos, color, radius=0.04, **kw):
    """A rounded box of `size` (w, h, d) centred at `pos`."""
    return part(name, rbox(*size, radius), pos, color, **kw)


def cushion(name, size, pos, color, rot=None, **kw):
    """A plump cushion: a soft box that fills `size`."""
    return part(name, superellipsoid(*size, round=0.3, segments=8), pos, color, rot=rot, **kw)


def turned_leg(name, height, pos, color, thick=0.05, **kw):
    """A lathe-turned leg standing on `pos` (its foot), `thick` across at its widest."""
    r = thick / 2
    return part(name, lathe([(0, 0), (r * 0.7, 0), (r, height * 0.12), (r * 0.55, height * 0.35),
                             (r * 0.8, height * 0.7), (r * 0.6, height * 0.92), (r, height),
                             (0, height)], segments=8), pos, color, **kw)


def legs(prefix, xz, height, color, thick=0.05, **kw):
    return [turned_leg("%s%d" % (prefix, i), height, (x, 0, z), color, thick, **kw)
            for i, (x, z) in enumerate(xz)]


def handle(name, pos, color=STEEL, length=0.14, upright=False, **kw):
    """A rounded bar handle on a door or drawer front (facing +z)."""
    size = (0.03, length, 0.03) if upright else (length, 0.03, 0.03)
    return part(name, rbox(*size, 0.012), pos, color, shine=0.6, **kw)


def knob(name, pos, color=SUN, **kw):
    return part(name, superellipsoid(0.05, 0.05, 0.04, round=1, segments=8), pos, color,
                shine=0.6, **kw)


def disc(name, diameter, height, pos, color, radius=0.01, **kw):
    """A rounded cylinder standing on its axis, centred at `pos`."""
    return part(name, rounded_cylinder(diameter, height, radius=min(radius, height / 2),
                                       segments=SEG), pos, color, **kw)


def picture(name, pos, rot_y, w, h, frame_color, bands):
    """A framed picture on a wall, facing along its +z turned by `rot_y`: a frame and a few
    coloured bands (sky, hills) inside it."""
    inner_h = h - 0.12
    parts = [part("Frame", extrude("frame", w, h, 0.06, depth=0.04, bevel=0.01), (0, 0, 0),
                  frame_color)]
    y = -inner_h / 2
    for i, (share, color) in enumerate(bands):
        bh = inner_h * share
        parts.append(visual("Band%d" % i, "box", [0, y + bh / 2, -0.005], [w - 0.12, bh, 0.01],
                            color))
        y += bh
    o = {"name": name, "position": list(pos), "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


CUE_STAR = extrude("star", 5, 0.08, 0.04, depth=0.03, bevel=0.008)
CUE_GOLD = rgb(1.0, 0.84, 0.30)


def cue(height, phase=0.0, scale=(1, 1, 1)):
    """A small glowing star bobbing `height` above its parent's origin, turning a little to
    and fro, gone (the game layer's QuestCue) once the parent has counted. `scale` undoes a
    scaled parent's (a carpet's) so the star keeps its shape."""
    inv = [round(1.0 / s, 4) for s in scale]
    star = part("Star", CUE_STAR, (0, 0, 0), CUE_GOLD, static=False, glow=0.6, shine=0.5,
                shadows=False)
    o = {"name": "Cue", "position": [0, round(height / scale[1], 4), 0], "scale": inv,
         "components": [
             {"type": "LegacyAnimation", "fields": {"clips": ["Bob loop length=2.4"]}},
             {"type": "ProceduralPose", "fields": {"rules": [
                 "Bob Star move y 0.05 phase=%g" % phase,
                 "Bob Star rotate y 35 phase=%g" % ((phase + 0.25) % 1)]}}],
         "children": [star]}
    return with_game(o, [{"type": "QuestCue"}])
