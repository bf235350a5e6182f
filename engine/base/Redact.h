// SPDX-License-Identifier: MIT
// The one log redactor: Log() passes every line through Redact before any sink sees it, so no PIN, OTP,
// PAN, bank account number, session Guid or key reaches a log, whoever wrote the line.
//
// Two rules:
//   - the value of a member with a secret name, in JSON (also JSON nested as text, with escaped quotes) and
//     in query or form text: "Pin":"1234", \"Otp\":\"99\", guid=ab12&... become "Pin":"***", guid=***&...
//     Names, compared without letter case: Pin, NewPin, CurrentPin, OldPin, ConfirmPin, Otp, Guid,
//     AccountNumber, AccountNo, PanNo, PanNumber, Pan. Other members that merely contain them (PinColor,
//     IsEnablePinIndex, PanName) are left alone.
//   - every registered secret value (the cipher keys, the stored PIN and Guid), wherever it stands.
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Masks `value` in every later line. Empty values are ignored.
void RegisterSecret(std::string_view value);
// Forgets every registered value (tests).
void ForgetSecrets();

std::string Redact(std::string_view text);

}  // namespace engine
