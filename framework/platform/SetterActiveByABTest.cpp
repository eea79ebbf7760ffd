/*
 * Registers the two text fields of a component whose Start is empty.
 */
#include "framework/platform/SetterActiveByABTest.h"

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByABTest, FW_FIELD(_tag), FW_FIELD(_activeCohort))

}  // namespace game
