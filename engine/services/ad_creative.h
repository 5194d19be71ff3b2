#pragma once
// An advertisement's picture that the player can press: it opens the advertised app's store page, as
// a tap on a phone's ad does. The local ad network puts one on every banner view and on the picture
// of every full-screen page.
#include <string>

#include "engine/scene/type_info.h"

namespace fd {

class AdCreative : public Component {
 public:
  std::string link;  // "market://details?id=<package>"; empty while a banner view is not filled

  void Open();

  static void describe(TypeBuilder<AdCreative>& t) {
    t.field("link", &AdCreative::link).op("Open", &AdCreative::Open);
  }
};

}  // namespace fd
