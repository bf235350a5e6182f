// SPDX-License-Identifier: MIT
#include "lobby/LeaderboardDialogController.h"

#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/ImageDownloader.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/ListView.h"
#include "core/ui/Widgets.h"
#include "engine/base/Culture.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "engine/storage/SafeFileName.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ToggleGroup.h"
#include "match/MobileMask.h"
#include "match/PlayerPicture.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

using engine::Ref;
using engine::ui::RectTransform;

// Shows two boards, Win and Refer, each with period toggles, and fills their lists from server
// replies. A toggle's listener sends a request, the reply's handler passes the data to a Populate
// method, and that method builds an object for each row or month. GoList is shared by the three
// lists, so filling one of them empties the others. The builder has to set the widget references
// before InitDialog opens the dialog, because OnEnable wires the toggles through them.
constexpr std::size_t kAvatarNameLength = 3;
constexpr std::string_view kAvatarFolder = "Default/User/";
constexpr std::string_view kProfileFolder = "uploads/profile/";
constexpr std::string_view kRowSprite = "Leaderboard/row";
constexpr std::string_view kOwnRowSprite = "Leaderboard/green";
constexpr std::string_view kBannerSprite = "Leaderboard/banner";
constexpr std::string_view kRulesTitle = "Rules";
constexpr std::string_view kOkButton = "Ok";

// A routine cannot start out of sight (a reply for a hidden board, or after the dialog closed): the picture
// then stays as it was, and the next opening asks again.
void FetchPicture(engine::Component& owner, std::string address, const Ref<engine::ui::Image>& image) {
  if (owner.Owner().ActiveInHierarchy()) {
    owner.StartRoutine(ApplicationManager::GetImageFromURL(std::move(address), image));
  }
}

// The banners: through the image download cache once it is merged; meanwhile the application manager's
// fetch, which keeps nothing.
// Banners change rarely: downloaded once, then read from the image cache.
void LoadBanner(std::string_view address, const Ref<engine::ui::Image>& image) {
  ImageDownloader::get().load(std::string(address)).into(image).setFadeTime(0).setCached(true).start();
}

void SetSprite(const Ref<engine::ui::Image>& image, std::string_view sprite) {
  if (engine::ui::Image* alive = image.Get()) {
    alive->sprite = NamedSprite(sprite);
  }
}

// Reads the stored profile anew at each call, so requests and rows follow the player signed in at
// that moment. A missing profile and a missing id both give an empty string.
std::string ProfileUserId() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->UserId.value_or("") : std::string();
}

// "Time" by the period's name, for the signed-in player.
engine::json::Json PeriodRequest(LEADERBOARD_PERIOD period) {
  return engine::json::Json{{Constant::USER_ID, ProfileUserId()},
                            {Constant::LEADERBOARD_PERIOD, engine::json::ToJson(period)}};
}

// A period toggle of a board: its object's name, caption and the dialog's field.
struct Period {
  std::string name;
  std::string_view caption;
  // Points at the dialog's own field, so the builder can store the new toggle there.
  Ref<engine::ui::Toggle>* field;
};

// Deactivates before destroying because the callers build new rows in the same frame, and old rows
// still active would take up room in the list beside them.
void Forget(engine::Object& made) {
  // Out of sight at once; gone at the frame's end.
  made.SetActive(false);
  made.Destroy();
}

// Makes a row with its widgets but no player; SetData has to follow. The boards and the month
// blocks both use it, so a change of layout shows in both.
ItemLeaderboard& BuildRow(RectTransform& content, std::size_t index) {
  ui::Row row = ui::detail::AddListRow(content, index, ui::kTheme.boardRowHeight);
  engine::Object& object = row.Rect().Owner();
  auto& background = object.AddComponent<engine::ui::Image>();
  background.sprite = NamedSprite(kRowSprite);
  background.type = engine::ui::Image::Type::Sliced;
  auto& item = object.AddComponent<ItemLeaderboard>();
  item.ImgBackground = Ref<engine::ui::Image>(&background);
  RectTransform& rank = row.AddBox("Rank", ui::kTheme.boardMedal);
  // The medal and the number are stretched over the same box; SetData shows one and hides the
  // other.
  RectTransform& label = Stretch(engine::ui::CreateUiObject("ImgRankLabel", rank));
  item.ImgRankLabel = Ref<engine::ui::Image>(&label.Owner().AddComponent<engine::ui::Image>());
  engine::ui::Text& number =
      AddText(Stretch(engine::ui::CreateUiObject("TxtRank", rank)), ui::kTheme.heading);
  item.TxtRank = Ref<engine::ui::Text>(&number);
  item.ImgPic = row.AddImage("ImgPic", {}, ui::kTheme.boardPicture);
  // The picture for a player without one: SetData leaves ImgPic alone when Pic is missing or
  // empty.
  SetSprite(item.ImgPic, PlayerPicturePath({}));
  ui::Column who = row.AddColumn("Who", 0);
  // A fixed width keeps the columns in line from row to row, however long the names are.
  RectTransform& name = who.AddBox("TxtName", {ui::kTheme.boardNameWidth, ui::kTheme.small.lineHeight});
  engine::ui::Text& nameText = AddText(name, ui::kTheme.body);
  nameText.alignment = engine::ui::TextAnchor::MiddleLeft;
  item.TxtName = Ref<engine::ui::Text>(&nameText);
  RectTransform& mobile = who.AddBox("TxtMobileNo", {ui::kTheme.boardNameWidth, ui::kTheme.small.lineHeight});
  engine::ui::Text& mobileText = AddText(mobile, ui::kTheme.small);
  mobileText.alignment = engine::ui::TextAnchor::MiddleLeft;
  item.TxtMobileNo = Ref<engine::ui::Text>(&mobileText);
  RectTransform& points = row.AddBox("TxtPoints", {ui::kTheme.boardPointsWidth, ui::kTheme.boardRowHeight});
  item.TxtPoints = Ref<engine::ui::Text>(&AddText(points, ui::kTheme.heading));
  return item;
}

}  // namespace

// Encodes each part between slashes on its own, so the slashes stay separators: with the base
// "B/", the pic "a b/c.png" gives "B/uploads/profile/a%20b/c.png". The base has to bring its own
// closing slash, as none is added. A pic of fewer than three characters gives an empty address.
std::string LeaderboardPictureAddress(std::string_view baseUrl, std::string_view pic) {
  if (pic.size() < kAvatarNameLength) {
    return {};
  }
  std::string address = std::string(baseUrl) + std::string(kProfileFolder);
  for (std::size_t start = 0;;) {
    const std::size_t slash = pic.find('/', start);
    // For the last part slash is npos, and the length npos - start is cut to what is left. A pic
    // that ends in a slash leaves start equal to its size, which substr accepts, giving an empty
    // part.
    address += engine::net::PercentEncode(pic.substr(start, slash - start));
    if (slash == std::string_view::npos) {
      return address;
    }
    address += '/';
    start = slash + 1;
  }
}

// Fills the row in an order that matters for the ground: the rank picks a sprite first, and the
// signed-in player's own sprite then replaces it. So the player's own row in second place has the
// green ground and still shows the medal.
void ItemLeaderboard::SetData(const LeaderboardModel& data) {
  Owner().SetActive(true);
  // Only ranks 1 to 3 have medals; any other value, 0 included, shows the plain row with its
  // number.
  const bool medal = data.Rank >= 1 && data.Rank <= 3;
  if (medal) {
    const std::string place = std::to_string(data.Rank);
    // Rank 2 gives the sprites "Leaderboard/golden2" and "l_2".
    SetSprite(ImgBackground, "Leaderboard/golden" + place);
    SetSprite(ImgRankLabel, "l_" + place);
  } else {
    SetSprite(ImgBackground, kRowSprite);
  }
  SetActive(ImgRankLabel, medal);
  SetActive(TxtRank, !medal);
  const std::string userId = data.UserId.value_or("");
  // The test for an empty id keeps a row without an id from matching when no player is signed in,
  // as both would then be empty.
  if (!userId.empty() && userId == ProfileUserId()) {
    SetSprite(ImgBackground, kOwnRowSprite);
  }
  const std::string pic = data.Pic.value_or("");
  // The length tells the two kinds of picture apart: a Pic of one or two characters, such as "12",
  // names a picture in kAvatarFolder, and a longer one is a path on the server that has to be
  // fetched.
  if (!pic.empty() && pic.size() < kAvatarNameLength) {
    SetSprite(ImgPic, std::string(kAvatarFolder) + engine::storage::SafeFileName(pic));
  } else if (!pic.empty()) {
    const std::string baseUrl = PreferenceManager::GetContactUsData().BaseUrl.value_or("");
    FetchPicture(*this, LeaderboardPictureAddress(baseUrl, pic), ImgPic);
  }
  SetText(TxtName, data.Name.value_or(""));
  SetText(TxtPoints, engine::Culture::FormatShortest(static_cast<float>(data.Points)));
  SetText(TxtRank, std::to_string(data.Rank));
  // The number is finished whatever its length: a short or missing one keeps its last two hidden too.
  SetText(TxtMobileNo, MaskedMobileNo(data.MobNo.value_or("")));
}

// Fills one month's block: the prize picture, the note and a row for each player. It adds rows
// without removing earlier ones, so it is meant to run once on a new block, as PopulateListPrev
// does.
void ItemLeaderboardPrevious::SetData(const LeaderBoardPrevious& data) {
  Owner().SetActive(true);
  FetchPicture(*this, data.Img.value_or(""), ImgPrize);
  SetText(TxtNote, data.MonthYear.value_or(""));
  RectTransform* rows = Rows.Get();
  if (rows == nullptr) {
    return;
  }
  std::size_t index = 0;
  for (const LeaderboardModelPrevious& player : data.Players) {
    // Copied into the other model so that these rows pass through the same SetData and get the
    // same medals, masking and own-row colour.
    LeaderboardModel row;
    row.UserId = player.UserId;
    row.Name = player.Name;
    row.MobNo = player.MobNo;
    row.Pic = player.Pic;
    row.Points = player.Points;
    row.Rank = player.Rank;
    BuildRow(*rows, index++).SetData(row);
  }
  // At once, so that the block is as tall as its rows before the list lays it out.
  if (RectTransform* block = Owner().GetComponent<RectTransform>()) {
    engine::ui::LayoutRebuilder::ForceRebuild(*block);
  }
}

void LeaderboardDialogController::InitDialog() {
  SetActive(Refer, false);
  SetActive(Win, true);
  // Asked for at each opening; until the reply comes, ShowRules has the text that leaderboardRules
  // held before.
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetLeaderboardRules(
        engine::BindWeak(this, &LeaderboardDialogController::OnResponseGetLeaderboardRules));
  }
  GetLeaderboardWinData(LEADERBOARD_PERIOD::Daily);
  Open(AnimationStyle::LeftSlide);
}

void LeaderboardDialogController::OnEnable() {
  // An override replaces the base's version, so it is called here; without it Off and Close would
  // do nothing and the dialog would not come to the front.
  HistoryDialog::OnEnable();
  // Each board has its own rules button, and both show the same text.
  for (const Ref<engine::ui::Button>& rules : BtnLeaderboardRules) {
    Listen(rules, &LeaderboardDialogController::ShowRules);
  }
  Listen(ToggleWin, &LeaderboardDialogController::OnToggleWin);
  Listen(ToggleRefer, &LeaderboardDialogController::OnToggleRefer);
  // Makes the listener of a Win period toggle. The inner lambda copies the period and the method,
  // as the outer call has ended by the time a toggle changes. Only switching on sends a request,
  // so the toggle being left, which changes to off, asks for nothing.
  const auto period = [this](LEADERBOARD_PERIOD asked, auto ask) {
    return [this, asked, ask](bool on) {
      PlayButtonClick();
      if (on) {
        (this->*ask)(asked);
      }
    };
  };
  Listen(ToggleDaily, period(LEADERBOARD_PERIOD::Daily, &LeaderboardDialogController::GetLeaderboardWinData));
  Listen(ToggleMonthly,
         period(LEADERBOARD_PERIOD::Month, &LeaderboardDialogController::GetLeaderboardWinData));
  Listen(ToggleAllTime, period(LEADERBOARD_PERIOD::All, &LeaderboardDialogController::GetLeaderboardWinData));
  // The Refer periods also swap the panel that is shown, so they go through ShowReferPeriod
  // instead of the helper above.
  Listen(ToggleCurrentMonth, [this](bool on) {
    PlayButtonClick();
    if (on) {
      ShowReferPeriod(true);
    }
  });
  Listen(ToggleLastMonth, [this](bool on) {
    PlayButtonClick();
    if (on) {
      ShowReferPeriod(false);
    }
  });
  // Each activation takes the dialog back to the Win board and its Daily period, whatever was
  // chosen last time.
  SetIsOn(ToggleWin, true);
  SetIsOn(ToggleDaily, true);
}

// Shows leaderboardRules, the answer to the request sent by InitDialog. The rules text that comes
// with the Refer board is stored in another field, rules, and is not what appears here.
void LeaderboardDialogController::ShowRules() {
  PlayButtonClick();
  // The information dialog stands in for the notice dialog, which has the same title and text.
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->ShowInfoDialog(kRulesTitle, leaderboardRules, kOkButton, nullptr);
  }
}

void LeaderboardDialogController::OnToggleWin(bool on) {
  PlayButtonClick();
  // The toggle reports being switched off as well; the board chosen instead does the work then.
  if (!on) {
    return;
  }
  GetLeaderboardWinData(LEADERBOARD_PERIOD::Daily);
  SetActive(Refer, false);
  SetActive(Win, true);
  const std::pair<const Ref<engine::ui::Toggle>*, LEADERBOARD_PERIOD> periods[] = {
      {&ToggleDaily, LEADERBOARD_PERIOD::Daily},
      {&ToggleMonthly, LEADERBOARD_PERIOD::Month},
      {&ToggleAllTime, LEADERBOARD_PERIOD::All}};
  // The toggles still hold the period chosen before the player went to Refer. It has to be asked
  // for again, because filling a Refer list cleared the Win rows through the shared GoList.
  for (const auto& [toggle, period] : periods) {
    if (IsOn(*toggle)) {
      GetLeaderboardWinData(period);
    }
  }
}

void LeaderboardDialogController::OnToggleRefer(bool on) {
  PlayButtonClick();
  if (!on) {
    return;
  }
  SetActive(Refer, true);
  SetActive(Win, false);
  // The list is requested again on each return, since the Win board's rows have replaced the
  // earlier ones in GoList.
  if (IsOn(ToggleCurrentMonth)) {
    ShowReferPeriod(true);
  } else if (IsOn(ToggleLastMonth)) {
    ShowReferPeriod(false);
  }
}

// Keeps panel and request in step: true shows Current, which PopulateList fills, and asks for
// CurrentMonth; false shows Previous, which PopulateListPrev fills, and asks for LastMonth.
void LeaderboardDialogController::ShowReferPeriod(bool current) {
  SetActive(Current, current);
  SetActive(Previous, !current);
  GetLeaderboardData(current ? LEADERBOARD_PERIOD::CurrentMonth : LEADERBOARD_PERIOD::LastMonth);
}

void LeaderboardDialogController::GetLeaderboardWinData(LEADERBOARD_PERIOD period) {
  dialogs::ShowDataLoader();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetLeaderboardWinList(
        PeriodRequest(period),
        engine::BindWeak(this, &LeaderboardDialogController::OnResponseGetLeaderboardWinList));
  }
}

void LeaderboardDialogController::GetLeaderboardData(LEADERBOARD_PERIOD period) {
  dialogs::ShowDataLoader();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    // Two handlers go along because the data comes in two shapes: one board with its rows, or a
    // list of months that each have their own players.
    rpc->GetLeaderboardList(
        PeriodRequest(period),
        engine::BindWeak(this, &LeaderboardDialogController::OnResponseGetLeaderboardList),
        engine::BindWeak(this, &LeaderboardDialogController::OnResponseGetLeaderboardPrevMonthData));
  }
}

void LeaderboardDialogController::OnResponseGetLeaderboardRules(const NoticeModel& notice) {
  // A reply without a text empties the rules instead of keeping the earlier ones.
  leaderboardRules = notice.Msg.value_or("");
}

void LeaderboardDialogController::OnResponseGetLeaderboardWinList(const LeaderBoardWin& board) {
  LoadBanner(board.Img.value_or(""), ImgWinBanner);
  PopulateWinList(board.LeaderBoardData);
}

void LeaderboardDialogController::OnResponseGetLeaderboardList(const LeaderboardDataModel& board) {
  rules = board.Rules.value_or("");
  LoadBanner(board.Img.value_or(""), ImgReferBanner);
  dialogs::HideDataLoader();
  // A missing list counts as an empty one, so the rows shown before are still cleared.
  PopulateList(board.LeaderBoardData.value_or(std::vector<LeaderboardModel>{}));
}

void LeaderboardDialogController::OnResponseGetLeaderboardPrevMonthData(
    const std::vector<LeaderBoardPrevious>& months) {
  PopulateListPrev(months);
}

// GoList holds references, so an object that is already gone is skipped. It has to run before new
// rows are added, as it removes whatever is listed, for any of the three lists.
void LeaderboardDialogController::ClearList() {
  for (const Ref<engine::Object>& made : GoList) {
    if (engine::Object* alive = made.Get()) {
      Forget(*alive);
    }
  }
  GoList.clear();
}

void LeaderboardDialogController::PopulateWinList(const std::vector<LeaderboardModel>& rows) {
  ClearList();
  AddRows(ContentLeaderboardWin, rows);
}

void LeaderboardDialogController::PopulateList(const std::vector<LeaderboardModel>& rows) {
  ClearList();
  AddRows(ContentLeaderboardCurrent, rows);
}

void LeaderboardDialogController::AddRows(const Ref<RectTransform>& content,
                                          const std::vector<LeaderboardModel>& rows) {
  // Without its container the list stays empty and nothing is recorded.
  for (std::size_t i = 0; content.Get() != nullptr && i < rows.size(); ++i) {
    ItemLeaderboard& item = BuildRow(*content.Get(), i);
    // Filled only after BuildRow has placed the row under the content: FetchPicture starts a
    // download only for an object that is active in the hierarchy.
    item.SetData(rows[i]);
    GoList.emplace_back(&item.Owner());
  }
}

void LeaderboardDialogController::PopulateListPrev(const std::vector<LeaderBoardPrevious>& months) {
  ClearList();
  RectTransform* content = ContentLeaderboardPrevious.Get();
  for (std::size_t i = 0; content != nullptr && i < months.size(); ++i) {
    RectTransform& block = engine::ui::CreateUiObject("Month" + std::to_string(i), *content);
    block.Owner().AddComponent<engine::ui::LayoutElement>().flexibleWidth = 1;
    // The block grows with its rows, so the list can place the next month below it.
    ui::Column column = ui::Column::On(block, 0).FitHeight();
    auto& item = block.Owner().AddComponent<ItemLeaderboardPrevious>();
    item.ImgPrize = column.AddImage("ImgPrize", kBannerSprite, ui::kTheme.boardBanner);
    item.TxtNote = column.AddText("TxtNote", ui::kTheme.heading);
    item.Rows = Ref<RectTransform>(&column.AddColumn("Rows", 0).Rect());
    // Comes after Rows is set, since SetData builds the players' rows in there and returns early
    // without it.
    item.SetData(months[i]);
    // Only the block is recorded; its player rows are its children and go with it.
    GoList.emplace_back(&block.Owner());
  }
}

LeaderboardDialogController& BuildLeaderboardDialog(RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "LeaderboardDialog",
                                                        .title = true,
                                                        .titleText = "Leaderboard",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<LeaderboardDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtTitle = frame.title;

  ui::Row boards = frame.body.AddRow("Boards");
  engine::ui::ToggleGroup& boardGroup = boards.AddToggleGroup();
  dialog.ToggleWin = boards.AddToggle("ToggleWin", "Win", ui::kTheme.choice, &boardGroup);
  dialog.ToggleRefer = boards.AddToggle("ToggleRefer", "Refer", ui::kTheme.choice, &boardGroup);
  // Set without notice, as building the dialog must not send a request.
  dialog.ToggleWin.Get()->SetIsOn(true, engine::ui::Notify::No);

  // A board: its periods in a group, its banner, its rules button; the rows follow.
  const auto board = [&dialog, &frame](std::string name, const std::vector<Period>& periods,
                                       std::string bannerName, Ref<engine::ui::Image>& banner) {
    ui::Column column = frame.body.AddColumn(std::move(name));
    ui::Row row = column.AddRow("Periods", ui::kTheme.spacing);
    engine::ui::ToggleGroup& group = row.AddToggleGroup();
    for (const Period& period : periods) {
      *period.field =
          row.AddToggle(period.name, period.caption, ui::kTheme.choice, &group, ui::kTheme.boardPeriod);
    }
    // The first period given is the one a board starts with, Daily for Win and This Month for
    // Refer, so the list of periods must not be empty.
    periods.front().field->Get()->SetIsOn(true, engine::ui::Notify::No);
    banner = column.AddImage(std::move(bannerName), kBannerSprite, ui::kTheme.boardBanner);
    dialog.BtnLeaderboardRules.push_back(column.AddButton("BtnRules", "Rules"));
    return column;
  };
  ui::Column win = board("Win",
                         {{"ToggleDaily", "Daily", &dialog.ToggleDaily},
                          {"ToggleMonthly", "Monthly", &dialog.ToggleMonthly},
                          {"ToggleAllTime", "All Time", &dialog.ToggleAllTime}},
                         "ImgWinBanner", dialog.ImgWinBanner);
  dialog.Win = Ref<engine::Object>(&win.Rect().Owner());
  dialog.ContentLeaderboardWin =
      Ref<RectTransform>(&ui::detail::AddScrollView(win, "ListWin", ui::kTheme.boardList));

  ui::Column refer = board("Refer",
                           {{"ToggleCurrentMonth", "This Month", &dialog.ToggleCurrentMonth},
                            {"ToggleLastMonth", "Last Month", &dialog.ToggleLastMonth}},
                           "ImgReferBanner", dialog.ImgReferBanner);
  dialog.Refer = Ref<engine::Object>(&refer.Rect().Owner());
  ui::Column current = refer.AddColumn("Current", 0);
  dialog.Current = Ref<engine::Object>(&current.Rect().Owner());
  dialog.ContentLeaderboardCurrent =
      Ref<RectTransform>(&ui::detail::AddScrollView(current, "ListCurrent", ui::kTheme.boardList));
  ui::Column previous = refer.AddColumn("Previous", 0);
  dialog.Previous = Ref<engine::Object>(&previous.Rect().Owner());
  dialog.ContentLeaderboardPrevious =
      Ref<RectTransform>(&ui::detail::AddScrollView(previous, "ListPrevious", ui::kTheme.boardList));
  // Hidden last, once everything inside is built. What stays visible agrees with the toggles set
  // above: the Win board, and This Month inside Refer.
  previous.Rect().Owner().SetActive(false);
  refer.Rect().Owner().SetActive(false);
  return dialog;
}

}  // namespace ludo
