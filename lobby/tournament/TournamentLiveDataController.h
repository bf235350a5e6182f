// SPDX-License-Identifier: MIT
// The Live tab of the tournament screen: one card per open tournament, rebuilt from every reply of
// "livetournamentlist", polled at once and every 30 s while the panel is active.
//
//   InitDialog()       activates the panel and starts the repeating call "GetData" (0 s, then every 30 s).
//   GetData()          skipped while a request is out (IsFeatchingData); otherwise asks for the list. The
//                      flag clears with the reply, or 60 s after the request when no reply comes (an
//                      "Alert" reply calls no slot), and it outlives the panel's closing.
//   The reply          clears the flag; on an active panel destroys the cards and builds one per entry in
//                      the order received, TxtNoDataFound showing when nothing or an empty list came. A reply
//                      after the panel closed builds nothing.
//   Return from the background, OnCloseDetail()   cancel "GetData" and start it again, polling at once.
//   Deactivated        cancels "GetData", destroys the cards at once, stops listening to the return.
// A card's BtnSeeDetails and BtnEntry play the click and open the detail on its Details tab, live, with
// OnCloseDetail as its close action.
#pragma once

#include <optional>
#include <vector>

#include "core/models/TournamentModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/TemplateRows.h"
#include "lobby/tournament/TournamentCountdown.h"

namespace ludo {

class TournamentDetailDialog;

struct ItemTournamentLive {
  engine::Ref<engine::ui::Image> ItemBody;
  engine::Ref<engine::ui::Text> TxtTournamentClosingTime;
  engine::Ref<engine::ui::Text> TxtPrizePool;
  engine::Ref<engine::ui::Text> TxtEntries;
  engine::Ref<engine::ui::Text> TxtPrizeAmt;
  engine::Ref<engine::ui::Text> TxtMaxEntry;
  engine::Ref<engine::ui::Text> TxtAssuredWinners;
  engine::Ref<engine::ui::Image> SliderEntries;
  engine::Ref<engine::ui::Button> BtnSeeDetails;
  engine::Ref<engine::ui::Button> BtnEntry;
  engine::Ref<engine::ui::Text> TxtEntry;
  engine::Ref<TournamentCountdown> countdown;
  TournamentLiveDataModel data;
  std::vector<engine::Subscription> clicks;

  void SetData(const TournamentLiveDataModel& model);
};

class TournamentLiveDataController final : public engine::Component {
 public:
  std::optional<TemplateRows<TournamentLiveDataModel, ItemTournamentLive>> Content;
  engine::Ref<engine::ui::Text> TxtNoDataFound;
  engine::Ref<TournamentDetailDialog> TournamentDetail;
  bool IsFeatchingData = false;

  void InitDialog();
  void GetData();
  void InitDataList(const std::vector<TournamentLiveDataModel>& list);
  void ClearList();
  void OnCloseDetail();
  // The cards shown.
  std::size_t CardCount() const { return Content ? Content->Count() : 0; }
  ItemTournamentLive& Card(std::size_t index) { return Content->At(index); }
  // The click, then the detail of that tournament.
  void OpenDetail(const TournamentLiveDataModel& model);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void StartPolling();
  void OnReply(const std::optional<std::vector<TournamentLiveDataModel>>& list);

  engine::Subscription foreground_;
};

// "TournamentLiveData" under `into`, inactive: "Cards" (the template "Content/ItemTournamentLive" and the
// cards "Content/Row<i>", each with "Texts" holding the texts and "SliderEntries", and "Buttons" holding
// "BtnEntry" and "BtnSeeDetails") and "TxtNoDataFound".
TournamentLiveDataController& BuildTournamentLiveData(ui::Layout& into);

}  // namespace ludo
