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
    "peach": (rgb(1.0, 0.86, 0.74), "wallpaper_stripes"),
    "lemon": (rgb(1.0, 0.97, 0.66), "wallpaper_flowers"),
    "aqua": (rgb(0.76, 0.96, 0.96), "wallpaper_dots"),
    "rose": (rgb(1.0, 0.80, 0.86), "wallpaper_dots"),
    "lavender": (rgb(0.88, 0.82, 1.0), "wallpaper_flowers"),
    "apple": (rgb(0.82, 0.98, 0.74), "wallpaper_stripes"),
    "sky": (rgb(0.80, 0.90, 1.0), "wallpaper_stripes"),
    "glass": (rgb(0.86, 1.0, 0.90), "wallpaper_flowers"),
    "stone": (rgb(0.86, 0.82, 0.78), "brick"),
    "cabin": (rgb(1.0, 0.86, 0.68), "planks"),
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
    "weave_mint": (rgb(0.86, 1.0, 0.92), "carpet_weave", None),
    "weave_peach": (rgb(1.0, 0.88, 0.80), "carpet_weave", None),
    "parquet_honey": (rgb(1.0, 0.86, 0.62), "parquet", None),
    "planks_white": (rgb(1.0, 1.0, 0.97), "planks", None),
    "tiles_blue": (rgb(0.76, 0.88, 1.0), "tiles_kitchen", None),
    "tiles_green": (rgb(0.80, 0.96, 0.82), "tiles_kitchen", None),
    "paving_grey": (rgb(0.82, 0.82, 0.84), "paving", None),
}
