#pragma once
// Types a statement into a label one character at a time with a click, once, from the first frame of
// its component (the success panel's text is given its statement just before its object is shown).
// Typing runs on scaled time: when the game stops, the text stays as far as it got.
#include <cstddef>
#include <string>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class T_Text : public Component {
 public:
  std::string Statement;
  Ref<Label> MyText;  // typed into after whatever it already holds
  SoundAsset clip;    // played per character, on this object's sound player

  void ButtonClick();
  void start() override;

  static void describe(TypeBuilder<T_Text>& t);

 private:
  Routine StartText();
};

// Where the character starting at `at` ends, counting a UTF-8 sequence as one character (a bad byte
// counts alone). Typing splits texts only there.
size_t next_character_end(const std::string& text, size_t at);

}  // namespace fd
