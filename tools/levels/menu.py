"""The main menu, "menu": a bright little stage with bunting and balloons, the puppy on it
(the pet's model posed by the menu's idle animations), confetti drifting behind, the music
player, and the interface (scenelib/menu_ui.py lists what each control index of `mainmenu` is)."""
import importlib.util

from scenelib import banner, menu_ads, menu_ui
from scenelib.level import Stage, lighting
from scenelib.shapes import GOLD, group, rgb, visual

FILE = "menu.json"

PET = "/MenuPet"
# The six idle parameters in the order the menu draws them, with the state each drives.
IDLES = [("menu_wriggle", "M_wriggle"), ("menu_idle1", "M_idle1"), ("menu_idle2", "M_idle2"),
         ("menu_picks", "M_picks"), ("menu_massage", "M_massage"), ("menu_play", "M_play")]
REST = "A_idle 0"
STAND = "Postavi"


def stage():
    peach, lilac = rgb(1.0, 0.80, 0.68), rgb(0.80, 0.70, 0.98)
    stripes = [visual("Stripe%d" % i, "box", [-9 + 1.5 * i, 3.5, -4.0], [1.5, 8, 0.1],
                      peach if i % 2 else lilac) for i in range(13)]
    colours = [rgb(0.98, 0.40, 0.40), rgb(0.99, 0.80, 0.25), rgb(0.40, 0.80, 0.45),
               rgb(0.35, 0.65, 0.98), rgb(0.85, 0.50, 0.95)]
    flags = [visual("Flag%d" % i, "cone", [-3.3 + 0.6 * i, 2.95 - 0.12 * abs(i - 5.5) ** 1.3,
                                           -3.2], [0.35, 0.4, 0.05], colours[i % 5],
                    rot=[0, 0, 180]) for i in range(12)]
    balloons = []
    for i, (x, y, z) in enumerate([(-2.6, 1.9, -2.2), (-2.2, 2.3, -2.6), (2.4, 2.1, -2.3),
                                   (2.9, 1.7, -2.0), (2.0, 2.6, -2.8)]):
        balloons.append(visual("Balloon%d" % i, "sphere", [x, y, z], [0.45, 0.55, 0.45],
                               colours[(i + 2) % 5]))
        balloons.append(visual("String%d" % i, "cylinder", [x, y - 0.75, z], [0.01, 1.0, 0.01],
                               rgb(0.95, 0.95, 0.95)))
    return [
        visual("Floor", "box", [0, -0.05, 0], [24, 0.1, 16], rgb(0.55, 0.85, 0.70)),
        group("Backdrop", stripes),
        visual("Stage", "cylinder", [0, 0.1, 0], [2.6, 0.2, 2.6], rgb(0.98, 0.55, 0.55)),
        visual("StageRim", "torus", [0, 0.2, 0], [2.7, 0.15, 2.7], GOLD),
        visual("Rug", "cylinder", [0, 0.21, 0], [1.6, 0.02, 1.6], rgb(1.0, 0.92, 0.55)),
        group("Bunting", flags),
        group("Balloons", balloons),
    ]


def confetti():
    """`partikly`: confetti drifting down behind the stage with a few sparkles twinkling among
    it. Five emitters side by side high up behind the pet (the pet stands in front, so the
    depth test keeps it clear) fill the back of the picture; each starts with a handful so the
    main screen never opens on an empty sky, then keeps a gentle trickle. Hiding the group
    clears them, showing it starts them again."""
    palette = [rgb(0.98, 0.40, 0.40), rgb(0.99, 0.85, 0.30), rgb(0.45, 0.85, 0.50),
               rgb(0.40, 0.70, 0.99), rgb(0.90, 0.55, 0.98), rgb(1.0, 1.0, 1.0)]
    drift = {"preset": "confetti", "rate": 1.2, "bursts": ["6"], "duration": 3600,
             "looping": True, "max_particles": 24, "emit_radius": 1.0, "lifetime": 8,
             "lifetime_variation": 0.35, "speed": 0.2, "speed_variation": 0.5, "spread": 180,
             "gravity": 0.06, "size_start": 0.22, "size_end": 0.18,
             "color_start": rgb(1, 1, 1, 1), "color_end": rgb(1, 1, 1, 0.4),
             "palette": palette}
    emitters = [{"name": "Drift%d" % i, "position": [x, 2.2, -2.6],
                 "components": [{"type": "ParticleSystem", "fields": dict(drift)}]}
                for i, x in enumerate([-3.6, -1.8, 0.0, 1.8, 3.6])]
    emitters.append({"name": "Sparkles", "position": [0.3, 2.4, -3.0], "components": [
        {"type": "ParticleSystem", "fields": {
            "preset": "sparkles", "rate": 8, "max_particles": 20, "emit_radius": 2.6,
            "lifetime": 1.6, "speed": 0.15, "size_start": 0.26, "size_end": 0.0}}]})
    return {"name": "Partikly", "children": emitters}


def pet_animator():
    """The menu's pet: a rest pose, the six idles the menu's parameters choose, standing up
    ("postavi") and the two sulks the wardrobe plays. Parts are the model's (Model/Head...)."""
    params = ["bool %s" % p for p, _ in IDLES] + ["bool postavi"]
    states = ['"%s" loop length=2.4' % REST] + ["%s loop length=%s" % (s, l) for (_, s), l in
                                                 zip(IDLES, ["1.2", "3", "2", "1.6", "2.4", "1"])]
    states += ["%s loop length=1.6" % STAND, "A_cry length=1.4", "B_cry length=1.4"]
    # Between the idle poses, straight from one to the next; standing up wins over the idle.
    poses = [REST] + [s for _, s in IDLES] + [STAND]
    conds = {s: "%s and !postavi" % p for p, s in IDLES}
    conds[STAND] = "postavi"
    transitions = []
    for a in poses:
        for b in [STAND] + [s for _, s in IDLES]:
            if a != b:
                transitions.append('%s -> %s when %s' % (_q(a), b, conds[b]))
        if a != REST:
            back = "!postavi" if a == STAND else "!" + dict((s, p) for p, s in IDLES)[a]
            transitions.append('%s -> "%s" when %s' % (a, REST, back))
    transitions += ['A_cry -> "%s" on end' % REST, 'B_cry -> "%s" on end' % REST]
    M = "Model"
    H, T = M + "/Head", M + "/Tail"
    FL, FR, BL, BR = (M + "/Leg" + n for n in ("FL", "FR", "BL", "BR"))

    def ears(state, axis, amount, extra="", out=True):
        # Mirrored on z so both flap apart; alike on x.
        return ["%s %s/EarL rotate %s %g %s" % (state, H, axis, -amount if out else amount, extra),
                "%s %s/EarR rotate %s %g %s" % (state, H, axis, amount, extra)]

    def blink(state, extra=""):
        # The lids come out of the skull over the eyes at the swing's peak.
        return ["%s %s/Lid%s move z 0.095 %s" % (state, H, side, extra) for side in "LR"]

    rest = '"%s"' % REST
    rules = [
        rest + " %s rotate z 22 cycles=3" % T, rest + " %s rotate x 4" % H,
        rest + " %s move y 0.006" % M, rest + " %s rotate z 5 phase=0.25" % H,
        *blink(rest), rest + " %s/EarL rotate z -9 cycles=2 phase=0.6" % H,
        "M_wriggle %s rotate z 9 cycles=2" % M, "M_wriggle %s rotate z 40 cycles=4" % T,
        "M_wriggle %s rotate z -12 cycles=2" % H, *ears("M_wriggle", "z", 14, "cycles=2"),
        "M_idle1 %s rotate y 30" % H, "M_idle1 %s rotate z 18 cycles=2" % T,
        "M_idle1 %s rotate x -6 cycles=2" % H, *blink("M_idle1", "cycles=2"),
        *ears("M_idle1", "x", 12, "cycles=2", out=False),
        "M_idle2 %s rotate z 14 cycles=2" % H, "M_idle2 %s rotate z 30 cycles=3" % T,
        *ears("M_idle2", "z", 10, "cycles=2 phase=0.25"), *blink("M_idle2"),
        "M_picks %s rotate x 26 hold" % H, "M_picks %s rotate x -45 cycles=4" % FR,
        "M_picks %s rotate z 20 cycles=2" % T, *ears("M_picks", "x", 20, "hold", out=False),
        "M_massage %s rotate z 18 hold" % M, "M_massage %s rotate x 30 cycles=2" % FL,
        "M_massage %s rotate x 30 cycles=2 phase=0.5" % BL, "M_massage %s rotate z -10" % H,
        *ears("M_massage", "z", 16, "cycles=2"),
        "M_play %s move y 0.05 cycles=2" % M, "M_play %s rotate x -30 cycles=2" % FL,
        "M_play %s rotate x -30 cycles=2 phase=0.5" % FR, "M_play %s rotate z 45 cycles=4" % T,
        "M_play %s rotate x -8 cycles=2" % M, *ears("M_play", "z", 24, "cycles=2"),
        "%s %s rotate x -38 hold" % (STAND, M), "%s %s move y 0.04 hold" % (STAND, M),
        "%s %s rotate x 30 hold" % (STAND, BL), "%s %s rotate x 30 hold" % (STAND, BR),
        "%s %s rotate x -70 cycles=2" % (STAND, FL), "%s %s rotate x -50 hold" % (STAND, FR),
        "%s %s rotate x 25 hold" % (STAND, H), "%s %s rotate z 35 cycles=3" % (STAND, T),
        *ears(STAND, "z", 12, "cycles=2"), *blink(STAND),
        # The sulks: head and tail down, ears drooping close to the head.
        "A_cry %s rotate x 24 hold" % H, "A_cry %s rotate y 12 cycles=3" % H,
        "A_cry %s rotate x 35 hold" % T, *ears("A_cry", "z", -14, "hold"),
        "B_cry %s rotate y 28 cycles=4" % H, "B_cry %s move y -0.03 hold" % M,
        "B_cry %s rotate x 30 hold" % T, *ears("B_cry", "z", -12, "hold"),
        *ears("B_cry", "x", 10, "cycles=4", out=False),
    ]
    return [{"type": "Animator", "fields": {"parameters": params, "states": states,
                                            "transitions": transitions}},
            {"type": "ProceduralPose", "fields": {"rules": rules}}]


def _q(state):
    return '"%s"' % state if " " in state else state


def pet():
    return {"name": "MenuPet", "position": [-0.5, 0.22, 0.3], "rotation": [0, -18, 0],
            "scale": [2.2, 2.2, 2.2], "components": pet_animator(),
            "children": [{"template": "pet_model"}]}


def menu_object(fields, game):
    comps = []
    if game:
        # The store flavour is the build's (BH_STORE), so the scene leaves `amazon` alone. The
        # same dict, not a copy: the wardrobe adds its references to it after this.
        comps.append({"type": "mainmenu", "fields": fields})
    return {"name": "Menu", "components": comps}


def music_player(game):
    from scenelib import music  # here, so the player's entry stays one piece of this page
    comps = [{"type": "AudioSource"}]
    if game:
        comps.append({"type": "MusicPlayer", "fields": music.player_fields()})
    return {"name": "MusicPlayer", "components": comps}


def camera():
    return {"name": "MenuCamera", "position": [0, 1.55, 4.6], "rotation": [11, 180, 0],
            "components": [{"type": "Camera", "fields": {
                "field_of_view": 42, "clear_color": rgb(0.70, 0.86, 1.0)}}]}


def objects(game, render):
    ui = menu_ui.canvas()
    banner.add_to(ui, game)
    out = stage() + [confetti(), pet(), music_player(game), menu_ads.ads_object(game), ui]
    fields = menu_ui.collect([ui])
    fields.update({
        "kocka": PET + "/Model", "textury": ["pet_coat_%d" % i for i in range(9)],
        "kockaAnimator": PET, "kockaAnimPostavi": PET, "partikly": "/Partikly",
    })
    menu = menu_object(fields, game)
    out.insert(0, menu)
    wardrobe = _wardrobe()
    if wardrobe:
        wardrobe.add_to({"objects": out, "ui": ui, "menu": menu, "fields": fields,
                         "game": game, "render": render})
    if not game:
        for o in out:
            menu_ui.strip_game(o)
    if render:
        light = lighting([50, 150, 0], rgb(0.95, 0.92, 1.0), rgb(0.60, 0.55, 0.50))
        light[1]["components"][0]["fields"]["ambient_intensity"] = 0.8  # colours, not glare
        out += [wardrobe.camera_rig(camera()) if wardrobe else camera()] + light
    return out


def _wardrobe():
    """The wardrobe's pieces of the scene, once they are written."""
    if importlib.util.find_spec("scenelib.wardrobe") is None:
        return None
    return importlib.import_module("scenelib.wardrobe")


def level():
    return Stage("The main menu: the puppy on a stage, the coins, the options, the languages "
                 "and the level window; tools/scenelib/menu_ui.py lists the menu's controls "
                 "by index.", objects)
