"""The offices, "kancelare": a bright open-plan office with three rows of hot desks and their
monitors, workers at their computers, printers and water coolers; a lounge with armchairs, a
television and a ceiling fan; and a warehouse of racks, cartons and two pallet stacks that
catch fire. Eight spiders walk their silk loops about the floor.

     z = 12 +------------------------------+--------------+
            | cooler   row C desks   spider| TV  lounge   |
            |          row B desks  workers=  armchairs   |
            | printers              at PCs |  cooler      |
            |          row A desks         +----door------+
            |                              =  warehouse   |
            |    spider               cooler| racks, fires |
     z = 0  +-front------------------------+--------------+
          x=0                             14             22
"""
from scenelib import furniture as f
from scenelib import office
from scenelib.floorplan import Plan, Room, shell
from scenelib.furnish import House
from scenelib.interface import ROW_H
from scenelib.level import Level, camera_looks_through
from scenelib.office_props import cooler, fire, printer, spider
from scenelib.props import armchair, carpet
from scenelib.shapes import group, rgb
from scenelib.walls import LID_LAYER

from .house_looks import FLOOR, PAPER

FILE = "kancelare.json"
PLAN = Plan("kancelare", [
    Room("Office", "office", (0, 14, 0, 12), (rgb(0.90, 0.96, 1.0), "wallpaper_dots"),
         (rgb(0.58, 0.76, 1.0), "carpet_weave", None)),
    Room("Lounge", "lounge", (14, 22, 6, 12), PAPER["stripes_mint"], FLOOR["parquet"]),
    Room("Warehouse", "warehouse", (14, 22, 0, 6), PAPER["brick"], FLOOR["planks_grey"]),
], doors=[("Office", "Lounge", 9.0), ("Office", "Warehouse", 3.0),
          ("Lounge", "Warehouse", 17.5)],
    front=("Office", "S", 2.0))

DESK_ROWS = (3.6, 6.8, 10.0)
DESK_XS = (3.0, 4.6, 6.2, 7.8)
ARMCHAIRS = [((16.2, 9.2), 90), ((18.6, 9.2), -90), ((17.4, 7.9), 0), ((17.4, 10.5), 180)]
ARMCHAIR_COLOURS = [rgb(0.14, 0.52, 0.96), rgb(1.0, 0.50, 0.10), rgb(0.62, 0.26, 0.90),
                    rgb(0.10, 0.72, 0.42)]
# Spiders: where each zone stands and its loop's half sizes.
SPIDERS = [((9.8, 11.0), (0.5, 0.4)), ((9.8, 1.4), (0.6, 0.35)), ((1.8, 6.8), (0.4, 0.6)),
           ((16.6, 2.0), (0.6, 0.45)), ((19.8, 2.0), (0.6, 0.45)), ((18.0, 4.0), (0.5, 0.35)),
           ((15.6, 11.0), (0.5, 0.35)), ((20.4, 6.9), (0.5, 0.3))]


def open_office():
    out = []
    for r, z in enumerate(DESK_ROWS):
        for c, x in enumerate(DESK_XS):
            out += office.hot_desk(r * len(DESK_XS) + c + 1, (x, 0, z), chair_side=1)
    # The people: three at their computers along the east side, one looking round by the
    # cooler.
    for i, (z, clip, template) in enumerate(((3.0, "Work_computer", "office_worker_0"),
                                             (6.0, "Work_computer", "office_worker_1"),
                                             (9.0, "Sitidle", "office_worker_2"))):
        out += office.worker(i + 1, (11.6, 0, z), 90, clip, template)
    out += office.worker(4, (12.4, 0, 1.9), -120, "Lookaround", "office_worker_1",
                         zone_size=(2.4, 2.0, 2.4), desk=False)
    out += [printer(1, (0.7, 0, 5.0), 90), printer(2, (0.7, 0, 8.6), 90),
            printer(3, (12.4, 0, 11.5), 180),
            cooler((13.4, 0, 0.7), -45), cooler((0.7, 0, 11.3), 135)]
    out += [f.piece("plant", (13.4, 0, 11.4), name="Plant_1"),
            f.piece("plant", (0.6, 0, 0.6), name="Plant_2"),
            f.piece("plant", (9.0, 0, 0.55), name="Plant_3"),
            f.piece("plant", (0.6, 0, 3.2), name="Plant_4")]
    # A bright runner down the main aisle, only to look at.
    out.append(carpet("Rug_aisle", (5.4, 5.2), (6.0, 1.1), rgb(1.0, 0.88, 0.55), counts=False,
                      tex="carpet_weave"))
    return group("Office", out)


def lounge():
    out = [f.piece("coffee_table", (17.4, 0, 9.2), name="CoffeeTable"),
           carpet("Rug_lounge", (17.4, 9.2), (3.2, 2.4), rgb(1.0, 0.92, 0.85), counts=False)]
    for i, ((x, z), rot) in enumerate(ARMCHAIRS):
        out.append(armchair("armchair_lounge_%d" % (i + 1), (x, 0, z), rot,
                            ARMCHAIR_COLOURS[i]))
    # The television stands out in the room, open floor behind it to fall onto.
    stand = f.piece("tv_stand", (20.3, 0, 9.2), -90, name="TVStand")
    tv = f.tv((20.3, 0.55, 9.2))
    tv["rotation"] = [0, -90, 0]
    snack = f.food_item("cookies", (17.4, 0.45, 9.0))
    snack["children"] = []  # no quest counts food here: no cue over it
    out += [stand, tv, snack, cooler((21.4, 0, 11.4), -135),
            f.piece("plant", (14.6, 0, 11.4), name="Plant_5"),
            f.piece("plant", (21.4, 0, 6.6), name="Plant_6"),
            f.piece("bookshelf", (17.4, 0, 11.75), 180, name="Bookshelf"),
            office.ceiling_fan("CeilingFan", (17.4, 2.3, 9.2))]
    return group("Lounge", out)


def warehouse():
    out = [office.rack("Rack_1", (16.0, 0, 0.45)), office.rack("Rack_2", (19.6, 0, 0.45)),
           office.rack("Rack_3", (21.5, 0, 3.2), 90, width=2.4)]
    stack = [(-0.28, 0, -0.2, 0.5), (0.28, 0, -0.2, 0.5), (0, 0, 0.26, 0.45),
             (0, 0.5, -0.2, 0.45)]
    out += [office.pallet("Pallet_1", (15.2, 0, 5.0), stack),
            office.pallet("Pallet_2", (20.6, 0, 5.0), stack)]
    # Each fire's zone in front of its pallet; its flames on the boxes.
    flames = [(-0.28, 0.64, 1.0), (0.28, 0.64, 1.0), (0, 1.1, 0.95), (0, 0.59, 1.4)]
    out += [fire("WarehouseFire_1", (15.2, 0, 3.9), (1.6, 1.2, 1.0), flames),
            fire("WarehouseFire_2", (20.6, 0, 3.9), (1.6, 1.2, 1.0), flames)]
    out += [office.carton(i + 1, p) for i, p in enumerate(
        ((14.9, 0, 1.6), (18.0, 0, 1.3), (21.2, 0, 1.6), (17.0, 0, 5.3), (18.9, 0, 5.4),
         (14.7, 0, 2.4)))]
    return group("Warehouse", out)


def spiders():
    """The zones and their health bars, roots both: the spider names them from the root."""
    out = []
    for i, ((x, z), (hx, hz)) in enumerate(SPIDERS):
        loop = [(-hx, 0, -hz), (hx, 0, -hz), (hx, 0, hz), (-hx, 0, hz)]
        # The bar a little right of the middle, clear of the quest panel.
        zone, bar = spider(i, (x, 0, z), loop, (2 * hx + 1.6, 1.4, 2 * hz + 1.6), bar=(100, -110))
        # Off until the pet comes near: a zone puts its bar away only once it has armed, a
        # second in, and all eight would stand stacked on the screen till then.
        bar["children"][0]["active"] = False
        out += [zone, bar]
    return out


# The counters of the Russian rows land where the game puts them in this level, the first 70 px
# down their holder: the captions sit on those rows, short enough to end before them, and the
# other languages' rows and the panel come down to the same rows (the holders hang from one
# corner, and the Russian one cannot go up without leaving the screen).
RU_CAPTIONS = {23: ("КУЛЕРЫ:", -70), 24: ("ПАУКИ:", -120), 25: ("РАЗБИТЬ МОНИТОРЫ:", -170),
               27: ("СЛОМАТЬ ПРИНТЕРЫ:", -217), 26: ("КРЕСЛА:", -267),
               28: ("СЖЕЧЬ СКЛАД:", -316)}
RU_FIRST = -70
ROW_YS = [y - RU_FIRST for _, y in sorted(RU_CAPTIONS.values(), key=lambda t: -t[1])]


def quest_rows():
    """Six rows, spaced as the Russian ones are, behind one panel in every language."""
    over = {"UIRoot/Quests": {"position": [24, -24 + RU_FIRST, 0]},
            "UIRoot/Quests/Panel": {"components": [
                {"type": "Sprite", "fields": {"height": -ROW_YS[-1] + ROW_H + 16}}]}}
    for r, y in enumerate(ROW_YS):
        over["UIRoot/Quests/Row%d" % r] = {"position": [0, y, 0]}
    # The rows reach down past the middle of the screen, where the quest-done banner would
    # cover them: here it drops in under the score (and a spider's health bar).
    over["UIRoot/Banner"] = {"position": [-40, -180, 0], "components": [
        {"type": "Sprite", "fields": {"anchor": "upper_right", "pivot": "upper_right"}}]}
    for k, (text, y) in RU_CAPTIONS.items():
        over["UIRoot/QuestsRU/Ru%d" % k] = {"position": [0, y, 0], "components": [
            {"type": "Label", "fields": {"text": text}}]}
    return over


def level():
    house = House(PLAN)
    # Lidded like the houses, so no jump from a desk or a shelf clears the outer walls.
    objects = shell(PLAN, lid=True) + [house.windows(), open_office(), lounge(), warehouse()] + spiders()
    override = {"Cameras/NormalCamera": {"components": [
        {"type": "Camera", "fields": {"clear_color": rgb(0.70, 0.86, 1.0)}}]}}
    # The open button here opens the water coolers.
    override["UIRoot/Controls/OpenButton"] = {"components": [
        {"type": "Button", "fields": {"operation": "otevreniVody"}}]}
    override.update(quest_rows())
    override = camera_looks_through(LID_LAYER, override)
    # The start far enough in from the front wall for the camera to stand back behind the pet.
    return Level("kancelare",
                 "The offices: twelve hot desks with monitors, four workers, three printers, "
                 "three water coolers, four armchairs, a television, a warehouse with two fires "
                 "to start and eight spiders.",
                 objects, start=(2.6, 0.0, 2.4), start_rot_y=30,
                 sun=([50, 35, 0], rgb(0.80, 0.86, 0.98), rgb(0.62, 0.54, 0.44),
                      {"color": rgb(1.0, 0.97, 0.90)},
                      {"fill_intensity": 0.4, "fill_color": rgb(0.86, 0.92, 1.0),
                       "fill_direction": [0.3, -0.45, -1.0], "rim_strength": 0.5,
                       "warmth": 0.2, "saturation": 1.15}),
                 override=override)
