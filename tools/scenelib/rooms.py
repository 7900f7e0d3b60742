"""What each kind of room holds, placed by the house's rules (scenelib/furnish.py): the pieces
a living room, bedroom, kitchen, hall, dining room, playroom, bathroom, study, pool room or
conservatory has, the quest things that belong there (carpets, armchairs, vases on high pieces,
food), and toys, gnomes and a television where they fit; then the level made of the furnished
house."""
from . import furniture as f
from .floorplan import shell
from .furnish import House
from .level import Level, camera_looks_through
from .props import breakable_food
from .shapes import group, rgb
from .walls import LID_LAYER

# Walls tried first for the room's main piece, by the side the room's door is not on.
ALL = "NESW"


def _sides(house, room, first=ALL):
    """Sides in `first`'s order, those without doors before those with."""
    return "".join(sorted(first, key=lambda s: bool(house.plan.doors_on(room, s))))


def living(h, n):
    s = _sides(h, n)
    h.against(n, "sofa", s, where="middle", recolour={p: rgb(0.96, 0.62, 0.52)
                                                      for p in ("Base", "Back", "ArmL", "ArmR")})
    h.tv_on(n, s[1:] + s[0])
    h.vase_on(n, "sideboard", s[2:] + s[:2], n=2)
    h.against(n, "bookshelf", s[::-1])
    h.carpet_in(n)
    h.armchair_at(n, prefer=_off_centre(h, n, -1))
    h.armchair_at(n, prefer=_off_centre(h, n, 1))
    h.against(n, "plant", s[::-1], where="end")
    h.food_at(n, "cookies")
    h.toys_in(n, 2)


def bedroom(h, n):
    s = _sides(h, n)
    h.against(n, "bed", s, where="middle")
    at = h.against(n, "nightstand", s)
    if at:
        x, y, z, rot, side = at
        lamp = f.bedside_lamp((x, y + 0.55, z))
        h.groups[n].append(lamp)
    h.vase_on(n, "dresser", s[1:] + s[0])
    h.against(n, "wardrobe", s[2:] + s[:2])
    h.carpet_in(n)
    h.armchair_at(n, s[::-1])
    h.food_at(n, "popcorn")


def kitchen(h, n):
    s = _sides(h, n)
    for k in range(3):
        at = h.against(n, "counter_unit", s[:2], name="CounterUnit_%d" % (k + 1), apron=1.0)
        if at and k == 1:
            x, y, z, rot, side = at
            food = f.food_item("bread", (x, y + 0.9, z))
            food["name"] = "Food_bread_counter"
            h.groups[n].append(food)
            h.count["food"] += 1
    h.against(n, "fridge", s[1:] + s[0])
    h.vase_on(n, "side_table", s[2:] + s[:2])
    h.on_floor(n, lambda x, y, z: f.piece("dining_table", (x, y, z)), 1.6, 1.0, 0.6)
    h.food_at(n, "bowl")
    h.food_at(n, "cheese")


def dining(h, n):
    s = _sides(h, n)
    at = h.on_floor(n, lambda x, y, z: group("DiningSet", [
        f.piece("dining_table", (x, y, z)),
        breakable_food(f.food_item("cake", (x - 0.35, y + 0.8, z)))]), 1.6, 1.0, 0.7)
    if at:
        h.count["food"] += 1
    h.vase_on(n, "sideboard", s, n=2)
    h.against(n, "plant", s[::-1], where="end")
    h.food_at(n, "bread")


def hall(h, n):
    s = _sides(h, n)
    h.vase_on(n, "console_table", s)
    h.against(n, "shoe_rack", s[1:] + s[0])
    h.carpet_in(n)
    h.gnome_in(n)
    h.food_at(n, "treats")
    h.on_floor(n, lambda x, y, z: f.piece("pet_bed", (x, y, z), 30), 1.0, 1.0, 0.3)


def play(h, n):
    s = _sides(h, n)
    h.against(n, "toy_shelf", s)
    h.against(n, "bench_sofa", s[1:] + s[0], where="middle")
    h.carpet_in(n)
    h.toys_in(n, 4)
    h.armchair_at(n, prefer=_off_centre(h, n, 1))
    h.gnome_in(n)
    h.groups[n].append(f.squeaky("Pisk1", _free(h, n), "duck"))
    h.food_at(n, "treats")


def bath(h, n):
    s = _sides(h, n)
    h.against(n, "bathtub", s, where="middle")
    h.vase_on(n, "plant_stand", s[1:] + s[0])
    h.against(n, "plant", s[::-1], where="end")


def study(h, n):
    s = _sides(h, n)
    h.against(n, "bookshelf", s)
    h.against(n, "bookshelf", s, name="Bookshelf2")
    h.vase_on(n, "console_table", s[1:] + s[0])
    h.armchair_at(n, s[2:] + s[:2])
    h.carpet_in(n)
    h.groups[n].append(f.squeaky("Pisk2", _free(h, n), "bone"))


def pool(h, n):
    s = _sides(h, n)
    h.on_floor(n, lambda x, y, z: f.piece("pool", (x, y, z)), 3.0, 2.0, 0.8)
    h.armchair_at(n, s)
    h.armchair_at(n, s[1:] + s[0])
    h.vase_on(n, "plant_stand", s[::-1])
    h.vase_on(n, "plant_stand", s[::-1], where="end")
    h.gnome_in(n)
    h.gnome_in(n)
    h.against(n, "plant", s, where="end")
    h.food_at(n, "cake")


def conservatory(h, n):
    """Glass all round: plants along the walls, two chairs to sit in the sun, vases on stands,
    gnomes among the pots."""
    s = _sides(h, n)
    h.vase_on(n, "plant_stand", s)
    h.vase_on(n, "plant_stand", s[1:] + s[0], where="end")
    for k, side in enumerate(s + s):
        h.against(n, "plant", side, where="end" if k % 2 else "start", name="Plant_%d" % (k + 1))
    h.armchair_at(n, prefer=_off_centre(h, n, -1))
    h.armchair_at(n, prefer=_off_centre(h, n, 1))
    h.gnome_in(n)
    h.gnome_in(n)
    h.toys_in(n, 2)
    h.food_at(n, "cake")


KINDS = {"conservatory": conservatory, "living": living, "bedroom": bedroom, "kitchen": kitchen, "dining": dining,
         "hall": hall, "play": play, "bath": bath, "study": study, "pool": pool}


def _off_centre(h, n, side):
    x0, x1, z0, z1 = h.plan.rooms[n].rect
    cx, cz = h.plan.rooms[n].centre
    return (cx + side * (x1 - x0) * 0.3, cz)


def _free(h, n):
    s = h.spaces[n]
    c = s.floor_spot(0.3, 0.3, 0.3) or h.plan.rooms[n].centre
    s.taken.append((c[0] - 0.15, c[0] + 0.15, c[1] - 0.15, c[1] + 0.15))
    return (c[0], h.plan.rooms[n].y, c[1])


def house_level(plan, comment, sun, palette_shift=0, extra=None, start=None, start_rot_y=None):
    """The level of a plan: its shell, every room furnished by its kind, the quest things
    topped up and counted, windows where walls are free, the pet just inside the front door
    facing into the house."""
    house = House(plan, palette_shift)
    room, side, at = plan.front
    r = plan.rooms[room]
    x0, x1, z0, z1 = r.rect
    if start is None:
        start = (at, r.y, z0 + 1.2) if side == "S" else (at, r.y, z1 - 1.2)
    if start_rot_y is None:
        start_rot_y = 0 if side == "S" else 180
    # Nothing where the pet comes in: it would eat or knock it before the player moves.
    house.spaces[room].taken.append((start[0] - 0.7, start[0] + 0.7, start[2] - 0.7,
                                     start[2] + 0.7))
    for n in plan.order:
        for kind in plan.rooms[n].kind.split("+"):  # an open-plan room is several at once
            KINDS[kind](house, n)
    if extra:
        extra(house)
    house.top_up()
    house.mischief_top_up()
    objects = shell(plan, lid=True) + [house.windows()] + house.objects()
    return Level(plan.name, comment, objects, start=start, sun=sun, start_rot_y=start_rot_y,
                 override=camera_looks_through(LID_LAYER))


def sunny(warm=0.0):
    """A bright day: the sun high in the south-west, sky and ground bounce, daylight through
    the windows; `warm` tints it towards evening."""
    return ([50, 35, 0], rgb(0.78, 0.84, 0.96), rgb(0.60, 0.50, 0.40),
            {"color": rgb(1.0, 0.96 - 0.06 * warm, 0.88 - 0.1 * warm)},
            {"fill_intensity": 0.35, "fill_color": rgb(0.86, 0.92, 1.0),
             "fill_direction": [0.3, -0.45, -1.0], "rim_strength": 0.5,
             "warmth": 0.25 + 0.2 * warm})

