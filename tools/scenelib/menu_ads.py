"""The menu's side of the ad layer: the rewarded-coins button under the coin counter, the ad
panel that the periodic ad (`ShowAD` on /Ads) brings up with its buttons for the other kinds,
and the three ad networks' scene objects, found by their tags ("vexelads", "applovin",
"chartboost"; the last carries `ChartBoostC`)."""
from .shapes import rgb

ADS = "/Ads"  # the object that carries ShowAD
PANEL = "/MenuUI/MainWindow/AdPanel"
NETWORKS = [("Vexel", "vexelads"), ("AppLovin", "applovin"), ("Chartboost", "chartboost")]
GAME_TYPES = {"ShowAD", "ChartBoostC"}


def network_objects(game=True):
    """The ad networks' objects, for a menu or a level."""
    out = []
    for name, tag in NETWORKS:
        o = {"name": name, "tag": tag}
        if game and tag == "chartboost":
            o["components"] = [{"type": "ChartBoostC"}]
        out.append(o)
    return out


def ads_object(game=True):
    comps = [{"type": "ShowAD", "fields": {"AD": PANEL}}] if game else []
    o = {"name": ADS[1:], "children": network_objects(game)}
    if comps:
        o["components"] = comps
    return o


def rewarded_button(ui):
    """Under the coin counter and shown with it: a coin, "+250" and a play mark."""
    return ui.button("RewardedCoins", "Get250Coins", (0, -8), 200, 54, ui.SUNNY,
                     anchor="lower_right", children=[
                         ui.sprite("Coin", (12, 0), 38, 38, None, "Coin", anchor="middle_left",
                                   pivot="middle_left"),
                         ui.label("Amount", "+250", (-4, 0), 100, 44, 26),
                         ui.sprite("Play", (-12, 0), 26, 26, ui.INK, "Arrow Right",
                                   anchor="middle_right", pivot="middle_right")])


def ad_panel(ui, captions_of, title_position, more_games_position):
    """Hidden until the periodic ad shows it; its close button puts it away again. It sits on
    the right between the +250 button and the banner strip."""
    def ads_button(name, op, pos, w, h, color, spr="Button", children=None):
        b = ui.button(name, op, pos, w, h, color, spr=spr, children=children)
        b["components"][0]["fields"]["target"] = ADS
        return b

    def icon(name, spr, color=ui.INK):
        return [ui.sprite(name, (0, 0), 30, 30, color, spr)]

    title = ui.sprite("Title", (0, 92), 260, 40, ui.CLEAR, "",
                      children=captions_of(title_position, 0, 0, 24))
    coins = ads_button("Reward", "ShowAwd", (0, 36), 250, 60, ui.SUNNY, children=[
        ui.sprite("Coin", (14, 0), 40, 40, None, "Coin", anchor="middle_left",
                  pivot="middle_left"),
        ui.label("Amount", "+250", (10, 0), 120, 44, 30)])
    more = ads_button("More", "ShowMore", (0, -30), 250, 50, ui.LILAC,
                      children=captions_of(more_games_position, 0, 0, 20))
    icons = [ads_button("Video", "ShowCp", (-80, -92), 60, 60, ui.CORAL, "Button Round",
                        icon("Icon", "Arrow Right", rgb(1, 1, 1))),
             ads_button("Native", "ShowNav", (0, -92), 60, 60, ui.SKY, "Button Round",
                        icon("Icon", "Star Center", None)),
             ads_button("Privacy", "ShowYS", (80, -92), 60, 60, ui.MINT, "Button Round",
                        icon("Icon", "Lock", None))]
    close = ui.button("Close", "OffADPlane", (-8, -8), 44, 44, rgb(0.86, 0.84, 0.8), "X", 22,
                      "Button Round", anchor="upper_right")
    close["components"][0]["fields"]["pivot"] = "upper_right"
    return ui.sprite("AdPanel", (-24, 60), 290, 250, ui.CREAM, "Panel", anchor="middle_right",
                     pivot="middle_right", catch=True, active=False, ref=("AD", None),
                     children=[title, coins, more] + icons + [close])
