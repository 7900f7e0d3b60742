"""Wall and floor looks the houses' rooms choose from: (tint, wallpaper) and (tint, floor
pattern, metres per image or None for once across)."""
from scenelib.shapes import rgb

PAPER = {
    "flowers": (rgb(1.0, 0.97, 0.90), "wallpaper_flowers"),
    "flowers_pink": (rgb(1.0, 0.90, 0.92), "wallpaper_flowers"),
    "dots": (rgb(0.95, 1.0, 0.97), "wallpaper_dots"),
    "dots_sky": (rgb(0.86, 0.94, 1.0), "wallpaper_dots"),
    "stripes": (rgb(1.0, 0.93, 0.86), "wallpaper_stripes"),
    "stripes_lilac": (rgb(0.96, 0.94, 1.0), "wallpaper_stripes"),
    "stripes_mint": (rgb(0.88, 1.0, 0.92), "wallpaper_stripes"),
    "brick": (rgb(1.0, 0.90, 0.84), "brick"),
    "planks": (rgb(1.0, 0.93, 0.80), "planks"),
    "tiles": (rgb(0.92, 0.98, 1.0), "tiles_kitchen"),
    "butter": (rgb(1.0, 0.95, 0.78), "wallpaper_dots"),
}
FLOOR = {
    "parquet": (rgb(1.0, 0.95, 0.90), "parquet", None),
    "parquet_rose": (rgb(1.0, 0.90, 0.86), "parquet", None),
    "planks": (rgb(1.0, 0.92, 0.82), "planks", None),
    "planks_grey": (rgb(0.90, 0.90, 0.92), "planks", None),
    "tiles": (rgb(0.86, 0.89, 0.88), "tiles_kitchen", None),
    "tiles_warm": (rgb(0.96, 0.74, 0.60), "tiles_kitchen", None),
    "paving": (rgb(1.0, 0.96, 0.92), "paving", None),
    "weave": (rgb(0.96, 0.92, 1.0), "carpet_weave", None),
}
