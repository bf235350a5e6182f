// SPDX-License-Identifier: MIT
// One frame of a busy screen: hooks, layout and the headless draw walk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// 30 rows of 10 widgets in a masked list: an icon with a badge, a rich-text name, an amount, a button
// with a label, a toggle with its mark, inside nested horizontal and vertical groups. Returns the text that
// changes every frame, like a count-down.
Text& BuildLobbyList() {
  Screen::Current().SetSize(1080, 1920);
  RectTransform& canvas = CreateUiObject("Canvas");
  canvas.Owner().AddComponent<Canvas>();
  CanvasScaler& scaler = canvas.Owner().AddComponent<CanvasScaler>();
  // Screen and reference differ by the same factor on both axes, 1080/720 = 1920/1280 = 1.5, so
  // the match value does not change the result and the canvas is 720 by 1280 units.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {720, 1280};
  scaler.matchWidthOrHeight = 0.5f;

  RectTransform& list = CreateUiObject("List", canvas);
  list.anchorMin = {0, 0};
  list.anchorMax = {1, 1};
  // With the anchors stretched to the canvas edges this is an inset: 720 - 40 by 1280 - 200 gives
  // a list of 680 by 1080 units.
  list.sizeDelta = {-40, -200};
  list.Owner().AddComponent<Image>();
  list.Owner().AddComponent<RectMask2D>();
  VerticalLayoutGroup& column = list.Owner().AddComponent<VerticalLayoutGroup>();
  column.spacing = 8;
  // Rows keep their preferred height. Thirty rows of 90, 29 gaps of 8 and 20 of padding ask for
  // 2952 units, far more than the list's 1080, so the mask has rows to cut off.
  column.childForceExpandHeight = false;
  column.padding = {10, 10, 10, 10};

  Text* timer = nullptr;
  for (int row = 0; row < 30; ++row) {
    RectTransform& line = CreateUiObject("Row" + std::to_string(row), list);
    line.Owner().AddComponent<Image>().color = {0.1f, 0.2f, 0.3f, 1};
    line.Owner().AddComponent<LayoutElement>().preferredHeight = 90;
    HorizontalLayoutGroup& cells = line.Owner().AddComponent<HorizontalLayoutGroup>();
    cells.spacing = 6;
    cells.childAlignment = TextAnchor::MiddleLeft;
    cells.childForceExpandWidth = false;

    RectTransform& icon = CreateUiObject("Icon", line);
    icon.Owner().AddComponent<Image>();
    icon.Owner().AddComponent<LayoutElement>().preferredWidth = 80;
    RectTransform& badge = CreateUiObject("Badge", icon);
    // The badge hangs under the icon, not directly under the row, so the row's layout group does
    // not place it and it keeps this size.
    badge.sizeDelta = {24, 24};
    badge.Owner().AddComponent<Image>();

    RectTransform& names = CreateUiObject("Names", line);
    names.Owner().AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    // The one flexible cell in the row. Of the 660 units inside the padding, the fixed cells take
    // 80 + 140 + 60 and three gaps take 18, which leaves 362 for the names.
    names.Owner().AddComponent<LayoutElement>().flexibleWidth = 1;
    Text& name = CreateUiObject("Name", names).Owner().AddComponent<Text>();
    // The tags make the text code handle bold and colour runs, not just plain characters.
    name.text = "<b>Table " + std::to_string(row) + "</b> <color=#FFD700>4 players</color>";
    name.fontSize = 28;
    Text& amount = CreateUiObject("Amount", names).Owner().AddComponent<Text>();
    amount.text =
        "Entry \u20b9" + std::to_string(10 * (row + 1)) + "  Prize \u20b9" + std::to_string(36 * (row + 1));
    amount.fontSize = 22;
    // Overwritten in each row, so after the loop it points to the amount of row 29. The loop
    // always runs, so the pointer is set before it is dereferenced below.
    timer = &amount;

    RectTransform& play = CreateUiObject("BtnPlay", line);
    play.Owner().AddComponent<Image>();
    play.Owner().AddComponent<Button>();
    play.Owner().AddComponent<LayoutElement>().preferredWidth = 140;
    play.Owner().AddComponent<CanvasGroup>();
    RectTransform& caption = CreateUiObject("Text", play);
    caption.anchorMin = {0, 0};
    caption.anchorMax = {1, 1};
    // Stretched anchors with a zero delta make the caption exactly as large as its button.
    caption.sizeDelta = {0, 0};
    Text& label = caption.Owner().AddComponent<Text>();
    label.text = "PLAY";
    label.alignment = TextAnchor::MiddleCenter;

    RectTransform& favourite = CreateUiObject("Favourite", line);
    favourite.Owner().AddComponent<Image>();
    favourite.Owner().AddComponent<LayoutElement>().preferredWidth = 60;
    Toggle& toggle = favourite.Owner().AddComponent<Toggle>();
    RectTransform& mark = CreateUiObject("Mark", favourite);
    toggle.SetMark(&mark.Owner().AddComponent<Image>());
    // The mark is attached before the state is set. Even rows start switched on, 15 of the 30, and
    // Notify::No sets them without telling listeners.
    toggle.SetIsOn(row % 2 == 0, Notify::No);
  }
  return *timer;
}

void BM_UiFrameOf300Widgets(benchmark::State& state) {
  App app;
  Text& timer = BuildLobbyList();
  std::vector<DrawItem> items;
  // One untimed frame and collection take the first layout of the whole tree and the first growth
  // of the vector out of the measurement.
  app.Frame(1.0 / 60);
  CollectDrawList(items);
  int frame = 0;
  for (auto _ : state) {
    // Neighbouring frames always get different text, so no timed frame can reuse the last one's.
    // The seconds run from 0 to 59 without padding: frame 5 shows "00:5" and frame 60 shows
    // "00:0".
    timer.text = "Starts in 00:" + std::to_string(frame++ % 60);
    app.Frame(1.0 / 60);
    CollectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  // The number of draw items from the last collection, which tells whether two runs drew the same
  // amount.
  state.counters["graphics"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiFrameOf300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui
