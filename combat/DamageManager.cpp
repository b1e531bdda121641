#include "combat/DamageManager.h"

#include "engine/reflect/describe.h"

int DamageManager::playerHP = 3000;

MF_DESCRIBE(DamageManager) {}
