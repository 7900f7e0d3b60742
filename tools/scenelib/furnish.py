"""Furniture by room kind over a floor plan, and the house quests' things placed by rule: each
room's pieces stand against its free walls (never in a doorway or on a flight of stairs) or on
open floor, leaving no corner a pet can be shut in, the vases on what stands 0.8 m or higher
with room in front to jump from and clear of corners to be pushed off; carpets,
mice, vases, food and armchairs are topped up to what the quests need and counted, and a house
that cannot hold them is refused with its name. Windows go where no tall piece stands."""
import math

from . import furniture as f
from .floorplan import FACING, window
from .props import armchair, carpet, mouse, vase
from .shapes import GOLD, GREEN, RED, SKY, group, instance, rgb, with_game
from .walls import DOOR_W, WALL_T

# What the house quests need (the lint checks the same from the game's own table).
NEEDS = {"carpets": 3, "mice": 3, "vases": 6, "food": 7, "armchairs": 4}
# What pays beside them, so that a house done with the mischief on the way earns its star
# (more than 200 points: the vases alone pay about 120): a television (50 to 149), toy blocks
# and gnomes (10 to 34 and 10 to 29 each).
MISCHIEF = {"tv": 1, "toys": 6, "gnomes": 2}
# Footprints (width along the wall, depth, height) of the pieces placed against walls.
SIZES = {
    "sofa": (2.2, 0.9, 0.9), "bench_sofa": (2.2, 0.9, 0.9), "sideboard": (1.6, 0.45, 0.85),
    "bookshelf": (1.4, 0.35, 2.0), "tv_stand": (1.4, 0.5, 0.55), "bed": (1.6, 2.2, 0.55),
    "nightstand": (0.5, 0.45, 0.55), "dresser": (1.4, 0.5, 0.9), "wardrobe": (1.6, 0.6, 2.2),
    "console_table": (1.4, 0.4, 0.85), "shoe_rack": (1.2, 0.35, 0.5),
    "counter_unit": (1.2, 0.6, 0.9), "fridge": (0.8, 0.8, 1.9), "side_table": (0.8, 0.6, 0.8),
    "plant_stand": (0.5, 0.5, 0.85), "bathtub": (1.6, 0.75, 0.6), "toy_shelf": (1.4, 0.4, 0.6),
    "plant": (0.45, 0.45, 0.9), "armchair": (0.9, 0.85, 0.9), "fireplace": (2.0, 0.6, 1.36),
}
TOPS = {"sideboard": 0.85, "dresser": 0.9, "console_table": 0.85, "counter_unit": 0.9,
        "side_table": 0.8, "plant_stand": 0.85, "tv_stand": 0.55, "nightstand": 0.55}
ARMCHAIR_COLOURS = [rgb(0.14, 0.52, 0.96), rgb(0.62, 0.26, 0.90), rgb(1.0, 0.50, 0.10),
                    rgb(0.10, 0.72, 0.42), rgb(0.95, 0.30, 0.45), rgb(0.98, 0.78, 0.12)]
VASE_COLOURS = [rgb(0.22, 0.45, 0.98), rgb(1.0, 0.50, 0.12), rgb(0.92, 0.22, 0.62),
                rgb(0.98, 0.80, 0.10), rgb(0.10, 0.74, 0.70), rgb(0.95, 0.18, 0.22),
                rgb(0.55, 0.30, 0.95), rgb(0.30, 0.80, 0.35)]
CARPET_COLOURS = [rgb(1.0, 0.92, 0.85), rgb(0.82, 0.78, 1.0), rgb(0.78, 1.0, 0.92),
                  rgb(1.0, 0.86, 0.70), rgb(0.86, 0.94, 1.0)]
# A house's rugs differ: the red diamond rug, and woven or soft ones in strong colours.
RUG_LOOKS = [("carpet_rug", None), ("carpet_weave", rgb(0.45, 0.75, 1.0)),
             ("fabric", rgb(1.0, 0.62, 0.30)), ("carpet_weave", rgb(0.62, 0.90, 0.45)),
             ("fabric", rgb(0.80, 0.55, 1.0))]
TOY_COLOURS = [RED, SKY, GOLD, GREEN, rgb(0.95, 0.50, 0.85), rgb(0.98, 0.60, 0.20)]
FLOOR_FOODS = ["bowl", "treats", "popcorn", "cookies", "cake", "cheese", "bread"]
DOOR_CLEAR = DOOR_W / 2 + 0.45  # m of wall kept free each side of a doorway's centre
APRON = 1.2  # m of floor kept open in front of what holds a vase: where the pet jumps from
# A piece against a wall stands at least this far from what stands on the floor or on another
# wall of its corner (or touches it): a narrower gap lets the pet into the corner behind them,
# or a jump drops it there, and it cannot walk out.
CORNER_GAP = 0.7
ADJOINING = {"S": "WE", "N": "WE", "W": "SN", "E": "SN"}
# Between a piece and the wall of its corner: snug (nothing gets in) or wider than a slot that
# lets in what the pet pushes (food, toys) but not the pet itself.
SNUG, SLOT = 0.12, 0.5
ARMCHAIR_REACH = 1.25  # m: across an armchair standing free, whichever way it is turned


def _overlap(a, b):
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def _gap(a, b):
    """The shortest distance between two floor rectangles (0 when they touch or overlap)."""
    dx = max(0.0, max(a[0], b[0]) - min(a[1], b[1]))
    dz = max(0.0, max(a[2], b[2]) - min(a[3], b[3]))
    return math.hypot(dx, dz)


class RoomSpace:
    """What is free in one room: stretches of each wall and rectangles of floor."""

    def __init__(self, plan, room):
        self.plan, self.room = plan, room
        x0, x1, z0, z1 = room.rect
        edges = {"S": (x0, x1), "N": (x0, x1), "W": (z0, z1), "E": (z0, z1)}
        self.free = {}
        for side, (a, b) in edges.items():
            spans = [(a + WALL_T / 2 + 0.05, b - WALL_T / 2 - 0.05)]
            for g in plan.doors_on(room.name, side):
                spans = _cut(spans, g - DOOR_CLEAR, g + DOOR_CLEAR)
            self.free[side] = spans
        self.tall = {s: [] for s in edges}  # stretches a window must not cross
        self.taken = []   # floor rectangles of what stands there
        self.on_walls = []  # (side, floor rectangle) of what stands against a wall
        self.on_floor = []  # floor rectangles of what stands free on the floor
        self.holders = []   # (side, floor rectangle) of what holds vases
        self.keep = []    # floor to leave open (aprons, mice's circles)
        for low, high, door, edge in plan.stairs():
            if low is room:
                r = plan.stair_rect(low, high, door, edge)
                # Open floor all round the flight, its foot most of all.
                self.taken.append((r[0] - 1.2, r[1] + 1.2, r[2] - 1.2, r[3] + 1.2))
                self._cut_rect(r, 0.5)

    def _cut_rect(self, r, pad):
        x0, x1, z0, z1 = self.room.rect
        for side, fixed, lo, hi in (("S", z0, r[0], r[1]), ("N", z1, r[0], r[1]),
                                    ("W", x0, r[2], r[3]), ("E", x1, r[2], r[3])):
            near = (r[2] <= fixed + 1.0 and r[3] >= fixed - 1.0) if side in "SN" else \
                   (r[0] <= fixed + 1.0 and r[1] >= fixed - 1.0)
            if near:
                self.free[side] = _cut(self.free[side], lo - pad, hi + pad)

    def wall_spot(self, sides, width, depth, where="start", apron=0.0, corner=0.0):
        """A place against one of `sides` (in order) for a piece `width` wide with `apron` of
        open floor in front of it and `corner` of wall free between it and each corner:
        (x, z, rot, side, rect) or None."""
        # A place leaving a slot at a corner only where the room has no other.
        return (self._wall_spot(sides, width, depth, where, apron, corner, True) or
                self._wall_spot(sides, width, depth, where, apron, corner, False))

    def _wall_spot(self, sides, width, depth, where, apron, corner, no_slot):
        x0, x1, z0, z1 = self.room.rect
        inset = WALL_T / 2 + 0.02 + depth / 2
        for side in sides:
            lo_end, hi_end = ((x0, x1) if side in "SN" else (z0, z1))  # the corners' walls
            lo_end += WALL_T / 2
            hi_end -= WALL_T / 2
            for a, b in self.free[side]:
                if b - a < width:
                    continue
                for c in _candidates(a, b, width, where):
                    # From each corner: snug or more than a slot (a vase holder: a way).
                    ends = (c - width / 2 - lo_end, hi_end - c - width / 2)
                    if any(g < corner or (no_slot and SNUG < g < SLOT) for g in ends):
                        continue
                    if side in "SN":
                        z = z0 + inset if side == "S" else z1 - inset
                        x = c
                        rect = (c - width / 2, c + width / 2, z - depth / 2, z + depth / 2)
                    else:
                        x = x0 + inset if side == "W" else x1 - inset
                        z = c
                        rect = (x - depth / 2, x + depth / 2, c - width / 2, c + width / 2)
                    if any(_overlap(rect, t) for t in self.taken + self.keep):
                        continue
                    near = [r for other, r in self.on_walls if other in ADJOINING[side]]
                    if any(0.0 < _gap(rect, r) < CORNER_GAP for r in near + self.on_floor):
                        continue
                    # What holds a vase keeps a way to its neighbours along the wall, for a
                    # pushed vase to fall off its end.
                    along = [(r, corner or (other, r) in self.holders)
                             for other, r in self.on_walls if other == side]
                    if any(_gap(rect, r) < CORNER_GAP and holder for r, holder in along):
                        continue
                    front = _apron(rect, side, apron)
                    if apron and any(_overlap(front, t) for t in self.taken):
                        continue
                    return (round(x, 3), round(z, 3), FACING[side], side, rect)
        return None

    def take_wall(self, spot, width, height, apron=0.0):
        x, z, rot, side, rect = spot
        c = x if side in "SN" else z
        self.free[side] = _cut(self.free[side], c - width / 2 - 0.05, c + width / 2 + 0.05)
        self.taken.append(rect)
        self.on_walls.append((side, rect))
        if height > 0.95:
            self.tall[side].append((c - width / 2, c + width / 2))
        if apron:
            self.keep.append(_apron(rect, side, apron))

    def floor_spot(self, w, d, margin=0.45, prefer=None, keep_out=True):
        """The free rectangle w × d nearest `prefer` (default the room's middle), at least
        `margin` from walls and from what stands there: its centre, or None."""
        x0, x1, z0, z1 = self.room.rect
        px, pz = prefer or self.room.centre
        best = None
        lo_x, hi_x = x0 + WALL_T / 2 + margin + w / 2, x1 - WALL_T / 2 - margin - w / 2
        lo_z, hi_z = z0 + WALL_T / 2 + margin + d / 2, z1 - WALL_T / 2 - margin - d / 2
        steps_x = int((hi_x - lo_x) / 0.25) + 1
        steps_z = int((hi_z - lo_z) / 0.25) + 1
        for i in range(max(0, steps_x)):
            for j in range(max(0, steps_z)):
                cx, cz = lo_x + 0.25 * i, lo_z + 0.25 * j
                rect = (cx - w / 2 - margin, cx + w / 2 + margin,
                        cz - d / 2 - margin, cz + d / 2 + margin)
                blockers = self.taken + (self.keep if keep_out else [])
                if any(_overlap(rect, t) for t in blockers):
                    continue
                dist = (cx - px) ** 2 + (cz - pz) ** 2
                if best is None or dist < best[0]:
                    best = (dist, round(cx, 3), round(cz, 3))
        return best[1:] if best else None

    def windows_spots(self):
        """(x, z, rot) of windows along this room's outer walls, a window each 3.2 m or so."""
        x0, x1, z0, z1 = self.room.rect
        out = []
        for side in ("N", "S", "W", "E"):
            a, b = (x0, x1) if side in "SN" else (z0, z1)
            spans = [(a + 0.9, b - 0.9)]
            for g in self.plan.doors_on(self.room.name, side):
                spans = _cut(spans, g - 1.6, g + 1.6)
            for t0, t1 in self.tall[side]:
                spans = _cut(spans, t0 - 0.8, t1 + 0.8)
            for s0, s1 in spans:
                n = int((s1 - s0) // 3.2) + 1 if s1 - s0 >= 0 else 0
                for k in range(n):
                    c = s0 + (s1 - s0) * (k + 0.5) / n
                    if side in "SN":
                        z = z0 if side == "S" else z1
                        outside = self.plan.room_at(c, z - 0.5 if side == "S" else z + 0.5)
                        if outside is None:
                            out.append((round(c, 2), round(z + (0.11 if side == "S" else -0.11),
                                                           2), FACING[side]))
                    else:
                        x = x0 if side == "W" else x1
                        outside = self.plan.room_at(x - 0.5 if side == "W" else x + 0.5, c)
                        if outside is None:
                            out.append((round(x + (0.11 if side == "W" else -0.11), 2),
                                        round(c, 2), FACING[side]))
        return out


def _apron(rect, side, depth):
    x0, x1, z0, z1 = rect
    return {"S": (x0, x1, z1, z1 + depth), "N": (x0, x1, z0 - depth, z0),
            "W": (x1, x1 + depth, z0, z1), "E": (x0 - depth, x0, z0, z1)}[side]


def _cut(spans, lo, hi):
    out = []
    for a, b in spans:
        if hi <= a or lo >= b:
            out.append((a, b))
            continue
        if lo > a:
            out.append((a, lo))
        if hi < b:
            out.append((hi, b))
    return [s for s in out if s[1] - s[0] > 0.05]


def _candidates(a, b, width, where):
    if where == "middle":
        yield (a + b) / 2
    lo, hi = a + width / 2, b - width / 2
    n = int((hi - lo) / 0.25) + 1
    order = range(n) if where != "end" else range(n - 1, -1, -1)
    for k in order:
        yield lo + 0.25 * k


class House:
    """The plan furnished: every room by its kind, then the quest things topped up."""

    def __init__(self, plan, palette_shift=0):
        self.plan = plan
        self.spaces = {n: RoomSpace(plan, plan.rooms[n]) for n in plan.order}
        self.groups = {n: [] for n in plan.order}
        self.count = {k: 0 for k in NEEDS}
        self.count.update({"gnomes": 0, "tv": 0, "toys": 0})
        self.shift = palette_shift
        self.toy_spots = []

    # ---- Placing -------------------------------------------------------------------------

    def against(self, room, piece, sides, where="start", apron=0.0, name=None, recolour=None,
                corner=0.0):
        w, d, h = SIZES[piece]
        s = self.spaces[room]
        spot = s.wall_spot(sides, w, d, where, apron, corner)
        if not spot:
            return None
        s.take_wall(spot, w, h, apron)
        x, z, rot, side, rect = spot
        if corner:
            s.holders.append((side, rect))
        y = self.plan.rooms[room].y
        if recolour:
            o = f.placed(piece, name or piece.title().replace("_", ""), (x, y, z), rot, recolour)
        else:
            o = f.piece(piece, (x, y, z), rot, name=name)
        self.groups[room].append(o)
        return (x, y, z, rot, side)

    def on_floor(self, room, make, w, d, margin=0.45, prefer=None):
        s = self.spaces[room]
        c = s.floor_spot(w, d, margin, prefer)
        if not c:
            return None
        x, z = c
        s.taken.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2))
        s.on_floor.append(s.taken[-1])
        self.groups[room].append(make(x, self.plan.rooms[room].y, z))
        return (x, z)

    def vase_on(self, room, piece, sides, n=1, where="start"):
        """A piece with vases standing on its front half."""
        # Clear of the corners: a vase pushed along the top falls off its end instead of
        # wedging against the other wall, out of reach of any jump.
        at = self.against(room, piece, sides, where, apron=APRON, corner=CORNER_GAP)
        if not at:
            return False
        x, y, z, rot, side = at
        w = SIZES[piece][0]
        for k in range(n):
            along = (k - (n - 1) / 2) * min(0.9, w / n)
            dx, dz = (along, 0) if side in "SN" else (0, along)
            self._vase((x + dx, y + TOPS[piece], z + dz), room)
        return True

    def _vase(self, pos, room):
        i = self.count["vases"] + 1
        self.count["vases"] = i
        self.groups[room].append(vase(i, [round(v, 3) for v in pos],
                                      VASE_COLOURS[(i + self.shift) % len(VASE_COLOURS)]))

    def armchair_at(self, room, sides=None, prefer=None):
        i = self.count["armchairs"] + 1
        name = "armchair_%s_%d" % (room.lower(), i)
        colour = ARMCHAIR_COLOURS[(i + self.shift) % len(ARMCHAIR_COLOURS)]
        s = self.spaces[room]
        y = self.plan.rooms[room].y
        if sides:
            spot = s.wall_spot(sides, 0.9, 0.85, apron=0.9)
            if spot:
                s.take_wall(spot, 0.9, 0.9, apron=0.9)
                x, z, rot, _, _ = spot
                self.groups[room].append(armchair(name, (x, y, z), rot, colour))
                self.count["armchairs"] = i
                return True
        # Turned to face the room's middle it reaches 0.62 m from its centre every way; the
        # margin leaves a way round it that the pet cannot be shut in behind.
        c = s.floor_spot(ARMCHAIR_REACH, ARMCHAIR_REACH, CORNER_GAP, prefer)
        if not c:
            return False
        x, z = c
        half = ARMCHAIR_REACH / 2
        s.taken.append((x - half, x + half, z - half, z + half))
        s.on_floor.append(s.taken[-1])
        rx, rz = self.plan.rooms[room].centre
        rot = round(math.degrees(math.atan2(rx - x, rz - z)) / 15) * 15
        self.groups[room].append(armchair(name, (x, y, z), rot, colour))
        self.count["armchairs"] = i
        return True

    def carpet_in(self, room, size=None, prefer=None):
        r = self.plan.rooms[room]
        x0, x1, z0, z1 = r.rect
        w, d = size or (min(3.2, (x1 - x0) * 0.45), min(2.4, (z1 - z0) * 0.4))
        s = self.spaces[room]
        c = s.floor_spot(w, d, 0.3, prefer, keep_out=False)
        if not c:
            return None
        i = self.count["carpets"] + 1
        self.count["carpets"] = i
        x, z = c
        tex, tint = RUG_LOOKS[(i + self.shift) % len(RUG_LOOKS)]
        cp = carpet("carpet_%s_%d" % (room.lower(), i), (x, z), (round(w, 2), round(d, 2)),
                    tint or CARPET_COLOURS[(i + self.shift) % len(CARPET_COLOURS)], tex=tex)
        cp["position"][1] = round(r.y + 0.01, 3)
        self.groups[room].append(cp)
        s.keep.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2))  # no furniture on it
        return (x, z, w, d)

    def food_at(self, room, kind, pos=None):
        i = self.count["food"] + 1
        r = self.plan.rooms[room]
        if pos is None:
            c = self.spaces[room].floor_spot(0.35, 0.35, 0.4)
            if not c:
                return False
            self.spaces[room].taken.append((c[0] - 0.2, c[0] + 0.2, c[1] - 0.2, c[1] + 0.2))
            pos = (c[0], r.y, c[1])
        o = f.food_item(kind, [round(v, 3) for v in pos])
        o["name"] = "Food_%s_%d" % (kind, i)
        self.groups[room].append(o)
        self.count["food"] = i
        return True

    def mouse_in(self, room):
        """A mouse walks a circle a metre across centred half a metre to its right: that
        floor stays open."""
        s = self.spaces[room]
        c = s.floor_spot(1.2, 1.2, 0.25, keep_out=False)
        if not c:
            return False
        x, z = c
        i = self.count["mice"] + 1
        self.count["mice"] = i
        s.keep.append((x - 0.65, x + 0.65, z - 0.65, z + 0.65))
        s.taken.append((x - 0.65, x + 0.65, z - 0.65, z + 0.65))
        # Heading +z, its circle's centre to the right (-x): start half a metre to the left.
        y = self.plan.rooms[room].y
        self.groups[room].append(mouse("GIANT_mouse_%d" % i, (round(x + 0.5, 3), y, z), 0))
        return True

    def gnome_in(self, room):
        def make(x, y, z):
            i = self.count["gnomes"] + 1
            self.count["gnomes"] = i
            g = instance("gnome", "Gnome_%d" % i, (x, y, z), (i * 40) % 360)
            return with_game(g, [_gnome_breaks()])
        return self.on_floor(room, make, 0.35, 0.35, 0.45)

    def tv_on(self, room, sides):
        at = self.against(room, "tv_stand", sides, where="middle", apron=1.0)
        if not at:
            return False
        x, y, z, rot, side = at
        tv = f.tv((x, y + 0.55, z))
        tv["rotation"] = [0, rot, 0]
        self.groups[room].append(tv)
        self.count["tv"] += 1
        return True

    def toys_in(self, room, n=3):
        for k in range(n):
            i = self.count["toys"] + 1

            def make(x, y, z, i=i):
                return f.toy_block(i, (x, y, z), (i * 23) % 45,
                                   TOY_COLOURS[(i + self.shift) % len(TOY_COLOURS)])
            if self.on_floor(room, make, 0.25, 0.25, 0.3):
                self.count["toys"] = i

    # ---- The quests ----------------------------------------------------------------------

    def top_up(self):
        """Adds what the quests still lack, biggest rooms first, and counts it all."""
        by_size = sorted(self.plan.order, key=lambda n: -_area(self.plan.rooms[n]))
        rooms_with_carpet = {n for n in self.plan.order
                             if any(o.get("name", "").startswith("carpet")
                                    for o in self.groups[n])}
        for n in by_size + by_size:  # a second rug in a big room when rooms are few
            if self.count["carpets"] >= NEEDS["carpets"]:
                break
            if n not in rooms_with_carpet or _area(self.plan.rooms[n]) >= 40:
                rooms_with_carpet.discard(n)
                self.carpet_in(n, size=(2.0, 1.5))
        k = 0
        while self.count["mice"] < NEEDS["mice"] and k < 3 * len(by_size):
            self.mouse_in(by_size[k % len(by_size)])
            k += 1
        k = 0
        while self.count["vases"] < NEEDS["vases"] and k < 2 * len(by_size):
            self.vase_on(by_size[k % len(by_size)], "plant_stand", "NESW")
            k += 1
        k = 0
        while self.count["food"] < NEEDS["food"] and k < 3 * len(by_size):
            self.food_at(by_size[k % len(by_size)],
                         FLOOR_FOODS[self.count["food"] % len(FLOOR_FOODS)])
            k += 1
        k = 0
        while self.count["armchairs"] < NEEDS["armchairs"] and k < 2 * len(by_size):
            self.armchair_at(by_size[k % len(by_size)], "NESW")
            k += 1
        short = {q: (self.count[q], n) for q, n in NEEDS.items() if self.count[q] < n}
        if short:
            raise ValueError("%s cannot hold what its quests need: %s" % (self.plan.name, short))

    def mischief_top_up(self):
        """Adds what pays and is missing: a television where a wall is free, toy blocks and
        gnomes in the biggest rooms."""
        by_size = sorted(self.plan.order, key=lambda n: -_area(self.plan.rooms[n]))
        for n in by_size:
            if self.count["tv"] >= MISCHIEF["tv"]:
                break
            self.tv_on(n, "NESW")
        k = 0
        while self.count["toys"] < MISCHIEF["toys"] and k < 2 * len(by_size):
            self.toys_in(by_size[k % len(by_size)], 2)
            k += 1
        k = 0
        while self.count["gnomes"] < MISCHIEF["gnomes"] and k < 2 * len(by_size):
            self.gnome_in(by_size[k % len(by_size)])
            k += 1

    def windows(self):
        spots = []
        for n in self.plan.order:
            y = self.plan.rooms[n].y
            spots += [(x, y, z, rot) for x, z, rot in self.spaces[n].windows_spots()]
        return group("Windows", [window("Window%d" % i, x, y, z, rot)
                                 for i, (x, y, z, rot) in enumerate(spots)])

    def objects(self):
        return [group(n, self.groups[n]) for n in self.plan.order if self.groups[n]]


def _area(room):
    x0, x1, z0, z1 = room.rect
    return (x1 - x0) * (z1 - z0)


def _gnome_breaks():
    return {"type": "Destructible", "fields": {
        "fracturedPrefab": "gnome_shards", "removeShards": 30, "breakSound": ["crash"],
        "Vaza": False, "ukol": True, "trpaslik": True}}

