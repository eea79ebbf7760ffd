#pragma once
// The ear of the scene: 3D sounds are heard from the first enabled listener's position and facing (usually on
// the camera). The statics are the game-wide master volume and pause, as on the original engine's AudioListener;
// they belong to the running application's AudioSystem and hold with or without a listener in the scene.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    ///@name Game-wide listener state (needs a running application)
    /// Master volume 0..1 applied to every source.
    static float GetVolume();
    /// Sets the master volume, clamped to 0..1.
    static void SetVolume(float volume);
    /// Whether sources are held (those set to ignore the listener pause go on).
    static bool GetPause();
    /// Holds or releases every source that does not ignore the listener pause.
    static void SetPause(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
