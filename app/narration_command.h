#pragma once
// `mechform narration record DIR`: speaks every line the data can make the game speak into DIR,
// one WAV file each under the name the narration cache gives it, and prints those names. The
// browser build turns them into the recordings it packs with the data.
#include <ostream>
#include <string>

#include "app/cli.h"

namespace mf::app {

// Returns the exit code: 0 done, 1 a data problem or a line the synthesiser could not speak
// (named on `err`), 2 bad usage.
int runNarrationCommand(const Options& options, const std::string& dataDir, std::ostream& out, std::ostream& err);

}  // namespace mf::app
