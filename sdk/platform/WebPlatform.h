#pragma once
// Stand-in for the web games platform SDK: what the game asks of the device and portal it runs on, and the
// server's clock.
//
// Our build plays one of the game's two builds, chosen by the device type (setting "platform.device", which the
// --device flag writes): "desktop" is the web build on a computer (keyboard and mouse, WebGL player, on the
// portal of "platform.type", None by default); "mobile" is the phone build (touch, Android player, no portal).
// Server time is the engine's wall clock in local time, as the phone build reads the device clock.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "engine/data/EnumNames.h"

namespace engine {
class Image;
}

namespace sdk {

class Settings;

/// The kind of device the platform reports.
enum class DeviceType { Desktop, Mobile };
FW_ENUM_NAMES(DeviceType, Desktop, Mobile)

/// The portal the web build is published on; None outside a portal and in the phone build.
enum class WebPlatformType { None, Yandex, VK, CrazyGames, Poki, GameDistribution };
FW_ENUM_NAMES(WebPlatformType, None, Yandex, VK, CrazyGames, Poki, GameDistribution)

/// The player the build runs in, as the engine of the original builds names it.
enum class RuntimePlatform { Android, IPhonePlayer, WebGLPlayer };
FW_ENUM_NAMES(RuntimePlatform, Android, IPhonePlayer, WebGLPlayer)

class WebPlatform {
public:
    WebPlatform() = delete;

    ///@name What the game reads
    /// True when the platform reports a desktop device (keyboard and mouse).
    static bool IsDesktop() { return device_ == DeviceType::Desktop; }
    /// The reported device type.
    static DeviceType GetDeviceType() { return device_; }
    /// The portal; always None in the phone build.
    static WebPlatformType GetPlatformType() { return IsDesktop() ? platformType_ : WebPlatformType::None; }
    /// The player of the build we play: WebGL on a desktop device, Android on a mobile one.
    static RuntimePlatform GetRuntimePlatform() {
        return IsDesktop() ? RuntimePlatform::WebGLPlayer : RuntimePlatform::Android;
    }
    /// The server's current time, local, from the engine's wall clock.
    static engine::DateTime GetServerTime();
    /// Hands `url` to the platform's link opener; the stand-in logs it and keeps it as LastOpenedURL.
    static void OpenURL(std::string_view url);
    /// Downloads the image (PNG or JPEG) at `url` and shows it in `image` as a new sprite. The address is http or
    /// https, or file:// for a file on this machine. Completes on the main thread with whether the image was shown;
    /// a failure is logged here ("WebPlatform stand-in: image download failed: " with the address and the reason).
    static engine::Task<bool> DownloadImage(const std::string& url, engine::Image* image);

    ///@name Stand-in controls
    /// Sets the reported device type.
    static void SetDeviceType(DeviceType device) { device_ = device; }
    /// Sets the portal the web build reports.
    static void SetPlatformType(WebPlatformType type) { platformType_ = type; }
    /// Reads "platform.device" ("desktop" or "mobile") and "platform.type" (a portal's name); an unknown value is
    /// logged and read as desktop or None.
    static void Configure(const Settings& settings);
    /// The address last given to OpenURL (empty when none was).
    static const std::string& LastOpenedURL() { return lastOpenedUrl_; }

private:
    static inline DeviceType device_ = DeviceType::Desktop;
    static inline WebPlatformType platformType_ = WebPlatformType::None;
    static inline std::string lastOpenedUrl_;
};

}  // namespace sdk
