/*
 * Feeds rectangles and triangle lists to a QuadBatch and checks, without a GPU, where the batch
 * splits its draws. The batch hands each finished draw to a sink, which here stores the state and
 * the vertex and index counts. Geometry stays pending until the state changes or Flush is called,
 * so each test flushes before it looks at the recorded draws.
 */
#include "engine/render/QuadBatch.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Records what each draw of the batch received.
struct Recorder {
    struct Draw {
        QuadBatch::State state;
        size_t vertices;
        size_t indices;
    };
    std::vector<Draw> draws;
    // The lambda keeps a pointer to this recorder, so the recorder must outlive the batch and must
    // not move; each test declares it before the batch. The spans are only views, so their sizes
    // are stored and not the spans.
    QuadBatch::Sink Sink() {
        return [this](const QuadBatch::State& s, std::span<const QuadVertex> v, std::span<const uint32_t> i) {
            draws.push_back({s, v.size(), i.size()});
        };
    }
};

TEST(QuadBatchTest, NeighboursWithTheSameStateShareOneDraw) {
    Recorder rec;
    QuadBatch batch(rec.Sink());
    Texture2D a(2, 2), b(2, 2);
    for (int i = 0; i < 3; ++i)
        batch.DrawRect(Rect(float(i), 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(&a));
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(&b));
    // Back to the first texture, but a draw with b lies between, so joining the first group would
    // change the drawing order: the draws are a, b, a.
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(&a));
    batch.Flush();
    ASSERT_EQ(rec.draws.size(), 3u);
    // Three rectangles of 4 vertices and 6 indices each give 12 and 18.
    EXPECT_EQ(rec.draws[0].vertices, 12u);
    EXPECT_EQ(rec.draws[0].indices, 18u);
    EXPECT_TRUE(rec.draws[1].state.texture == TextureRef(&b));
    EXPECT_EQ(batch.GetDrawCalls(), 3);
}

TEST(QuadBatchTest, StateChangesFlushWhatCameBefore) {
    Recorder rec;
    QuadBatch batch(rec.Sink());
    Texture2D t(2, 2);
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(&t));
    batch.SetScissor(Rect(0, 0, 10, 10));
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(&t));
    // The second rectangle is still pending here, so it has to go out with the old identity matrix
    // before the new one is stored.
    batch.SetTransform(Matrix4x4::Scale({2, 2, 1}));
    batch.Flush();
    batch.Flush();  // nothing left: no empty draw
    ASSERT_EQ(rec.draws.size(), 2u);
    EXPECT_FALSE(rec.draws[0].state.scissor);
    EXPECT_TRUE(rec.draws[1].state.scissor);
    EXPECT_EQ(rec.draws[1].state.transform, Matrix4x4::identity()) << "drawn before the transform changed";
}

TEST(QuadBatchTest, DrawsWithTheDefaultMaterialUnlessOneIsGiven) {
    Recorder rec;
    QuadBatch batch(rec.Sink());
    Material ui(nullptr), custom(nullptr);
    batch.SetDefaultMaterial(&ui);
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef());
    batch.DrawRect(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1), Color::white(), TextureRef(), &custom);
    batch.Flush();
    ASSERT_EQ(rec.draws.size(), 2u);
    EXPECT_EQ(rec.draws[0].state.material, &ui);
    EXPECT_EQ(rec.draws[1].state.material, &custom);
}

TEST(QuadBatchTest, TriangleListsWithIndicesOutsideTheirVerticesAreDropped) {
    Recorder rec;
    QuadBatch batch(rec.Sink());
    const QuadVertex v[3] = {};
    const uint32_t good[3] = {0, 1, 2}, bad[3] = {0, 1, 3};
    // Three vertices allow the indices 0 to 2, so the 3 in this list rules it out whole. The two
    // good lists then share one draw: 3 + 3 = 6 indices.
    batch.DrawTriangles(v, bad, TextureRef());
    batch.DrawTriangles(v, good, TextureRef());
    batch.DrawTriangles(v, good, TextureRef());
    batch.Flush();
    ASSERT_EQ(rec.draws.size(), 1u);
    EXPECT_EQ(rec.draws[0].indices, 6u);
    EXPECT_EQ(rec.draws[0].vertices, 6u);
}

}  // namespace
}  // namespace engine
