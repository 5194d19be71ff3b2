#pragma once
// A trigger that plays the eye blink and, while the eyes are still closing, puts the Father in his
// fourth outfit and swaps scene objects (level 18's garden: the cat-colour panel comes up behind the
// blink). The joystick is taken away for the blink so the player stands still under it. Plays once:
// the trigger's object is destroyed at the end.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class UseEyeCut : public Component {
 public:
  Ref<GameManager> GM;                    // found on the first frame
  std::vector<ObjectRef> EnableObjects;   // made active by Enables
  std::vector<ObjectRef> DisableObjects;  // made inactive by Disables
  std::string Statement;                  // shown while the eyes are closed
  float Time = 2;                         // seconds the statement stays

  void Enables();
  void Disables();

  void start() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<UseEyeCut>& t);

 private:
  Routine ChangeCloth();
  bool playing_ = false;
};

}  // namespace fd
