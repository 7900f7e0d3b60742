#!/usr/bin/env python3
"""Writes every level of tools/levels/ over the level template, the level template itself
(scenes/templates/level.json: the pet with the level interface), the prop templates of
tools/scenelib/props.py, the furniture templates of tools/scenelib/furniture.py and the
townspeople of tools/scenelib/people.py. Edit the descriptions and the library, not the JSON, and run:

    python3 tools/make_levels.py [--game|--no-game] [--render|--no-render] [--out DIR]

Without flags both layers are written, which is what scenes/ holds (a test compares the two).
The base layer holds only engine components (meshes, colliders, bodies, animators, sounds and
the widgets of the interface); --game adds the game's own components (breakables, falling
things, the pet controller's references to the level's widgets: see scenelib/interface.py),
--render the sun, ambient light and the pet's cameras.

A new level: a page in tools/levels/ with FILE and level() (rooms from scenelib.walls,
furniture from scenelib.furniture, props from scenelib.props), listed in LEVELS of
tools/levels/__init__.py, and its name in scenes/catalogue.json."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The tests run this from the source tree: leave no compiled copies of the library there.
sys.dont_write_bytecode = True

from levels import LEVELS  # noqa: E402
from scenelib.furniture import FURNITURE  # noqa: E402
from scenelib.interface import level_template  # noqa: E402
from scenelib.people import PEOPLE  # noqa: E402
from scenelib.props import TEMPLATES  # noqa: E402
from scenelib.writer import write  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", action=argparse.BooleanOptionalAction, default=True,
                    help="add the game's components")
    ap.add_argument("--render", action=argparse.BooleanOptionalAction, default=True,
                    help="add sun, ambience and cameras")
    ap.add_argument("--out", default=os.path.join(HERE, "..", "scenes"),
                    help="the scenes folder to write into")
    a = ap.parse_args()
    for lv in LEVELS:
        write(os.path.join(a.out, lv.FILE), lv.level().scene(a.game, a.render))
    write(os.path.join(a.out, "templates", "level.json"), level_template(a.game, a.render))
    for name, make in list(TEMPLATES.items()) + list(FURNITURE.items()) + list(PEOPLE.items()):
        write(os.path.join(a.out, "templates", name + ".json"), make())


if __name__ == "__main__":
    main()
