// The bike's frame and physics steps in a headless physics world.
#include "player/bike/BikeController.h"

#include <gtest/gtest.h>

#include "player/bike/BikeTestRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::BikeRig;

TEST(BikeControllerTest, Probe) {
    BikeRig rig;
    rig.MakeBike();
    for (int i = 0; i < 30; ++i) {
        rig.Step();
        if (i % 5 == 0) printf("t=%.2f y=%.3f up=%.4f grounded=%d\n", i * 0.02, rig.Height(), rig.Uprightness(), rig.bike->IsGrounded());
    }
    rig.input.move = {0, 1};
    for (int i = 0; i < 100; ++i) {
        rig.Step();
        if (i % 10 == 0) printf("t=%.2f v=%.3f y=%.3f up=%.4f\n", i * 0.02, rig.Speed(), rig.Height(), rig.Uprightness());
    }
    rig.input.jump = true;
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        rig.Step();
        rig.input.jump = false;
        top = std::max(top, rig.Height());
    }
    printf("top=%.3f\n", top);
    for (auto& e : rig.world.Errors()) printf("ERR %s\n", e.c_str());
}

}  // namespace
}  // namespace game
