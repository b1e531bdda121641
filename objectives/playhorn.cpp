/*
 * Plays the impact clip once through the horn1 source, at a fixed volume of 0.7.
 */
#include "objectives/playhorn.h"

#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"

using namespace mf;

MF_DESCRIBE(playhorn) {
  t.field("impact", &playhorn::impact);
  t.field("horn1", &playhorn::horn1);
  t.method("playhorn1", &playhorn::playhorn1);
}

void playhorn::playhorn1() { horn1->playOneShot(impact.path(), kVolume); }
