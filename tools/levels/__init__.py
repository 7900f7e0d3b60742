"""One description per level (and per other generated scene: the menu, the start screen),
each a page of layout over tools/scenelib; LEVELS lists them in the order they are written."""
from . import (dum1, dum2, dum3, dum5, dum6, dum7, garden, market, menu, people, showcase, start,
               vanoce_level, wardrobe_sheet)

LEVELS = [dum1, vanoce_level, garden, menu, start, showcase, wardrobe_sheet, dum2,
          dum3, dum5, dum6, dum7, people, market]
