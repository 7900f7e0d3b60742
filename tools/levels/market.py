"""The supermarket, "market": a bright hall of stocked aisles behind a row of checkouts, with
the registers to raid, billboards to knock into their zones, trash cans and queue poles to
bump, mice in the back aisle, roast chickens tucked about (the secret food), fallen goods
that pay, fruit and veg on the produce tables, shoppers and a guard.

     z = 13 +---------- fridges ---------- produce tables with 19 foods -----------+
            |   mice and chickens in the back aisle                              |
            | W |  shelves (tagged "regaly") along z, aisles at x = -12 .. 12    | E |
            | a |  shoppers in the aisles, two walking rounds                    | a |
            | l |  billboards at the aisles' mouths, their zones behind them      | l |
            | l |  trash cans                                                    | l |
            |    checkouts with their tills (x = -11 .. 11, a gap in the middle)     |
            |    queue poles, the guard by the east door, the doormat            |
     z = -10+------------------------ glass doors --------------------------------+
         x = -14                                                             x = 14
"""
from scenelib import furniture as f
from scenelib import market as m
from scenelib import office_props as op
from scenelib import props
from scenelib.garden import flat
from scenelib.interface import panel_height
from scenelib.level import Level
from scenelib.shapes import group, rgb, solid, visual, with_game
from scenelib.soft import part, rbox
from scenelib.walls import floor_collider, tiled

FILE = "market.json"
X0, X1, Z0, Z1 = -14.0, 14.0, -10.0, 13.0
WALL_H = 3.2
SHELF_XS = (-10, -6, -2, 2, 6, 10)     # free-standing shelves, z from -1 to 7
SHELF_Z, SHELF_LEN = 3.0, 8.0
AISLES = (-12, -8, -4, 0, 4, 8, 12)    # aisle middles
CHECKOUT_XS = (-11, -7.4, -3.8, 3.8, 7.4, 11)
CHECKOUT_Z = -5.5
WALL_COLOUR = rgb(1.0, 0.95, 0.80)
FLOOR_COLOUR = rgb(0.97, 0.97, 1.0)
FOODS = ["cookies", "bread", "cheese", "bowl", "treats", "cake", "popcorn"]


def shell():
    w, d = X1 - X0, Z1 - Z0
    cx, cz = (X0 + X1) / 2, (Z0 + Z1) / 2
    floor = tiled(visual("Floor", "box", [cx, -0.01, cz], [w, 0.02, d], FLOOR_COLOUR,
                         tex="tiles_kitchen"), "tiles_kitchen", w, d, 2.0)
    ground = floor_collider("FloorCollider", w + 2, d + 2)
    ground["position"] = [cx, -0.1, cz]
    out = [floor, ground]
    h = WALL_H / 2
    # The walls: pale butter, a coloured band at the pet's eye height all round.
    for name, pos, size in (("WallN", [cx, h, Z1 + 0.1], [w + 0.4, WALL_H, 0.2]),
                            ("WallW", [X0 - 0.1, h, cz], [0.2, WALL_H, d]),
                            ("WallE", [X1 + 0.1, h, cz], [0.2, WALL_H, d]),
                            ("WallSW", [(X0 - 1.5) / 2, h, Z0 - 0.1], [-X0 - 1.5 + 0.2, WALL_H, 0.2]),
                            ("WallSE", [(X1 + 1.5) / 2, h, Z0 - 0.1], [X1 - 1.5 + 0.2, WALL_H, 0.2])):
        out.append(solid(name, pos, size, WALL_COLOUR))
    band = rgb(0.36, 0.70, 0.96)
    out += [flat(visual("BandN", "box", [cx, 0.45, Z1 - 0.005], [w, 0.3, 0.01], band)),
            flat(visual("BandW", "box", [X0 + 0.005, 0.45, cz], [0.01, 0.3, d], band)),
            flat(visual("BandE", "box", [X1 - 0.005, 0.45, cz], [0.01, 0.3, d], band))]
    # Glass doors in the middle of the south wall, shut.
    out.append(solid("Doors", [0, 1.2, Z0 - 0.1], [3.0, 2.4, 0.12], rgb(0.62, 0.86, 1.0, 1.0)))
    out.append(solid("DoorHead", [0, 2.8, Z0 - 0.1], [3.0, 0.8, 0.2], WALL_COLOUR))
    out.append(part("DoorSign", rbox(2.6, 0.5, 0.05, 0.06), [0, 2.75, Z0 + 0.04],
                    rgb(0.98, 0.36, 0.34), glow=0.5))
    out.append(flat(visual("Doormat", "box", [0, 0.005, -9.0], [3.0, 0.01, 1.6],
                           rgb(0.30, 0.34, 0.50))))
    return out


def shelves():
    out = [m.shelf("Shelf_%d" % (i + 1), (x, 0, SHELF_Z), SHELF_LEN, seed=i * 37)
           for i, x in enumerate(SHELF_XS)]
    # Along the side walls, stocked on their aisle side only.
    out.append(m.shelf("Shelf_W", (X0 + 0.5, 0, 3.0), 12.0, faces=(1,), seed=11))
    out.append(m.shelf("Shelf_E", (X1 - 0.5, 0, 3.0), 12.0, faces=(-1,), seed=23))
    signs = [m.aisle_sign("AisleSign_%d" % i, (x, 2.6, -1.6), m.GOODS[(i + 3) % 10],
                          m.GOODS[i % 10]) for i, x in enumerate(AISLES)]
    return [group("Shelves", out), group("AisleSigns", signs)]


def checkouts():
    out = []
    for i, x in enumerate(CHECKOUT_XS):
        out += m.checkout(i + 1, (x, 0, CHECKOUT_Z))
    return group("Checkouts", out)


def mischief():
    """What the quests count: billboards with their zones, trash cans, poles, mice, chickens,
    and the fallen goods that pay."""
    boards, zones = [], []
    for i, x in enumerate((-12, -8, -4, 4, 8, 12)):
        boards.append(op.billboard("Billboard_%d" % (i + 1), (x, 0, -2.4), color=m.GOODS[i]))
        # Off the floor a little, as the other zones (see scenelib.market.LIFT).
        zones.append(op.billboard_zone("BillboardZone_%d" % (i + 1), (x, m.LIFT, -1.5),
                                       (1.8, 0.8, 1.4)))
    cans = [m.trash_can("TrashCan_%d" % (i + 1), (x, 0, z), m.GOODS[(i * 3) % 10])
            for i, (x, z) in enumerate(((-9.2, -3.7), (-5.6, -3.7), (-1.6, -3.7), (1.6, -3.7),
                                        (5.6, -3.7), (9.2, -3.7), (-12.8, -8.8)))]
    poles = [m.pole("Pole_%d" % (i + 1), (x, 0, z), m.GOODS[i % 10])
             for i, (x, z) in enumerate(((-2.4, -7.6), (-2.4, -6.4), (2.4, -7.6), (2.4, -6.4),
                                         (-5.6, -8.6), (5.6, -8.6)))]
    mice = [props.mouse("GIANT_mouse_%d" % (i + 1), (x, 0, 8.6), 90 * i)
            for i, x in enumerate((-10, -3, 3, 10))]
    chickens = [m.chicken("Chicken_%d" % (i + 1), pos, phase=i / 9)
                for i, pos in enumerate(((-12, 5.5, ), (-8, 1.2), (-4, 5.8), (0, 2.0), (4, 0.8),
                                         (8, 5.2), (12, 1.5), (-6, 10.2), (6, 10.2)))]
    chickens = [dict(c, position=[c["position"][0], 0, c["position"][1]]) for c in chickens]
    goods = []
    spots = [(x + dx, z) for x in AISLES for dx, z in ((-0.5, 0.2), (0.6, 3.4), (-0.4, 6.4))]
    spots += [(-9.0, -7.0), (9.0, -7.0), (-5.6, -7.2)]
    for i, (x, z) in enumerate(spots):
        goods.append(m.dropped_goods("Goods_%d" % (i + 1), (x, 0, z), m.GOODS[(i * 7) % 10],
                                     rot_y=(i * 37) % 90))
    return [group("Billboards", boards), group("BillboardZones", zones),
            group("TrashCans", cans), group("Poles", poles), group("Mice", mice),
            group("Chickens", chickens), group("FallenGoods", goods)]


def back_of_shop():
    out = [m.fridge_row("Fridges_W", (-7.5, 0, Z1 - 0.4), 11.0),
           m.fridge_row("Fridges_E", (7.5, 0, Z1 - 0.4), 11.0)]
    tables = [m.produce_table("ProduceTable_%d" % (i + 1), (x, 0, 11.3), 6.0)
              for i, x in enumerate((-8.5, 0, 8.5))]
    foods = []
    # Seven, seven and five along the three tables (each 6 m long), clear of their ends: the
    # end ones stood half off or wholly past them and fell to the floor.
    xs = [-11.2 + 0.9 * i for i in range(7)] + [-2.7 + 0.9 * i for i in range(7)] + \
         [6.5 + 1.0 * i for i in range(5)]
    for i, x in enumerate(xs):
        # No cue over them: the supermarket's quests do not count food.
        item = f.placed("food_" + FOODS[i % len(FOODS)], "Food_%d" % (i + 1), (x, 0.4, 11.3))
        foods.append(item)
    return [group("Fridges", out), group("Produce", tables + foods)]


def electronics():
    """Two televisions on their stands in the back aisle, a shopper watching: knocked off, a
    set breaks, pays well and startles her."""
    out = []
    for i, x in enumerate((-1.6, 1.6)):
        # Turned to face the aisle.
        out.append(f.piece("tv_stand", (x, 0, 9.9), 180, name="TVStand_%d" % (i + 1)))
        tv = f.tv((x, 0.55, 9.9))
        tv["name"], tv["rotation"] = "TV_%d" % (i + 1), [0, 180, 0]
        with_game(tv, [{"type": "SwichStateAi",
                        "fields": {"fsm": "/People/Post_M_Shopper_5/M_Shopper_5"}}])
        out.append(tv)
    return group("Electronics", out)


def people():
    out = []
    out += m.shopper("M_Shopper_1", "shopper_0", (-12.6, 0, 2.5), -90)
    out += m.shopper("M_Shopper_2", "shopper_1", (12.6, 0, 5.0), 90)
    out += m.shopper("M_Shopper_3", "shopper_2", (-11.2, 0, 9.8), 180)
    out += m.shopper("M_Shopper_4", "shopper_0", (-8.6, 0, -8.2), 30)
    out += m.shopper("M_Shopper_5", "shopper_2", (0, 0, 8.9), 0)
    out += m.shopper("M_Walker_1", "shopper_1", (-4, 0, -1.8), 0,
                     route=[(-4, 0, -1.8), (-4, 0, 7.8), (-8, 0, 7.8), (-8, 0, -1.8)])
    out += m.shopper("M_Walker_2", "shopper_2", (8, 0, 7.8), 180,
                     route=[(8, 0, 7.8), (8, 0, -1.8), (4, 0, -1.8), (4, 0, 7.8)])
    out.append(m.guard("M_Guard", "guard_0", (12.4, 0, -8.6), -45))
    out.append(m.send_home_zone("Doormat_Zone", (0, 0, -9.0), (3.0, 1.0, 1.6),
                                "../Post_M_Guard/M_Guard"))
    return [group("People", out), m.nav_settings()]


class MarketLevel(Level):
    """The level whose pet camera is the shelf camera, a game component (so only with the game
    layer)."""

    def scene(self, game, render):
        if game:
            cam = self.override["Cameras/NormalCamera"]["components"]
            if not any(c["type"] == "kamera" for c in cam):
                cam.append({"type": "kamera", "fields": {"maxDistance": CAMERA_DISTANCE,
                                                         "smooth": 3}})
        return super().scene(game, render)


CAMERA_DISTANCE = 2.23  # m from the pivot: where the template's camera stands


def level():
    return MarketLevel("market",
                 "The supermarket: aisles of stocked shelves, six checkouts with their tills, six "
                 "billboards and their zones, trash cans, queue poles, mice, nine roast "
                 "chickens, fallen goods, nineteen foods, shoppers and a guard.",
                 shell() + shelves() + [checkouts()] + mischief() + back_of_shop() +
                 [electronics()] + people(),
                 start=(0.0, 0.0, -8.4),  # inside the doors, facing the checkouts (+z)
                 sun=([62, -25, 0], rgb(0.86, 0.92, 1.0), rgb(0.72, 0.68, 0.62)),
                 override={
                     # The camera's pivot a metre above the pet: the shelf camera looks along
                     # the line from it and comes in where a shelf or wall is in the way.
                     "Cameras": {"position": [0, 1.0, 0]},
                     "Cameras/NormalCamera": {"position": [0, 0.35, -2.2], "components": [
                         {"type": "Camera", "fields": {"clear_color": rgb(0.92, 0.95, 1.0)}},
                         {"type": "CameraCollision", "enabled": False},
                         {"type": "SphereCollider", "fields": {"radius": 0.2, "is_trigger": True}},
                         {"type": "Rigidbody", "fields": {"is_kinematic": True,
                                                          "use_gravity": False}}]},
                     "Cameras/CloseCamera": {"position": [0, -0.45, 1.0]},
                     "UIRoot/Quests/Panel": {"components": [
                         {"type": "Sprite", "fields": {"height": panel_height(6)}}]}})
