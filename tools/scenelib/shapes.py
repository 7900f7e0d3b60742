"""Scene entries from primitives: colours, drawn and colliding blocks, static furniture with one
collider, groups, template instances, and the game layer's components that a level writes only
with --game."""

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
