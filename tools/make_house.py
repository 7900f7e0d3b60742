#!/usr/bin/env python3
"""Writes the levels, the level template and the prop templates: the same as
tools/make_levels.py (see it for the flags), under the name the house generator always had."""
import os
import runpy

if __name__ == "__main__":
    runpy.run_path(os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_levels.py"),
                   run_name="__main__")
