#pragma once
// Real sound through SDL_mixer. Window mode starts it; without a sound device (a server, CI) the
// silent backend stays in use and one log line says so, and the game runs on unchanged.
namespace cs {

// True when SDL_mixer is now the audio backend.
bool StartSoundOutput();
// Stops every sound and goes back to the silent backend.
void StopSoundOutput();
bool SoundOutputRunning();

}  // namespace cs
