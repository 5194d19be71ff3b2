#pragma once
// An authoring hook: calls its bindings, in order, `delay` seconds of scaled game time after its first
// frame. Scenes use it to start a sequence that nothing else starts (a level's opening shot when its
// zone is the one shown). It fires at most once: making the object inactive before the delay is
// over cancels the call for good, so a level zone hidden at the start of its scene never fires.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_binding.h"

namespace fd {

class StartCall : public Component {
 public:
  float delay = 0;  // seconds; 0 or less calls on the first frame itself
  std::vector<UiBinding> calls;

  // Reports bad bindings once, when the component is created.
  void on_create() override;
  void start() override;

  static void describe(TypeBuilder<StartCall>& t);

 private:
  Routine CallLater();
};

}  // namespace fd
