// SPDX-License-Identifier: MIT
#include "core/PersistentManagers.h"

#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/ImageDownloader.h"
#include "core/device/DeviceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/dialogs/ToastController.h"
#include "core/localization/LocalizationManager.h"
#include "core/screen/UIScaleManager.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"

namespace ludo {

void BuildPersistentManagers(std::string ipEchoUrl) {
  if (ApplicationManager::Instance.Get()) {
    return;
  }
  // Before the dialogs' canvas: it keeps the size of the screen until the server's ratio comes.
  engine::Object::Create("UIScaleManager").AddComponent<UIScaleManager>();
  BuildAudioManager();
  ApplicationDialogManager& dialogs = BuildSharedDialogs();

  engine::Object& application = engine::Object::Create("ApplicationManager");
  ApplicationManager& manager = application.AddComponent<ApplicationManager>();
  // The template toast stays inactive; each toast is built beside it.
  engine::Object* toastLayer = dialogs.Owner().Find(kToastLayer);
  ENGINE_VERIFY(toastLayer != nullptr);
  ToastController& toast = BuildToast(*toastLayer);
  toast.Owner().SetActive(false);
  manager.Toast = engine::Ref<ToastController>(&toast);

  engine::Object::Create("DeviceManager").AddComponent<DeviceManager>(std::move(ipEchoUrl));
  ImageDownloader::FixCacheFolder(engine::storage::Storage::Folders().persistentData);
  BuildLocalizationManager();
}

}  // namespace ludo
