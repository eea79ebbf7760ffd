/*
 * Builds the full-screen test ad and runs its countdown. Open stores the settings and callbacks
 * and builds the objects; Update then counts down and, depending on the action, clicks or closes
 * by itself. Button presses and automatic actions go through the same Click and Close, so both
 * report alike. The closed_ flag, set in Dismiss, silences whatever comes after it.
 */
#include "sdk/ads/TestAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/StandInUi.h"

namespace sdk {

namespace {

const engine::Color kInk(0.1f, 0.1f, 0.12f);

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    engine::Vector2 offset, engine::Color color = engine::Color::white()) {
    // The box height follows the font size: a size of 40 gets 64 units.
    return ui::Label(name, parent, text, size, {1600, float(size) * 1.6f}, offset, color);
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
    // A negative duration counts as 0, and the ad then ends on its first update.
    overlay->duration_ = std::max(0.0, durationSeconds);
    // Set before Build, which already writes the countdown text from it.
    overlay->remaining_ = overlay->duration_;
    overlay->Build(format, unitId);
    return overlay;
}

void TestAdOverlay::Build(AdFormat format, const std::string& unitId) {
    engine::GameObject& root = *GetGameObject();
    engine::OverlayCanvas::Build(root, SORTING_ORDER);

    // The panel covers the screen and takes every pointer, as a real ad's activity does.
    engine::RectTransform* panel = ui::Cover("Panel", root.GetTransform());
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
        ui::MakeButton(CLICK_BUTTON, panel, "Learn more", {420, 140}, {0, -340}, engine::Color(1.0f, 0.8f, 0.2f), kInk);
    click->onClick.Add(this, &TestAdOverlay::Click);
    engine::Button* close =
        ui::MakeButton(CLOSE_BUTTON, panel, "X", {140, 140}, {820, 400}, engine::Color(0.95f, 0.95f, 0.95f), kInk);
    close->onClick.Add(this, &TestAdOverlay::Close);
    closeButton_ = close->GetGameObject();
    close->GetGameObject()->SetActive(false);
    ShowCountdown();
}

void TestAdOverlay::Update() {
    // After the end there is nothing left to count, and in Player mode the overlay just waits for
    // its button.
    if (closed_ || ended_) return;
    // Unscaled time keeps the ad running while the game's time scale is 0.
    remaining_ = std::max(0.0, remaining_ - double(engine::Time::unscaledDeltaTime()));
    ShowCountdown();
    const double elapsed = duration_ - remaining_;
    // For a duration of 2 this fires at 0.5; clicked_ keeps it from firing again, or at all if the
    // button was pressed earlier.
    if (action_ == AdAutoAction::Click && !clicked_ && elapsed >= duration_ / 4) Click();
    // Closes at 1 of 2 seconds without End, so onEnd does not run. If one long frame skips past
    // the whole duration, remaining_ is 0 and the ad ends as watched instead.
    if (action_ == AdAutoAction::CloseEarly && elapsed >= duration_ / 2 && remaining_ > 0) {
        Close();
        return;
    }
    if (remaining_ <= 0) {
        // End comes before Close so that onEnd, and with it a reward, precedes onClose.
        End();
        if (action_ != AdAutoAction::Player) Close();
    }
}

void TestAdOverlay::ShowCountdown() {
    // Rounding up shows 2 for 1.2 seconds left, and 0 only when the countdown is over.
    if (engine::Text* text = countdown_.Get()) text->SetText(std::to_string(int(std::ceil(remaining_))));
}

void TestAdOverlay::End() {
    // Set before onEnd runs, so MayClose is already true inside the callback.
    ended_ = true;
    if (format_ == AdFormat::Rewarded)
        if (engine::GameObject* reward = rewardLabel_.Get()) reward->SetActive(true);
    if (engine::GameObject* close = closeButton_.Get()) close->SetActive(true);
    if (callbacks_.onEnd) callbacks_.onEnd();
}

void TestAdOverlay::Click() {
    if (closed_) return;
    // Only the automatic click looks at this flag; each further button press still reports
    // onClick.
    clicked_ = true;
    if (callbacks_.onClick) callbacks_.onClick();
}

void TestAdOverlay::Close() {
    if (closed_) return;
    // Dismissing first means that a Close called from within onClose returns at once, so onClose
    // runs at most once.
    Dismiss();
    if (callbacks_.onClose) callbacks_.onClose();
}

void TestAdOverlay::Dismiss() {
    if (closed_) return;
    closed_ = true;
    engine::Object::Destroy(GetGameObject());
}

}  // namespace sdk
