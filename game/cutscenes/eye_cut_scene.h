#pragma once
// The eye blink, on the level controller's EyeCutScene object: two full-screen eyelids close (their
// fill amounts rise from 0 to 1 at 0.6 a second), a statement is shown for TextTime seconds, and the
// eyes open again; then the object hides itself. The level controller's EyeBlinkCutScene shows the
// object and hands it the statement and its time. Each activation plays a whole blink (only eyelid
// 0's fill decides when closing and opening end; eyelid 1 follows it step for step).
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"

namespace fd {

class EyeCutScene : public Component {
 public:
  Ref<GameManager> GM;  // authored, not read
  std::vector<Ref<Image>> Fill_Images;  // the two eyelids: fill 0 open, 1 closed
  Ref<Label> SceneText;
  float TextTime = 0;  // seconds the statement stays
  std::string Statement;
  bool fillUp = false;    // closing
  bool FillDown = false;  // opening

  // Reports a blink without its first eyelid, which decides when closing and opening end.
  void on_create() override;
  void on_enable() override;
  void update() override;

  static void describe(TypeBuilder<EyeCutScene>& t);

 private:
  Routine EyeBlinkText();
  void move_lids(float by);
  float lid0() const;
};

}  // namespace fd
