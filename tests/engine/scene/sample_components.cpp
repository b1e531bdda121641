/*
 * Registers the names by which scene files, bindings and error messages reach the test components.
 * Sample's pings, lastLabel and aimed stay unregistered; its methods write them and tests read
 * them directly. The unknown-field error test expects flag and count to be listed first, so their
 * order matters.
 */
#include "sample_components.h"

#include "engine/reflect/describe.h"

namespace mf::test {

MF_DESCRIBE(Sample) {
  t.field("flag", &Sample::flag);
  t.field("count", &Sample::count);
  t.field("speed", &Sample::speed);
  t.field("label", &Sample::label);
  t.field("key", &Sample::key);
  t.field("mood", &Sample::mood);
  t.field("size", &Sample::size);
  t.field("offset", &Sample::offset);
  t.field("turn", &Sample::turn);
  t.field("tint", &Sample::tint);
  t.field("target", &Sample::target);
  t.field("peer", &Sample::peer);
  t.field("model", &Sample::model);
  t.field("icon", &Sample::icon);
  t.field("onClick", &Sample::onClick);
  t.field("counts", &Sample::counts);
  t.field("points", &Sample::points);
  t.field("targets", &Sample::targets);
  t.field("onDown", &Sample::onDown);
  t.field("names", &Sample::names);
  t.method("ping", &Sample::ping);
  t.method("add", &Sample::add);
  t.method("setLabel", &Sample::setLabel);
  // Registered so that a binding can name it and be refused, since bindings pass at most one
  // argument.
  t.method("twoArgs", &Sample::twoArgs);
  t.method("aim", &Sample::aim);
}

MF_DESCRIBE(Marker) {
  t.field("id", &Marker::id);
  t.method("bump", &Marker::bump);
}

}  // namespace mf::test
