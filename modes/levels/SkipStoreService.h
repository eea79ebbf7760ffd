#pragma once
// The saved free skips. Holds none for now: it only reports ready.
#include "framework/startup/IGameService.h"

namespace game {

class SkipStoreService : public IGameService {
public:
    /// Built without arguments.
    SkipStoreService() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
