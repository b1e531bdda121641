/*
 * Turns each button's argument into a stored 0 or 1; anything other than 1, such as 2 or -1,
 * counts as 0.
 */
#include "menu/modechoice.h"

#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(modechoice) {
  t.method("chooseTime", &modechoice::chooseTime).method("chooseSeason", &modechoice::chooseSeason);
}

void modechoice::chooseTime(int night) { mf::Prefs::current().setInt("daynight", night == 1 ? 1 : 0); }

void modechoice::chooseSeason(int winter) { mf::Prefs::current().setInt("season", winter == 1 ? 1 : 0); }
