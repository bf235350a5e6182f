// SPDX-License-Identifier: MIT
// The PAN verification on the headless engine: the two back-office posts through the controller over the
// fake HTTP transport, held until the test answers them, the clock virtual.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/KycDialogController.h"
#include "core/ui/Widgets.h"
#include "engine/net/Http.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

using engine::net::FormEncode;
using engine::net::HttpFailure;
using engine::net::HttpResponse;
using engine::testing::FakeHttpTransport;

// Follows a PAN check from opening the dialog to the answer of the back office. Opening sends a
// read of the KYC data; its status decides which band, buttons and notes show and whether the
// fields can be edited. A valid PAN makes Submit tappable, and the submission's answer is shown
// through the same statuses. The fake transport holds both posts until a helper answers them, so
// tests can also look at the state in between.
constexpr std::string_view kPanel = "KycCanvas/KycDialog/MainPanel";

class KycDialogControllerTest : public RpcControllerTest {
 protected:
  void SetUp() override {
    StoreProfile();
    // Url() builds on the same base address, so a post that ignored this setting would find no
    // answer in the tests.
    PreferenceManager::SetContactUsData(R"({"BaseUrl":")" + std::string(kBaseUrl) + R"("})");
    StartRpc();
    // The canvas is added after StartRpc, whose screen load would otherwise take it away.
    dialog_ = &BuildKycDialog(AddScreenCanvas("KycCanvas"));
    harness_.Frames(1);
  }

  static std::string At(std::string_view path) { return std::string(kPanel) + "/" + std::string(path); }
  static std::string Url(std::string_view endpoint) { return std::string(kBaseUrl) + std::string(endpoint); }

  // Opens the dialog and lets the pop run; the read stays held.
  void Open() {
    dialog_->InitDialog();
    harness_.Seconds(0.5);
  }
  // Answers the held post to `endpoint` with `body`.
  void Answer(std::string_view endpoint, const HttpResponse& response) {
    // Respond reports false when no post to that address is held, so answering too early or twice
    // fails here. The ASSERT leaves just this helper, not the test.
    ASSERT_TRUE(http_.Respond(Url(endpoint), response)) << endpoint;
    harness_.Frames(2);
  }
  // The data is pasted in as raw JSON, so a caller can pass an object or a bare null.
  void AnswerRead(std::string_view data) {
    Answer("api/getkycdata",
           FakeHttpTransport::Bytes(R"({"Status":true,"Message":"","Data":)" + std::string(data) + "}"));
  }
  std::size_t Posts(std::string_view endpoint) {
    std::size_t count = 0;
    for (const engine::net::HttpRequest& request : http_.Requests()) {
      // Compares the full address and counts since SetUp, so earlier openings are included.
      count += request.url == Url(endpoint) ? 1 : 0;
    }
    return count;
  }
  bool Tappable(std::string_view button) {
    const engine::Object* object = harness_.Find(At(button));
    const auto* widget = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    // A button hidden by itself or by a parent counts as untappable, and so does a missing one; a
    // test that needs to know which also asks Shows.
    return widget != nullptr && object->ActiveInHierarchy() && widget->Interactable();
  }
  bool Editable(std::string_view field) {
    const engine::Object* object = harness_.Find(At(field));
    const auto* widget = object ? object->GetComponent<engine::ui::InputField>() : nullptr;
    // Unlike Tappable this ignores visibility: a hidden field counts as editable while it is
    // interactable.
    return widget != nullptr && widget->Interactable();
  }
  bool Shows(std::string_view path) { return harness_.IsActive(At(path)); }
  // Types both fields as the player does and taps Submit.
  void Submit(std::string_view name, std::string_view pan) {
    harness_.Type(At("FullName/InputFieldFullName"), name);
    harness_.Type(At("PanNo/InputFieldPanNo"), pan);
    // Tapped last because the button takes no tap until the PAN field holds a valid number.
    harness_.Tap(At("BtnSubmit"));
    harness_.Frames(1);
  }

  // What a submission of "Asha K" and her PAN posts.
  const std::string kSentForm = FormEncode(
      {{"UserId", "7"}, {"Guid", std::string(kGuid)}, {"PanName", "Asha K"}, {"PanNo", "ABCDE1234F"}});

  KycDialogController* dialog_ = nullptr;
};

// One reply of the read and what the dialog must show for it. The submit and resubmit flags stand
// for visible buttons, not for tappable ones.
struct StatusCase {
  const char* name;
  const char* data;
  const char* statusText;  // empty: no status band
  const char* icon;
  engine::Color color;
  bool submit;
  bool resubmit;
  bool notice;
  bool note;  // the header note and the consent
  // Also decides whether the card picture is shown.
  bool readOnly;
  // The IsKYC flag expected in the stored profile once the reply is handled.
  bool kyc;
};

TEST_F(KycDialogControllerTest, EachReplyShowsItsRowOfTheStatusTable) {
  const engine::Color none{};
  // An empty, missing or null status and missing Data all lead to the same blank form. "REJECTED"
  // and "aPPROVED" show that case does not matter. An unknown status such as "OnHold" gets no
  // band, yet locks the fields and shows Submit.
  const std::vector<StatusCase> cases{
      {"nothing submitted", R"({"KycStatus":"","Msg":"Verify to withdraw"})", "", "", none, true, false, true,
       true, false, false},
      {"no status", R"({"UserId":"7","Msg":"Verify to withdraw"})", "", "", none, true, false, true, true,
       false, false},
      {"a null status", R"({"KycStatus":null,"Msg":"Verify to withdraw"})", "", "", none, true, false, true,
       true, false, false},
      {"no Data", "null", "", "", none, true, false, true, true, false, false},
      {"pending", R"({"KycStatus":"Pending","PanName":"Asha K","PanNo":"ABCDE1234F","Msg":"In review"})",
       "Verification Pending!", "KycStatus/icon_pending", ui::kTheme.kycPending, false, false, true, false,
       true, false},
      {"rejected",
       R"({"KycStatus":"REJECTED","PanName":"Asha K","PanNo":"ABCDE1234F","PanRemark":"Blurred"})",
       "Verification Failed!", "KycStatus/icon_rejected", ui::kTheme.kycRejected, false, true, false, false,
       true, false},
      {"unknown", R"({"KycStatus":"OnHold","PanName":"Asha K","PanNo":"ABCDE1234F","Msg":"Wait"})", "", "",
       none, true, false, true, false, true, false},
      {"approved", R"({"KycStatus":"aPPROVED","PanName":"Asha K","PanNo":"ABCDE1234F","Msg":"Done"})",
       "Verified Successfully!", "KycStatus/icon_verified", ui::kTheme.kycVerified, false, false, false,
       false, true, true},
  };
  // The rows share one dialog, so each opening must also clear what the row before it left on the
  // screen.
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    EXPECT_FALSE(Tappable("BtnSubmit")) << "untappable until a valid PAN";
    AnswerRead(c.data);
    const bool band = !std::string_view(c.statusText).empty();
    EXPECT_EQ(Shows("ImgKycStatus"), band);
    if (band) {
      EXPECT_EQ(harness_.TextOf(At("ImgKycStatus/TxtKycStatus")), c.statusText);
      EXPECT_EQ(harness_.SpriteOf(At("ImgKycStatus/Icon")), c.icon);
      EXPECT_EQ(harness_.Find(At("ImgKycStatus/TxtKycStatus"))->GetComponent<engine::ui::Text>()->color,
                c.color);
    }
    EXPECT_EQ(Shows("BtnSubmit"), c.submit);
    // Visible is not enough: without a PAN typed by the player the button stays blocked, even when
    // the reply filled the field, as for "OnHold".
    EXPECT_FALSE(Tappable("BtnSubmit"));
    EXPECT_EQ(Shows("BtnResubmit"), c.resubmit);
    EXPECT_EQ(Shows("TxtNotice"), c.notice);
    EXPECT_EQ(Shows("TxtHeaderNote"), c.note);
    EXPECT_EQ(Shows("ToggleConsent"), c.note);
    EXPECT_EQ(Editable("FullName/InputFieldFullName"), !c.readOnly);
    EXPECT_EQ(Editable("PanNo/InputFieldPanNo"), !c.readOnly);
    EXPECT_EQ(Shows("Card/ImgPanCard"), c.readOnly);
    if (c.readOnly) {
      EXPECT_EQ(harness_.TextOf(At("PanNo/InputFieldPanNo")), "ABCDE1234F");
      EXPECT_EQ(harness_.TextOf(At("Submitted/TxtFullName")), "Asha K");
    }
    // Read from the stored profile, as the reply must update that and not just the dialog.
    EXPECT_EQ(PreferenceManager::GetUserProfile()->IsKYC, c.kyc);
    dialog_->HideDialog();
    // Lets the closing finish, so that the next InitDialog starts from an inactive dialog.
    harness_.Seconds(0.5);
    ASSERT_FALSE(harness_.IsActive("KycCanvas/KycDialog"));
  }
}

TEST_F(KycDialogControllerTest, ARefusalAFailedReadAndDataOfAnotherKindChangeNothing) {
  // Status is left at its default, which counts as a refusal.
  RpcResponseModel refused;
  refused.Message = "Try later";
  RpcResponseModel list;
  list.Status = true;
  // An array where an object is expected: the status is good, but the data cannot be read.
  list.Data = engine::json::Json::array({1, 2});
  struct Case {
    const char* name;
    std::function<void(KycDialogController&)> answer;
    const char* toast;
  };
  // The handlers are called directly because the opening's single read has already been answered.
  const std::vector<Case> cases{
      {"Status false", [&](KycDialogController& d) { d.OnGetKycDataSuccess(refused); }, "Try later"},
      {"a failed read", [](KycDialogController& d) { d.OnGetKycData("refused"); }, "Some Error Occurred!"},
      {"a list", [&](KycDialogController& d) { d.OnGetKycDataSuccess(list); }, "Some Error Occurred!"},
  };
  Open();
  // Starts from a rejection, whose band, Resubmit button and locked fields would all visibly
  // change if a bad reply were applied.
  AnswerRead(R"({"KycStatus":"Rejected","PanName":"Asha K","PanNo":"ABCDE1234F"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases share a toast text, so each looks at the increase and not at the total.
    const long toasts = Toasts(c.toast);
    c.answer(*dialog_);
    harness_.Frames(1);
    EXPECT_EQ(Toasts(c.toast), toasts + 1);
    EXPECT_TRUE(Shows("BtnResubmit"));
    EXPECT_EQ(harness_.TextOf(At("ImgKycStatus/TxtKycStatus")), "Verification Failed!");
    EXPECT_FALSE(Editable("PanNo/InputFieldPanNo"));
  }
  dialog_->HideDialog();
  harness_.Seconds(0.5);
  Open();
  Answer("api/getkycdata", HttpResponse::Failed(HttpFailure::Network, "refused"));
  // Two of the three come from the failed read and the list above, the third from this failure.
  EXPECT_EQ(Toasts("Some Error Occurred!"), 3);
  EXPECT_TRUE(Editable("PanNo/InputFieldPanNo")) << "the empty form stays";
}

// Valid stands for two results together: no toast, and a Submit button that can be tapped.
struct PanCase {
  const char* typed;
  const char* shown;  // the field after its editing ended
  bool valid;
};

TEST_F(KycDialogControllerTest, APanIsUpperCasedTrimmedAndTakenOnlyWhole) {
  // The form is five letters, four digits and a letter. The third text contains one but has words
  // before it, so it is refused and stays in the field in capitals. The last three are one
  // character too long, one too short, and ten characters ending in a digit.
  const std::vector<PanCase> cases{
      {"abcde1234f", "ABCDE1234F", true},
      {"  AbCdE1234f  ", "ABCDE1234F", true},
      {"my pan abcde1234f", "MY PAN ABCDE1234F", false},
      {"ABCDE1234FG", "ABCDE1234FG", false},
      {"ABCD1234F", "ABCD1234F", false},
      {"ABCDE12345", "ABCDE12345", false},
  };
  Open();
  AnswerRead(R"({"KycStatus":""})");
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const long toasts = Toasts("Invalid PAN No.!");
    // Typing includes the end of editing, which is when the text is trimmed, put in capitals and
    // checked.
    harness_.Type(At("PanNo/InputFieldPanNo"), c.typed);
    EXPECT_EQ(harness_.TextOf(At("PanNo/InputFieldPanNo")), c.shown);
    EXPECT_EQ(Toasts("Invalid PAN No.!"), toasts + (c.valid ? 0 : 1));
    EXPECT_EQ(Tappable("BtnSubmit"), c.valid);
  }
  const std::optional<std::string> none;
  // Tabs are trimmed like spaces; anything else around the number gives an empty result.
  EXPECT_EQ(PanNoOf(" abcde1234f\t"), std::optional<std::string>("ABCDE1234F"));
  EXPECT_EQ(PanNoOf("PAN: ABCDE1234F"), none);
}

TEST_F(KycDialogControllerTest, SubmitSendsTheTenCharactersUnderBothLoadersAndShowsTheAnswer) {
  Open();
  AnswerRead(R"({"KycStatus":""})");
  // Typed in lower case with blanks around it, so the body compared below shows that the cleaned
  // number is sent.
  harness_.Type(At("PanNo/InputFieldPanNo"), " abcde1234f ");
  ASSERT_TRUE(Tappable("BtnSubmit"));
  const long unfilled = Toasts("Please fill the details!");
  harness_.Tap(At("BtnSubmit"));
  // The button depends on the PAN alone; the missing name is caught at the tap, which shows a
  // toast and sends nothing.
  EXPECT_EQ(Toasts("Please fill the details!"), unfilled + 1);
  EXPECT_EQ(Posts("api/panverification"), 0u);

  harness_.Type(At("FullName/InputFieldFullName"), "Asha K");
  harness_.Tap(At("BtnSubmit"));
  harness_.Frames(1);
  ASSERT_EQ(Posts("api/panverification"), 1u);
  EXPECT_EQ(http_.Requests().back().body, kSentForm);
  // Two loaders run at once, the shared dialog's and the panel's own, and the answer must hide
  // both.
  EXPECT_TRUE(LoaderShows("Uploading Data!"));
  EXPECT_TRUE(Shows("Loader"));

  Answer("api/panverification",
         FakeHttpTransport::Bytes(R"({"Status":true,"Data":{"KycStatus":"Pending","PanName":"Asha K",)"
                                  R"("PanNo":"ABCDE1234F","Msg":"Submitted"}})"));
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_FALSE(Shows("Loader"));
  EXPECT_EQ(harness_.TextOf(At("ImgKycStatus/TxtKycStatus")), "Verification Pending!");
  EXPECT_EQ(harness_.TextOf(At("TxtNotice")), "Submitted");
  EXPECT_FALSE(Shows("BtnSubmit"));
  // The log is searched after both posts and both replies, so neither sending nor parsing may
  // write the PAN or the Guid.
  EXPECT_EQ(log_.All().find("ABCDE1234F"), std::string::npos) << log_.All();
  EXPECT_EQ(log_.All().find(kGuid), std::string::npos);
}

TEST_F(KycDialogControllerTest, AFailedSubmissionHidesBothLoadersAndKeepsTheForm) {
  Open();
  AnswerRead(R"({"KycStatus":""})");
  Submit("Asha K", "ABCDE1234F");
  Answer("api/panverification", HttpResponse::Failed(HttpFailure::Network, "refused"));
  EXPECT_EQ(Toasts("Something went wrong!"), 1);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_FALSE(Shows("Loader"));
  // The form is kept as typed, so the player can try again at once.
  EXPECT_TRUE(Tappable("BtnSubmit"));
  EXPECT_EQ(harness_.TextOf(At("PanNo/InputFieldPanNo")), "ABCDE1234F");
}

TEST_F(KycDialogControllerTest, ResubmitAfterARejectionSendsTheSameDataAgain) {
  Open();
  AnswerRead(R"({"KycStatus":"Rejected","PanName":"Asha K","PanNo":"ABCDE1234F","PanRemark":"Blurred"})");
  EXPECT_EQ(harness_.TextOf(At("Submitted/TxtPanRemark")), "Blurred");
  harness_.Tap(At("BtnResubmit"));
  // Checked before any frame: the tap itself clears the form.
  EXPECT_EQ(harness_.TextOf(At("PanNo/InputFieldPanNo")), "");
  EXPECT_FALSE(Shows("ImgKycStatus"));
  EXPECT_FALSE(Shows("TxtNotice"));
  EXPECT_FALSE(Shows("BtnResubmit"));
  // The header note stays hidden here, unlike on the form of a player who never submitted.
  EXPECT_FALSE(Shows("TxtHeaderNote"));
  EXPECT_TRUE(Shows("BtnSubmit"));
  // The rejected number went with the field, so a valid one must be typed again first.
  EXPECT_FALSE(Tappable("BtnSubmit"));
  Submit("Asha K", "ABCDE1234F");
  ASSERT_EQ(Posts("api/panverification"), 1u);
  // The body equals that of a first submission; nothing in it marks a second attempt.
  EXPECT_EQ(http_.Requests().back().body, kSentForm);
}

TEST_F(KycDialogControllerTest, EachOpeningReadsOnceFromTheEmptyFormAndListensOnce) {
  // Building the dialog in SetUp must not send a read.
  EXPECT_EQ(Posts("api/getkycdata"), 0u);
  dialog_->InitDialog();
  EXPECT_EQ(Posts("api/getkycdata"), 0u) << "the read leaves as the dialog becomes active";
  harness_.Seconds(0.5);
  EXPECT_EQ(Posts("api/getkycdata"), 1u);
  AnswerRead(R"({"KycStatus":"Approved","PanName":"Asha K","PanNo":"ABCDE1234F"})");
  ASSERT_FALSE(Editable("PanNo/InputFieldPanNo"));
  harness_.Tap(At("BtnClose"));
  harness_.Seconds(0.5);
  ASSERT_FALSE(harness_.IsActive("KycCanvas/KycDialog"));
  // The text is read from the inactive dialog, so closing is what clears it, not the next opening.
  EXPECT_EQ(harness_.TextOf(At("PanNo/InputFieldPanNo")), "");
  EXPECT_EQ(harness_.TextOf(At("Submitted/TxtFullName")), "");

  Open();
  EXPECT_EQ(Posts("api/getkycdata"), 2u);
  // The second read is still held, so this is the blank form and not the approved state of the
  // first opening.
  EXPECT_TRUE(Editable("PanNo/InputFieldPanNo"));
  EXPECT_TRUE(Shows("BtnSubmit"));
  EXPECT_FALSE(Shows("ImgKycStatus"));
  AnswerRead(R"({"KycStatus":""})");
  Submit("Asha K", "ABCDE1234F");
  // This is the second opening: a tap handler added each time and not removed would post twice.
  EXPECT_EQ(Posts("api/panverification"), 1u) << "one tap, one post";
}

}  // namespace
}  // namespace ludo::testing
