#!/usr/bin/env python3
"""Writes scenes/templates/pet_model.json, the puppy's model built from primitives with its
wardrobe (9 coats, 18 hats, 34 glasses, 28 flags, 26 collars, 17 pendants) and nothing that
plays a level, and scenes/templates/pet.json, the level's puppy: that model with its controller,
animations, colliders, controls and cameras. The menu's stage shows the bare model. Run it after
changing the pet's look; the JSON it writes is what the game loads."""
import json
import os

# Cheerful colours the accessories cycle through (r, g, b).
PALETTE = [
    (0.95, 0.30, 0.30), (0.98, 0.62, 0.20), (0.99, 0.85, 0.25), (0.45, 0.80, 0.35),
    (0.25, 0.70, 0.85), (0.35, 0.45, 0.90), (0.70, 0.40, 0.85), (0.95, 0.50, 0.75),
    (0.95, 0.95, 0.95), (0.20, 0.20, 0.22), (0.60, 0.40, 0.25), (0.85, 0.75, 0.55),
]


def col(i, a=1.0):
    r, g, b = PALETTE[i % len(PALETTE)]
    return [r, g, b, a]


def part(name, mesh, pos, scale, color, rot=None, share=None, children=None, active=True):
    rend = {"mesh": mesh, "color": color}
    if share:
        rend["material_from"] = share
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": rend}]}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def group(name, items, pos=(0, 0, 0)):
    return {"name": name, "position": list(pos), "children": items}


def empty(name, active=False):
    return {"name": name, "active": active}


# ---- Accessories ------------------------------------------------------------------------------
# Index 0 of every kind is "nothing worn", the free entry a fresh profile wears: an empty
# object keeps the other indexes equal to the numbers the profile stores.

def hat(i):
    """Seventeen hats, each its own shape, sitting on the crown of the head (the group's
    origin is the top of the skull)."""
    if i == 0:
        return empty("Hat0")
    c, c2, gold, black, white = col(i), col(i + 6), col(2), col(9), col(8)
    P = part
    shapes = {
        1: lambda: [P("Cone", "cone", [0, 0.08, 0], [0.11, 0.16, 0.11], c),
                    P("Pompon", "sphere", [0, 0.17, 0], [0.04, 0.04, 0.04], white)],
        2: lambda: [P("Brim", "cylinder", [0, 0.004, 0], [0.2, 0.008, 0.2], black),
                    P("Crown", "cylinder", [0, 0.07, 0], [0.12, 0.13, 0.12], black),
                    P("Band", "cylinder", [0, 0.025, 0], [0.125, 0.025, 0.125], c)],
        3: lambda: [P("Beanie", "sphere", [0, 0.01, 0], [0.2, 0.12, 0.2], c),
                    P("Bobble", "sphere", [0, 0.07, 0], [0.06, 0.06, 0.06], c2)],
        4: lambda: [P("Cap", "sphere", [0, 0.0, 0], [0.19, 0.1, 0.19], c),
                    P("Peak", "box", [0, -0.005, 0.1], [0.15, 0.01, 0.1], c)],
        5: lambda: [P("Knot", "sphere", [0, 0.02, 0.02], [0.04, 0.04, 0.04], c),
                    P("LoopL", "sphere", [-0.05, 0.025, 0.02], [0.07, 0.05, 0.03], c),
                    P("LoopR", "sphere", [0.05, 0.025, 0.02], [0.07, 0.05, 0.03], c)],
        6: lambda: [P("Santa", "cone", [0, 0.08, -0.02], [0.13, 0.17, 0.13], col(0),
                      rot=[-20, 0, 0]),
                    P("Fur", "torus", [0, 0.0, 0], [0.15, 0.04, 0.15], white),
                    P("Pompon", "sphere", [0, 0.15, -0.06], [0.045, 0.045, 0.045], white)],
        7: lambda: [P("Ring", "cylinder", [0, 0.02, 0], [0.13, 0.04, 0.13], gold)] +
                   [P("Spike%d" % k, "cone", [0.055 * dx, 0.06, 0.055 * dz], [0.03, 0.05, 0.03],
                      gold) for k, (dx, dz) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))],
        8: lambda: [P("Brim", "cylinder", [0, 0.005, 0], [0.3, 0.01, 0.24], col(10)),
                    P("Crown", "sphere", [0, 0.04, 0], [0.13, 0.1, 0.13], col(10)),
                    P("Band", "cylinder", [0, 0.015, 0], [0.135, 0.015, 0.135], c)],
        9: lambda: [P("Tube", "cylinder", [0, 0.06, 0], [0.12, 0.12, 0.12], white),
                    P("Puff", "sphere", [0, 0.14, 0], [0.17, 0.09, 0.17], white)],
        10: lambda: [P("Brim", "cylinder", [0, 0.005, 0], [0.28, 0.01, 0.28], col(6)),
                     P("Cone", "cone", [0, 0.12, -0.02], [0.12, 0.24, 0.12], col(6),
                       rot=[-12, 0, 0]),
                     P("Band", "cylinder", [0, 0.02, 0], [0.11, 0.02, 0.11], gold)],
        11: lambda: [P("Dome", "sphere", [0, 0.0, 0], [0.19, 0.1, 0.19], c),
                     P("Stick", "cylinder", [0, 0.06, 0], [0.01, 0.05, 0.01], black),
                     P("BladeA", "box", [0, 0.085, 0], [0.18, 0.006, 0.035], c2),
                     P("BladeB", "box", [0, 0.085, 0], [0.035, 0.006, 0.18], c2)],
        12: lambda: [P("Heart", "sphere", [0.05, 0.02, 0], [0.04, 0.04, 0.04], gold)] +
                    [P("Petal%d" % k, "sphere", [0.05 + 0.04 * dx, 0.02, 0.04 * dz],
                       [0.045, 0.025, 0.045], c)
                     for k, (dx, dz) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))],
        13: lambda: [P("Helmet", "sphere", [0, 0.0, 0], [0.2, 0.12, 0.2], col(11)),
                     P("HornL", "cone", [-0.1, 0.05, 0], [0.04, 0.1, 0.04], white,
                       rot=[0, 0, 45]),
                     P("HornR", "cone", [0.1, 0.05, 0], [0.04, 0.1, 0.04], white,
                       rot=[0, 0, -45])],
        14: lambda: [P("Dome", "sphere", [0, 0.03, 0], [0.14, 0.1, 0.14], col(10)),
                     P("Brim", "cylinder", [0, 0.0, 0], [0.19, 0.008, 0.19], col(10))],
        15: lambda: [P("Cap", "cylinder", [0, 0.02, 0], [0.13, 0.04, 0.13], black),
                     P("Board", "box", [0, 0.045, 0], [0.22, 0.01, 0.22], black,
                       rot=[0, 45, 0]),
                     P("Tassel", "cylinder", [0.08, 0.02, 0.0], [0.01, 0.06, 0.01], gold)],
        16: lambda: [P("Band", "torus", [0, 0.0, 0], [0.17, 0.04, 0.17], c)] +
                    [P("Feeler%s" % n, "cylinder", [x, 0.05, 0], [0.008, 0.1, 0.008], black,
                       children=[P("Ball", "sphere", [0, 0.55, 0], [3.5, 0.35, 3.5], c2)])
                     for n, x in (("L", -0.04), ("R", 0.04))],
        17: lambda: [P("Halo", "torus", [0, 0.07, 0], [0.16, 0.03, 0.16], gold)],
    }
    o = group("Hat%d" % i, shapes[i]())
    o["active"] = False
    return o


# Glasses, collars, flags and pendants are a style crossed with a colour: entry n takes style
# (n - 1) % STYLES and colour (n - 1) // STYLES, so no two entries of a kind look the same.
def styled(i, styles):
    return (i - 1) % styles, col((i - 1) // styles)


def glasses(i):
    """Thirty-three pairs in front of the eyes: round wire, square frames, dark shades and a
    one-piece visor, each in its colour."""
    if i == 0:
        return empty("Glasses0")
    style, c = styled(i, 4)
    lx, dark = 0.045, col(9, 0.9)
    if style == 0:
        items = [part("Lens" + n, "torus", [x, 0, 0], [0.045, 0.012, 0.045], c, rot=[90, 0, 0])
                 for n, x in (("L", -lx), ("R", lx))]
    elif style == 1:
        items = [part("Lens" + n, "box", [x, 0, 0], [0.05, 0.04, 0.01], c)
                 for n, x in (("L", -lx), ("R", lx))]
    elif style == 2:
        items = [part("Lens" + n, "cylinder", [x, 0, 0], [0.05, 0.01, 0.04], dark, rot=[90, 0, 0])
                 for n, x in (("L", -lx), ("R", lx))]
        items.append(part("Top", "box", [0, 0.022, 0], [0.15, 0.01, 0.012], c))
    else:
        items = [part("Visor", "box", [0, 0, 0.005], [0.16, 0.035, 0.012], c),
                 part("Shine", "box", [-0.04, 0.006, 0.012], [0.03, 0.008, 0.004], col(8))]
    items.append(part("Bridge", "box", [0, 0.005, 0], [0.03, 0.008, 0.008], c))
    o = group("Glasses%d" % i, items)
    o["active"] = False
    return o


def flag(i):
    """Twenty-seven flags on a pole on the pet's back: two or three stripes either way, or a
    cross, in their colour pairs."""
    if i == 0:
        return empty("Flag0")
    style, c1 = styled(i, 4)
    c2 = col((i - 1) // 4 + 5)
    if style == 0:  # two stripes, one above the other
        cloth = [part("Top", "box", [0, 0.02, 0], [0.01, 0.04, 0.12], c1),
                 part("Bottom", "box", [0, -0.02, 0], [0.01, 0.04, 0.12], c2)]
    elif style == 1:  # three stripes along the pole
        cloth = [part("Near", "box", [0, 0, 0.04], [0.01, 0.08, 0.04], c1),
                 part("Middle", "box", [0, 0, 0], [0.01, 0.08, 0.04], col(8)),
                 part("Far", "box", [0, 0, -0.04], [0.01, 0.08, 0.04], c2)]
    elif style == 2:  # three stripes across
        cloth = [part("Top", "box", [0, 0.027, 0], [0.01, 0.027, 0.12], c1),
                 part("Middle", "box", [0, 0, 0], [0.01, 0.027, 0.12], c2),
                 part("Bottom", "box", [0, -0.027, 0], [0.01, 0.027, 0.12], c1)]
    else:  # a cross on a field
        cloth = [part("Field", "box", [0, 0, 0], [0.01, 0.08, 0.12], c1),
                 part("Across", "box", [0.002, 0, 0], [0.012, 0.016, 0.12], c2),
                 part("Down", "box", [0.002, 0, 0.02], [0.012, 0.08, 0.016], c2)]
    o = group("Flag%d" % i, [part("Pole", "cylinder", [0, 0, 0], [0.012, 0.3, 0.012], col(9)),
                             group("Cloth", cloth, (0, 0.1, -0.065))], (0, 0.45, -0.16))
    o["active"] = False
    return o


def collar(i):
    """Twenty-five collars round the neck: plain, studded, doubled or spiked, each in its
    colour."""
    if i == 0:
        return empty("Collar0")
    style, c = styled(i, 4)
    band_rot = [20, 0, 0]
    items = [part("Band", "torus", [0, 0, 0], [0.11, 0.03, 0.11], c, rot=band_rot)]
    if style == 1:
        items += [part("Stud%d" % k, "sphere", [x, 0.004, z], [0.016, 0.016, 0.016], col(2))
                  for k, (x, z) in enumerate(((-0.052, 0.0), (0.052, 0.0), (-0.035, 0.035),
                                              (0.035, 0.035), (0.0, 0.05)))]
    elif style == 2:
        items.append(part("Second", "torus", [0, -0.018, 0.006], [0.1, 0.02, 0.1], col(8),
                          rot=band_rot))
    elif style == 3:
        items += [part("Spike%d" % k, "cone", [x, 0.004, z], [0.014, 0.03, 0.014], col(8),
                       rot=[90, 0, 0])
                  for k, (x, z) in enumerate(((-0.03, 0.045), (0.0, 0.052), (0.03, 0.045)))]
    o = group("Collar%d" % i, items, (0, 0.34, 0.15))
    o["active"] = False
    return o


def pendant(i):
    """Sixteen charms hanging at the front of the collar: a round tag, a bone, a bell and a
    star, each in its colour."""
    if i == 0:
        return empty("Pendant0")
    style, c = styled(i, 4)
    if style == 0:
        items = [part("Tag", "cylinder", [0, 0, 0], [0.04, 0.008, 0.04], c, rot=[90, 0, 0])]
    elif style == 1:
        items = [part("Shaft", "cylinder", [0, 0, 0], [0.012, 0.05, 0.012], c, rot=[0, 0, 90])]
        items += [part("Knob%d" % k, "sphere", [x, y, 0], [0.016, 0.016, 0.016], c)
                  for k, (x, y) in enumerate(((-0.025, 0.007), (-0.025, -0.007),
                                              (0.025, 0.007), (0.025, -0.007)))]
    elif style == 2:
        items = [part("Bell", "cone", [0, 0, 0], [0.04, 0.04, 0.04], c),
                 part("Clapper", "sphere", [0, -0.02, 0], [0.014, 0.014, 0.014], col(9))]
    else:
        items = [part("Arm%d" % k, "box", [0, 0, 0], [0.05, 0.014, 0.008], c, rot=[0, 0, a])
                 for k, a in enumerate((0, 60, 120))]
    items.append(part("Ring", "torus", [0, 0.028, 0], [0.014, 0.005, 0.014], col(2),
                      rot=[90, 0, 0]))
    o = group("Pendant%d" % i, items, (0, 0.29, 0.2))
    o["active"] = False
    return o


COUNTS = {"Hats": 18, "Glasses": 34, "Flags": 28, "Collars": 26, "Pendants": 17}
MAKERS = {"Hats": hat, "Glasses": glasses, "Flags": flag, "Collars": collar, "Pendants": pendant}
ITEM = {"Hats": "Hat", "Glasses": "Glasses", "Flags": "Flag", "Collars": "Collar",
        "Pendants": "Pendant"}


def wardrobe_group(kind, parent_pos=(0, 0, 0)):
    return group(kind, [MAKERS[kind](i) for i in range(COUNTS[kind])], parent_pos)


def refs(kind, prefix):
    return ["%s%s/%s%d" % (prefix, kind, ITEM[kind], i) for i in range(COUNTS[kind])]


# ---- The puppy -----------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]  # the coat texture gives the colour


def model_template():
    """The model alone: the body's renderer wearing the coat, the head, legs and tail, and the
    wardrobe groups; part names are what animations and the wardrobe lists address."""
    white = WHITE
    # The body is the model's own renderer; the head, legs and tail wear its coat.
    head = part("Head", "sphere", [0, 0.42, 0.2], [0.2, 0.19, 0.2], white, share="..",
                children=[
                    part("Snout", "sphere", [0, -0.12, 0.45], [0.5, 0.4, 0.5], white,
                         share="../.."),
                    part("Nose", "sphere", [0, -0.05, 0.7], [0.16, 0.12, 0.12], col(9)),
                    part("EyeL", "sphere", [-0.22, 0.12, 0.42], [0.12, 0.14, 0.08], col(9)),
                    part("EyeR", "sphere", [0.22, 0.12, 0.42], [0.12, 0.14, 0.08], col(9)),
                    part("EarL", "box", [-0.42, 0.1, -0.05], [0.12, 0.5, 0.3], col(10),
                         rot=[0, 0, 20]),
                    part("EarR", "box", [0.42, 0.1, -0.05], [0.12, 0.5, 0.3], col(10),
                         rot=[0, 0, -20]),
                ])
    legs = [part("Leg" + n, "cylinder", [x, 0.08, z], [0.075, 0.17, 0.075], white, share="..")
            for n, x, z in (("FL", -0.07, 0.13), ("FR", 0.07, 0.13),
                            ("BL", -0.07, -0.13), ("BR", 0.07, -0.13))]
    tail = part("Tail", "capsule", [0, 0.34, -0.25], [0.08, 0.18, 0.08], white, share="..",
                rot=[-50, 0, 0])
    # Accessories scale with nothing: they hang off unscaled groups of the model.
    hats = wardrobe_group("Hats", (0, 0.52, 0.2))
    eyewear = wardrobe_group("Glasses", (0, 0.45, 0.29))
    for g in hats["children"] + eyewear["children"]:
        g["position"] = [0, 0, 0]
    return {
        "name": "Model",
        "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "capsule", "color": white, "main_texture": "pet_coat_0",
            "mesh_offset": [0, 0.26, 0], "mesh_scale": [0.44, 0.5, 0.42],
            "mesh_rotation": [90, 0, 0]}}],
        "children": [head] + legs + [tail, hats, eyewear, wardrobe_group("Flags"),
                                     wardrobe_group("Collars"), wardrobe_group("Pendants")],
    }


def model():
    """The level's puppy: the model with its controller, animations, sound and colliders."""
    states = [
        "A_idle loop length=2", "A_run loop length=0.6", "A_jump_start length=0.25",
        "A_jump_idle loop length=0.6", "A_eat loop length=1", "D_chodai loop length=1.2",
        "HRANI loop length=1.2",
    ]
    transitions = [
        "A_idle -> A_run when pohyb",
        "A_run -> A_idle when !pohyb",
        "A_jump_start -> A_jump_idle on end",
        "A_jump_start -> A_idle when !skok",
        "A_jump_idle -> A_run when JumpDown and !skok and pohyb",
        "A_jump_idle -> A_idle when JumpDown and !skok",
    ]
    parameters = ["bool skok", "bool JumpDown", "bool pohyb"]
    # Diagonal legs swing together at a trot; the tail wags, the head bobs.
    poses = [
        "A_run LegFL rotate x 35", "A_run LegBR rotate x 35",
        "A_run LegFR rotate x 35 phase=0.5", "A_run LegBL rotate x 35 phase=0.5",
        "A_run Tail rotate y 25 cycles=2", "A_run Head move y 0.015 cycles=2",
        "A_idle Tail rotate y 20 cycles=3", "A_idle Head rotate x 3",
        "A_jump_start LegFL rotate x -20 ramp", "A_jump_start LegFR rotate x -20 ramp",
        "A_jump_start LegBL rotate x 25 ramp", "A_jump_start LegBR rotate x 25 ramp",
        "A_jump_start Head move y -0.03 ramp",
        "A_jump_idle LegFL rotate x -45 hold", "A_jump_idle LegFR rotate x -45 hold",
        "A_jump_idle LegBL rotate x 45 hold", "A_jump_idle LegBR rotate x 45 hold",
        "A_jump_idle Tail rotate x -25 hold",
        "A_eat Head rotate x 28 hold", "A_eat Head move y -0.06 hold",
        "A_eat LegFL rotate x 20 cycles=2", "A_eat LegFR rotate x 20 cycles=2 phase=0.5",
        "A_eat Tail rotate y 30 cycles=4",
        "D_chodai LegFL rotate x 25", "D_chodai LegFR rotate x 25 phase=0.5",
        "D_chodai Head rotate z 12", "HRANI Head rotate z 15 cycles=2",
        "HRANI Tail rotate y 35 cycles=3", "HRANI LegFL rotate x -30 cycles=2",
    ]

    ui = "../UIRoot/"
    k = {
        "joystick": ui + "Controls/Joystick",
        "skokSlider": ui + "Controls/JumpSlider",
        "controls": ui + "Controls",
        "ovladani": [ui + "Controls/ScratchButton", ui + "Controls/Joystick",
                     ui + "Controls/JumpButton", ui + "Controls/OpenButton"],
        "kamery": ["../Cameras/NormalCamera", "../Cameras/CloseCamera"],
        "pauseObj": [ui + "PauseWindow", ui + "Controls/PauseButton"],
        "textury": ["pet_coat_%d" % i for i in range(9)],
        "noveTextury": ["pet2_coat_%d" % i for i in range(9)],
        "TexturyOblecky": ["pet2_clothes_%d" % i for i in range(6)],
        "TexturyPonozky": ["pet2_socks_%d" % i for i in range(6)],
        "Cepice": refs("Hats", ""),
        "brejle": refs("Glasses", ""),
        "Vlajky": refs("Flags", ""),
        "obojky": refs("Collars", ""),
        "privesky": refs("Pendants", ""),
        "parentObj": "..",
        "kocka": "..",
        "UIRoot": "../UIRoot",
        "skateObjekty": ["Skateboard", None],
        # 0 catch and kill, 1 scratching, 2 score doubling, 3 and 4 opening, 5 chicken.
        "klipy": ["bark", "scratch", "coin", "pop", "crash", "bark"],
        # A half-metre puppy: an uncharged jump clears a chair seat (0.9 m), a full one a
        # table top or a low shelf (2.4 m), in 0.4 to 0.7 s of air.
        "gravity": 30,
    }

    return {
        "template": "pet_model", "tag": "Player", "layer": 8,
        "components": [
            {"type": "kockaskript", "fields": k},
            {"type": "Animator", "fields": {"states": states, "transitions": transitions,
                                            "parameters": parameters}},
            {"type": "ProceduralPose", "fields": {"rules": poses}},
            {"type": "AudioSource"},
            {"type": "SphereCollider", "fields": {"radius": 0.3, "center": [0, 0.25, 0.05],
                                                  "is_trigger": True}},
            # Solid and a little longer than the controller's capsule: the pet's nose and tail
            # bump into things first, so a kinematic push knocks them over and the bump
            # reaches the pet's script on this object.
            {"type": "BoxCollider", "fields": {"size": [0.3, 0.34, 0.64],
                                               "center": [0, 0.27, 0.03]}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        ],
        # After the model's own parts, as the rides look for it by name.
        "children": [part("Skateboard", "box", [0, 0.03, 0], [0.18, 0.03, 0.5], col(4),
                          active=False)],
    }


def ui_root():
    model = "../../../Model"  # from a control: Controls, UIRoot, Pet, then the model

    def button(name, pos, w, h, color, active=True, **fields):
        f = {"target": model, "anchor": fields.pop("anchor", "lower_right"), "width": w,
             "height": h, "color": color}
        f.update(fields)
        o = {"name": name, "position": [pos[0], pos[1], 0],
             "components": [{"type": "Button", "fields": f}]}
        if not active:
            o["active"] = False
        return o

    controls = group("Controls", [
        {"name": "Joystick", "position": [160, 160, 0],
         "components": [{"type": "Joystick", "fields": {
            "anchor": "lower_left", "width": 220, "height": 220,
            "base_sprite": "Stick Base", "knob_sprite": "Stick Knob",
            "base_color": [1, 1, 1, 0.75], "knob_color": [1, 1, 1, 0.95],
            "controlled": "../../..", "press_target": "../../../Model", "press_operation": "pohyb",
            "release_target": "../../../Model", "release_operation": "pohyb2"}}]},
        # Held: the charge grows every frame; let go: the jump.
        button("JumpButton", (-120, 120), 150, 150, [0.45, 0.8, 0.98, 1],
               hold_operation="zacatekSkok", release_operation="skok", text="JUMP",
               font_size=30, sprite="Button Round", font="title"),
        {"name": "JumpSlider", "position": [-120, 215, 0],
         "components": [{"type": "Slider", "fields": {
             "anchor": "lower_right", "width": 150, "height": 18, "interactive": False}}]},
        # Left of the jump button and its charge bar, clear of both.
        button("ScratchButton", (-300, 140), 180, 90, [0.98, 0.55, 0.3, 1], active=False,
               operation="skrabani", text="SCRATCH", font_size=26, sprite="Button"),
        button("OpenButton", (-300, 250), 180, 90, [0.55, 0.7, 0.98, 1], active=False,
               operation="otevreniPokladny", text="OPEN", font_size=26, sprite="Button"),
        button("PauseButton", (0, -24), 90, 70, [1, 1, 1, 0.85], anchor="upper_center",
               pivot="upper_center", operation="pauza", text="II", font_size=34,
               sprite="Button Round", text_color=[0.15, 0.12, 0.25, 1]),
    ])
    root = group("UIRoot", [controls, pause_window()])
    root["components"] = [EXPANDING_CANVAS]
    return root


# The interface is laid out on 1280 x 720 and always shows all of it: a screen of another shape
# only adds room between the pieces hung on its edges, so none runs off or into another.
EXPANDING_CANVAS = {"type": "Canvas", "fields": {"screen_match_mode": "expand"}}


def pause_window():
    """The window the pause button opens: resume (the pause again) and back to the menu.
    Levels replace the captions with their ten languages. Its own canvas draws it over
    whatever a level adds to the interface after it."""
    model = "../../../../Model"  # from a button: Panel, PauseWindow, UIRoot, Pet

    def button(name, pos, op, text, color):
        return {"name": name, "position": [pos[0], pos[1], 0],
                "components": [{"type": "Button", "fields": {
                    "target": model, "operation": op, "width": 260, "height": 70,
                    "sprite": "Button", "color": color, "text": text, "font_size": 26}}]}

    title = {"name": "Title", "position": [0, 120, 0],
             "components": [{"type": "Label", "fields": {
                 "text": "PAUSED", "width": 400, "height": 60, "font_size": 44, "font": "title",
                 "color": [0.15, 0.12, 0.25, 1]}}]}
    panel = {"name": "Panel",
             "components": [{"type": "Sprite", "fields": {
                 "width": 420, "height": 360, "color": [1.0, 0.97, 0.88, 1], "sprite": "Panel"}}],
             "children": [title,
                          button("ResumeButton", (0, 0), "pauza", "RESUME", [0.45, 0.85, 0.45, 1]),
                          button("MenuButton", (0, -100), "tomenu", "MENU", [0.95, 0.8, 0.35, 1])]}
    shade = {"name": "Shade", "components": [{"type": "Sprite", "fields": {
        "anchor": "stretch", "width": 0, "height": 0, "color": [0, 0, 0, 0.5]}}]}
    return {"name": "PauseWindow", "active": False,
            "components": [{"type": "Canvas", "fields": {"screen_match_mode": "expand",
                                                         "sort_order": 1}}],
            "children": [shade, panel]}


# The garden's slides carry the whole pet down by root motion (through its controller, so it
# keeps to the chute): metres per second along its own axes, degrees per second of turn. Each
# runs as long as the pet controller keeps it (4, 3, 4 and 2 s) and ends standing.
SLIDES = [
    "Zluta_skluzavka length=4 velocity=0,-0.6,1.6",          # straight, 6.4 m, 2.4 m down
    "Modra_skluzavka length=3 velocity=0,-0.7,1.8 turn=30",   # a right-hand quarter turn
    "Oranzova_skluzavka length=4 velocity=0,-0.6,1.5 turn=-22.5",  # a left-hand quarter turn
    "Zelena_skluzavka length=2 velocity=0,-0.8,2",           # the short one, 4 m
]


def slide_animator():
    names = [s.split()[0] for s in SLIDES]
    return {"type": "Animator", "fields": {
        "states": ["Stoji loop length=1"] + SLIDES,
        "transitions": ["%s -> Stoji on end" % n for n in names]}}


def pet():
    return {
        "name": "Pet",
        "components": [{"type": "CharacterController", "fields": {
            "height": 0.5, "radius": 0.18, "center": [0, 0.25, 0], "slope_limit": 45,
            "step_offset": 0.1, "skin_width": 0.01}}, slide_animator()],
        "children": [model(), ui_root(),
                     # Both ride with the pet: the normal one behind and above it, the
                     # close-up one in front, looking back at its face. The normal one slides
                     # in over the pet when a wall or furniture is in between.
                     group("Cameras", [
                         {"name": "NormalCamera", "position": [0, 1.3, -2.1],
                          "rotation": [22, 0, 0],
                          "components": [{"type": "Camera", "fields": {
                              "field_of_view": 55, "depth": 1}},
                              {"type": "CameraCollision", "fields": {
                                  "target": [0, 0.35, 0], "pivot": [0, 1.0, 0]}}]},
                         {"name": "CloseCamera", "position": [0, 0.55, 1.0],
                          "rotation": [12, 180, 0], "active": False,
                          "components": [{"type": "Camera", "fields": {
                              "field_of_view": 50, "depth": 2}}]}])],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "scenes", "templates")
    os.makedirs(folder, exist_ok=True)
    for name, data in (("pet_model.json", model_template()), ("pet.json", pet())):
        out = os.path.join(folder, name)
        with open(out, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()
