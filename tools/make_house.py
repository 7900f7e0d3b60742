#!/usr/bin/env python3
"""Writes the house level and the Christmas level, and the props they share:

    scenes/dum1.json            the first house: hall, kitchen, living room, bedroom
    scenes/Vanoce_level.json    the Christmas room with its four-minute countdown
    scenes/templates/*.json     vase, vase_shards, food_crumbs, bauble_shards, mouse, carpet,
                                armchair, dining_chair, present, bauble

Edit this script, not the JSON, and run it again:

    python3 tools/make_house.py [--game|--no-game] [--render|--no-render] [--out DIR]

Without flags the layers of GAME_BY_DEFAULT and RENDER_BY_DEFAULT are written; both are on, so
the committed levels carry everything. The base layer holds only engine components (meshes,
colliders, bodies, animators, sounds and the widgets of the interface); the two layers add:

--game  the game's own components and the pet controller's scene fields:
  * on the pet's model, fields of `kockaskript`, by the area of the controller that reads
    them:
      quests and counters (game/pet/kockaskript_quests.cpp)
        questy     the six quest rows UIRoot/Quests/Row0..Row5 (rows 0-4 the house quests
                   carpets, mice, vases, food, armchairs; the Christmas level writes its
                   countdown into row 0)
        questyRU   the 29 prepared Russian objects UIRoot/QuestsRU/Ru0..Ru28 (0-4 the house
                   counters, 5-9 the house captions, the rest the other quest sets')
        middleGUI  0 the quest-done banner, 1 the end screen, 2 its double-reward button
      level end and rewards (game/pet/kockaskript_end.cpp)
        hvezdy     the end screen's three star sprites ("Star Center" marks an earned one)
        label      the no-star message of the end screen
        scoreLabel the level score
      labels and languages (game/pet/kockaskript_labels.cpp)
        labelyENG, labelyRU, labelyBRA, labelyESP, labelyTUR, labelyPOL, labelyITA,
        labelyGER, labelyIND, labelyFRA
                   the ten label sets, 13 positions each, position k the same piece of
                   interface in each language (see PHRASES); position 12 is the end
                   screen's reward line, one label shared by all ten sets so that it shows
                   whatever the language
      mischief (game/pet/kockaskript_mischief.cpp)
        klipy      0 catch, 1 scratching, 2 score doubling, 3 and 4 opening, 5 chicken
    and the buttons' operations that the controller gains there: `skrabani` (scratch),
    `otevreniPokladny` (open), `doubleSkore` and `showAdReward` (end screen); without
    --game those buttons call nothing, since a button naming a missing operation is refused.
  * breakable and falling objects (game/props/):
      `Destructible` on the six vases (`fracturedPrefab` vase_shards, `breakSound`,
      `removeShards` 30, `Vaza` true), on the cake (`Vaza` false: breaking it untouched
      counts as food mess, touching it first sets `ukol`; it breaks into food_crumbs) and, in
      the Christmas room, on the baubles (`ukol` true: they only score; bauble_shards);
      `Spadnutinazem` (`tv` true) and `rozbitaTV` (`Objekty`: intact and broken screen) on
      the living-room television; `Spadnutinazem` on the bedside lamp.
--render  the window's sun (`Light`), ambient light and fog (`Environment`) and the pet's
    two `Camera`s (engine/render/).

Names and tags the pet reacts to: carpets are named "carpet...", mice "GIANT...",
armchairs "armchair..."; food is tagged "meal", floors "podlaha"; the squeaky toys are
"Pisk1" and "Pisk2" (score on every touch), the toy blocks and the Christmas presents are
tagged "ObjectZem" (score on the first bump). No other object may start its name with
"arm", "couch", "chair", "carpet", "GIANT", "Pisk" or "M_" (townspeople), or it would
count too. Vases break when they land at more than
3 m/s, so they stand at 0.8 m or higher.

The mice walk their circles by the animator's root motion on a kinematic body: no physics
pushes them, so each circle stays clear of walls and furniture.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The layers written without flags, which is what scenes/ holds (a test compares the two).
# Once the game's components and the window's are in, switch these on and run the script.
GAME_BY_DEFAULT = True
RENDER_BY_DEFAULT = True

WALL_H = 2.6     # m
WALL_T = 0.2
DOOR_W = 1.4
DOOR_H = 2.1

# ---- Colours ---------------------------------------------------------------------------------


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

ROOM_COLOURS = {
    "Living": {"wall": rgb(0.99, 0.88, 0.55), "floor": rgb(0.80, 0.58, 0.36), "tex": "wood"},
    "Kitchen": {"wall": rgb(0.70, 0.92, 0.80), "floor": rgb(0.92, 0.94, 0.97), "tex": "tiles"},
    "Bedroom": {"wall": rgb(0.80, 0.74, 0.95), "floor": rgb(0.88, 0.72, 0.58), "tex": "wood"},
    "Hall": {"wall": rgb(0.99, 0.76, 0.62), "floor": rgb(0.85, 0.52, 0.40), "tex": "tiles"},
}

# ---- Objects ---------------------------------------------------------------------------------


def renderer(mesh, color, static=True, tex=None, **extra):
    f = {"mesh": mesh, "color": color}
    if static:
        f["is_static"] = True
    if tex:
        f["main_texture"] = tex
    f.update(extra)
    return {"type": "MeshRenderer", "fields": f}


def visual(name, mesh, pos, scale, color, rot=None, static=True, tex=None, active=True):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [renderer(mesh, color, static, tex)]}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    return o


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


def add_components(entry, comps):
    entry.setdefault("components", []).extend(comps)
    return entry


# ---- Walls -----------------------------------------------------------------------------------


def wall_line(prefix, along, fixed, a, b, gaps, color):
    """Wall pieces along x (at z = fixed) or along z (at x = fixed) from a to b, with door
    openings of DOOR_W centred at `gaps` and a lintel over each."""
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
        return solid(name, pos, size, color)

    for i in range(0, len(edges), 2):
        if edges[i + 1] - edges[i] > 0.01:
            pieces.append(piece("%s_%d" % (prefix, i // 2), edges[i], edges[i + 1], 0, WALL_H))
    for j, g in enumerate(cuts):
        pieces.append(piece("%s_Lintel%d" % (prefix, j), g - DOOR_W / 2, g + DOOR_W / 2,
                            DOOR_H, WALL_H))
    return pieces


def skirting(name, along, fixed, a, b, side):
    """A thin coloured board along a wall's foot, on the room side (`side` +1/-1)."""
    off = side * (WALL_T / 2 + 0.01)
    if along == "x":
        return visual(name, "box", [(a + b) / 2, 0.05, fixed + off], [b - a, 0.1, 0.02], WHITE)
    return visual(name, "box", [fixed + off, 0.05, (a + b) / 2], [0.02, 0.1, b - a], WHITE)


# ---- Templates -------------------------------------------------------------------------------


def vase_template():
    return {
        "name": "Vase",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.3}},
            {"type": "BoxCollider", "fields": {"size": [0.2, 0.36, 0.2], "center": [0, 0.18, 0]}},
            renderer("sphere", rgb(0.35, 0.55, 0.90), static=False,
                     mesh_offset=[0, 0.13, 0], mesh_scale=[0.22, 0.25, 0.22]),
            {"type": "AudioSource", "fields": {"clip": "crash"}},
        ],
        "children": [
            visual("Neck", "cylinder", [0, 0.29, 0], [0.09, 0.12, 0.09], WHITE, static=False),
            visual("Rim", "torus", [0, 0.35, 0], [0.13, 0.04, 0.13], GOLD, static=False),
            visual("Flower", "sphere", [0, 0.42, 0], [0.09, 0.09, 0.09], rgb(0.95, 0.45, 0.70),
                   static=False),
        ],
    }


def shards_template(name, colors, count, center_y, radius, size, mass):
    """Pre-broken pieces: each a body with a convex mesh collider, tinted in turn by `colors`.
    They lie in two or three layers around the whole item's middle (`center_y` above its
    origin), no two inside each other and none further from the middle than the item's own
    surface: the copy takes the item's pose at the moment of the hit, often on its side on
    the floor, and a piece that starts below the floor's top falls through it. Breaking
    pushes every piece with the hit's whole impulse, so `mass` sets how far they tumble (a
    metre or so, not through the floor); damping brings them to rest before their bodies go
    after three seconds, and `size` must be big enough to see from the pet's camera."""
    layers = 3 if count >= 6 else 2
    pieces = []
    for i in range(count):
        ang = 2 * math.pi * i / count
        r = radius * (0.7 + 0.3 * (i % 2))
        x, z = r * math.cos(ang), r * math.sin(ang)
        s = size * (0.85 + 0.075 * (i % 3))
        y = center_y + (i % layers - (layers - 1) / 2) * size * 1.1 - 0.45 * s
        verts = [[-s, 0, -s * 0.7], [s, 0, -s * 0.5], [0.2 * s, 0, s], [0.1 * s, s * 0.9, 0]]
        pieces.append({
            "name": "Shard%d" % i, "position": [round(x, 3), round(y, 3), round(z, 3)],
            "rotation": [0, round(math.degrees(ang), 1), 0],
            "components": [
                {"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.5,
                                                 "angular_drag": 1.0}},
                {"type": "MeshCollider", "fields": {"vertices": verts,
                                                    "triangles": [0, 1, 2, 0, 1, 3, 1, 2, 3,
                                                                  2, 0, 3],
                                                    "convex": True}},
                renderer("cone", colors[i % len(colors)], static=False,
                         mesh_offset=[0, s * 0.45, 0], mesh_scale=[s * 1.6, s * 0.9, s * 1.4]),
            ]})
    return {"name": name, "children": pieces}


def mouse_template():
    grey = rgb(0.62, 0.60, 0.62)
    pink = rgb(0.98, 0.70, 0.75)
    return {
        "name": "Mouse",
        "components": [
            # Kinematic: the animator's root motion walks it, nothing pushes it.
            {"type": "Rigidbody", "fields": {"mass": 0.05, "is_kinematic": True,
                                             "use_gravity": False}},
            {"type": "BoxCollider", "fields": {"size": [0.14, 0.12, 0.26],
                                               "center": [0, 0.06, 0]}},
            renderer("sphere", grey, static=False, mesh_offset=[0, 0.06, 0],
                     mesh_scale=[0.12, 0.1, 0.2]),
            # A circle of 0.45 m/s at 50 degrees a second: 1 m across, once in 7.2 s.
            {"type": "Animator", "fields": {
                "apply_root_motion": True,
                "states": ["Scurry loop length=1.2 velocity=0,0,0.45 turn=50"]}},
            {"type": "ProceduralPose", "fields": {"rules": [
                "Scurry Tail rotate y 35 cycles=3", "Scurry Head rotate x 8 cycles=4"]}},
            {"type": "AudioSource", "fields": {"clip": "pop"}},
        ],
        "children": [
            group("Head", [
                visual("Snout", "sphere", [0, 0, 0.04], [0.07, 0.06, 0.08], grey, static=False),
                visual("Nose", "sphere", [0, 0, 0.085], [0.02, 0.02, 0.02], pink, static=False),
                visual("EarL", "cylinder", [-0.035, 0.04, 0], [0.05, 0.01, 0.05], pink,
                       rot=[90, 0, 0], static=False),
                visual("EarR", "cylinder", [0.035, 0.04, 0], [0.05, 0.01, 0.05], pink,
                       rot=[90, 0, 0], static=False),
            ], (0, 0.07, 0.09)),
            visual("Tail", "cylinder", [0, 0.04, -0.17], [0.012, 0.16, 0.012], pink,
                   rot=[-80, 0, 0], static=False),
        ],
    }


def carpet_template():
    return {
        "name": "Carpet", "position": [0, 0.01, 0], "scale": [2, 0.02, 1.5],
        "components": [
            renderer("box", rgb(0.85, 0.25, 0.30), tex="carpet"),
            # Tall enough to reach the pet's trigger; the pet walks over it (a trigger).
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 15, 1]}},
            {"type": "AudioSource", "fields": {"clip": "scratch"}},
        ],
    }


def armchair_template():
    c = rgb(0.30, 0.55, 0.85)
    legs = [visual("Leg%d" % i, "cylinder", [x, 0.05, z], [0.06, 0.1, 0.06], DARK_WOOD)
            for i, (x, z) in enumerate(((-0.36, -0.33), (0.36, -0.33), (-0.36, 0.33),
                                        (0.36, 0.33)))]
    return prop("Armchair", (0, 0, 0), 0, (0.9, 0.9, 0.85), [
        visual("Base", "box", [0, 0.25, 0], [0.9, 0.3, 0.85], c),
        visual("Seat", "box", [0, 0.45, 0.05], [0.66, 0.1, 0.7], rgb(0.95, 0.95, 0.85)),
        visual("Back", "box", [0, 0.65, -0.34], [0.9, 0.5, 0.17], c),
        visual("ArmL", "box", [-0.38, 0.55, 0.02], [0.14, 0.3, 0.8], c),
        visual("ArmR", "box", [0.38, 0.55, 0.02], [0.14, 0.3, 0.8], c),
    ] + legs)


def dining_chair_template():
    legs = [visual("Leg%d" % i, "box", [x, 0.22, z], [0.04, 0.44, 0.04], WOOD)
            for i, (x, z) in enumerate(((-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18),
                                        (0.18, 0.18)))]
    return prop("DiningChair", (0, 0, 0), 0, (0.44, 0.48, 0.44), legs + [
        visual("Seat", "box", [0, 0.46, 0], [0.44, 0.04, 0.44], LIGHT_WOOD),
        visual("Back", "box", [0, 0.75, -0.2], [0.44, 0.55, 0.04], WOOD),
    ])


def present_template():
    return {
        "name": "Present", "tag": "ObjectZem",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.4}},
            {"type": "BoxCollider", "fields": {"size": [0.3, 0.25, 0.3],
                                               "center": [0, 0.125, 0]}},
            renderer("box", RED, static=False, mesh_offset=[0, 0.125, 0],
                     mesh_scale=[0.3, 0.25, 0.3]),
            {"type": "AudioSource", "fields": {"clip": "coin"}},
        ],
        "children": [
            visual("RibbonX", "box", [0, 0.125, 0], [0.31, 0.255, 0.05], GOLD, static=False),
            visual("RibbonZ", "box", [0, 0.125, 0], [0.05, 0.255, 0.31], GOLD, static=False),
            visual("Bow", "torus", [0, 0.27, 0], [0.12, 0.05, 0.12], GOLD, rot=[90, 0, 0],
                   static=False),
        ],
    }


def bauble_template():
    return {
        "name": "Bauble",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.05}},
            {"type": "SphereCollider", "fields": {"radius": 0.07}},
            renderer("sphere", GOLD, static=False, mesh_scale=[0.14, 0.14, 0.14]),
            {"type": "AudioSource", "fields": {"clip": "crash"}},
        ],
        "children": [visual("Cap", "cylinder", [0, 0.075, 0], [0.03, 0.02, 0.03], GREY,
                            static=False)],
    }


TEMPLATES = {
    "vase": vase_template,
    # A vase breaks into its glaze, the white of its neck and the gold of its rim.
    "vase_shards": lambda: shards_template(
        "VaseShards", [rgb(0.35, 0.55, 0.90), rgb(0.35, 0.55, 0.90), WHITE, GOLD], 6, 0.16,
        0.07, 0.08, 1.5),
    "food_crumbs": lambda: shards_template(
        "FoodCrumbs", [rgb(0.98, 0.85, 0.60), rgb(0.85, 0.60, 0.30)], 6, 0.08, 0.08, 0.045, 1.5),
    "bauble_shards": lambda: shards_template("BaubleShards", [GOLD, GOLD, GREY], 5, 0.0, 0.045,
                                             0.035, 0.8),
    "mouse": mouse_template,
    "carpet": carpet_template,
    "armchair": armchair_template,
    "dining_chair": dining_chair_template,
    "present": present_template,
    "bauble": bauble_template,
}

# ---- The interface ---------------------------------------------------------------------------

LANGS = ["ENG", "RU", "BRA", "ESP", "TUR", "POL", "ITA", "GER", "IND", "FRA"]  # by index

# Position k of every label set, in language order 0..9.
PHRASES = [
    ["PAUSE", "ПАУЗА", "PAUSA", "PAUSA", "DURAKLAT", "PAUZA", "PAUSA", "PAUSE", "JEDA",
     "PAUSE"],
    ["RESUME", "ПРОДОЛЖИТЬ", "CONTINUAR", "CONTINUAR", "DEVAM", "WZNÓW", "RIPRENDI", "WEITER",
     "LANJUT", "REPRENDRE"],
    ["MENU", "МЕНЮ", "MENU", "MENÚ", "MENÜ", "MENU", "MENU", "MENÜ", "MENU", "MENU"],
    ["QUEST DONE!", "ЗАДАНИЕ ВЫПОЛНЕНО!", "MISSÃO CUMPRIDA!", "¡MISIÓN CUMPLIDA!",
     "GÖREV TAMAM!", "ZADANIE WYKONANE!", "MISSIONE COMPIUTA!", "AUFGABE ERLEDIGT!",
     "MISI SELESAI!", "MISSION ACCOMPLIE !"],
    ["LEVEL COMPLETE!", "УРОВЕНЬ ПРОЙДЕН!", "NÍVEL COMPLETO!", "¡NIVEL COMPLETADO!",
     "BÖLÜM TAMAMLANDI!", "POZIOM UKOŃCZONY!", "LIVELLO COMPLETATO!", "LEVEL GESCHAFFT!",
     "LEVEL SELESAI!", "NIVEAU TERMINÉ !"],
    ["NO STARS THIS TIME - MORE MISCHIEF!", "НЕТ ЗВЁЗД - БОЛЬШЕ ШАЛОСТЕЙ!",
     "SEM ESTRELAS - MAIS TRAVESSURAS!", "SIN ESTRELLAS - ¡MÁS TRAVESURAS!",
     "YILDIZ YOK - DAHA FAZLA YARAMAZLIK!", "BRAK GWIAZDEK - WIĘCEJ PSOT!",
     "NESSUNA STELLA - PIÙ MARACHELLE!", "KEINE STERNE - MEHR UNFUG!",
     "TIDAK ADA BINTANG - LEBIH NAKAL!", "PAS D'ÉTOILE - PLUS DE BÊTISES !"],
    ["NEXT LEVEL", "СЛЕДУЮЩИЙ УРОВЕНЬ", "PRÓXIMO NÍVEL", "SIGUIENTE NIVEL", "SONRAKİ BÖLÜM",
     "NASTĘPNY POZIOM", "PROSSIMO LIVELLO", "NÄCHSTES LEVEL", "LEVEL BERIKUTNYA",
     "NIVEAU SUIVANT"],
    ["MENU", "МЕНЮ", "MENU", "MENÚ", "MENÜ", "MENU", "MENU", "MENÜ", "MENU", "MENU"],
    ["DOUBLE REWARD", "УДВОИТЬ НАГРАДУ", "DOBRAR RECOMPENSA", "DOBLAR RECOMPENSA",
     "ÖDÜLÜ İKİYE KATLA", "PODWÓJ NAGRODĘ", "RADDOPPIA PREMIO", "BELOHNUNG VERDOPPELN",
     "GANDAKAN HADIAH", "DOUBLER LA RÉCOMPENSE"],
    ["WATCH AD: +COINS", "РЕКЛАМА: +МОНЕТЫ", "VER ANÚNCIO: +MOEDAS", "VER ANUNCIO: +MONEDAS",
     "REKLAM İZLE: +ALTIN", "REKLAMA: +MONETY", "GUARDA SPOT: +MONETE", "WERBUNG: +MÜNZEN",
     "TONTON IKLAN: +KOIN", "VOIR PUB : +PIÈCES"],
    ["SCORE", "ОЧКИ", "PONTOS", "PUNTOS", "PUAN", "PUNKTY", "PUNTI", "PUNKTE", "SKOR",
     "SCORE"],
    ["SCRATCH", "ЦАРАПАТЬ", "ARRANHAR", "ARAÑAR", "TIRMALA", "DRAP", "GRAFFIA", "KRATZEN",
     "CAKAR", "GRIFFER"],
]
REWARD_POSITION = 12  # the reward line: one label in every set
REWARD_SCENE_TEXT = "RÉCOMPENSE: 0"  # French keeps the scene's text; the rest are rewritten

# The prepared Russian objects: position -> (quest row, text). 0-4 the house counters.
RU_TEXTS = {
    0: (0, "0 / 3"), 1: (1, "0 / 3"), 2: (2, "0 / 6"), 3: (3, "0 / 7"), 4: (4, "0 / 4"),
    5: (0, "ПОЦАРАПАТЬ КОВРЫ:"), 6: (1, "ПОЙМАТЬ МЫШЕЙ:"), 7: (2, "РАЗБИТЬ ВАЗЫ:"),
    8: (3, "ИСПОРТИТЬ ЕДУ:"), 9: (4, "ПОЦАРАПАТЬ КРЕСЛА:"),
    10: (0, "СКАТИТЬ МЯЧИ С ГОРОК:"), 11: (1, "ЛОПНУТЬ ШАРИКИ:"),
    12: (2, "ПОКАТАТЬСЯ НА КАРУСЕЛИ:"), 13: (3, "ИСПОРТИТЬ ЕДУ:"),
    14: (4, "ПРЫГАТЬ НА БАТУТЕ:"), 15: (5, "ЗАКАТИТЬ МЯЧИ В БАССЕЙН:"), 16: (5, "0 / 6"),
    17: (0, "ДОБЫТЬ ДЕНЬГИ:"), 18: (1, "ПОЙМАТЬ МЫШЕЙ:"), 19: (2, "СБИТЬ РЕКЛАМНЫЕ ЩИТЫ:"),
    20: (3, "ОПРОКИНУТЬ МУСОРКИ:"), 21: (4, "СБИТЬ СТОЛБЫ:"), 22: (5, "СЕКРЕТНАЯ ЕДА:"),
    23: (0, "ОТКРЫТЬ КУЛЕРЫ:"), 24: (1, "УБИТЬ ПАУКОВ:"), 25: (2, "РАЗБИТЬ МОНИТОРЫ:"),
    26: (4, "ПОЦАРАПАТЬ КРЕСЛА:"), 27: (3, "СЛОМАТЬ ПРИНТЕРЫ:"), 28: (5, "СЖЕЧЬ СКЛАД:"),
}
RU_COUNTERS = {0, 1, 2, 3, 4, 16}

HOUSE_ROWS = ["CARPETS:  0 / 3", "MICE:  0 / 3", "VASES:  0 / 6", "FOOD:  0 / 7",
              "ARMCHAIRS:  0 / 4"]

PET = "/Pet/Model"  # the pet controller's object, for the buttons
INK = rgb(0.15, 0.12, 0.25)


def label(name, text, pos=(0, 0), w=300, h=40, size=26, color=None, anchor="center",
          pivot="center", align="middle_center", active=True, bold=False):
    f = {"text": text, "anchor": anchor, "pivot": pivot, "width": w, "height": h,
         "font_size": size, "alignment": align, "raycast_target": False}
    if color:
        f["color"] = color
    if bold:
        f["bold"] = True
    o = {"name": name, "position": [pos[0], pos[1], 0],
         "components": [{"type": "Label", "fields": f}]}
    if not active:
        o["active"] = False
    return o


def sprite(name, pos=(0, 0), w=100, h=100, color=None, spr="", anchor="center", active=True,
           children=None, pivot=None):
    f = {"anchor": anchor, "width": w, "height": h, "raycast_target": False}
    if pivot:
        f["pivot"] = pivot
    if anchor == "stretch":
        f["width"] = f["height"] = 0
    if color:
        f["color"] = color
    if spr:
        f["sprite"] = spr
    o = {"name": name, "position": [pos[0], pos[1], 0],
         "components": [{"type": "Sprite", "fields": f}]}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def button(name, op, pos, w=260, h=70, color=None, anchor="center", children=None, **extra):
    f = {"target": PET, "operation": op, "anchor": anchor, "width": w, "height": h,
         "sprite": "Button", "color": color or rgb(1.0, 0.85, 0.3)}
    f.update(extra)
    o = {"name": name, "position": [pos[0], pos[1], 0],
         "components": [{"type": "Button", "fields": f}]}
    if children:
        o["children"] = children
    return o


class Ui:
    """Builds the level's widgets under the pet's UIRoot and remembers where the pet
    controller's references go."""

    def __init__(self):
        self.sets = {lang: [None] * (REWARD_POSITION + 1) for lang in LANGS}

    def captions(self, holder, k, size=26, w=None, h=None, color=INK, align="middle_center"):
        """The ten language labels of set position k as children of `holder` (a UIRoot path
        without the leading UIRoot/); only the default language shows in the file."""
        out = []
        for i, lang in enumerate(LANGS):
            out.append(label("Text_" + lang, PHRASES[k][i], w=w or 0, h=h or 0, size=size,
                             color=color, anchor="stretch" if w is None else "center",
                             align=align, active=(i == 0), bold=True))
            self.sets[lang][k] = holder + "/Text_" + lang
        return out

    # -- pieces ----------------------------------------------------------------------------

    def quests(self, christmas):
        rows = []
        for r in range(6):
            if christmas:
                text, on = ("MAKE MONEY   4:00" if r == 0 else ""), r == 0
            else:
                text, on = (HOUSE_ROWS[r] if r < 5 else ""), r < 5
            rows.append(label("Row%d" % r, text, pos=(0, -44 * r), w=460, h=40, size=26,
                              color=WHITE, anchor="upper_left", pivot="upper_left",
                              align="middle_left", active=on, bold=True))
        panel = sprite("Panel", (-10, 10), 480, 44 * (1 if christmas else 5) + 16,
                       rgb(0.1, 0.1, 0.2, 0.45), anchor="upper_left")
        panel["components"][0]["fields"]["pivot"] = "upper_left"
        return {"name": "Quests", "position": [24, -24, 0],
                "components": [{"type": "Sprite", "fields": {
                    "anchor": "upper_left", "pivot": "upper_left", "width": 480,
                    "height": 280, "color": [0, 0, 0, 0], "raycast_target": False}}],
                "children": [panel] + rows}

    def quests_ru(self):
        items = []
        for k in range(29):
            row, text = RU_TEXTS[k]
            # A counter ("0 / 6") sits after its caption, inside the quest panel.
            x, w = (330, 120) if k in RU_COUNTERS else (0, 330)
            items.append(label("Ru%d" % k, text, pos=(x, -44 * row), w=w, h=40, size=24,
                               color=WHITE, anchor="upper_left", pivot="upper_left",
                               align="middle_left", active=False, bold=True))
        return {"name": "QuestsRU", "position": [24, -24, 0],
                "components": [{"type": "Sprite", "fields": {
                    "anchor": "upper_left", "pivot": "upper_left", "width": 480,
                    "height": 280, "color": [0, 0, 0, 0], "raycast_target": False}}],
                "children": items}

    def score(self):
        caption = {"name": "Caption", "position": [-90, 0, 0],
                   "components": [{"type": "Sprite", "fields": {
                       "anchor": "center", "width": 140, "height": 44, "color": [0, 0, 0, 0],
                       "raycast_target": False}}],
                   "children": self.captions("Score/Caption", 10, size=24, color=WHITE)}
        # Hangs by its upper right corner, so the number stays on screen at any width.
        return sprite("Score", (-24, -24), 300, 56, rgb(0.1, 0.1, 0.2, 0.45),
                      anchor="upper_right", pivot="upper_right", children=[
                          caption,
                          label("ScoreLabel", "0", pos=(70, 0), w=140, h=44, size=32,
                                color=GOLD, bold=True)])

    def banner(self):
        # Mid-screen, below the quest panel even on the shortest (21:9) screens.
        b = sprite("Banner", (0, 0), 560, 90, rgb(0.35, 0.80, 0.40, 0.92), active=False)
        b["children"] = self.captions("Banner", 3, size=40, color=WHITE)
        return b

    def end_screen(self):
        star_x = (-130, 0, 130)
        # White: the images carry their colours (gold earned, grey empty).
        stars = [sprite("Star%d" % i, (x, 0), 100, 100, rgb(1, 1, 1), spr="Star Empty")
                 for i, x in enumerate(star_x)]
        stars[1]["position"][1] = 14  # the middle one stands a little higher

        def btn(name, op, pos, k, color):
            b = button(name, op, pos, color=color)
            b["children"] = self.captions("EndScreen/Panel/" + name, k, size=24)
            return b

        # Top to bottom, none over another: title, stars, no-star message, reward, buttons.
        no_star = sprite("NoStarMessage", (0, 20), 520, 50, rgb(1, 1, 1, 0), active=False)
        no_star["children"] = self.captions("EndScreen/Panel/NoStarMessage", 5, size=24,
                                            color=RED)
        panel = sprite("Panel", (0, 0), 680, 500, rgb(1.0, 0.97, 0.88, 0.97), children=[
            {"name": "Title", "position": [0, 205, 0],
             "components": [{"type": "Sprite", "fields": {
                 "width": 600, "height": 60, "color": [0, 0, 0, 0], "raycast_target": False}}],
             "children": self.captions("EndScreen/Panel/Title", 4, size=42)},
            group("Stars", stars, (0, 105, 0)),
            no_star,
            label("RewardLine", REWARD_SCENE_TEXT, pos=(0, -40), w=520, h=50, size=32,
                  color=INK, bold=True),
            btn("NextLevelButton", "NextLevel", (150, -120), 6, rgb(0.45, 0.85, 0.45)),
            btn("MenuButton", "tomenu", (-150, -120), 7, rgb(0.95, 0.80, 0.35)),
            btn("DoubleRewardButton", "doubleSkore", (150, -200), 8, rgb(0.98, 0.55, 0.30)),
            btn("RewardedAdButton", "showAdReward", (-150, -200), 9, rgb(0.55, 0.70, 0.98)),
        ])
        for lang in LANGS:
            self.sets[lang][REWARD_POSITION] = "EndScreen/Panel/RewardLine"
        return sprite("EndScreen", w=0, h=0, color=rgb(0, 0, 0, 0.55), anchor="stretch",
                      active=False, children=[panel])

    def pause_window(self):
        """Overrides of the pet template's pause window (title, resume, menu): the ten
        languages' captions in place of the template's English ones."""
        out = {}
        for name, kind, k, size in (("Title", "Label", 0, 44), ("ResumeButton", "Button", 1, 26),
                                    ("MenuButton", "Button", 2, 26)):
            path = "PauseWindow/Panel/" + name
            out["UIRoot/" + path] = {
                "components": [{"type": kind, "fields": {"text": ""}}],
                "children": self.captions(path, k, size=size)}
        return out

    # -- the whole -------------------------------------------------------------------------

    def override(self, christmas):
        """The pet template's overrides: the level's widgets under UIRoot and the controls'
        buttons bound to the pet."""
        scratch = {"components": [{"type": "Button", "fields": {
            "target": PET, "operation": "skrabani", "anchor": "lower_right",
            "width": 180, "height": 90, "color": rgb(0.98, 0.55, 0.30)}}],
            "position": [-300, 140, 0],
            "children": self.captions("Controls/ScratchButton", 11, size=26)}
        out = {
            "UIRoot": {"children": [self.quests(christmas), self.quests_ru(), self.score(),
                                    self.banner(), self.end_screen()]},
            "UIRoot/Controls/Joystick": {"position": [160, 160, 0], "components": [
                {"type": "Joystick", "fields": {"anchor": "lower_left", "width": 220,
                                                "height": 220}}]},
            "UIRoot/Controls/JumpButton": {"position": [-120, 120, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "hold_operation": "zacatekSkok", "release_operation": "skok",
                    "anchor": "lower_right", "width": 150, "height": 150,
                    "color": rgb(0.45, 0.80, 0.98), "text": "JUMP", "font_size": 30}}]},
            "UIRoot/Controls/JumpSlider": {"position": [-120, 215, 0], "components": [
                {"type": "Slider", "fields": {"anchor": "lower_right", "width": 150,
                                              "height": 18, "interactive": False}}]},
            "UIRoot/Controls/ScratchButton": scratch,
            "UIRoot/Controls/OpenButton": {"position": [-300, 250, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "operation": "otevreniPokladny", "anchor": "lower_right",
                    "width": 180, "height": 90, "color": rgb(0.55, 0.70, 0.98),
                    "text": "OPEN"}}]},
            "UIRoot/Controls/PauseButton": {"position": [0, -24, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "operation": "pauza", "anchor": "upper_center",
                    "pivot": "upper_center", "width": 90, "height": 70, "color": rgb(1, 1, 1, 0.85), "text": "II",
                    "font_size": 34}}]},
        }
        out.update(self.pause_window())
        return out

    def controller_fields(self):
        """The pet controller's references to the widgets, relative to its object."""
        ui = "../UIRoot/"
        f = {
            "questy": [ui + "Quests/Row%d" % r for r in range(6)],
            "questyRU": [ui + "QuestsRU/Ru%d" % k for k in range(29)],
            "middleGUI": [ui + "Banner", ui + "EndScreen",
                          ui + "EndScreen/Panel/DoubleRewardButton"],
            "hvezdy": [ui + "EndScreen/Panel/Stars/Star%d" % i for i in range(3)],
            "label": ui + "EndScreen/Panel/NoStarMessage",
            "scoreLabel": ui + "Score/ScoreLabel",
            "klipy": ["bark", "scratch", "coin", "pop", "jump", "bark"],
        }
        for lang in LANGS:
            assert all(self.sets[lang]), lang
            f["labely" + lang] = [ui + p for p in self.sets[lang]]
        return f


# Button operations of the pet controller that come with the game layer: a button naming an
# operation that its target lacks is refused, so without --game these buttons are inert.
GAME_OPERATIONS = {"skrabani", "otevreniPokladny", "doubleSkore", "showAdReward"}


def strip_game_operations(node):
    if isinstance(node, dict):
        if node.get("type") == "Button":
            f = node.get("fields", {})
            if f.get("operation") in GAME_OPERATIONS:
                del f["operation"]
        for v in node.values():
            strip_game_operations(v)
    elif isinstance(node, list):
        for v in node:
            strip_game_operations(v)


def pet_instance(pos, rot_y, christmas, game, render):
    ui = Ui()
    ov = ui.override(christmas)
    if not game:
        strip_game_operations(ov)
    if game:
        ov["Model"] = {"components": [{"type": "kockaskript",
                                       "fields": ui.controller_fields()}]}
    if render:
        ov["Cameras/NormalCamera"] = {"rotation": [18, 0, 0], "components": [
            {"type": "Camera", "fields": {"field_of_view": 60, "depth": 1}}]}
        ov["Cameras/CloseCamera"] = {"rotation": [20, 180, 0], "components": [
            {"type": "Camera", "fields": {"field_of_view": 50, "depth": 2}}]}
    o = {"template": "pet", "position": list(pos), "override": ov}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def lighting(sun_rot, sky, ground):
    return [
        {"name": "Sun", "rotation": list(sun_rot), "components": [
            {"type": "Light", "fields": {"intensity": 0.8, "shadow_strength": 0.6}}]},
        {"name": "Ambience", "components": [
            {"type": "Environment", "fields": {"ambient_sky": sky, "ambient_ground": ground,
                                               "ambient_intensity": 1.1, "fog": False}}]},
    ]


def lamp(name, pos, color=rgb(1.0, 0.95, 0.75)):
    """A ceiling lamp: shade and glowing bulb (the window's sun does the lighting)."""
    x, y, z = pos
    return group(name, [
        visual("Cord", "cylinder", [0, 0.2, 0], [0.02, 0.4, 0.02], BLACK),
        visual("Shade", "cone", [0, -0.05, 0], [0.5, 0.3, 0.5], color),
        visual("Bulb", "sphere", [0, -0.2, 0], [0.16, 0.16, 0.16], rgb(1.0, 1.0, 0.85)),
    ], (x, y, z))


# ---- The house -------------------------------------------------------------------------------
#
#      z = 6  +---------------------+---------------------+
#             |  Living room        |  Kitchen            |
#             |                     =door (0, 3)          |
#             +-----door (-4, 0)----+-----door (4, 0)-----+ z = 0
#             |  Bedroom            =door (0, -3)  Hall   |
#             |                     |        start (4,-4) |
#      z = -6 +---------------------+--front door (4, -6)-+
#          x = -8                 x = 0                 x = 8

START = (4.0, 0.0, -4.0)  # in the hall, facing the kitchen door (+z)

ROOMS = {  # name: (x0, x1, z0, z1)
    "Living": (-8, 0, 0, 6),
    "Kitchen": (0, 8, 0, 6),
    "Bedroom": (-8, 0, -6, 0),
    "Hall": (0, 8, -6, 0),
}


def house_shell():
    out = [
        # One collider under the whole house, so no seam lies in a doorway; the rooms'
        # own floors are drawn on it.
        {"name": "HouseFloor", "tag": "podlaha", "position": [0, -0.1, 0],
         "scale": [16.4, 0.2, 12.4], "components": [{"type": "BoxCollider"}]},
        solid("Garden", [0, -0.25, 0], [40, 0.2, 36], rgb(0.50, 0.78, 0.40), tex="grass",
              tag="podlaha"),
        solid("Path", [4, -0.14, -9], [1.6, 0.04, 6], rgb(0.85, 0.80, 0.70)),
    ]
    for room, (x0, x1, z0, z1) in ROOMS.items():
        c = ROOM_COLOURS[room]
        out.append(visual("Floor_" + room, "box", [(x0 + x1) / 2, -0.01, (z0 + z1) / 2],
                          [x1 - x0, 0.02, z1 - z0], c["floor"], tex=c["tex"]))
    # Outer walls, each room its own colour; inner walls cream.
    w = ROOM_COLOURS
    walls = []
    walls += wall_line("Wall_LivingN", "x", 6, -8.1, 0, [], w["Living"]["wall"])
    walls += wall_line("Wall_KitchenN", "x", 6, 0, 8.1, [], w["Kitchen"]["wall"])
    walls += wall_line("Wall_BedroomS", "x", -6, -8.1, 0, [], w["Bedroom"]["wall"])
    walls += wall_line("Wall_HallS", "x", -6, 0, 8.1, [4], w["Hall"]["wall"])
    walls += wall_line("Wall_LivingW", "z", -8, 0, 6, [], w["Living"]["wall"])
    walls += wall_line("Wall_BedroomW", "z", -8, -6, 0, [], w["Bedroom"]["wall"])
    walls += wall_line("Wall_KitchenE", "z", 8, 0, 6, [], w["Kitchen"]["wall"])
    walls += wall_line("Wall_HallE", "z", 8, -6, 0, [], w["Hall"]["wall"])
    walls += wall_line("Wall_Middle", "x", 0, -8, 8, [-4, 4], CREAM)
    walls += wall_line("Wall_Centre", "z", 0, -6, 6, [-3, 3], CREAM)
    out.append(group("Walls", walls))
    boards = [
        skirting("Skirt_LivingN", "x", 6, -8, 0, -1), skirting("Skirt_KitchenN", "x", 6, 0, 8, -1),
        skirting("Skirt_BedroomS", "x", -6, -8, 0, 1), skirting("Skirt_LivingW", "z", -8, 0, 6, 1),
        skirting("Skirt_BedroomW", "z", -8, -6, 0, 1), skirting("Skirt_KitchenE", "z", 8, 0, 6, -1),
        skirting("Skirt_HallE", "z", 8, -6, 0, -1),
    ]
    out.append(group("Skirting", boards))
    # The front door, shut, and windows painted on the outer walls.
    out.append(solid("FrontDoor", [4, DOOR_H / 2, -6.02], [DOOR_W, DOOR_H, 0.08],
                     rgb(0.85, 0.30, 0.25)))
    windows = []
    for i, (x, z, rot) in enumerate(((-5.5, 5.89, 0), (-2.5, 5.89, 0), (2.5, 5.89, 0),
                                     (-5.0, -5.89, 0), (-7.89, -3.0, 90), (7.89, 3.0, 90),
                                     (7.89, -3.5, 90))):
        windows.append(group("Window%d" % i, [
            visual("Frame", "box", [0, 0, 0], [1.4, 1.1, 0.04], WHITE),
            visual("Glass", "box", [0, 0, 0.0], [1.2, 0.9, 0.05], SKY),
            visual("Bar", "box", [0, 0, 0], [0.05, 0.9, 0.06], WHITE),
        ], (x, 1.5, z)))
        windows[-1]["rotation"] = [0, rot, 0]
    out.append(group("Windows", windows))
    out.append(group("Lamps", [lamp("Lamp_Living", (-4, 2.35, 3)),
                               lamp("Lamp_Kitchen", (4, 2.35, 3)),
                               lamp("Lamp_Bedroom", (-4, 2.35, -3), rgb(0.95, 0.75, 0.95)),
                               lamp("Lamp_Hall", (4, 2.35, -3))]))
    return out


def vase(i, pos, color):
    v = instance("vase", "Vase_%d" % i, pos)
    v["components"] = [renderer("sphere", color, static=False,
                                mesh_offset=[0, 0.13, 0], mesh_scale=[0.22, 0.25, 0.22])]
    return v


def food(name, pos, parts, size, rot_y=0):
    """Food for the pet to mess: a light body tagged "meal"."""
    o = {"name": name, "tag": "meal", "position": list(pos),
         "components": [
             {"type": "Rigidbody", "fields": {"mass": 0.2}},
             {"type": "BoxCollider", "fields": {"size": list(size),
                                                "center": [0, size[1] / 2, 0]}},
             {"type": "AudioSource", "fields": {"clip": "scratch"}},
         ], "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def dyn(name, mesh, pos, scale, color, rot=None):
    return visual(name, mesh, pos, scale, color, rot=rot, static=False)


def armchair(name, pos, rot_y, color):
    return instance("armchair", name, pos, rot_y, override={
        n: {"components": [renderer("box", color)]} for n in ("Base", "Back", "ArmL", "ArmR")})


def carpet(name, pos, size, color, rot_y=0):
    c = instance("carpet", name, [pos[0], 0.01, pos[1]], rot_y)
    c["scale"] = [size[0], 0.02, size[1]]
    c["components"] = [renderer("box", color, tex="carpet")]
    return c


def mouse(name, pos, rot_y):
    return instance("mouse", name, pos, rot_y)


def living_room():
    sofa_c = rgb(0.90, 0.40, 0.45)
    items = [
        prop("Sofa", (-4.5, 0, 5.4), 180, (2.2, 0.9, 0.9), [
            visual("Base", "box", [0, 0.25, 0], [2.2, 0.35, 0.9], sofa_c),
            visual("Back", "box", [0, 0.65, -0.35], [2.2, 0.5, 0.2], sofa_c),
            visual("ArmL", "box", [-1.0, 0.55, 0], [0.2, 0.3, 0.9], sofa_c),
            visual("ArmR", "box", [1.0, 0.55, 0], [0.2, 0.3, 0.9], sofa_c),
            visual("CushionL", "box", [-0.45, 0.46, 0.05], [0.85, 0.1, 0.7], CREAM),
            visual("CushionR", "box", [0.45, 0.46, 0.05], [0.85, 0.1, 0.7], CREAM),
        ]),
        armchair("armchair_living_1", (-7.1, 0, 4.2), 90, rgb(0.30, 0.55, 0.85)),
        armchair("armchair_living_2", (-1.6, 0, 4.9), 225, rgb(0.55, 0.35, 0.80)),
        prop("CoffeeTable", (-4.5, 0, 3.4), 0, (1.2, 0.45, 0.7), [
            visual("Top", "box", [0, 0.42, 0], [1.2, 0.06, 0.7], LIGHT_WOOD),
            visual("Shelf", "box", [0, 0.12, 0], [1.1, 0.04, 0.6], WOOD),
        ] + [visual("Leg%d" % i, "box", [x, 0.2, z], [0.06, 0.4, 0.06], WOOD)
             for i, (x, z) in enumerate(((-0.55, -0.3), (0.55, -0.3), (-0.55, 0.3),
                                         (0.55, 0.3)))]),
        carpet("carpet_living", (-4.5, 3.2), (3.2, 2.4), rgb(0.95, 0.45, 0.30)),
        # Against the west wall; the two vases stand on it.
        prop("Sideboard", (-7.65, 0, 1.7), 90, (1.6, 0.85, 0.45), [
            visual("Body", "box", [0, 0.42, 0], [1.6, 0.84, 0.45], rgb(0.40, 0.65, 0.65)),
            visual("Top", "box", [0, 0.84, 0], [1.64, 0.02, 0.47], LIGHT_WOOD),
            visual("DoorL", "box", [-0.4, 0.45, 0.23], [0.74, 0.7, 0.02], rgb(0.50, 0.78, 0.78)),
            visual("DoorR", "box", [0.4, 0.45, 0.23], [0.74, 0.7, 0.02], rgb(0.50, 0.78, 0.78)),
        ]),
        vase(1, (-7.65, 0.85, 1.2), rgb(0.35, 0.55, 0.90)),
        vase(2, (-7.65, 0.85, 2.2), rgb(0.95, 0.55, 0.25)),
        prop("Bookshelf", (-1.3, 0, 5.72), 180, (1.4, 2.0, 0.35), [
            visual("Case", "box", [0, 1.0, 0], [1.4, 2.0, 0.35], WOOD),
        ] + [visual("Books%d" % i, "box", [0.1 * (i % 2) - 0.05, 0.35 + 0.45 * i, 0.18],
                    [1.1, 0.3, 0.02], [rgb(0.9, 0.3, 0.3), rgb(0.3, 0.6, 0.9),
                                      rgb(0.95, 0.8, 0.3), rgb(0.4, 0.75, 0.4)][i])
             for i in range(4)]),
        prop("TVStand", (-6.2, 0, 0.4), 0, (1.4, 0.55, 0.5), [
            visual("Body", "box", [0, 0.27, 0], [1.4, 0.54, 0.5], rgb(0.30, 0.30, 0.35)),
            visual("Top", "box", [0, 0.54, 0], [1.42, 0.02, 0.52], DARK_WOOD),
        ]),
        {"name": "TV", "position": [-6.2, 0.55, 0.4],
         "components": [
             {"type": "Rigidbody", "fields": {"mass": 2.0}},
             {"type": "BoxCollider", "fields": {"size": [1.0, 0.62, 0.14],
                                                "center": [0, 0.31, 0]}},
             renderer("box", BLACK, static=False, mesh_offset=[0, 0.34, 0],
                      mesh_scale=[1.0, 0.58, 0.1]),
             {"type": "AudioSource", "fields": {"clip": "crash"}},
         ],
         "children": [
             dyn("Foot", "box", [0, 0.02, 0], [0.4, 0.04, 0.14], BLACK),
             dyn("Screen", "box", [0, 0.34, 0.055], [0.92, 0.5, 0.01], rgb(0.30, 0.55, 0.95)),
             {"name": "ScreenBroken", "active": False, "position": [0, 0.34, 0.055],
              "children": [
                  dyn("Glass", "box", [0, 0, 0], [0.92, 0.5, 0.01], rgb(0.25, 0.25, 0.28)),
                  dyn("Crack1", "box", [0, 0, 0.006], [0.8, 0.02, 0.005], WHITE, rot=[0, 0, 25]),
                  dyn("Crack2", "box", [0, 0, 0.006], [0.5, 0.02, 0.005], WHITE, rot=[0, 0, -40]),
              ]},
         ]},
        group("Plant", [
            visual("Pot", "cylinder", [0, 0.2, 0], [0.35, 0.4, 0.35], rgb(0.85, 0.45, 0.25)),
            visual("Leaves", "sphere", [0, 0.75, 0], [0.6, 0.7, 0.6], GREEN),
        ], (-0.6, 0, 0.6)),
        food("Food_cookies", (-4.7, 0.45, 3.4), [
            dyn("Plate", "cylinder", [0, 0.01, 0], [0.3, 0.02, 0.3], WHITE),
        ] + [dyn("Cookie%d" % i, "cylinder", [0.07 * math.cos(i * 2.1), 0.035,
                                              0.07 * math.sin(i * 2.1)],
                 [0.09, 0.025, 0.09], rgb(0.80, 0.55, 0.30)) for i in range(3)],
            (0.3, 0.06, 0.3)),
    ]
    return group("LivingRoom", items)


def kitchen():
    counter_c = rgb(0.98, 0.98, 0.95)
    chairs = [instance("dining_chair", "DiningChair_%d" % (i + 1), (x, 0, z), r)
              for i, (x, z, r) in enumerate(((5.4, 1.95, 0), (6.2, 1.95, 0),
                                             (5.4, 3.65, 180), (6.2, 3.65, 180)))]
    cupboards = [prop("Cupboard_%d" % (i + 1), (1.6 + 1.1 * i, 1.55, 5.72), 0, (1.0, 0.7, 0.35), [
        visual("Box", "box", [0, 0.35, 0], [1.0, 0.7, 0.35], rgb(0.55, 0.82, 0.70)),
        visual("Door", "box", [0, 0.35, 0.18], [0.92, 0.62, 0.02], rgb(0.70, 0.92, 0.82)),
        visual("Knob", "sphere", [0.35, 0.25, 0.2], [0.05, 0.05, 0.05], GOLD),
    ]) for i in range(4)]
    items = [
        prop("KitchenCounter", (4.0, 0, 5.6), 0, (6.0, 0.9, 0.6), [
            visual("Body", "box", [0, 0.44, 0], [6.0, 0.88, 0.6], rgb(0.55, 0.82, 0.70)),
            visual("Top", "box", [0, 0.89, 0], [6.04, 0.02, 0.62], counter_c),
            visual("Hob", "box", [1.6, 0.905, 0], [0.6, 0.01, 0.5], BLACK),
            visual("Sink", "box", [-0.6, 0.905, 0], [0.6, 0.01, 0.4], GREY),
        ]),
        prop("Fridge", (7.5, 0, 5.5), 0, (0.8, 1.9, 0.8), [
            visual("Body", "box", [0, 0.95, 0], [0.8, 1.9, 0.8], WHITE),
            visual("Handle", "box", [-0.3, 1.1, 0.41], [0.04, 0.5, 0.03], GREY),
        ]),
        group("Cupboards", cupboards),
        prop("DiningTable", (5.8, 0, 2.8), 0, (1.6, 0.8, 1.0), [
            visual("Top", "box", [0, 0.77, 0], [1.6, 0.06, 1.0], LIGHT_WOOD),
            visual("Cloth", "box", [0, 0.805, 0], [1.0, 0.01, 1.02], rgb(0.95, 0.40, 0.40)),
        ] + [visual("Leg%d" % i, "box", [x, 0.37, z], [0.07, 0.74, 0.07], WOOD)
             for i, (x, z) in enumerate(((-0.72, -0.42), (0.72, -0.42), (-0.72, 0.42),
                                         (0.72, 0.42)))]),
        group("DiningChairs", chairs),
        vase(3, (6.3, 0.8, 2.8), rgb(0.85, 0.35, 0.65)),
        vase(4, (2.0, 0.9, 5.55), rgb(0.40, 0.75, 0.40)),
        food("Food_bread", (5.3, 0.9, 5.55), [
            dyn("Loaf", "capsule", [0, 0.07, 0], [0.16, 0.4, 0.16], rgb(0.85, 0.60, 0.30),
                rot=[0, 0, 90]),
        ], (0.4, 0.14, 0.16)),
        food("Food_cheese", (6.3, 0.9, 5.5), [
            dyn("Wedge", "box", [0, 0.05, 0], [0.22, 0.1, 0.16], rgb(0.99, 0.85, 0.30)),
            dyn("Hole", "sphere", [0.05, 0.1, 0.02], [0.04, 0.02, 0.04], rgb(0.9, 0.72, 0.2)),
        ], (0.22, 0.1, 0.16)),
        food("Food_cake", (5.45, 0.8, 2.8), [
            dyn("Plate", "cylinder", [0, 0.01, 0], [0.34, 0.02, 0.34], WHITE),
            dyn("Sponge", "cylinder", [0, 0.08, 0], [0.28, 0.12, 0.28], rgb(0.98, 0.75, 0.80)),
            dyn("Cherry", "sphere", [0, 0.17, 0], [0.05, 0.05, 0.05], RED),
        ], (0.34, 0.16, 0.34)),
        food("Food_bowl", (1.0, 0, 1.0), [
            dyn("Bowl", "cylinder", [0, 0.04, 0], [0.3, 0.08, 0.3], RED),
            dyn("Kibble", "cylinder", [0, 0.085, 0], [0.24, 0.02, 0.24], rgb(0.65, 0.42, 0.22)),
        ], (0.3, 0.1, 0.3)),
    ]
    return group("Kitchen", items)


def bedroom():
    bed_c = rgb(0.55, 0.70, 0.98)
    items = [
        prop("Bed", (-6.3, 0, -4.6), 0, (1.6, 0.55, 2.2), [
            visual("Frame", "box", [0, 0.2, 0], [1.6, 0.3, 2.2], DARK_WOOD),
            visual("Mattress", "box", [0, 0.42, 0], [1.5, 0.18, 2.1], WHITE),
            visual("Duvet", "box", [0, 0.52, 0.25], [1.56, 0.06, 1.5], bed_c),
            visual("Pillow", "box", [0, 0.55, -0.8], [1.0, 0.12, 0.35], CREAM),
            visual("Headboard", "box", [0, 0.6, -1.08], [1.6, 1.2, 0.06], DARK_WOOD),
        ]),
        prop("Nightstand", (-4.95, 0, -5.55), 0, (0.5, 0.55, 0.45), [
            visual("Body", "box", [0, 0.27, 0], [0.5, 0.54, 0.45], LIGHT_WOOD),
        ]),
        # The bedside lamp topples when knocked off.
        {"name": "BedsideLamp", "position": [-4.95, 0.55, -5.55],
         "components": [
             {"type": "Rigidbody", "fields": {"mass": 0.5}},
             {"type": "BoxCollider", "fields": {"size": [0.2, 0.45, 0.2],
                                                "center": [0, 0.225, 0]}},
             {"type": "AudioSource", "fields": {"clip": "crash"}},
         ],
         "children": [dyn("Foot", "cylinder", [0, 0.02, 0], [0.16, 0.04, 0.16], GOLD),
                      dyn("Stem", "cylinder", [0, 0.18, 0], [0.03, 0.3, 0.03], GOLD),
                      dyn("Shade", "cone", [0, 0.38, 0], [0.26, 0.16, 0.26],
                          rgb(0.98, 0.90, 0.60))]},
        prop("Dresser", (-1.2, 0, -5.65), 0, (1.4, 0.9, 0.5), [
            visual("Body", "box", [0, 0.45, 0], [1.4, 0.9, 0.5], rgb(0.95, 0.70, 0.80)),
        ] + [visual("Drawer%d" % i, "box", [0, 0.18 + 0.27 * i, 0.26], [1.3, 0.22, 0.02],
                    rgb(0.98, 0.85, 0.90)) for i in range(3)]),
        vase(5, (-1.5, 0.9, -5.65), rgb(0.98, 0.80, 0.25)),
        prop("Wardrobe", (-7.6, 0, -1.4), 90, (1.6, 2.2, 0.6), [
            visual("Body", "box", [0, 1.1, 0], [1.6, 2.2, 0.6], rgb(0.62, 0.45, 0.75)),
            visual("Split", "box", [0, 1.1, 0.31], [0.02, 2.1, 0.02], DARK_WOOD),
        ]),
        armchair("armchair_bedroom", (-1.8, 0, -1.3), 225, rgb(0.95, 0.60, 0.30)),
        carpet("carpet_bedroom", (-4.0, -2.8), (2.4, 1.8), rgb(0.60, 0.45, 0.90)),
        food("Food_popcorn", (-3.1, 0, -4.9), [
            dyn("Bucket", "cylinder", [0, 0.12, 0], [0.2, 0.24, 0.2], rgb(0.95, 0.25, 0.25)),
            dyn("Pop", "sphere", [0, 0.25, 0], [0.2, 0.1, 0.2], rgb(1.0, 0.97, 0.85)),
        ], (0.2, 0.3, 0.2)),
    ]
    return group("Bedroom", items)


def hall():
    items = [
        prop("ConsoleTable", (7.7, 0, -3.2), 90, (1.4, 0.85, 0.4), [
            visual("Top", "box", [0, 0.82, 0], [1.4, 0.06, 0.4], DARK_WOOD),
        ] + [visual("Leg%d" % i, "box", [x, 0.4, z], [0.05, 0.8, 0.05], DARK_WOOD)
             for i, (x, z) in enumerate(((-0.65, -0.16), (0.65, -0.16), (-0.65, 0.16),
                                         (0.65, 0.16)))]),
        vase(6, (7.7, 0.85, -2.8), rgb(0.90, 0.30, 0.30)),
        prop("ShoeRack", (1.2, 0, -5.7), 0, (1.2, 0.5, 0.35), [
            visual("Body", "box", [0, 0.25, 0], [1.2, 0.5, 0.35], rgb(0.90, 0.80, 0.55)),
        ] + [visual("Shoe%d" % i, "capsule", [-0.4 + 0.27 * i, 0.56, 0], [0.1, 0.22, 0.1],
                    [RED, SKY, GREEN, GOLD][i], rot=[90, 0, 0]) for i in range(4)]),
        group("CoatHooks", [
            visual("Board", "box", [0, 0, 0], [1.2, 0.12, 0.04], DARK_WOOD),
            visual("Coat", "capsule", [-0.3, -0.45, 0.1], [0.35, 0.9, 0.2], rgb(0.30, 0.50, 0.85)),
            visual("Scarf", "box", [0.3, -0.35, 0.06], [0.12, 0.7, 0.03], RED),
        ], (2.4, 1.7, -5.88)),
        armchair("armchair_hall", (6.9, 0, -5.1), 315, rgb(0.35, 0.75, 0.55)),
        carpet("carpet_hall", (6.0, -1.3), (2.0, 1.4), rgb(0.30, 0.70, 0.85)),
        food("Food_treats", (1.4, 0, -1.0), [
            dyn("Box", "box", [0, 0.07, 0], [0.22, 0.14, 0.14], rgb(0.35, 0.65, 0.95)),
            dyn("Bone", "capsule", [0, 0.16, 0], [0.05, 0.18, 0.05], CREAM, rot=[0, 0, 90]),
        ], (0.22, 0.2, 0.14)),
    ]
    return group("Hall", items)


def mice():
    # Each circle (1 m across, centred 0.5 m to the mouse's right) lies in open floor.
    return group("Mice", [
        mouse("GIANT_mouse_1", (-2.8, 0, 1.6), 0),
        mouse("GIANT_mouse_2", (2.2, 0, 2.2), 0),
        mouse("GIANT_mouse_3", (-3.8, 0, -1.2), 180),
    ])


def toys():
    """Score pickups: squeaky toys pay on every touch, toy blocks tagged "ObjectZem" once
    each when the pet bumps them."""
    def squeaky(name, pos, parts):
        return {"name": name, "position": list(pos), "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.1}},
            {"type": "SphereCollider", "fields": {"radius": 0.08, "center": [0, 0.08, 0]}},
            {"type": "AudioSource", "fields": {"clip": "pop"}},
        ], "children": parts}

    blocks = []
    spots = [(-5.8, -2.4), (-5.5, -2.5), (-5.65, -2.45), (-2.9, 4.4), (-2.6, 4.5), (6.5, -0.9)]
    colours = [RED, SKY, GOLD, GREEN, rgb(0.95, 0.50, 0.85), rgb(0.98, 0.60, 0.20)]
    for i, (x, z) in enumerate(spots):
        y = 0.2 if i == 2 else 0  # one block stacked on the first two
        blocks.append({"name": "ToyBlock_%d" % (i + 1), "tag": "ObjectZem",
                       "position": [x, y, z], "rotation": [0, (i * 23) % 45, 0],
                       "components": [
                           {"type": "Rigidbody", "fields": {"mass": 0.15}},
                           {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2],
                                                              "center": [0, 0.1, 0]}},
                           renderer("box", colours[i], static=False, mesh_offset=[0, 0.1, 0],
                                    mesh_scale=[0.2, 0.2, 0.2]),
                           {"type": "AudioSource", "fields": {"clip": "pop"}},
                       ]})
    return group("Toys", blocks + [
        squeaky("Pisk1", (5.2, 0, -2.4), [
            dyn("Duck", "sphere", [0, 0.07, 0], [0.14, 0.12, 0.16], GOLD),
            dyn("DuckHead", "sphere", [0, 0.15, 0.05], [0.08, 0.08, 0.08], GOLD),
            dyn("Beak", "cone", [0, 0.15, 0.1], [0.04, 0.05, 0.04], rgb(1.0, 0.5, 0.1),
                rot=[90, 0, 0])]),
        squeaky("Pisk2", (-3.5, 0, 1.9), [
            dyn("Bone", "capsule", [0, 0.05, 0], [0.08, 0.26, 0.08], rgb(0.95, 0.40, 0.60),
                rot=[0, 0, 90])]),
    ])


def game_layer_house(objects):
    """The game's components on the props (see the docstring)."""
    for o in walk(objects):
        n = o.get("name", "")
        if n.startswith("Vase_"):
            add_components(o, [{"type": "Destructible", "fields": {
                "fracturedPrefab": "vase_shards", "removeShards": 30,
                "breakSound": ["crash"], "Vaza": True}}])
        elif n == "Food_cake":
            add_components(o, [{"type": "Destructible", "fields": {
                "fracturedPrefab": "food_crumbs", "removeShards": 30,
                "breakSound": ["crash"], "Vaza": False, "ukol": False}}])
        elif n == "TV":
            add_components(o, [{"type": "Spadnutinazem", "fields": {"tv": True}},
                               {"type": "rozbitaTV", "fields": {
                                   "Objekty": ["Screen", "ScreenBroken"]}}])
        elif n == "BedsideLamp":
            add_components(o, [{"type": "Spadnutinazem", "fields": {"tv": False}}])


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def house(game, render):
    objects = house_shell() + [living_room(), kitchen(), bedroom(), hall(), mice(), toys()]
    if game:
        game_layer_house(objects)
    if render:
        objects += lighting([50, 35, 0], rgb(0.75, 0.82, 0.95), rgb(0.55, 0.45, 0.35))
    objects.append(pet_instance(START, 0, False, game, render))
    return {"comment": "The first house: hall, kitchen, living room and bedroom; three carpets, "
                       "three mice, six vases, seven foods and four armchairs for the house "
                       "quests. Written by tools/make_house.py: edit the script, not this file.",
            "objects": objects}


# ---- The Christmas room ----------------------------------------------------------------------

XMAS_START = (0.0, 0.0, -3.0)


def tree():
    greens = [rgb(0.15, 0.55, 0.25), rgb(0.18, 0.62, 0.28), rgb(0.22, 0.70, 0.32)]
    tiers = [visual("Tier%d" % i, "cone", [0, 0.7 + 0.55 * i, 0],
                    [1.8 - 0.45 * i, 1.0, 1.8 - 0.45 * i], greens[i]) for i in range(3)]
    star = visual("Star", "sphere", [0, 2.35, 0], [0.22, 0.22, 0.22], GOLD)
    colours = [RED, GOLD, SKY, rgb(0.95, 0.50, 0.85), WHITE]
    lights = []
    for i in range(18):
        tier = i % 3
        ang = i * 2.4
        r = (1.8 - 0.45 * tier) * 0.42
        y = 0.55 + 0.55 * tier
        lights.append(visual("Light%d" % i, "sphere",
                             [round(r * math.cos(ang), 3), round(y, 3), round(r * math.sin(ang), 3)],
                             [0.07, 0.07, 0.07], colours[i % len(colours)]))
    return prop("ChristmasTree", (3.5, 0, 2.5), 0, (0.9, 2.4, 0.9), [
        visual("Pot", "cylinder", [0, 0.15, 0], [0.5, 0.3, 0.5], RED),
        visual("Trunk", "cylinder", [0, 0.35, 0], [0.18, 0.3, 0.18], DARK_WOOD),
    ] + tiers + [star] + lights)


def christmas(game, render):
    wall_c = rgb(0.85, 0.25, 0.25)
    objects = [
        {"name": "RoomFloor", "tag": "podlaha", "position": [0, -0.1, 0],
         "scale": [12.4, 0.2, 10.4], "components": [{"type": "BoxCollider"}]},
        visual("Floor", "box", [0, -0.01, 0], [12, 0.02, 10], rgb(0.78, 0.55, 0.35), tex="wood"),
        solid("Snow", [0, -0.3, 0], [40, 0.2, 36], rgb(0.95, 0.97, 1.0), tag="podlaha"),
    ]
    walls = []
    walls += wall_line("Wall_N", "x", 5, -6.1, 6.1, [], wall_c)
    walls += wall_line("Wall_S", "x", -5, -6.1, 6.1, [], rgb(0.25, 0.60, 0.35))
    walls += wall_line("Wall_W", "z", -6, -5, 5, [], rgb(0.25, 0.60, 0.35))
    walls += wall_line("Wall_E", "z", 6, -5, 5, [], wall_c)
    objects.append(group("Walls", walls))
    # String lights along the top of the walls.
    bulbs = []
    colours = [RED, GOLD, SKY, GREEN, rgb(0.95, 0.50, 0.85)]
    for i in range(24):
        x = -5.75 + i * 0.5
        bulbs.append(visual("Bulb%d" % i, "sphere", [x, 2.3 - 0.08 * (i % 2), 4.85],
                            [0.1, 0.12, 0.1], colours[i % 5]))
    objects.append(group("StringLights", bulbs))
    objects.append(carpet("Rug", (0, 0.5), (3.5, 2.5), rgb(0.90, 0.85, 0.70)))
    objects.append(tree())
    objects.append(prop("Fireplace", (-3.0, 0, 4.6), 0, (2.0, 1.36, 0.6), [
        visual("Body", "box", [0, 0.65, 0], [2.0, 1.3, 0.6], rgb(0.75, 0.45, 0.40)),
        visual("Mantel", "box", [0, 1.32, 0.05], [2.2, 0.08, 0.7], CREAM),
        visual("Hearth", "box", [0, 0.4, 0.28], [1.0, 0.7, 0.05], BLACK),
        visual("Fire", "cone", [0, 0.25, 0.25], [0.4, 0.4, 0.2], rgb(1.0, 0.55, 0.15)),
    ] + [visual("Stocking%d" % i, "capsule", [-0.7 + 0.7 * i, 1.05, 0.33], [0.14, 0.35, 0.08],
                [RED, GREEN, RED][i]) for i in range(3)]))
    objects.append(prop("Sofa", (-3.0, 0, -0.2), 0, (2.2, 0.9, 0.9), [
        visual("Base", "box", [0, 0.25, 0], [2.2, 0.35, 0.9], GREEN),
        visual("Back", "box", [0, 0.65, -0.35], [2.2, 0.5, 0.2], GREEN),
        visual("Cushion", "box", [0, 0.46, 0.05], [1.8, 0.1, 0.7], rgb(0.95, 0.90, 0.80)),
    ]))
    objects.append(prop("SideTable", (1.0, 0, 4.4), 0, (0.8, 0.8, 0.6), [
        visual("Top", "box", [0, 0.77, 0], [0.8, 0.06, 0.6], LIGHT_WOOD),
        visual("Body", "box", [0, 0.37, 0], [0.6, 0.74, 0.4], WOOD),
    ]))
    # Presents to bump (each pays once) and baubles to knock down.
    present_spots = [(2.6, 1.6), (3.2, 1.4), (4.3, 1.7), (4.6, 2.9), (2.4, 3.3), (3.9, 3.6),
                     (-1.0, -2.0), (1.5, -3.5), (-4.5, -3.2), (4.8, -3.8)]
    present_colours = [RED, SKY, GREEN, rgb(0.95, 0.50, 0.85), GOLD]
    presents = []
    for i, (x, z) in enumerate(present_spots):
        p = instance("present", "Present_%d" % (i + 1), (x, 0, z), (i * 37) % 90)
        p["components"] = [renderer("box", present_colours[i % 5], static=False,
                                    mesh_offset=[0, 0.125, 0], mesh_scale=[0.3, 0.25, 0.3])]
        presents.append(p)
    objects.append(group("Presents", presents))
    baubles = [instance("bauble", "Bauble_%d" % (i + 1), (x, 1.43, 4.75))
               for i, x in enumerate((-3.8, -3.3, -2.7, -2.2))]
    baubles += [instance("bauble", "Bauble_%d" % (5 + i), (x, 0.87, 4.4))
                for i, x in enumerate((0.8, 1.2))]
    if game:
        for b in baubles:
            add_components(b, [{"type": "Destructible", "fields": {
                "fracturedPrefab": "bauble_shards", "removeShards": 30,
                "breakSound": ["crash"], "Vaza": False, "ukol": True}}])
    objects.append(group("Baubles", baubles))
    objects.append(group("Snowman", [
        visual("Bottom", "sphere", [0, 0.3, 0], [0.6, 0.6, 0.6], WHITE),
        visual("Middle", "sphere", [0, 0.75, 0], [0.42, 0.42, 0.42], WHITE),
        visual("Head", "sphere", [0, 1.08, 0], [0.3, 0.3, 0.3], WHITE),
        visual("Carrot", "cone", [0, 1.08, 0.18], [0.06, 0.16, 0.06], rgb(1.0, 0.55, 0.1),
               rot=[90, 0, 0]),
        visual("Hat", "cylinder", [0, 1.3, 0], [0.22, 0.2, 0.22], BLACK),
    ], (-4.8, 0, 3.8)))
    objects.append(lamp("Lamp", (0, 2.35, 0), rgb(0.95, 0.30, 0.30)))
    if render:
        objects += lighting([55, -30, 0], rgb(0.95, 0.85, 0.80), rgb(0.45, 0.30, 0.25))
    objects.append(pet_instance(XMAS_START, 0, True, game, render))
    return {"comment": "The Christmas room: a tree of cones, presents to bump and baubles to "
                       "knock down for money before the four-minute countdown runs out. "
                       "Written by tools/make_house.py: edit the script, not this file.",
            "objects": objects}


# ---- Writing ---------------------------------------------------------------------------------


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", action=argparse.BooleanOptionalAction, default=GAME_BY_DEFAULT,
                    help="add the game's components")
    ap.add_argument("--render", action=argparse.BooleanOptionalAction,
                    default=RENDER_BY_DEFAULT, help="add sun, ambience and cameras")
    ap.add_argument("--out", default=os.path.join(HERE, "..", "scenes"),
                    help="the scenes folder to write into")
    a = ap.parse_args()
    write(os.path.join(a.out, "dum1.json"), house(a.game, a.render))
    write(os.path.join(a.out, "Vanoce_level.json"), christmas(a.game, a.render))
    for name, make in TEMPLATES.items():
        write(os.path.join(a.out, "templates", name + ".json"), make())


if __name__ == "__main__":
    main()
