// SPDX-License-Identifier: MIT
#include "account/CountryDialogController.h"

#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/json/Ascii.h"
#include "engine/ui/ScrollRect.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

// A row's listener on its model's selection. It names its row, so that a row removes only its own
// listener: a model it showed before may have been taken by another row in the same binding.
struct RowListener {
  // The pointer is an identity, not a value: each row's token holds the same 0, so rows are told
  // apart by comparing addresses.
  std::shared_ptr<const int> row;
  // A Ref that may have gone empty by the time the model changes, so it is read through Get() on
  // each call and a destroyed image is skipped.
  engine::Ref<engine::ui::Image> mark;
  void operator()(bool selected) const {
    if (engine::ui::Image* image = mark.Get()) {
      image->sprite = NamedSprite(ApplicationManager::GetRadioIcon(selected));
    }
  }
};

// A name shorter than the prefix fails at once; otherwise just its first prefix.size() characters
// are compared. "Goa" with "gO" compares "go" to "go" and matches, while "Go" with "Goa" stops at
// the length test. An empty prefix matches every name, which is how an empty search brings back
// the full list.
bool StartsWithIgnoringCase(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() &&
         engine::json::ToLowerAscii(name.substr(0, prefix.size())) == engine::json::ToLowerAscii(prefix);
}

// Reads the stored profile anew on each call. A missing profile and a profile without a StateId
// both give an empty string.
std::string StoredStateId() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->StateId.value_or("") : std::string();
}

// Removes whatever listener each model holds, without asking which row set it. It is meant for the
// whole shown list at once; a single row uses StopListening, which checks for its own token.
void ClearListeners(const std::vector<StateRef>& models) {
  for (const StateRef& model : models) {
    model->selectedChanged = nullptr;
  }
}

}  // namespace

// target() gives null when the slot is empty or holds another kind of callable, so the token is
// compared only on a real RowListener. If row 1 showed model B and row 0 has since taken B, row 1
// finds row 0's token here and leaves the listener in place.
void ItemCountry::StopListening() {
  if (Country == nullptr) {
    return;
  }
  const RowListener* own = Country->selectedChanged.target<RowListener>();
  if (own != nullptr && own->row == listener) {
    Country->selectedChanged = nullptr;
  }
}

void ItemCountry::SetData(const StateRef& country, std::size_t dataIndex,
                          std::function<void(std::size_t)> selected) {
  // Must run while Country still points at the old model; after the assignment below, the old
  // listener could no longer be found. The new `country` must not be null, as it is dereferenced
  // without a test.
  StopListening();
  DataIndex = dataIndex;
  Country = country;
  SetText(TxtCountryName, country->Name.value_or(""));
  if (engine::ui::Button* button = BtnCountry.Get()) {
    // The index is captured by value, so the tap reports the position given at this binding. Each
    // rebinding assigns a new subscription with the new index.
    tap = button->onClick.Subscribe([selected = std::move(selected), dataIndex] {
      PlayButtonClick();
      selected(dataIndex);
    });
  }
  // A model has one listener slot, so this takes the model over from a row that listened before.
  country->selectedChanged = RowListener{listener, ToggleCheck};
  // Assigning the listener does not call it, so the present mark is painted here by hand.
  SelectedChanged(country->Selected());
  SetCountryFlag();
}

void ItemCountry::SelectedChanged(bool selected) {
  // Uses the same functor as the model's listener, so both ways of painting the mark pick the
  // sprite alike.
  RowListener{listener, ToggleCheck}(selected);
}

void ItemCountry::SetCountryFlag() {
  if (engine::ui::Image* image = ImgCountryFlag.Get()) {
    image->sprite = NamedSprite(ApplicationManager::GetCountryFlag(flagName));
  }
}

void CountryDialogController::InitDialog(std::function<void(const std::string&)> onResponse) {
  OnResponse = std::move(onResponse);
  Open(AnimationStyle::LeftSlide);
  StartRoutine(RequestLater());
}

void CountryDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

engine::Routine CountryDialogController::RequestLater() {
  co_await engine::RealSeconds(kRequestDelaySeconds);
  LoadCountryData();
}

void CountryDialogController::LoadCountryData() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    // The weak binding lets a reply that arrives after the dialog is destroyed go unheard. Without
    // an RpcController nothing is asked and the list stays empty.
    rpc->GetStateList(engine::BindWeak(this, &CountryDialogController::OnResponseGetCountryList));
  }
}

void CountryDialogController::OnResponseGetCountryList(const std::vector<StateModel>& states) {
  // Old models lose their listeners before the new ones arrive, since a model may outlive this
  // list through other shared pointers.
  ClearListeners(CountryItemList);
  localCountryList.clear();
  for (const StateModel& state : states) {
    // Each state is copied into a shared model, because the full list, the filtered list and the
    // rows must all see the same selection.
    localCountryList.push_back(std::make_shared<StateModel>(state));
  }
  ScrollToTop();
  PopulateList(localCountryList);
}

void CountryDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    ListenTo(rpc->EventDelegateEditProfile, [this](const EditProfileResModel&) { HideNow(); });
  }
  if (engine::ui::InputField* field = InputFieldSearch.Get()) {
    // Notify::No changes the text without announcing it, so Search is not run for this reset; the
    // cancel button and the rows are therefore reset by hand below.
    field->SetText("", engine::ui::Notify::No);
  }
  SetActive(BtnCancelSearch, false);
  ClearListeners(CountryItemList);
  localCountryList.clear();
  ShowRows({});
  Listen(BtnOff, [this] {
    PlayButtonClick();
    HideNow();
  });
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideNow();
  });
  Listen(InputFieldSearch, &CountryDialogController::Search);
  Listen(BtnConfirm, [this] {
    PlayButtonClick();
    EditProfile();
  });
  Listen(BtnCancelSearch, &CountryDialogController::CancelSearch);
}

void CountryDialogController::OnDialogDisabled() {
  // Done on closing, so the next opening does not start at the old scroll position.
  ScrollToTop();
}

void CountryDialogController::ScrollToTop() {
  // ContentCountry is empty until BuildCountryDialog fills it, so both it and its content are
  // tested.
  engine::ui::RectTransform* content = ContentCountry ? ContentCountry->Content() : nullptr;
  if (content == nullptr) {
    return;
  }
  content->anchoredPosition = {};
  // The ScrollRect is looked up on the content's parent. Position and normalized scroll value are
  // both reset; without a parent or a ScrollRect, just the position is.
  if (engine::Object* view = content->Owner().Parent()) {
    if (auto* scroll = view->GetComponent<engine::ui::ScrollRect>()) {
      scroll->SetVerticalNormalizedPosition(1);
    }
  }
}

void CountryDialogController::HideNow() {
  Owner().SetActive(false);
}

void CountryDialogController::EditProfile() {
  HideNow();
}

void CountryDialogController::ShowRows(std::vector<StateRef> rows) {
  // Has to come before the next line: CountryItemList is the record of which models the rows
  // listen to, and it is about to be replaced.
  ClearListeners(CountryItemList);
  // The vector holds pointers, so `rows` shares its models with the caller's list. Bind then uses
  // this same vector, which keeps a row's index valid for CountrySelected.
  CountryItemList = std::move(rows);
  if (ContentCountry) {
    ContentCountry->Bind(CountryItemList);
  }
}

void CountryDialogController::PopulateList(const std::vector<StateRef>& list) {
  const std::string stored = StoredStateId();
  for (const StateRef& model : list) {
    // Marks are set before the rows are bound, because SetData paints each row from the model's
    // current selection.
    model->SetSelected(model->Id.value_or("") == stored);
  }
  ShowRows(list);
}

void CountryDialogController::PopulateListTemp(const std::vector<StateRef>& list) {
  ShowRows(list);
}

void CountryDialogController::CountrySelected(std::size_t dataIndex) {
  // Guards against an index that no longer fits, such as a tap on row 4 after the list has shrunk
  // to two rows.
  if (dataIndex >= CountryItemList.size()) {
    return;
  }
  for (std::size_t i = 0; i < CountryItemList.size(); ++i) {
    // Selects by position, so one shown row is marked even if two models carry the same Id.
    CountryItemList[i]->SetSelected(i == dataIndex);
  }
  // A copy: the caller may change the lists.
  const std::string id = CountryItemList[dataIndex]->Id.value_or("");
  selectedCountryId = updatedCountry = id;
  if (OnResponse) {
    OnResponse(id);
  }
  // The loop above reached only the shown models. With 2 of 5 states shown, this pass goes over
  // all 5 by Id, so a state hidden by the search does not keep an old mark.
  UpdateLocalCountryList(id);
}

void CountryDialogController::UpdateLocalCountryList(std::string_view id) {
  for (const StateRef& model : localCountryList) {
    model->SetSelected(model->Id.value_or("") == id);
  }
}

void CountryDialogController::Search(const std::string& text) {
  SetActive(BtnCancelSearch, !text.empty());
  filteredList.clear();
  // Filters from the full list, not from the rows shown, so deleting a letter widens the result
  // again.
  for (const StateRef& model : localCountryList) {
    if (StartsWithIgnoringCase(model->Name.value_or(""), text)) {
      filteredList.push_back(model);
    }
  }
  PopulateList(filteredList);
}

void CountryDialogController::CancelSearch() {
  PlayButtonClick();
  SetActive(BtnCancelSearch, false);
  if (engine::ui::InputField* field = InputFieldSearch.Get()) {
    field->SetText("");
  }
  PopulateListTemp(localCountryList);
}

CountryDialogController& BuildCountryDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "CountryDialog",
                                                        .title = true,
                                                        .titleText = "Select State",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<CountryDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.InputFieldSearch =
      ui::AddInputRow(frame.body,
                      {.name = "Search", .fieldName = "InputFieldSearch", .placeholder = "Search"})
          .field;
  dialog.BtnCancelSearch = frame.body.AddButton("BtnCancelSearch", "Clear Search");
  // The row callbacks are stored inside the dialog itself and a tap may come late, so they hold
  // this Ref and test it instead of keeping a bare reference.
  const engine::Ref<CountryDialogController> alive(&dialog);
  dialog.ContentCountry.emplace(
      frame.body, "States", ui::kTheme.stakeList, ui::kTheme.stakeRowHeight,
      [](ui::Row& row) {
        ItemCountry item;
        item.ToggleCheck =
            row.AddImage("ToggleCheck", ApplicationManager::GetRadioIcon(false), ui::kTheme.coin);
        item.ImgCountryFlag = row.AddImage(
            "ImgCountryFlag", ApplicationManager::GetCountryFlag(item.flagName), ui::kTheme.coin);
        item.BtnCountry = row.AddButton("BtnCountry", "", {ui::kTheme.wideButton.x, ui::kTheme.button.y});
        // The caption is the text object the button already has below it, so the name needs no
        // text of its own in the row.
        item.TxtCountryName = engine::Ref<engine::ui::Text>(
            item.BtnCountry.Get()->Owner().GetComponentInChildren<engine::ui::Text>());
        return item;
      },
      [alive](ItemCountry& row, const StateRef& country, std::size_t index) {
        row.SetData(country, index, [alive](std::size_t tapped) {
          if (CountryDialogController* self = alive.Get()) {
            self->CountrySelected(tapped);
          }
        });
      });
  dialog.BtnConfirm = frame.body.AddButton("BtnConfirm", "Confirm", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
