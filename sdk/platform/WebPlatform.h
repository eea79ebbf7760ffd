#pragma once
// Stand-in for the web games platform SDK: what the game asks of the device it runs on. The device type is the
// setting "platform.device" ("desktop" or "mobile"; the --device flag writes it).
namespace sdk {

class Settings;

class WebPlatform {
public:
    WebPlatform() = delete;

    /// True when the platform reports a desktop device (keyboard and mouse).
    static bool IsDesktop() { return _isDesktop; }

    ///@name Stand-in controls
    /// Sets the device type.
    static void Configure(bool isDesktop) { _isDesktop = isDesktop; }
    /// Reads "platform.device"; an unknown type is logged and taken as desktop.
    static void Configure(const Settings& settings);

private:
    static inline bool _isDesktop = true;
};

}  // namespace sdk
