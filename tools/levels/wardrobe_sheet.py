"""The wardrobe's photo booth, "wardrobe_sheet": the bare puppy on a soft floor before a pale
wall, lit from the front, a square camera and a caption line. Not a level: bh_wardrobe_sheet
dresses the pet in every accessory in turn, moves the camera for each kind and writes the
pictures side by side (docs/wardrobe.png)."""
from scenelib.level import Stage, lighting
from scenelib.shapes import rgb, rounded_box, visual

FILE = "wardrobe_sheet.json"
SIDE = 256  # the booth's picture, pixels square


def objects(game, render):
    out = [visual("Floor", "plane", (0, 0, 0), (6, 1, 6), rgb(0.84, 0.78, 0.94)),
           visual("Wall", rounded_box(6, 3, 0.1, radius=0.04), (0, 1.5, -1.2), (1, 1, 1),
                  rgb(0.66, 0.82, 0.96)),
           # Turned a little to the camera: the face, one side and the back all show.
           {"name": "Pet", "rotation": [0, 28, 0], "children": [{"template": "pet_model"}]},
           {"name": "Caption", "components": [{"type": "Canvas", "fields": {
               "reference_width": SIDE, "reference_height": SIDE, "screen_match_mode": "expand"}}],
            "children": [{"name": "Text", "position": [0, 4, 0], "components": [
                {"type": "Label", "fields": {
                    "text": "", "anchor": "lower_center", "pivot": "lower_center", "width": SIDE,
                    "height": 30, "font_size": 24, "font": "title",
                    "color": rgb(0.25, 0.18, 0.4)}}]}]}]
    if render:
        out += lighting((35, 160, 0), rgb(0.85, 0.9, 1.0), rgb(0.6, 0.55, 0.5))
        out.append({"name": "Camera", "position": [0.5, 0.6, 1.1], "rotation": [14, 205, 0],
                    "components": [{"type": "Camera", "fields": {
                        "field_of_view": 40, "clear_color": rgb(0.66, 0.82, 0.96)}}]})
    return out


def level():
    return Stage("The wardrobe's photo booth: the bare puppy for the contact sheet.", objects)
