// SPDX-License-Identifier: MIT
#include "account/ProfileDialogs.h"

#include <utility>

#include "account/CountryDialogController.h"
#include "account/ProfileDialogController.h"
#include "account/ProfileModificationDialogController.h"
#include "core/LobbyLink.h"
#include "core/outbound/BrowserController.h"

namespace ludo {

// Stores a builder that the lobby can call with its canvas and links. The dialogs are made in
// order of need: the picker is handed to the editor, and the editor and the browser to the page.
// The page takes over the links, and the caller gets back two openers, one for the page and one
// for the editor.
void RegisterProfileDialogs(std::vector<std::string> bannedWords) {
  LobbyLink::BuildProfileDialogs = [bannedWords = std::move(bannedWords)](engine::ui::RectTransform& canvas,
                                                                          ProfileLinks links) {
    // Each comes to the front as it opens.
    CountryDialogController& picker = BuildCountryDialog(canvas);
    // The words are copied, not moved, so the stored builder still has them if it runs again.
    ProfileModificationDialogController& editor = BuildProfileModificationDialog(canvas, picker, bannedWords);
    BrowserController& browser = BuildBrowserPanel(canvas);
    ProfileDialogController& page = BuildProfileDialog(canvas, editor, browser);
    page.openWinHistory = std::move(links.OpenWinHistory);
    page.openWithdraw = std::move(links.OpenWithdraw);
    page.openWithdrawlHistory = std::move(links.OpenWithdrawHistory);
    ProfileOpeners openers;
    // Both openers hold a Ref instead of the dialog's address, so calling one after its dialog is
    // gone does nothing.
    openers.OpenProfile = [alive = engine::Ref<ProfileDialogController>(&page)] {
      if (ProfileDialogController* dialog = alive.Get()) {
        dialog->InitDialog();
      }
    };
    openers.OpenProfileCompletion = [alive = engine::Ref<ProfileModificationDialogController>(&editor)] {
      if (ProfileModificationDialogController* dialog = alive.Get()) {
        dialog->InitDialog();
      }
    };
    return openers;
  };
}

}  // namespace ludo
