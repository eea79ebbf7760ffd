#pragma once
// Stand-in for the second analytics service: custom events with text parameters and ad events, recorded as lines
// of analytics.jsonl once it has been initialised. Switched off ("unavailable") it never initialises.
#include <map>
#include <string>
#include <vector>

namespace sdk {

enum class ByteBrewAdTypes { Interstitial, Reward, Banner };

class ByteBrew {
public:
    static void InitializeByteBrew();
    static bool IsByteBrewInitialized();
    /// Events before initialisation are dropped, as the service does.
    static void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void TrackAdEvent(ByteBrewAdTypes type, const std::string& network, const std::string& adUnitId,
                             double revenue);
    /// A Google Play purchase with its receipt's purchase data and signature, for the service to validate.
    static void TrackGoogleInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                              const std::string& itemId, const std::string& category,
                                              const std::string& receipt, const std::string& signature);

    ///@name Stand-in controls
    static void SetAvailable(bool available);
    struct Record {
        std::string kind;  ///< "custom", "ad" or "purchase"
        std::string name;  ///< event name, the ad type's name, or the item id
        std::map<std::string, std::string> parameters;
        double revenue = 0;
    };
    static const std::vector<Record>& Recorded();
    /// Forgets what was recorded and the initialisation (tests).
    static void Reset();
};

const char* ToString(ByteBrewAdTypes type);

}  // namespace sdk
