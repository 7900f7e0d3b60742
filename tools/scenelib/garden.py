"""The garden's pieces: the lawn around a sunken pool, the picket fence, the four coloured
slides (ramp, platform, chute, the goal at the foot), the carousel, trampolines, balls,
balloons on strings, the skateboard, the nudged furniture and the ornaments that pay on a hard
hit, trees, bushes and flowers.

Names and tags the pet and the props react to: the lawn is tagged "podlaha"; a slide's top is a
trigger tagged "Skluzavka" named after its colour ("Zluta_skluzavka"...), entered facing down
its chute, and the goal at its foot counts balls (`micTrigger`); the pool's water counts them
too (`voda`); balls are tagged "Ball"; the carousel's seats "karusel", each with a token tagged
"Kolotoc" (one ride each), its still base the pay object "kolotoc_karusol"; trampoline pads are
tagged "Trampolina" and the counting ones named "Arch27_066_21"; a balloon's object and its two
triggers ("Balonek" the balloon, "Provazek" the string) are tagged "Balonek"; the skateboard
"skate1". Every slide is built in its own frame (forward +z before its turn): a ramp up to
its platform, then its chute down to the lawn, as high and as long as the pet's slide of that
colour carries it (scenes/templates/pet.json, the root's animator)."""
import math

from .shapes import (WHITE, dyn, extrude, group, lathe, renderer, rgb, rounded_box,
                     rounded_cylinder, solid, superellipsoid, sweep, tapered_capsule, visual,
                     with_game)

LAWN = rgb(0.56, 0.80, 0.42)
LAWN_DARK = rgb(0.38, 0.70, 0.30)
FENCE = rgb(0.98, 0.97, 0.92)
WATER = rgb(0.35, 0.75, 0.98)
POOL_TILE = rgb(0.80, 0.93, 0.98)
SAND = rgb(0.93, 0.76, 0.46)
SANDPIT_BOARDS = rgb(0.80, 0.55, 0.32)
TRUNK = rgb(0.55, 0.36, 0.22)
LEAVES = rgb(0.30, 0.68, 0.30)
SLIDE_COLOURS = {
    "Zluta_skluzavka": rgb(0.99, 0.84, 0.18), "Modra_skluzavka": rgb(0.28, 0.58, 0.98),
    "Oranzova_skluzavka": rgb(0.99, 0.55, 0.15), "Zelena_skluzavka": rgb(0.35, 0.80, 0.35),
}
BRIGHT = [rgb(0.95, 0.25, 0.30), rgb(0.99, 0.80, 0.15), rgb(0.30, 0.60, 0.98),
          rgb(0.98, 0.50, 0.80), rgb(0.40, 0.85, 0.45), rgb(0.70, 0.45, 0.95),
          rgb(0.99, 0.58, 0.20)]

RAMP_SLOPE = 30.0  # degrees: a climb the pet walks up
PLATFORM = 1.2     # m long
BALL_RADIUS = 0.18
SIDE_H = 0.5  # a chute's sides over its bed, as they collide
# How high the pet's origin stands over what it walks on: the character controller's skin.
GROUND_SKIN = 0.035
DECK_HEIGHT = 0.08  # a skateboard's deck over the ground
# The carousel seats' height on their turning top: where the pet's origin is as it stands on
# the still base (its top 8 cm up, the controller's skin 3.5 cm over it; the top 9 cm up).
SEAT_Y = 0.08 + GROUND_SKIN - 0.09


def rbox(w, h, d, radius=None, segments=None):
    """A rounded box whose corners never round off more than its thinnest side allows."""
    if radius is not None:
        radius = min(radius, min(w, h, d) / 2)
    return rounded_box(w, h, d, radius=radius, segments=segments)


def _paler(color, by):
    """`color` taken `by` (0 to 1) of the way to white."""
    return rgb(*[c + (1 - c) * by for c in color[:3]])


def _tilt(rise, run):
    return math.degrees(math.atan2(rise, run))


def flat(entry):
    """No shadow from `entry`'s renderer: flat or thin things (mats, pickets, strings,
    flowers) whose shadows nobody sees cost the shadow pass as much as a tree's."""
    for c in entry.get("components", []):
        if c["type"] == "MeshRenderer":
            c["fields"]["cast_shadows"] = False
    return entry


def shaped(name, pos, mesh, color, size, rot=None, tag=None):
    """A static generated shape at its own size that collides as a box of `size`."""
    o = visual(name, mesh, pos, [1, 1, 1], color, rot=rot)
    o["components"].append({"type": "BoxCollider", "fields": {"size": list(size)}})
    if tag:
        o["tag"] = tag
    return o


def lawn(size, hole, color=LAWN):
    """The lawn as four blocks around `hole` (x0, x1, z0, z1), each colliding and tagged
    "podlaha" (the floor that ends a trampoline's bounce)."""
    sx, sz = size
    x0, x1, z0, z1 = hole
    pieces = [("N", -sx / 2, sx / 2, z1, sz / 2), ("S", -sx / 2, sx / 2, -sz / 2, z0),
              ("W", -sx / 2, x0, z0, z1), ("E", x1, sx / 2, z0, z1)]
    return [solid("Lawn_" + s, [(a + b) / 2, -0.1, (c + d) / 2], [b - a, 0.2, d - c], color,
                  tex="grass_lawn", tag="podlaha") for s, a, b, c, d in pieces]


def pool(hole, depth=0.35, shelf=0.9):
    """A sunken paddling pool filling `hole`: a flat floor and four gentle tiled slopes the pet
    walks in and out on and balls roll down; the water's trigger counts the balls."""
    x0, x1, z0, z1 = hole
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    slope = _tilt(depth, shelf)
    length = math.hypot(depth, shelf)
    parts = [solid("PoolFloor", [cx, -depth - 0.05, cz], [w, 0.1, d], POOL_TILE, tex="tiles_kitchen")]
    y = -depth / 2 - 0.04
    for name, pos, size, rot in [
            ("PoolSlopeN", [cx, y, z1 - shelf / 2], [w, 0.08, length], [-slope, 0, 0]),
            ("PoolSlopeS", [cx, y, z0 + shelf / 2], [w, 0.08, length], [slope, 0, 0]),
            ("PoolSlopeE", [x1 - shelf / 2, y, cz], [length, 0.08, d], [0, 0, slope]),
            ("PoolSlopeW", [x0 + shelf / 2, y, cz], [length, 0.08, d], [0, 0, -slope])]:
        parts.append(solid(name, pos, size, POOL_TILE, tex="tiles_kitchen", rot=rot))
    parts.append(flat(visual("Water", rbox(w - 2 * shelf + 0.3, 0.04, d - 2 * shelf + 0.3,
                                           radius=0.02), [cx, -depth + 0.02, cz], [1, 1, 1],
                             WATER)))
    rim = [("RimN", [cx, 0.02, z1 + 0.15], [w + 0.6, 0.06, 0.3]),
           ("RimS", [cx, 0.02, z0 - 0.15], [w + 0.6, 0.06, 0.3]),
           ("RimE", [x1 + 0.15, 0.02, cz], [0.3, 0.06, d]),
           ("RimW", [x0 - 0.15, 0.02, cz], [0.3, 0.06, d])]
    parts += [flat(visual(n, rbox(*s, radius=0.03), p, [1, 1, 1], WHITE)) for n, p, s in rim]
    parts.append(visual("Float", "torus", [cx + 0.5, -depth + 0.08, cz - 0.4], [0.7, 0.14, 0.7],
                        rgb(0.98, 0.45, 0.55)))
    water = {"name": "PoolWater", "position": [cx, -depth / 2 - 0.08, cz], "components": [
        {"type": "BoxCollider", "fields": {"size": [w, depth - 0.1, d], "is_trigger": True}}]}
    parts.append(with_game(water, [{"type": "voda"}]))
    return group("Pool", parts)


def fence(x0, x1, z0, z1, open_side="S", step=0.5, height=0.9):
    """A white picket fence round the lawn but for `open_side` (the house stands there): one
    collider per side, pickets and two rails drawn."""
    sides = {"N": ("x", z1, x0, x1), "S": ("x", z0, x0, x1),
             "W": ("z", x0, z0, z1), "E": ("z", x1, z0, z1)}
    picket = "box"
    out = []
    for side, (along, fixed, a, b) in sides.items():
        if side == open_side:
            continue
        n = int(round((b - a) / step))
        mid, span = (a + b) / 2, b - a
        if along == "x":
            col_pos, col_size = [mid, height / 2, fixed], [span, height, 0.1]
            spots = [[a + (i + 0.5) * step, height / 2, fixed] for i in range(n)]
            rail_size = [span, 0.07, 0.05]
            rot = None
        else:
            col_pos, col_size = [fixed, height / 2, mid], [0.1, height, span]
            spots = [[fixed, height / 2, a + (i + 0.5) * step] for i in range(n)]
            rail_size = [0.05, 0.07, span]
            rot = [0, 90, 0]
        pickets = [flat(visual("Picket%d" % i, picket, p, [0.09, height, 0.04], FENCE, rot=rot))
                   for i, p in enumerate(spots)]
        rails = [flat(visual("Rail%d" % k, "box", [col_pos[0], y, col_pos[2]], rail_size, FENCE))
                 for k, y in enumerate((0.25, height - 0.2))]
        wall = {"name": "Fence_" + side, "position": col_pos, "components": [
            {"type": "BoxCollider", "fields": {"size": col_size}}]}
        out.append(group("FenceSide_" + side, [wall] + pickets + rails))
    return group("Fence", out)


def chute_path(run, turn, steps):
    """Points (x, z, along) of a chute's centre line in its own frame, starting at the origin
    facing +z: straight for `run` metres, or a quarter circle of that length turning right
    (`turn` > 0, towards +x) or left."""
    pts = []
    for i in range(steps + 1):
        s = run * i / steps
        if not turn:
            pts.append((0.0, s, s))
            continue
        r = run / (math.pi / 2)
        a = s / r
        pts.append((math.copysign(r * (1 - math.cos(a)), turn), r * math.sin(a), s))
    return pts


def slide(name, pos, heading, top, run, turn=0):
    """A slide of SLIDE_COLOURS[name] standing at `pos` (the ramp's foot), climbing along
    `heading` (degrees about up; 0 along +z) to a platform `top` metres up, then a chute
    `run` metres long down to the lawn, straight or a quarter turn right (`turn` > 0) or left:
    the way the pet's own slide carries it. Its ball waits on the platform; its goal lies just
    past the chute's foot. Returns the slide and its ball."""
    c = SLIDE_COLOURS[name]
    h = top
    rr = top / math.tan(math.radians(RAMP_SLOPE))
    z0 = rr + PLATFORM  # where the chute starts
    ramp_len, ramp_tilt = math.hypot(h, rr), _tilt(h, rr)
    post = rounded_cylinder(0.1, h + 0.6, radius=0.03, segments=12)
    parts = [
        solid("Ramp", [0, h / 2 - 0.05, rr / 2], [1.0, 0.1, ramp_len], WHITE,
              rot=[-ramp_tilt, 0, 0]),
        solid("Platform", [0, h - 0.05, rr + PLATFORM / 2], [1.3, 0.1, PLATFORM], WHITE),
        visual("Roof", lathe([(0.95, 0), (0.0, 0.55)], segments=16),
               [0, h + 0.6, rr + PLATFORM / 2], [1, 1, 1], c),
    ]
    for k, x in enumerate((-0.7, 0.7)):
        parts.append(solid("PlatformRail%d" % k, [x, h + 0.25, rr + PLATFORM / 2],
                           [0.06, 0.5, PLATFORM], c))
        parts.append(solid("RampRail%d" % k, [0.77 * x, h / 2 + 0.2, rr / 2],
                           [0.05, 0.08, ramp_len], c, rot=[-ramp_tilt, 0, 0]))
        for j, z in enumerate((rr, rr + PLATFORM)):
            parts.append(visual("Post%d%d" % (k, j), post, [x, (h + 0.6) / 2, z], [1, 1, 1],
                                WHITE))
    steps = 6 if turn else 1
    tilt = _tilt(h, run)
    path = chute_path(run, turn, steps)
    # Drawn as one smooth sweep with a rail each side; collides as straight pieces, each a
    # chord of the curve turned to its heading and tilted down the chute.
    y_at = lambda along: h * (1 - along / run)  # noqa: E731
    line = [(x, y_at(a), z0 + z) for x, z, a in path]
    parts.append(visual("ChuteShape", sweep("rounded_rect", 0.9, 0.06, 0.025, path=line,
                                            smooth=bool(turn), segments=16), [0, -0.03, 0],
                        [1, 1, 1], c))
    for k, side in enumerate((-1, 1)):
        rail = []
        for i, (x, z, a) in enumerate(path):
            j = min(i, len(path) - 2)
            dx, dz = path[j + 1][0] - path[j][0], path[j + 1][1] - path[j][1]
            n = math.hypot(dx, dz)
            # To the side of the line: its direction turned a quarter about up.
            rail.append((x + side * 0.48 * dz / n, y_at(a) + 0.12, z0 + z - side * 0.48 * dx / n))
        parts.append(visual("ChuteRail%d" % k, sweep("circle", 0.04, path=rail,
                                                     smooth=bool(turn), segments=8),
                            [0, 0, 0], [1, 1, 1], c))
    for i in range(steps):
        (xa, za, aa), (xb, zb, ab) = path[i], path[i + 1]
        yaw = math.degrees(math.atan2(xb - xa, zb - za))
        chord = math.hypot(xb - xa, zb - za)
        length = math.hypot(chord, y_at(aa) - y_at(ab)) + 0.04  # a little overlap at joints
        mid = [(xa + xb) / 2, (y_at(aa) + y_at(ab)) / 2, z0 + (za + zb) / 2]
        piece = [{"name": "Bed", "position": [0, -0.03, 0], "rotation": [tilt, 0, 0],
                  "components": [{"type": "BoxCollider", "fields": {"size": [0.9, 0.06, length]}}]}]
        for k, x in enumerate((-0.48, 0.48)):
            # Higher than the rails drawn: a ball taking a turn fast climbed sides that ended
            # at its middle and left the chute for the lawn, far from the goal.
            piece.append({"name": "Side%d" % k, "position": [x, SIDE_H / 2 - 0.03, 0],
                          "rotation": [tilt, 0, 0],
                          "components": [{"type": "BoxCollider", "fields": {
                              "size": [0.06, SIDE_H, length]}}]})
        seg = group("Chute%d" % i, piece, mid)
        seg["rotation"] = [0, yaw, 0]
        parts.append(seg)
    # The foot of the chute, and which way it leaves it.
    fx, fz, _ = path[-1]
    out = math.atan2(path[-1][0] - path[-2][0], path[-1][1] - path[-2][1])
    gx, gz = fx + 0.9 * math.sin(out), z0 + fz + 0.9 * math.cos(out)
    top_trigger = {"name": name, "tag": "Skluzavka", "position": [0, h + 0.3, z0 + 0.1],
                   "components": [{"type": "BoxCollider", "fields": {"size": [0.9, 0.6, 0.5],
                                                                     "is_trigger": True}}]}
    goal = {"name": "Goal", "position": [gx, 0.4, gz], "rotation": [0, math.degrees(out), 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 1.6],
                                                              "is_trigger": True}}]}
    parts += [top_trigger, with_game(goal, [{"type": "micTrigger"}]),
              # The goal in the slide's colour, a white ring on it for the ball to reach:
              # a plain pale mat read as a sheet of paper left on the lawn.
              flat(visual("GoalMat", rbox(1.8, 0.02, 1.6, radius=0.2), [gx, 0.01, gz],
                          [1, 1, 1], _paler(c, 0.35), rot=[0, math.degrees(out), 0])),
              flat(visual("GoalRing", "torus", [gx, 0.025, gz], [1.1, 0.02, 1.1], WHITE))]
    parts += [flat(visual("Rung%d" % i, rbox(0.95, 0.04, 0.06, radius=0.015),
                          [0, (i + 0.5) * h / 8 + 0.02, (i + 0.5) * rr / 8], [1, 1, 1], c))
              for i in range(8)]
    base = name.split("_")[0]
    sl = group("Slide_" + base, parts, pos)
    sl["rotation"] = [0, heading, 0]
    rad = math.radians(heading)
    bz = rr + PLATFORM / 2
    bpos = [pos[0] + bz * math.sin(rad), h + BALL_RADIUS + 0.01, pos[2] + bz * math.cos(rad)]
    return sl, ball("Ball_" + base, bpos, c)


def ball(name, pos, color):
    """A light ball the pet pushes along: tagged "Ball", rolling."""
    return {"name": name, "tag": "Ball", "position": list(pos), "components": [
        renderer("sphere", color, static=False, mesh_scale=[2 * BALL_RADIUS] * 3),
        {"type": "SphereCollider", "fields": {"radius": BALL_RADIUS}},
        {"type": "Rigidbody", "fields": {"mass": 0.25, "drag": 0.3, "angular_drag": 0.5}}],
        "children": [dyn("Stripe", "torus", [0, 0, 0], [0.37, 0.05, 0.37], WHITE)]}


def carousel(pos, seats=4, radius=1.35):
    """A low roundabout turning once every 12 s on its still base, the pay object; each seat
    is a trigger tagged "karusel" with a token tagged "Kolotoc" behind it.

    The pet sits down at its seat's own local position, taken in the seat's frame: each seat
    hangs at the origin of an arm that carries its place on the deck, so the pet lands on the
    seat itself, at the height it stands on the base (the seat's pad has no collider, and the
    pet's weight stays on the base as it rides)."""
    seat_parts = []
    for i in range(seats):
        a = 2 * math.pi * i / seats
        x, z = radius * math.sin(a), radius * math.cos(a)
        col = BRIGHT[i % len(BRIGHT)]
        seat = {
            "name": "Seat_%d" % (i + 1), "tag": "karusel", "position": [0, 0, 0],
            "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 0.4],
                                                              "center": [0, 0.2, 0],
                                                              "is_trigger": True}},
                           renderer(rbox(0.5, 0.05, 0.45, radius=0.02), col,
                                    static=False)],
            "children": [
                dyn("Back", rbox(0.08, 0.35, 0.45, radius=0.04), [-0.22, 0.17, 0],
                    [1, 1, 1], col),
                # Over the seat, where a seated pet's body is: beside it, a pet standing by
                # the turning carousel counted rides it never took.
                {"name": "Token_%d" % (i + 1), "tag": "Kolotoc", "position": [0, 0.42, 0],
                 "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 0.3, 0.4],
                                                                   "center": [0, 0.15, 0],
                                                                   "is_trigger": True}}]}]}
        seat_parts.append({"name": "Arm_%d" % (i + 1), "position": [x, SEAT_Y, z],
                           "rotation": [0, math.degrees(a) + 90, 0], "children": [seat]})
    canopy = lathe([(2.0, 0), (1.9, 0.1), (0.05, 0.7)], segments=24)
    top = {"name": "CarouselTop", "position": [0, 0.09, 0], "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "Animator", "fields": {"states": ["Spin loop length=12 turn=30"],
                                        "apply_root_motion": True}}],
        "children": [
            dyn("Deck", rounded_cylinder(3.6, 0.06, radius=0.03, segments=32), [0, 0, 0],
                [1, 1, 1], rgb(0.98, 0.92, 0.70)),
            dyn("Pole", rounded_cylinder(0.16, 2.2, radius=0.05), [0, 1.1, 0], [1, 1, 1],
                rgb(0.95, 0.30, 0.40)),
            dyn("Canopy", canopy, [0, 2.1, 0], [1, 1, 1], rgb(0.98, 0.45, 0.55)),
            dyn("CanopyTrim", "torus", [0, 2.1, 0], [4.0, 0.12, 4.0], rgb(0.99, 0.85, 0.25)),
        ] + seat_parts}
    # The still base is the pay object: the pet's nose meets it as it steps on.
    base = shaped("kolotoc_karusol", [0, 0.04, 0], rounded_cylinder(3.8, 0.08, radius=0.03,
                                                                 segments=32),
                  rgb(0.75, 0.72, 0.68), [3.4, 0.08, 3.4])
    return group("Carousel", [base, top], pos)


def trampoline(name, pad, pos, color):
    """A trampoline sunk in the lawn, its mat 8 cm up (the pet walks on): the pad above it is
    the trigger tagged "Trampolina", named `pad`, with its own spring sound."""
    return group(name, [
        shaped("Frame", [0, 0.04, 0], rounded_cylinder(1.9, 0.08, radius=0.04, segments=32),
               color, [1.7, 0.08, 1.7]),
        flat(visual("Mat", rounded_cylinder(1.5, 0.02, radius=0.01, segments=32),
                    [0, 0.085, 0], [1, 1, 1], rgb(0.18, 0.22, 0.40))),
        visual("Ring", "torus", [0, 0.09, 0], [1.85, 0.1, 1.85], rgb(0.99, 0.85, 0.25)),
        {"name": pad, "tag": "Trampolina", "position": [0, 0.3, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [1.4, 0.4, 1.4], "is_trigger": True}},
            {"type": "AudioSource", "fields": {"clip": "jump"}}]},
    ], pos)


def balloon(i, pos, color):
    """A balloon on a 0.75 m string tied to a peg: touching the string lets it go, touching the
    balloon pops it (with a burst of its colour). Only the drawn balloon sways; its two
    triggers keep still, since moving colliders cost the physics at every step."""
    shape = superellipsoid(0.36, 0.44, 0.36, round=1, segments=12)
    string = sweep("circle", 0.006, path=[(0, 0.04, 0), (0.03, 0.4, 0), (0, 0.75, 0)],
                   smooth=True, segments=8, steps=3)
    return with_game({
        "name": "Balloon_%d" % i, "tag": "Balonek", "position": list(pos), "components": [
            {"type": "AudioSource", "fields": {"clip": "pop"}},
            {"type": "LegacyAnimation", "fields": {"clips": ["Sway loop length=3"]}},
            {"type": "ProceduralPose", "fields": {"rules": [
                "Sway Skryt/Sway rotate z 4", "Sway Skryt/Sway rotate x 3 phase=0.25"]}}],
        "children": [
            flat(visual("Peg", "cylinder", [0, 0.04, 0], [0.05, 0.08, 0.05],
                        rgb(0.55, 0.40, 0.25))),
            {"name": "Skryt", "children": [
                {"name": "Sway", "children": [
                    dyn("Shape", shape, [0, 1.0, 0], [1, 1, 1], color),
                    flat(dyn("Knot", "cone", [0, 0.76, 0], [0.06, 0.05, 0.06], color,
                             rot=[180, 0, 0])),
                    flat(dyn("String", string, [0, 0, 0], [1, 1, 1], WHITE))]},
                {"name": "Balonek", "tag": "Balonek", "position": [0, 1.0, 0], "components": [
                    {"type": "SphereCollider", "fields": {"radius": 0.2, "is_trigger": True}}]},
                {"name": "Provazek", "tag": "Balonek", "position": [0, 0.4, 0], "components": [
                    {"type": "BoxCollider", "fields": {"size": [0.06, 0.7, 0.06],
                                                       "is_trigger": True}}]}]},
            {"name": "Burst", "active": False, "position": [0, 1.0, 0], "components": [
                {"type": "ParticleSystem", "fields": {"preset": "confetti", "looping": False,
                                                      "palette": [color, WHITE]}}]}]},
        [{"type": "balonekBum", "fields": {"skryt": "Skryt", "vybuch": "Burst"}}])


def skateboard(pos, rot_y=0, tag="skate1", name="Skateboard"):
    """A skateboard, tagged "skate1" unless told: the pet is offered a ride when it touches
    it (a room's map has "skate2" and "skate3" too). `pos` is the deck's place, 8 cm over
    the ground. The board's origin is lower, where the pet's own stands (the controller's skin
    over the ground): getting off leaves the board at the pet's place, so that is where it
    must stand on its wheels."""
    deck = rbox(0.22, 0.03, 0.7, radius=0.012)
    # The wheels' bottoms 6.5 cm under the deck's middle, 1.5 cm over the ground.
    lift = DECK_HEIGHT - GROUND_SKIN  # the deck's middle over the origin
    wheels = [dyn("Wheel%d" % k, "cylinder", [x, lift - 0.04, z], [0.05, 0.03, 0.05],
                  rgb(0.98, 0.95, 0.85), rot=[0, 0, 90])
              for k, (x, z) in enumerate(((-0.09, -0.24), (0.09, -0.24), (-0.09, 0.24),
                                          (0.09, 0.24)))]
    o = {"name": name, "tag": tag, "position": [pos[0], pos[1] - lift, pos[2]], "components": [
        renderer(deck, rgb(0.95, 0.35, 0.30), static=False, mesh_offset=[0, lift, 0]),
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.4, 0.9], "is_trigger": True,
                                           "center": [0, 0.1 + lift, 0]}}], "children": wheels}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def nudged(name, pos, mass, parts, size, rot_y=0):
    """Garden furniture the pet bumps: a body that gets a little push at each contact."""
    o = {"name": name, "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": mass, "drag": 1.0, "angular_drag": 1.0}},
        {"type": "BoxCollider", "fields": {"size": list(size), "center": [0, size[1] / 2, 0]}}],
        "children": parts}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return with_game(o, [{"type": "pohyblivyObjekty"}])


def garden_chair(name, pos, rot_y, color):
    return nudged(name, pos, 3.0, [
        dyn("Seat", rbox(0.45, 0.05, 0.45, radius=0.02), [0, 0.42, 0], [1, 1, 1], color),
        dyn("Back", rbox(0.45, 0.45, 0.05, radius=0.02), [0, 0.67, -0.21], [1, 1, 1], color),
    ] + [dyn("Leg%d" % k, "cylinder", [x, 0.2, z], [0.04, 0.4, 0.04], WHITE)
         for k, (x, z) in enumerate(((-0.19, -0.19), (0.19, -0.19), (-0.19, 0.19), (0.19, 0.19)))],
        (0.5, 0.9, 0.5), rot_y)


def garden_table(name, pos):
    return nudged(name, pos, 8.0, [
        dyn("Top", rounded_cylinder(1.1, 0.05, radius=0.02), [0, 0.72, 0], [1, 1, 1], WHITE),
        dyn("Stem", "cylinder", [0, 0.36, 0], [0.08, 0.72, 0.08], WHITE),
        dyn("Foot", rounded_cylinder(0.5, 0.04, radius=0.015), [0, 0.02, 0], [1, 1, 1], WHITE),
        dyn("Parasol", lathe([(1.2, 1.7), (0.02, 2.1)], segments=16), [0, 0, 0], [1, 1, 1],
            rgb(0.98, 0.45, 0.40)),
        dyn("ParasolPole", "cylinder", [0, 1.4, 0], [0.03, 1.4, 0.03], WHITE),
    ], (1.0, 0.75, 1.0))


def watering_can(name, pos, rot_y=0):
    green = rgb(0.30, 0.72, 0.55)
    return nudged(name, pos, 1.0, [
        dyn("Can", rounded_cylinder(0.26, 0.3, radius=0.04), [0, 0.15, 0], [1, 1, 1], green),
        dyn("Spout", sweep("circle", 0.02, path=[(0.1, 0.1, 0), (0.3, 0.3, 0)]), [0, 0, 0],
            [1, 1, 1], green),
        dyn("Handle", sweep("circle", 0.015, path=[(-0.1, 0.3, 0), (0, 0.4, 0), (0.1, 0.3, 0)],
                            smooth=True), [0, 0, 0], [1, 1, 1], green),
    ], (0.3, 0.32, 0.3), rot_y)


def flower_pot(name, pos, color):
    """A pot on the garden wall that pays when it lands hard (`ScoreObject`)."""
    return with_game({
        "name": name, "position": list(pos), "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.8}},
            {"type": "BoxCollider", "fields": {"size": [0.26, 0.26, 0.26],
                                               "center": [0, 0.13, 0]}},
            renderer(lathe([(0, 0), (0.1, 0), (0.14, 0.24), (0.15, 0.26), (0.13, 0.26),
                            (0, 0.26)]), rgb(0.85, 0.45, 0.30), static=False)],
        "children": [dyn("Bloom%d" % k, "sphere", [x, 0.32, z], [0.1, 0.1, 0.1], color)
                     for k, (x, z) in enumerate(((0, 0), (0.06, 0.04), (-0.05, 0.05)))]},
        [{"type": "ScoreObject"}])


def tree(name, pos, scale=1.0):
    trunk = lathe([(0.2, 0), (0.13, 0.3), (0.11, 1.6), (0.0, 1.7)], segments=12)
    return group(name, [
        {"name": "Trunk", "scale": [scale] * 3, "components": [
            renderer(trunk, TRUNK),
            {"type": "BoxCollider", "fields": {"size": [0.3, 1.6, 0.3], "center": [0, 0.8, 0]}}]},
        visual("Crown", superellipsoid(2.2, 1.9, 2.2, round=0.9, segments=12),
               [0, 2.4 * scale, 0], [scale] * 3, LEAVES),
        visual("Crown2", superellipsoid(1.5, 1.3, 1.5, round=0.9, segments=12),
               [0.5 * scale, 3.2 * scale, 0.3 * scale], [scale] * 3, rgb(0.36, 0.75, 0.34)),
    ], pos)


def bush(name, pos, size, color=rgb(0.28, 0.62, 0.30), flowers=None):
    parts = [visual("Leaves", superellipsoid(size, size * 0.7, size, round=0.8, segments=12),
                    [0, size * 0.33, 0], [1, 1, 1], color)]
    for k in range(4 if flowers else 0):
        a = k * 1.7
        parts.append(visual("Flower%d" % k, "sphere",
                            [0.3 * size * math.cos(a), size * 0.62, 0.3 * size * math.sin(a)],
                            [0.12, 0.12, 0.12], flowers))
    return group(name, parts, pos)


def flower_bed(name, pos, size, colors):
    """A raised bed of soil with rows of flowers (drawn only; the pet walks round it)."""
    w, d = size
    parts = [shaped("Bed", [0, 0.1, 0], rbox(w, 0.2, d, radius=0.06),
                    rgb(0.50, 0.33, 0.22), [w, 0.2, d])]
    n = max(1, int(w / 0.4))
    for i in range(n):
        for j, z in enumerate((-d / 4, d / 4)):
            x = -w / 2 + (i + 0.5) * w / n
            c = colors[(i + j) % len(colors)]
            parts.append(flat(visual("Stem%d_%d" % (i, j), "cylinder", [x, 0.3, z],
                                     [0.03, 0.2, 0.03], LEAVES)))
            parts.append(flat(visual("Bloom%d_%d" % (i, j),
                                     extrude("star", 5, 0.09, 0.05, depth=0.04), [x, 0.42, z],
                                     [1, 1, 1], c, rot=[90, 0, 0])))
    return group(name, parts, pos)


def picnic_blanket(name, pos, size, color):
    w, d = size
    return flat(visual(name, rbox(w, 0.02, d, radius=0.01), [pos[0], 0.01, pos[1]],
                       [1, 1, 1], color, tex="checker"))


def sandpit(pos, size):
    """The sand in a low frame of boards: without one the pale sand read as a sheet of paper
    on the lawn. The boards only show (the pet steps over them): solid, they stopped a pet
    sliding off the yellow chute short of where its ride ends."""
    w, d = size
    boards = [visual("Board_%s" % k, rbox(bw, 0.07, bd, radius=0.02), [bx, 0.035, bz],
                     [1, 1, 1], SANDPIT_BOARDS)
              for k, bx, bz, bw, bd in (("N", 0, d / 2 + 0.06, w + 0.24, 0.12),
                                        ("S", 0, -d / 2 - 0.06, w + 0.24, 0.12),
                                        ("W", -w / 2 - 0.06, 0, 0.12, d),
                                        ("E", w / 2 + 0.06, 0, 0.12, d))]
    return group("Sandpit", boards + [
        flat(visual("Sand", rbox(w, 0.04, d, radius=0.02), [0, 0.02, 0], [1, 1, 1], SAND)),
        visual("Spade", tapered_capsule(0.3, 0.03, 0.05), [0.4, 0.08, 0.2], [1, 1, 1],
               rgb(0.95, 0.30, 0.35), rot=[90, 30, 0]),
        visual("Bucket", lathe([(0, 0), (0.1, 0), (0.13, 0.2), (0.12, 0.2), (0.09, 0.02),
                                (0, 0.02)]), [-0.5, 0.04, -0.3], [1, 1, 1], rgb(0.3, 0.6, 0.98)),
        # Landing here ends a slide at once, without its score.
        {"name": "MrtvaZona", "tag": "Skluzavka", "position": [0, 0.4, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [w, 0.8, d], "is_trigger": True}}]},
    ], pos)
