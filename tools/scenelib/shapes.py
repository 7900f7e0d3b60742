"""Scene entries from primitives and generated shapes: colours, the texts that describe
generated shapes (rounded boxes, lathes, extrusions, sweeps...; see README's table), drawn and
colliding blocks, static furniture with one collider, groups, template instances, and the game
layer's components that a level writes only with --game."""

GAME_KEY = "$game"  # components an entry gains with the game layer; taken out when written


def rgb(r, g, b, a=1.0):
    return [r, g, b, a]


CREAM = rgb(0.97, 0.93, 0.82)
WOOD = rgb(0.72, 0.50, 0.30)
DARK_WOOD = rgb(0.45, 0.30, 0.18)
LIGHT_WOOD = rgb(0.86, 0.70, 0.48)
WHITE = rgb(0.96, 0.96, 0.96)
GREY = rgb(0.55, 0.57, 0.60)
BLACK = rgb(0.12, 0.12, 0.14)
RED = rgb(0.90, 0.22, 0.22)
GREEN = rgb(0.25, 0.65, 0.32)
GOLD = rgb(0.98, 0.80, 0.22)
SKY = rgb(0.45, 0.72, 0.95)


# Generated shapes: each helper writes the description MeshRenderer.mesh takes, in metres;
# options left at None keep the engine's default and are not written.

def _n(v):
    """A number as the description writes it: short, no trailing zeros."""
    t = ("%.6g" % v)
    return "0" if t == "-0" else t


def _opts(**kw):
    return "".join(" %s=%s" % (k, _n(v) if isinstance(v, (int, float)) else v)
                   for k, v in kw.items() if v is not None)


def _pts(points):
    return " ".join(",".join(_n(c) for c in p) for p in points)


def rounded_box(w, h, d, radius=None, segments=None):
    """A w × h × d box centred on its origin, edges rounded by `radius` (default 0.05)."""
    return "rounded_box %s %s %s%s" % (_n(w), _n(h), _n(d), _opts(radius=radius, segments=segments))


def lathe(points, segments=None, crease=None, caps=None, sharp=()):
    """(radius, height) points turned about Y; indices in `sharp` are creases; `caps` one of
    both, none, first, last (ends off the axis)."""
    words = [",".join(_n(c) for c in p) + ("!" if i in sharp else "") for i, p in enumerate(points)]
    return "lathe " + " ".join(words) + _opts(segments=segments, crease=crease, caps=caps)


def extrude(outline, *args, depth=None, bevel=None, round=None, segments=None, points=None):
    """An outline (star N R_OUT R_IN, heart W, bone L W, polygon N R, rect W H, frame W H
    BORDER, points [(x, y)...]) given depth along Z."""
    head = "extrude " + outline + "".join(" " + _n(a) for a in args)
    if points:
        head += " " + _pts(points)
    return head + _opts(depth=depth, bevel=bevel, round=round, segments=segments)


def sweep(profile, *args, path, smooth=False, loop=False, segments=None, steps=None, caps=None):
    """A profile (circle R, rect W H, rounded_rect W H R) along `path` [(x, y, z)...], on a
    curve through the points with `smooth`, closed with `loop`."""
    return ("sweep " + profile + "".join(" " + _n(a) for a in args) + " path=" + _pts(path) +
            (" smooth" if smooth else "") + (" loop" if loop else "") +
            _opts(segments=segments, steps=steps, caps=caps))


def superellipsoid(w, h, d, round=None, round_v=None, segments=None):
    """Fills w × h × d: round 1 an ellipsoid, towards 0.1 a soft box."""
    return "superellipsoid %s %s %s%s" % (_n(w), _n(h), _n(d),
                                          _opts(round=round, round_v=round_v, segments=segments))


def tapered_capsule(length, bottom, top, segments=None):
    """Along Y, centred: a ball of radius `bottom` joined to one of radius `top`."""
    return "tapered_capsule %s %s %s%s" % (_n(length), _n(bottom), _n(top), _opts(segments=segments))


def rounded_cylinder(diameter, height, radius=None, segments=None):
    """A cylinder along Y, centred, its rims rounded by `radius`."""
    return "rounded_cylinder %s %s%s" % (_n(diameter), _n(height),
                                         _opts(radius=radius, segments=segments))


def renderer(mesh, color, static=True, tex=None, **extra):
    f = {"mesh": mesh, "color": color}
    if static:
        f["is_static"] = True
    if tex:
        f["main_texture"] = tex
    f.update(extra)
    return {"type": "MeshRenderer", "fields": f}


def visual(name, mesh, pos, scale, color, rot=None, static=True, tex=None, active=True,
           **material):
    """`material`: more MeshRenderer fields (`shininess`, `emission`, `tiling_u`...)."""
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [renderer(mesh, color, static, tex, **material)]}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    return o


def dyn(name, mesh, pos, scale, color, rot=None):
    """A part of something that moves: drawn, never batched."""
    return visual(name, mesh, pos, scale, color, rot=rot, static=False)


def solid(name, pos, size, color, tex=None, tag=None, rot=None, mesh="box"):
    """A static block: drawn and colliding as its own scaled box."""
    o = visual(name, mesh, pos, size, color, rot=rot, tex=tex)
    o["components"].append({"type": "BoxCollider"})
    if tag:
        o["tag"] = tag
    return o


def prop(name, pos, rot_y, size, parts, tag=None):
    """Static furniture: one box collider of `size` (w, h, d) standing on the object's
    origin, drawn by the parts below it."""
    o = {"name": name, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {
             "size": list(size), "center": [0, size[1] / 2, 0]}}],
         "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    if tag:
        o["tag"] = tag
    return o


def group(name, children, pos=(0, 0, 0)):
    return {"name": name, "position": list(pos), "children": children}


def instance(template, name, pos, rot_y=0, **extra):
    o = {"template": template, "name": name, "position": list(pos)}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    o.update(extra)
    return o


def with_game(entry, comps):
    """`comps` join the entry's components when the game layer is written."""
    entry.setdefault(GAME_KEY, []).extend(comps)
    return entry


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def apply_game_layer(objects, game):
    """Appends (with `game`) or drops the game layer's components of every entry."""
    for o in walk(objects):
        comps = o.pop(GAME_KEY, None)
        if comps and game:
            o.setdefault("components", []).extend(comps)
