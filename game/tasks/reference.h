#pragma once
// Marks the scene object that carries the dialogue box the level tasks talk through: the task and
// talk points find the box on this component's object.
#include "engine/scene/type_info.h"

namespace fd {

class ChatBox;
class GameManager;

class Reference : public Component {
 public:
  Ref<GameManager> GM;  // authored

  // The dialogue box on this object; null (and reported once) when there is none.
  ChatBox* chat_box() const;

  static void describe(TypeBuilder<Reference>& t);
};

}  // namespace fd
