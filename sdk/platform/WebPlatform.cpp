#include "sdk/platform/WebPlatform.h"

#include "engine/core/Debug.h"
#include "sdk/settings/Settings.h"

namespace sdk {

void WebPlatform::Configure(const Settings& settings) {
    const std::string device = settings.GetString("platform.device", "desktop");
    if (device != "desktop" && device != "mobile")
        engine::Debug::LogWarning("WebPlatform stand-in: unknown device '" + device + "', using desktop");
    Configure(device != "mobile");
}

}  // namespace sdk
