#pragma once
// The background music's object: the first one created becomes the single instance and is kept
// across every later scene change; a copy that arrives with a later scene removes itself at once,
// so the tune plays on without a restart or a second voice. The music itself is the SoundPlayer on
// the same object (looping, played on awake).
#include "engine/scene/type_info.h"

namespace fd {

class MusicOn : public Component {
 public:
  // The single instance (null until the first one is created).
  static Ref<MusicOn> instance;

  ~MusicOn() override;
  void on_create() override;

  static void describe(TypeBuilder<MusicOn>& t) { t.class_field("instance", &MusicOn::instance); }

 private:
  // The world the instance lives in: a handle means nothing in another one (tests make many).
  static const World* instance_world_;
};

}  // namespace fd
