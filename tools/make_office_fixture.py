#!/usr/bin/env python3
"""Writes the office props' test scene, tests/fixtures/scenes/mischief/office_props.json, from
the same pieces the office and market levels place (tools/scenelib/office_props.py): the fire,
two billboards and their zone, printers with and without their machinery, the cooler, a candle
and a tablecloth, a spider on its path, an office worker's zone, and two things that are not
the pet (one tagged "Kocka") to walk through the zones. The pet waits six metres back."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenelib import office_props as op  # noqa: E402
from scenelib.shapes import apply_game_layer, rgb  # noqa: E402
from scenelib.writer import write  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures",
                   "scenes", "mischief", "office_props.json")


def walker(name, tag, pos):
    """Something that walks into zones as the test moves it: a kinematic body with a box."""
    return {"name": name, "tag": tag, "position": list(pos), "components": [
        {"type": "Rigidbody", "fields": {"is_kinematic": True}},
        {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 0.4], "center": [0, 0.2, 0]}}]}


def bare(printer, fields):
    """A printer whose machinery lacks what `fields` leaves out (None: none at all)."""
    comps = printer["$game"]
    if fields is None:
        comps.clear()
    else:
        comps[0]["fields"] = fields
    return printer


def worker_zone():
    """An office worker at the computer: no path, no bar, only its clips."""
    return {"name": "WorkerZone", "position": [-20, 0, 30], "components": [
        op.trigger_box((4, 1.5, 4), (0, 0.75, 0)),
        {"type": "animationON_Off", "fields": {"anim": "M_worker"}}],
        "children": [{"name": "M_worker", "components": [
            {"type": "LegacyAnimation", "fields": {
                "clips": ["Work_computer loop length=2", "MOVE loop length=1"],
                "clip": "Work_computer"}}]}]}


def scene():
    objects = [
        {"name": "Ground", "position": [0, -0.1, 0], "scale": [80, 0.2, 80],
         "components": [{"type": "BoxCollider"}]},
        {"template": "pet", "position": [0, 0, -6]},
        op.fire("Warehouse", (-10, 0, 10), (3, 2, 3),
                [(-1, 0, -1), (1, 0, -1), (1, 0, 1), (-1, 0, 1)]),
        op.billboard("Cedule_1", (10, 0, 10)),
        op.billboard("Cedule_2", (12, 0, 10)),
        op.billboard_zone("CeduleZone", (11, 0, 16), (4, 1, 2)),
        op.printer(1, (-10, 0, -10)),
        bare(op.printer(2, (-14, 0, -10)), {}),
        bare(op.printer(3, (-18, 0, -10)), None),
        op.cooler((10, 0, -10)),
        op.candle("Candle", (-3, 0, 20)),
        op.tablecloth("Tablecloth", (3, 0, 20), (1.2, 0.8)),
        worker_zone(),
        walker("Cat", "Kocka", (20, 0, 0)),
        walker("Stranger", "Untagged", (22, 0, 0)),
    ]
    objects += op.spider(0, (0, 0, 30), [(-1.5, 0, -1.5), (1.5, 0, -1.5), (1.5, 0, 1.5),
                                         (-1.5, 0, 1.5)], (6, 1.5, 6))
    apply_game_layer(objects, True)
    return {"comment": "Written by tools/make_office_fixture.py: edit the script, not this file.",
            "objects": objects}


if __name__ == "__main__":
    import argparse
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=OUT, help="the file to write (default: the fixture)")
    write(ap.parse_args().out, scene())
