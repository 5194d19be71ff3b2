#pragma once
// The component of the local ad network's full-screen page: its close button calls Close, which
// closes the page on screen (once the app-open countdown is over).
#include "engine/scene/type_info.h"

namespace fd {

class AdPage : public Component {
 public:
  void Close();

  static void describe(TypeBuilder<AdPage>& t) { t.op("Close", &AdPage::Close); }
};

}  // namespace fd
