// The web platform stand-in's image download: a picture from a file:// address shown in a UI image, and every way
// a download fails reported once, with the address and why, and nothing shown. http answers come from a server on
// this machine.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "sdk/net/LocalHttpServer.h"
#include "sdk/platform/WebPlatform.h"

using sdk::WebPlatform;

namespace {

// Gives each test a world with one empty image and two files in its data folder: a real picture
// and a file that only has a picture's name.
class ImageDownloadTest : public ::testing::Test {
protected:
    ImageDownloadTest() {
        image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
        // A 3 × 2 picture, red at the top left.
        std::vector<engine::Color32> pixels(6, engine::Color32(0, 0, 255, 255));
        // Index 0 is the first pixel of the top row. The other five are blue, so a flipped or
        // mirrored picture would be noticed.
        pixels[0] = engine::Color32(255, 0, 0, 255);
        Write("dir with space/picture.png", engine::Screenshot::EncodePNG(3, 2, pixels));
        // Two bytes of text: the file can be read, so the failure comes from the decoder.
        Write("notes.png", {'h', 'i'});
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        engine::Screenshot::WriteFile(world.DataDir() / name, bytes);
    }
    // The path is not escaped; a test that wants "%20" puts it in itself.
    std::string FileUrl(const std::string& name) const { return "file://" + (world.DataDir() / name).string(); }

    // Steps frames until the download has answered (the http ones on a worker, in real time).
    bool Await(const engine::Task<bool>& task) {
        // A real-time limit, so a download that never completes fails the test and does not hang
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A worker's result is posted to the main thread, so sleeping alone would never
            // complete the task; a frame has to run.
            world.Step();
        }
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // Result is read only after success, so running out of time yields false here besides the
        // failed expectation.
        return task.IsCompletedSuccessfully() && task.Result();
    }
    bool Download(const std::string& url, engine::Image* into) { return Await(WebPlatform::DownloadImage(url, into)); }

    engine::testing::TestWorld world;
    engine::Image* image = nullptr;
};

TEST_F(ImageDownloadTest, AFileAddressShowsItsPictureAsTheImagesSprite) {
    std::string url = FileUrl("dir with space/picture.png");
    // Only the first space of "dir with space" is escaped and the second stays as it is, so the
    // test covers both a decoded and a plain character.
    url.replace(url.find(' '), 1, "%20");
    ASSERT_TRUE(Download(url, image));
    const engine::Sprite* sprite = image->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 3);
    EXPECT_EQ(sprite->GetRect().height, 2);
    // Texture rows count from the bottom, so in a picture 2 high the top left pixel is at (0, 1).
    EXPECT_EQ(engine::Color32(sprite->GetTexture()->GetPixel(0, 1)), engine::Color32(255, 0, 0, 255));
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(ImageDownloadTest, AFailedDownloadSaysWhyAndShowsNothing) {
    sdk::LocalHttpServer server;
    server.Answer("/missing.png", 404);
    // A good status whose answer holds no picture: it passes the HTTP check and fails in decoding.
    server.Answer("/empty.png", 200);
    // An address and the start of the reason expected in the log. A prefix is enough, as "cannot
    // read " is followed by a path that differs between runs.
    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {FileUrl("absent.png"), "cannot read "},
        {FileUrl("notes.png"), "not a picture"},
        {"file://server/share/picture.png", "not a file on this machine"},
        {"ftp://127.0.0.1/picture.png", "only http, https and file addresses are downloaded"},
        {"picture.png", "only http, https and file addresses are downloaded"},
        {server.Url("/missing.png"), "HTTP 404"},
        {server.Url("/empty.png"), "not a picture"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this address alone.
        world.ClearLog();
        EXPECT_FALSE(Download(c.url, image));
        const std::vector<std::string> errors = world.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.url;
        EXPECT_TRUE(errors[0].starts_with("WebPlatform stand-in: image download failed: " + c.url + " (" + c.reason))
            << errors[0];
        // The image is shared by all the cases and never had a sprite, so one set by any failed
        // case would show here.
        EXPECT_EQ(image->GetSprite(), nullptr) << c.url;
    }
}

TEST_F(ImageDownloadTest, AnImageGoneBeforeTheAnswerIsLeftAlone) {
    sdk::LocalHttpServer server;
    // The delay keeps the answer away until the image has been destroyed below.
    server.Answer("/slow.png", 200, std::chrono::milliseconds(100));
    engine::Task<bool> task = WebPlatform::DownloadImage(server.Url("/slow.png"), image);
    engine::Object::DestroyImmediate(image->GetGameObject());
    EXPECT_FALSE(Await(task));
    // The answer has status 200, so the one error comes from Show finding the image gone.
    EXPECT_EQ(world.Errors().size(), 1u);
    // Without an image the call fails before it looks at the address.
    EXPECT_FALSE(Download(FileUrl("notes.png"), nullptr));
}

}  // namespace
