"""The wardrobe's pieces of the menu scene: the seven pairs of choose/buy buttons and of arrows
(in the order of game/menu/wardrobe.cpp's table of kinds), the five pet houses in their
house-view spot, and the menu camera's two flights ("AniamceKameryVmenuObojek", the close-up on
the pet's head; "AniamceKameryVMenu", to the houses). The menu generator calls add_to()."""
from .menu_texts import LANGS
from .menu_ui import INK, obj
from .shapes import BLACK, GOLD, WHITE, dyn, group, rgb

# name, price, arrow operations (left, right), buy and choose operations: the code's order.
KINDS = [
    ("Skin", 2000, ("left", "right"), "buy", "chooseCat"),
    ("Hat", 500, ("left2", "right2"), "buyHat", "chooseHat"),
    ("House", 5000, ("left3", "right3"), "buyHouse", None),
    ("Glasses", 500, ("left4", "right4"), "buyBrejle", "chooseGlasses"),
    ("Flag", 500, ("left5", "right5"), "buyFlags", "chooseFlag"),
    ("Collar", 500, ("left6", "right6"), "buyCollar", "chooseCollar"),
    ("Pendant", 500, ("left7", "right7"), "buyPendant", "choosePendant"),
]
HOUSES = 5
CLOSE_UP_CLIP = "AniamceKameryVmenuObojek"
HOUSE_CLIP = "AniamceKameryVMenu"
FLIGHT_SECONDS = 5

CHOOSE_COLOUR = rgb(0.45, 0.85, 0.45)
BUY_COLOUR = rgb(1.0, 0.78, 0.25)
ARROW_COLOUR = rgb(1.0, 1.0, 1.0, 0.95)

# What the wardrobe's buttons read, in language order 0..9 (see scenelib.interface.LANGS);
# the default set reads English, as the rest of the menu's and the levels' captions do.
CHOOSE_TEXT = ["CHOOSE", "ВЫБРАТЬ", "ESCOLHER", "ELEGIR", "SEÇ", "WYBIERZ", "SCEGLI",
               "WÄHLEN", "PILIH", "CHOISIR"]
BUY_TEXT = ["BUY", "КУПИТЬ", "COMPRAR", "COMPRAR", "SATIN AL", "KUP", "COMPRA", "KAUFEN",
            "BELI", "ACHETER"]
OWNED_TEXT = ["OWNED", "КУПЛЕНО", "COMPRADO", "COMPRADO", "SENİN", "KUPIONE", "TUO",
              "GEKAUFT", "DIMILIKI", "ACHETÉ"]




def _ui(name, pos, components=None, children=None, active=False):
    """A widget object, hidden unless said: the wardrobe's pieces show when their kind opens."""
    return obj(name, components, children, pos, active)


def _button(target, op, w, h, color, spr="Button", anchor="center", text="", font=28):
    f = {"target": target, "width": w, "height": h, "sprite": spr, "color": color,
         "anchor": anchor, "pivot": anchor, "text_color": INK, "font_size": font}
    if op:
        f["operation"] = op
    if text:
        f["text"] = text
    return [{"type": "Button", "fields": f}]


def _label(name, text, pos, w, h, size, color=INK, align="middle_center", active=True,
           stretch=False):
    f = {"text": text, "width": w, "height": h, "font_size": size, "bold": True,
         "alignment": align, "color": color, "raycast_target": False}
    if stretch:
        f.update(anchor="stretch", width=0, height=0)
    return _ui(name, pos, [{"type": "Label", "fields": f}], active=active)


def _captions(texts):
    """One label per language filling the button; only the default language shows in the
    file, the menu's language switch shows the chosen one."""
    return [_label("Text_" + lang, texts[i], (0, 0), 0, 0, 30, active=(i == 0), stretch=True)
            for i, lang in enumerate(LANGS)]


def _price_tag(price):
    """A coin and the price under a buy button."""
    return _ui("Price", (230, 0), active=True, children=[
        _ui("Coin", (-50, 0), [{"type": "Sprite", "fields": {
            "sprite": "Coin", "width": 40, "height": 40, "raycast_target": False}}],
            active=True),
        _label("Amount", str(price), (30, 0), 110, 40, 30, rgb(0.5, 0.3, 0.05))])


def buttons(target):
    """tlacitkaBuy: per kind its choose button (even) and buy button (odd), all hidden; the
    house's "choose" button only says the house is owned: a house is never worn."""
    out = []
    for name, price, _, buy_op, choose_op in KINDS:
        out.append(_ui("Choose" + name, (0, 190),
                       _button(target, choose_op, 280, 84, CHOOSE_COLOUR, anchor="lower_center"),
                       children=_captions(CHOOSE_TEXT if choose_op else OWNED_TEXT)))
        out.append(_ui("Buy" + name, (0, 190),
                       _button(target, buy_op, 280, 84, BUY_COLOUR, anchor="lower_center"),
                       children=_captions(BUY_TEXT) + [_price_tag(price)]))
    return out


def arrows(target):
    """tlacitkaSipky: per kind its left arrow (even) and right arrow (odd), either side of the
    pet, all hidden."""
    out = []
    for name, _, (left_op, right_op), _, _ in KINDS:
        for side, op, x, spr in (("Left", left_op, -330, "Arrow Left"),
                                 ("Right", right_op, 250, "Arrow Right")):
            out.append(_ui("Arrow%s%s" % (side, name), (x, 0),
                           _button(target, op, 120, 120, ARROW_COLOUR, spr=spr)))
    return out


# ---- The pet houses -------------------------------------------------------------------------

def _kennel(c):
    """A gabled wooden kennel with an arched door."""
    return [
        dyn("Walls", "box", (0, 0.3, 0), (0.9, 0.6, 0.8), c),
        dyn("RoofL", "box", (-0.24, 0.72, 0), (0.56, 0.06, 0.92), rgb(0.55, 0.2, 0.15),
            rot=(0, 0, 38)),
        dyn("RoofR", "box", (0.24, 0.72, 0), (0.56, 0.06, 0.92), rgb(0.55, 0.2, 0.15),
            rot=(0, 0, -38)),
        dyn("Gable", "box", (0, 0.64, 0.38), (0.5, 0.2, 0.04), c),
        dyn("Door", "cylinder", (0, 0.25, 0.405), (0.34, 0.02, 0.4), BLACK, rot=(90, 0, 0)),
        dyn("Sign", "box", (0, 0.52, 0.42), (0.26, 0.08, 0.02), GOLD),
    ]


def _dome(c):
    """A round, padded cat igloo with a ring round its doorway."""
    return [
        dyn("Dome", "sphere", (0, 0.3, 0), (0.9, 0.75, 0.9), c),
        dyn("Cushion", "cylinder", (0, 0.03, 0), (0.95, 0.06, 0.95), rgb(0.95, 0.9, 0.75)),
        dyn("Door", "cylinder", (0, 0.25, 0.4), (0.36, 0.03, 0.36), BLACK, rot=(90, 0, 0)),
        dyn("Rim", "torus", (0, 0.25, 0.41), (0.42, 0.1, 0.42), WHITE, rot=(90, 0, 0)),
        dyn("Bobble", "sphere", (0, 0.7, 0), (0.14, 0.14, 0.14), WHITE),
    ]


def _barrel(c):
    """A barrel on its side, hooped, with a round entrance and a bone over it."""
    return [
        dyn("Barrel", "cylinder", (0, 0.38, 0), (0.76, 0.9, 0.76), c, rot=(90, 0, 0)),
        dyn("HoopF", "torus", (0, 0.38, 0.3), (0.8, 0.12, 0.8), rgb(0.4, 0.4, 0.45),
            rot=(90, 0, 0)),
        dyn("HoopB", "torus", (0, 0.38, -0.3), (0.8, 0.12, 0.8), rgb(0.4, 0.4, 0.45),
            rot=(90, 0, 0)),
        dyn("Door", "cylinder", (0, 0.34, 0.455), (0.46, 0.02, 0.46), BLACK, rot=(90, 0, 0)),
        dyn("Stand", "box", (0, 0.04, 0), (0.8, 0.08, 0.7), rgb(0.45, 0.3, 0.18)),
        dyn("Bone", "capsule", (0, 0.86, 0.3), (0.1, 0.3, 0.1), WHITE, rot=(0, 0, 90)),
    ]


def _tower(c):
    """A scratching-post castle: two round storeys, a pointed roof and a pennant."""
    return [
        dyn("Base", "cylinder", (0, 0.25, 0), (0.8, 0.5, 0.8), c),
        dyn("Upper", "cylinder", (0, 0.72, 0), (0.55, 0.44, 0.55), rgb(0.85, 0.75, 0.55)),
        dyn("Roof", "cone", (0, 1.13, 0), (0.66, 0.4, 0.66), rgb(0.3, 0.45, 0.85)),
        dyn("Door", "cylinder", (0, 0.2, 0.385), (0.3, 0.02, 0.34), BLACK, rot=(90, 0, 0)),
        dyn("Window", "cylinder", (0, 0.74, 0.27), (0.16, 0.02, 0.16), BLACK, rot=(90, 0, 0)),
        dyn("Pole", "cylinder", (0, 1.45, 0), (0.02, 0.3, 0.02), BLACK),
        dyn("Pennant", "box", (0.09, 1.53, 0), (0.16, 0.1, 0.01), rgb(0.95, 0.3, 0.3)),
    ]


def _cottage(c):
    """A little cottage with a chimney, windows and a doormat."""
    roof = rgb(0.35, 0.55, 0.3)
    return [
        dyn("Walls", "box", (0, 0.32, 0), (1.0, 0.64, 0.8), c),
        dyn("RoofL", "box", (-0.27, 0.78, 0), (0.62, 0.06, 0.94), roof, rot=(0, 0, 35)),
        dyn("RoofR", "box", (0.27, 0.78, 0), (0.62, 0.06, 0.94), roof, rot=(0, 0, -35)),
        dyn("Chimney", "box", (0.28, 0.9, -0.15), (0.12, 0.3, 0.12), rgb(0.7, 0.35, 0.3)),
        dyn("Door", "box", (0, 0.22, 0.405), (0.26, 0.42, 0.02), rgb(0.45, 0.28, 0.16)),
        dyn("WindowL", "box", (-0.32, 0.38, 0.405), (0.18, 0.18, 0.02), SKY_GLASS),
        dyn("WindowR", "box", (0.32, 0.38, 0.405), (0.18, 0.18, 0.02), SKY_GLASS),
        dyn("Mat", "box", (0, 0.01, 0.55), (0.36, 0.02, 0.2), rgb(0.9, 0.3, 0.35)),
    ]


SKY_GLASS = rgb(0.6, 0.85, 1.0)
HOUSE_SHAPES = [
    (_kennel, rgb(0.9, 0.35, 0.3)), (_dome, rgb(0.5, 0.7, 0.98)),
    (_barrel, rgb(0.8, 0.55, 0.3)), (_tower, rgb(0.95, 0.85, 0.45)),
    (_cottage, rgb(0.98, 0.7, 0.8)),
]


def houses(spot, rot_y=0):
    """kociciDomecky: five houses in one spot of the house view, house 0 standing (the view
    opens on it), the others hidden until browsed to."""
    out = []
    for n, (shape, colour) in enumerate(HOUSE_SHAPES):
        o = group("House%d" % n, shape(colour))
        if rot_y:
            o["rotation"] = [0, rot_y, 0]
        if n:
            o["active"] = False
        out.append(o)
    return group("Houses", out, spot)


# ---- The camera's flights -------------------------------------------------------------------

def camera_rig_components(close_up, house):
    """The LegacyAnimation and ProceduralPose of the menu camera's rig, whose child "Eye" is
    the camera: each clip ramps the eye from where it stands to an offset (metres along the
    rig's axes, then degrees about the eye's own x and y), and holds it at the end so the
    view stays until the clip is played backwards. `close_up` and `house` are
    (dx, dy, dz, pitch, yaw)."""
    clips = ["%s length=%g clamp" % (CLOSE_UP_CLIP, 1.2),
             "%s length=%g clamp" % (HOUSE_CLIP, FLIGHT_SECONDS)]
    rules = []
    for clip, offset in ((CLOSE_UP_CLIP, close_up), (HOUSE_CLIP, house)):
        for axis, value in zip("xyz", offset[:3]):
            if value:
                rules.append("%s Eye move %s %g ramp" % (clip, axis, value))
        for axis, value in zip("xy", offset[3:]):
            if value:
                rules.append("%s Eye rotate %s %g ramp" % (clip, axis, value))
    return [
        {"type": "LegacyAnimation", "fields": {"clips": clips, "play_automatically": False}},
        {"type": "ProceduralPose", "fields": {"rules": rules, "blend": 0}},
    ]


BACK_TEXT = ["BACK", "НАЗАД", "VOLTAR", "VOLVER", "GERİ", "WRÓĆ", "INDIETRO", "ZURÜCK",
             "KEMBALI", "RETOUR"]
WARDROBE_TEXT = ["WARDROBE", "ГАРДЕРОБ", "GUARDA-ROUPA", "ARMARIO", "GARDIROP", "GARDEROBA",
                 "GUARDAROBA", "KLEIDERSCHRANK", "LEMARI", "GARDE-ROBE"]
HOUSES_TEXT = ["HOUSES", "ДОМИКИ", "CASINHAS", "CASITAS", "KULÜBELER", "BUDY", "CUCCE",
               "HUNDEHÜTTEN", "RUMAH ANJING", "NICHES"]
# The category row's buttons (the menu's WardrobeRow, left to right) and what they open.
CATEGORY_OPS = ["choose", "choose2", "choose3", "choose4", "choose5", "choose6", "Kocicidum"]
# The menu camera's flights: eye offsets (metres right, up, forward in the world; degrees of
# pitch and yaw) from where the menu camera stands: up to the pet's face, and over to the
# houses on the right of the stage.
HOUSE_SPOT = (5.0, 0.0, 0.6)
CLOSE_UP = (-0.45, -0.05, -1.7, -9, 0)
HOUSE_VIEW = (5.0, -0.35, -1.6, 6, 0)


def _find(node, name, path=""):
    here = path + "/" + node["name"]
    if node["name"] == name:
        return node, here
    for c in node.get("children", []):
        found = _find(c, name, here)
        if found:
            return found
    return None


def _fill(ui, name, children=None, components=None):
    node, path = _find(ui, name)
    if children:
        node.setdefault("children", []).extend(children)
    if components:
        node.setdefault("components", []).extend(components)
    return path


def _register_captions(fields, root, path=""):
    """Appends every Text_LANG label under `root` to the label sets, one new position per
    caption group, so the menu's language switch covers them."""
    here = path + "/" + root["name"]
    kids = root.get("children", [])
    group_ = [c for c in kids if c["name"].startswith("Text_")]
    if len(group_) == len(LANGS):
        for c in group_:
            fields["labely" + c["name"][5:]].append(here + "/" + c["name"])
    for c in kids:
        _register_captions(fields, c, here)


def add_to(ctx):
    """Puts the wardrobe into the menu the generator is building: `ctx` holds its objects,
    its canvas ("ui"), the menu controller's fields (paths, already collected), and whether
    the game and render layers are on."""
    ui, fields, menu = ctx["ui"], ctx["fields"], "/Menu"
    frame = _fill(ui, "WardrobeFrame", arrows(menu) + buttons(menu))
    _fill(ui, "WardrobeBack", [_ui("Back", (24, -110), _button(
        menu, "closeWardrobe", 200, 64, rgb(0.98, 0.48, 0.45), anchor="upper_left"),
        children=_captions(BACK_TEXT), active=True)])
    _fill(ui, "WardrobeCaption", [_label("Caption_" + lang, WARDROBE_TEXT[i], (0, -135), 500, 70,
                                         44, rgb(1.0, 0.55, 0.25), active=(i == 0))
                                  for i, lang in enumerate(LANGS)])
    for c in _find(ui, "WardrobeCaption")[0]["children"]:
        c["components"][0]["fields"].update(anchor="upper_center", pivot="upper_center")
    # The house view shows both back controls (0 and 6): one over the other, they read as one
    # button, and both lead the same way (the flight back, or on the main screen away).
    _fill(ui, "HouseBack", [_ui("Back", (24, -110), _button(
        menu, "closeWardrobe", 200, 64, rgb(0.98, 0.48, 0.45), anchor="upper_left"),
        children=_captions(BACK_TEXT), active=True)])
    # Under the wardrobe's caption, which the house view shows as well.
    _fill(ui, "HouseButtons", [_label("Houses_" + lang, HOUSES_TEXT[i], (0, -205), 500, 50, 32,
                                      rgb(1, 1, 1), active=(i == 0))
                               for i, lang in enumerate(LANGS)])
    for c in _find(ui, "HouseButtons")[0]["children"]:
        c["components"][0]["fields"].update(anchor="upper_center", pivot="upper_center")
    # The coat category's extras: a row of the nine coats' swatches, sparkles round the pet.
    # At the bottom, where the category row stood: clear of the title and the pet's head.
    _fill(ui, "SkinExtras", [_ui("Swatches", (0, -282), active=True, children=[
        _ui("Coat%d" % n, (-200 + 50 * n, 0), [{"type": "Sprite", "fields": {
            "sprite": "Button Round", "width": 36, "height": 36, "raycast_target": False,
            "color": c}}], active=True)
        for n, c in enumerate(COAT_SWATCHES)])])
    for i, pos in zip(range(19, 23), [(-220, 160), (160, 170), (-240, -60), (180, -80)]):
        _fill(ui, "Wardrobe%d" % i, [_ui("Sparkle", pos, [{"type": "Sprite", "fields": {
            "sprite": "Star Center", "width": 40, "height": 40, "raycast_target": False,
            "color": rgb(1.0, 0.9, 0.4)}}], active=True)])
    row = _find(ui, "WardrobeRow")[0]
    for c in row["children"]:
        if c["name"].startswith("Category"):
            c["components"][0]["fields"]["operation"] = CATEGORY_OPS[int(c["name"][8:])]
    for name in ("WardrobeFrame", "WardrobeBack", "HouseBack"):
        node, path = _find(ui, name)
        _register_captions(fields, node, path.rsplit("/", 1)[0])
    caption_sets = [("WardrobeCaption", "Caption_"), ("HouseButtons", "Houses_")]
    for name, prefix in caption_sets:
        node, path = _find(ui, name)
        for c in node["children"]:
            if c["name"].startswith(prefix):
                fields["labely" + c["name"][len(prefix):]].append(path + "/" + c["name"])

    # The purchase, choice and refusal sounds play on a source of their own: one on the menu's
    # object would answer the "play" its PLAY button sends there.
    ctx["menu"].setdefault("children", []).append(
        {"name": "Sounds", "components": [{"type": "AudioSource"}]})
    fields["clipSource"] = menu + "/Sounds"
    ctx["objects"].append(houses(HOUSE_SPOT, rot_y=-20))
    pet = "/MenuPet/Model/"
    fields.update({
        "tlacitkaBuy": ["%s/%s" % (frame, o["name"]) for o in buttons(menu)],
        "tlacitkaSipky": ["%s/%s" % (frame, o["name"]) for o in arrows(menu)],
        "kociciDomecky": ["/Houses/House%d" % n for n in range(HOUSES)],
        "klobouky": [pet + "Head/Hats/Hat%d" % n for n in range(18)],
        "brejle": [pet + "Head/Glasses/Glasses%d" % n for n in range(34)],
        "flags": [pet + "Flags/Flag%d" % n for n in range(28)],
        "collars": [pet + "Collars/Collar%d" % n for n in range(26)],
        "pendants": [pet + "Pendants/Pendant%d" % n for n in range(17)],
        "klipy": ["buy", "choose", "refuse"],
    })
    if ctx["render"]:
        fields["AnimaceNaKamere"] = "/MenuCameraRig"


COAT_SWATCHES = [rgb(0.95, 0.85, 0.7), rgb(0.55, 0.38, 0.25), rgb(0.2, 0.2, 0.22),
                 rgb(0.95, 0.95, 0.95), rgb(0.95, 0.6, 0.3), rgb(0.6, 0.6, 0.65),
                 rgb(0.98, 0.7, 0.8), rgb(0.55, 0.75, 0.98), rgb(0.6, 0.85, 0.5)]


def camera_rig(camera):
    """The menu camera on a rig at the world's origin: the rig carries the two flights, the
    camera ("Eye") keeps its place and look as the rest pose."""
    eye = dict(camera)
    eye["name"] = "Eye"
    return {"name": "MenuCameraRig",
            "components": camera_rig_components(CLOSE_UP, HOUSE_VIEW),
            "children": [eye]}
