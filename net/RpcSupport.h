// SPDX-License-Identifier: MIT
// Small steps shared by the remote calls, their replies and the form endpoints: the stored profile's ids,
// the shared loaders and toasts (each skipped while its manager is not there), the version text.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Record.h"

namespace ludo::rpc {

// Of the stored profile; null when none is stored.
engine::json::Text ProfileUserId();
engine::json::Text ProfileGuid();

void ShowDataLoader();
void HideDataLoader();
void ShowLoader(std::string_view message);
void HideLoader();
void Toast(std::string_view message);

// The shortest decimal text that reads back to the value ("12.5", "100").
std::string DecimalText(double value);

// The application's version text ("0.1.0").
std::string AppVersionText();

}  // namespace ludo::rpc
