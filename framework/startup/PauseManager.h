#pragma once
// Would stop the game while the app is paused: saves the time scale and the listener volume, sets both to 0, and
// restores them on resume. Nothing constructs it.
namespace game {

class PauseManager {
public:
    /// Saves the time scale and stops time.
    void Pause();
    /// Restores the saved time scale.
    void Resume();

private:
    float _timeScale = 1;
    float _volume = 1;  // the listener volume, kept for when a listener is paused too
};

}  // namespace game
