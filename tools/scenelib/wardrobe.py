"""The wardrobe's pieces of the menu scene: the seven pairs of choose/buy buttons and of arrows
(in the order of game/menu/wardrobe.cpp's table of kinds), the five pet houses in their
house-view spot, and the menu camera's two flights ("AniamceKameryVmenuObojek", the close-up on
the pet's head; "AniamceKameryVMenu", to the houses). The menu generator calls add_to()."""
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

# What the wardrobe's buttons read, in language order 0..9 (see scenelib.interface.LANGS).
CHOOSE_TEXT = ["选择", "ВЫБРАТЬ", "ESCOLHER", "ELEGIR", "SEÇ", "WYBIERZ", "SCEGLI",
               "WÄHLEN", "PILIH", "CHOISIR"]
BUY_TEXT = ["购买", "КУПИТЬ", "COMPRAR", "COMPRAR", "SATIN AL", "KUP", "COMPRA", "KAUFEN",
            "BELI", "ACHETER"]
OWNED_TEXT = ["已拥有", "КУПЛЕНО", "COMPRADO", "COMPRADO", "SENİN", "KUPIONE", "TUO",
              "GEKAUFT", "DIMILIKI", "ACHETÉ"]


def _ui(name, pos, w, h, components, children=None, active=False):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def _button(name, target, op, pos, w, h, color, text="", spr="Button", font=28):
    f = {"target": target, "operation": op, "width": w, "height": h, "sprite": spr,
         "color": color, "anchor": "lower_center"}
    if text:
        f["text"] = text
        f["font_size"] = font
    return [{"type": "Button", "fields": f}]


def _price_tag(price):
    """A coin and the price under a buy button."""
    return [
        _ui("Coin", (-38, -52), 40, 40, [{"type": "Sprite", "fields": {
            "sprite": "Coin", "width": 40, "height": 40, "raycast_target": False}}],
            active=True),
        _ui("Price", (24, -52), 110, 40, [{"type": "Label", "fields": {
            "text": str(price), "width": 110, "height": 40, "font_size": 28, "bold": True,
            "alignment": "middle_left", "color": rgb(0.98, 0.92, 0.55), "raycast_target": False}}],
            active=True),
    ]


def buttons(target, lang=0):
    """tlacitkaBuy: per kind its choose button (even) and buy button (odd), all hidden; the
    house's choose button stands for "owned", since houses are never worn."""
    out = []
    for name, price, _, buy_op, choose_op in KINDS:
        choose_text = CHOOSE_TEXT[lang] if choose_op else OWNED_TEXT[lang]
        # The house's "choose" button names no operation: a house is only ever bought.
        out.append(_ui("Choose" + name, (0, 150), 280, 84,
                       _button("Choose" + name, target, choose_op or "", (0, 150), 280, 84,
                               CHOOSE_COLOUR, choose_text)))
        out.append(_ui("Buy" + name, (0, 150), 280, 84,
                       _button("Buy" + name, target, buy_op, (0, 150), 280, 84, BUY_COLOUR,
                               BUY_TEXT[lang]), children=_price_tag(price)))
    return out


def arrows(target):
    """tlacitkaSipky: per kind its left arrow (even) and right arrow (odd), either side of the
    pet, all hidden."""
    out = []
    for name, _, (left_op, right_op), _, _ in KINDS:
        for side, op, x, spr in (("Left", left_op, -300, "Arrow Left"),
                                 ("Right", right_op, 300, "Arrow Right")):
            comp = _button("", target, op, (x, 0), 120, 120, ARROW_COLOUR, spr=spr)
            comp[0]["fields"]["anchor"] = "center"
            out.append(_ui("Arrow%s%s" % (side, name), (x, 20), 120, 120, comp))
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


def menu_fields(root, buttons_path, arrows_path, houses_path, rig_path):
    """The wardrobe's fields of `mainmenu`: paths from the menu controller's object."""
    ref = lambda base, names: ["%s/%s" % (base, n) for n in names]
    names_b = [o["name"] for o in buttons("")]
    names_a = [o["name"] for o in arrows("")]
    return {
        "tlacitkaBuy": ref(buttons_path, names_b),
        "tlacitkaSipky": ref(arrows_path, names_a),
        "kociciDomecky": ref(houses_path, ["House%d" % n for n in range(HOUSES)]),
        "AnimaceNaKamere": rig_path,
        "klipy": ["buy", "choose", "refuse"],
    }
