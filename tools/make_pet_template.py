#!/usr/bin/env python3
"""Writes scenes/templates/pet_model.json, the puppy's model built from primitives with its
wardrobe (9 coats, 18 hats, 34 glasses, 28 flags, 26 collars, 17 pendants) and nothing that
plays a level, and scenes/templates/pet.json, the level's puppy: that model with its controller,
animations, colliders, controls and cameras. The menu's stage shows the bare model. Run it after
changing the pet's look; the JSON it writes is what the game loads."""
import json
import os
import sys

sys.dont_write_bytecode = True  # no caches beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pet_parts
from pet_accessories import ITEM, COUNTS, col, wardrobe_group
from scenelib.shapes import rounded_box, rounded_cylinder, superellipsoid, tapered_capsule


def part(name, mesh, pos, scale, color, rot=None, share=None, children=None, active=True,
         **fields):
    """A part of the puppy: `share` wears another renderer's coat (its path)."""
    if share:
        fields = {"material_from": share, **fields}
    o = pet_parts.part(name, mesh, pos, color, rot=rot, scale=scale, children=children, **fields)
    if not active:
        o["active"] = False
    return o


def group(name, items, pos=(0, 0, 0)):
    return {"name": name, "position": list(pos), "children": items}


def refs(kind, prefix):
    return ["%s%s/%s%d" % (prefix, kind, ITEM[kind], i) for i in range(COUNTS[kind])]


# ---- The puppy -----------------------------------------------------------------------------------
# Metres, facing +Z, paws on y = 0: a big round head over a soft short body on stubby legs.
# The coat parts draw with the body's textures, so one coat set on the body dresses them all;
# their colours only shade it (ears a little darker).

WHITE = [1, 1, 1, 1]  # the coat texture gives the colour
ONE = (1, 1, 1)
EYE_INK = [0.07, 0.05, 0.05, 1]
NOSE_INK = [0.1, 0.07, 0.07, 1]
EAR_SHADE = [0.78, 0.7, 0.66, 1]
TONGUE = [0.96, 0.45, 0.55, 1]

HEAD_AT = (0, 0.44, 0.12)      # the skull's middle, the head's pivot
HEAD_SIZE = (0.32, 0.28, 0.28)
HIP_Y = 0.16                   # the legs' pivots
LEGS = (("FL", -0.075, 0.085), ("FR", 0.075, 0.085), ("BL", -0.075, -0.13), ("BR", 0.075, -0.13))
HEAD_PATHS = {"Hats", "Glasses"}  # ride on the head; the rest on the body


# The face's small parts, the ears and the paws cast no shadow: the body's and the head's
# hide theirs, and each caster is one more draw in the shadow pass every frame.

def eye(name, x):
    """A glossy black eye with a white glint; the lid behind it sweeps forward over it to
    blink (at rest it is inside the skull)."""
    side = 1 if x > 0 else -1
    glint = part("Glint", superellipsoid(0.022, 0.024, 0.01, round=1, segments=8),
                 (0.011, 0.016, 0.014), ONE, [1, 1, 1, 1], emission=0.9, cast_shadows=False)
    return part("Eye" + name, superellipsoid(0.06, 0.072, 0.036, round=1, segments=16),
                (x, 0.03, 0.118), ONE, EYE_INK, rot=(0, side * 18, 0), shininess=0.9,
                cast_shadows=False,
                children=[glint])


def lid(name, x):
    side = 1 if x > 0 else -1
    return part("Lid" + name, superellipsoid(0.068, 0.078, 0.04, round=1, segments=12),
                (x, 0.032, 0.03), ONE, WHITE, rot=(0, side * 18, 0), share="../..",
                cast_shadows=False)


def ear(name, x):
    """Floppy: hung from the top of the head's side, swinging about its root."""
    side = 1 if x > 0 else -1
    return part("Ear" + name, superellipsoid(0.05, 0.18, 0.11, round=0.7, segments=12),
                (x, 0.085, -0.015), ONE, EAR_SHADE, rot=(0, 0, side * 22), share="../..",
                mesh_offset=[side * 0.012, -0.075, 0], cast_shadows=False)


def head():
    snout = part("Snout", superellipsoid(0.15, 0.105, 0.13, round=0.8, segments=16),
                 (0, -0.06, 0.115), ONE, WHITE, share="../..")
    nose = part("Nose", superellipsoid(0.062, 0.042, 0.04, round=0.9, segments=12),
                (0, -0.03, 0.176), ONE, NOSE_INK, shininess=1.0, cast_shadows=False)
    tongue = part("Tongue", superellipsoid(0.04, 0.012, 0.04, round=0.9, segments=8),
                  (0, -0.11, 0.145), ONE, TONGUE, rot=(-25, 0, 0), shininess=0.5,
                  cast_shadows=False)
    hats = wardrobe_group("Hats", (0, 0.105, -0.005))
    eyewear = wardrobe_group("Glasses", (0, 0.03, 0.15))
    # Turned a quarter so the coat's seam runs down the side, under the ear; the coat drawn
    # finer than on the body, so its fur reads as fur rather than as ribs meeting at the crown.
    w, h, d = HEAD_SIZE
    parts = [snout, nose, tongue, eye("L", -0.068), eye("R", 0.068), lid("L", -0.068),
             lid("R", 0.068), ear("L", -0.13), ear("R", 0.13), hats, eyewear]
    return part("Head", superellipsoid(d, h, w, round=0.8, segments=24), HEAD_AT, ONE, WHITE,
                share="..", mesh_rotation=[0, 90, 0], tiling_u=2, tiling_v=2, children=parts)


def leg(name, x, z):
    """Pivoting at the hip; the paw at its foot swings with it."""
    paw = part("Paw", superellipsoid(0.085, 0.05, 0.1, round=0.7, segments=12),
               (0, -HIP_Y + 0.025, 0.015), ONE, WHITE, share="../..", cast_shadows=False)
    return part("Leg" + name, tapered_capsule(0.15, 0.042, 0.05, segments=12), (x, HIP_Y, z), ONE,
                WHITE, share="..", mesh_offset=[0, -0.075, 0], children=[paw])


def model_template():
    """The model alone: the body's renderer wearing the coat, the head (with the hats and
    glasses that ride on it), legs and tail, and the body's wardrobe groups; part names are
    what animations and the wardrobe lists address."""
    legs = [leg(n, x, z) for n, x, z in LEGS]
    # Perky, up and back from the rump: it wags about its root.
    tail = part("Tail", tapered_capsule(0.2, 0.032, 0.022, segments=10), (0, 0.31, -0.19), ONE,
                WHITE, share="..", rot=(-18, 0, 0), mesh_offset=[0, 0.09, 0])
    return {
        "name": "Model",
        "components": [{"type": "MeshRenderer", "fields": {
            "mesh": superellipsoid(0.27, 0.25, 0.37, round=0.75, segments=20), "color": WHITE,
            "main_texture": "pet_coat_0", "mesh_offset": [0, 0.235, -0.03]}}],
        "children": [head()] + legs + [
            tail,
            # The flag's foot stands on the back beside the spine, the cloth flying out to that
            # side and turned a little towards the camera behind: the head stays in view.
            wardrobe_group("Flags", (0.07, 0.32, -0.12), rot=(0, -25, 0)),
            # Round the neck, leaning forward as the neck does.
            wardrobe_group("Collars", (0, 0.33, 0.1), rot=(27, 0, 0)),
            # Charms drawn small and worn half as big again, to read at the menu's size.
            wardrobe_group("Pendants", (0, 0.268, 0.205), scale=1.5)],
    }


def skateboard():
    """The board the pet rides: a rounded deck on four wheels, under the paws."""
    wheel = rounded_cylinder(0.045, 0.03, radius=0.01, segments=12)
    wheels = [part("Wheel%d" % k, wheel, (x, -0.03, z), ONE, col(9), rot=(0, 0, 90))
              for k, (x, z) in enumerate(((-0.07, 0.17), (0.07, 0.17), (-0.07, -0.17),
                                          (0.07, -0.17)))]
    return part("Skateboard", rounded_box(0.18, 0.025, 0.5, radius=0.012), (0, 0.055, 0), ONE,
                col(4), children=wheels, active=False)


def ears(state, axis, amount, extra="", out=True):
    """Both ears the same way: `out` mirrors the angle so they flap apart (z) or swing alike
    (x)."""
    return ["%s Head/EarL rotate %s %g %s" % (state, axis, -amount if out else amount, extra),
            "%s Head/EarR rotate %s %g %s" % (state, axis, amount, extra)]


def blink(state, extra=""):
    """The lids come forward out of the skull over the eyes at the swing's peak only."""
    return ["%s Head/Lid%s move z 0.095 %s" % (state, side, extra) for side in "LR"]


def level_poses():
    """The pet's poses in a level, per Animator state; part paths from the model."""
    return [
        # A bouncy trot: diagonal legs together, the head bobbing twice a stride, ears and tail
        # swinging with it.
        "A_run LegFL rotate x 38", "A_run LegBR rotate x 38",
        "A_run LegFR rotate x 38 phase=0.5", "A_run LegBL rotate x 38 phase=0.5",
        "A_run Head move y 0.016 cycles=2", "A_run Head rotate x -4 cycles=2 phase=0.25",
        "A_run Tail rotate z 28 cycles=2", "A_run Tail rotate x 12 hold",
        *ears("A_run", "x", 22, "cycles=2 phase=0.2", out=False),
        *ears("A_run", "z", 12, "cycles=2 phase=0.35"),
        # Standing: breathing, a slow wag, a blink and a twitch of one ear.
        "A_idle Head move y 0.005", "A_idle Head rotate z 4 phase=0.25",
        "A_idle Tail rotate z 20 cycles=2", *blink("A_idle"),
        "A_idle Head/EarR rotate z 10 cycles=3 phase=0.1", "A_idle Head/EarL rotate x 4",
        # The jump: a crouch, then stretched out and tucked in the air.
        "A_jump_start LegFL rotate x -20 ramp", "A_jump_start LegFR rotate x -20 ramp",
        "A_jump_start LegBL rotate x 28 ramp", "A_jump_start LegBR rotate x 28 ramp",
        "A_jump_start Head move y -0.035 ramp", "A_jump_start Tail rotate x 25 ramp",
        *ears("A_jump_start", "z", -10, "ramp"),
        "A_jump_idle LegFL rotate x -50 hold", "A_jump_idle LegFR rotate x -50 hold",
        "A_jump_idle LegBL rotate x 50 hold", "A_jump_idle LegBR rotate x 50 hold",
        "A_jump_idle Head rotate x -10 hold", "A_jump_idle Tail rotate x -25 hold",
        *ears("A_jump_idle", "z", 30, "hold"), *ears("A_jump_idle", "z", 10, "cycles=2"),
        # Eating: the head down and nodding as it chews, the tail wagging hard.
        "A_eat Head rotate x 30 hold", "A_eat Head move y -0.06 hold",
        "A_eat Head move z 0.03 hold", "A_eat Head rotate x 6 cycles=4",
        "A_eat LegFL rotate x 18 cycles=2", "A_eat LegFR rotate x 18 cycles=2 phase=0.5",
        "A_eat Tail rotate z 35 cycles=4", *ears("A_eat", "x", 25, "hold", out=False),
        "D_chodai LegFL rotate x 25", "D_chodai LegFR rotate x 25 phase=0.5",
        "D_chodai Head rotate z 12", "D_chodai Tail rotate z 22 cycles=2",
        *ears("D_chodai", "z", 10, "cycles=2"), *blink("D_chodai"),
        "HRANI Head rotate z 15 cycles=2", "HRANI Tail rotate z 35 cycles=3",
        "HRANI LegFL rotate x -30 cycles=2", *ears("HRANI", "z", 18, "cycles=2"),
    ]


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
    poses = level_poses()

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
        "Cepice": refs("Hats", "Head/"),
        "brejle": refs("Glasses", "Head/"),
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
        "children": [skateboard()],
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
