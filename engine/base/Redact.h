// SPDX-License-Identifier: MIT
// The one log redactor: Log() passes every line through Redact before any sink sees it, so no PIN, OTP,
// PAN, bank account number, session Guid or key reaches a log, whoever wrote the line.
//
// Two rules:
//   - the value of a member with a secret name, in every form a JSON or form body takes: JSON (also nested as
//     text, with escaped quotes, with blanks or line breaks around the colon), an array or object value
//     (masked whole), query or form text, and all of these URL-encoded: "Pin":"1234", \"Otp\":\"99\",
//     "pin":["1","2"], guid=ab12&..., pin%3D1234 become "Pin":"***", \"Otp\":\"***\", "pin":[***],
//     guid=***&..., pin%3D***. Names, compared without letter case and underscores (new_pin is NewPin): Pin,
//     NewPin, CurrentPin, OldPin, ConfirmPin, Otp, Guid, AccountNumber, AccountNo, PanNo, PanNumber, Pan.
//     Other members that merely contain them (PinColor, IsEnablePinIndex, PanName) are left alone.
//   - every registered secret value (the cipher keys, the stored PIN and Guid) where it stands as a whole
//     token, also URL-encoded: the PIN 1234 is masked in "pin 1234" but not in "port 41234".
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Masks `value` in every later line where it stands as a whole token. Empty values are ignored.
void RegisterSecret(std::string_view value);
// Forgets every registered value (tests).
void ForgetSecrets();

std::string Redact(std::string_view text);

}  // namespace engine
