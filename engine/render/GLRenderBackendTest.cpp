// Drawing through OpenGL in a real window (the test script runs these under Xvfb): the fixture scene's PNG shows
// each primitive, the sprite and the particles in their colours where the camera projects them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;
const Color kSky{0.2f, 0.3f, 0.8f, 1.0f};

// A headless test world with a window added, so the render system draws through OpenGL.
class GLRenderTest : public ::testing::Test {
protected:
    // After a skip the test body does not run but TearDown still does, with world_ null, which
    // reset() accepts.
    void SetUp() override {
        if (!testing::TestWorld::HasDisplay()) GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        world_ = std::make_unique<testing::TestWorld>();
        window_ = &world_->OpenWindow(kWidth, kHeight);
        ASSERT_FALSE(RenderSystem::Get().IsHeadless());
    }
    // The world goes first, so its renderers are gone before the materials, textures and sprites
    // they use are let go.
    void TearDown() override {
        world_.reset();
        assets_.Clear();
    }

    Material* Lit(Color color) {
        Material* m = assets_.Keep(Material::Create(Shader::Find("Standard")));
        m->SetColor(color);
        return m;
    }
    GameObject* Primitive(PrimitiveType type, Vector3 position, Color color, Vector3 scale = Vector3::one()) {
        GameObject* go = PrimitiveMesh::CreateObject(type);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetLocalScale(scale);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(Lit(color));
        return go;
    }
    // The rotation keeps its default, so the tests put the camera at negative z and their objects
    // near z = 0. The solid clear colour gives a known background to compare with.
    Camera* MakeCamera(Vector3 position) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(position);
        Camera* cam = go->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(kSky);
        return cam;
    }
    // The sun shines down and away from the camera. A face with normal (0, 0, -1) gets 1 /
    // sqrt(0.09 + 0.25 + 1) = 0.86 as the cosine of the light angle, and level ground gets 0.43.
    void MakeSun() {
        GameObject* go = GameObject::Create("Sun");
        go->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0.3f, -0.5f, 1.0f)));
        go->AddComponent<Light>();
    }
    // The frame as a texture decoded from the PNG the screenshot wrote (pixel (0, 0) at the bottom left).
    Texture2D Shot(const std::string& name) {
        auto path = world_->DataDir() / name;
        // These are EXPECT checks because ASSERT returns no value and so cannot be used in a
        // function that returns one.
        EXPECT_TRUE(Screenshot::CaptureToFile(path));
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first argument keep the line from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes));
        return image;
    }
    // The average colour of a 5 × 5 block around a screen point.
    static Color Around(const Texture2D& image, Vector3 screen) {
        Color sum(0, 0, 0, 0);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                sum += image.GetPixel(int(screen.x) + dx, int(screen.y) + dy);
        return sum / 25.0f;
    }

    testing::TestAssets assets_;
    std::unique_ptr<testing::TestWorld> world_;
    Window* window_ = nullptr;
};

// Which channels stand out in a colour: a red thing has red well above green and blue, and so on.
struct Expect {
    const char* what;
    Vector3 position;
    // True marks a channel that must stand out; the others must stay clearly below it. With all
    // three true, as for the ground, only brightness is checked.
    bool r, g, b;
};

TEST_F(GLRenderTest, FixtureSceneShowsEveryPrimitiveSpriteAndParticlesInTheirColours) {
    Camera* cam = MakeCamera({0, 1, -10});
    MakeSun();
    Primitive(PrimitiveType::Plane, {0, -1, 0}, Color::gray(), {3, 1, 3});
    // The shapes stand three units apart at y = 1, with the sprite and the particles above them at
    // y = 4.5, so each sampled point belongs to one object.
    Primitive(PrimitiveType::Capsule, {-6, 1, 0}, Color(1.0f, 0.1f, 0.1f));
    Primitive(PrimitiveType::Cube, {-3, 1, 0}, Color(0.9f, 0.9f, 0.1f), {1.5f, 1.5f, 1.5f});
    Primitive(PrimitiveType::Sphere, {0, 1, 0}, Color(0.1f, 0.9f, 0.1f), {2, 2, 2});
    Primitive(PrimitiveType::Cylinder, {3, 1, 0}, Color(0.1f, 0.1f, 1.0f));
    Primitive(PrimitiveType::Quad, {6, 1, 0}, Color(0.1f, 0.9f, 0.9f), {2, 2, 1});

    auto* texture = assets_.Keep(ObjectStore::Create<Texture2D>(16, 16));
    texture->SetPixels32(std::vector<Color32>(256, Color32(255, 0, 255, 255)));
    GameObject* spriteObject = GameObject::Create("Sprite");
    spriteObject->GetTransform()->SetPosition({-3, 4.5f, 0});
    spriteObject->AddComponent<SpriteRenderer>()->SetSprite(
        assets_.Keep(Sprite::Create(texture, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 8)));

    GameObject* fx = GameObject::Create("Burst");
    fx->GetTransform()->SetPosition({3, 4.5f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With no speed and no shape the particles stay piled on the emitter, where the test samples,
    // and the long lifetime keeps them alive for the shot.
    ps->main.startSpeed = 0;
    ps->main.startSize = 2.0f;
    ps->main.startLifetime = 100;
    ps->main.startColor = Color(1.0f, 0.5f, 0.0f);
    ps->shape.enabled = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 20}};

    world_->Step(3);
    ASSERT_GT(ps->GetParticleCount(), 0);
    Texture2D image = Shot("fixture.png");
    ASSERT_EQ(image.GetWidth(), kWidth);
    ASSERT_EQ(image.GetHeight(), kHeight);

    std::set<uint32_t> colours;
    // Every third pixel each way gives 160 × 90 = 14400 samples. A frame that was only cleared
    // would yield a single colour.
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            Color32 c = image.GetPixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the frame looks blank";

    // Row 0 is the bottom, so this is near the top left corner, above the objects. The tolerance
    // of 0.02 is about five steps of an 8-bit channel.
    Color sky = image.GetPixel(5, kHeight - 5);
    EXPECT_NEAR(sky.r, kSky.r, 0.02f);
    EXPECT_NEAR(sky.g, kSky.g, 0.02f);
    EXPECT_NEAR(sky.b, kSky.b, 0.02f);

    const Expect expected[] = {
        {"capsule", {-6, 1, 0}, true, false, false},    {"cube", {-3, 1, 0}, true, true, false},
        {"sphere", {0, 1, 0}, false, true, false},      {"cylinder", {3, 1, 0}, false, false, true},
        {"quad", {6, 1, 0}, false, true, true},         {"sprite", {-3, 4.5f, 0}, true, false, true},
        {"particles", {3, 4.5f, 0}, true, true, false}, {"ground", {0, -1, -3}, true, true, true},
    };
    for (const Expect& e : expected) {
        Color c = Around(image, cam->WorldToScreenPoint(e.position));
        const float channels[3] = {c.r, c.g, c.b};
        const bool wanted[3] = {e.r, e.g, e.b};
        // Shading changes the brightness, so channels are compared with each other and not with
        // the material's exact colour. For the cube's plain colour (0.9, 0.9, 0.1) the weakest
        // wanted is 0.9 and the strongest other 0.1, which is below 0.9 - 0.2 = 0.7. For the
        // ground strongestOther stays 0.
        float weakestWanted = 1, strongestOther = 0;
        for (int i = 0; i < 3; ++i) {
            if (wanted[i])
                weakestWanted = std::min(weakestWanted, channels[i]);
            else
                strongestOther = std::max(strongestOther, channels[i]);
        }
        EXPECT_GT(weakestWanted, 0.25f) << e.what << ": " << c;
        EXPECT_LT(strongestOther, weakestWanted - 0.2f) << e.what << ": " << c;
    }
}

TEST_F(GLRenderTest, BatchesTwoThousandRenderersOfTwentyMaterialsAndSixMeshesInFewDrawCalls) {
    MakeCamera({0, 0, -60});
    MakeSun();
    std::vector<Material*> materials;
    for (int i = 0; i < 20; ++i)
        materials.push_back(Lit(Color::HSVToRGB(float(i) / 20, 0.8f, 0.9f)));
    const PrimitiveType shapes[] = {PrimitiveType::Cube,    PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule, PrimitiveType::Plane,  PrimitiveType::Quad};
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = PrimitiveMesh::CreateObject(shapes[i % 6]);
        // A grid of 50 columns and 40 rows: i / 50 drops the remainder on purpose to give the row.
        // The whole grid has to fit in the view, since all 2000 must count as visible.
        go->GetTransform()->SetPosition({float(i % 50) - 25, float(i / 50) - 20, float(i % 7)});
        go->GetTransform()->SetLocalScale({0.4f, 0.4f, 0.4f});
        // Shape and material repeat together every 6 × 20 = 120 objects: i = 5 and i = 125 are
        // both quads with material 0. That makes 120 pairs of 16 or 17 objects each, so the limit
        // of 200 draw calls holds only if equal pairs are drawn together.
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i / 6) % 20]);
    }
    world_->Step(2);
    RenderStats stats = RenderSystem::Get().GetStats();
    EXPECT_EQ(stats.visibleRenderers, 2000);
    EXPECT_LE(stats.drawCalls, 200);
    EXPECT_GT(stats.triangles, 0);
}

TEST_F(GLRenderTest, FullScreenPassDrawsTheCameraImageThroughItsMaterial) {
    ShaderDesc invert;
    invert.name = "Test/Invert";
    invert.properties = {ShaderProperty{"_MainTex", ShaderPropertyType::Texture, {}, "white", 0}};
    invert.vertexSource = BuiltinShaders::FullScreenVertex();
    // The source uses o_Color without declaring it and has no version line, so both have to come
    // from what the engine puts in front.
    invert.fragmentSource = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
void main() { vec4 c = texture(_MainTex, v_UV); o_Color = vec4(1.0 - c.rgb, 1.0); }
)";
    Camera* cam = MakeCamera({0, 0, -10});
    Material* pass = assets_.Keep(Material::Create(Shader::Create(invert)));
    // The camera serves as the owner key here, and RemoveFullScreenPasses takes the same key below
    // to drop the pass.
    cam->AddFullScreenPass(cam, pass);
    Texture2D image = Shot("inverted.png");
    // Nothing is in view, so the centre is the clear colour, inverted to (0.8, 0.7, 0.2).
    Color c = image.GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.r, 1 - kSky.r, 0.02f);
    EXPECT_NEAR(c.g, 1 - kSky.g, 0.02f);
    EXPECT_NEAR(c.b, 1 - kSky.b, 0.02f);

    cam->RemoveFullScreenPasses(cam);
    c = Shot("plain.png").GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.b, kSky.b, 0.02f);
}

TEST_F(GLRenderTest, CameraRendersIntoATargetTextureThatReadsBackIntoATexture2D) {
    Camera* cam = MakeCamera({0, 0, -3});
    MakeSun();
    Primitive(PrimitiveType::Cube, {0, 0, 0}, Color(1, 0, 0), {4, 4, 1});
    RenderTexture* target = assets_.Keep(RenderTexture::Create(64, 32, 24));
    cam->SetTargetTexture(target);
    cam->SetEnabled(false);  // drawn by hand only, as the screenshot tools do
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    // Alpha 0 in the background marks what the cube did not cover: the centre must read 1 and the
    // corner 0.
    cam->SetBackgroundColor(Color::clear());
    cam->Render();

    Texture2D read(64, 32);
    // ReadPixels takes its pixels from the active render texture, so the target is made active for
    // the call and reset afterwards.
    RenderTexture::SetActive(target);
    ASSERT_TRUE(Screenshot::ReadPixels(read, Rect(0, 0, 64, 32), 0, 0));
    RenderTexture::SetActive(nullptr);
    Color centre = read.GetPixel(32, 16);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_FLOAT_EQ(centre.a, 1.0f);
    Color corner = read.GetPixel(0, 0);  // the cube is narrower than the view: the sides stay clear
    EXPECT_FLOAT_EQ(corner.a, 0.0f);
}

TEST_F(GLRenderTest, OverlayPassesDrawOnTopInScreenPixels) {
    MakeCamera({0, 0, -10});
    MakeSun();
    Primitive(PrimitiveType::Cube, {0, 0, 0}, Color(0, 1, 0), {20, 20, 1});
    auto* white = assets_.Keep(ObjectStore::Create<Texture2D>(2, 2));
    white->SetPixels32(std::vector<Color32>(4, Color32(255, 255, 255, 255)));
    // The callback runs later, while a frame is drawn, so it captures the pointer by value;
    // assets_ keeps the texture alive. The rectangle covers x 380 to 480 and y 220 to 270, so
    // (430, 245) is its centre and (50, 25) lies in the opposite corner, which would catch a
    // flipped axis.
    RenderSystem::Get().AddOverlayPass([white](RenderContext& ctx) {
        ctx.quads.DrawRect(Rect(float(ctx.width) - 100, float(ctx.height) - 50, 100, 50), Rect(0, 0, 1, 1),
                           Color(1, 0, 0, 1), TextureRef(white));
    });
    Texture2D image = Shot("overlay.png");
    Color inside = image.GetPixel(kWidth - 50, kHeight - 25);
    EXPECT_NEAR(inside.r, 1.0f, 0.01f);
    EXPECT_NEAR(inside.g, 0.0f, 0.01f);
    Color outside = image.GetPixel(50, 25);
    EXPECT_GT(outside.g, 0.3f);
    EXPECT_LT(outside.r, 0.1f);
}

TEST_F(GLRenderTest, EveryBuiltInShaderCompilesWithEveryKeywordCombination) {
    MakeCamera({0, 0, -5});
    MakeSun();
    int variants = 0;
    for (const ShaderDesc& d : BuiltinShaders::All()) {
        // Runs once for each subset of the keywords: three keywords give masks 0 to 7, and a
        // shader with none still gets mask 0, the plain variant.
        for (uint32_t mask = 0; mask < (1u << d.keywords.size()); ++mask) {
            Material* m = assets_.Keep(Material::Create(Shader::Find(d.name)));
            for (size_t k = 0; k < d.keywords.size(); ++k)
                if (mask & (1u << k)) m->EnableKeyword(d.keywords[k]);
            GameObject* go = PrimitiveMesh::CreateObject(PrimitiveType::Quad);
            go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
            ++variants;
        }
    }
    // Programs are asked for while drawing, so frames have to run before the errors are read.
    world_->Step(2);
    // Guards against a short or empty shader list, with which the loop would prove nothing.
    EXPECT_GE(variants, 16);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(world_->Errors().empty()) << world_->Errors().front();
}

TEST_F(GLRenderTest, SpriteEffectsFollowKeywordsAndPerRendererBlocks) {
    Camera* cam = MakeCamera({0, 0, -10});
    auto* red = assets_.Keep(ObjectStore::Create<Texture2D>(8, 8));
    red->SetPixels32(std::vector<Color32>(64, Color32(255, 0, 0, 255)));
    Sprite* sprite = assets_.Keep(Sprite::Create(red, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 4));
    Material* grey = assets_.Keep(Material::Create(Shader::Find("Sprites/Default")));
    grey->EnableKeyword("GREYSCALE_ON");
    auto place = [&](float x) {
        GameObject* go = GameObject::Create("Card");
        go->GetTransform()->SetPosition({x, 0, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        return r;
    };
    SpriteRenderer* plain = place(-3);
    SpriteRenderer* greyed = place(0);
    SpriteRenderer* lifted = place(3);
    greyed->SetSharedMaterial(grey);
    // Both renderers share one material on purpose, so any difference between them has to come
    // from the property block.
    lifted->SetSharedMaterial(grey);
    MaterialPropertyBlock block;
    lifted->GetPropertyBlock(block);
    block.SetFloat("_GreyscaleLuminosity", 0.3f);
    lifted->SetPropertyBlock(block);

    Texture2D image = Shot("effects.png");
    Color a = image.GetPixel(int(cam->WorldToScreenPoint(plain->GetTransform()->GetPosition()).x), kHeight / 2);
    Color b = image.GetPixel(int(cam->WorldToScreenPoint(greyed->GetTransform()->GetPosition()).x), kHeight / 2);
    Color c = image.GetPixel(int(cam->WorldToScreenPoint(lifted->GetTransform()->GetPosition()).x), kHeight / 2);
    EXPECT_NEAR(a.r, 1.0f, 0.01f);
    EXPECT_NEAR(a.g, 0.0f, 0.01f);
    // 0.2126 is the weight of red in Rec. 709 luminance, so pure red turns into that grey; the
    // block's 0.3 then gives 0.2126 + 0.3 = 0.5126.
    EXPECT_NEAR(b.r, 0.2126f, 0.02f) << "red seen as its luminosity";
    EXPECT_NEAR(b.g, b.r, 0.01f);
    EXPECT_NEAR(c.r, 0.5126f, 0.02f) << "the block lifts this one only";
    EXPECT_NEAR(c.b, c.r, 0.01f);
}

}  // namespace
}  // namespace engine
