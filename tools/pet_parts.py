"""What the puppy's accessories are built of (tools/pet_accessories.py, tools/pet_hats.py): the
palette, shapes at their stated size with the renderer's fields, groups, mirrored pairs."""
import math

from scenelib.shapes import extrude, rounded_box, rounded_cylinder, superellipsoid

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


def ring(r, y, n=12):
    """n points round a circle of radius r at height y (a loop path for sweeps)."""
    return [(r * math.cos(2 * math.pi * k / n), y, r * math.sin(2 * math.pi * k / n))
            for k in range(n)]
