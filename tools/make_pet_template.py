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
    c = col(i)
    shapes = [
        lambda: part("Cone", "cone", [0, 0.08, 0], [0.12, 0.16, 0.12], c),
        lambda: part("Crown", "cylinder", [0, 0.06, 0], [0.13, 0.12, 0.13], c,
                     children=[part("Brim", "cylinder", [0, -0.45, 0], [1.6, 0.1, 1.6], c)]),
        lambda: part("Beanie", "sphere", [0, 0.02, 0], [0.2, 0.13, 0.2], c,
                     children=[part("Bobble", "sphere", [0, 0.6, 0], [0.3, 0.45, 0.3], col(i + 5))]),
        lambda: part("Cap", "sphere", [0, 0.02, 0], [0.19, 0.1, 0.19], c,
                     children=[part("Peak", "box", [0, -0.1, 0.55], [0.8, 0.1, 0.6], c)]),
        lambda: part("Bow", "torus", [0, 0.03, 0], [0.14, 0.05, 0.14], c),
        lambda: part("Santa", "cone", [0, 0.09, -0.02], [0.13, 0.18, 0.13], col(0),
                     rot=[-15, 0, 0],
                     children=[part("Pompon", "sphere", [0, 0.55, 0], [0.35, 0.25, 0.35], col(8))]),
    ]
    if i == 0:
        return empty("Hat0")
    o = group("Hat%d" % i, [shapes[i % len(shapes)]()], (0, 0.12, 0))
    o["active"] = False
    return o


def glasses(i):
    if i == 0:
        return empty("Glasses0")
    c = col(i + 3)
    lens = "torus" if i % 3 else "cylinder"
    lx = 0.045
    items = [
        part("LensL", lens, [-lx, 0, 0], [0.04, 0.01, 0.04], c, rot=[90, 0, 0]),
        part("LensR", lens, [lx, 0, 0], [0.04, 0.01, 0.04], c, rot=[90, 0, 0]),
        part("Bridge", "box", [0, 0.005, 0], [0.03, 0.008, 0.008], c),
    ]
    o = group("Glasses%d" % i, items, (0, 0.03, 0.09))
    o["active"] = False
    return o


def flag(i):
    if i == 0:
        return empty("Flag0")
    c1, c2 = col(i), col(i * 5 + 2)
    cloth = group("Cloth", [
        part("Top", "box", [0, 0.02, 0], [0.01, 0.04, 0.12], c1),
        part("Bottom", "box", [0, -0.02, 0], [0.01, 0.04, 0.12], c2),
    ], (0, 0.12, -0.06))
    pole = part("Pole", "cylinder", [0, 0, 0], [0.012, 0.3, 0.012], col(9))
    o = group("Flag%d" % i, [pole, cloth], (0, 0.45, -0.16))
    o["active"] = False
    return o


def collar(i):
    if i == 0:
        return empty("Collar0")
    o = group("Collar%d" % i,
              [part("Band", "torus", [0, 0, 0], [0.1, 0.03, 0.1], col(i + 1), rot=[20, 0, 0])],
              (0, 0.34, 0.15))
    o["active"] = False
    return o


def pendant(i):
    if i == 0:
        return empty("Pendant0")
    shapes = ["sphere", "box", "cone", "cylinder", "torus"]
    o = group("Pendant%d" % i,
              [part("Charm", shapes[i % len(shapes)], [0, 0, 0], [0.035, 0.035, 0.02],
                    col(i + 7), rot=[90, 0, 0] if shapes[i % len(shapes)] == "torus" else None)],
              (0, 0.29, 0.2))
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
            "controlled": "../../..", "press_target": "../../../Model", "press_operation": "pohyb",
            "release_target": "../../../Model", "release_operation": "pohyb2"}}]},
        # Held: the charge grows every frame; let go: the jump.
        button("JumpButton", (-120, 120), 150, 150, [0.45, 0.8, 0.98, 1],
               hold_operation="zacatekSkok", release_operation="skok", text="JUMP",
               font_size=30),
        {"name": "JumpSlider", "position": [-120, 215, 0],
         "components": [{"type": "Slider", "fields": {
             "anchor": "lower_right", "width": 150, "height": 18, "interactive": False}}]},
        # Left of the jump button and its charge bar, clear of both.
        button("ScratchButton", (-300, 140), 180, 90, [0.98, 0.55, 0.3, 1], active=False,
               operation="skrabani", text="SCRATCH", font_size=26),
        button("OpenButton", (-300, 250), 180, 90, [0.55, 0.7, 0.98, 1], active=False,
               operation="otevreniPokladny", text="OPEN", font_size=26),
        button("PauseButton", (0, -24), 90, 70, [1, 1, 1, 0.85], anchor="upper_center",
               pivot="upper_center", operation="pauza", text="II", font_size=34),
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
                 "text": "PAUSED", "width": 400, "height": 60, "font_size": 44, "bold": True,
                 "color": [0.15, 0.12, 0.25, 1]}}]}
    panel = {"name": "Panel",
             "components": [{"type": "Sprite", "fields": {
                 "width": 420, "height": 360, "color": [1.0, 0.97, 0.88, 0.97]}}],
             "children": [title,
                          button("ResumeButton", (0, 0), "pauza", "RESUME", [0.45, 0.85, 0.45, 1]),
                          button("MenuButton", (0, -100), "tomenu", "MENU", [0.95, 0.8, 0.35, 1])]}
    shade = {"name": "Shade", "components": [{"type": "Sprite", "fields": {
        "anchor": "stretch", "width": 0, "height": 0, "color": [0, 0, 0, 0.5]}}]}
    return {"name": "PauseWindow", "active": False,
            "components": [{"type": "Canvas", "fields": {"screen_match_mode": "expand",
                                                         "sort_order": 1}}],
            "children": [shade, panel]}


def pet():
    return {
        "name": "Pet",
        "components": [{"type": "CharacterController", "fields": {
            "height": 0.5, "radius": 0.18, "center": [0, 0.25, 0], "slope_limit": 45,
            "step_offset": 0.1, "skin_width": 0.01}}],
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
