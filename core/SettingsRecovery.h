#pragma once
// Start-up checks of what the settings store holds before the run is classed.
namespace cs {

// A settings store lost at this launch (set aside as damaged, or not to be opened) reads "tuts"
// as 0, and the guided run that follows would clear a healthy saved world. While world files are
// there the run is a normal one on them instead: "tuts" and "tutsDone" are written 1, with a log
// line. True when it did so.
bool KeepWorldOverLostSettings();

}  // namespace cs
