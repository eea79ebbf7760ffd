// SetterActiveByABTest's registration. Its source cannot carry the type's own name: a file ending in "Test.cpp"
// is taken for a unit test and left out of the game library.
#include "framework/platform/SetterActiveByABTest.h"

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByABTest, FW_FIELD(_tag), FW_FIELD(_activeCohort))

}  // namespace game
