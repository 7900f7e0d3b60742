"""The first house, "dum1": hall, kitchen, living room and bedroom, with the three carpets, three
mice, six vases, seven foods and four armchairs of the house quests.

     z = 6  +---------------------+---------------------+
            |  Living room        |  Kitchen            |
            |                     =door (0, 3)          |
            +-----door (-4, 0)----+-----door (4, 0)-----+ z = 0
            |  Bedroom            =door (0, -3)  Hall   |
            |                     |        start (4,-4) |
     z = -6 +---------------------+--front door (4, -6)-+
         x = -8                 x = 0                 x = 8
"""
from scenelib import furniture as f
from scenelib.level import Level, camera_looks_through
from scenelib.props import armchair, breakable_food, carpet, mouse, vase
from scenelib.shapes import GOLD, GREEN, RED, SKY, group, instance, rgb, solid
from scenelib.soft import (BERRY, CORAL, HONEY, LEAF, PINE, SKY_PALE, SNOW, SUN, TEAL, picture)
from scenelib.walls import (LID_LAYER, WALL_H, floor_collider, ground_around, lid, room_floor,
                            skirting, walls)

FILE = "dum1.json"
# name: (x0, x1, z0, z1), wall tint, wallpaper, floor tint, floor pattern, metres per image
# (None: once across the room). A floor fills most of the view, and a pattern drawn smaller
# than its image costs the software renderer most; few patterns, each a batch of its own.
ROOMS = {
    "Living": ((-8, 0, 0, 6), rgb(1.0, 0.97, 0.90), "wallpaper_flowers",
               rgb(1.0, 0.95, 0.90), "parquet", None),
    "Kitchen": ((0, 8, 0, 6), rgb(0.95, 1.0, 0.97), "wallpaper_dots",
                rgb(0.86, 0.89, 0.88), "tiles_kitchen", None),
    "Bedroom": ((-8, 0, -6, 0), rgb(0.96, 0.94, 1.0), "wallpaper_stripes",
                rgb(1.0, 0.90, 0.86), "parquet", None),
    "Hall": ((0, 8, -6, 0), rgb(1.0, 0.93, 0.86), "wallpaper_stripes",
             rgb(0.96, 0.74, 0.60), "tiles_kitchen", None),
}
W = {room: (row[1], row[2]) for room, row in ROOMS.items()}  # wall tint and paper by room
INNER = (rgb(0.99, 0.96, 0.90), "wallpaper_dots")  # both faces of the inner walls


def shell():
    out = [floor_collider("HouseFloor", 16.4, 12.4)]
    out += ground_around("Garden", (40, 36), (-8.2, 8.2, -6.2, 6.2), -0.25,
                         rgb(0.92, 1.0, 0.88), tex="grass_lawn", tag="podlaha")
    out.append(solid("Path", [4, -0.14, -9], [1.6, 0.04, 6], rgb(0.93, 0.86, 0.76)))
    out += [room_floor("Floor_" + r, rect, tint, tex, rep)
            for r, (rect, _, _, tint, tex, rep) in ROOMS.items()]
    # Outer walls papered as their room; inner walls in a quiet paper on both faces.
    out.append(group("Walls", walls([
        ("Wall_LivingN", "x", 6, -8.1, 0, [], *W["Living"]),
        ("Wall_KitchenN", "x", 6, 0, 8.1, [], *W["Kitchen"]),
        ("Wall_BedroomS", "x", -6, -8.1, 0, [], *W["Bedroom"]),
        ("Wall_HallS", "x", -6, 0, 8.1, [4], *W["Hall"]),
        ("Wall_LivingW", "z", -8, 0, 6, [], *W["Living"]),
        ("Wall_BedroomW", "z", -8, -6, 0, [], *W["Bedroom"]),
        ("Wall_KitchenE", "z", 8, 0, 6, [], *W["Kitchen"]),
        ("Wall_HallE", "z", 8, -6, 0, [], *W["Hall"]),
        ("Wall_Middle", "x", 0, -8, 8, [-4, 4], *INNER),
        ("Wall_Centre", "z", 0, -6, 6, [-3, 3], *INNER)])))
    # One floor height throughout: one lid over the whole house.
    out.append(lid("Lid", (-8, 8, -6, 6), WALL_H))
    out.append(group("Skirting", [
        skirting("Skirt_LivingN", "x", 6, -8, 0, -1), skirting("Skirt_KitchenN", "x", 6, 0, 8, -1),
        skirting("Skirt_BedroomS", "x", -6, -8, 0, 1), skirting("Skirt_LivingW", "z", -8, 0, 6, 1),
        skirting("Skirt_BedroomW", "z", -8, -6, 0, 1), skirting("Skirt_KitchenE", "z", 8, 0, 6, -1),
        skirting("Skirt_HallE", "z", 8, -6, 0, -1),
        skirting("Skirt_HallS", "x", -6, 0, 8, 1, gaps=[4]),
        skirting("Skirt_MiddleN", "x", 0, -8, 8, 1, gaps=[-4, 4]),
        skirting("Skirt_MiddleS", "x", 0, -8, 8, -1, gaps=[-4, 4]),
        skirting("Skirt_CentreW", "z", 0, -6, 6, -1, gaps=[-3, 3]),
        skirting("Skirt_CentreE", "z", 0, -6, 6, 1, gaps=[-3, 3])]))
    out.append(f.front_door(4, -6.02))
    # Each turned to face into its room.
    out.append(f.windows(((-5.5, 5.89, 180), (-2.5, 5.89, 180), (2.5, 5.89, 180),
                          (-5.0, -5.89, 0), (-7.89, -3.0, 90), (7.89, 3.0, -90),
                          (7.89, -3.5, -90))))
    out.append(group("Lamps", [f.lamp("Lamp_Living", (-4, 2.35, 3)),
                               f.lamp("Lamp_Kitchen", (4, 2.35, 3)),
                               f.lamp("Lamp_Bedroom", (-4, 2.35, -3), rgb(1.0, 0.80, 0.95)),
                               f.lamp("Lamp_Hall", (4, 2.35, -3))]))
    out.append(pictures())
    return out


def pictures():
    """Framed pictures a metre and a half up, each against a wall and facing its room: a sunny
    meadow, the sea, a night sky, a field of flowers."""
    meadow = [(0.35, LEAF), (0.15, rgb(0.55, 0.85, 0.45)), (0.5, SKY_PALE)]
    sea = [(0.4, TEAL), (0.1, SNOW), (0.5, rgb(0.60, 0.82, 1.0))]
    night = [(0.3, PINE), (0.7, rgb(0.24, 0.26, 0.55))]
    flowers = [(0.3, CORAL), (0.2, SUN), (0.5, rgb(0.85, 0.92, 1.0))]
    return group("Pictures", [
        picture("Picture_Living", (-7.87, 1.65, 1.7), 90, 1.0, 0.7, HONEY, meadow),
        picture("Picture_Sofa", (-4.0, 1.7, 5.87), 180, 0.7, 0.55, CORAL, sea),
        picture("Picture_Bed", (-6.3, 1.75, -5.87), 0, 0.9, 0.6, BERRY, night),
        picture("Picture_Kitchen", (0.13, 1.6, 4.85), 90, 0.8, 0.6, TEAL, flowers),
        picture("Picture_Hall", (6.2, 1.6, -5.87), 0, 0.9, 0.65, SUN, meadow),
        picture("Picture_HallN", (6.2, 1.6, -0.13), 180, 0.8, 0.55, CORAL, flowers),
    ])


def living_room():
    return group("LivingRoom", [
        f.sofa((-4.5, 0, 5.4), 180, rgb(0.96, 0.62, 0.52)),
        armchair("armchair_living_1", (-7.1, 0, 4.2), 90, rgb(0.14, 0.52, 0.96)),
        armchair("armchair_living_2", (-1.6, 0, 4.9), 225, rgb(0.62, 0.26, 0.90)),
        f.piece("coffee_table", (-4.5, 0, 3.4)),
        carpet("carpet_living", (-4.5, 3.2), (3.2, 2.4), rgb(1.0, 0.92, 0.85)),
        # Against the west wall; the two vases stand on it.
        f.piece("sideboard", (-7.65, 0, 1.7), 90),
        vase(1, (-7.65, 0.85, 1.2), rgb(0.22, 0.45, 0.98)),
        vase(2, (-7.65, 0.85, 2.2), rgb(1.0, 0.50, 0.12)),
        f.piece("bookshelf", (-1.3, 0, 5.72), 180),
        f.piece("tv_stand", (-6.2, 0, 0.4)),
        f.tv((-6.2, 0.55, 0.4)),
        f.piece("plant", (-0.6, 0, 0.6)),
        f.piece("plant", (-7.5, 0, 5.5), name="Plant_Corner"),
        f.food_item("cookies", (-4.7, 0.45, 3.4))])


def kitchen():
    chairs = [instance("dining_chair", "DiningChair_%d" % (i + 1), (x, 0, z), r)
              for i, (x, z, r) in enumerate(((5.4, 1.95, 0), (6.2, 1.95, 0),
                                             (5.4, 3.65, 180), (6.2, 3.65, 180)))]
    return group("Kitchen", [
        f.piece("kitchen_counter", (4.0, 0, 5.6), 180),  # fronts to the room
        f.piece("fridge", (7.5, 0, 5.5), 180),
        group("Cupboards", [f.piece("cupboard", (1.6 + 1.1 * i, 1.55, 5.72), 180,
                                    name="Cupboard_%d" % (i + 1))
                            for i in range(4)]),
        f.piece("dining_table", (5.8, 0, 2.8)),
        group("DiningChairs", chairs),
        vase(3, (6.3, 0.8, 2.8), rgb(0.92, 0.22, 0.62)),
        vase(4, (2.0, 0.9, 5.55), rgb(0.98, 0.80, 0.10)),
        f.food_item("bread", (5.3, 0.9, 5.55)),
        f.food_item("cheese", (6.3, 0.9, 5.5)),
        breakable_food(f.food_item("cake", (5.45, 0.8, 2.8))),
        f.food_item("bowl", (1.0, 0, 1.0)),
        f.piece("plant", (7.45, 0, 0.55), name="Plant_Kitchen")])


def bedroom():
    return group("Bedroom", [
        f.bed((-6.3, 0, -4.6), 0, rgb(0.62, 0.76, 1.0)),
        f.piece("nightstand", (-4.95, 0, -5.55)),
        f.bedside_lamp((-4.95, 0.55, -5.55)),
        f.piece("dresser", (-1.2, 0, -5.65)),
        vase(5, (-1.5, 0.9, -5.65), rgb(0.10, 0.74, 0.70)),
        f.piece("wardrobe", (-7.6, 0, -1.4), 90),
        armchair("armchair_bedroom", (-1.8, 0, -1.3), 225, rgb(1.0, 0.50, 0.10)),
        carpet("carpet_bedroom", (-4.0, -2.8), (2.4, 1.8), rgb(0.82, 0.78, 1.0)),
        f.food_item("popcorn", (-3.1, 0, -4.9))])


def hall():
    return group("Hall", [
        f.piece("console_table", (7.7, 0, -3.2), -90),
        vase(6, (7.7, 0.85, -2.8), rgb(0.95, 0.18, 0.22)),
        f.piece("shoe_rack", (1.2, 0, -5.7)),
        f.piece("coat_hooks", (2.4, 1.7, -5.88)),
        # In the corner, its back to the wall and a side to the other: turned across it, it
        # left a corner behind that a jump dropped the pet into and it could not walk out of.
        armchair("armchair_hall", (7.43, 0, -5.45), 0, rgb(0.10, 0.72, 0.42)),
        carpet("carpet_hall", (6.0, -1.3), (2.0, 1.4), rgb(0.78, 1.0, 0.92)),
        f.food_item("treats", (1.4, 0, -1.0)),
        f.piece("pet_bed", (1.5, 0, -2.3), 30),
        f.piece("plant", (7.45, 0, -0.55), name="Plant_Hall")])


def mice():
    # Each circle (1 m across, centred 0.5 m to the mouse's right) lies in open floor.
    return group("Mice", [mouse("GIANT_mouse_1", (-2.8, 0, 1.6), 0),
                          mouse("GIANT_mouse_2", (2.2, 0, 2.2), 0),
                          mouse("GIANT_mouse_3", (-3.8, 0, -1.2), 180)])


def toys():
    spots = [(-5.8, -2.4), (-5.5, -2.5), (-5.65, -2.45), (-2.9, 4.4), (-2.6, 4.5), (6.5, -0.9)]
    colours = [RED, SKY, GOLD, GREEN, rgb(0.95, 0.50, 0.85), rgb(0.98, 0.60, 0.20)]
    blocks = [f.toy_block(i + 1, (x, 0.2 if i == 2 else 0, z),  # the third on the first two
                          (i * 23) % 45, colours[i]) for i, (x, z) in enumerate(spots)]
    return group("Toys", blocks + [f.squeaky("Pisk1", (5.2, 0, -2.4), "duck"),
                                   f.squeaky("Pisk2", (-3.5, 0, 1.9), "bone")])


def level():
    return Level("dum1", "The first house: hall, kitchen, living room and bedroom; three carpets, "
                         "three mice, six vases, seven foods and four armchairs for the house "
                         "quests.",
                 shell() + [living_room(), kitchen(), bedroom(), hall(), mice(), toys()],
                 start=(4.0, 0.0, -4.0),  # in the hall, facing the kitchen door (+z)
                 sun=([50, 35, 0], rgb(0.78, 0.84, 0.96), rgb(0.60, 0.50, 0.40),
                      {"color": rgb(1.0, 0.96, 0.88)},
                      # Daylight through the north windows onto what the sun leaves in shade.
                      {"fill_intensity": 0.35, "fill_color": rgb(0.86, 0.92, 1.0),
                       "fill_direction": [0.3, -0.45, -1.0], "rim_strength": 0.5}),
                 override=camera_looks_through(LID_LAYER))
