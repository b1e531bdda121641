#pragma once
// How the level files reach the gameplay scene. This is the one place that knows it:
//
// 1. The gameplay scene includes the chosen level's object lists through the include parameter
//    {level} ("selectedlevel", kept in 1 to 40, as two digits):
//      /Levels            levels/level{level}.yaml             the layout, copied into play at start
//      /StartPoses        levels/level{level}.yaml#start       where the robot stands
//      /Objectives        levels/level{level}.yaml#objective   the follow-up objective
//      /CutsceneCameras   levels/level{level}.yaml#cutscene    the camera that shows it
//    So entering a mission reads the objects of that level alone. The place it is played in comes
//    through the parameter {district}, the `district:` of the same level's mission block:
//      /Environment       layouts/districts/{district}.yaml    the district's static geometry
// 2. Once the scene is built, and before it goes live, the loader runs fillLevelTables: every
//    per-level table of the behaviours gets its forty entries from the forty mission blocks
//    (mission_block.h), and the object tables get the level's own objects at its index:
//      levelmanager_KT.targets              mission.targets
//      levelmanager_KT.targetcoins          mission.coins
//      levelmanager_KT.levels               the object under /Levels
//      levelmanager_KT.playerpos            the object under /StartPoses
//      levelmanager_KT.remote               the object under /Objectives
//      levelmanager_KT.R_Camera             the object under /CutsceneCameras
//      missions_KT.bottomstatements         mission.briefing
//      missions_KT.newmission               mission.follow-up
//      missions_KT.bottomstatementsaudio    mission.narration (or the briefing), spoken
//      TimeController_KT.timeToCompleteLevels  mission.time
//      StoryScreen.stories                  mission.story (left empty when no level has one)
//      storyshot.titles                     mission.title
//      controlhints.steps                   mission.hints of the entered level alone
//    The start form is read from the level file too (levelmanager_KT::startForm).
// The scene file leaves these fields out; whatever it wrote would be overwritten.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/scene/load_error.h"
#include "gameplay/mission_block.h"

namespace gameplay {

// Writes the tables of the scene for a mission entered at `level` (1 to 40), from the blocks of all
// forty levels (index level - 1). False with errors when the scene lacks a behaviour or a group.
bool fillLevelTables(mf::Scene& scene, int level, const std::shared_ptr<const Mission> (&missions)[kLevelCount],
                     const std::string& levelPath, mf::scene::LoadErrors& errors);

// "selectedlevel" kept in 1 to 40, as the level manager keeps it.
int selectedLevel();

}  // namespace gameplay
