#include "sdk/ads/TestAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

// A rectangle anchored at the centre of its parent, `size` large, its centre moved by `offset` (reference pixels).
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 offset) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    engine::Vector2 offset, engine::Color color = engine::Color::white()) {
    engine::RectTransform* rect = Box(name, parent, {1600, float(size) * 1.6f}, offset);
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Vector2 size, engine::Vector2 offset, engine::Color color) {
    engine::RectTransform* rect = Box(name, parent, size, offset);
    rect->GetGameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    Label("Label", rect, text, 44, {0, 0}, engine::Color(0.1f, 0.1f, 0.12f));
    return button;
}

const char* Title(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded test ad" : "Interstitial test ad";
}

}  // namespace

TestAdOverlay* TestAdOverlay::Open(AdFormat format, const std::string& unitId, double durationSeconds,
                                   AdAutoAction action, Callbacks callbacks) {
    engine::GameObject* root = engine::GameObject::Create(OBJECT_NAME);
    engine::GameObject::DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<TestAdOverlay>();
    overlay->callbacks_ = std::move(callbacks);
    overlay->format_ = format;
    overlay->action_ = action;
    overlay->duration_ = std::max(0.0, durationSeconds);
    overlay->remaining_ = overlay->duration_;
    overlay->Build(format, unitId);
    return overlay;
}

void TestAdOverlay::Build(AdFormat format, const std::string& unitId) {
    engine::GameObject& root = *GetGameObject();
    engine::RectTransform::Ensure(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    root.AddComponent<engine::GraphicRaycaster>();

    // The panel covers the screen and takes every pointer, as a real ad's activity does.
    engine::RectTransform* panel = engine::RectTransform::CreateObject("Panel", root.GetTransform());
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    auto* background = panel->GetGameObject()->AddComponent<engine::Image>();
    background->SetColor(format == AdFormat::Rewarded ? engine::Color(0.36f, 0.16f, 0.55f)
                                                      : engine::Color(0.1f, 0.36f, 0.5f));
    background->SetRaycastTarget(true);

    Label("Title", panel, Title(format), 96, {0, 300});
    Label("Unit", panel, unitId, 40, {0, 190}, engine::Color(0.85f, 0.9f, 1.0f));
    countdown_ = Label("Countdown", panel, "", 160, {0, 20}, engine::Color(1.0f, 0.85f, 0.25f));
    engine::Text* reward = Label("Reward", panel, "Reward earned", 64, {0, -140}, engine::Color(0.5f, 1.0f, 0.5f));
    rewardLabel_ = reward->GetGameObject();
    reward->GetGameObject()->SetActive(false);

    engine::Button* click =
        MakeButton(CLICK_BUTTON, panel, "Learn more", {420, 140}, {0, -340}, engine::Color(1.0f, 0.8f, 0.2f));
    click->onClick.Add(this, &TestAdOverlay::Click);
    engine::Button* close =
        MakeButton(CLOSE_BUTTON, panel, "X", {140, 140}, {820, 400}, engine::Color(0.95f, 0.95f, 0.95f));
    close->onClick.Add(this, &TestAdOverlay::Close);
    closeButton_ = close->GetGameObject();
    close->GetGameObject()->SetActive(false);
    ShowCountdown();
}

void TestAdOverlay::Update() {
    if (closed_ || ended_) return;
    remaining_ = std::max(0.0, remaining_ - double(engine::Time::unscaledDeltaTime()));
    ShowCountdown();
    const double elapsed = duration_ - remaining_;
    if (action_ == AdAutoAction::Click && !clicked_ && elapsed >= duration_ / 4) Click();
    if (action_ == AdAutoAction::CloseEarly && elapsed >= duration_ / 2 && remaining_ > 0) {
        Close();
        return;
    }
    if (remaining_ <= 0) {
        End();
        if (action_ != AdAutoAction::Player) Close();
    }
}

void TestAdOverlay::ShowCountdown() {
    if (engine::Text* text = countdown_.Get()) text->SetText(std::to_string(int(std::ceil(remaining_))));
}

void TestAdOverlay::End() {
    ended_ = true;
    if (format_ == AdFormat::Rewarded)
        if (engine::GameObject* reward = rewardLabel_.Get()) reward->SetActive(true);
    if (engine::GameObject* close = closeButton_.Get()) close->SetActive(true);
    if (callbacks_.onEnd) callbacks_.onEnd();
}

void TestAdOverlay::Click() {
    if (closed_) return;
    clicked_ = true;
    if (callbacks_.onClick) callbacks_.onClick();
}

void TestAdOverlay::Close() {
    if (closed_) return;
    Dismiss();
    if (callbacks_.onClose) callbacks_.onClose();
}

void TestAdOverlay::Dismiss() {
    if (closed_) return;
    closed_ = true;
    engine::Object::Destroy(GetGameObject());
}

}  // namespace sdk
