"""The supermarket's pieces: shelves stocked with goods (one collider each, tagged "regaly",
their goods static and batched), checkout counters with the register the pet raids, trash
cans and queue poles to knock over, dropped goods that pay when bumped, roast chickens (the
secret food), produce tables, fridges, hanging aisle signs, and the townspeople's machines:
shoppers who duck or cheer when the pet startles them (some walking a round) and the guard
who chases the pet until he is sent back to his post.

Names and tags the pet reacts to: a register's till zone is tagged "Pokladna", trash cans
"trashCan", poles "tyce", chickens "chicken", dropped goods "ObjectZem", people are named
"M_..." and the guard is tagged "male" (what the doormat's send-home zone looks for)."""
from .shapes import dyn, group, instance, lathe, rgb, rounded_cylinder, visual, with_game
from .soft import (CORAL, INK, SNOW, STEEL, SUN, TEAL, UNIT_BOX, UNIT_DISH, UNIT_ROUND, cue,
                   part, rbox)

# Bright packaging: what makes the aisles read as a shop from the pet's low camera.
GOODS = [rgb(0.96, 0.30, 0.30), rgb(1.0, 0.72, 0.18), rgb(0.30, 0.62, 0.98),
         rgb(0.36, 0.80, 0.42), rgb(0.86, 0.42, 0.86), rgb(1.0, 0.55, 0.70),
         rgb(0.20, 0.78, 0.80), rgb(0.98, 0.94, 0.45), rgb(0.98, 0.56, 0.26),
         rgb(0.55, 0.45, 0.95)]
SHELF_WHITE = rgb(0.95, 0.96, 0.98)
SHELF_EDGE = rgb(0.26, 0.58, 0.92)
ROAST = rgb(0.86, 0.52, 0.22)

# Zones stand this far off the floor: a trigger resting on the floor is a pair the physics
# tests every step for nothing.
LIFT = 0.05
SHELF_D = 0.9    # m deep (both faces stocked)
SHELF_H = 1.7    # m tall
BOARDS = (0.12, 0.52, 0.92, 1.32)  # heights of the boards the goods stand on
RUN = 0.8        # m of shelf one run of goods fills

# A few packaging shapes shared by every run (equal descriptions share one mesh). Hundreds of
# them line the aisles, so they are the plainest shapes there are: boxes of 12 triangles and
# few-sided jars (rounded ones cost the software renderer a third of the frame).
_PACKS = [("box", (0.3, 0.3, 0.72)), ("box", (0.3, 0.22, 0.72)), ("box", (0.26, 0.34, 0.7))]
_JARS = rounded_cylinder(0.16, 0.24, radius=0.0, segments=8)


def _pick(seed, n):
    """A fixed scatter so that neighbouring runs differ without a random generator."""
    return (seed * 7 + (seed // 3) * 5 + 3) % n


def shelf(name, pos, length, faces=(-1, 1), seed=0):
    """A shelf unit `length` m long along z on the floor at `pos`, stocked on its -x and +x
    faces (`faces`); one collider for the whole unit."""
    parts = [part("Plinth", rbox(SHELF_D, 0.1, length, 0.03), [0, 0.05, 0], SHELF_EDGE),
             part("Back", rbox(0.06, SHELF_H, length, 0.02), [0, SHELF_H / 2, 0], SHELF_WHITE),
             part("Top", rbox(SHELF_D, 0.05, length, 0.02), [0, SHELF_H, 0], SHELF_EDGE)]
    for i, y in enumerate(BOARDS):
        parts.append(part("Board%d" % i, rbox(SHELF_D, 0.03, length, 0.01), [0, y, 0],
                          SHELF_WHITE))
    for end in (-1, 1):
        parts.append(part("End%d" % (end + 1), rbox(SHELF_D, SHELF_H, 0.05, 0.02),
                          [0, SHELF_H / 2, end * (length / 2 - 0.025)], SHELF_EDGE))
    runs = int(length // RUN)
    first = -(runs - 1) * RUN / 2
    n = 0
    for side in faces:
        x = side * (SHELF_D / 2 - 0.19)
        for b, y in enumerate(BOARDS):
            for r in range(runs):
                k = seed + n
                n += 1
                z = first + r * RUN
                color = GOODS[_pick(k, len(GOODS))]
                if (k + b) % 5 == 0:  # a row of jars instead of boxes
                    for j in range(3):
                        parts.append(part("Jar%d_%d" % (n, j), _JARS,
                                          [x, y + 0.135, z - 0.24 + 0.24 * j], color))
                    continue
                mesh, size = _PACKS[_pick(k + b, len(_PACKS))]
                parts.append(visual("Pack%d" % n, mesh, [x, y + 0.015 + size[1] / 2, z],
                                    size, color, shininess=0.35))
    return {"name": name, "tag": "regaly", "position": list(pos),
            "components": [{"type": "BoxCollider", "fields": {
                "size": [SHELF_D, SHELF_H + 0.05, length], "center": [0, (SHELF_H + 0.05) / 2, 0]}}],
            "children": parts}


def aisle_sign(name, pos, text_color, board_color):
    """A board hanging over an aisle: no collider, high above the pet."""
    return group(name, [
        part("Wire", rbox(0.03, 0.6, 0.03, 0.01), [0, 0.55, 0], INK),
        part("Board", rbox(1.6, 0.5, 0.06, 0.05), [0, 0, 0], board_color, glow=0.25),
        part("Stripe", rbox(1.2, 0.12, 0.07, 0.03), [0, 0, 0], text_color, glow=0.4)], pos)


def checkout(i, pos):
    """A checkout counter along z with its conveyor and register; the pet raids the till from
    the cashier's side (+x), where the zone tagged "Pokladna" stands."""
    counter = {"name": "Checkout_%d" % i, "position": list(pos),
               "components": [{"type": "BoxCollider", "fields": {
                   "size": [0.8, 0.9, 2.2], "center": [0, 0.45, 0]}}],
               "children": [
                   part("Body", rbox(0.8, 0.86, 2.2, 0.06), [0, 0.43, 0], TEAL),
                   part("Belt", rbox(0.6, 0.04, 1.5, 0.02), [0, 0.88, -0.3], INK),
                   part("Plate", rbox(0.7, 0.03, 0.6, 0.02), [0, 0.875, 0.75], STEEL),
                   part("Register", rbox(0.42, 0.22, 0.36, 0.05), [0.1, 1.0, 0.75], SNOW),
                   part("Screen", rbox(0.3, 0.2, 0.04, 0.02), [0.15, 1.22, 0.68], SHELF_EDGE,
                        glow=0.8),
                   part("Drawer", rbox(0.36, 0.08, 0.3, 0.02), [0.12, 0.85, 0.75], SUN),
                   part("Lamp", rounded_cylinder(0.12, 0.3, radius=0.04, segments=8),
                        [-0.3, 1.05, 1.0], CORAL, glow=0.7)]}
    till = {"name": "Till_%d" % i, "tag": "Pokladna", "position": [pos[0] + 0.85, 0, pos[2] + 0.6],
            "components": [{"type": "BoxCollider", "fields": {
                "size": [0.8, 0.9, 1.0], "center": [0, 0.55, 0], "is_trigger": True}}],
            "children": [cue(1.3, phase=i / 6)]}
    return [counter, till]


def trash_can(name, pos, color):
    """A tall bin that tips over when the pet runs into it."""
    return {"name": name, "tag": "trashCan", "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": 1.2, "angular_drag": 0.3}},
        {"type": "BoxCollider", "fields": {"size": [0.4, 0.7, 0.4], "center": [0, 0.35, 0]}},
        {"type": "AudioSource", "fields": {"clip": "crash"}}],
        "children": [dyn("Bin", UNIT_DISH, [0, 0.33, 0], [0.4, 0.66, 0.4], color),
                     dyn("Lid", UNIT_DISH, [0, 0.68, 0], [0.44, 0.06, 0.44], STEEL)]}


def pole(name, pos, color):
    """A queue pole on a round foot, light enough to fall when bumped."""
    return {"name": name, "tag": "tyce", "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.8, "angular_drag": 0.2}},
        {"type": "BoxCollider", "fields": {"size": [0.3, 1.0, 0.3], "center": [0, 0.5, 0]}}],
        "children": [dyn("Foot", UNIT_DISH, [0, 0.02, 0], [0.3, 0.04, 0.3], INK),
                     dyn("Post", UNIT_DISH, [0, 0.5, 0], [0.06, 0.96, 0.06], STEEL),
                     dyn("Cap", UNIT_ROUND, [0, 0.99, 0], [0.1, 0.1, 0.1], color)]}


def dropped_goods(name, pos, color, rot_y=0):
    """A box of goods fallen into the aisle: pays once when the pet bumps it."""
    o = {"name": name, "tag": "ObjectZem", "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.2}},
        {"type": "BoxCollider", "fields": {"size": [0.26, 0.2, 0.2], "center": [0, 0.1, 0]}},
        {"type": "MeshRenderer", "fields": {"mesh": UNIT_BOX, "mesh_offset": [0, 0.1, 0],
                                            "mesh_scale": [0.26, 0.2, 0.2], "color": color,
                                            "shininess": 0.4}},
        {"type": "AudioSource", "fields": {"clip": "pop"}}]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


CHICKEN = lathe([(0, 0), (0.13, 0.02), (0.16, 0.08), (0.12, 0.15), (0, 0.17)], segments=12)


def chicken(name, pos, phase=0.0):
    """A roast chicken on a plate, the secret food: the pet finds it by walking into it."""
    return {"name": name, "tag": "chicken", "position": list(pos), "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.3, "center": [0, 0.35, 0],
                                              "is_trigger": True}}],
        "children": [part("Plate", rounded_cylinder(0.4, 0.03, radius=0.01, segments=12),
                          [0, 0.015, 0], SNOW, static=False, shine=0.5),
                     part("Roast", CHICKEN, [0, 0.03, 0], ROAST, static=False, shine=0.6),
                     part("LegL", rbox(0.05, 0.05, 0.16, 0.02), [-0.08, 0.1, 0.12], ROAST,
                          static=False),
                     part("LegR", rbox(0.05, 0.05, 0.16, 0.02), [0.08, 0.1, 0.12], ROAST,
                          static=False),
                     cue(0.55, phase=phase)]}


def produce_table(name, pos, length):
    """A low table along x for fruit and veg; the foods stand on its top at 0.4 m."""
    return {"name": name, "position": list(pos),
            "components": [{"type": "BoxCollider", "fields": {
                "size": [length, 0.4, 0.8], "center": [0, 0.2, 0]}}],
            "children": [part("Top", rbox(length, 0.06, 0.8, 0.03), [0, 0.37, 0],
                              rgb(0.86, 0.66, 0.42)),
                         part("Skirt", rbox(length - 0.1, 0.34, 0.7, 0.03), [0, 0.17, 0],
                              rgb(0.40, 0.70, 0.36))]}


def fridge_row(name, pos, length):
    """Glass-fronted fridges along x against the back wall, lit from within."""
    parts = [part("Case", rbox(length, 2.0, 0.7, 0.05), [0, 1.0, 0], SNOW),
             part("Glass", rbox(length - 0.2, 1.6, 0.04, 0.02), [0, 1.05, -0.34],
                  rgb(0.70, 0.90, 1.0), glow=0.55, shine=0.8)]
    for i in range(int(length // 0.7)):
        x = -length / 2 + 0.35 + 0.7 * i
        for j, y in enumerate((0.45, 0.95, 1.45)):
            parts.append(part("Bottle%d_%d" % (i, j), rbox(0.5, 0.3, 0.3, 0.06),
                              [x, y, -0.1], GOODS[(i * 3 + j) % len(GOODS)]))
    return {"name": name, "position": list(pos),
            "components": [{"type": "BoxCollider", "fields": {
                "size": [length, 2.0, 0.7], "center": [0, 1.0, 0]}}],
            "children": parts}


# ---- People ------------------------------------------------------------------------------

SHOPPER_STATES = ["Idle idle clip=Lookaround", "Duck duck clip=Duck seconds=4 then=Idle",
                  "Cheer cheer clip=Cheer seconds=4 then=Idle", "Patrol patrol clip=Walk speed=0.8"]


def _figure(template, name, tag, agent, machine, extra=()):
    o = instance(template, name, [0, 0, 0])
    if tag:
        o["tag"] = tag
    # Kinematic: the walker moves it, nothing pushes it, and zones notice it come in.
    o["components"] = [{"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
                       {"type": "NavAgent", "fields": agent},
                       {"type": "BehaviourMachine", "fields": machine}] + list(extra)
    return o


def shopper(name, template, post, rot_y, route=None):
    """A shopper at `post` (its anchor): idle ones look about and duck or cheer when the pet
    comes close; with a `route` (points, world) it walks round it and ignores the pet."""
    machine = {"states": SHOPPER_STATES, "initial": "Patrol" if route else "Idle"}
    fig = _figure(template, name, None, {"speed": 0.8, "radius": 0.3}, machine,
                  [{"type": "AudioSource", "fields": {"clip": "pop"}}])
    with_game(fig, [{"type": "CurrentPosition"}])
    # The startle zone rides with the figure; only an idle one reacts to it.
    fig["children"] = [with_game({"name": "Notice", "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.85, "center": [0, 0.95, 0],
                                              "is_trigger": True}}]},
        [{"type": "SwichStateAi", "fields": {"fsm": ".."}}])]
    anchor = {"name": "Post_" + name, "position": list(post), "children": [fig]}
    if rot_y:
        anchor["rotation"] = [0, rot_y, 0]
    if route:
        with_game(fig, [{"type": "SetPatrolPoints", "fields": {"patrolPoints": "../../Route_" + name}}])
        return [anchor, {"name": "Route_" + name, "children": [
            {"name": "P%d" % i, "position": list(p)} for i, p in enumerate(route)]}]
    return [anchor]


def guard(name, template, post, rot_y, sees=4.5, loses=9.0):
    """The guard: stands at his post, follows the pet once it comes within `sees` m, and goes
    back when it gets `loses` m away, after 15 s of chasing, or when he steps on the doormat."""
    machine = {"states": ["Idle idle clip=Idle", "Seek seek tags=Player clip=Walk speed=1.2",
                          "Duck duck clip=Duck seconds=3 then=Idle",
                          "Cheer cheer clip=Cheer seconds=3 then=Idle"],
               "transitions": ["Idle -> Seek when Near tags=Player distance=%g" % sees,
                               "Seek -> Idle when Far tags=Player distance=%g" % loses],
               "initial": "Idle", "interval": 0.2}
    fig = _figure(template, name, "male", {"speed": 1.2, "radius": 0.3}, machine,
                  [{"type": "AudioSource", "fields": {"clip": "bark"}}])
    with_game(fig, [{"type": "CurrentPosition"}])
    anchor = {"name": "Post_" + name, "position": list(post), "children": [fig]}
    if rot_y:
        anchor["rotation"] = [0, rot_y, 0]
    return anchor


def send_home_zone(name, pos, size, figure):
    """Where a guard (tagged "male") walking in is sent back to his post."""
    return with_game({"name": name, "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"size": list(size),
                                           "center": [0, size[1] / 2 + LIFT, 0],
                                           "is_trigger": True}}]},
        [{"type": "CurrentPTrigger", "fields": {"Currpos": figure}}])


def nav_settings():
    return {"name": "Navigation", "components": [{"type": "NavSettings", "fields": {
        "agent_radius": 0.3, "agent_height": 1.7, "agent_max_climb": 0.2, "cell_size": 0.1,
        "cell_height": 0.05}}]}
