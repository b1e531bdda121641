#include "gameplay/transformation1.h"

#include "engine/reflect/describe.h"

// Publishes the component's three integer lists to reflection by name.
MF_DESCRIBE(transformation1) {
  t.field("i", &transformation1::i).field("j", &transformation1::j).field("k", &transformation1::k);
}
