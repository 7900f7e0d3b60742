"""One description per level (and per other generated scene: the menu, the start screen),
each a page of layout over tools/scenelib; LEVELS lists them in the order they are written."""
from . import dum1, garden, menu, people, showcase, start, vanoce_level, wardrobe_sheet

LEVELS = [dum1, vanoce_level, garden, menu, start, showcase, wardrobe_sheet, people]
