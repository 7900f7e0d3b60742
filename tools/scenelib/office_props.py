"""The office and market props: the warehouse fire, billboards on stands with the zone they fall
into, the office printer that smokes, the water cooler that sprays, candles and a tablecloth
they scorch, and the spider walking its silk path with its health bar and its waking zone.

Names and tags the pet and the props react to: a printer's name starts with
"PREF_office_printer_02", a cooler is "mesh_cooler_01", a spider "araneae_tenebrae" (each
spider sits in its own zone, so that every reference to it is its zone's child); billboards are
tagged "cedule", candles "svicka". Each damaged look is a named material the piece carries
beside it (BURNT, EMPTY, SCORCHED; every copy alike, the first one made serves); smoke, spray
and flames are particle emitters the props switch on. The spider is the townspeople's
`spider` figure (tools/scenelib/people.py) walking its path."""
from .shapes import dyn, instance, rgb, sweep, with_game
from .soft import INK, SNOW, STEEL, SUN, UNIT_BOX, UNIT_DISH, UNIT_ROUND, part, rbox

FLAME = rgb(1.0, 0.62, 0.18)
SOOT = rgb(0.22, 0.19, 0.18)
PRINTER_GREY = rgb(0.88, 0.89, 0.92)
WATER_BLUE = rgb(0.55, 0.80, 1.0, 0.85)
SILK = rgb(0.96, 0.96, 1.0)
WAX = rgb(0.99, 0.95, 0.86)
LINEN = rgb(0.97, 0.96, 0.92)

# The damaged looks' material names.
BURNT = "office_printer_burnt"
EMPTY = "office_cooler_empty"
SCORCHED = "tablecloth_scorched"


def material(name, color, tex=None, **fields):
    """A named look for props to put on, on an object of its own (drawing nothing)."""
    f = dict(material_name=name, color=color, **fields)
    if tex:
        f["main_texture"] = tex
    return {"name": name, "components": [{"type": "Material", "fields": f}]}


def emitter(name, preset, pos, active=True, **fields):
    o = {"name": name, "position": list(pos), "components": [
        {"type": "ParticleSystem", "fields": dict(preset=preset, **fields)}]}
    if not active:
        o["active"] = False
    return o


def trigger_box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"size": list(size), "center": list(center),
                                              "is_trigger": True}}


# ---- Fire --------------------------------------------------------------------------------------

def flame(i, pos):
    """One flame of a fire: a glowing drop with flames and smoke above it, out until lit."""
    return {"name": "Flame_%d" % i, "position": list(pos), "active": False, "children": [
        part("Ember", rbox(0.22, 0.14, 0.22, 0.06), [0, 0.07, 0], FLAME, static=False,
             glow=0.9, shadows=False),
        emitter("Flames", "flames", [0, 0.1, 0], seed=11 + i),
        emitter("Smoke", "smoke", [0, 0.7, 0], seed=31 + i)]}


def fire(name, pos, zone_size, flame_places):
    """The warehouse fire: the pet walking into the zone (`zone_size`, on the ground at `pos`)
    starts it once; the flames at `flame_places` (relative) light one by one."""
    flames = [flame(i, p) for i, p in enumerate(flame_places)]
    return with_game({
        "name": name, "position": list(pos),
        "components": [trigger_box(zone_size, (0, zone_size[1] / 2, 0))],
        "children": flames},
        [{"type": "horeni2", "fields": {"ohne": [f["name"] for f in flames]}}])


# ---- Billboards --------------------------------------------------------------------------------

def billboard(name, pos, rot_y=0, color=SUN):
    """A sign on a stand, a light body the pet knocks over; tagged "cedule" until it lands in
    its zone."""
    o = {"name": name, "tag": "cedule", "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": 2.0, "drag": 0.2, "angular_drag": 0.5}},
        {"type": "BoxCollider", "fields": {"size": [0.9, 1.5, 0.12], "center": [0, 0.75, 0]}}],
        "children": [
            dyn("Foot", UNIT_BOX, [0, 0.03, 0], [0.5, 0.06, 0.3], INK),
            dyn("Post", "cylinder", [0, 0.45, 0], [0.06, 0.8, 0.06], STEEL),
            dyn("Board", UNIT_BOX, [0, 1.12, 0], [0.9, 0.7, 0.08], color),
            dyn("Face", UNIT_BOX, [0, 1.12, -0.045], [0.72, 0.5, 0.01], SNOW)]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def billboard_zone(name, pos, size):
    """Where knocked billboards land: each counts once."""
    return with_game({"name": name, "position": list(pos),
                      "components": [trigger_box(size, (0, size[1] / 2, 0))]},
                     [{"type": "padajiciCedule"}])


# ---- Printer and cooler ------------------------------------------------------------------------

def printer(n, pos, rot_y=0):
    """An office printer the pet scratches: it smokes for a while and looks burnt after."""
    o = {"name": "PREF_office_printer_02_%d" % n, "position": list(pos), "components": [
        {"type": "MeshRenderer", "fields": {"mesh": rbox(0.6, 0.4, 0.5, 0.06),
                                            "mesh_offset": [0, 0.2, 0], "color": PRINTER_GREY}},
        {"type": "BoxCollider", "fields": {"size": [0.6, 0.4, 0.5], "center": [0, 0.2, 0]}}],
        "children": [
            part("Lid", rbox(0.56, 0.05, 0.46, 0.02), [0, 0.42, 0], STEEL, static=False),
            part("Tray", rbox(0.4, 0.03, 0.22, 0.01), [0, 0.12, -0.3], SNOW, static=False),
            part("Panel", rbox(0.16, 0.04, 0.08, 0.015), [0.18, 0.41, -0.2], INK, static=False,
                 glow=0.4),
            emitter("Smoke", "smoke", [0, 0.5, 0], active=False, seed=50 + n),
            material(BURNT, SOOT)]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return with_game(o, [{"type": "vodaNadrz",
                          "fields": {"partikly": "Smoke", "burnMat": BURNT}}])


def cooler(pos, rot_y=0):
    """The office water cooler: the pet opens its tap, water sprays for a few seconds and the
    bottle empties. The tap keeps its own collider, switched off once it has sprayed."""
    o = {"name": "mesh_cooler_01", "position": list(pos), "components": [
        {"type": "BoxCollider", "fields": {"size": [0.4, 1.0, 0.4], "center": [0, 0.5, 0]}}],
        "children": [
            part("Stand", rbox(0.36, 0.9, 0.36, 0.05), [0, 0.45, 0], SNOW, static=False),
            dyn("Bottle", UNIT_DISH, [0, 1.1, 0], [0.3, 0.4, 0.3], WATER_BLUE),
            material(EMPTY, rgb(0.86, 0.93, 1.0, 0.5)),
            emitter("Spray", "spray", [0, 0.6, -0.22], active=False, seed=7, spread=25),
            with_game({"name": "Tap", "position": [0, 0.6, -0.2], "components": [
                {"type": "BoxCollider", "fields": {"size": [0.12, 0.1, 0.08]}}], "children": [
                part("Spout", rbox(0.08, 0.06, 0.06, 0.02), [0, 0, 0], rgb(0.3, 0.5, 0.95),
                     static=False)]},
                [{"type": "vodaNadrz", "fields": {"partikly": "../Spray", "bottle": "../Bottle",
                                                  "burnMat": EMPTY}}])]}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


# ---- Candles and the tablecloth ----------------------------------------------------------------

def candle(name, pos):
    """A candle the pet can knock about (tagged "svicka"), its flame a glowing drop."""
    return {"name": name, "tag": "svicka", "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.3}},
        {"type": "BoxCollider", "fields": {"size": [0.08, 0.22, 0.08], "center": [0, 0.11, 0]}}],
        "children": [
            dyn("Wax", "cylinder", [0, 0.09, 0], [0.07, 0.18, 0.07], WAX),
            dyn("Wick", "cylinder", [0, 0.19, 0], [0.01, 0.03, 0.01], INK),
            dyn("Glow", UNIT_ROUND, [0, 0.23, 0], [0.04, 0.07, 0.04], FLAME)]}


def tablecloth(name, pos, size, color=LINEN):
    """A cloth a candle scorches a few seconds after it comes onto it; the trigger covers the
    cloth and the air just above it."""
    w, d = size
    return with_game({
        "name": name, "position": list(pos), "components": [
            {"type": "MeshRenderer", "fields": {"mesh": rbox(w, 0.02, d, 0.01), "color": color,
                                                "main_texture": "fabric"}},
            trigger_box((w, 0.3, d), (0, 0.15, 0))],
        "children": [material(SCORCHED, SOOT, tex="fabric")]},
        [{"type": "BurnEffect", "fields": {"burnMat": SCORCHED}}])


# ---- The spider --------------------------------------------------------------------------------

def spider_bar(i, pos=(0, -110)):
    """The spider's health bar: a frame at the top of the screen with the bar in it, shown only
    while the pet is near; under the level's own interface (its pause window and end screen
    cover it)."""
    return {"name": "SpiderBar_%d" % i, "components": [
        {"type": "Canvas", "fields": {"screen_match_mode": "expand", "sort_order": 0}}],
        "children": [
            {"name": "Frame", "position": [pos[0], pos[1], 0], "components": [
                {"type": "Sprite", "fields": {"anchor": "upper_center", "width": 320,
                                              "height": 44, "sprite": "Panel",
                                              "color": rgb(0.2, 0.18, 0.26, 0.85),
                                              "raycast_target": False}}],
             "children": [
                 {"name": "Bar", "components": [
                     {"type": "Slider", "fields": {
                         "anchor": "center", "width": 280, "height": 18, "min_value": 0,
                         "max_value": 100, "value": 100, "fill_color": rgb(0.95, 0.3, 0.35),
                         "handle_color": rgb(1, 1, 1, 0)}}]}]}]}


def spider(i, pos, path, zone_size, speed=0.6, bar=(0, -110)):
    """A spider walking its silk path (closed, through `path`, relative to `pos`) inside its
    waking zone of `zone_size`; returns the zone (with the spider and its path) and the health
    bar's canvas (its frame at `bar` from the top middle of the screen)."""
    zone = "SpiderZone_%d" % i
    thread = sweep("circle", 0.008, path=[tuple(p) for p in path], smooth=True, loop=True,
                   segments=8, steps=4)
    spider_entry = instance("spider", "araneae_tenebrae", path[0])
    spider_entry["components"] = [
        {"type": "LegacyAnimation", "fields": {"clip": "MOVE"}},
        {"type": "SplineFollower", "fields": {"spline": "../Path", "speed": speed, "mode": "loop"}}]
    with_game(spider_entry, [{"type": "PavoukLife", "fields": {
        "trigger": "/" + zone, "slider": "/SpiderBar_%d/Frame/Bar" % i}}])
    path_entry = {"name": "Path", "components": [
        {"type": "Spline", "fields": {"points": [list(p) for p in path], "closed": True}}],
        "children": [dyn("Thread", thread, [0, 0.01, 0], [1, 1, 1], SILK)]}
    zone_entry = with_game({
        "name": zone, "position": list(pos),
        "components": [trigger_box(zone_size, (0, zone_size[1] / 2, 0))],
        "children": [path_entry, spider_entry]},
        [{"type": "animationON_Off", "fields": {
            "anim": "araneae_tenebrae", "Spline": "araneae_tenebrae",
            "HealthBar": "/SpiderBar_%d/Frame" % i}}])
    return [zone_entry, spider_bar(i, bar)]
