// SPDX-License-Identifier: MIT
// The look of every screen and dialog, in one table: the reference resolution and background of a screen's
// canvas, the sprites, the sizes of panels, buttons and rows, the text styles and the colours. Builders
// (Layout.h, DialogFrame.h, FormRows.h) take their defaults from kTheme; a screen or dialog names a style
// from here, never a font size, a colour or a size of its own.
#pragma once

#include <string_view>

#include "engine/base/Math.h"
#include "engine/ui/Geometry.h"

namespace ludo::ui {

// A text's look and the height a one-line text of it takes in a column (more when it wraps).
struct TextStyle {
  int fontSize = 40;
  engine::Color color = engine::Color::Black();
  float lineHeight = 70;
  engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
};

struct Theme {
  // Screens: a portrait canvas scaled from the phone's resolution, on a deep blue under the board's colours.
  engine::Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  engine::Color background{0.063f, 0.129f, 0.255f, 1};

  // Sprites, by resource path.
  std::string_view panelSprite = "UI/panel";
  std::string_view buttonSprite = "UI/button";
  // A toggle's face while on: white, to be tinted, inside a dark edge that shows on any tint and panel.
  std::string_view selectedSprite = "UI/selected";
  std::string_view appIconSprite = "app_icon";

  // Dialogs: the screen behind is dimmed; the panel is as tall as its column needs.
  engine::Color backdrop{0, 0, 0, 0.6f};
  engine::Color faintBackdrop{0, 0, 0, 0.3f};
  float panelWidth = 920;
  engine::ui::RectOffset panelPadding{40, 40, 50, 60};
  float spacing = 30;     // between the children of a column
  float rowSpacing = 60;  // between the children of a row
  engine::Vector2 closeButton{100, 100};
  float closeInset = 10;  // from the panel's top right corner

  // Widgets.
  engine::Vector2 button{360, 120};
  engine::Vector2 wideButton{520, 130};
  engine::Vector2 toggle{260, 110};
  engine::Vector2 swatch{160, 160};  // a colour choice
  engine::Vector2 icon{150, 150};
  engine::Vector2 largeIcon{200, 200};
  engine::Vector2 waitSlot{300, 300};  // a wait panel slot: its picture window (largeIcon) and name
  engine::Vector2 coin{60, 60};        // a stake coin
  engine::Vector2 logo{300, 300};
  // The splash's logo, from the screen's centre; the loader's stands exactly on it.
  engine::Vector2 splashLogo{560, 560};
  float splashLogoY = 160;
  engine::Vector2 progressBar{760, 40};
  engine::Vector2 formRow{800, 120};
  float fieldHeight = 96;
  float fieldInset = 20;  // of a field's text from its box's edges
  float caretWidth = 4;   // the bar after the text of a field being typed in, in the field text's colour
  // A list of stakes in a dialog: room for six rows, then it scrolls.
  engine::Vector2 stakeList{840, 800};
  float stakeRowHeight = 130;
  // The shop's plans: room for three rows, then it scrolls.
  engine::Vector2 planList{840, 400};
  // A past game's row: five lines of small text beside its button.
  float historyRowHeight = 320;
  // A withdrawal's row: its picture beside seven lines of small text; the list shows three.
  engine::Vector2 withdrawHistoryList{840, 1320};
  float withdrawRowHeight = 440;
  // The gift catalogue: a gift's picture, name and price beside its claim button; five rows in view.
  engine::Vector2 giftList{840, 900};
  float giftRowHeight = 180;
  // The date-range picker's months, about two in view.
  engine::Vector2 calendarList{840, 1300};

  // Text styles.
  TextStyle display{64, engine::Color::White(), 120};       // a screen's name, the loader's dots
  TextStyle title{52, engine::Color::Black(), 90};          // a dialog's title
  TextStyle heading{44, engine::Color::Black(), 80};        // a section inside a dialog
  TextStyle body{40, engine::Color::Black(), 70};           // lines of text
  TextStyle message{40, engine::Color::Black(), 200};       // a dialog's message, room for a few lines
  TextStyle caption{40, engine::Color::White(), 0};         // on buttons and toggles, over their colour
  TextStyle small{36, engine::Color::Black(), 60};          // versions, progress
  TextStyle onBackdrop{48, engine::Color::White(), 90};     // straight on the dimmed screen
  TextStyle onBackground{48, engine::Color::White(), 100};  // straight on a screen's background
  TextStyle field{44, engine::Color::Black(), 0};           // typed into a field
  TextStyle toast{40, engine::Color::White(), 0};
  TextStyle waiting{44, engine::Color::White(), 0};  // the match's waiting message

  // Colours.
  engine::Color hint{0, 0, 0, 0.4f};                  // a field's placeholder
  engine::Color buttonFace{0.055f, 0.42f, 0.18f, 1};  // a button's face, dark enough for its white caption
  engine::Color choice{0.18f, 0.37f, 0.77f, 1};  // toggles that choose among options, dark enough for white
  // Multiplies the colour of a toggle that is off: darker, so the one on stands out brighter in its edge.
  engine::Color toggleOff{0.6f, 0.6f, 0.6f, 1};
  // A dialog's note on its white panel: news that something went out (the buttons' green) and a refusal
  // (the board's red), both dark enough to read there.
  engine::Color noteSent{0.055f, 0.42f, 0.18f, 1};
  engine::Color noteRefused{0.737f, 0.078f, 0.098f, 1};
  engine::Color toastPanel{0.1f, 0.1f, 0.1f, 1};
  engine::Color progressTrack{0.2f, 0.2f, 0.2f, 1};
  engine::Color progressFill{0.16f, 0.7f, 0.3f, 1};
  // A list row with players waiting at it, and one without.
  engine::Color activeRow{0.74f, 0.93f, 0.76f, 1};
  engine::Color normalRow{0.9f, 0.9f, 0.92f, 1};

  // Toasts: a panel near the bottom of the screen.
  engine::Vector2 toastSize{900, 150};
  float toastHeightAnchor = 0.15f;
  engine::Vector2 toastTextInset{30, 15};

  // The match's waiting message: a band across the board's middle.
  engine::Vector2 waitingPanel{960, 180};
  engine::Color waitingPanelColor{0.1f, 0.1f, 0.1f, 0.85f};

  // The private tables: the keypad's keys (their face, the back key's arrow) and the code shown to share
  // in its frame.
  std::string_view keypadKeySprite = "UI/keypad_key";
  std::string_view keypadBackSprite = "UI/keypad_back";
  std::string_view codePanelSprite = "UI/code_panel";
  engine::Vector2 keypadKey{220, 120};
  engine::Vector2 keypadSpacing{30, 24};
  engine::Vector2 keypadBackIcon{84, 56};
  engine::Vector2 codePanel{640, 150};
  TextStyle code{64, engine::Color::Black(), 0};  // a table's code, large enough to read out

  // The sign-in screen: its two page links side by side, the resend line as wide as the form, and the
  // version under it, all straight on the screen's background.
  engine::Vector2 linkButton{440, 100};
  engine::Vector2 lineButton{900, 100};
  TextStyle smallOnBackground{36, engine::Color::White(), 60};

  // The result dialog: the win or lose picture over a list with room for four rows of rank, picture,
  // name, score and amount, the columns as wide as below.
  std::string_view resultRowSprite = "GamePlay/Result/row";
  engine::Vector2 resultBanner{640, 240};
  engine::Vector2 resultList{840, 480};
  float resultRowHeight = 120;
  engine::Vector2 resultPicture{96, 96};
  float resultRankWidth = 70;
  float resultNameWidth = 280;
  float resultScoreWidth = 110;
  float resultAmountWidth = 150;

  // The local start banner: the figures 3, 2, 1, then the two words sliding in from the sides.
  engine::Vector2 startFigure{420, 420};
  engine::Vector2 startWordGame{520, 200};
  engine::Vector2 startWordStart{620, 200};
  // The marker of the own turn.
  engine::Vector2 yourTurn{300, 80};
  // A bottom sheet (a plan's payment): how far below the screen's bottom it waits while closed.
  float sheetDrop = 800;
  // The profile page: its statistics two to a row (a label over a figure's button), its page buttons as
  // wide, a flag beside the picture; the editor's avatars five to a row.
  engine::Vector2 profileStat{420, 96};
  engine::Vector2 profileTile{420, 156};
  engine::Vector2 profileTileSpacing{24, 12};
  engine::Vector2 flag{96, 64};
  engine::Vector2 avatar{140, 140};
  engine::Vector2 avatarSpacing{20, 20};

  // The PAN verification's status: the icon and its text on a dark band, so that the status colours
  // (bright green, yellow, white) read on it; the card picture.
  engine::Color statusBand{0.1f, 0.1f, 0.1f, 1};
  engine::Vector2 statusBandSize{840, 190};
  engine::Vector2 panCard{240, 150};
  engine::Color kycVerified{0, 1, 0, 1};
  engine::Color kycPending{1, 235.0f / 255, 4.0f / 255, 1};
  engine::Color kycRejected = engine::Color::White();
  TextStyle status{44, engine::Color::White(), 80};

  // The headline ticker: a dark strip with white headlines crossing it in tickerCrossing seconds; the
  // marquee's band is as dark.
  engine::Vector2 tickerSize{840, 80};
  float tickerCrossing = 12;
  float marqueeHeight = 90;
  engine::Color tickerStrip{0.05f, 0.05f, 0.1f, 0.85f};
  TextStyle tickerText{36, engine::Color::White(), 0};
  // The leaderboards: a row of medal or rank, picture, name and masked number, points; the banner over
  // the rows; the period toggles narrower than the board tabs.
  engine::Vector2 boardList{840, 760};
  float boardRowHeight = 120;
  engine::Vector2 boardBanner{840, 200};
  engine::Vector2 boardPeriod{250, 96};
  engine::Vector2 boardMedal{90, 90};
  engine::Vector2 boardPicture{90, 90};
  float boardNameWidth = 380;
  float boardPointsWidth = 160;
  float boardBlockHeight = 560;  // a previous month's block: its prize picture, month and rows

  // The information dialogs: a banner page (its picture at 2:1, the loading mark over it), the seconds a
  // page shows before the carousel moves on, the promotion picture, and the scrolling texts of the rules
  // and of a notice.
  engine::Vector2 bannerPage{840, 420};
  engine::Vector2 loadingMark{120, 120};
  float bannerPageSeconds = 4;
  engine::Vector2 promoImage{840, 840};
  engine::Vector2 rulesText{840, 700};
  engine::Vector2 noticeText{840, 320};
  // A button of a row of four across the lobby's placeholder.
  engine::Vector2 compactButton{230, 100};

  // The lobby home: the profile strip over the play tiles (two to a row, a picture, the game's name and
  // the players online), the bar of account buttons under them and the social links at the bottom.
  std::string_view homeStripSprite = "Lobby/strip";
  engine::ui::RectOffset homePadding{40, 40, 40, 40};
  engine::Vector2 homeStrip{1000, 190};
  engine::Vector2 homeAvatar{150, 150};
  engine::Vector2 homeAvatarPicture{90, 90};  // the square inside the frame's disc of 128
  engine::Vector2 homeNameBox{270, 150};
  engine::Vector2 homeCoinBox{300, 100};
  engine::Vector2 homeStripButton{110, 110};
  engine::Vector2 homeBadge{40, 40};
  engine::Vector2 homeTile{480, 290};
  engine::Vector2 homeTileSpacing{40, 36};
  engine::Vector2 homeTileIcon{110, 110};
  engine::Vector2 homeBarButton{235, 180};
  engine::Vector2 homeBarSpacing{20, 20};
  engine::Vector2 homeBarIcon{100, 100};
  engine::Vector2 homeSocial{110, 110};
  TextStyle homePlayerName{44, engine::Color::White(), 0, engine::ui::TextAnchor::MiddleLeft};
  TextStyle homeCoins{40, engine::Color::White(), 0};
  TextStyle tileTitle{40, engine::Color::White(), 100};      // room for two lines
  TextStyle tileLongTitle{34, engine::Color::White(), 100};  // the tournament's two-line title
  TextStyle tilePlayers{32, engine::Color{1, 1, 1, 0.85f}, 44};
  TextStyle barCaption{32, engine::Color::White(), 44};
  // Each play tile in its own colour, dark enough for its white texts.
  engine::Color tileTimer{0.80f, 0.33f, 0.05f, 1};
  engine::Color tileTournament{0.42f, 0.18f, 0.62f, 1};
  engine::Color tileClassic{0.055f, 0.42f, 0.18f, 1};
  engine::Color tileOneGoti{0.70f, 0.07f, 0.10f, 1};
  engine::Color tilePrivate{0.02f, 0.42f, 0.50f, 1};
  engine::Color tileOffline{0.06f, 0.36f, 0.70f, 1};
  engine::Color homeBar{1, 1, 1, 0.12f};
  // The lobby's settings: the picture before each setting's label, and the gap between the buttons of a
  // grid of links.
  engine::Vector2 settingIcon{90, 90};
  engine::Vector2 buttonGridSpacing{30, 24};
  // Three buttons side by side in a row of a screen.
  engine::Vector2 rowButton{300, 120};
  // The refer banner, and a tooltip over the button it answers.
  engine::Vector2 referBanner{840, 320};
  engine::Vector2 toolTip{240, 80};
  engine::Vector2 toolTipOffset{0, 110};
  // The jackpot wheel, its pointer over the top, the prize text that flies up from its middle, and the
  // welcome bonus picture.
  engine::Vector2 wheel{760, 760};
  engine::Vector2 wheelPointer{120, 140};
  engine::Vector2 wheelLabel{200, 80};
  float wheelLabelRadius = 250;
  std::string_view wheelSprite = "Jackpot/wheel";
  std::string_view wheelPointerSprite = "Jackpot/pointer";
  std::string_view bonusSprite = "Jackpot/bonus";
  TextStyle prize{56, engine::Color::White(), 0};
  engine::Vector2 announcement{1000, 160};
  engine::Vector2 bonusPicture{420, 420};

  // The tournament screens: the live cards' list and a card, with its texts' column and its buttons' width;
  // the detail's tab lists and their rows.
  engine::Vector2 tournamentList{840, 1000};
  float tournamentCardHeight = 600;
  engine::Vector2 tournamentCardTexts{520, 590};
  engine::Vector2 tournamentCardButton{260, 110};
  engine::Vector2 tournamentCardSide{280, 590};
  // A card's countdown: "Will Start In 0d 02h 29m 59s" on one line across the texts' column.
  TextStyle tournamentCardCountdown{32, engine::Color::Black(), 60};
  float tournamentCompletedHeight = 400;
  engine::Vector2 tournamentCompletedTexts{500, 390};
  engine::Vector2 tournamentCompletedSide{300, 390};
  engine::Vector2 tournamentTabList{840, 760};
  float tournamentRowHeight = 110;
  float tournamentLabelWidth = 300;
  float tournamentValueWidth = 480;
  engine::Vector2 tournamentNotes{840, 260};
  float tournamentNoteHeight = 60;
  float tournamentRankWidth = 80;
  float tournamentNameWidth = 380;
  float tournamentAmountWidth = 200;
  float tournamentScoreWidth = 80;

  // The distance from the top of a portrait screen to the top of the splash's logo.
  constexpr float SplashLogoTop() const { return referenceResolution.y / 2 - splashLogoY - splashLogo.y / 2; }
};

inline constexpr Theme kTheme{};

}  // namespace ludo::ui
