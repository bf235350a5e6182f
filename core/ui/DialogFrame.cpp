// SPDX-License-Identifier: MIT
#include "core/ui/DialogFrame.h"

#include "core/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace ludo::ui {

using engine::Ref;
using engine::ui::RectTransform;

namespace {

// The corner button keeps out of the column: anchored to the panel's top right corner.
Ref<engine::ui::Button> AddCloseButton(Column& body) {
  Ref<engine::ui::Button> close = body.AddButton("BtnClose", "X", kTheme.closeButton);
  engine::Object& object = close.Get()->Owner();
  // AddButton has already put a LayoutElement on the button, so the lookup finds one. Ignored by
  // the column, the button takes no line of its own and adds nothing to the panel's height.
  object.GetComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
  RectTransform& rect = *object.GetComponent<RectTransform>();
  // Anchors and pivot share the top right corner, so the offset below runs from the panel's corner
  // to the button's: an inset of 10 puts it 10 left and 10 down.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-kTheme.closeInset, -kTheme.closeInset};
  // The column no longer sizes the button, so its size must be set here.
  rect.sizeDelta = kTheme.closeButton;
  return close;
}

}  // namespace

DialogFrame BuildDialogFrame(RectTransform& parent, const DialogSpec& layout) {
  RectTransform& root = Stretch(engine::ui::CreateUiObject(layout.name, parent));
  root.Owner().AddComponent<engine::ui::Image>().color = layout.backdrop;
  // An overlay: never placed by a layout group of the screen under it.
  root.Owner().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  // Turned off before the rest is built, so the component that DialogFrame::Add puts on the root
  // joins an inactive object.
  root.Owner().SetActive(false);

  Ref<engine::ui::Button> off;
  // Made before the panel, so the panel comes later among the root's children and lies over it.
  // The clear image gives the button an area to be pressed.
  if (layout.offButton) {
    RectTransform& rect = Stretch(engine::ui::CreateUiObject("BtnOff", root));
    rect.Owner().AddComponent<engine::ui::Image>().color = engine::Color::Clear();
    off = Ref<engine::ui::Button>(&rect.Owner().AddComponent<engine::ui::Button>());
  }
  if (!layout.panel) {
    // Lines straight on the screen stand close together, as one block.
    Column body = layout.bodyTop ? Column::On(root, kTheme.spacing, {.top = *layout.bodyTop},
                                              engine::ui::TextAnchor::UpperCenter)
                                 : Column::On(root, 0, {}, engine::ui::TextAnchor::MiddleCenter);
    // Returning here means title and closeButton have no effect without a panel; their handles
    // stay empty, as does the panel's.
    return {root, body, {}, {}, {}, off};
  }
  // The height of 0 is only a start: FitHeight below lets the column set it.
  RectTransform& panel =
      AddImage(root, "MainPanel", kTheme.panelSprite, {}, {kTheme.panelWidth, 0}).Transform();
  Column body = Column::On(panel, kTheme.spacing, kTheme.panelPadding);
  body.FitHeight();
  DialogFrame frame{root, body, Ref<RectTransform>(&panel), {}, {}, off};
  if (layout.title) {
    frame.title = body.AddText("TxtTitle", kTheme.title, layout.titleText);
  }
  if (layout.closeButton) {
    frame.close = AddCloseButton(body);
  }
  return frame;
}

}  // namespace ludo::ui
