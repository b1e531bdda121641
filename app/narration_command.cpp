/*
 * Gathers every spoken line from the data directory, points the narration cache at DIR and has
 * each line spoken, checking for its WAV file after each one. The names go to `out` and problems
 * to `err`, and the first line without a file ends the run.
 */
#include "app/narration_command.h"

#include <filesystem>

#include "engine/audio/narration.h"
#include "engine/audio/spoken_lines.h"
#include "engine/scene/file_source.h"

namespace mf::app {

int runNarrationCommand(const Options& o, const std::string& dataDir, std::ostream& out, std::ostream& err) {
  if (o.args.size() != 2 || o.args[0] != "record" || o.args[1].empty()) {
    err << "usage: mechform narration record DIR\n";
    return 2;
  }
  const std::string& dir = o.args[1];
  scene::DirectorySource files(dataDir);
  scene::LoadErrors errors;
  const auto lines = audio::spokenLines(files, errors);
  if (!errors.empty()) {
    err << scene::formatErrors(errors);
    return 1;
  }
  audio::setCacheDir(dir);
  for (const audio::SpokenLine& line : lines) {
    (void)audio::speak(line.text, line.voice);
    // Only a line the synthesiser really spoke is written: silence must not be packed as a recording.
    const std::string name = audio::narrationFileName(line.text, line.voice);
    std::error_code ec;
    // The result of speak is dropped, so the file itself is the test. With `ec` passed, a path
    // that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / name, ec)) {
      err << "mechform: could not record \"" << line.text.substr(0, 60) << "\" into " << dir
          << " (the log says why)\n";
      return 1;
    }
    out << name << "\n";
  }
  return 0;
}

}  // namespace mf::app
