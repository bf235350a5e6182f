// SPDX-License-Identifier: MIT
#include "match/GameScreen.h"

#include <array>
#include <string>

#include "core/outbound/BrowserController.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "match/GameMessage.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/MatchLayout.h"
#include "match/board/BoardBuilder.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/board/Rotater.h"
#include "match/menu/GameMenuController.h"
#include "match/menu/GameSettingsDialogController.h"
#include "match/menu/HelpDialogController.h"
#include "match/menu/RemovePlayerDialogController.h"
#include "match/modes/ModePanels.h"
#include "match/result/GameStartController.h"
#include "match/result/GameWinDialogController.h"
#include "match/result/YourTurnItem.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/LPlayerPositionController.h"
#include "match/seats/SeatBuilder.h"
#include "match/social/ChatDialogController.h"
#include "match/social/EmojiItem.h"
#include "match/social/MatchOptions.h"
#include "match/social/PlayerHudDialogController.h"
#include "match/turbo/TurboPanels.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"

namespace ludo {
namespace {

// Builds the whole match screen in code and wires it to its controller. Build creates the canvas,
// the board, the corners with their seats, the layers and the dialogs, and then hands refs to them
// to one LGameController on an object that is switched on last. BuildCorner turns a row of
// kCorners into the anchors of one seat. Corners and seats are made in the same index order, with
// the tournament's solo seat last, and the controller relies on getting them as parallel lists.
// GameScreen::Builder wraps Build in a callable for the app.
constexpr engine::Color kHeaderText{1, 1, 1, 1};
// The ready button, below the board between the two lower seats.
constexpr engine::Vector2 kReadyButton{0, -600};
// The menu button in the top left corner, the remove-player button in the top right.
constexpr engine::Vector2 kMenuButton{-470, 895};
// Positions count from the canvas middle, x to the right and y upwards, so this mirrors the menu
// button across the vertical centre line.
constexpr engine::Vector2 kRemovePlayerButton{470, 895};
constexpr engine::Vector2 kCornerButton{110, 110};
// A thrown emoji, a little smaller than a seat's picture.
constexpr engine::Vector2 kThrownEmoji{120, 120};
// The own turn's marker, in the gap between the board and the own corner's seat.
constexpr engine::Vector2 kYourTurn{-250, -527};

// Where a corner's widgets sit: the profile and, beside it towards the middle, the dice; the skip marks on
// the outer side; the hand pointer beyond the dice, swinging towards it.
struct CornerLayout {
  engine::Vector2 profile;
  engine::Vector2 dice;
  engine::Vector2 skips;
  // A signed step along x, negative on the left side. BuildCorner puts the pointer four steps from
  // the dice and ends its swing one step closer.
  float hand;
  // Picks the side for the number alignment, the chat panel and the hand; the solo seat counts as
  // right.
  bool left;
};

// Distances from the canvas middle; the rows of kCorners add the signs.
constexpr float kSeatX = 360;
constexpr float kDiceX = 150;
constexpr float kSeatY = 700;
constexpr float kSkipsY = 870;
constexpr float kHandX = 30;
constexpr float kHandSwing = 30;
constexpr float kTurboHandY = 60;

// Indexed by corner, clockwise from the bottom left: 0 bottom left, 1 top left, 2 top right, 3
// bottom right, then the solo seat. The order matters, as BuildCorner derives PositionIndex from
// the same index.
constexpr std::array<CornerLayout, layout::kCornerCount + 1> kCorners{{
    {{-kSeatX, -kSeatY}, {-kDiceX, -kSeatY}, {-kSeatX, -kSkipsY}, -kHandX, true},
    {{-kSeatX, kSeatY}, {-kDiceX, kSeatY}, {-kSeatX, kSkipsY}, -kHandX, true},
    {{kSeatX, kSeatY}, {kDiceX, kSeatY}, {kSeatX, kSkipsY}, kHandX, false},
    {{kSeatX, -kSeatY}, {kDiceX, -kSeatY}, {kSeatX, -kSkipsY}, kHandX, false},
    // The tournament's solo seat, alone at the bottom.
    {{-120, -kSeatY}, {120, -kSeatY}, {-120, -kSkipsY}, 240, false},
}};

// Makes an empty child that only marks a place. The controller gets the Ref and can read the
// position from it, so moving a widget's spot means changing kCorners or BuildCorner, not the
// widget.
engine::Ref<engine::ui::RectTransform> Anchor(engine::ui::RectTransform& corner, std::string name,
                                              engine::Vector2 at) {
  engine::ui::RectTransform& anchor = engine::ui::CreateUiObject(std::move(name), corner);
  anchor.anchoredPosition = at;
  return engine::Ref<engine::ui::RectTransform>(&anchor);
}

LPlayerPositionController& BuildCorner(engine::ui::RectTransform& canvas, int index) {
  // index has to lie between 0 and kCornerCount, since operator[] does not check it; Build runs it
  // up to kSoloSeat.
  const CornerLayout& place = kCorners[static_cast<std::size_t>(index)];
  engine::ui::RectTransform& root = engine::ui::CreateUiObject("Corner" + std::to_string(index), canvas);
  auto& corner = root.Owner().AddComponent<LPlayerPositionController>();
  // The solo anchor stands where corner 0 is in the board's order.
  corner.PositionIndex = static_cast<PositionIndex>(index % layout::kCornerCount);
  corner.ProfilePosition = Anchor(root, "Profile", place.profile);
  corner.DicePanelPosition = Anchor(root, "DicePanel", place.dice);
  corner.DicePosition = Anchor(root, "Dice", place.dice);
  corner.SkipTurnPanelPosition = Anchor(root, "SkipTurnPanel", place.skips);
  // Takes x from the dice and y from the skip marks: corner 0 gets {-150, -870}, on the outer side
  // of its dice.
  corner.DiceNumberPanelPosition = Anchor(root, "DiceNumberPanel", {place.dice.x, place.skips.y});
  corner.ReadyPanelPosition = Anchor(root, "ReadyPanel", place.profile + engine::Vector2{0, 150});
  // Corner 0: -150 + -30 * 4 = -270, and the swing ends at -270 + 30 = -240, nearer the dice at
  // -150. Corner 3 mirrors this with 270 and 240.
  const engine::Vector2 hand{place.dice.x + place.hand * 4, place.dice.y};
  const engine::Vector2 swing{hand.x - place.hand, hand.y};
  corner.HandIconPosition = Anchor(root, "HandIcon", hand);
  corner.HandIconAnimPosition = Anchor(root, "HandIconAnim", swing);
  // The Turbo hand stands between the two dice of its side and points at the band beside the board, where
  // the numbers are.
  const float towardsBoard = place.dice.y < 0 ? 1 : -1;
  // Bottom corners: -700 + 60 = -640, swinging to -610. Top corners: 700 - 60 = 640, swinging to
  // 610. Both move towards the board's middle.
  const engine::Vector2 turboHand{0, place.dice.y + towardsBoard * kTurboHandY};
  corner.TurboHandIconPosition = Anchor(root, "TurboHandIcon", turboHand);
  corner.TurboHandIconAnimPosition =
      Anchor(root, "TurboHandIconAnim", {turboHand.x, turboHand.y + towardsBoard * kHandSwing});
  // A left corner gets RIGHT for its numbers and its chat panel, the others LEFT; IsLeftHand is
  // the opposite of left.
  corner.diceNumberAlign = place.left ? NumbersAlign::RIGHT : NumbersAlign::LEFT;
  corner.chatPanelPosition = place.left ? ChatPanel::RIGHT : ChatPanel::LEFT;
  corner.IsLeftHand = !place.left;
  return corner;
}

engine::ui::Text& HeaderText(engine::ui::RectTransform& parent, std::string name, engine::Vector2 at,
                             int size) {
  engine::ui::Text& text = AddText(parent, std::move(name), at, {900, 60}, size);
  text.color = kHeaderText;
  return text;
}

// A picture that is a button, hidden until the match shows it.
engine::ui::Button& IconButton(engine::ui::RectTransform& canvas, std::string name, std::string_view sprite,
                               engine::Vector2 at) {
  engine::ui::Image& image = AddImage(canvas, std::move(name), sprite, at, kCornerButton);
  // The button sits on the image's own object, so one SetActive shows or hides both.
  auto& button = image.Owner().AddComponent<engine::ui::Button>();
  image.Owner().SetActive(false);
  return button;
}

void Build(const std::string& inviteDownloadURL) {
  // What is created later under this canvas draws over what came before. The board therefore comes
  // first, the seats next, the chat and emoji layers above them, and the dialogs after those;
  // moving a Build call changes what covers what.
  engine::ui::RectTransform& canvas = AddScreenCanvas("GameCanvas");

  engine::ui::RectTransform& header = engine::ui::CreateUiObject("GameModePanel", canvas);
  header.anchoredPosition = {0, 910};
  engine::ui::Text& mode = HeaderText(header, "TxtGameMode", {0, 15}, 40);
  engine::ui::Text& prize = HeaderText(header, "TxtWinAmt", {0, -35}, 34);

  board::Board board = board::BuildBoard(canvas);
  std::vector<engine::Ref<LPlayerPositionController>> corners;
  // The bound is inclusive: the solo seat gets an anchor set and a seat of its own after the four
  // corners.
  for (int index = 0; index <= layout::kSoloSeat; ++index) {
    corners.emplace_back(&BuildCorner(canvas, index));
  }
  std::vector<engine::Ref<LPlayerController>> seats;
  for (int index = 0; index <= layout::kSoloSeat; ++index) {
    // The modulo brings the solo seat back to corner 0, so it shares that corner's pawns and no
    // extra pawns are built.
    const auto& pawns = board.pawns[static_cast<std::size_t>(index % layout::kCornerCount)];
    seats.emplace_back(&BuildSeat(canvas, "Player" + std::to_string(index), pawns));
  }
  const MatchOptions options = BuildMatchOptions(canvas);
  // Bubbles and thrown emojis fly over the board and the seats.
  engine::ui::RectTransform& chatLayer = engine::ui::CreateUiObject("ChatLayer", canvas);
  engine::ui::RectTransform& emojiLayer = engine::ui::CreateUiObject("EmojiParent", canvas);
  // A template for thrown emojis, switched off so that it does not show itself; the controller
  // receives it together with its layer.
  EmojiItem& emojiTemplate = BuildEmojiItem(emojiLayer, "EmojiItem", kThrownEmoji, false);
  emojiTemplate.Owner().SetActive(false);
  engine::ui::Text& handId = HeaderText(canvas, "TxtHandId", {0, -940}, 26);
  engine::ui::Text& version = HeaderText(canvas, "TxtAppVersion", {0, -900}, 26);
  ButtonReady& ready = BuildButtonReady(canvas, kReadyButton);
  SearchingPanelController& searching = BuildSearchingPanel(canvas);
  PrivateRoomInfoDialogController& privateRoom = BuildPrivateRoomInfoDialog(canvas);
  // The same address goes to the settings dialog further down, so a change to one has to be made
  // to both.
  privateRoom.InviteDownloadURL = inviteDownloadURL;
  const TurboPanels turbo = BuildTurboPanels(canvas);
  ChatDialogController& chat = BuildChatDialog(canvas);
  PlayerHudDialogController& card = BuildPlayerHudDialog(canvas);
  GameMessage& message = BuildGameMessage(canvas);
  engine::ui::Button& menuButton = IconButton(canvas, "BtnMenu", "GamePlay/btn_menu", kMenuButton);
  engine::ui::Button& removeButton =
      IconButton(canvas, "BtnRemovePlayer", "GamePlay/btn_remove_player", kRemovePlayerButton);
  GameMenuController& menu = BuildGameMenu(canvas);
  GameSettingsDialogController& settings = BuildGameSettingsDialog(canvas);
  settings.InviteDownloadURL = inviteDownloadURL;
  menu.GameSettingsDialog = engine::Ref<GameSettingsDialogController>(&settings);
  RemovePlayerDialogController& removePlayer = BuildRemovePlayerDialog(canvas);
  HelpDialogController& help = BuildHelpDialog(canvas);
  BrowserController& browser = BuildBrowserPanel(canvas);
  YourTurnItem& yourTurn = BuildYourTurnItem(canvas, kYourTurn);
  GameStartController& startBanner = BuildGameStartPanel(canvas);
  GameWinDialogController& result = BuildGameWinDialog(canvas);
  // The sync indicator: a ring turning over the board's middle while event 23 is applied.
  engine::ui::Image& syncRing = AddImage(canvas, "SyncLoader", "GamePlay/pawn_ring", {0, 0}, {200, 200});
  syncRing.Owner().AddComponent<board::Rotater>().speed = -6;
  syncRing.Owner().SetActive(false);

  // Created without the canvas as its parent, so hiding it during the wiring leaves the widgets of
  // the canvas as they are.
  engine::ui::RectTransform& screen = engine::ui::CreateUiObject("GameController");
  // Inactive while it is wired, so that the controller wakes with its widgets set.
  screen.Owner().SetActive(false);
  screen.Owner().AddComponent<LEventController>();
  auto& match = screen.Owner().AddComponent<LGameController>();
  match.TxtAppVersion = engine::Ref<engine::ui::Text>(&version);
  match.TxtHandId = engine::Ref<engine::ui::Text>(&handId);
  match.TxtGameMode = engine::Ref<engine::ui::Text>(&mode);
  match.TxtWinAmt = engine::Ref<engine::ui::Text>(&prize);
  match.GameModePanel = engine::Ref<engine::Object>(&header.Owner());
  match.SyncLoader = engine::Ref<engine::Object>(&syncRing.Owner());
  match.gameMessage = engine::Ref<GameMessage>(&message);
  match.BtnReady = engine::Ref<ButtonReady>(&ready);
  match.BtnMenu = engine::Ref<engine::ui::Button>(&menuButton);
  match.BtnRemovePlayer = engine::Ref<engine::ui::Button>(&removeButton);
  match.MenuDialog = engine::Ref<GameMenuController>(&menu);
  match.RemovePlayerDialog = engine::Ref<RemovePlayerDialogController>(&removePlayer);
  match.HelpDialog = engine::Ref<HelpDialogController>(&help);
  match.Browser = engine::Ref<BrowserController>(&browser);
  match.SearchingPanel = engine::Ref<SearchingPanelController>(&searching);
  match.PrivateRoomInfoDialog = engine::Ref<PrivateRoomInfoDialogController>(&privateRoom);
  match.NumberPanelNormal = turbo.normal;
  match.NumberPanelFull = turbo.full;
  match.MoveLeftPanel = turbo.moveLeftPanel;
  match.txtMoveLeft = turbo.txtMoveLeft;
  match.GameWinDialog = engine::Ref<GameWinDialogController>(&result);
  match.GameStartPanel = engine::Ref<GameStartController>(&startBanner);
  match.YourTurn = engine::Ref<YourTurnItem>(&yourTurn);
  match.GameBoard = board.centre;
  // Players and PlayerPositions have to keep the same order: entry i of one belongs to entry i of
  // the other.
  match.Players = seats;
  match.PlayerPositions = corners;
  for (const auto& corner : board.pawns) {
    // Flattens the pawns corner by corner. With n pawns to each corner, pawn p of corner c lands
    // at c * n + p. Each pawn goes in once, although the solo seat shares those of corner 0.
    match.Pawns.insert(match.Pawns.end(), corner.begin(), corner.end());
  }
  match.homePanels.assign(board.homes.begin(), board.homes.end());
  // Takes the partly wired match, so it runs after the seats, anchors, pawns and homes are set and
  // before the screen is switched on.
  BuildModePanels(canvas, match);
  for (const engine::Ref<board::HomePanel>& home : match.homePanels) {
    // Each home in the list has to be alive at this point, because the result of Get is used
    // directly.
    home.Get()->ChatLayer = engine::Ref<engine::ui::RectTransform>(&chatLayer);
  }
  match.BtnHelp = options.BtnHelp;
  match.BtnChat = options.BtnChat;
  match.toggleAutoDiceRoll = options.toggleAutoDiceRoll;
  match.EvenOddPanel = options.EvenOddPanel;
  match.BtnEvenOdd = options.BtnEvenOdd;
  match.toggleEven = options.toggleEven;
  match.toggleOdd = options.toggleOdd;
  match.txtEvenOddStatus = options.txtEvenOddStatus;
  match.EmojiParent = engine::Ref<engine::ui::RectTransform>(&emojiLayer);
  match.emojiItem = engine::Ref<EmojiItem>(&emojiTemplate);
  match.ChatDialog = engine::Ref<ChatDialogController>(&chat);
  match.PlayerHudDialog = engine::Ref<PlayerHudDialogController>(&card);
  // A new field of the controller has to be wired above this line to be set when it wakes.
  screen.Owner().SetActive(true);
}

}  // namespace

engine::App::ScreenBuilder GameScreen::Builder(std::string inviteDownloadURL) {
  // The closure owns its string, moved in from the parameter, and Build only reads it, so the
  // builder can run again each time the screen is opened.
  return [inviteDownloadURL = std::move(inviteDownloadURL)](engine::App&) { Build(inviteDownloadURL); };
}

}  // namespace ludo
