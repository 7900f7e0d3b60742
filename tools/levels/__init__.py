"""One description per level (and per other generated scene: the menu, the start screen),
each a page of layout over tools/scenelib; LEVELS lists them in the order they are written."""
from . import (dum1, dum1mp, dum2, dum3, dum4, dum5, dum6, dum7, dum11, dum12, dum13, dum14,
               dum15, dum16, dum17, dum18, dum19, garden, kancelare, market, menu, people,
               showcase, start, vanoce_level, wardrobe_sheet)

LEVELS = [dum1, vanoce_level, garden, menu, start, showcase, wardrobe_sheet, dum2,
          dum3, dum4, dum5, dum6, dum7, dum11, dum12, dum13, dum14, dum15, dum16, dum17,
          dum18, dum19, dum1mp, people, kancelare, market]
