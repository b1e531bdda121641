#pragma once
// `mechform prefs ...`: lets players and testers look at and change the saved progress.
#include <iosfwd>

#include "app/cli.h"

namespace mf::app {

// Runs the subcommand with Options::args; `in` answers the reset question. Returns the exit code:
// 0 done, 1 refused or failed (named on `err`), 2 bad usage.
int runPrefsCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace mf::app
