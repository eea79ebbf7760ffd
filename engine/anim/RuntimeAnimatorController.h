#pragma once
// An animator controller as an asset: the state machine read from a ".controller" file (the AnimatorController
// content format), shared by every animator that names the file. Clips the file does not hold inline are read
// from "<clip name>.anim" files beside it.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace engine {

class RuntimeAnimatorController : public Object {
public:
    explicit RuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
        : Object(controller ? controller->GetName() : std::string("AnimatorController")),
          controller_(std::move(controller)) {}

    /// The state machine (never null for a loaded file).
    const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }

private:
    std::shared_ptr<const AnimatorController> controller_;
};

}  // namespace engine
