// SPDX-License-Identifier: MIT
#include "match/result/WinnerItem.h"

#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/base/Culture.h"
#include "engine/json/Record.h"
#include "match/PlayerPicture.h"

namespace ludo {

// Fills one result row from a winner entry and builds the widgets that it writes to.
// BuildWinnerItem puts the background and the WinnerItem component on the row's own object and
// stores a reference to each cell; SetData later writes through those references, so it has to run
// on a built row. Because a row may still hold an earlier entry, SetData also writes the empty
// amount of a local game instead of skipping it.
void WinnerItem::SetData(const LWinningDataModel& data, GameMode gameMode, bool IsLocalGame) {
  Owner().SetActive(true);
  SetText(txtRank, std::to_string(data.Rank));
  SetText(txtName, engine::json::AsString(data.Name));
  std::string amount;
  engine::Color colour = ui::kTheme.body.color;
  if (!IsLocalGame) {
    // The amount's default text, as the culture writes a number without grouping.
    const std::string value = engine::Culture::FormatShortest(static_cast<float>(data.WinAmt));
    // Only a gain needs a sign added: 12 becomes "+12", 0 stays "0" and a loss brings its own
    // minus. The colour below splits at the same point, so 0 is red as well.
    amount = data.WinAmt > 0 ? "+" + value : value;
    colour = data.WinAmt > 0 ? ui::kTheme.body.color : kLossColor;
  }
  SetText(txtWinAmount, amount);
  if (engine::ui::Text* text = txtWinAmount.Get()) {
    text->color = colour;
  }
  const bool scored = gameMode == GameMode::TURBO || gameMode == GameMode::CLASSICFIXTIME;
  SetText(txtScore, scored ? "(" + std::to_string(data.Points) + ")" : std::string("-"));
  StartRoutine(ApplicationManager::GetImageFromURL(PlayerPicturePath(engine::json::AsString(data.PicUrl)),
                                                   ImgProfilePic));
}

namespace {

// A text in a box of its column's width, so that the rows' columns line up whatever their texts.
engine::Ref<engine::ui::Text> AddCell(ui::Row& row, std::string name, float width,
                                      const ui::TextStyle& style) {
  // The box takes its width from the caller and the text is stretched over it, so the text's
  // length has no part in the column's width.
  engine::ui::RectTransform& box = row.AddBox(std::move(name), {width, ui::kTheme.resultRowHeight});
  return engine::Ref<engine::ui::Text>(&AddText(Stretch(box), style));
}

}  // namespace

engine::Ref<WinnerItem> BuildWinnerItem(ui::Row& row) {
  engine::Object& object = row.Rect().Owner();
  auto& ground = object.AddComponent<engine::ui::Image>();
  ground.sprite = NamedSprite(ui::kTheme.resultRowSprite);
  ground.type = engine::ui::Image::Type::Sliced;
  ground.raycastTarget = false;
  auto& item = object.AddComponent<WinnerItem>();
  const ui::Theme& theme = ui::kTheme;
  item.txtRank = AddCell(row, "TxtRank", theme.resultRankWidth, theme.heading);
  item.ImgProfilePic = row.AddImage("ImgProfilePic", "", theme.resultPicture);
  item.txtName = AddCell(row, "TxtName", theme.resultNameWidth, theme.body);
  // SetData passes the name on unescaped, so this switch is what keeps tags in it from being read
  // as markup.
  item.txtName.Get()->supportRichText = false;
  item.txtScore = AddCell(row, "TxtScore", theme.resultScoreWidth, theme.body);
  item.txtWinAmount = AddCell(row, "TxtWinAmount", theme.resultAmountWidth, theme.heading);
  return engine::Ref<WinnerItem>(&item);
}

}  // namespace ludo
