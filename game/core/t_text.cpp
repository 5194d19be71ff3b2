/*
 * Types Statement into the label from a routine begun at start: each step appends one whole UTF-8
 * character, plays the click and waits, until the text is used up.
 */
#include "game/core/t_text.h"

#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"

namespace fd {

namespace {
constexpr float kCharacterSeconds = 0.04f;
constexpr float kClickVolume = 0.8f;
}  // namespace

size_t next_character_end(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so
  // three. A stray continuation byte matches no pattern and counts as one. The caller must keep at
  // below text.size().
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // At least one byte is always taken, even from a sequence cut short, so the typing loop always
  // moves forward.
  size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

void T_Text::ButtonClick() {
  if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(clip, kClickVolume);
}

void T_Text::start() { start_routine(StartText()); }

Routine T_Text::StartText() {
  // A copy: the statement may be given anew while this one is typed.
  const std::string text = Statement;
  for (size_t at = 0; at < text.size();) {
    const size_t end = next_character_end(text, at);
    // The label is looked up again at each step, as it may go away during a wait; the clicks then
    // go on without it.
    if (Label* label = get(MyText)) label->text += text.substr(at, end - at);
    ButtonClick();
    at = end;
    co_await wait(kCharacterSeconds);
  }
}

void T_Text::describe(TypeBuilder<T_Text>& t) {
  t.field("Statement", &T_Text::Statement).field("MyText", &T_Text::MyText).field("clip", &T_Text::clip);
  t.op("ButtonClick", &T_Text::ButtonClick);
}

}  // namespace fd
