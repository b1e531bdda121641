#include "menu/MainMenu.h"

#include "engine/reflect/describe.h"

bool MainMenu::gameplayback = false;

MF_DESCRIBE(MainMenu) {}
