"""A house's floor plan and the shell built from it: rooms as rectangles on a metre grid, each at
its floor height (a raised wing stands on a solid plinth), doorways between rooms, stairs up
through a doorway to a raised room, the front door. Walls follow the room edges (inner walls
papered on each face for its own room), with floors, skirting, lamps and the lawn around."""
import math

from .furniture import front_door, placed
from .shapes import WHITE, group, rgb, solid, visual
from .walls import DOOR_H, DOOR_W, PAPER_REPEAT, SKIRT_H, WALL_H, WALL_T, lid, tiled

SIDES = ("S", "N", "W", "E")  # room edge at z0, z1, x0, x1
# Facing into the room from each edge (a template's front is its +z).
FACING = {"S": 0, "N": 180, "W": 90, "E": -90}
STAIR_SLOPE = 24.0  # degrees: well under the pet's 45, and a step per 0.17 m of rise


class Room:
    """`rect` (x0, x1, z0, z1) in whole metres, `y` its floor's height; `paper` (tint,
    texture) its walls, `floor` (tint, texture, metres per image or None for once across)."""

    def __init__(self, name, kind, rect, paper, floor, y=0.0):
        self.name, self.kind, self.rect, self.y = name, kind, tuple(rect), y
        self.paper, self.floor = paper, floor

    @property
    def centre(self):
        x0, x1, z0, z1 = self.rect
        return ((x0 + x1) / 2, (z0 + z1) / 2)

    def contains(self, x, z):
        x0, x1, z0, z1 = self.rect
        return x0 < x < x1 and z0 < z < z1


class Door:
    """A doorway between two rooms at `at` along their shared edge; `stairs` when it leads up
    to a raised room (the flight stands in the lower room)."""

    def __init__(self, a, b, at, stairs=False):
        self.a, self.b, self.at, self.stairs = a, b, at, stairs


class Plan:
    def __init__(self, name, rooms, doors, front):
        """`front` (room, side "S" or "N", at): the front door in that room's outer wall."""
        self.name = name
        self.rooms = {r.name: r for r in rooms}
        self.order = [r.name for r in rooms]
        self.doors = [Door(*d) for d in doors]
        self.front = front
        xs = [v for r in rooms for v in r.rect[:2]]
        zs = [v for r in rooms for v in r.rect[2:]]
        self.bounds = (min(xs), max(xs), min(zs), max(zs))
        for d in self.doors:
            self.edge_of(d)  # every door on a shared edge
        self._check_overlaps()

    def _check_overlaps(self):
        rs = list(self.rooms.values())
        for i, a in enumerate(rs):
            for b in rs[i + 1:]:
                ax0, ax1, az0, az1 = a.rect
                bx0, bx1, bz0, bz1 = b.rect
                if ax0 < bx1 and bx0 < ax1 and az0 < bz1 and bz0 < az1:
                    raise ValueError("%s: rooms %s and %s overlap" % (self.name, a.name, b.name))

    def room_at(self, x, z):
        for r in self.rooms.values():
            if r.contains(x, z):
                return r
        return None

    def edge_of(self, door):
        """(along, fixed, side of a, side of b) of the edge two rooms share where `door` is."""
        a, b = self.rooms[door.a], self.rooms[door.b]
        ax0, ax1, az0, az1 = a.rect
        bx0, bx1, bz0, bz1 = b.rect
        half = DOOR_W / 2 + 0.1
        if az1 == bz0 or az0 == bz1:
            fixed = az1 if az1 == bz0 else az0
            lo, hi = max(ax0, bx0), min(ax1, bx1)
            if lo + half <= door.at <= hi - half:
                return ("x", fixed, "N" if az1 == bz0 else "S", "S" if az1 == bz0 else "N")
        if ax1 == bx0 or ax0 == bx1:
            fixed = ax1 if ax1 == bx0 else ax0
            lo, hi = max(az0, bz0), min(az1, bz1)
            if lo + half <= door.at <= hi - half:
                return ("z", fixed, "E" if ax1 == bx0 else "W", "W" if ax1 == bx0 else "E")
        raise ValueError("%s: no shared wall for a door between %s and %s at %s"
                         % (self.name, door.a, door.b, door.at))

    def doors_on(self, room, side):
        """Door centres on one edge of a room (the front door too)."""
        out = []
        for d in self.doors:
            along, fixed, sa, sb = self.edge_of(d)
            if (d.a == room and sa == side) or (d.b == room and sb == side):
                out.append(d.at)
        if self.front[0] == room and self.front[1] == side:
            out.append(self.front[2])
        return out

    def stairs(self):
        """(lower room, upper room, door, edge) of each flight."""
        out = []
        for d in self.doors:
            if not d.stairs:
                continue
            a, b = self.rooms[d.a], self.rooms[d.b]
            low, high = (a, b) if a.y < b.y else (b, a)
            out.append((low, high, d, self.edge_of(d)))
        return out

    def stair_rect(self, low, high, door, edge):
        """The floor a flight takes in the lower room (x0, x1, z0, z1)."""
        along, fixed, _, _ = edge
        run = (high.y - low.y) / math.tan(math.radians(STAIR_SLOPE))
        w = DOOR_W / 2
        lx0, lx1, lz0, lz1 = low.rect
        if along == "x":  # the flight runs along z into the lower room
            sign = 1 if lz0 == fixed else -1
            return (door.at - w, door.at + w) + tuple(sorted((fixed, fixed + sign * run)))
        sign = 1 if lx0 == fixed else -1
        return tuple(sorted((fixed, fixed + sign * run))) + (door.at - w, door.at + w)


# ---- Walls -------------------------------------------------------------------------------------


def _runs(plan):
    """Wall runs along the grid lines: (along, fixed, a, b, room below/left, room above/right),
    each a stretch where the rooms on its two sides stay the same."""
    x0, x1, z0, z1 = plan.bounds
    runs = []

    def name(r):
        return r.name if r else None

    for z in range(int(z0), int(z1) + 1):  # lines along x
        cur = None
        for x in range(int(x0), int(x1)):
            lo, hi = plan.room_at(x + 0.5, z - 0.5), plan.room_at(x + 0.5, z + 0.5)
            key = (name(lo), name(hi)) if name(lo) != name(hi) else None
            if cur and cur[0] == key:
                cur[2] = x + 1
            else:
                if cur and cur[0]:
                    runs.append(("x", z, cur[1], cur[2]) + cur[0])
                cur = [key, x, x + 1]
        if cur and cur[0]:
            runs.append(("x", z, cur[1], cur[2]) + cur[0])
    for x in range(int(x0), int(x1) + 1):  # lines along z
        cur = None
        for z in range(int(z0), int(z1)):
            lo, hi = plan.room_at(x - 0.5, z + 0.5), plan.room_at(x + 0.5, z + 0.5)
            key = (name(lo), name(hi)) if name(lo) != name(hi) else None
            if cur and cur[0] == key:
                cur[2] = z + 1
            else:
                if cur and cur[0]:
                    runs.append(("z", x, cur[1], cur[2]) + cur[0])
                cur = [key, z, z + 1]
        if cur and cur[0]:
            runs.append(("z", x, cur[1], cur[2]) + cur[0])
    return runs


def _box(name, along, fixed, lo, hi, y0, y1, off, thick, color, paper):
    mid, length = (lo + hi) / 2, hi - lo
    if along == "x":
        pos, size = [mid, (y0 + y1) / 2, fixed + off], [length, y1 - y0, thick]
    else:
        pos, size = [fixed + off, (y0 + y1) / 2, mid], [thick, y1 - y0, length]
    o = solid(name, [round(v, 4) for v in pos], [round(v, 4) for v in size], color)
    return tiled(o, paper, length, y1 - y0, PAPER_REPEAT) if paper else o


def _slab(prefix, along, fixed, a, b, y0, y1, gaps, off, thick, color, paper, door_floor):
    """One face of a wall run from a to b, with doorways at `gaps` whose openings start at
    `door_floor` (the higher room's floor) and end under a lintel."""
    edges = [a]
    for g in sorted(gaps):
        edges += [g - DOOR_W / 2, g + DOOR_W / 2]
    edges.append(b)
    out = []
    for i in range(0, len(edges), 2):
        if edges[i + 1] - edges[i] > 0.01:
            out.append(_box("%s_%d" % (prefix, i // 2), along, fixed, edges[i], edges[i + 1],
                            y0, y1, off, thick, color, paper))
    for j, g in enumerate(sorted(gaps)):
        lo, hi = g - DOOR_W / 2, g + DOOR_W / 2
        out.append(_box("%s_Lintel%d" % (prefix, j), along, fixed, lo, hi, door_floor + DOOR_H,
                        y1, off, thick, color, paper))
        if door_floor - y0 > 0.01:
            out.append(_box("%s_Sill%d" % (prefix, j), along, fixed, lo, hi, y0, door_floor,
                            off, thick, color, paper))
    return out


def walls(plan):
    """Outer walls papered as their room; an inner wall as two slabs, each face in the paper of
    the room it faces. Runs reach half a wall past their ends to close the corners."""
    out = []
    ext = WALL_T / 2
    for i, (along, fixed, a, b, r_lo, r_hi) in enumerate(_runs(plan)):
        lo_room = plan.rooms.get(r_lo) if r_lo else None
        hi_room = plan.rooms.get(r_hi) if r_hi else None
        gaps = [d.at for d in plan.doors
                if {d.a, d.b} == {r_lo, r_hi} and a < d.at < b]
        if plan.front[0] in (r_lo, r_hi) and None in (r_lo, r_hi):
            room, side, at = plan.front
            if along == "x" and (side == "N") == (hi_room is None) and a < at < b:
                gaps.append(at)
        ys = [r.y for r in (lo_room, hi_room) if r]
        top = max(ys) + WALL_H
        floor_y = max(ys)
        prefix = "Wall%d_%s" % (i, "_".join(n for n in (r_lo, r_hi) if n))
        if lo_room and hi_room:
            for room, off, tag in ((lo_room, -WALL_T / 4, "A"), (hi_room, WALL_T / 4, "B")):
                out += _slab(prefix + tag, along, fixed, a - ext, b + ext, room.y, top, gaps,
                             off, WALL_T / 2, room.paper[0], room.paper[1], floor_y)
        else:
            room = lo_room or hi_room
            out += _slab(prefix, along, fixed, a - ext, b + ext, 0.0, top, gaps, 0.0, WALL_T,
                         room.paper[0], room.paper[1], floor_y)
    return out


def skirting(plan):
    """Boards along each room's walls at its floor, broken at its doorways."""
    out = []
    off = WALL_T / 2 + 0.015
    for name in plan.order:
        r = plan.rooms[name]
        x0, x1, z0, z1 = r.rect
        for side, along, fixed, a, b, sgn in (("S", "x", z0, x0, x1, 1), ("N", "x", z1, x0, x1, -1),
                                              ("W", "z", x0, z0, z1, 1), ("E", "z", x1, z0, z1, -1)):
            edges = [a + 0.1]
            for g in sorted(plan.doors_on(name, side)):
                edges += [g - DOOR_W / 2, g + DOOR_W / 2]
            edges.append(b - 0.1)
            for i in range(0, len(edges), 2):
                lo, hi = edges[i], edges[i + 1]
                if hi - lo < 0.05:
                    continue
                n = "Skirt_%s%s_%d" % (name, side, i // 2)
                y = r.y + SKIRT_H / 2
                if along == "x":
                    out.append(visual(n, "box", [(lo + hi) / 2, y, fixed + sgn * off],
                                      [hi - lo, SKIRT_H, 0.03], WHITE))
                else:
                    out.append(visual(n, "box", [fixed + sgn * off, y, (lo + hi) / 2],
                                      [0.03, SKIRT_H, hi - lo], WHITE))
    return group("Skirting", out)


# ---- Floors, plinths, stairs, the lawn ------------------------------------------------------------


def floors(plan):
    """One collider under the whole plan at ground level (no seam in a doorway); each raised
    room on a plinth of its own; every room's floor drawn on top."""
    x0, x1, z0, z1 = plan.bounds
    out = [{"name": "HouseFloor", "tag": "podlaha",
            "position": [(x0 + x1) / 2, -0.1, (z0 + z1) / 2],
            "scale": [x1 - x0 + 0.4, 0.2, z1 - z0 + 0.4],
            "components": [{"type": "BoxCollider"}]}]
    for name in plan.order:
        r = plan.rooms[name]
        rx0, rx1, rz0, rz1 = r.rect
        cx, cz, w, d = (rx0 + rx1) / 2, (rz0 + rz1) / 2, rx1 - rx0, rz1 - rz0
        tint, tex, rep = r.floor
        f = visual("Floor_" + name, "box", [cx, round(r.y - 0.01, 4), cz], [w, 0.02, d], tint,
                   tex=tex)
        out.append(tiled(f, tex, w, d, rep) if rep else f)
        if r.y > 0:
            out.append({"name": "Plinth_" + name, "tag": "podlaha",
                        "position": [cx, round(r.y / 2, 4), cz], "scale": [w, r.y, d],
                        "components": [{"type": "BoxCollider"}]})
    return group("Floors", out)


def stairs(plan, color=rgb(0.90, 0.66, 0.40), rail=rgb(0.58, 0.38, 0.24)):
    """Each flight: one sloped collider the pet walks up, drawn as steps with a rail each side."""
    out = []
    for k, (low, high, door, edge) in enumerate(plan.stairs()):
        along, fixed, _, _ = edge
        rise = high.y - low.y
        sx0, sx1, sz0, sz1 = plan.stair_rect(low, high, door, edge)
        run = (sz1 - sz0) if along == "x" else (sx1 - sx0)
        # Which way the flight climbs: towards the shared edge.
        if along == "x":
            up = 1 if fixed == sz1 else -1
        else:
            up = 1 if fixed == sx1 else -1
        steps = max(3, int(round(rise / 0.17)))
        parts = []
        for i in range(steps):
            h = rise * (i + 1) / steps
            t0, t1 = run * i / steps, run * (i + 1) / steps  # from the foot
            if along == "x":
                a, b = (sz0 + t0, sz0 + t1) if up > 0 else (sz1 - t1, sz1 - t0)
                parts.append(visual("Step%d" % i, "box", [(sx0 + sx1) / 2, low.y + h / 2,
                                                          (a + b) / 2],
                                    [sx1 - sx0, h, b - a], color))
            else:
                a, b = (sx0 + t0, sx0 + t1) if up > 0 else (sx1 - t1, sx1 - t0)
                parts.append(visual("Step%d" % i, "box", [(a + b) / 2, low.y + h / 2,
                                                          (sz0 + sz1) / 2],
                                    [b - a, h, sz1 - sz0], color))
        slope = math.degrees(math.atan2(rise, run))
        length = math.hypot(rise, run)
        cx, cz = (sx0 + sx1) / 2, (sz0 + sz1) / 2
        # The ramp's top face runs from the foot on the floor to the edge at the upper floor.
        n = 0.1  # half its thickness
        cy = low.y + rise / 2 - n * math.cos(math.radians(slope))
        if along == "x":
            cz -= up * n * math.sin(math.radians(slope)) * -1
            rot = [-up * slope, 0, 0]
            scale = [sx1 - sx0, 2 * n, length]
        else:
            cx -= up * n * math.sin(math.radians(slope)) * -1
            rot = [0, 0, up * slope]
            scale = [length, 2 * n, sz1 - sz0]
        parts.append({"name": "Ramp", "tag": "podlaha",
                      "position": [round(cx, 4), round(cy, 4), round(cz, 4)],
                      "rotation": [round(v, 3) for v in rot], "scale": [round(v, 4) for v in scale],
                      "components": [{"type": "BoxCollider"}]})
        # Rails: a solid low wall each side keeps the pet on the flight.
        for j, s in enumerate((-1, 1)):
            if along == "x":
                pos = [(sx0 if s < 0 else sx1) + s * 0.05, low.y + rise / 2 + 0.3, cz]
                size = [0.1, rise + 0.6, sz1 - sz0]
            else:
                pos = [cx, low.y + rise / 2 + 0.3, (sz0 if s < 0 else sz1) + s * 0.05]
                size = [sx1 - sx0, rise + 0.6, 0.1]
            parts.append(solid("Rail%d" % j, [round(v, 4) for v in pos],
                               [round(v, 4) for v in size], rail))
        out.append(group("Stairs%d" % k, parts))
    return group("Stairs", out) if out else None


def lawn(plan, color=rgb(0.92, 1.0, 0.88), margin=16):
    """The lawn around the house, colliding as one block and drawn only where no room lies
    (the floors cover the rest)."""
    x0, x1, z0, z1 = plan.bounds
    y, thick = -0.25, 0.2
    out = [{"name": "Garden", "tag": "podlaha",
            "position": [(x0 + x1) / 2, y, (z0 + z1) / 2],
            "scale": [x1 - x0 + 2 * margin, thick, z1 - z0 + 2 * margin],
            "components": [{"type": "BoxCollider"}]}]
    pieces = [("N", x0 - margin, x1 + margin, z1, z1 + margin),
              ("S", x0 - margin, x1 + margin, z0 - margin, z0),
              ("W", x0 - margin, x0, z0, z1), ("E", x1, x1 + margin, z0, z1)]
    # Inside the plan's box, the strips of each row no room covers.
    for z in range(int(z0), int(z1)):
        x = int(x0)
        while x < x1:
            if plan.room_at(x + 0.5, z + 0.5) is None:
                s = x
                while x < x1 and plan.room_at(x + 0.5, z + 0.5) is None:
                    x += 1
                pieces.append(("In%d_%d" % (z, s), s, x, z, z + 1))
            else:
                x += 1
    for suffix, a, b, c, d in pieces:
        out.append(visual("Garden_" + suffix, "box", [(a + b) / 2, y, (c + d) / 2],
                          [b - a, thick, d - c], color, tex="grass_lawn"))
    return group("Outside", out)


def lamps(plan, shades=None):
    """A ceiling lamp over the middle of every room."""
    from .furniture import lamp
    shades = shades or {}
    return group("Lamps", [lamp("Lamp_" + n, (plan.rooms[n].centre[0], plan.rooms[n].y + 2.35,
                                              plan.rooms[n].centre[1]),
                                *([shades[n]] if n in shades else []))
                           for n in plan.order])


def door_and_path(plan, color=rgb(0.90, 0.32, 0.28)):
    room, side, at = plan.front
    r = plan.rooms[room]
    x0, x1, z0, z1 = r.rect
    z = z0 - 0.02 if side == "S" else z1 + 0.02
    out = [front_door(at, z, color, r.y)]
    out.append(solid("Path", [at, -0.14, z - 3 if side == "S" else z + 3], [1.6, 0.04, 6],
                     rgb(0.93, 0.86, 0.76)))
    if r.y > 0:  # a raised ground floor: steps up to its door
        out.append(group("FrontSteps", [
            solid("FrontStep%d" % k, [at, (k + 1) * r.y / 6 - 0.1,
                                      z - (0.3 * (3 - k) - 0.15) * (1 if side == "S" else -1)],
                  [1.6, (k + 1) * r.y / 3 + 0.2, 0.3], rgb(0.86, 0.82, 0.78))
            for k in range(3)]))
    return out


def lids(plan):
    """A lid over each room at its walls' top: a raised room's walls stand higher, and the
    wall between it and a lower room reaches the higher lid, so no gap opens between them."""
    return group("Lids", [lid("Lid_" + n, plan.rooms[n].rect, plan.rooms[n].y + WALL_H)
                          for n in plan.order])


def window(name, x, y, z, rot):
    return placed("window", name, (x, y + 1.5, z), rot, always_rotated=True)


def shell(plan, lid=False):
    """Everything but the furniture: floors, walls (with `lid`, the lids over them), stairs,
    skirting, lamps, lawn, front door. A level with lids lets its camera look through them
    (scenelib.level.camera_looks_through)."""
    out = [lawn(plan), floors(plan), group("Walls", walls(plan))]
    if lid:
        out.append(lids(plan))
    out += [skirting(plan), lamps(plan)]
    s = stairs(plan)
    if s:
        out.append(s)
    return out + door_and_path(plan)
