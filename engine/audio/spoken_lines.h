#pragma once
// Every line the data can make the game speak, found without running it: the `speak` lines of the
// sound recipes, and whatever the game's own sources add (the level files' narration). Recording
// them all ahead of time lets a platform without a speech synthesiser still speak.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/file_source.h"
#include "engine/scene/load_error.h"

namespace mf::audio {

struct SpokenLine {
  std::string text;
  std::string voice = "en";
  friend bool operator==(const SpokenLine&, const SpokenLine&) = default;
};

// Adds the lines a part of the game speaks, read from the data; problems go to `errors`.
using LineSource = std::function<void(const scene::FileSource&, std::vector<SpokenLine>&, scene::LoadErrors&)>;
void registerLineSource(LineSource source);

// The recipes' lines, then every registered source's, each line once, in that order.
std::vector<SpokenLine> spokenLines(const scene::FileSource& files, scene::LoadErrors& errors);

}  // namespace mf::audio
