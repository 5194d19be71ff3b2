#pragma once
// Switches its own object off, or removes it, `timer` seconds of game time after it becomes active.
// While nothing is scheduled (Stop false) each active frame schedules OffDestroyOrOff and sets Stop.
// OffDestroyOrOff destroys the object (DestroyObj), or switches it off and clears Stop (Off), so that
// the next activation schedules its switch-off again; with neither flag it does nothing more.
//
// An object switched off and on again while its switch-off is pending gets its full `timer` from the
// new activation: the pending call is dropped, so a notice shown twice in a row stays up its whole
// time the second time too.
#include "engine/scene/type_info.h"

namespace fd {

class ObjectOff : public Component {
 public:
  float timer = 0;          // seconds from activation to the switch-off
  bool DestroyObj = false;  // remove the object
  bool Off = false;         // switch the object off (and arm again for its next activation)
  bool Stop = false;        // a switch-off is scheduled (or done, with neither flag)

  void OffDestroyOrOff();

  void on_enable() override;
  void update() override;
  static void describe(TypeBuilder<ObjectOff>& t);

 private:
  bool seen_enabled_ = false;  // on_enable ran before: later ones are re-activations
};

}  // namespace fd
