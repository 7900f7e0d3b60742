"""Walls of a room: straight runs of blocks with doorways (each with its lintel), papered with
a tiled pattern when given one, skirting boards along their feet, and the floors under the
rooms. Walls and floors stay plain boxes: the renderer skips what their big faces hide."""
from .shapes import WHITE, solid, visual

WALL_H = 2.6     # m
WALL_T = 0.2
DOOR_W = 1.4
DOOR_H = 2.1
# m of wall one image of a wallpaper covers: big enough that the image is seldom drawn smaller
# than it is, which the software renderer samples at a fraction of the cost.
PAPER_REPEAT = 2.6
SKIRT_H = 0.12


def tiled(entry, tex, width, height, repeat):
    """`entry`'s renderer drawn with `tex`, one image every `repeat` metres of a face
    `width` by `height` (a box's faces each take the image once across)."""
    f = entry["components"][0]["fields"]
    f["main_texture"] = tex
    f["tiling_u"] = round(width / repeat, 3)
    f["tiling_v"] = round(height / repeat, 3)
    return entry


def wall_line(prefix, along, fixed, a, b, gaps, color, paper=None):
    """Wall pieces along x (at z = fixed) or along z (at x = fixed) from a to b, with door
    openings of DOOR_W centred at `gaps` and a lintel over each, papered with `paper`."""
    pieces = []
    cuts = sorted(gaps)
    edges = [a]
    for g in cuts:
        edges += [g - DOOR_W / 2, g + DOOR_W / 2]
    edges.append(b)

    def piece(name, lo, hi, y0, y1):
        mid, length = (lo + hi) / 2, hi - lo
        if along == "x":
            pos, size = [mid, (y0 + y1) / 2, fixed], [length, y1 - y0, WALL_T]
        else:
            pos, size = [fixed, (y0 + y1) / 2, mid], [WALL_T, y1 - y0, length]
        o = solid(name, pos, size, color)
        return tiled(o, paper, length, y1 - y0, PAPER_REPEAT) if paper else o

    for i in range(0, len(edges), 2):
        if edges[i + 1] - edges[i] > 0.01:
            pieces.append(piece("%s_%d" % (prefix, i // 2), edges[i], edges[i + 1], 0, WALL_H))
    for j, g in enumerate(cuts):
        pieces.append(piece("%s_Lintel%d" % (prefix, j), g - DOOR_W / 2, g + DOOR_W / 2,
                            DOOR_H, WALL_H))
    return pieces


def walls(runs):
    """Wall runs from (prefix, along, fixed, a, b, doorways, colour[, paper]) rows, in order."""
    out = []
    for run in runs:
        out += wall_line(*run)
    return out


def skirting(name, along, fixed, a, b, side, gaps=(), color=WHITE):
    """A board along a wall's foot, on the room side (`side` +1/-1), broken at doorways of
    DOOR_W centred at `gaps`: one piece, or a group of pieces when there are doorways."""
    off = side * (WALL_T / 2 + 0.015)
    edges = [a]
    for g in sorted(gaps):
        edges += [g - DOOR_W / 2, g + DOOR_W / 2]
    edges.append(b)

    def board(n, lo, hi):
        if along == "x":
            return visual(n, "box", [(lo + hi) / 2, SKIRT_H / 2, fixed + off],
                          [hi - lo, SKIRT_H, 0.03], color)
        return visual(n, "box", [fixed + off, SKIRT_H / 2, (lo + hi) / 2],
                      [0.03, SKIRT_H, hi - lo], color)

    if not gaps:
        return board(name, a, b)
    return {"name": name, "children": [board("%s_%d" % (name, i // 2), edges[i], edges[i + 1])
                                       for i in range(0, len(edges), 2)
                                       if edges[i + 1] - edges[i] > 0.01]}


def floor_collider(name, size_x, size_z):
    """One collider under a whole floor, so no seam lies in a doorway; what is drawn lies on
    it."""
    return {"name": name, "tag": "podlaha", "position": [0, -0.1, 0],
            "scale": [size_x, 0.2, size_z], "components": [{"type": "BoxCollider"}]}


def room_floor(name, rect, color, tex, repeat=None):
    """A room's floor over `rect` (x0, x1, z0, z1), one image of `tex` every `repeat` metres
    (None: once across)."""
    x0, x1, z0, z1 = rect
    o = visual(name, "box", [(x0 + x1) / 2, -0.01, (z0 + z1) / 2], [x1 - x0, 0.02, z1 - z0],
               color, tex=tex)
    return tiled(o, tex, x1 - x0, z1 - z0, repeat) if repeat else o


def ground_around(name, size, hole, y, color, tex=None, tag=None):
    """Ground of `size` (x, z) centred on the origin that collides as one block but is drawn
    as four pieces around `hole` (x0, x1, z0, z1), the footprint of a building whose floors
    cover it: drawing the ground under the floors would shade every pixel of them twice."""
    sx, sz = size
    x0, x1, z0, z1 = hole
    thick = 0.2
    ground = {"name": name, "position": [0, y, 0], "scale": [sx, thick, sz],
              "components": [{"type": "BoxCollider"}]}
    if tag:
        ground["tag"] = tag
    pieces = [  # (suffix, x from, x to, z from, z to)
        ("N", -sx / 2, sx / 2, z1, sz / 2), ("S", -sx / 2, sx / 2, -sz / 2, z0),
        ("W", -sx / 2, x0, z0, z1), ("E", x1, sx / 2, z0, z1),
    ]
    out = [ground]
    for suffix, a, b, c, d in pieces:
        out.append(visual(name + "_" + suffix, "box", [(a + b) / 2, y, (c + d) / 2],
                          [b - a, thick, d - c], color, tex=tex))
    return out


# The lid over a house: colliders only, on a layer of their own that the follow camera looks
# through, so a camera above the walls (the pet high in a room) stays where it was.
LID_LAYER = 9
LID_T = 0.5  # m: thick enough that nothing knocked flying passes through in one step


def lid(name, rect, top):
    """An invisible slab over `rect` (x0, x1, z0, z1) from the walls' `top` up, reaching over
    the walls round it: the highest jump and whatever flies up meet it instead of the open sky
    past the wall's top."""
    x0, x1, z0, z1 = rect
    return {"name": name, "layer": LID_LAYER,
            "position": [round((x0 + x1) / 2, 4), round(top + LID_T / 2, 4),
                         round((z0 + z1) / 2, 4)],
            "scale": [round(x1 - x0 + WALL_T, 4), LID_T, round(z1 - z0 + WALL_T, 4)],
            "components": [{"type": "BoxCollider"}]}
