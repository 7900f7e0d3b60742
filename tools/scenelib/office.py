"""The office floor's own pieces: hot desks with a monitor the pet can knock off their back edge
("mesh_office_monitor..."), swivel chairs, workers at their computers who wake while the pet is
near, warehouse racks, cardboard boxes that pay when bumped, and a ceiling fan that turns.

A desk faces -z: its chair side, where the pet stands to jump at the monitor, which stands at
the back edge over open floor, so a push sends it to the ground."""
from . import people
from .shapes import instance, rgb, with_game
from .soft import INK, SNOW, STEEL, UNIT_BOX, WALNUT, part, rbox

DESK_W, DESK_D, DESK_H = 1.3, 0.7, 0.74
MONITOR_Z = 0.22  # the monitor's place behind the desk's middle
CASING = rgb(0.24, 0.25, 0.32)
# Cheerful screens: what each monitor shows (desktop colours).
SCREENS = [rgb(0.45, 0.80, 1.0), rgb(1.0, 0.78, 0.45), rgb(0.60, 0.95, 0.65),
           rgb(1.0, 0.62, 0.75), rgb(0.78, 0.70, 1.0), rgb(0.55, 0.95, 0.95)]
DESK_TOPS = [rgb(1.0, 0.98, 0.94), rgb(0.92, 0.97, 1.0), rgb(1.0, 0.95, 0.86)]
CHAIRS = [rgb(0.20, 0.55, 0.95), rgb(0.98, 0.45, 0.35), rgb(0.25, 0.75, 0.50),
          rgb(0.98, 0.75, 0.20), rgb(0.65, 0.40, 0.90)]
CARDBOARD = rgb(0.86, 0.66, 0.42)


def batched(entry):
    """Marks every renderer of a piece that never moves for the static batches (the
    townspeople's furniture is drawn part by part otherwise)."""
    for comp in entry.get("components", []):
        if comp["type"] == "MeshRenderer":
            comp.setdefault("fields", {})["is_static"] = True
    for c in entry.get("children", []):
        batched(c)
    return entry


def monitor(i, pos, rot_y=0):
    """A flat screen on its foot, light enough to push off a desk: it breaks (counts) the first
    time it lands hard."""
    screen = SCREENS[i % len(SCREENS)]
    o = {"name": "mesh_office_monitor_%02d" % i, "position": [round(v, 3) for v in pos],
         "components": [
             {"type": "Rigidbody", "fields": {"mass": 1.2, "angular_drag": 0.2}},
             {"type": "BoxCollider", "fields": {"size": [0.56, 0.42, 0.16],
                                                "center": [0, 0.21, 0]}},
             {"type": "AudioSource", "fields": {"clip": "crash"}},
             # The casing and its neck are one moving shape, the foot and the screen two
             # more, all the one unit box: a falling thing pays a draw per part.
             {"type": "MeshRenderer", "fields": {"mesh": UNIT_BOX, "color": CASING,
                                                 "mesh_offset": [0, 0.25, 0.0],
                                                 "mesh_scale": [0.56, 0.34, 0.05]}}],
         "children": [
             dict(part("Foot", UNIT_BOX, [0, 0.05, 0.02], CASING, static=False),
                  scale=[0.26, 0.1, 0.16]),
             dict(part("Screen", UNIT_BOX, [0, 0.25, -0.026], screen, static=False, glow=0.85,
                       shadows=False), scale=[0.5, 0.28, 0.01])]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return with_game(o, [{"type": "Spadnutinazem", "fields": {"tv": False}}])


def swivel_chair(name, pos, rot_y, color):
    """An office chair on its star foot; solid, so the pet goes round it."""
    o = {"name": name, "position": [round(v, 3) for v in pos],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 0.9, 0.5],
                                                          "center": [0, 0.45, 0]}}],
         "children": [batched(p) for p in people.chair_parts((0, 0, 0), color)]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def hot_desk(i, pos, chair_side=1):
    """A desk facing -z with its monitor (returned beside it: it moves) and a chair parked at
    one front corner, clear of the middle where the pet jumps from."""
    top = DESK_TOPS[i % len(DESK_TOPS)]
    leg = rbox(0.05, DESK_H - 0.04, 0.05, 0.02)
    x, y, z = pos
    desk = {"name": "Desk_%02d" % i, "position": [x, y, z],
            "components": [{"type": "BoxCollider", "fields": {
                "size": [DESK_W, DESK_H, DESK_D], "center": [0, DESK_H / 2, 0]}}],
            "children": [
                part("Top", rbox(DESK_W, 0.04, DESK_D, 0.015), [0, DESK_H - 0.02, 0], top),
                part("Panel", rbox(DESK_W - 0.1, 0.4, 0.02, 0.01), [0, 0.45, 0.3],
                     rgb(0.70, 0.74, 0.82)),
                *[part("Leg%d" % k, leg, [lx, (DESK_H - 0.04) / 2, lz], STEEL)
                  for k, (lx, lz) in enumerate(((-0.6, -0.3), (0.6, -0.3), (-0.6, 0.3),
                                                (0.6, 0.3)))],
                part("Keyboard", rbox(0.42, 0.02, 0.14, 0.008), [0, DESK_H + 0.01, -0.12],
                     SNOW),
                part("Mug", rbox(0.08, 0.1, 0.08, 0.03), [0.45, DESK_H + 0.05, -0.05],
                     CHAIRS[(i + 1) % len(CHAIRS)]),
                part("Papers", rbox(0.22, 0.03, 0.3, 0.005), [-0.45, DESK_H + 0.015, 0.0],
                     rgb(1.0, 1.0, 0.96)),
                part("Note", rbox(0.07, 0.005, 0.07, 0.002), [-0.42, DESK_H + 0.035, -0.05],
                     rgb(1.0, 0.92, 0.35), shadows=False)]}
    mon = monitor(i, (x, y + DESK_H, z + MONITOR_Z))
    chair = swivel_chair("Chair_%02d" % i, (x + chair_side * 0.82, y, z - 0.75),
                         chair_side * -25, CHAIRS[i % len(CHAIRS)])
    return [desk, mon, chair]


def worker(i, pos, rot_y, clip, template, zone_size=(3.2, 2.0, 3.2), desk=True):
    """An office worker (named "M_..." so the pet's bump startles them) playing `clip`, asleep
    until the pet comes into its zone; at a desk of their own when `desk`. Returns the
    desk (when any) and the zone holding the figure."""
    out = []
    at = pos
    if desk:
        out.append(batched(people.desk("WorkerDesk_%d" % i, pos, rot_y)))
        at = people.seat_spot(pos, rot_y, people.DESK_SEAT)
    name = "M_office_worker_%d" % i
    figure = instance(template, name, [0, 0, 0])
    figure["override"] = {"": {"components": [
        {"type": "LegacyAnimation", "fields": {"clip": clip}}]}}
    if rot_y:
        figure["rotation"] = [0, rot_y, 0]
    w, h, d = zone_size
    zone = with_game({
        "name": "WorkerZone_%d" % i, "position": list(at),
        "components": [{"type": "BoxCollider", "fields": {
            "size": [w, h, d], "center": [0, h / 2, 0], "is_trigger": True}}],
        "children": [figure]},
        [{"type": "animationON_Off", "fields": {"anim": name}}])
    out.append(zone)
    return out


def rack(name, pos, rot_y=0, width=2.0):
    """A warehouse rack of three shelves stacked with boxes and files."""
    d, h = 0.6, 2.0
    parts = []
    for k, y in enumerate((0.08, 0.75, 1.42)):
        parts.append(part("Shelf%d" % k, rbox(width, 0.04, d, 0.01), [0, y, 0],
                          rgb(0.95, 0.55, 0.25)))
        for b in range(3):
            bx = (b - 1) * width / 3.2
            bw = 0.42 + 0.08 * ((b + k) % 2)
            bh = 0.35 + 0.1 * ((b * 2 + k) % 3)
            col = CARDBOARD if (b + k) % 3 else rgb(0.45, 0.70, 0.95)
            parts.append(part("Box%d_%d" % (k, b), rbox(bw, bh, 0.45, 0.02),
                              [bx, y + 0.02 + bh / 2, 0], col))
    for k, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(part("Post%d" % k, rbox(0.05, h, 0.05, 0.015),
                          [x * (width / 2 - 0.03), h / 2, z * (d / 2 - 0.03)],
                          rgb(0.25, 0.45, 0.85)))
    o = {"name": name, "position": list(pos),
         "components": [{"type": "BoxCollider", "fields": {
             "size": [width, h, d], "center": [0, h / 2, 0]}}],
         "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def carton(i, pos, size=0.4):
    """A cardboard box on the floor: the pet bumping it earns points once (tag "ObjectZem")."""
    return {"name": "Carton_%d" % i, "tag": "ObjectZem", "position": [round(v, 3) for v in pos],
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 1.0}},
                {"type": "BoxCollider", "fields": {"size": [size, size, size],
                                                   "center": [0, size / 2, 0]}},
                {"type": "MeshRenderer", "fields": {
                    "mesh": UNIT_BOX, "color": CARDBOARD, "mesh_offset": [0, size / 2, 0],
                    "mesh_scale": [size, size, size]}}],
            "children": [part("Tape", rbox(size * 0.2, 0.01, size + 0.01, 0.004),
                              [0, size + 0.003, 0], rgb(0.95, 0.85, 0.55), static=False,
                              shadows=False)]}


def pallet(name, pos, stack):
    """A pallet with a stack of boxes on it (what the fire spreads over), solid."""
    parts = [part("Pallet", rbox(1.2, 0.14, 1.0, 0.02), [0, 0.07, 0], WALNUT)]
    for k, (bx, by, bz, s) in enumerate(stack):
        parts.append(part("Box%d" % k, rbox(s, s, s, 0.02), [bx, 0.14 + by + s / 2, bz],
                          CARDBOARD))
    top = max(by + s for _, by, _, s in stack) + 0.14
    return {"name": name, "position": list(pos),
            "components": [{"type": "BoxCollider", "fields": {
                "size": [1.2, top, 1.0], "center": [0, top / 2, 0]}}],
            "children": parts}


def ceiling_fan(name, pos):
    """A fan under the lounge ceiling, turning slowly all the time."""
    blades = [part("Blade%d" % k, rbox(0.9, 0.02, 0.16, 0.01), [0.5, 0, 0], SNOW, static=False,
                   rot=[0, 0, 0]) for k in range(1)]
    arms = []
    for k in range(4):
        arms.append({"name": "Arm%d" % k, "rotation": [0, 90 * k, 0],
                     "children": [dict(b) for b in blades]})
    return with_game({"name": name, "position": list(pos), "children": [
        part("Hub", rbox(0.2, 0.12, 0.2, 0.05), [0, 0, 0], rgb(0.98, 0.78, 0.25), static=False),
        part("Rod", rbox(0.04, 0.4, 0.04, 0.015), [0, 0.25, 0], INK, static=False)] + arms},
        [{"type": "Rotate"}])
