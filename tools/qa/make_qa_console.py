#!/usr/bin/env python3
"""Writes content/resources/QA/QA Console.json: the testers' panel the boot scene adds when "qa_tools" is on.

Left column: the nine ad, consent and update buttons, then the state text and the rewarded-ready label.
Right column: bonus, bike-skin, time-scale and crash buttons. Bottom: the on-screen log in a scroll view.
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content/resources/QA/QA Console.json"

CONSOLE_BUTTONS = [
    ("btnShowBannerTop", "Banner (Top)"),
    ("btnHideBanner", "Hide Banner"),
    ("btnShowMREC", "MREC"),
    ("btnHideMREC", "Hide MREC"),
    ("btnShowInterstitial", "Interstitial"),
    ("btnShowRewarded", "Rewarded"),
    ("btnResetSaves", "Reset Age Group"),
    ("btnResetConsent", "Reset Consent"),
    ("btnCheckUpdate", "Check Update"),
]
# (name, label, target id, method, argument)
TOOL_BUTTONS = [
    ("Spring", "Spring 100 s", "bonuses", "AddBonus", 0),
    ("Ghost", "Ghost 100 s", "bonuses", "AddBonus", 1),
    ("Rocket", "Rocket 100 s", "bonuses", "AddBonus", 2),
    ("Bike1", "Bike: Bike1", "skins", "SelectBike", "Bike1"),
    ("TimeHalf", "Time x0.5", "time", "SetTimeScale", 0.5),
    ("TimeOne", "Time x1", "time", "SetTimeScale", 1.0),
    ("TimeTwo", "Time x2", "time", "SetTimeScale", 2.0),
    ("Crash", "Test Crash", "crasher", "Crash", None),
]
W, H = 300, 56


def rect(x, y, w, h, anchor=(0, 1)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0, 1],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def label(text, size=26, ident=None):
    comp = {"type": "Text", "fields": {"text": text, "fontSize": size, "alignment": "MiddleCenter",
                                       "color": [1, 1, 1], "raycastTarget": False}}
    if ident:
        comp["id"] = ident
    return {"name": "Label", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0],
                                               "offsetMax": [0, 0]},
            "components": [comp]}


def button(name, text, x, y, call=None, ident=None):
    press = {"type": "Button"}
    if ident:
        press["id"] = ident
    if call:
        target, method, arg = call
        wired = {"target": target, "method": method}
        if arg is not None:
            wired["arg"] = arg
        press["fields"] = {"onClick": [wired]}
    return {"name": name, "rectTransform": rect(x, y, W, H),
            "components": [{"type": "Image", "fields": {"color": [0.1, 0.12, 0.18, 0.85]}}, press],
            "children": [label(text)]}


def main():
    fields = {name: name for name, _ in CONSOLE_BUTTONS}
    fields["stateText"] = "state"
    children = []
    y = -20
    for name, text in CONSOLE_BUTTONS:
        children.append(button(name, text, 20, y, ident=name))
        y -= H + 8
    children.append({"name": "State", "rectTransform": rect(20, y, 2 * W, 4 * 30),
                     "components": [{"type": "Text", "id": "state", "fields": {
                         "text": "", "fontSize": 22, "alignment": "UpperLeft", "color": [1, 1, 0.6],
                         "raycastTarget": False}}]})
    y -= 4 * 30 + 8
    children.append({"name": "RewardedReady", "rectTransform": rect(20, y, W, 30),
                     "components": [{"type": "Text", "id": "rewardedReady", "fields": {
                         "text": "", "fontSize": 22, "alignment": "UpperLeft", "color": [0.6, 1, 0.6],
                         "raycastTarget": False}},
                                    {"type": "DebugewardedAdLoad", "fields": {"_text": "rewardedReady"}}]})
    y = -20
    for name, text, target, method, arg in TOOL_BUTTONS:
        children.append(button(name, text, 20 + W + 20, y, call=(target, method, arg)))
        y -= H + 8
    children.append({"name": "Log", "rectTransform": {"anchorMin": [0.45, 0], "anchorMax": [1, 1],
                                                      "offsetMin": [0, 20], "offsetMax": [-20, -20]},
                     "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}},
                                    {"type": "Mask"},
                                    {"type": "ScrollRect", "id": "scroll", "fields": {"content": "logContent",
                                                                                       "horizontal": False}},
                                    {"type": "QALog", "fields": {"logText": "logText", "scroll": "scroll"}}],
                     "children": [{"name": "Content", "id": "logContent",
                                   "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                                     "sizeDelta": [0, 0]},
                                   "components": [{"type": "Text", "id": "logText", "fields": {
                                       "text": "", "fontSize": 18, "alignment": "LowerLeft",
                                       "color": [0.9, 0.9, 0.9], "raycastTarget": False}},
                                                  {"type": "ContentSizeFitter",
                                                   "fields": {"verticalFit": "PreferredSize"}}]}]})
    root = {"name": "QA Console",
            "components": [{"type": "Canvas", "fields": {"sortingOrder": 1100}},
                           {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                               "referenceResolution": [1920, 1080],
                                                               "matchWidthOrHeight": 0.5}},
                           {"type": "GraphicRaycaster"},
                           {"type": "QAConsoleUI", "fields": fields},
                           {"type": "DebugBonuses", "id": "bonuses"},
                           {"type": "DebugSkinSystem", "id": "skins"},
                           {"type": "DebugTime", "id": "time"},
                           {"type": "TestCrasher", "id": "crasher"}],
            "children": children}
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps({"objects": [root]}, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
