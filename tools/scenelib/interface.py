"""The level template (scenes/templates/level.json): the pet with the level's interface over
it (quest rows, the prepared Russian rows, score, quest-done banner, end screen, the pause
window's captions in ten languages) and the pet controller's references to all of it. A
level instances it and overrides only what differs, e.g. the Christmas countdown row.

With the game layer, `kockaskript` on the pet's model gets, by the area that reads them:
  quests and counters (game/pet/quest_book.cpp)
    questy     the six quest rows UIRoot/Quests/Row0..Row5 (rows 0-4 the house quests
               carpets, mice, vases, food, armchairs; the Christmas level writes its
               countdown into row 0)
    questyRU   the 29 prepared Russian objects UIRoot/QuestsRU/Ru0..Ru28 (0-4 the house
               counters, 5-9 the house captions, the rest the other quest sets')
    middleGUI  0 the quest-done banner, 1 the end screen, 2 its double-reward button
  level end and rewards (game/pet/level_end.cpp)
    hvezdy     the end screen's three star sprites ("Star Center" marks an earned one)
    label      the no-star message of the end screen
    scoreLabel the level score
  labels and languages (game/pet/pet_labels.cpp)
    labelyENG, labelyRU, labelyBRA, labelyESP, labelyTUR, labelyPOL, labelyITA,
    labelyGER, labelyIND, labelyFRA
               the ten label sets, 15 positions each, position k the same piece of
               interface in each language (see PHRASES); position 12 is the end
               screen's reward line, one label shared by all ten sets so that it shows
               whatever the language; 13 and 14 the skateboard buttons' captions
  rides (game/pet/rides.cpp)
    skateTlacitka  the skateboard's mount and dismount buttons Controls/SkateButton and
               Controls/SkateOffButton, hidden until the pet is at or on a skateboard
  mischief (game/pet/mischief.cpp and its contact tables in contact_rules.cpp)
    klipy      0 catch, 1 scratching, 2 score doubling, 3 and 4 opening, 5 chicken
and the buttons' operations that the controller gains there: `skrabani` (scratch),
`otevreniPokladny` (open), `doubleSkore` and `showAdReward` (end screen); without the game
layer those buttons call nothing, since a button naming a missing operation is refused.
With the render layer the pet's two `Camera`s are set."""
from . import menu_ads
from .shapes import GOLD, RED, WHITE, group, rgb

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
# After it, the skateboard's mount and dismount buttons (skateTlacitka).
MOUNT_POSITION, DISMOUNT_POSITION = 13, 14
SKATE_PHRASES = {
    MOUNT_POSITION: ["SKATE", "КАТАТЬСЯ", "ANDAR", "PATINAR", "KAY", "JEDŹ", "VAI", "FAHREN",
                     "NAIK", "ROULER"],
    DISMOUNT_POSITION: ["GET OFF", "СОЙТИ", "DESCER", "BAJAR", "İN", "ZEJDŹ", "SCENDI",
                        "ABSTEIGEN", "TURUN", "DESCENDRE"],
}
SET_LENGTH = DISMOUNT_POSITION + 1


def phrase(k):
    """Position k's captions in language order."""
    return SKATE_PHRASES[k] if k in SKATE_PHRASES else PHRASES[k]
REWARD_SCENE_TEXT = "RÉCOMPENSE: 0"  # until the level end writes the word and score in the language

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
ROW_H = 44  # reference pixels from one quest row to the next
ROW_W = 460  # a quest row's width, its tick just beyond

PET = "/Pet/Model"  # the pet controller's object, for the buttons
INK = rgb(0.15, 0.12, 0.25)


def label(name, text, pos=(0, 0), w=300, h=40, size=26, color=None, anchor="center",
          pivot="center", align="middle_center", active=True, bold=False, font="",
          count_up=0):
    f = {"text": text, "anchor": anchor, "pivot": pivot, "width": w, "height": h,
         "font_size": size, "alignment": align, "raycast_target": False}
    if color:
        f["color"] = color
    if bold:
        f["bold"] = True
    if font:
        f["font"] = font
    if count_up:
        f["count_up"] = count_up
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


def panel_height(rows):
    """The quest panel's height behind `rows` rows."""
    return ROW_H * rows + 16


TICK = 36  # reference pixels of the done mark beside a quest row
PANEL_W = 480 + TICK + 8  # the quest panel: the rows and their ticks


def tick():
    """The done mark just right of a row (or of a Russian counter); the quest book shows it."""
    return sprite("Tick", (6, 0), TICK, TICK, rgb(1, 1, 1), spr="Tick", anchor="middle_right",
                  pivot="middle_left", active=False)


# Windows and panels: the rounded sheet with its shadow, and the rounded title face.
PANEL = "Panel"
TITLE = "title"
HUD_PANEL = rgb(0.10, 0.12, 0.28, 0.55)  # behind the quest rows and the score


class Ui:
    """Builds the level's widgets under the pet's UIRoot and remembers where the pet
    controller's references go."""

    def __init__(self):
        self.sets = {lang: [None] * SET_LENGTH for lang in LANGS}

    def captions(self, holder, k, size=26, w=None, h=None, color=INK, align="middle_center",
                 font=""):
        """The ten language labels of set position k as children of `holder` (a UIRoot path
        without the leading UIRoot/); only the default language shows in the file."""
        out = []
        for i, lang in enumerate(LANGS):
            out.append(label("Text_" + lang, phrase(k)[i], w=w or 0, h=h or 0, size=size,
                             color=color, anchor="stretch" if w is None else "center",
                             align=align, active=(i == 0), bold=not font, font=font))
            self.sets[lang][k] = holder + "/Text_" + lang
        return out

    # -- pieces ----------------------------------------------------------------------------

    def quests(self):
        """The house rows; levels of other sets override what they show."""
        rows = []
        for r in range(6):
            text, on = (HOUSE_ROWS[r] if r < 5 else ""), r < 5
            row = label("Row%d" % r, text, pos=(0, -ROW_H * r), w=ROW_W, h=40, size=26,
                        color=WHITE, anchor="upper_left", pivot="upper_left",
                        align="middle_left", active=on, bold=True)
            row["children"] = [tick()]
            rows.append(row)
        panel = sprite("Panel", (-10, 10), PANEL_W, panel_height(5), HUD_PANEL, spr=PANEL,
                       anchor="upper_left")
        panel["components"][0]["fields"]["pivot"] = "upper_left"
        return {"name": "Quests", "position": [24, -24, 0],
                "components": [{"type": "Sprite", "fields": {
                    "anchor": "upper_left", "pivot": "upper_left", "width": PANEL_W,
                    "height": 280, "color": [0, 0, 0, 0], "raycast_target": False}}],
                "children": [panel] + rows}

    def quests_ru(self):
        items = []
        for k in range(29):
            row, text = RU_TEXTS[k]
            # A counter ("0 / 6") sits after its caption, inside the quest panel.
            x, w = (330, 120) if k in RU_COUNTERS else (0, 330)
            item = label("Ru%d" % k, text, pos=(x, -ROW_H * row), w=w, h=40, size=24,
                         color=WHITE, anchor="upper_left", pivot="upper_left",
                         align="middle_left", active=False, bold=True)
            if k in RU_COUNTERS:
                item["children"] = [tick()]
            items.append(item)
        return {"name": "QuestsRU", "position": [24, -24, 0],
                "components": [{"type": "Sprite", "fields": {
                    "anchor": "upper_left", "pivot": "upper_left", "width": PANEL_W,
                    "height": 280, "color": [0, 0, 0, 0], "raycast_target": False}}],
                "children": items}

    def score(self):
        caption = {"name": "Caption", "position": [-90, 0, 0],
                   "components": [{"type": "Sprite", "fields": {
                       "anchor": "center", "width": 140, "height": 44, "color": [0, 0, 0, 0],
                       "raycast_target": False}}],
                   "children": self.captions("Score/Caption", 10, size=24, color=WHITE)}
        # Hangs by its upper right corner, so the number stays on screen at any width.
        return sprite("Score", (-24, -24), 300, 56, HUD_PANEL, spr=PANEL,
                      anchor="upper_right", pivot="upper_right", children=[
                          caption,
                          label("ScoreLabel", "0", pos=(70, 0), w=140, h=44, size=34,
                                color=GOLD, font=TITLE, count_up=0.6)])

    def banner(self):
        # Mid-screen, below the quest panel even on the shortest (21:9) screens.
        b = sprite("Banner", (0, 0), 560, 90, rgb(0.35, 0.80, 0.40, 0.95), spr=PANEL,
                   active=False)
        b["children"] = self.captions("Banner", 3, size=40, color=WHITE, font=TITLE)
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
        panel = sprite("Panel", (0, 0), 680, 500, rgb(1.0, 0.97, 0.88), spr=PANEL, children=[
            {"name": "Title", "position": [0, 205, 0],
             "components": [{"type": "Sprite", "fields": {
                 "width": 600, "height": 60, "color": [0, 0, 0, 0], "raycast_target": False}}],
             "children": self.captions("EndScreen/Panel/Title", 4, size=42, font=TITLE)},
            group("Stars", stars, (0, 105, 0)),
            no_star,
            label("RewardLine", REWARD_SCENE_TEXT, pos=(0, -40), w=520, h=50, size=32,
                  color=INK, font=TITLE, count_up=1.0),
            btn("NextLevelButton", "NextLevel", (150, -120), 6, rgb(0.45, 0.85, 0.45)),
            btn("MenuButton", "tomenu", (-150, -120), 7, rgb(0.95, 0.80, 0.35)),
            btn("DoubleRewardButton", "doubleSkore", (150, -200), 8, rgb(0.98, 0.55, 0.30)),
            btn("RewardedAdButton", "showAdReward", (-150, -200), 9, rgb(0.55, 0.70, 0.98)),
        ])
        for lang in LANGS:
            self.sets[lang][REWARD_POSITION] = "EndScreen/Panel/RewardLine"
        return sprite("EndScreen", w=0, h=0, color=rgb(0, 0, 0, 0.55), anchor="stretch",
                      active=False, children=[panel])

    def skate_buttons(self):
        """The skateboard's mount and dismount buttons over the open button, hidden until the
        pet stands at a skateboard (mount) or rides one (dismount)."""
        out = []
        for name, op, k, color in (
                ("SkateButton", "nasednoutNaSkate", MOUNT_POSITION, rgb(0.55, 0.85, 0.55)),
                ("SkateOffButton", "sesednoutZeSkate", DISMOUNT_POSITION, rgb(0.95, 0.65, 0.45))):
            b = button(name, op, (-300, 360), w=180, h=90, color=color, anchor="lower_right",
                       children=self.captions("Controls/" + name, k, size=24))
            b["active"] = False
            out.append(b)
        return out

    def pause_window(self):
        """Overrides of the pet template's pause window (title, resume, menu): the ten
        languages' captions in place of the template's English ones."""
        out = {}
        for name, kind, k, size, font in (("Title", "Label", 0, 44, TITLE),
                                          ("ResumeButton", "Button", 1, 26, ""),
                                          ("MenuButton", "Button", 2, 26, "")):
            path = "PauseWindow/Panel/" + name
            out["UIRoot/" + path] = {
                "components": [{"type": kind, "fields": {"text": ""}}],
                "children": self.captions(path, k, size=size, font=font)}
        return out

    # -- the whole -------------------------------------------------------------------------

    def override(self):
        """The pet template's overrides: the level's widgets under UIRoot and the controls'
        buttons bound to the pet."""
        scratch = {"components": [{"type": "Button", "fields": {
            "target": PET, "operation": "skrabani", "anchor": "lower_right",
            "width": 180, "height": 90, "color": rgb(0.98, 0.55, 0.30), "sprite": "Button"}}],
            "position": [-300, 140, 0],
            "children": self.captions("Controls/ScratchButton", 11, size=26)}
        out = {
            "UIRoot": {"children": [self.quests(), self.quests_ru(), self.score(),
                                    self.banner(), self.end_screen()]},
            "UIRoot/Controls": {"children": self.skate_buttons()},
            "UIRoot/Controls/Joystick": {"position": [160, 160, 0], "components": [
                {"type": "Joystick", "fields": {"anchor": "lower_left", "width": 220,
                                                "height": 220}}]},
            "UIRoot/Controls/JumpButton": {"position": [-120, 120, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "hold_operation": "zacatekSkok", "release_operation": "skok",
                    "anchor": "lower_right", "width": 150, "height": 150,
                    "color": rgb(0.45, 0.80, 0.98), "text": "JUMP", "font_size": 30,
                    "sprite": "Button Round", "font": TITLE}}]},
            "UIRoot/Controls/JumpSlider": {"position": [-120, 215, 0], "components": [
                {"type": "Slider", "fields": {"anchor": "lower_right", "width": 150,
                                              "height": 18, "interactive": False}}]},
            "UIRoot/Controls/ScratchButton": scratch,
            "UIRoot/Controls/OpenButton": {"position": [-300, 250, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "operation": "otevreniPokladny", "anchor": "lower_right",
                    "width": 180, "height": 90, "color": rgb(0.55, 0.70, 0.98),
                    "text": "OPEN", "sprite": "Button"}}]},
            "UIRoot/Controls/PauseButton": {"position": [0, -24, 0], "components": [
                {"type": "Button", "fields": {
                    "target": PET, "operation": "pauza", "anchor": "upper_center",
                    "pivot": "upper_center", "width": 90, "height": 70,
                    "color": rgb(1, 1, 1, 0.9), "text": "II", "font_size": 34,
                    "sprite": "Button Round", "text_color": INK}}]},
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
            "skateTlacitka": [ui + "Controls/SkateButton", ui + "Controls/SkateOffButton"],
            "klipy": ["bark", "scratch", "coin", "pop", "jump", "bark"],
        }
        for lang in LANGS:
            assert all(self.sets[lang]), lang
            f["labely" + lang] = [ui + p for p in self.sets[lang]]
        return f


# Button operations of the pet controller that come with the game layer: a button naming an
# operation that its target lacks is refused, so without the game layer these buttons are inert.
GAME_OPERATIONS = {"skrabani", "otevreniPokladny", "doubleSkore", "showAdReward",
                   "nasednoutNaSkate", "sesednoutZeSkate"}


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


def level_template(game, render):
    """The pet with the level's interface: what every level shares."""
    ui = Ui()
    ov = ui.override()
    if not game:
        strip_game_operations(ov)
    if game:
        ov["Model"] = {"components": [{"type": "kockaskript",
                                       "fields": ui.controller_fields()}]}
    # The ad networks' objects the pet finds by tag when its level starts.
    ov[""] = {"children": [{"name": "AdNetworks", "children": menu_ads.network_objects(game)}]}
    if render:
        ov["Cameras/NormalCamera"] = {"rotation": [18, 0, 0], "components": [
            {"type": "Camera", "fields": {"field_of_view": 60, "depth": 1}}]}
        ov["Cameras/CloseCamera"] = {"rotation": [20, 180, 0], "components": [
            {"type": "Camera", "fields": {"field_of_view": 50, "depth": 2}}]}
    # A template file holds one object entry, without a comment of its own.
    return {"template": "pet", "override": ov}


def countdown_only(text):
    """Overrides for a level that shows one row, the countdown, and no other quest."""
    out = {"UIRoot/Quests/Panel": {"components": [
        {"type": "Sprite", "fields": {"height": panel_height(1)}}]},
        "UIRoot/Quests/Row0": {"components": [{"type": "Label", "fields": {"text": text}}]}}
    for r in range(1, 5):
        out["UIRoot/Quests/Row%d" % r] = {"active": False, "components": [
            {"type": "Label", "fields": {"text": ""}}]}
    return out
