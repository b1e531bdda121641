#pragma once
// mechform --check [DIR]: validates the data directory and prints each problem on its own line.
#include <string>

namespace mf::app {

// 0 when everything under `dataDir` is valid (and nothing is printed), 1 otherwise.
int runCheck(const std::string& dataDir);

}  // namespace mf::app
