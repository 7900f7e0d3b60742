"""The start screen, "start": the catalogue's first scene. Its loader brings up the menu at
once behind a fill bar; the memory probe stores the device's memory for the quality setting,
and the music player starts here so the music runs on through the menu."""
from scenelib import music
from scenelib.level import Stage
from scenelib.menu_ui import label, obj, sprite, strip_game
from scenelib.shapes import rgb

FILE = "start.json"


def objects(game, render):
    bar_bg = sprite("BarBack", (0, -200), 720, 40, rgb(0.2, 0.15, 0.3, 0.8), "Button")
    fill = {"type": "Sprite", "fields": {
        "width": 700, "height": 26, "color": rgb(0.45, 0.86, 0.55), "sprite": "Button",
        "fill_method": "horizontal", "fill_origin": "left", "raycast_target": False}}
    ui = obj("StartUI", [{"type": "Canvas", "fields": {"screen_match_mode": "expand"}}], children=[
        sprite("Sky", (0, 0), 0, 0, rgb(0.70, 0.86, 1.0), anchor="stretch"),
        label("Title", "BARKHOLLOW", (0, 80), 800, 140, 96, rgb(1.0, 0.55, 0.25)),
        sprite("Coin", (0, -60), 90, 90, None, "Coin"),
        bar_bg,
        obj("Fill", [fill], pos=(0, -200)),
    ])
    out = [
        {"name": "Loader", "components": [
            {"type": "Loading", "fields": {"loadingUI": "/StartUI/Fill"}},
            {"type": "GetMemory"}]},
        {"name": "MusicPlayer", "components": [
            {"type": "AudioSource"},
            {"type": "MusicPlayer", "fields": music.player_fields()}]},
        ui,
    ]
    if not game:
        for o in out:
            strip_game(o)
    if render:
        out.append({"name": "StartCamera", "components": [{"type": "Camera", "fields": {
            "clear_color": rgb(0.70, 0.86, 1.0)}}]})
    return out


def level():
    return Stage("The start screen: loads the menu behind a fill bar.", objects)
