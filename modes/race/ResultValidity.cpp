/*
 * Holds one flag and announces it: DontIncludeResult can set it but not clear it, while Setup
 * writes either value.
 */
#include "modes/race/ResultValidity.h"

namespace game {

FW_REGISTER_COMPONENT(ResultValidity, FW_METHOD(DontIncludeResult))

void ResultValidity::DontIncludeResult() {
    if (_resultIsInvalid) return;
    _resultIsInvalid = true;
    onValidityChanged.Invoke();
}

void ResultValidity::Setup(bool resultIsInvalid) {
    _resultIsInvalid = resultIsInvalid;
    onValidityChanged.Invoke();
}

}  // namespace game
