/*
 * Registers Open as a callable method that passes its address on unchanged.
 */
#include "framework/platform/OpenURL.h"

#include "sdk/platform/WebPlatform.h"

namespace game {

FW_REGISTER_COMPONENT(OpenURL, FW_METHOD(Open))

void OpenURL::Open(const std::string& url) {
    sdk::WebPlatform::OpenURL(url);
}

}  // namespace game
