// SPDX-License-Identifier: MIT
// The profile page and its editor on the headless engine: what the page shows and opens, the editor's
// locks and field handlers, Save's refusals and request, and the reply that closes the editor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/CountryDialogController.h"
#include "account/ProfileDialogController.h"
#include "account/ProfileModificationDialogController.h"
#include "core/PreferenceManager.h"
#include "core/outbound/BrowserController.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/render/Pictures.h"
#include "engine/testing/FakeHttpTransport.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/Canvas.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

using Strings = std::vector<std::string>;

// Object paths from the canvas down, names joined by "/". The harness finds objects by them, so
// they must match the names the dialog builders give.
constexpr std::string_view kPage = "Canvas/ProfileDialog/MainPanel";
constexpr std::string_view kEditor = "Canvas/ProfileModificationDialog";
constexpr std::string_view kPicker = "Canvas/CountryDialog";
// The order matters: the picker tests tap rows counted from 0, so Row1 is Maharashtra with Id 21
// and Row2 is Rajasthan with Id 29.
constexpr std::string_view kStates = R"([
  {"Id":"20","Name":"Madhya Pradesh"},{"Id":"21","Name":"Maharashtra"},{"Id":"29","Name":"Rajasthan"}])";

// The demo player as the server sends it; tests change members by text.
constexpr std::string_view kProfile = R"({"UserId":"1001","Guid":"g-secret-1","UName":"Demo Player",
  "MobNo":"9876543210","Email":"demo@example.com","ReferredBy":"R1","RefferCode":"DEMO1001","Earnings":"250",
  "Coins":12.5,"GWon":"12","WinR":"48","TwoPWin":"9","FourPWin":"3","PvtTblWin":"2","PPic":"4.png",
  "CountryId":"1","StateId":"21","IsProfileLock":true})";

// Field("Mobile", "InputFieldMobile") gives
// "Canvas/ProfileModificationDialog/MainPanel/Mobile/InputFieldMobile".
std::string Field(std::string_view row, std::string_view field) {
  return std::string(kEditor) + "/MainPanel/" + std::string(row) + "/" + std::string(field);
}
// Whole strings at namespace scope, not views: the helpers take const std::string&, and a case
// table below keeps references to them.
const std::string kUsername = Field("Username", "InputFieldUsername");
const std::string kMobile = Field("Mobile", "InputFieldMobile");
const std::string kEmail = Field("Email", "InputFieldEmail");
const std::string kReferrer = Field("ReferredBy", "InputFieldReferredBy");
// The object is called InputFieldCountry, but the text it shows is the state's name, or "Select
// State" when none is chosen.
const std::string kState = Field("State", "InputFieldCountry");
const std::string kEditState = std::string(kEditor) + "/MainPanel/BtnEditCountry";
const std::string kSave = std::string(kEditor) + "/MainPanel/Buttons/BtnSave";
const std::string kEditorClose = std::string(kEditor) + "/MainPanel/BtnClose";
const std::string kEditorOff = std::string(kEditor) + "/BtnOff";

// Members are initialised in the order they are declared, and the fixture leans on that: the fakes
// are installed first, Build() makes the canvas next, and the dialogs follow, each after the ones
// it takes by reference.
class ProfileDialogTest : public testing::RpcControllerTest {
 protected:
  // The members are plain references, so destroying them frees nothing. The installed fakes are
  // global and would reach the next test without these resets.
  ~ProfileDialogTest() override {
    engine::device::UrlOpener::Reset();
    engine::net::Http::Reset();
    engine::render::Pictures::Reset();
  }

  // The hub started first: its screen load would take a canvas made before it.
  engine::ui::RectTransform& Build() {
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    // TeamInfo is a full address already ending in "?userid", while the other web pages are put
    // together from BaseUrl. The web page test expects both forms.
    PreferenceManager::SetContactUsData(
        R"({"BaseUrl":"http://bo.example","TeamInfo":"http://team.example/info/?userid"})");
    // Two default pictures are registered, "4" and "ab". There is none for "abc", which the
    // picture cases expect to be fetched instead.
    pictures_.AddSprite("default/User/4");
    pictures_.AddSprite("default/User/ab");
    return canvas;
  }

  // A failed ASSERT leaves only this helper. The test goes on with the profile stored before, so
  // look for this failure first when later checks fail too.
  void Store(std::string_view json) { ASSERT_TRUE(PreferenceManager::SetUserProfile(json)); }
  // kProfile with one member's JSON text replaced.
  static std::string ProfileWith(std::string_view member, std::string_view json,
                                 std::string_view base = kProfile) {
    // The member must be in the base text with no space after its colon, as the result of find is
    // not checked. The base is a view, so a nested ProfileWith call works because its temporary
    // string lives until the full expression ends.
    std::string profile(base);
    const std::size_t at = profile.find("\"" + std::string(member) + "\":");
    // The 3 skips the two quotes around the name and the colon. For "WinR":"48" this lands on the
    // opening quote of "48".
    const std::size_t value = at + member.size() + 3;
    // A quoted value is first skipped to its closing quote, so a comma inside it does not end it.
    // A number, true or null is searched from its first character. Escaped quotes and nested
    // objects are not handled. For "Coins":12.5, the range ends before the comma, and for the last
    // member before the brace.
    const std::size_t end =
        profile.find_first_of(",}", profile[value] == '"' ? profile.find('"', value + 1) : value);
    return profile.replace(value, end - value, json);
  }

  void OpenPage() {
    page.InitDialog();
    harness_.Seconds(0.5);
  }
  // The editor opened and answered with `states`.
  void OpenEditor(std::string_view states = kStates) {
    // The reply has to come after InitDialog, since it answers the state list call that the
    // opening makes.
    editor.InitDialog();
    harness_.Seconds(0.5);
    Reply("getstatelist", true, states);
    harness_.Frames(1);
  }
  std::string PageText(std::string_view path) {
    return harness_.TextOf(std::string(kPage) + "/" + std::string(path));
  }
  // An empty result from TryTap counts as tappable; a value in it counts as a refusal.
  bool Tappable(const std::string& path) { return !harness_.TryTap(path).has_value(); }
  bool Typable(const std::string& path) {
    // Nothing is checked for null here, so the path must name an existing object that carries an
    // InputField.
    return harness_.Find(path)->GetComponent<engine::ui::InputField>()->Interactable();
  }
  // The Data of the last "editprofileguid" sent; empty when none was.
  std::string SentEdit() {
    // Each match overwrites the one before, so the last call wins. The calls add up over the whole
    // test, so in a loop an empty result also says that no earlier case sent one.
    std::string data;
    for (const testing::SentCall& call : SentCalls()) {
      if (call.method == "editprofileguid") {
        data = call.data;
      }
    }
    return data;
  }

  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  engine::testing::FakeHttpTransport& http_ =
      engine::net::Http::Install(std::make_unique<engine::testing::FakeHttpTransport>());
  engine::testing::FakePictures& pictures_ =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  engine::ui::RectTransform& canvas = Build();
  CountryDialogController& picker = BuildCountryDialog(canvas);
  // The list holds the words the username may not contain. The empty entry is there on purpose: an
  // empty string is found in every text, so a loop that removes a word until it is gone would
  // never end on it.
  ProfileModificationDialogController& editor =
      BuildProfileModificationDialog(canvas, picker, {"admin", "support", "", "xx"});
  BrowserController& browser = BuildBrowserPanel(canvas);
  // Built last because it takes the editor and the browser panel, which must exist by then.
  ProfileDialogController& page = BuildProfileDialog(canvas, editor, browser);
};

// One profile is stored before the opening and read back label by label. Some values are shown
// bare, others get a prefix such as "Player ID: ".
TEST_F(ProfileDialogTest, ThePageShowsTheStoredProfile) {
  Store(kProfile);
  OpenPage();
  EXPECT_EQ(PageText("Header/Info/TxtUsername"), "Demo Player");
  EXPECT_EQ(PageText("Header/Info/TxtMob"), "9876543210");
  EXPECT_EQ(PageText("Header/Info/TxtEmail"), "demo@example.com");
  EXPECT_EQ(PageText("Header/Info/TxtReferCode"), "Refer Code: DEMO1001");
  EXPECT_EQ(PageText("Stats/TotalEarning/BtnTotalEarning"), "250");
  // Coins is a JSON number while Earnings is a string. The number must come out as "12.5", without
  // padding zeros.
  EXPECT_EQ(PageText("Stats/CurrentCoinBalance/BtnCurrentCoinBalance"), "12.5");
  EXPECT_EQ(PageText("Stats/PlayerId/BtnPlayerId"), "Player ID: 1001");
  EXPECT_EQ(PageText("Stats/GamesWon/BtnGamesWon"), "12");
  EXPECT_EQ(PageText("Stats/TwoPlayersWin/BtnTwoPlayersWin"), "9");
  EXPECT_EQ(PageText("Stats/FourPlayersWin/BtnFourPlayersWin"), "3");
  EXPECT_EQ(PageText("Stats/PrivateTableWins/BtnPrivateTableWins"), "2");
}

// Each case changes one member of kProfile and expects the rest as before, so a rule that touches
// a neighbouring label shows up as well. All cases share one page, so what one opening leaves
// behind is there for the next.
TEST_F(ProfileDialogTest, WinRatePictureAndFlagFollowTheirRules) {
  struct Case {
    std::string_view member;
    std::string_view json;
    std::string_view winRate;
    std::string_view picture;  // the sprite shown, "" when none
    std::string_view fetched;  // the address asked for, "" when none
    std::string_view flag;
    std::string_view referCode;
  };
  // "48" gains a percent sign and "0%" does not get a second one. "4.png" loses its extension to
  // become the sprite default/User/4, while "abc.png" and a full address are requested just as
  // stored. The unknown country "99" falls back to the default flag. The null referral code relies
  // on an earlier fill, so that row cannot come first.
  const Case cases[] = {
      {"WinR", R"("48")", "48%", "default/User/4", "", "Flags/india", "Refer Code: DEMO1001"},
      {"WinR", R"("0%")", "0%", "default/User/4", "", "Flags/india", "Refer Code: DEMO1001"},
      {"PPic", R"("ab.png")", "48%", "default/User/ab", "", "Flags/india", "Refer Code: DEMO1001"},
      {"PPic", R"("abc.png")", "48%", "", "abc.png", "Flags/india", "Refer Code: DEMO1001"},
      {"PPic", R"("http://pic.example/me.png")", "48%", "", "http://pic.example/me.png", "Flags/india",
       "Refer Code: DEMO1001"},
      {"CountryId", R"("99")", "48%", "default/User/4", "", "Flags/default_country", "Refer Code: DEMO1001"},
      {"CountryId", R"("2")", "48%", "default/User/4", "", "Flags/bangladesh", "Refer Code: DEMO1001"},
      // No referral code leaves the text as the last fill left it.
      {"RefferCode", "null", "48%", "default/User/4", "", "Flags/india", "Refer Code: DEMO1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::string(c.json));
    Store(ProfileWith(c.member, c.json));
    // Without this, a case that expects no sprite would still see the picture of the case before
    // it.
    if (engine::ui::Image* image = page.ImgProfilePic.Get()) {
      image->sprite = nullptr;
    }
    // The fake keeps the requests of all cases, so each case compares against the count before its
    // own opening.
    const std::size_t requests = http_.Requests().size();
    OpenPage();
    EXPECT_EQ(PageText("Stats/WinRate/BtnWinRate"), c.winRate);
    EXPECT_EQ(harness_.SpriteOf(std::string(kPage) + "/Header/ImgProfilePic"), c.picture);
    EXPECT_EQ(http_.Requests().size() - requests, c.fetched.empty() ? 0u : 1u);
    // The count check above does not stop the test. This guard keeps back() from reading an older
    // case's request, or an empty list, when the expected fetch did not happen.
    if (!c.fetched.empty() && http_.Requests().size() > requests) {
      EXPECT_EQ(http_.Requests().back().url, c.fetched);
    }
    EXPECT_EQ(harness_.SpriteOf(std::string(kPage) + "/Header/ImgFlag"), c.flag);
    EXPECT_EQ(PageText("Header/Info/TxtReferCode"), c.referCode);
    page.HideDialog();
    harness_.Seconds(0.5);
  }
}

// The page reaches the win history and the money dialogs through callbacks, which the test
// replaces with recorders, while web pages go through the real browser panel to the recording
// opener.
TEST_F(ProfileDialogTest, ThePageOpensItsWebPagesWinHistoriesAndMoneyDialogs) {
  Store(kProfile);
  std::vector<GameWinType> wins;
  Strings opened;
  // The callbacks hold references to locals of this test, so the buttons behind them may be tapped
  // only while this body runs.
  page.openWinHistory = [&wins](GameWinType type) { wins.push_back(type); };
  page.openWithdraw = [&opened] { opened.push_back("withdraw"); };
  page.openWithdrawlHistory = [&opened] { opened.push_back("history"); };
  OpenPage();
  struct Case {
    std::string_view button;
    std::string_view title;
    std::string_view address;
  };
  // Each address carries the id and guid of the stored profile. For the ledger it is BaseUrl, the
  // page's path, "?userid=1001" and "&&guid=g-secret-1"; for the team page just
  // "=1001&&guid=g-secret-1" is added to TeamInfo. The doubled "&&" is part of the expected text.
  const Case pages[] = {
      {"Stats/CurrentCoinBalance/BtnCurrentCoinBalance", "Ledger",
       "http://bo.example/user/ledger/?userid=1001&&guid=g-secret-1"},
      {"Pages/BtnPaymentHistory", "Payment History",
       "http://bo.example/user/PaymentHistory/?userid=1001&&guid=g-secret-1"},
      {"Pages/BtnTdsHistory", "TDS History",
       "http://bo.example/user/TdsHistory/?userid=1001&&guid=g-secret-1"},
      {"Pages/BtnTeamInfo", "Team Info", "http://team.example/info/?userid=1001&&guid=g-secret-1"},
  };
  for (const Case& c : pages) {
    harness_.Tap(std::string(kPage) + "/" + std::string(c.button));
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(opener_.Opened().empty());
    EXPECT_EQ(opener_.Opened().back(), c.address);
    EXPECT_EQ(harness_.TextOf("Canvas/BrowserPanel/MainPanel/TxtTitle"), c.title);
    // The browser is closed before the next page button is tapped, so each case starts from the
    // profile page.
    harness_.Tap("Canvas/BrowserPanel/MainPanel/BtnClose");
    harness_.Frames(1);
  }
  harness_.Tap(std::string(kPage) + "/Stats/TwoPlayersWin/BtnTwoPlayersWin");
  harness_.Tap(std::string(kPage) + "/Stats/FourPlayersWin/BtnFourPlayersWin");
  harness_.Tap(std::string(kPage) + "/Stats/PrivateTableWins/BtnPrivateTableWins");
  // One comparison covers both which type each button passes and that each tap calls back exactly
  // once.
  EXPECT_EQ(wins, (std::vector<GameWinType>{GameWinType::TWO_PLAYER, GameWinType::FOUR_PLAYER,
                                            GameWinType::PRIVATE}));
  harness_.Tap(std::string(kPage) + "/Pages/BtnWithdraw");
  harness_.Tap(std::string(kPage) + "/Pages/BtnWithdrawHistory");
  EXPECT_EQ(opened, (Strings{"withdraw", "history"}));
  harness_.Tap(std::string(kPage) + "/BtnEditProfile");
  harness_.Frames(1);
  EXPECT_TRUE(harness_.IsActive(kEditor));
}

// The lock is taken from the stored profile twice, at the opening and again when the state list
// arrives. The test changes the stored value in between and checks the fields on both sides.
TEST_F(ProfileDialogTest, TheLockOfTheStateReplyWinsOverTheOpening) {
  struct Case {
    bool lockedAtOpening;
    bool lockedAtReply;
    std::string_view stateId;
  };
  // All four pairs of locks. The state is "21" exactly where the reply finds a lock and "0"
  // elsewhere, so in the last two rows the state and the opening's lock point in different
  // directions.
  const Case cases[] = {{false, false, "0"}, {true, true, "21"}, {false, true, "21"}, {true, false, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.lockedAtOpening) + " " +
                 ::testing::PrintToString(c.lockedAtReply));
    Store(ProfileWith("IsProfileLock", c.lockedAtOpening ? "true" : "false",
                      ProfileWith("StateId", "\"" + std::string(c.stateId) + "\"")));
    editor.InitDialog();
    harness_.Seconds(0.5);
    // Before the reply: the opening's word; the e-mail field is not its business.
    EXPECT_EQ(Typable(kMobile), !c.lockedAtOpening);
    EXPECT_EQ(Typable(kReferrer), !c.lockedAtOpening);
    // The close button runs opposite to the fields: it can be tapped when the opening finds a lock
    // and not when the profile is still open for editing.
    EXPECT_EQ(Tappable(kEditorClose), c.lockedAtOpening);
    // The state's edit button and field follow the stored state, not the lock. In the third row
    // the profile is unlocked but the state is "21", so the button is hidden; in the fourth it is
    // locked with "0", and the button shows.
    EXPECT_EQ(harness_.IsActive(kEditState), c.stateId == "0");
    EXPECT_EQ(Typable(kState), c.stateId == "0");
    // Stands for a lock that changes while the state list is on its way.
    PreferenceManager::UpdateUserProfile({.IsProfileLock = c.lockedAtReply});
    const std::size_t events = analytics_.Events().size();
    Reply("getstatelist", true, kStates);
    harness_.Frames(1);
    EXPECT_EQ(Typable(kMobile), !c.lockedAtReply);
    EXPECT_EQ(Typable(kReferrer), !c.lockedAtReply);
    // The e-mail field is checked only from here on, as the reply is what sets it.
    EXPECT_EQ(Typable(kEmail), !c.lockedAtReply);
    EXPECT_EQ(harness_.Find(kEditorOff)->GetComponent<engine::ui::Button>()->Interactable(), c.lockedAtReply);
    // One analytics event when the reply finds a lock, none otherwise. The count is a difference
    // because events add up over the cases.
    EXPECT_EQ(analytics_.Events().size() - events, c.lockedAtReply ? 1u : 0u);
    // The name comes from the list just received: "21" is looked up as Maharashtra, while "0"
    // stands for no choice.
    EXPECT_EQ(harness_.TextOf(kState), c.stateId == "0" ? "Select State" : "Maharashtra");
    editor.HideDialog();
    harness_.Seconds(0.5);
    EXPECT_FALSE(harness_.IsActive(kEditor));
  }
}

// Each case types into the open editor and reads the same field back, so what is checked is the
// text the handler put there.
TEST_F(ProfileDialogTest, TheFieldHandlersCleanWhatIsTyped) {
  Store(ProfileWith("IsProfileLock", "false"));
  OpenEditor();
  struct Case {
    // A reference is enough, as the strings it binds to are at namespace scope and outlive the
    // table.
    const std::string& field;
    std::string_view typed;
    std::string_view shown;
  };
  // Removal repeats until no word is left: "adadminmin" loses its inner "admin", the rest joins to
  // "admin" and goes too. "suppadminort Raj" becomes "support Raj", then " Raj", so the spaces
  // must be trimmed after the removal. The mobile number loses inner spaces as well, and an
  // address that is not valid empties the field.
  const Case cases[] = {
      {kUsername, "  Raj  ", "Raj"},          {kUsername, "Rajadmin", "Raj"},
      {kUsername, "supportRaj", "Raj"},       {kUsername, "Admin", "Admin"},  // letter case is kept
      {kUsername, "adadminmin", ""},  // what the removal joins goes too
      {kUsername, "suppadminort Raj", "Raj"}, {kMobile, "98765 43210", "9876543210"},
      {kMobile, " 98 76 ", "9876"},           {kEmail, "a@b.in", "a@b.in"},
      {kEmail, "not-an-address", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    harness_.Type(c.field, c.typed);
    EXPECT_EQ(harness_.TextOf(c.field), c.shown);
  }
  // Exactly one over the whole table, so the valid address raised no toast.
  EXPECT_EQ(Toasts("Please enter a valid email id!"), 1);
}

// The profile is unlocked in each case, so a refusal comes from the checks on the form and not
// from locked fields.
TEST_F(ProfileDialogTest, SaveRefusesWithoutAMobileNumberOrAStateAndSendsNothing) {
  struct Case {
    std::string_view states;
    std::string_view mobile;
    std::string_view stateId;
    std::string_view toast;
  };
  // Nine and eleven digits are both refused; ten get past to the state check. That one needs a
  // name that points to a single listed state, so it fails on "Select State", on an empty list,
  // and on two states both called Maharashtra, where the name cannot tell 21 from 22.
  const Case cases[] = {
      {kStates, "987654321", "21", "Please enter mobile no."},
      {kStates, "98765432100", "21", "Please enter mobile no."},
      {kStates, "9876543210", "0", "Please select your state!"},  // "Select State"
      {"[]", "9876543210", "21", "Please select your state!"},
      {R"([{"Id":"21","Name":"Maharashtra"},{"Id":"22","Name":"Maharashtra"}])", "9876543210", "21",
       "Please select your state!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.states) + " " + std::string(c.mobile));
    Store(
        ProfileWith("IsProfileLock", "false", ProfileWith("StateId", "\"" + std::string(c.stateId) + "\"")));
    OpenEditor(c.states);
    harness_.Type(kMobile, c.mobile);
    // Toasts add up and several cases share a text, so the check is for one more than before.
    const long before = Toasts(c.toast);
    harness_.Tap(kSave);
    harness_.Frames(1);
    EXPECT_EQ(Toasts(c.toast), before + 1);
    EXPECT_EQ(SentEdit(), "");
    // A refused Save leaves the editor open, so it is switched off here before the next case opens
    // it.
    editor.Owner().SetActive(false);
  }
}

// Both cases pick the state through the picker, since the stored "0" leaves it to be chosen. They
// differ in what is left empty and in whether an avatar is tapped.
TEST_F(ProfileDialogTest, SaveSendsTheTrimmedFieldsAndTheStoredValuesForEmptyOnes) {
  struct Case {
    std::string_view name;
    std::string_view referrer;
    bool pickAvatar;
    std::string_view sent;
  };
  // An empty name or referrer goes out as the stored "Demo Player" or "R1". Typed values are sent
  // trimmed. CountryId is null although the profile holds "1".
  const Case cases[] = {
      {" Ravi ", " R9 ", false,
       R"({"Guid":"g-secret-1","UserId":"1001","UName":"Ravi","CountryId":null,"StateId":"29","PPic":"4.png","ReferredBy":"R9","MobNo":"9123456780","Email":"r@x.in"})"},
      {"", "", true,
       R"({"Guid":"g-secret-1","UserId":"1001","UName":"Demo Player","CountryId":null,"StateId":"29","PPic":"2","ReferredBy":"R1","MobNo":"9123456780","Email":"r@x.in"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    Store(ProfileWith("IsProfileLock", "false", ProfileWith("StateId", R"("0")")));
    OpenEditor();
    // The stored picture's avatar starts on.
    EXPECT_TRUE(IsOn(editor.itemList.at(3).Toggle));
    harness_.Type(kUsername, c.name);
    harness_.Type(kReferrer, c.referrer);
    harness_.Type(kMobile, " 9123456780 ");
    harness_.Type(kEmail, " r@x.in ");
    // Pic1 is the second avatar, counted from 0, and is sent as "2". With no tap the stored
    // "4.png" goes out unchanged, extension included.
    if (c.pickAvatar) {
      harness_.Tap(std::string(kEditor) + "/MainPanel/ContentDefaultPic/Pic1");
    }
    harness_.Tap(kEditState);
    harness_.Seconds(0.5);
    // The picker asks for the state list itself, so it needs a reply besides the one OpenEditor
    // gave.
    Reply("getstatelist", true, kStates);
    harness_.Frames(1);
    harness_.Tap(std::string(kPicker) + "/MainPanel/States/Content/Row2/BtnCountry");
    // The tap on the row already fills the editor's field, before Confirm is pressed.
    EXPECT_EQ(harness_.TextOf(kState), "Rajasthan");
    harness_.Tap(std::string(kPicker) + "/MainPanel/BtnConfirm");
    harness_.Tap(kSave);
    // Compared as whole text, so the order of the members and the explicit null count too.
    EXPECT_EQ(SentEdit(), c.sent);
    // The edit is never answered here, and the reply is what closes the editor, so the case
    // switches it off by hand.
    editor.Owner().SetActive(false);
  }
}

// Two dialogs want the same list at the same moment. The editor must end up with the tapped
// state's id even though the one reply went to the picker.
TEST_F(ProfileDialogTest, AStateListThePickerTookFromTheEditorStillNamesTheTappedState) {
  Store(ProfileWith("IsProfileLock", "false", ProfileWith("StateId", R"("0")")));
  editor.InitDialog();
  // Kept short so the picker is opened while the editor's own request is still unanswered.
  harness_.Seconds(0.05);
  // The picker asks before the editor's reply: one call out, one reply, and it goes to the picker.
  harness_.Tap(kEditState);
  harness_.Seconds(0.5);
  Reply("getstatelist", true, kStates);
  harness_.Frames(1);
  harness_.Tap(std::string(kPicker) + "/MainPanel/States/Content/Row1/BtnCountry");
  EXPECT_EQ(harness_.TextOf(kState), "Maharashtra");
  harness_.Tap(std::string(kPicker) + "/MainPanel/BtnConfirm");
  harness_.Type(kMobile, "9123456780");
  harness_.Tap(kSave);
  // The name in the field is not enough: the request must carry id 21, although the editor got no
  // list to look it up in. The sent text is printed on failure.
  EXPECT_NE(SentEdit().find(R"("StateId":"21")"), std::string::npos) << SentEdit();
}

// Save is not tapped in this test: both replies are handed in directly, so it covers the handling
// of the reply alone.
TEST_F(ProfileDialogTest, TheReplyStoresRefillsAndClosesEditorAndPickerAndARefusalKeepsThemOpen) {
  Store(
      ProfileWith("IsProfileLock", "false", ProfileWith("StateId", R"("0")", ProfileWith("MobNo", R"("")"))));
  // The page stays open beneath the editor, so the later checks can see it refilled without being
  // opened again.
  OpenPage();
  OpenEditor();
  EXPECT_EQ(editor.itemList.size(), 11u);
  harness_.Tap(kEditState);
  harness_.Seconds(0.5);
  Reply("getstatelist", true, kStates);
  harness_.Frames(1);
  // The picker is left open on purpose, without a choice, so that the reply has two dialogs to
  // close.
  ASSERT_TRUE(harness_.IsActive(kPicker));

  Reply("editprofileguid", false, "null", "Mobile in use");
  harness_.Frames(1);
  EXPECT_EQ(Toasts("Mobile in use"), 1);
  EXPECT_TRUE(harness_.IsActive(kEditor));
  EXPECT_TRUE(harness_.IsActive(kPicker));

  Reply(
      "editprofileguid", true,
      R"({"UserId":"1001","UName":"Ravi","StateId":"20","MobNo":"9123456780","Email":"r@x.in","PPic":"4.png","ReferredBy":"R1","IsProfileLock":true})");
  harness_.Seconds(0.5);
  EXPECT_FALSE(harness_.IsActive(kEditor));
  EXPECT_FALSE(harness_.IsActive(kPicker));
  EXPECT_EQ(PageText("Header/Info/TxtUsername"), "Ravi");
  EXPECT_EQ(PageText("Header/Info/TxtMob"), "9123456780");
  const std::optional<UserProfileModel> stored = PreferenceManager::GetUserProfile();
  // Stops the test here, as the lines below dereference the optional.
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->StateId, "20");
  EXPECT_TRUE(stored->IsProfileLock);

  // Opened again: locked, the state fixed, the avatars listed once.
  OpenEditor();
  // Still 11 after a second opening: a list that was appended to without being cleared would hold
  // 22.
  EXPECT_EQ(editor.itemList.size(), 11u);
  // The reply stored state "20" and the lock, so the edit button is gone and the field shows that
  // state's name.
  EXPECT_FALSE(harness_.IsActive(kEditState));
  EXPECT_FALSE(Typable(kMobile));
  EXPECT_EQ(harness_.TextOf(kState), "Madhya Pradesh");
}

}  // namespace
}  // namespace ludo
