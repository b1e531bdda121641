// Fuzz target for the headless runner's script language: the input is a script. It is parsed and
// checked as the runner does before running anything; every problem must come back as a message
// naming the file and line, never as a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = mf::app::parseScript("fuzz.txt", text, error);
  // A refused script says where: "fuzz.txt:LINE: ...".
  if (!script && error.rfind("fuzz.txt:", 0) != 0) std::abort();
  return 0;
}
