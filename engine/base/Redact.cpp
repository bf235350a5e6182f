// SPDX-License-Identifier: MIT
#include "engine/base/Redact.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <optional>
#include <set>

namespace engine {
namespace {

constexpr std::string_view kMask = "***";

constexpr std::array<std::string_view, 12> kSecretNames{
    "pin",  "newpin",        "currentpin", "oldpin", "confirmpin", "otp",
    "guid", "accountnumber", "accountno",  "panno",  "pannumber",  "pan",
};

struct Secrets {
  std::mutex mutex;
  // Longest first, so a secret that contains another is masked whole.
  std::set<std::string, bool (*)(const std::string&, const std::string&)> values{
      [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
      }};
};

Secrets& Registered() {
  static Secrets secrets;
  return secrets;
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The secret name that starts at `at` as a whole word, or an empty view.
std::string_view SecretNameAt(std::string_view text, std::size_t at) {
  if (at > 0 && IsWordCharacter(text[at - 1])) {
    return {};
  }
  for (std::string_view name : kSecretNames) {
    if (text.size() - at < name.size()) {
      continue;
    }
    const bool same = std::equal(name.begin(), name.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                                 [](char a, char b) { return a == Lower(b); });
    const std::size_t end = at + name.size();
    if (same && (end == text.size() || !IsWordCharacter(text[end]))) {
      return text.substr(at, name.size());
    }
  }
  return {};
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
    ++at;
  }
  return at;
}

// After a secret name at [nameEnd): the extent of its value, or nothing when no value follows. The value of
// a quoted member ends at the same quote (with as many backslashes) that opened it.
struct Value {
  std::size_t begin;
  std::size_t end;
};
std::optional<Value> ValueAfter(std::string_view text, std::size_t nameEnd) {
  std::size_t at = nameEnd;
  while (at < text.size() && (text[at] == '"' || text[at] == '\\')) {
    ++at;  // the closing quote of the member name, escaped however deep
  }
  at = SkipSpaces(text, at);
  if (at >= text.size() || (text[at] != ':' && text[at] != '=')) {
    return std::nullopt;
  }
  at = SkipSpaces(text, at + 1);
  std::size_t quoteEnd = at;
  while (quoteEnd < text.size() && text[quoteEnd] == '\\') {
    ++quoteEnd;
  }
  if (quoteEnd < text.size() && text[quoteEnd] == '"') {
    const std::string_view quote = text.substr(at, quoteEnd - at + 1);
    const std::size_t begin = quoteEnd + 1;
    const std::size_t close = text.find(quote, begin);
    return Value{begin, close == std::string_view::npos ? text.size() : close};
  }
  std::size_t end = at;
  while (end < text.size() &&
         std::string_view(",}]&;\"\\ \t\r\n").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  if (text.substr(at, end - at) == "null") {
    return Value{at, at};
  }
  return Value{at, end};
}

std::string MaskMembers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::string_view name = SecretNameAt(text, at);
    if (name.empty()) {
      continue;
    }
    const std::optional<Value> value = ValueAfter(text, at + name.size());
    if (!value || value->begin == value->end) {
      continue;
    }
    out.append(text.substr(copied, value->begin - copied)).append(kMask);
    copied = value->end;
    at = value->end - 1;  // the loop steps past the value
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

void RegisterSecret(std::string_view value) {
  if (value.empty()) {
    return;
  }
  Secrets& secrets = Registered();
  std::lock_guard lock(secrets.mutex);
  secrets.values.emplace(value);
}

void ForgetSecrets() {
  Secrets& secrets = Registered();
  std::lock_guard lock(secrets.mutex);
  secrets.values.clear();
}

std::string Redact(std::string_view text) {
  std::string out = MaskMembers(text);
  Secrets& secrets = Registered();
  std::lock_guard lock(secrets.mutex);
  for (const std::string& secret : secrets.values) {
    for (std::size_t at = out.find(secret); at != std::string::npos;
         at = out.find(secret, at + kMask.size())) {
      out.replace(at, secret.size(), kMask);
    }
  }
  return out;
}

}  // namespace engine
