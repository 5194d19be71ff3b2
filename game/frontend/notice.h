#pragma once
// A short line on screen that answers a press which did nothing the player could see: a store page
// that could not be opened, a day that is still locked. The object carries an AlertPanel, which hides
// it a few seconds after each showing; Show puts the text in and shows it (again).
#include <string>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class Notice : public Component {
 public:
  Ref<Label> Text;  // where the line goes

  void Show(const std::string& text);

  static void describe(TypeBuilder<Notice>& t) {
    t.field("Text", &Notice::Text).op("Show", &Notice::Show);
  }
};

// What a notice says when a store link could not be opened.
inline constexpr const char* kPageNotOpened = "Sorry, the store page could not be opened.";

}  // namespace fd
