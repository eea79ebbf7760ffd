// Cost of the UI on the CPU, headless: a shop-sized screen (a scroll list of 60 tiles in a grid, each with an
// image, an outline and two labels) laid out again after its width changes, its draw list built every frame,
// and a paragraph of rich text laid out from scratch.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace {

using namespace engine;

// Times three pieces of UI work with Google Benchmark. Shop builds the screen once in its
// constructor, and the first two benchmarks construct it before their timed loop, so building it
// is not measured. The world is a member of Shop and exists before the constructor body runs,
// which lets the objects be made inside it; content_ is a plain pointer to one of those objects.
// The rich text benchmark needs no screen and drives a TextGenerator directly.
class Shop {
public:
    Shop() {
        Canvas* canvas = testing::MakeScaledCanvas();
        RectTransform* view = testing::MakeRect("View", canvas->GetTransform(), {.size = {1500, 900}});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        // Anchored to both sides of the view, so the x of its size delta is added to the view's
        // width of 1500: 0 gives 1500 and -300 gives 1200.
        content_ = testing::MakeRect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        scroll->SetContent(content_);
        auto* grid = content_->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(Vector2(220, 280));
        grid->SetSpacing(Vector2(20, 20));
        auto* fitter = content_->GetGameObject()->AddComponent<ContentSizeFitter>();
        // The height follows the grid's rows. Before any padding, 6 columns give 10 rows, 10 * 280
        // + 9 * 20 = 2980 high, and 5 columns give 12 rows, 3580 high.
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 60; ++i) {
            RectTransform* tile = testing::MakeRect("Tile", content_);
            tile->GetGameObject()->AddComponent<Image>();
            tile->GetGameObject()->AddComponent<Outline>();
            auto* name = testing::MakeRect("Name", tile, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}});
            name->GetGameObject()->AddComponent<Text>()->SetText("Bike " + std::to_string(i));
            auto* price = testing::MakeRect("Price", tile, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}});
            price->GetGameObject()->AddComponent<Text>()->SetText("<color=yellow>" + std::to_string(100 * i) +
                                                                  "</color>");
        }
        // One frame runs here so that the first frame's work stays out of the timed loops.
        world_.Step();
    }
    RectTransform* Content() { return content_; }

private:
    engine::testing::TestWorld world_;
    RectTransform* content_ = nullptr;
};

void BM_UiLayoutRebuild(benchmark::State& state) {
    Shop shop;
    float width = 0;
    for (auto _ : state) {
        // A new width changes how many tiles fit a row: every tile moves.
        shop.Content()->SetSizeDelta(Vector2(width, shop.Content()->GetSizeDelta().y));
        // Six tiles take 6 * 220 + 5 * 20 = 1420 and fit in 1500 but not in 1200, where five take
        // 1180. Alternating the two widths keeps the tiles moving between rows.
        width = width == 0 ? -300 : 0;
        LayoutRebuilder::ForceRebuildLayoutImmediate(shop.Content());
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_UiLayoutRebuild);

void BM_UiDrawList(benchmark::State& state) {
    Shop shop;
    size_t commands = 0;
    for (auto _ : state) {
        const UIDrawList& list = UISystem::Get().BuildDrawList();
        // Read inside the loop but reported after it, so the counter shows the last list built.
        commands = list.GetCommands().size();
        benchmark::DoNotOptimize(list.GetVertices().data());
    }
    state.counters["commands"] = double(commands);
    state.counters["batches"] = double(UISystem::Get().GetDrawList().CountBatches());
}
BENCHMARK(BM_UiDrawList);

void BM_UiRichTextLayout(benchmark::State& state) {
    engine::testing::TestWorld world;
    TextGenerator gen;
    TextGenerationSettings s;
    s.font = &UISystem::Get().GetDefaultFont();
    s.fontSize = 36;
    s.extents = Vector2(900, 600);
    // Best fit makes the generator look for a size between minSize and maxSize, and the size it
    // settled on is reported below.
    s.bestFit = true;
    s.minSize = 12;
    s.maxSize = 48;
    const std::string text =
        "Ride to the <b>finish</b> before the timer runs out. Every checkpoint you reach adds "
        "<color=#FFD700>5 seconds</color>, and every <sprite name=coin> you collect is yours to spend in the "
        "shop. Держи равновесие на рампах!";
    for (auto _ : state) {
        gen.Populate(text, s);
        benchmark::DoNotOptimize(gen.GetQuads().data());
    }
    state.counters["size"] = gen.GetFontSizeUsed();
}
BENCHMARK(BM_UiRichTextLayout);

}  // namespace
