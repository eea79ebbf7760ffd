#include "telemetry/qa/RequestTest.h"

#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(RequestTest, FW_FIELD(url), FW_FIELD(_image))

void RequestTest::Start() {
    // Nothing follows the download, which logs its own failure.
    (void)sdk::WebPlatform::DownloadImage(url, _image.Get());
}

}  // namespace game
