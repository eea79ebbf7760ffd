/*
 * Keeps the reported device, the portal and the last opened link in static members, so a Configure
 * call decides what later readers see. Configure sets both device and portal each time, so nothing
 * carries over from earlier settings.
 */
#include "sdk/platform/WebPlatform.h"

#include "engine/core/Debug.h"
#include "sdk/settings/Settings.h"

namespace sdk {

engine::DateTime WebPlatform::GetServerTime() {
    return engine::DateTime::Now();
}

void WebPlatform::OpenURL(std::string_view url) {
    lastOpenedUrl_ = std::string(url);
    engine::Debug::Log("WebPlatform stand-in: open " + lastOpenedUrl_);
}

void WebPlatform::Configure(const Settings& settings) {
    const std::string device = settings.GetString("platform.device", "desktop");
    if (device != "desktop" && device != "mobile")
        engine::Debug::LogWarning("WebPlatform stand-in: unknown device '" + device + "', using desktop");
    SetDeviceType(device == "mobile" ? DeviceType::Mobile : DeviceType::Desktop);

    const std::string type = settings.GetString("platform.type", "None");
    const auto parsed = engine::ParseEnum<WebPlatformType>(type);
    if (!parsed) engine::Debug::LogWarning("WebPlatform stand-in: unknown platform type '" + type + "', using None");
    // The portal is stored even for a mobile device; GetPlatformType hides it while that device is
    // set.
    SetPlatformType(parsed.value_or(WebPlatformType::None));
}

}  // namespace sdk
