// A component that only content names: no header, no code refers to it, and its registration below is the one
// place it is made known. Named like a unit test on purpose, so the test-file rule is shown not to misfire.
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ContentOnlyProbeTest : public engine::Component {
    ENGINE_COMPONENT(ContentOnlyProbeTest)
public:
    void Awake() override { engine::Debug::Log("ContentOnlyProbeTest awake: " + _greeting); }

private:
    std::string _greeting;
};

FW_REGISTER_COMPONENT(ContentOnlyProbeTest, FW_FIELD(_greeting))

}  // namespace game
