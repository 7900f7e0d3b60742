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
from scenelib.level import Level
from scenelib.props import armchair, breakable_food, carpet, mouse, vase
from scenelib.shapes import (CREAM, GOLD, GREEN, RED, SKY, group, instance, rgb, solid)
from scenelib.walls import floor_collider, ground_around, room_floor, skirting, walls

FILE = "dum1.json"
ROOMS = {  # name: (x0, x1, z0, z1), wall colour, floor colour, floor texture
    "Living": ((-8, 0, 0, 6), rgb(0.99, 0.88, 0.55), rgb(0.80, 0.58, 0.36), "wood"),
    "Kitchen": ((0, 8, 0, 6), rgb(0.70, 0.92, 0.80), rgb(0.92, 0.94, 0.97), "tiles"),
    "Bedroom": ((-8, 0, -6, 0), rgb(0.80, 0.74, 0.95), rgb(0.88, 0.72, 0.58), "wood"),
    "Hall": ((0, 8, -6, 0), rgb(0.99, 0.76, 0.62), rgb(0.85, 0.52, 0.40), "tiles"),
}
W = {room: row[1] for room, row in ROOMS.items()}  # wall colour by room


def shell():
    out = [floor_collider("HouseFloor", 16.4, 12.4)]
    out += ground_around("Garden", (40, 36), (-8.2, 8.2, -6.2, 6.2), -0.25,
                         rgb(0.50, 0.78, 0.40), tex="grass", tag="podlaha")
    out.append(solid("Path", [4, -0.14, -9], [1.6, 0.04, 6], rgb(0.85, 0.80, 0.70)))
    out += [room_floor("Floor_" + r, rect, fl, tex) for r, (rect, _, fl, tex) in ROOMS.items()]
    # Outer walls, each room its own colour; inner walls cream.
    out.append(group("Walls", walls([
        ("Wall_LivingN", "x", 6, -8.1, 0, [], W["Living"]),
        ("Wall_KitchenN", "x", 6, 0, 8.1, [], W["Kitchen"]),
        ("Wall_BedroomS", "x", -6, -8.1, 0, [], W["Bedroom"]),
        ("Wall_HallS", "x", -6, 0, 8.1, [4], W["Hall"]),
        ("Wall_LivingW", "z", -8, 0, 6, [], W["Living"]),
        ("Wall_BedroomW", "z", -8, -6, 0, [], W["Bedroom"]),
        ("Wall_KitchenE", "z", 8, 0, 6, [], W["Kitchen"]),
        ("Wall_HallE", "z", 8, -6, 0, [], W["Hall"]),
        ("Wall_Middle", "x", 0, -8, 8, [-4, 4], CREAM),
        ("Wall_Centre", "z", 0, -6, 6, [-3, 3], CREAM)])))
    out.append(group("Skirting", [
        skirting("Skirt_LivingN", "x", 6, -8, 0, -1), skirting("Skirt_KitchenN", "x", 6, 0, 8, -1),
        skirting("Skirt_BedroomS", "x", -6, -8, 0, 1), skirting("Skirt_LivingW", "z", -8, 0, 6, 1),
        skirting("Skirt_BedroomW", "z", -8, -6, 0, 1), skirting("Skirt_KitchenE", "z", 8, 0, 6, -1),
        skirting("Skirt_HallE", "z", 8, -6, 0, -1)]))
    out.append(f.front_door(4, -6.02))
    out.append(f.windows(((-5.5, 5.89, 0), (-2.5, 5.89, 0), (2.5, 5.89, 0), (-5.0, -5.89, 0),
                          (-7.89, -3.0, 90), (7.89, 3.0, 90), (7.89, -3.5, 90))))
    out.append(group("Lamps", [f.lamp("Lamp_Living", (-4, 2.35, 3)),
                               f.lamp("Lamp_Kitchen", (4, 2.35, 3)),
                               f.lamp("Lamp_Bedroom", (-4, 2.35, -3), rgb(0.95, 0.75, 0.95)),
                               f.lamp("Lamp_Hall", (4, 2.35, -3))]))
    return out


def living_room():
    return group("LivingRoom", [
        f.sofa((-4.5, 0, 5.4), 180, rgb(0.90, 0.40, 0.45)),
        armchair("armchair_living_1", (-7.1, 0, 4.2), 90, rgb(0.30, 0.55, 0.85)),
        armchair("armchair_living_2", (-1.6, 0, 4.9), 225, rgb(0.55, 0.35, 0.80)),
        f.piece("coffee_table", (-4.5, 0, 3.4)),
        carpet("carpet_living", (-4.5, 3.2), (3.2, 2.4), rgb(0.95, 0.45, 0.30)),
        # Against the west wall; the two vases stand on it.
        f.piece("sideboard", (-7.65, 0, 1.7), 90),
        vase(1, (-7.65, 0.85, 1.2), rgb(0.35, 0.55, 0.90)),
        vase(2, (-7.65, 0.85, 2.2), rgb(0.95, 0.55, 0.25)),
        f.piece("bookshelf", (-1.3, 0, 5.72), 180),
        f.piece("tv_stand", (-6.2, 0, 0.4)),
        f.tv((-6.2, 0.55, 0.4)),
        f.piece("plant", (-0.6, 0, 0.6)),
        f.food_item("cookies", (-4.7, 0.45, 3.4))])


def kitchen():
    chairs = [instance("dining_chair", "DiningChair_%d" % (i + 1), (x, 0, z), r)
              for i, (x, z, r) in enumerate(((5.4, 1.95, 0), (6.2, 1.95, 0),
                                             (5.4, 3.65, 180), (6.2, 3.65, 180)))]
    return group("Kitchen", [
        f.piece("kitchen_counter", (4.0, 0, 5.6)),
        f.piece("fridge", (7.5, 0, 5.5)),
        group("Cupboards", [f.piece("cupboard", (1.6 + 1.1 * i, 1.55, 5.72),
                                    name="Cupboard_%d" % (i + 1))
                            for i in range(4)]),
        f.piece("dining_table", (5.8, 0, 2.8)),
        group("DiningChairs", chairs),
        vase(3, (6.3, 0.8, 2.8), rgb(0.85, 0.35, 0.65)),
        vase(4, (2.0, 0.9, 5.55), rgb(0.40, 0.75, 0.40)),
        f.food_item("bread", (5.3, 0.9, 5.55)),
        f.food_item("cheese", (6.3, 0.9, 5.5)),
        breakable_food(f.food_item("cake", (5.45, 0.8, 2.8))),
        f.food_item("bowl", (1.0, 0, 1.0))])


def bedroom():
    return group("Bedroom", [
        f.bed((-6.3, 0, -4.6), 0, rgb(0.55, 0.70, 0.98)),
        f.piece("nightstand", (-4.95, 0, -5.55)),
        f.bedside_lamp((-4.95, 0.55, -5.55)),
        f.piece("dresser", (-1.2, 0, -5.65)),
        vase(5, (-1.5, 0.9, -5.65), rgb(0.98, 0.80, 0.25)),
        f.piece("wardrobe", (-7.6, 0, -1.4), 90),
        armchair("armchair_bedroom", (-1.8, 0, -1.3), 225, rgb(0.95, 0.60, 0.30)),
        carpet("carpet_bedroom", (-4.0, -2.8), (2.4, 1.8), rgb(0.60, 0.45, 0.90)),
        f.food_item("popcorn", (-3.1, 0, -4.9))])


def hall():
    return group("Hall", [
        f.piece("console_table", (7.7, 0, -3.2), 90),
        vase(6, (7.7, 0.85, -2.8), rgb(0.90, 0.30, 0.30)),
        f.piece("shoe_rack", (1.2, 0, -5.7)),
        f.piece("coat_hooks", (2.4, 1.7, -5.88)),
        armchair("armchair_hall", (6.9, 0, -5.1), 315, rgb(0.35, 0.75, 0.55)),
        carpet("carpet_hall", (6.0, -1.3), (2.0, 1.4), rgb(0.30, 0.70, 0.85)),
        f.food_item("treats", (1.4, 0, -1.0))])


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
                 sun=([50, 35, 0], rgb(0.75, 0.82, 0.95), rgb(0.55, 0.45, 0.35)))
