#pragma once
// Spoken narration: text turned into a clip by the speech synthesiser (espeak-ng). Clips are cached
// in memory by text and voice, and as WAV files in the cache folder when one is set. Where the data
// carries recordings (a narration/ folder, packed for the browser, which has no synthesiser), a
// line's recording is played instead; a line missing from them is logged once. When the
// synthesiser cannot run, the clip is silence of about the time the text takes to say, and one log
// line says why (the library may not even be installed), so that scripts waiting for the narration to end still behave.
#include <string>

#include "engine/audio/audio_clip.h"

namespace mf::audio {

// The folder for cached narration; empty (the default) writes no file.
void setCacheDir(std::string dir);
const std::string& cacheDir();

// The shared library of the synthesiser; tests point it elsewhere to see the fallback.
void setSynthesiserLibrary(std::string library);

ClipPtr speak(const std::string& text, const std::string& voice = "en");
// Whether the line has been spoken (or is being spoken) in this process.
bool isLineCached(const std::string& text, const std::string& voice = "en");

// The cache file name for a text and voice: stable across runs.
std::string narrationFileName(const std::string& text, const std::string& voice);
// Where a recording of the line sits under the data folder: the cache file's name, as Ogg Opus,
// in narration/.
std::string recordingPath(const std::string& text, const std::string& voice);

}  // namespace mf::audio
