/*
 * Fills the opening card's labels and picture from the level controller whenever the component is
 * enabled, skipping any of the three that its reference does not yield.
 */
#include "game/core/title_card.h"

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"

namespace fd {

void TitleCard::on_enable() {
  const GameManager* gm = world().find_first<GameManager>(true);
  if (!gm) return;
  const int32_t level = gm->Level;
  if (Label* day = get(DayText)) day->text = "Day " + std::to_string(level + 1);
  if (Label* title = get(TitleText)) {
    if (level >= 0 && size_t(level) < Titles.size()) {
      title->text = Titles[size_t(level)];
    } else {
      // Emptied so that text from an earlier showing cannot stand beside the new day number.
      title->text.clear();
      report_problem("Titles has no title for level " + std::to_string(level));
    }
  }
  // A level outside LevelPics leaves the picture's current sprite in place.
  if (Image* picture = get(Picture); picture && level >= 0 && size_t(level) < gm->LevelPics.size()) {
    picture->sprite = gm->LevelPics[size_t(level)];
  }
}

void TitleCard::describe(TypeBuilder<TitleCard>& t) {
  t.field("Titles", &TitleCard::Titles)
      .field("DayText", &TitleCard::DayText)
      .field("TitleText", &TitleCard::TitleText)
      .field("Picture", &TitleCard::Picture);
}

}  // namespace fd
