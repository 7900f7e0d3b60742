"""The townspeople's gallery, "people": every figure of tools/scenelib/people.py in every outfit
on a sunny square, each playing one of the clips, the office worker at a desk, a passer-by on a
bench, the spider among them. Not a level: no pet, no quests; it shows the figures and their
clips as the levels will."""
from scenelib.level import Stage, lighting
from scenelib.people import BENCH_SEAT, DESK_SEAT, bench, desk, seat_spot
from scenelib.shapes import instance, rgb, visual

FILE = "people.json"


def figure(template, name, pos, clip, rot_y=180):
    """A placed figure playing `clip`, turned to face the camera (at -z)."""
    o = instance(template, name, pos, rot_y)
    o["override"] = {"": {"components": [{"type": "LegacyAnimation", "fields": {"clip": clip}}]}}
    return o


def objects(game, render):
    floor = visual("Floor", "plane", (0, 0, 1.0), (14, 1, 8), rgb(0.98, 0.93, 0.86), tex="paving",
                   tiling_u=14, tiling_v=8)
    lawn = visual("Lawn", "plane", (0, 0.005, 4.4), (14, 1, 2.2), rgb(0.80, 0.92, 0.72),
                  tex="grass_lawn", tiling_u=7, tiling_v=1)
    out = [floor, lawn]
    # The back row: the office at its desks and the bench, sitting clips.
    # Side on to the camera, so that the screens do not hide the faces.
    for name, template, clip, x, look in (
            ("Desk", "office_worker_0", "Work_computer", -4.5, {}),
            ("Desk2", "office_worker_1", "Sitidle", -2.4,
             {"top": rgb(0.75, 0.85, 0.95), "screen": rgb(0.95, 0.85, 0.55)})):
        out.append(desk(name, (x, 0, 2.7), rot_y=120, **look))
        out.append(figure(template, name + "Worker", seat_spot((x, 0, 2.7), 120, DESK_SEAT), clip,
                          rot_y=120))
    out.append(bench("Bench", (0.9, 0, 2.9), rot_y=180))
    out.append(figure("gardener_1", "Sitter", seat_spot((0.9, 0, 2.9), 180, BENCH_SEAT),
                      "Sitidle"))
    out.append(figure("guard_0", "Guard", (2.7, 0, 2.7), "Idle"))
    out.append(figure("guard_1", "Guard2", (4.3, 0, 2.7), "Lookaround"))
    # The front row: one of each standing clip.
    front = [("shopper_0", "Cheer"), ("shopper_1", "Walk"), ("shopper_2", "Duck"),
             ("office_worker_2", "Idle1"), ("gardener_0", "MOVE"), ("gardener_2", "Lookaround"),
             ("guard_0", "deathNormal")]
    for i, (template, clip) in enumerate(front):
        x = -3.6 + i * 1.2
        out.append(figure(template, "%s_%s" % (template, clip), (x, 0, 0.4), clip))
    out.append(figure("spider", "Spider", (5.3, 0, 1.6), "MOVE", rot_y=210))
    out.append(figure("spider", "Spider2", (-0.9, 0, 2.3), "deathNormal", rot_y=160))
    if render:
        out += lighting((50, -30, 0), rgb(0.80, 0.88, 1.0), rgb(0.58, 0.52, 0.44))
        out.append({"name": "Camera", "position": [0, 3.0, -4.3], "rotation": [24, 0, 0],
                    "components": [{"type": "Camera", "fields": {
                        "field_of_view": 55, "clear_color": rgb(0.70, 0.86, 1.0)}}]})
    return out


def level():
    return Stage("The townspeople's gallery: every figure and clip.", objects)
