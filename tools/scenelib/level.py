"""A level's description turned into its scene: the rooms and props it lists, the window's sun
and ambient light (render layer), the game layer's components, and the pet with the level
interface from the level template, standing at the start with the level's own overrides.
A Stage is a scene of the game without a level's pet (the menu, the start screen)."""
from .shapes import apply_game_layer


def lighting(sun_rot, sky, ground, sun=None, look=None):
    """The sun and the Environment. `sun` adds Light fields (`color`...); `look` adds
    Environment fields: the rim light (`rim_color`, `rim_strength`), a soft fill through the
    windows (`fill_color`, `fill_intensity`, `fill_direction`) and the grade (`warmth`,
    `saturation`, `contrast`, `vignette`). Left out, the engine's warm defaults apply."""
    light = {"intensity": 0.8, "shadow_strength": 0.6}
    light.update(sun or {})
    env = {"ambient_sky": sky, "ambient_ground": ground, "ambient_intensity": 1.1, "fog": False}
    env.update(look or {})
    return [
        {"name": "Sun", "rotation": list(sun_rot), "components": [
            {"type": "Light", "fields": light}]},
        {"name": "Ambience", "components": [
            {"type": "Environment", "fields": env}]},
    ]


class Level:
    """`objects` the rooms and props in file order; `start` where the pet stands (facing +z
    turned by `start_rot_y`); `sun` (rotation, sky, ground) the render layer's light;
    `override` what the level changes in the level template."""

    def __init__(self, scene, comment, objects, start, sun, start_rot_y=0, override=None):
        self.scene_name = scene
        self.comment = comment
        self.objects = objects
        self.start = start
        self.start_rot_y = start_rot_y
        self.sun = sun
        self.override = override or {}

    def scene(self, game, render):
        objects = list(self.objects)
        apply_game_layer(objects, game)
        if render:
            objects += lighting(*self.sun)
        pet = {"template": "level", "position": list(self.start)}
        if self.start_rot_y:
            pet["rotation"] = [0, self.start_rot_y, 0]
        if self.override:
            pet["override"] = self.override
        objects.append(pet)
        return {"comment": self.comment + " Written by tools/make_house.py from tools/levels/: "
                                          "edit the description, not this file.",
                "objects": objects}


class Stage:
    """A scene without a level's pet: the menu, the start screen. `objects(game, render)`
    returns its objects for the layers asked for."""

    def __init__(self, comment, objects):
        self.comment = comment
        self.objects = objects

    def scene(self, game, render):
        return {"comment": self.comment + " Written by tools/make_house.py from tools/levels/: "
                                          "edit the description, not this file.",
                "objects": self.objects(game, render)}


def camera_looks_through(layer, override=None):
    """`override` (what a level changes in the level template) with the pet's follow camera
    looking through the colliders on `layer`: they never pull it in."""
    out = dict(override or {})
    camera = dict(out.get("Cameras/NormalCamera", {}))
    camera["components"] = list(camera.get("components", [])) + [
        {"type": "CameraCollision", "fields": {"ignore_layers": 1 << layer}}]
    out["Cameras/NormalCamera"] = camera
    return out
