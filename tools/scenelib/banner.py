"""The menu's banner strip (`Poutac`, game/ads/poutac.h): three cards for the studio's other
games, each a picture drawn from sprites with a title and a short line, the whole card one
button that opens the game's store page. The strip stands at the lower right of the main screen,
over the social row and right of the wardrobe's, below the pet at 4:3 and beside it from 16:10
to 21:9; it hangs in
the main window's PLAY column, so every screen that puts that column away (the level window,
the options, the language window, the wardrobe and the house view) takes the strip with it.
The menu generator calls add_to()."""
from .menu_ui import INK, label, obj, sprite
from .shapes import rgb

STRIP = "Poutac"
WIDTH, HEIGHT = 318, 156
# From the screen's lower right corner: over the social row (up to 90 from the bottom), where a
# tall screen's pet stands higher than the strip's tab.
POSITION = (-16, 104)
WHITE = rgb(1, 1, 1)
TAB = rgb(1.0, 0.82, 0.25)


def _pic(name, spr, pos, size, color=WHITE, rot=0):
    s = sprite(name, pos, size, size, color, spr)
    if rot:
        s["rotation"] = [0, 0, rot]
    return s


# Each game: its name, its line, its package, the card's colour and its picture's colour,
# and what stands in the picture.
GAMES = [
    ("FISH DASH", "Swim, splash and\ncatch every fish!", "com.barkhollow.fishdash",
     rgb(0.40, 0.72, 0.98), rgb(0.80, 0.93, 1.0), [
         _pic("Fish0", "Fish", (-6, 14), 84, rgb(1.0, 0.62, 0.25)),
         _pic("Fish1", "Fish", (22, -28), 46, rgb(0.98, 0.45, 0.60), rot=-12),
         _pic("Bubble0", "Button Round", (-36, -30), 16, rgb(1, 1, 1, 0.8)),
         _pic("Bubble1", "Button Round", (-28, -12), 10, rgb(1, 1, 1, 0.8)),
         _pic("Bubble2", "Button Round", (36, 38), 12, rgb(1, 1, 1, 0.8)),
     ]),
    ("BALL BOUNCE", "Bounce the ball\nup to the stars!", "com.barkhollow.ballbounce",
     rgb(0.50, 0.84, 0.52), rgb(0.92, 1.0, 0.86), [
         _pic("Ball", "Ball", (-4, -6), 78),
         _pic("Star0", "Star Center", (-34, 34), 30),
         _pic("Star1", "Star Center", (34, 28), 24),
         _pic("Star2", "Star Center", (38, -36), 18),
     ]),
    ("PAW PALS", "Cuddle a whole\nlitter of puppies!", "com.barkhollow.pawpals",
     rgb(0.98, 0.58, 0.74), rgb(1.0, 0.90, 0.94), [
         _pic("Paw0", "Paw", (-14, -8), 74, rgb(0.72, 0.50, 0.34)),
         _pic("Paw1", "Paw", (30, 30), 36, rgb(0.85, 0.66, 0.48), rot=-20),
         _pic("Heart0", "Heart", (30, -30), 34, rgb(0.98, 0.30, 0.42)),
         _pic("Heart1", "Heart", (-36, 34), 22, rgb(0.98, 0.42, 0.55)),
     ]),
]


def card(i, game):
    title, line, package, colour, ground, picture = GAMES[i]
    dots = [sprite("Dot%d" % k, (104 + 18 * k, -52), 12, 12,
                   WHITE if k == i else rgb(1, 1, 1, 0.45), "Button Round")
            for k in range(len(GAMES))]
    children = [
        sprite("Picture", (-86, 0), 126, 126, ground, "Button Round", children=picture),
        label("Title", title, (66, 40), 180, 40, 27, INK),
        label("Line", line, (66, -4), 180, 46, 17, INK, bold=False),
        sprite("Get", (26, -52), 104, 32, TAB, "Button",
               children=[label("Text", "PLAY FREE", w=104, h=32, size=16, color=INK)]),
    ] + dots
    comps = [{"type": "Button", "fields": {
        "anchor": "stretch", "width": 0, "height": 0, "sprite": "Button", "color": colour,
        "pressed_color": rgb(0.85, 0.85, 0.85)}}]
    if game:
        comps[0]["fields"].update(target="..", operation="Odkliknuto")
        comps.append({"type": "poutacID", "fields": {"ID_hry": package}})
    return obj("Banner%d" % i, comps, children, active=False)


def strip(game):
    cards = [card(i, game) for i in range(len(GAMES))]
    # A tab over the card's corner says what the cards are.
    tab = sprite("Tab", (18, 12), 150, 28, TAB, "Button", anchor="upper_left",
                 pivot="lower_left", children=[label("Text", "OUR GAMES", w=150, h=28, size=16,
                                                     color=INK)])
    node = sprite(STRIP, POSITION, WIDTH, HEIGHT, rgb(1, 1, 1, 0), anchor="lower_right",
                  pivot="lower_right", children=cards + [tab])
    if game:
        node["components"].append({"type": "Poutac", "fields": {
            "poutac": [c["name"] for c in cards], "ID_hry": [g[2] for g in GAMES]}})
    return node


def add_to(ui, game):
    """Hangs the strip in the main window's PLAY column of the menu's canvas `ui`."""
    main = next(c for c in ui["children"] if c["name"] == "MainWindow")
    column = next(c for c in main["children"] if c["name"] == "MainButtons")
    column["children"].append(strip(game))
