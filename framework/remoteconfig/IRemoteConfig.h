#pragma once
// Every tunable the game reads from the server goes through this one service.
//
// Before the first load, and for keys the server does not hold, reads give false, an empty text, 0 or 0.0, so a
// caller keeps its built-in value and overrides it only with a meaningful remote one. Callers read at once when
// IsLoaded is true, else subscribe to Loaded and read in the handler (components unsubscribe when destroyed).
#include <string>

#include "engine/core/Event.h"

namespace game {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    /// Raised once, when the remote values have become readable.
    engine::Event<> Loaded;
    /// True from the moment Loaded is raised.
    virtual bool IsLoaded() const = 0;
    /// Starts fetching and activating the remote values; returns at once.
    virtual void LoadConfig() = 0;
    /// The value as a bool; false when absent.
    virtual bool GetBool(const std::string& key) = 0;
    /// The value as text; empty when absent.
    virtual std::string GetString(const std::string& key) = 0;
    /// The value as a 32-bit integer; 0 when absent.
    virtual int GetInt(const std::string& key) = 0;
    /// The value as a float; 0 when absent.
    virtual float GetFloat(const std::string& key) = 0;
};

}  // namespace game
