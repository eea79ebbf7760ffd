#pragma once
// A camera whose turning speed the settings screen sets from the saved sensitivity (the touch camera controller).
namespace game {

class ICameraSensitivity {
public:
    virtual ~ICameraSensitivity() = default;
    /// Sets the turning speed factor, the slider value 0..1.
    virtual void SetSensitivity(float sensitivity) = 0;
};

}  // namespace game
