"""The menu's interface: the main window, the options panel, the language window, the level
window with its two pages, the loading bar and the multiplayer wait screen, on one canvas, and
where `mainmenu` (game/menu/mainmenu.h) finds each piece.

Widgets mark themselves with the reference they fill ("$control", "$window", "$set",
"$ref"); `collect` walks the finished tree, turns each mark into the object's path and takes
the mark out, so a path can never go stale when a piece moves.

`tlacitka`, the controls by index (every index from 0 to 30 is an object, since "all
controls" runs stop at the first missing one):
   0  WardrobeBack      the wardrobe's way back (its buttons come with the wardrobe)
   1  WardrobeCaption   the open category's name and price
   2  MainButtons       PLAY and OPTIONS, the main window's column
   3  WardrobeFrame     the open category's arrows and choose/buy buttons
   4  Reserved4         the rewarded-coins button, later
   5  CoinPanel         the coin counter with its Coin sprite
   6  HouseBack         leaving the pet-house view
   7  LanguageButtons   the language window's ten buttons (inside window 2)
   8  Reserved8
   9  MpWait            the multiplayer wait screen
  10  Title             the game's name over the stage
  11  SocialRow         the google, facebook and youtube buttons (no-ops here)
  12  SkinExtras        the coat category's extras
  13  HouseButtons      the pet-house view's buttons
  14  WardrobeRow       the wardrobe's category buttons
  15  MpCountdown       the wait screen's seconds
  16  MpCancel          leaves the wait (play3)
  17  Reserved17
  18  MoreGames         the more-games button (a no-op here)
  19-22 Wardrobe19..22  the coat category's arrows and buttons
  23  OptionsPanel      the three sliders
  24  ExitButton
  25  LanguageButton    opens the language window
  26-30 Hint26..30      the main window's sparkles around the title, gone once the level
                        window has been visited (as `play` hides them and `back` does not
                        bring them back)
`okno`: 0 MainWindow, 1 LevelWindow, 2 LanguageWindow. The language window is a frame that
always stands; what shows of it is control 7 inside, shown on the first run (window 2 shown,
its buttons as the scene has them) and by the language button, hidden once a language
applies. That way the first run's window can be the same one the language button opens, and
the window itself is never hidden, as the menu expects."""
import sys

from . import menu_ads
from .menu_texts import (AD_PANEL_POSITION, CATEGORY_START, COIN_POSITION, COIN_TEXTS, LANGS,
                         LANGUAGE_NAMES, MORE_GAMES_POSITION, PHRASES)
from .shapes import rgb

MENU = "/Menu"  # the object that carries mainmenu
INK = rgb(0.18, 0.12, 0.30)
CREAM = rgb(1.0, 0.97, 0.88, 0.97)
SUNNY = rgb(1.0, 0.82, 0.25)
MINT = rgb(0.45, 0.86, 0.55)
SKY = rgb(0.45, 0.75, 0.98)
CORAL = rgb(0.98, 0.48, 0.45)
LILAC = rgb(0.72, 0.58, 0.95)
PINK = rgb(0.98, 0.62, 0.80)
CLEAR = rgb(1, 1, 1, 0)  # a holder that only places its captions

CONTROL_COUNT = 31
LEVEL_PAGES = [range(1, 11), range(11, 20)]  # the level numbers on each page
LOCKED_LEVELS = range(2, 8)  # levels with a lock in the menu


# ---- Widgets -------------------------------------------------------------------------------

def obj(name, comps=None, children=None, pos=(0, 0), active=True, **marks):
    o = {"name": name, "position": [pos[0], pos[1], 0]}
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    for k, v in marks.items():
        o["$" + k] = v
    return o


def label(name, text, pos=(0, 0), w=300, h=40, size=26, color=INK, bold=True,
          anchor="center", pivot="center", align="middle_center", active=True, font="",
          count_up=0, **marks):
    """A caption; font "title" is the rounded face of headings and big numbers (already
    bold), count_up the seconds its numbers take to run to a new value."""
    f = {"text": text, "anchor": anchor, "pivot": pivot, "width": w, "height": h,
         "font_size": size, "color": color, "alignment": align, "bold": bold and not font,
         "raycast_target": False}
    if font:
        f["font"] = font
    if count_up:
        f["count_up"] = count_up
    return obj(name, [{"type": "Label", "fields": f}], pos=pos, active=active, **marks)


def sprite(name, pos=(0, 0), w=100, h=100, color=None, spr="", anchor="center", pivot="center",
           children=None, active=True, catch=False, **marks):
    f = {"anchor": anchor, "pivot": pivot, "width": w, "height": h, "raycast_target": catch}
    if color:
        f["color"] = color
    if spr:
        f["sprite"] = spr
    return obj(name, [{"type": "Sprite", "fields": f}], children, pos, active, **marks)


def button(name, op, pos, w=260, h=70, color=SUNNY, text="", size=26, spr="Button",
           anchor="center", children=None, active=True, **marks):
    f = {"target": MENU, "anchor": anchor, "width": w, "height": h, "sprite": spr,
         "color": color, "text_color": INK, "font_size": size}
    if op:
        f["operation"] = op
    if text:
        f["text"] = text
    return obj(name, [{"type": "Button", "fields": f}], children, pos, active, **marks)


def captions(k, w, h, size=26, color=INK, align="middle_center", font=""):
    """The ten labels of set position k, filling their parent; only the default language
    shows in the file, the menu switches them."""
    return [label("Text_" + lang, PHRASES[k][1][i], w=w, h=h, size=size, color=color,
                  align=align, active=(i == 0), font=font, set=(lang, k))
            for i, lang in enumerate(LANGS)]


def placeholder(name, index):
    """A control a later part of the menu fills; hidden until it does."""
    return obj(name, active=False, control=index)


# ---- Windows ------------------------------------------------------------------------------

TITLE = "title"  # the rounded face
COIN_COUNT_SECONDS = 0.8  # a balance that changes runs to its new value on screen
COIN_SIZE = 22  # the rounded face runs wider: the French caption and 9999999 still fit


def coin_panel():
    labels = []
    for i, lang in enumerate(LANGS):
        children = None
        if lang == "RU":
            # The Russian caption, with the bare number beside it: shown and hidden with it.
            children = [label("Count", "0", pos=(2, 0), w=150, h=50, size=COIN_SIZE,
                              anchor="middle_right", pivot="middle_left", align="middle_left",
                              font=TITLE, count_up=COIN_COUNT_SECONDS,
                              ref=("labelyProRu", 0))]
        # The longest caption (French) with a seven-digit balance fits inside the panel; the
        # Russian one is as wide as its word, so the number follows it.
        lab = label("Text_" + lang, COIN_TEXTS[i], pos=(70, 0), w=120 if children else 320,
                    h=50, size=COIN_SIZE,
                    anchor="middle_left", pivot="middle_left", align="middle_left",
                    active=(i == 0), font=TITLE, count_up=COIN_COUNT_SECONDS,
                    set=(lang, COIN_POSITION))
        if children:
            lab["children"] = children
        labels.append(lab)
    rewarded = menu_ads.rewarded_button(sys.modules[__name__])
    rewarded["components"][0]["fields"]["pivot"] = "upper_right"
    return sprite("CoinPanel", (-24, -24), 400, 70, rgb(1, 1, 1, 0.8), "Button",
                  anchor="upper_right", pivot="upper_right", control=5,
                  children=[sprite("Coin", (14, 0), 50, 50, None, "Coin", anchor="middle_left",
                                   pivot="middle_left")] + labels + [rewarded])


def main_window():
    main_buttons = obj("MainButtons", control=2, children=[
        button("PlayButton", "play", (-400, 40), 320, 110, MINT, children=captions(0, 0, 0, 48)),
        button("OptionsButton", "Options", (-400, -90), 260, 72, SKY,
               children=captions(1, 0, 0, 28)),
    ])
    _stretch_captions(main_buttons)
    wardrobe_colors = [PINK, SUNNY, SKY, CORAL, MINT, LILAC, rgb(0.95, 0.7, 0.4)]
    # A tab on top of the row, in the strip between the buttons and the stage's front: the
    # stage reaches 125 reference pixels above the bottom on the widest screens, where the
    # expanding canvas keeps its 720 rows (taller ones only add room below it).
    title = sprite("RowTitle", (0, 106), 190, 30, rgb(1, 1, 1, 0.85), "Button",
                   anchor="lower_center", children=captions(10, 0, 0, 18, INK))
    # The wardrobe binds the categories to its operations.
    row = obj("WardrobeRow", control=14, children=[title] + [
        button("Category%d" % i, "", (-330 + 110 * i, 58), 100, 56, wardrobe_colors[i],
               spr="Button Round", anchor="lower_center",
               children=captions(CATEGORY_START + i, 0, 0, 15))
        for i in range(len(wardrobe_colors))])
    _stretch_captions(row)
    social = obj("SocialRow", control=11, children=[
        button("Google", "google", (-170, 30), 60, 60, rgb(0.95, 0.95, 0.95), "G", 26,
               "Button Round", anchor="lower_right"),
        button("Facebook", "facebook", (-100, 30), 60, 60, SKY, "f", 30, "Button Round",
               anchor="lower_right"),
        button("Youtube", "youtube", (-30, 30), 60, 60, CORAL, ">", 28, "Button Round",
               anchor="lower_right"),
    ])
    for b in social["children"]:
        b["components"][0]["fields"]["pivot"] = "lower_right"
    hints = [sprite("Hint%d" % i, pos, 44, 44, SUNNY, "Star Center", anchor="upper_center",
                    control=i)
             for i, pos in zip(range(26, 31), [(-300, -45), (-250, -125), (250, -125),
                                               (310, -165), (-370, -160)])]
    children = [
        placeholder("WardrobeBack", 0), placeholder("WardrobeCaption", 1), main_buttons,
        placeholder("WardrobeFrame", 3), placeholder("Reserved4", 4), coin_panel(),
        placeholder("HouseBack", 6), placeholder("Reserved8", 8),
        # Short of the coin panel on the right even on a 4:3 screen.
        label("Title", "BARKHOLLOW", (0, -30), 560, 110, 60, rgb(1.0, 0.55, 0.25),
              anchor="upper_center", pivot="upper_center", font=TITLE, control=10),
        social, placeholder("SkinExtras", 12), placeholder("HouseButtons", 13), row,
        placeholder("Reserved17", 17),
        button("MoreGames", "moregames", (30, 30), 190, 56, LILAC, anchor="lower_left",
               control=18, children=captions(MORE_GAMES_POSITION, 0, 0, 20)),
    ] + [placeholder("Wardrobe%d" % i, i) for i in range(19, 23)] + [
        button("ExitButton", "exit", (24, -24), 150, 60, CORAL, anchor="upper_left",
               control=24, children=captions(2, 0, 0, 24)),
        button("LanguageButton", "showLanguages", (190, -24), 110, 60, SUNNY, "A / 文", 24,
               anchor="upper_left", control=25),
    ] + hints + [
        menu_ads.ad_panel(sys.modules[__name__], captions, AD_PANEL_POSITION,
                          MORE_GAMES_POSITION),
        options_panel()]  # last: its shade goes over everything else
    for c in children:
        for comp in c.get("components", []):
            if comp["type"] == "Button" and comp["fields"]["anchor"] == "upper_left":
                comp["fields"]["pivot"] = "upper_left"
            if comp["type"] == "Button" and comp["fields"]["anchor"] == "lower_left":
                comp["fields"]["pivot"] = "lower_left"
    _stretch_captions({"children": children})
    return obj("MainWindow", children=children, window=0)


def _stretch_captions(node):
    """Captions inside a button fill it."""
    for c in node.get("children", []):
        if c["name"].startswith("Text_") and c.get("$set"):
            f = c["components"][0]["fields"]
            if f["width"] == 0:
                f.update(anchor="stretch", width=0, height=0)
        _stretch_captions(c)


def slider_row(k, y, op, ref):
    holder = sprite("Caption", (-170, 0), 200, 44, CLEAR, "", children=captions(k, 0, 0, 26))
    _stretch_captions(holder)
    bar = {"type": "Slider", "fields": {
        "width": 320, "height": 34, "interactive": True, "changed_target": MENU,
        "changed_operation": op, "fill_color": MINT, "handle_color": rgb(1, 1, 1),
        "background_color": rgb(0.3, 0.25, 0.4, 0.6)}}
    if ref == "SetQualityLevelSlider":
        bar["fields"]["steps"] = 5  # the five quality levels the menu offers
    return obj(ref.replace("Set", "", 1).replace("LevelSlider", "Row"), pos=(0, y), children=[
        holder, obj("Slider", [bar], pos=(110, 0), ref=(ref, None))])


def options_panel():
    """The options as a window: a shade over the whole screen takes the presses around the
    card (a category or the play button under it would open over the sliders), so DONE or
    the back key closes it. The card is drawn first and the rows over it."""
    close = button("Close", "Options", (0, -130), 200, 60, MINT, children=captions(15, 0, 0, 26))
    _stretch_captions(close)
    at = (-250, -40)
    shade = sprite("Shade", (-at[0], -at[1]), 0, 0, rgb(0.1, 0.05, 0.2, 0.35), anchor="stretch",
                   catch=True)
    card = sprite("Card", (0, 0), 620, 360, CREAM, "Panel", catch=True)
    return obj("OptionsPanel", pos=at, active=False, control=23, children=[
        shade, card,
        slider_row(3, 100, "QualityLevelSlider", "SetQualityLevelSlider"),
        slider_row(4, 30, "QualitySoundSlider", "SetSoundLevelSlider"),
        slider_row(5, -40, "QualityMusicSlider", "SetMusicLevelSlider"),
        close])


def language_window():
    ops = ["USA", "Ru", "BRA", "ESP", "TUR", "POL", "ITA", "GER", "IND", "FRA"]
    colors = [SUNNY, SKY, MINT, CORAL, PINK, LILAC, SUNNY, SKY, MINT, CORAL]
    buttons = [button("Lang_" + LANGS[i], ops[i], (-130 + 260 * (i % 2), 150 - 70 * (i // 2)),
                      240, 60, colors[i], LANGUAGE_NAMES[i], 26)
               for i in range(10)]
    title = sprite("Title", (0, 240), 600, 60, CLEAR, "",
                   children=captions(6, 0, 0, 34, font=TITLE))
    _stretch_captions(title)
    panel = sprite("Panel", (0, -20), 620, 540, CREAM, "Panel", children=[title] + buttons)
    shade = sprite("Shade", (0, 0), 0, 0, rgb(0.1, 0.05, 0.2, 0.55), anchor="stretch",
                   catch=True)
    return obj("LanguageWindow", [{"type": "Canvas", "fields": {
        "screen_match_mode": "expand", "sort_order": 1}}], window=2, children=[
            obj("LanguageButtons", children=[shade, panel], control=7)])


def level_tile(n, x, y):
    locked = n in LOCKED_LEVELS
    stars_bg = [sprite("Empty%d" % s, (-40 + 40 * s, -38), 36, 36, None, "Star Empty")
                for s in range(3)]
    stars = obj(str(n), [{"type": "skriptnahvezdy", "fields": {
        "hvezdy": ["Star%d" % s for s in range(3)]}}], children=[
            sprite("Star%d" % s, (-40 + 40 * s, -38), 36, 36, SUNNY, "Star Center", active=False)
            for s in range(3)])
    children = [label("Number", str(n), (0, 28), 120, 60, 44, INK, font=TITLE)] + stars_bg + [
        stars]
    play = button("Play", "a%d" % n, (0, 0), 150, 140, rgb(1, 1, 1, 0.0), spr="",
                  active=not locked)
    if n == 1 or locked:
        play["$ref"] = ("PlayTlacitka", n - 1)
    children.append(play)
    if locked:
        # Over the number, which it stands for while the level is shut.
        children.append(sprite("Lock", (0, 24), 70, 70, rgb(0.35, 0.3, 0.45), "Lock",
                               active=False, ref=("zamky", n - 2)))
    colors = [PINK, SUNNY, SKY, MINT, LILAC, CORAL]
    return sprite("Level%d" % n, (x, y), 160, 150, colors[n % len(colors)], "Button Round",
                  children=children)


def level_window():
    pages = []
    for p, numbers in enumerate(LEVEL_PAGES):
        tiles = [level_tile(n, -380 + 190 * (i % 5), 90 - 180 * (i // 5))
                 for i, n in enumerate(numbers)]
        pages.append(obj("Page%d" % p, children=tiles, active=(p == 0), ref=("levelyy", p)))
    title = sprite("Title", (0, 280), 600, 60, CLEAR, "", children=captions(7, 0, 0, 40,
                                                                           rgb(1, 1, 1),
                                                                           font=TITLE))
    more = button("NextPage", "nextLevels", (220, -280), 280, 64, SKY,
                  children=captions(12, 0, 0, 24))
    back = button("Back", "back", (-220, -280), 220, 64, CORAL, children=captions(11, 0, 0, 26))
    for o in (title, more, back):
        _stretch_captions(o)
    backdrop = sprite("Backdrop", (0, 0), 1060, 680, rgb(0.25, 0.18, 0.40, 0.6), "Panel")
    return obj("LevelWindow", children=[backdrop, title] + pages + [more, back], active=False,
               window=1)


def loading_bar():
    caption = sprite("Caption", (0, 50), 400, 50, CLEAR, "", children=captions(8, 0, 0, 30,
                                                                              rgb(1, 1, 1)))
    _stretch_captions(caption)
    bar = obj("LoadingBar", [{"type": "Slider", "fields": {
        "width": 700, "height": 36, "fill_color": MINT, "handle_color": rgb(1, 1, 1, 0),
        "background_color": rgb(0.2, 0.15, 0.3, 0.8)}}], children=[caption], pos=(0, -250),
        active=False, ref=("loadingUI", None))
    return obj("Loading", [{"type": "Canvas", "fields": {"screen_match_mode": "expand",
                                                         "sort_order": 2}}], children=[bar])


def multiplayer_wait():
    """The wait for a room's players: its lobby comes later; the countdown and the cancel
    button already lead back to the main screen."""
    text = sprite("MpWait", (0, 60), 700, 200, CREAM, "Button", active=False, control=9,
                  children=captions(13, 0, 0, 36))
    _stretch_captions(text)
    cancel = button("MpCancel", "play3", (0, -140), 240, 64, CORAL, active=False, control=16,
                    children=captions(14, 0, 0, 26))
    _stretch_captions(cancel)
    count = label("MpCountdown", "30", (0, -40), 200, 60, 44, rgb(1, 1, 1), active=False,
                  control=15)
    return obj("MultiplayerWait", children=[text, count, cancel])


def canvas():
    return obj("MenuUI", [{"type": "Canvas", "fields": {"screen_match_mode": "expand"}}],
               children=[main_window(), level_window(), multiplayer_wait(), language_window(),
                         loading_bar()])


# ---- References ----------------------------------------------------------------------------

def collect(roots):
    """Every mark of the tree as mainmenu's fields, the marks taken out."""
    controls, windows = [None] * CONTROL_COUNT, [None] * 3
    sets = {lang: [None] * len(PHRASES) for lang in LANGS}
    refs = {}

    def walk(o, parent):
        path = parent + "/" + o["name"]
        if "$control" in o:
            controls[o.pop("$control")] = path
        if "$window" in o:
            windows[o.pop("$window")] = path
        if "$set" in o:
            lang, k = o.pop("$set")
            sets[lang][k] = path
        if "$ref" in o:
            field, i = o.pop("$ref")
            if i is None:
                refs[field] = path
            else:
                lst = refs.setdefault(field, [])
                lst.extend([None] * (i + 1 - len(lst)))
                lst[i] = path
        for c in o.get("children", []):
            walk(c, path)

    for r in roots:
        walk(r, "")
    assert None not in controls and None not in windows, (controls, windows)
    fields = {"tlacitka": controls, "okno": windows}
    for lang in LANGS:
        assert None not in sets[lang], lang
        fields["labely" + lang] = sets[lang]
    fields.update(refs)
    return fields


GAME_TYPES = {"mainmenu", "skriptnahvezdy", "Loading", "MusicPlayer", "GetMemory"} | \
    menu_ads.GAME_TYPES


def strip_game(node):
    """The base layer: no game components, and buttons that call none of the menu's
    operations (a button naming a missing operation is refused)."""
    if isinstance(node, dict):
        if "components" in node:
            node["components"] = [c for c in node["components"] if c["type"] not in GAME_TYPES]
            for c in node["components"]:
                f = c.get("fields", {})
                if c["type"] == "Button" and f.get("target") in (MENU, menu_ads.ADS):
                    f.pop("operation", None)
                if c["type"] == "Slider" and f.get("changed_target") == MENU:
                    f.pop("changed_target")
                    f.pop("changed_operation")
        for c in node.get("children", []):
            strip_game(c)
