#pragma once
// What passed between the game and the store stand-in: one JSON line per call and per callback in store.jsonl in
// the data directory, and the same records kept in memory for tests. Main thread only.
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace sdk {

class StoreCalls {
public:
    StoreCalls() = delete;

    /// One call or callback as it crossed the stand-in.
    struct Record {
        std::string kind;   ///< "call" or "callback"
        std::string name;   ///< "InitiatePurchase", "ProcessPurchase", ...
        double clock = 0;   ///< seconds on the engine's clock
        engine::Json args;  ///< details, an object
    };

    /// Records a call of the game into the store.
    static void Call(const std::string& name, engine::Json args = engine::Json::object());
    /// Records a callback of the store to the game.
    static void Callback(const std::string& name, engine::Json args = engine::Json::object());

    ///@name Stand-in controls
    /// The records of this process, oldest first.
    static const std::vector<Record>& Recorded() { return recorded_; }
    /// The names of the records, oldest first ("call InitiatePurchase", "callback ProcessPurchase").
    static std::vector<std::string> Names();
    /// Forgets what was recorded (tests).
    static void Clear() { recorded_.clear(); }

    /// The file's name in the data directory.
    static constexpr const char* FILE_NAME = "store.jsonl";

private:
    static void Add(Record record);
    static inline std::vector<Record> recorded_;  // the outside service is process-wide
};

}  // namespace sdk
