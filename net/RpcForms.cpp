// SPDX-License-Identifier: MIT
// The back office's plain HTTP form endpoints: URL-encoded POSTs whose reply body is an RpcResponseModel.
#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/Versions.h"
#include "engine/base/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/json/Codec.h"
#include "engine/ui/Screen.h"
#include "net/RpcController.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

using engine::json::AsString;

// Goes to a failure callback from two places: PostForm when the body is not JSON, and
// StartRecordPost when Data does not read as the expected record. The view points at a literal, so
// a callback may keep it.
constexpr std::string_view kUnreadableReply = "The server's reply could not be read";
constexpr std::string_view kPictureUpdated = "Profile picture updated successfully!";

// Looked up again for each request, so a request goes to the address stored when it is built. The
// callers append their path as it is; no separator is added or removed here.
std::string BaseUrl() {
  return AsString(PreferenceManager::GetContactUsData().BaseUrl);
}

engine::net::HttpHeader Field(std::string_view name, const engine::json::Text& value) {
  return {std::string(name), AsString(value)};
}

engine::net::HttpHeader Field(std::string_view name, std::string value) {
  return {std::string(name), std::move(value)};
}

engine::net::HttpHeader ScreenWidth() {
  return Field(Constant::WIDTH, std::to_string(engine::Screen::Current().Width()));
}

engine::net::HttpHeader ScreenHeight() {
  return Field(Constant::HEIGHT, std::to_string(engine::Screen::Current().Height()));
}

}  // namespace

// The arguments are taken by value and moved into the routine, because the request outlives this
// call and its caller's locals.
void RpcController::StartPost(std::string url, Form form, ReplyHandler onReply, Failure onFailure) {
  StartRoutine(PostForm(std::move(url), std::move(form), std::move(onReply), std::move(onFailure)));
}

// Wraps the record handler in a plain reply handler, so PostForm still deals with transport errors
// and unreadable bodies, and only the check of Data is added here. As the template is defined in
// this source file, the calls that instantiate it belong here too.
template <class T>
void RpcController::StartRecordPost(std::string url, Form form, RecordHandler<T> onRecord,
                                    Failure onFailure) {
  // url and onFailure are copied into the handler because StartPost below needs them as well;
  // onRecord is used only here and can be moved.
  ReplyHandler onReply = [url, onRecord = std::move(onRecord), onFailure](const RpcResponseModel& reply) {
    const std::optional<T> record = rpc::ReadData<T>(reply.Data);
    // A null Data is no error: it goes on to onRecord with an empty record. Only a Data that holds
    // something but yields no T stops here.
    if (!record && !reply.Data.is_null()) {
      // Read as a default record it would store a scale ratio of 0 or report a picture nobody sent.
      engine::LogError("FormResponse:::" + url + "::::Data is " + reply.Data.type_name() + ", not a record");
      // This cannot be a second failure call for the same request: PostForm returns after
      // reporting its own failures and never reaches this handler.
      if (onFailure) {
        onFailure(kUnreadableReply);
      }
      return;
    }
    // Called without a check for an empty function, so the methods below pass a lambda and test
    // the caller's slot inside it.
    onRecord(reply, record);
  };
  StartPost(std::move(url), std::move(form), std::move(onReply), std::move(onFailure));
}

engine::Routine RpcController::PostForm(std::string url, Form form, ReplyHandler onReply, Failure onFailure) {
  std::string names;
  for (const engine::net::HttpHeader& field : form) {
    // The comma goes in front of every name but the first: fields "userId" and "guid" give
    // "userId,guid".
    names += (names.empty() ? "" : ",") + field.name;
  }
  // The field names only: the values carry PINs, PANs, account numbers and pictures.
  engine::LogInfo("FormRequest--->Url:::" + url + "::::Fields:::" + names);
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  // Copied, not moved, since the log lines after the reply still name the url.
  request.url = url;
  request.contentType = "application/x-www-form-urlencoded";
  request.body = engine::net::FormEncode(form);
  // The routine is suspended here until the response is there. What follows uses only the
  // routine's own copies and no member of the controller; handlers that need the controller bring
  // their own Ref.
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  if (!response.Ok()) {
    // The transport's own text wins; without one the status stands in, so a 503 with an empty
    // error is reported as "HTTP status 503".
    const std::string error =
        response.error.empty() ? "HTTP status " + std::to_string(response.statusCode) : response.error;
    engine::LogError("FormRequest failed:::" + url + "::::" + error);
    if (onFailure) {
      onFailure(error);
    }
    co_return;
  }
  // The status and size only: a body can be megabytes, and it carries the player's records.
  engine::LogInfo("FormResponse:::" + url + "::::" + response.StatusAndSize());
  // Only readability decides between success and failure here. Status is not looked at, so a reply
  // with Status false still reaches the success callback, which has to check it.
  const std::optional<RpcResponseModel> reply = engine::json::Read<RpcResponseModel>(response.body);
  if (!reply) {
    // Every request ends in one callback: a caller waiting behind a loader must hear of a broken reply.
    engine::LogError("FormResponse:::" + url + "::::" + std::string(kUnreadableReply));
    if (onFailure) {
      onFailure(kUnreadableReply);
    }
    co_return;
  }
  // Some methods hand the caller's slot over directly, and calling an empty std::function would
  // throw.
  if (onReply) {
    onReply(*reply);
  }
}

void RpcController::CheckForMaintenanceAndUpdateApi(
    Slot<const RpcResponseModel&, const std::optional<MaintenanceUpdateModel>&> success, Failure failure) {
  StartRecordPost<MaintenanceUpdateModel>(
      BackOfficeAPIURL + "/api/authorize",
      {ScreenWidth(), ScreenHeight(), Field(Constant::APP_VER, ApplicationVersion())},
      [success = std::move(success)](const RpcResponseModel& reply,
                                     const std::optional<MaintenanceUpdateModel>& model) {
        // The ratio and banner address are stored before the events and the callback run, so a
        // listener that reads them gets the new values. Without Data nothing is stored and no
        // event is raised, but success is still called, with an empty model.
        if (model) {
          PreferenceManager::SetScaleRatio(model->ScaleRatio);
          Constant::PromoBannerUrl = AsString(model->PromoBannerUrl);
          OnGetScaleRatio.Raise();
          ApplicationManager::ScaleRatioStored.Raise();
        }
        if (success) {
          success(reply, model);
        }
      },
      std::move(failure));
}

// The reply's content is ignored, and without a failure callback an error shows up only in
// PostForm's log.
void RpcController::UpdateDeviceInfo() {
  StartPost(BackOfficeAPIURL + "/api/update-device-info",
            {Field(Constant::USER_ID, rpc::ProfileUserId()),
             Field(Constant::INSTALLER, engine::device::InstallerName()),
             Field(Constant::DEVICE_MODEL, engine::device::DeviceModel()),
             Field(Constant::DEVICE_NAME, engine::device::DeviceName()),
             Field(Constant::OS, engine::device::OperatingSystem()), ScreenWidth(), ScreenHeight(),
             Field(Constant::APP_VERSION, ApplicationVersion())},
            [](const RpcResponseModel&) {});
}

void RpcController::GetlastPaymentStatusApi(
    Slot<const RpcResponseModel&, const std::optional<LastPaymentInfo>&> success, Failure failure) {
  StartRecordPost<LastPaymentInfo>(
      BackOfficeAPIURL + "/api/last-payment-status", {Field(Constant::USER_ID, rpc::ProfileUserId())},
      [success = std::move(success)](const RpcResponseModel& reply,
                                     const std::optional<LastPaymentInfo>& info) {
        // info is empty when the reply carried no Data, so the callback must test it before use.
        if (success) {
          success(reply, info);
        }
      },
      std::move(failure));
}

void RpcController::KycDataApi(Slot<const RpcResponseModel&> success, Failure failure) {
  StartPost(BaseUrl() + "api/getkycdata",
            {Field(Constant::USER_ID, rpc::ProfileUserId()), Field(Constant::GUID, rpc::ProfileGuid())},
            std::move(success), std::move(failure));
}

// Unlike KycDataApi, this sends the user id and Guid found in data, not those of the stored
// profile, so the caller must fill them in.
void RpcController::KycApi(Slot<const RpcResponseModel&> success, Failure failure, const KycModel& data) {
  StartPost(BaseUrl() + "api/panverification",
            {Field(Constant::USER_ID, data.UserId), Field(Constant::GUID, data.Guid),
             Field(Constant::PAN_NAME, data.PanName), Field(Constant::PAN_NO, data.PanNo)},
            std::move(success), std::move(failure));
}

// The ids come from data here too. The field names are literals, so a change to the Constant names
// does not reach this form or the UPI one.
void RpcController::BankAccountVerificationApi(Slot<const RpcResponseModel&> success, Failure failure,
                                               const BvRequest& data) {
  StartPost(
      BaseUrl() + "api/bankverification",
      {Field("userId", data.userId), Field("guid", data.guid), Field("name", data.name),
       Field("phone", data.phone), Field("accountNo", data.accountNo), Field("ifscCode", data.ifscCode)},
      std::move(success), std::move(failure));
}

void RpcController::UpiVerificationApi(Slot<const RpcResponseModel&> success, Failure failure,
                                       const UpiRequest& data) {
  StartPost(BaseUrl() + "api/upiverification",
            {Field("userId", data.userId), Field("guid", data.guid), Field("name", data.name),
             Field("vpa", data.vpa)},
            std::move(success), std::move(failure));
}

void RpcController::UpdateLocationApi(std::string_view latitude, std::string_view longitude,
                                      Slot<const UpdateLocationModel&> callback) {
  // One slot serves all location requests: if a second call is made before the first reply
  // arrives, both replies go to the second callback.
  OnUpdateLoc = std::move(callback);
  StartRecordPost<UpdateLocationModel>(
      BaseUrl() + "api/updateloc",
      {Field(Constant::USER_ID, rpc::ProfileUserId()), Field(Constant::GUID, rpc::ProfileGuid()),
       Field(Constant::LATITUDE, std::string(latitude)), Field(Constant::LONGITUDE, std::string(longitude))},
      [self = engine::Ref<RpcController>(this)](const RpcResponseModel&,
                                                const std::optional<UpdateLocationModel>& model) {
        // The controller may be gone by the time the reply arrives, hence the Ref and the null
        // check. A reply without Data calls nothing.
        RpcController* alive = self.Get();
        if (alive != nullptr && alive->OnUpdateLoc && model) {
          alive->OnUpdateLoc(*model);
        }
      });
}

void RpcController::UploadMediaApi(const UploadMediaModel& data) {
  StartRecordPost<UploadMediaModel>(
      BaseUrl() + "/api/UploadProfilePic",
      {Field(Constant::PROFILE_PIC, data.ProfilePic), Field(Constant::USER_ID, data.UserId),
       Field(Constant::GUID, rpc::ProfileGuid())},
      [self = engine::Ref<RpcController>(this)](const RpcResponseModel&,
                                                const std::optional<UploadMediaModel>& model) {
        // Without a record in the reply there is no picture to store, so the profile, the event
        // and the toast are all skipped.
        if (!model) {
          return;
        }
        // The picture kept is the one in the reply, not the one sent. It is stored before the
        // event, so listeners can read it from the profile; the store and the toast do not depend
        // on the controller still being alive.
        PreferenceManager::UpdateUserProfile({.PPic = model->ProfilePic});
        if (RpcController* alive = self.Get()) {
          alive->EventDelegateProfilePicUpdated.Raise(AsString(model->ProfilePic));
        }
        dialogs::ShowToast(kPictureUpdated);
      });
}

// success hears the reply's Status, true or false. A failed request calls nothing, so the caller
// must not take silence for either answer.
void RpcController::AppBlockerApi(std::string_view appVersion, Slot<bool> success) {
  StartPost(BaseUrl() + "api/validapp", {Field(Constant::APP_VER, std::string(appVersion))},
            [success = std::move(success)](const RpcResponseModel& reply) {
              if (success) {
                success(reply.Status);
              }
            });
}

}  // namespace ludo
