#!/usr/bin/env python3
"""Writes content/scenes/Main Menu.json, the placeholder scenes of the paid modes, the menu's age gate,
content/templates/AgeGatePopup.json, and the skin shop (content/templates/SkinShop.json, its open button and window,
and its tile, content/templates/SkinTile.json), which the menu and "Shop Test" place. "Classic Obby World" began as its output and is edited by hand since it holds the
player, checkpoints, HUD and win screen.

Run by hand from the checkout's root when the menu's look or its list of modes changes; the output is committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The mode blocks of the menu list, in priority order, with their colour. The classic obby is the Play button.
MODES = [
    ("RedLight", "#E8505B"),
    ("Capybara", "#C68642"),
    ("Avalanche", "#9AA8B8"),
    ("TungTungSahurEscape", "#8E5BD6"),
    ("OneHundredChairs", "#F29E4C"),
    ("GuessBrainrot", "#4CC9A6"),
    ("JumpRope", "#F26DAA"),
    ("SlapTower", "#5B8DEF"),
    ("EscapeForBrainrots", "#FF7F3F"),
    ("Playroom", "#6CC551"),
]

# The paid modes (their configs are in content/resources/Game Mode Configs): their blocks carry a PaidModeButton,
# and until their worlds are built each opens a placeholder scene of its scene name.
PAID_MODES = {"SlapTower": "Slap Tower", "EscapeForBrainrots": "Escape For Brainrots"}


def rect(anchor_min, anchor_max, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def label(key, size, color=(1, 1, 1), anchors=((0, 0), (1, 1))):
    return {"name": "Label", "rectTransform": rect(anchors[0], anchors[1], (0, 0)),
            "components": [{"type": "Text", "fields": {"text": key, "fontSize": size, "alignment": "MiddleCenter",
                                                       "color": list(color), "raycastTarget": False}},
                           {"type": "Outline", "fields": {"effectDistance": [2, -2]}},
                           {"type": "LocalizedText", "fields": {"key": key}}]}


def text(name, object_id, value, size, anchors, active=True, key=None):
    """A text set in code (or by its translation key when `key` is given)."""
    components = [{"type": "Text", "id": object_id, "fields": {"text": key or value, "fontSize": size,
                                                               "alignment": "MiddleCenter", "color": [1, 1, 1],
                                                               "raycastTarget": False}},
                  {"type": "Outline", "fields": {"effectDistance": [2, -2]}}]
    if key:
        components.append({"type": "LocalizedText", "fields": {"key": key}})
    return {"id": object_id + "_object", "name": name, "active": active,
            "rectTransform": rect(anchors[0], anchors[1], (0, 0)), "components": components}


def button(name, object_id, size, pos, color, mode, method, key, font_size, anchor=(0.5, 0.5)):
    return {"id": object_id, "name": name, "rectTransform": rect(anchor, anchor, size, pos),
            "components": [{"type": "Image", "fields": {"color": color}},
                           {"type": "Button", "fields": {"onClick": [{"target": object_id + "_mode",
                                                                      "method": method}]}},
                           {"type": "EnterModeButton", "id": object_id + "_mode", "fields": {"_mode": mode}}],
            "children": [label(key, font_size)]}


def paid_block(mode, color):
    """A paid mode's block: the price or the wait mark, the countdown, the no-ads badge and the locked-only strip.
    The block's click is bound by its PaidModeButton, so none is wired here."""
    block = button(mode, mode, (0, 0), (0, 0), color, mode, "EnterToMode", "mode_" + mode, 40)
    del block["rectTransform"]
    block["components"][1]["fields"]["onClick"] = []
    block["children"] = [label("mode_" + mode, 36, anchors=((0, 0.42), (1, 0.84)))]
    ids = {name: mode + "_" + name for name in ("strip", "timer", "time", "wait", "price", "wait_image", "no_ads")}
    timer = {"id": ids["timer"], "name": "Timer", "rectTransform": rect((0, 0), (0.5, 1), (0, 0)),
             "children": [text("Time", ids["time"], "", 30, ((0, 0), (1, 1)))]}
    strip = {"id": ids["strip"], "name": "Locked", "rectTransform": rect((0, 0), (1, 0.42), (0, 0)),
             "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.35], "raycastTarget": False}}],
             "children": [timer,
                          text("Wait Price", ids["wait"], "", 34, ((0.5, 0), (1, 1)), key="mode_wait_price"),
                          text("Price", ids["price"], "", 30, ((0.5, 0), (1, 1)), active=False)]}
    wait_on_image = text("Wait Price On Image", ids["wait_image"], "", 30, ((0.8, 0.72), (1, 1)), active=False,
                         key="mode_wait_price")
    badge = {"id": ids["no_ads"], "name": "No Ads", "rectTransform": rect((0, 1), (0, 1), (104, 28), (6, -4), (0, 1)),
             "components": [{"type": "Image", "fields": {"color": "#D7263D", "raycastTarget": False}}],
             "children": [text("Label", ids["no_ads"] + "_label", "", 20, ((0, 0), (1, 1)), key="mode_no_ads")]}
    block["children"] += [strip, wait_on_image, badge]
    block["components"].append({"type": "PaidModeButton", "fields": {
        "_gameMode": mode, "_enterModeButton": mode + "_mode", "_unboughtModeElements": [ids["strip"]],
        "_button": mode + "_button", "_waitPrice": ids["wait"] + "_object",
        "_waitPriceOnImage": ids["wait_image"] + "_object", "_priceText": ids["price"], "_timeText": ids["time"],
        "_noAdsImage": ids["no_ads"]}})
    block["components"][1]["id"] = mode + "_button"
    return block


def canvas(children):
    return {"name": "Canvas",
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}},
                           {"type": "CanvasScaler",
                            "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                                       "matchWidthOrHeight": 0.5}},
                           {"type": "GraphicRaycaster"},
                           {"type": "GameCanvasRegister"}],
            "children": children}


# The age gate's buttons: object (and field) name, label key, colour; a 2 x 2 grid on the card.
AGE_GROUPS = [
    ("under13", "age_gate_under13", "#5B8DEF", (-250, -10)),
    ("between13and15", "age_gate_13_15", "#4CC9A6", (250, -10)),
    ("over16", "age_gate_16_17", "#F29E4C", (-250, -200)),
    ("over18", "age_gate_18", "#E8505B", (250, -200)),
]


def age_gate_popup():
    buttons = [{"name": name, "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (440, 150), pos),
                "components": [{"type": "Image", "fields": {"color": color}},
                               {"type": "Button", "id": name}],
                "children": [label(key, 52)]}
               for name, key, color, pos in AGE_GROUPS]
    title = {"name": "Title", "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (1000, 110), (0, 230)),
             "components": [{"type": "Text", "fields": {"text": "age_gate_title", "fontSize": 72,
                                                        "alignment": "MiddleCenter", "color": [0.13, 0.15, 0.2],
                                                        "raycastTarget": False}},
                            {"type": "LocalizedText", "fields": {"key": "age_gate_title"}}]}
    card = {"name": "Panel", "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (1160, 720)),
            "components": [{"type": "Image", "fields": {"color": "#FFF8E7"}}],
            "children": [title] + buttons}
    # The dimming takes every pointer: the menu cannot be used before a group is chosen.
    dim = {"name": "Dim", "rectTransform": rect((0, 0), (1, 1), (0, 0)),
           "components": [{"type": "Image", "fields": {"color": [0.05, 0.07, 0.12, 0.8]}}]}
    popup = canvas([dim, card])
    popup["name"] = "AgeGatePopup"
    popup["components"][0]["fields"]["sortingOrder"] = 500  # above the touch controls, below the overlays
    popup["components"][3] = {"type": "AgeGatePopup", "fields": {name: name for name, _, _, _ in AGE_GROUPS}}
    return {"objects": [popup]}


# The skin shop. Its window stays closed until its open button is pressed; its lists are made when it first opens.
SHOP_BUTTON_COLOR = "#FFB300"


def image(name, anchors, size, color, pos=(0, 0), pivot=(0.5, 0.5), object_id=None, active=True, extra=None,
          children=None, raycast=False):
    node = {"name": name, "rectTransform": rect(anchors[0], anchors[1], size, pos, pivot),
            "components": [{"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}] + (extra or [])}
    if object_id:
        node["id"] = object_id
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def skin_tile():
    """One skin of a shop list: icon, price bar (coins or ads), store price bar, VIP badge, selected frame."""
    full = ((0, 0), (1, 1))
    frame = [image("Top", ((0, 1), (1, 1)), (0, 8), "#FFD54A", pivot=(0.5, 1)),
             image("Bottom", ((0, 0), (1, 0)), (0, 8), "#FFD54A", pivot=(0.5, 0)),
             image("Left", ((0, 0), (0, 1)), (8, 0), "#FFD54A", pivot=(0, 0.5)),
             image("Right", ((1, 0), (1, 1)), (8, 0), "#FFD54A", pivot=(1, 0.5))]
    icon = {"name": "Icon", "rectTransform": rect((0, 0.28), (1, 1), (-28, -28)),
            "components": [{"type": "AsyncSpriteImage", "id": "icon",
                            "fields": {"preserveAspect": True, "raycastTarget": False,
                                       "_placeholderSprite": {"file": "sprites/Circle.png"}}}]}
    shading = image("Shading", ((0, 0.28), (1, 1)), (-28, -28), [0.05, 0.07, 0.12, 0.35], object_id="shading")
    buy = image("Buy", ((0, 0), (1, 0.28)), (-20, -16), "#2E9E4F", object_id="buy", children=[
        image("Currency", ((0, 0), (0, 1)), (56, -12), [1, 1, 1, 1], pos=(12, 0), pivot=(0, 0.5), object_id="currency",
              extra=[]),
        text("Price", "price", "", 40, ((0.3, 0), (1, 1)))])
    buy["children"][0]["components"][0]["fields"]["preserveAspect"] = True
    buy["children"][0]["components"][0]["id"] = "currency"
    del buy["children"][0]["id"]
    in_app = image("InAppBuy", ((0, 0), (1, 0.28)), (-20, -16), "#3949AB", object_id="inAppBuy", active=False,
                   children=[text("Price", "inAppPrice", "", 40, ((0, 0), (1, 1)), active=False),
                             text("Wait", "inAppWait", "...", 40, ((0, 0), (1, 1)))])
    badge = image("Badge", ((0, 1), (1, 1)), (-20, 44), "#8E24AA", pos=(0, -10), pivot=(0.5, 1), object_id="badge",
                  active=False, children=[text("Label", "badgeText", "", 26, full)])
    tile = {"name": "Skin Tile", "rectTransform": rect((0, 1), (0, 1), (280, 320)),
            "components": [{"type": "Image", "fields": {"color": "#2B3A67"}},
                           {"type": "Button", "id": "button"},
                           {"type": "IAPButtonView", "id": "iap", "enabled": False,
                            "fields": {"_buyButton": "button", "_price": "inAppPrice_object",
                                       "_waitPrice": "inAppWait_object"}},
                           {"type": "SkinView", "fields": {
                               "_buyButton": "buy", "_inAppBuyButton": "inAppBuy", "_selectedOutline": "selected",
                               "_shading": "shading", "_skin": "icon", "_currency": "currency",
                               "_priceText": "price", "_inAppPriceText": "inAppPrice", "_skinButton": "button",
                               "_coinSprite": {"file": "resources/UI/coin.png"},
                               "_videoAdSprite": {"file": "sprites/VideoAd.png"},
                               "_iAPButtonView": "iap", "_subscriptionBadgeRoot": "badge",
                               "_subscriptionBadgeText": "badgeText"}}],
            "children": [icon, shading, buy, in_app, badge,
                         {"id": "selected", "name": "Selected", "active": False,
                          "rectTransform": rect((0, 0), (1, 1), (0, 0)), "children": frame}]}
    return {"objects": [tile]}


def shop_button(name, object_id, key, anchors, size, pos, color, calls, event, pivot=(0.5, 0.5), font_size=44):
    """A shop button: its wired calls, then its report to analytics under `event`."""
    calls = calls + [{"target": object_id + "_events", "method": "SendEvent", "arg": event}]
    return {"id": object_id, "name": name, "rectTransform": rect(anchors[0], anchors[1], size, pos, pivot),
            "components": [{"type": "Image", "fields": {"color": color}},
                           {"type": "Button", "fields": {"onClick": calls}},
                           {"type": "SkinShopEventComponent", "id": object_id + "_events"}],
            "children": [label(key, font_size)]}


def shop_list(kind, skin_type, active):
    content_id = "shop_" + kind + "_content"
    content = {"id": content_id, "name": "Content",
               "rectTransform": rect((0, 1), (1, 1), (0, 0), pivot=(0.5, 1)),
               "components": [{"type": "GridLayoutGroup",
                               "fields": {"cellSize": [280, 320], "spacing": [28, 28], "childAlignment": "UpperCenter",
                                          "constraint": "FixedColumnCount", "constraintCount": 5}},
                              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
                              {"type": "SkinViewModelManager",
                               "fields": {"_viewPrefab": {"file": "templates/SkinTile.json"}, "_skinType": skin_type}}]}
    viewport = {"id": "shop_" + kind + "_viewport", "name": "Viewport", "rectTransform": rect((0, 0), (1, 1), (0, 0)),
                "components": [{"type": "RectMask2D"}], "children": [content]}
    return {"id": "shop_" + kind, "name": kind.capitalize(), "active": active,
            "rectTransform": rect((0, 0), (1, 1), (-60, -220), (0, -70)),
            "components": [{"type": "Image", "fields": {"color": "#121B2E"}},
                           {"type": "ScrollRect", "fields": {"content": content_id, "viewport": viewport["id"],
                                                             "horizontal": False, "movementType": "Clamped"}}],
            "children": [viewport]}


def not_enough_popup():
    def popup_button(name, key, color, pos, calls):
        return {"name": name, "rectTransform": rect((0.5, 0), (0.5, 0), (280, 120), pos, (0.5, 0)),
                "components": [{"type": "Image", "fields": {"color": color}},
                               {"type": "Button", "fields": {"onClick": calls}}],
                "children": [label(key, 44)]}
    window = image("Window", ((0.5, 0.5), (0.5, 0.5)), (760, 480), "#2B3A67", raycast=True, children=[
        {"name": "Title", "rectTransform": rect((0, 1), (1, 1), (0, 80), (0, -24), (0.5, 1)),
         "components": label("shop_not_enough", 52)["components"]},
        text("Reward", "shop_reward", "", 84, ((0.5, 0.5), (0.5, 0.5))),
        popup_button("Watch", "shop_watch_ad", "#2E9E4F", (-160, 40),
                     [{"target": "shop_not_enough_popup", "method": "ShowRewardedAd"}]),
        popup_button("Close", "shop_close", "#8A3A3A", (160, 40),
                     [{"target": "shop_popup", "method": "SetActive", "arg": False}])])
    reward = window["children"][1]
    reward["rectTransform"] = rect((0.5, 0.5), (0.5, 0.5), (600, 120), (0, 30))
    reward["components"][0]["fields"]["color"] = "#FFD54A"
    return image("NotEnough", ((0, 0), (1, 1)), (0, 0), [0, 0, 0, 0.6], object_id="shop_popup", active=False,
                 raycast=True, children=[window])


def skin_shop():
    """The open button (left of the screen) and the shop window: tabs, the two lists, coins, close, not-enough."""
    open_button = shop_button("Open Shop", "shop_open", "shop_open", ((0, 0.5), (0, 0.5)), (260, 120), (40, 120),
                              SHOP_BUTTON_COLOR, [{"target": "shop_window", "method": "SetActive", "arg": True}],
                              "open", pivot=(0, 0.5), font_size=52)
    tab = lambda show, hide, pos: shop_button(
        show.capitalize() + " Tab", "shop_tab_" + show, "shop_" + show, ((0.5, 1), (0.5, 1)), (260, 90), pos,
        "#3949AB", [{"target": "shop_" + show, "method": "SetActive", "arg": True},
                    {"target": "shop_" + hide, "method": "SetActive", "arg": False}], show, pivot=(0.5, 1))
    coins = {"id": "shop_coins", "name": "Coins", "rectTransform": rect((0, 1), (0, 1), (340, 90), (30, -24), (0, 1)),
             "components": [{"type": "Image", "fields": {"color": "#0F172A", "raycastTarget": False}},
                            {"type": "IntFieldView", "id": "shop_coins_view", "fields": {"coins": "shop_coins_value"}},
                            {"type": "MoneyModelViewManager", "fields": {"view": "shop_coins_view"}}],
             "children": [{"name": "Icon", "rectTransform": rect((0, 0), (0, 1), (80, 0), (12, 0), (0, 0.5)),
                           "components": [{"type": "Text", "fields": {"text": "<sprite name=coin>", "fontSize": 58,
                                                                      "alignment": "MiddleCenter",
                                                                      "raycastTarget": False}}]},
                          {"id": "shop_coins_value_object", "name": "Value",
                           "rectTransform": rect((0, 0), (1, 1), (-110, 0), (100, 0), (0, 0.5)),
                           "components": [{"type": "Text", "id": "shop_coins_value",
                                           "fields": {"text": "0", "fontSize": 52, "alignment": "MiddleLeft",
                                                      "color": "#FFD54A", "raycastTarget": False}}]}]}
    panel = image("Panel", ((0.5, 0.5), (0.5, 0.5)), (1720, 1000), "#1E2A44", raycast=True, children=[
        {"name": "Title", "rectTransform": rect((1, 1), (1, 1), (420, 90), (-200, -24), (1, 1)),
         "components": label("shop_title", 56)["components"]},
        coins,
        tab("bikes", "riders", (-140, -24)),
        tab("riders", "bikes", (140, -24)),
        shop_button("Close", "shop_close", "shop_close", ((1, 1), (1, 1)), (160, 90), (-24, -24), "#8A3A3A",
                    [{"target": "shop_window", "method": "SetActive", "arg": False}], "close", pivot=(1, 1)),
        shop_list("bikes", "Bike", True),
        shop_list("riders", "Player", False)])
    dim = image("Dim", ((0, 0), (1, 1)), (0, 0), [0.02, 0.03, 0.06, 0.75], raycast=True)
    window = {"id": "shop_window", "name": "Window", "active": False, "rectTransform": rect((0, 0), (1, 1), (0, 0)),
              "children": [dim, panel, not_enough_popup()]}
    shop = canvas([open_button, window])
    shop["name"] = "Skin Shop"
    shop["components"][0]["fields"]["sortingOrder"] = 100  # above the scene's own canvas
    shop["components"][3] = {"type": "NotEnoughPopup", "id": "shop_not_enough_popup",
                             "fields": {"_reward": 50, "_popup": "shop_popup", "_rewardText": "shop_reward"}}
    return {"objects": [shop]}


def main_menu():
    blocks = []
    for mode, color in MODES:
        if mode in PAID_MODES:
            blocks.append(paid_block(mode, color))
            continue
        block = button(mode, mode, (0, 0), (0, 0), color, mode, "EnterToMode", "mode_" + mode, 40)
        del block["rectTransform"]  # the grid places the blocks
        blocks.append(block)
    mode_list = {"name": "Modes", "rectTransform": rect((0.5, 0), (0.5, 0), (1780, 360), (0, 60), (0.5, 0)),
                 "components": [{"type": "GridLayoutGroup",
                                 "fields": {"cellSize": [332, 160], "spacing": [24, 24],
                                            "childAlignment": "MiddleCenter", "constraint": "FixedColumnCount",
                                            "constraintCount": 5}},
                                {"type": "GameModeHierarchySorter",
                                 "fields": {"_priorityOrder": [m for m, _ in MODES],
                                            "_map": dict([("None", "none_block")] + [(m, m) for m, _ in MODES])}}],
                 "children": blocks}
    children = [
        {"name": "Background", "rectTransform": rect((0, 0), (1, 1), (0, 0)),
         "components": [{"type": "Image", "fields": {"color": "#5BC0EB", "raycastTarget": False}}]},
        {"name": "Title", "rectTransform": rect((0.5, 1), (0.5, 1), (1200, 160), (0, -60), (0.5, 1)),
         "components": [{"type": "Text", "fields": {"text": "menu_title", "fontSize": 120,
                                                    "alignment": "MiddleCenter", "color": [1, 1, 1],
                                                    "raycastTarget": False}},
                        {"type": "Outline", "fields": {"effectDistance": [3, -3]}},
                        {"type": "LocalizedText", "fields": {"key": "menu_title"}}]},
        button("Play", "play", (560, 200), (0, 110), "#FFCC00", "ClassicObby", "EnterToMode", "menu_play", 96),
        mode_list,
        # Hidden in place of a block when the menu opens with no mode left behind.
        {"id": "none_block", "name": "None", "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (0, 0))},
    ]
    # Phones ask the player's age once; desktop runs never meet the gate.
    age_gate = {"name": "Age Gate",
                "components": [{"type": "SetterActiveByDevice", "fields": {"_activeOnDesktop": False}}],
                "children": [{"name": "AgeGateService",
                              "components": [{"type": "AgeGateService",
                                              "fields": {"requireAgeGate": True,
                                                         "popupPrefab": {"file": "templates/AgeGatePopup.json"}}}]}]}
    return {"objects": [canvas(children), {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
                        age_gate, {"name": "Skin Shop", "template": "templates/SkinShop.json"}]}


def flat_world(platforms):
    """The bike on flat ground with the HUD's menu button."""
    ground = lambda name, pos, scale, color: {
        "name": name, "layer": "Ground", "transform": {"position": pos, "scale": scale},
        "components": [{"type": "BoxCollider"}, {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
                       {"type": "MeshRenderer", "fields": {"color": color}}]}
    hud_button = button("Menu", "menu", (140, 140), (100, -100), "#FFFFFF", "None", "ToMainMenu", "hud_menu", 36,
                        anchor=(0, 1))
    hud_button["components"][0]["fields"]["color"] = [0.15, 0.2, 0.35, 0.8]
    return {"objects": [
        {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9],
                                                     "intensity": 1.1}}]},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 4.2, -7.5]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 500,
                                                      "clearFlags": "SolidColor", "backgroundColor": "#87CEEB"}},
                        {"type": "BikeFollowCamera", "fields": {"_target": "bike", "_offset": [0, 3.5, -7.5],
                                                                "_lookOffset": [0, 1, 3], "_smoothTime": 0.15}}]},
        {"id": "bike", "name": "Player Bike", "template": "templates/Player Bike.json",
         "transform": {"position": [0, 0.7, 0]},
         "components": [{"type": "BikeController", "fields": {"_cameraTransform": "camera"}}]},
        {"name": "Input Enabler", "components": [{"type": "InputEnabler"}]},
        *[ground(*platform) for platform in platforms],
        canvas([hud_button]),
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    ]}


def placeholder_world(mode):
    """Flat ground in the mode's colour, until the mode's own world is built."""
    color = dict(MODES)[mode]
    return flat_world([("Ground", [0, -0.5, 25], [12, 1, 60], color),
                       ("Ground Edge", [0, -0.45, -5.25], [12.4, 1.1, 0.5], "#FFFFFF")])


def write(name, scene, folder="scenes"):
    path = os.path.join(ROOT, "content", folder, name + ".json")
    with open(path, "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("Main Menu", main_menu())
    for mode, scene_name in PAID_MODES.items():
        write(scene_name, placeholder_world(mode))
    write("AgeGatePopup", age_gate_popup(), "templates")
    write("SkinShop", skin_shop(), "templates")
    write("SkinTile", skin_tile(), "templates")
