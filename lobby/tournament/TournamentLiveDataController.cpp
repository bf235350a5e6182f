// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentLiveDataController.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "lobby/tournament/TournamentDetailDialog.h"
#include "lobby/tournament/TournamentTexts.h"
#include "net/APIController.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

// Fills a panel with one card per live tournament and keeps the list fresh by polling.
// StartPolling repeats GetData, GetData asks the API, and OnReply clears the cards and hands the
// new list to Content, whose two callbacks build a card's widgets and fill them from a record.
// IsFeatchingData and the timers named here are the shared state that holds back a new request
// while one is pending. Content is emplaced by BuildTournamentLiveData, which has to run before a
// list can be shown.
constexpr std::string_view kGetData = "GetData";
constexpr std::string_view kFetchTimeout = "FetchTimeout";
constexpr double kPollPeriod = 30;
// A request without a reply (an "Alert" reply calls no slot) frees the next tick after this long.
constexpr double kFetchLimit = 60;

}  // namespace

void ItemTournamentLive::SetData(const TournamentLiveDataModel& model) {
  data = model;
  // The line break puts the label above its value; the prize pool and the first prize below are
  // set the same way.
  SetText(TxtAssuredWinners, "ASSURED WINNERS\n" + std::to_string(model.AssuredWinners) + "%");
  SetText(TxtPrizePool, "PRIZE POOL\n" + tournament::Money(model.PrizePool));
  if (engine::ui::Image* slider = SliderEntries.Get()) {
    slider->fillAmount = tournament::EntriesFill(model.Entries, model.TotalEntries);
  }
  SetText(TxtEntries, tournament::EntriesText(model.Entries, model.TotalEntries));
  SetText(TxtPrizeAmt, "FIRST PRIZE\n" + tournament::Money(model.Prize));
  SetText(TxtMaxEntry, tournament::MaxEntryText(model.MaxEntry));
  if (engine::ui::Image* body = ItemBody.Get()) {
    body->sprite = NamedSprite(model.IsTop ? "Tournament/t-body-blue" : "Tournament/t-body-red");
  }
  SetActive(BtnEntry, true);
  SetCaption(BtnEntry, ApplicationManager::GetRupeeSymbol() + rpc::DecimalText(model.EntryFee));
  SetText(TxtEntry, "Entry");
  if (TournamentCountdown* timer = countdown.Get()) {
    // The record's own CurrentTime goes along with its start and end, so all three times come from
    // the same reply.
    timer->StartTimer(TxtTournamentClosingTime, model.StartTime, model.EndTime, model.CurrentTime);
  }
}

void TournamentLiveDataController::OnEnable() {
  // The handler holds a Ref and not a bare this, so it can tell when the controller is gone.
  // foreground_ keeps the subscription until OnDisable ends it.
  foreground_ = ApplicationManager::OnApplicationForground.Subscribe([alive = engine::Ref(this)] {
    if (TournamentLiveDataController* self = alive.Get();
        self != nullptr && self->Owner().ActiveInHierarchy()) {
      self->StartPolling();
    }
  });
}

void TournamentLiveDataController::OnDisable() {
  // Only the polling is cancelled. FetchTimeout stays scheduled, because a request may still be
  // out and its flag has to clear for the next opening.
  CancelInvoke(kGetData);
  ClearList();
  foreground_.Unsubscribe();
}

void TournamentLiveDataController::InitDialog() {
  // Activation comes first: OnReply drops the list when the panel is inactive.
  Owner().SetActive(true);
  StartPolling();
}

void TournamentLiveDataController::OnCloseDetail() {
  StartPolling();
}

void TournamentLiveDataController::StartPolling() {
  // Without this cancel, a return from the background or a closed detail could stack a second
  // repeating call on the first.
  CancelInvoke(kGetData);
  InvokeRepeating(kGetData, 0, kPollPeriod, [this] { GetData(); });
}

void TournamentLiveDataController::GetData() {
  // This also covers a panel closed and reopened while a request is out: the first tick is
  // skipped, and the pending reply then finds the panel active and fills it.
  if (IsFeatchingData) {
    return;
  }
  APIController* api = APIController::Instance.Get();
  if (api == nullptr) {
    engine::LogWarning("Tournaments: no tournament API to ask for the live list");
    return;
  }
  // Set past the API check, so a missing API leaves the flag clear and the next tick tries again.
  // Set ahead of the call, so that a reply arriving during the call could not be followed by a
  // flag left on.
  IsFeatchingData = true;
  CancelInvoke(kFetchTimeout);
  // Example: a request sent at 0 s gets no reply. The tick at 30 s is skipped, the flag clears at
  // 60 s, and the tick at 60 s or 90 s asks again, depending on which timer runs first at 60 s.
  Invoke(kFetchTimeout, kFetchLimit, [this] { IsFeatchingData = false; });
  api->GetLiveTournamentList(engine::BindWeak(this, &TournamentLiveDataController::OnReply));
}

void TournamentLiveDataController::OnReply(const std::optional<std::vector<TournamentLiveDataModel>>& list) {
  // The flag and the timer are settled before the active test, so that a reply to a closed panel
  // still frees the next request.
  IsFeatchingData = false;
  CancelInvoke(kFetchTimeout);
  if (!Owner().ActiveInHierarchy()) {
    return;
  }
  ClearList();
  SetActive(TxtNoDataFound, !list || list->empty());
  if (list) {
    InitDataList(*list);
  }
}

void TournamentLiveDataController::InitDataList(const std::vector<TournamentLiveDataModel>& list) {
  // Content is an empty optional until BuildTournamentLiveData emplaces it.
  if (Content) {
    Content->Rebuild(list);
  }
}

void TournamentLiveDataController::ClearList() {
  if (Content) {
    Content->Rebuild({});
  }
}

void TournamentLiveDataController::OpenDetail(const TournamentLiveDataModel& model) {
  PlayButtonClick();
  if (TournamentDetailDialog* detail = TournamentDetail.Get()) {
    // TId is optional in the record; a missing one is passed as an empty id. Polling goes on
    // behind the detail, and its close action restarts it so that the list is asked for at once.
    detail->InitDialog(model.TId.value_or(""), TournyPanel::DETAILS,
                       engine::BindWeak(this, &TournamentLiveDataController::OnCloseDetail), true);
  }
}

TournamentLiveDataController& BuildTournamentLiveData(ui::Layout& into) {
  const ui::Theme& theme = ui::kTheme;
  ui::Column panel = into.AddColumn("TournamentLiveData");
  auto& controller = panel.Rect().Owner().AddComponent<TournamentLiveDataController>();
  // The callbacks below outlive this function, so they capture this Ref by value and not the local
  // reference.
  const engine::Ref<TournamentLiveDataController> owner(&controller);
  controller.Content.emplace(
      panel, "Cards", "ItemTournamentLive", theme.tournamentList, theme.tournamentCardHeight,
      [owner](ui::Row& row) {
        ItemTournamentLive item;
        engine::Object& card = row.Rect().Owner();
        auto& body = card.AddComponent<engine::ui::Image>();
        body.type = engine::ui::Image::Type::Sliced;
        body.raycastTarget = false;
        item.ItemBody = engine::Ref<engine::ui::Image>(&body);
        item.countdown = engine::Ref<TournamentCountdown>(&card.AddComponent<TournamentCountdown>());
        ui::Column texts = ui::Column::On(row.AddBox("Texts", ui::kTheme.tournamentCardTexts), 0);
        item.TxtTournamentClosingTime =
            texts.AddText("TxtTournamentClosingTime", ui::kTheme.tournamentCardCountdown);
        item.TxtPrizePool = texts.AddText("TxtPrizePool", ui::kTheme.body);
        item.TxtPrizeAmt = texts.AddText("TxtPrizeAmt", ui::kTheme.small);
        item.TxtEntries = texts.AddText("TxtEntries", ui::kTheme.small);
        item.SliderEntries = texts.AddProgressBar(
            "SliderEntries", "Fill", {ui::kTheme.tournamentCardTexts.x, ui::kTheme.progressBar.y});
        item.TxtMaxEntry = texts.AddText("TxtMaxEntry", ui::kTheme.small);
        item.TxtAssuredWinners = texts.AddText("TxtAssuredWinners", ui::kTheme.small);
        ui::Column buttons = ui::Column::On(row.AddBox("Buttons", ui::kTheme.tournamentCardSide));
        item.BtnEntry = buttons.AddButton("BtnEntry", "", ui::kTheme.tournamentCardButton);
        item.TxtEntry = buttons.AddText("TxtEntry", ui::kTheme.small);
        item.BtnSeeDetails =
            buttons.AddButton("BtnSeeDetails", "See Details", ui::kTheme.tournamentCardButton);
        return item;
      },
      [owner](ItemTournamentLive& item, const TournamentLiveDataModel& model) {
        item.SetData(model);
        // Drops the subscriptions of an earlier fill, so that a card filled twice does not keep a
        // handler for its former tournament.
        item.clicks.clear();
        for (const auto* button : {&item.BtnSeeDetails, &item.BtnEntry}) {
          if (engine::ui::Button* alive = button->Get()) {
            // The model is captured by value, since the list it came from belongs to the reply and
            // may be gone when the button is clicked.
            item.clicks.push_back(alive->onClick.Subscribe([owner, model] {
              if (TournamentLiveDataController* self = owner.Get()) {
                self->OpenDetail(model);
              }
            }));
          }
        }
      });
  controller.TxtNoDataFound = panel.AddText("TxtNoDataFound", theme.body, "No Data Found");
  SetActive(controller.TxtNoDataFound, false);
  panel.Rect().Owner().SetActive(false);
  return controller;
}

}  // namespace ludo
