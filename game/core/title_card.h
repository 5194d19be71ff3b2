#pragma once
// The picture that covers a level's opening: each time its object is shown it reads the level
// controller's level and fills in the day's number ("Day 1" for level 0), the day's title from
// `Titles` and the level's own picture (the controller's LevelPics). A level without a title shows
// its number alone, and the missing entry is reported.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class Image;
class Label;

class TitleCard : public Component {
 public:
  std::vector<std::string> Titles;  // per level 0..19
  Ref<Label> DayText, TitleText;
  Ref<Image> Picture;

  void on_enable() override;

  static void describe(TypeBuilder<TitleCard>& t);
};

}  // namespace fd
