/*
 * Builds a coloured strip with a label on a shared overlay canvas and plays the life of a view ad
 * on it. The constructor leaves the strip inactive; a load settles its outcome at once but reports
 * it from a timer, and the strip appears when both a load and Show have happened, in either order.
 * Pending timers can outlive the view, so they test the shared alive_ flag and destroyed_ before
 * going on. Events are raised on a worker while the main thread waits.
 */
#include "sdk/ads/BannerView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk {

namespace {

// The canvas of every view's strip, in screen pixels, made on first use and kept across scene loads.
engine::Transform* ViewsCanvas() {
    if (engine::GameObject* found = engine::GameObject::Find(BannerView::CANVAS_NAME)) return found->GetTransform();
    engine::GameObject* root = engine::GameObject::Create(BannerView::CANVAS_NAME);
    engine::GameObject::DontDestroyOnLoad(root);
    engine::RectTransform::Ensure(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(BannerView::SORTING_ORDER);
    return root->GetTransform();
}

// Anchor (and pivot) of a position: x and y from 0 (left, bottom) to 1 (right, top).
engine::Vector2 AnchorOf(AdPosition position) {
    // The pivot takes the same value, which keeps a strip inside the screen's edge: {1, 1} lays
    // its top right corner on the screen's top right corner.
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached by a value outside the enumerators, which falls back to the bottom centre.
    return {0.5f, 0};
}

// Pixels per device-independent unit, as a phone's density gives them.
float PixelsPerUnit() {
    const float dpi = engine::Screen::dpi();
    // 320 dpi gives 2 pixels per unit; a screen that reports no density gets 2 as well.
    return dpi > 0 ? dpi / 160.0f : 2.0f;
}

}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      format_(size == AdSize::MediumRectangle() ? AdFormat::Mrec : AdFormat::Banner) {
    // Called for its throw: without an application nothing is recorded or built.
    ads_detail::App();
    AdsCalls::Call("BannerView.Create", ToString(format_), unitId_,
                   {{"width", size.Width}, {"height", size.Height}, {"position", ToString(position)}});
    const engine::Vector2 anchor = AnchorOf(position);
    engine::RectTransform* rect =
        engine::RectTransform::CreateObject(format_ == AdFormat::Mrec ? "MREC" : "Banner", ViewsCanvas());
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0, 0});
    const float scale = PixelsPerUnit();
    // The two anchors coincide, so the size delta is the full size: 320x50 at 320 dpi becomes
    // 640x100 pixels.
    rect->SetSizeDelta({float(size.Width) * scale, float(size.Height) * scale});
    rect->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.98f, 0.76f, 0.18f));
    engine::RectTransform* labelRect = engine::RectTransform::CreateObject("Label", rect);
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* label = labelRect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText("Test ad " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
    label->SetFontSize(int(12 * scale));
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color(0.1f, 0.1f, 0.12f));
    label->SetRaycastTarget(false);
    strip_ = rect->GetGameObject();
    UpdateStrip();
}

// A timer that fires later finds the flag false and leaves without touching the freed view. After
// Destroy the strip reference is already empty, so nothing is destroyed twice.
BannerView::~BannerView() {
    *alive_ = false;
    if (engine::GameObject* strip = strip_.Get()) engine::Object::Destroy(strip);
}

engine::GameObject* BannerView::Strip() const {
    return strip_.Get();
}

void BannerView::Record(const char* name) const {
    AdsCalls::Call(std::string("BannerView.") + name, ToString(format_), unitId_);
}

// The outcome is settled here and the timer just reports it. An empty unit id fails before
// DrawFill is reached, so it uses up no draw.
void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_) return;
    Record("LoadAd");
    const AdFormatBehaviour& behaviour = MobileAds::Configuration().Of(format_);
    std::optional<LoadAdError> error;
    if (unitId_.empty())
        error = LoadAdError{1, "The ad unit id is empty."};
    else if (!ads_detail::DrawFill(format_))
        error = LoadAdError{3, behaviour.loadError};
    const AdValue value{behaviour.revenueMicros, behaviour.currency};
    ads_detail::After(behaviour.loadLatencySeconds, [this, alive = alive_, error, value] {
        // The flag has to be tested first: destroyed_ is a member of a view that may be gone.
        if (!*alive || destroyed_) return;
        const char* format = ToString(format_);
        if (error) {
            AdsCalls::Callback("OnBannerAdLoadFailed", format, unitId_, {{"error", error->Message}});
            ads_detail::DeliverOnWorker([&] { OnBannerAdLoadFailed.Invoke(*error); });
            return;
        }
        // A failed load has returned above without touching loaded_, so an ad loaded earlier stays
        // on the strip.
        loaded_ = true;
        UpdateStrip();
        AdsCalls::Callback("OnBannerAdLoaded", format, unitId_);
        ads_detail::DeliverOnWorker([&] { OnBannerAdLoaded.Invoke(); });
        // A listener may have destroyed the view.
        if (!*alive || destroyed_) return;
        AdsCalls::Callback("OnAdPaid", format, unitId_, {{"micros", value.Value}, {"currency", value.CurrencyCode}});
        ads_detail::DeliverOnWorker([&] { OnAdPaid.Invoke(value); });
    });
}

void BannerView::Show() {
    if (destroyed_) return;
    Record("Show");
    shown_ = true;
    UpdateStrip();
}

void BannerView::Hide() {
    if (destroyed_) return;
    Record("Hide");
    shown_ = false;
    UpdateStrip();
}

void BannerView::Destroy() {
    if (destroyed_) return;
    Record("Destroy");
    destroyed_ = true;
    shown_ = false;
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    OnAdPaid.Clear();
    if (engine::GameObject* strip = strip_.Get()) engine::Object::Destroy(strip);
    strip_.Reset();
}

ResponseInfo BannerView::GetResponseInfo() const {
    ResponseInfo info;
    if (loaded_) info.MediationAdapterClassName = MobileAds::Configuration().Of(format_).adapter;
    return info;
}

void BannerView::UpdateStrip() {
    // Show before the load has finished leaves the strip inactive; the load's own call here then
    // turns it on.
    if (engine::GameObject* strip = strip_.Get()) strip->SetActive(shown_ && loaded_);
}

}  // namespace sdk
