// SPDX-License-Identifier: MIT
// The state picker: the server's states in a list with a radio mark and a flag per row, narrowed while the
// player types (names starting with the text, any letter case). It slides in from the left.
//
//   InitDialog(OnResponse)  opens from an empty list and asks for "getstatelist" 0.1 s of real time later
//                           (game time may stand still), so each opening makes one new request.
//   A row's tap             marks that row alone and hands its Id to OnResponse at once.
//   PopulateList            every population (the reply, each search keystroke) marks the stored profile's
//                           StateId again, so a tapped mark goes back to the stored state; PopulateListTemp
//                           keeps the marks as they are (the cleared search).
//   Off, Close, Confirm     close at once, without the animation; so does a successful profile edit.
// The models are shared by the full list, the shown list and the rows; a row listens to the selection of
// the one model it shows, and stops listening to it before it shows another.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/AccountModels.h"
#include "core/ui/DialogController.h"
#include "core/ui/ListView.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ludo {

using StateRef = std::shared_ptr<StateModel>;

// One row: the state's name on its button, its radio mark and its flag.
struct ItemCountry {
  engine::Ref<engine::ui::Image> ToggleCheck;
  engine::Ref<engine::ui::Image> ImgCountryFlag;
  engine::Ref<engine::ui::Button> BtnCountry;
  engine::Ref<engine::ui::Text> TxtCountryName;
  StateRef Country;
  std::size_t DataIndex = 0;
  // The row's flag setting; the model's FlagName is not shown.
  std::string flagName;
  engine::Subscription tap;
  // Names this row's listener on its model.
  std::shared_ptr<const int> listener = std::make_shared<const int>(0);

  // Shows `country` at `dataIndex`; `selected` runs on a tap.
  void SetData(const StateRef& country, std::size_t dataIndex, std::function<void(std::size_t)> selected);
  void SelectedChanged(bool selected);
  void SetCountryFlag();
  // Stops listening to the model shown.
  void StopListening();
};

class CountryDialogController final : public ui::DialogController<CountryDialogController> {
 public:
  static constexpr double kRequestDelaySeconds = 0.1;

  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnConfirm;
  engine::Ref<engine::ui::Button> BtnCancelSearch;
  engine::Ref<engine::ui::InputField> InputFieldSearch;
  std::optional<ui::ListView<StateRef, ItemCountry>> ContentCountry;
  std::vector<StateRef> localCountryList;
  std::vector<StateRef> CountryItemList;
  std::vector<StateRef> filteredList;
  std::string selectedCountryId;
  std::string updatedCountry;
  std::function<void(const std::string&)> OnResponse;

  void InitDialog(std::function<void(const std::string&)> onResponse);
  void HideDialog();
  void LoadCountryData();
  void OnResponseGetCountryList(const std::vector<StateModel>& states);
  void PopulateList(const std::vector<StateRef>& list);
  void PopulateListTemp(const std::vector<StateRef>& list);
  void CountrySelected(std::size_t dataIndex);
  void UpdateLocalCountryList(std::string_view id);
  void EditProfile();

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  engine::Routine RequestLater();
  void Search(const std::string& text);
  void CancelSearch();
  void ShowRows(std::vector<StateRef> rows);
  void ScrollToTop();
  void HideNow();
};

// "CountryDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Search"
// (InputFieldSearch), "BtnCancelSearch", "States" (rows "Content/Row<i>" with "ToggleCheck",
// "ImgCountryFlag" and "BtnCountry", its caption the name), "BtnConfirm" and "BtnClose".
CountryDialogController& BuildCountryDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
