// SPDX-License-Identifier: MIT
#include "engine/base/Redact.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kMask = "***";

// Lower case, without underscores: names are compared in that form, so PIN, new_pin and NewPin are one.
constexpr std::array<std::string_view, 12> kSecretNames{
    "pin",  "newpin",        "currentpin", "oldpin", "confirmpin", "otp",
    "guid", "accountnumber", "accountno",  "panno",  "pannumber",  "pan",
};

struct Secrets {
  std::mutex mutex;
  std::set<std::string> values;
};

Secrets& Registered() {
  static Secrets secrets;
  return secrets;
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// ASCII only, so a line reads the same in every locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWordCharacter(char c) {
  const char lower = Lower(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The letter of an escape such as \n or \t in dumped JSON.
bool IsEscapeLetter(std::string_view text, std::size_t at) {
  return at > 0 && text[at - 1] == '\\' && std::string_view("nrtbf").find(text[at]) != std::string_view::npos;
}

// True when no word goes on through `at` from the left. An escape ends a word too, so the PIN in
// "...\n1234" is a token of its own.
bool StartsToken(std::string_view text, std::size_t at) {
  return at == 0 || !IsWordCharacter(text[at - 1]) || IsEscapeLetter(text, at - 1);
}

bool EndsToken(std::string_view text, std::size_t at) {
  return at == text.size() || !IsWordCharacter(text[at]);
}

bool IsSecretName(std::string_view word) {
  std::array<char, 16> folded{};
  std::size_t length = 0;
  for (char c : word) {
    if (c == '_') {
      continue;
    }
    if (length == folded.size()) {
      return false;  // longer than any name
    }
    folded[length++] = Lower(c);
  }
  return std::find(kSecretNames.begin(), kSecretNames.end(), std::string_view(folded.data(), length)) !=
         kSecretNames.end();
}

std::size_t BackslashRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] == '\\') {
    ++end;
  }
  return end - at;
}

// JSON nested as text once has its quotes as \", twice as \\\", and so on: `depth` is that count of
// backslashes. A quote at `at` belongs to that depth when the backslashes before it are the depth's own plus
// whole escaped backslashes of the nested text; any other count is a quote escaped inside a string.
bool IsQuoteAtDepth(std::string_view text, std::size_t at, std::size_t depth) {
  std::size_t before = 0;
  while (before < at && text[at - before - 1] == '\\') {
    ++before;
  }
  return text[at] == '"' && before >= depth && (before - depth) % (2 * (depth + 1)) == 0;
}

// Blanks between a name and its value: spaces, tabs and line breaks, raw or escaped (\n in dumped JSON).
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    if (std::string_view(" \t\r\n").find(text[at]) != std::string_view::npos) {
      ++at;
      continue;
    }
    const std::size_t run = BackslashRun(text, at);
    if (run == 0 || at + run >= text.size() ||
        std::string_view("nrt").find(text[at + run]) == std::string_view::npos) {
      break;
    }
    at += run + 1;
  }
  return at;
}

// The end of the string whose opening quote ends just before `begin`: the start of its closing quote.
std::size_t StringEnd(std::string_view text, std::size_t begin, std::size_t depth) {
  for (std::size_t at = begin; at < text.size(); ++at) {
    if (IsQuoteAtDepth(text, at, depth)) {
      return at - depth;
    }
  }
  return text.size();
}

// The end of the array or object that opens just before `begin`: the position of its closing bracket.
std::size_t CompositeEnd(std::string_view text, std::size_t begin, std::size_t depth) {
  int open = 1;
  for (std::size_t at = begin; at < text.size(); ++at) {
    const char c = text[at];
    if (IsQuoteAtDepth(text, at, depth)) {
      at = StringEnd(text, at + 1, depth) + depth;
    } else if (c == '[' || c == '{') {
      ++open;
    } else if ((c == ']' || c == '}') && --open == 0) {
      return at;
    }
  }
  return text.size();
}

// The value after a secret name that ends at `nameEnd`, or an empty span when no value follows: a string,
// an array or object (masked whole), or a bare token such as a number or a form value.
Span ValueAfter(std::string_view text, std::size_t nameEnd) {
  std::size_t at = nameEnd;
  std::size_t depth = 0;
  if (const std::size_t run = BackslashRun(text, at); at + run < text.size() && text[at + run] == '"') {
    depth = run;
    at += run + 1;  // the closing quote of a quoted name
  }
  at = SkipBlanks(text, at);
  if (at >= text.size() || (text[at] != ':' && text[at] != '=')) {
    return {at, at};
  }
  at = SkipBlanks(text, at + 1);
  if (const std::size_t run = BackslashRun(text, at); at + run < text.size() && text[at + run] == '"') {
    const std::size_t begin = at + run + 1;
    return {begin, StringEnd(text, begin, run)};
  }
  if (at < text.size() && (text[at] == '[' || text[at] == '{')) {
    return {at + 1, CompositeEnd(text, at + 1, depth)};
  }
  std::size_t end = at;
  while (end < text.size() &&
         std::string_view(",}]&;\"\\ \t\r\n").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  if (text.substr(at, end - at) == "null") {
    return {at, at};
  }
  return {at, end};
}

void FindSecretMembers(std::string_view text, std::vector<Span>& spans) {
  for (std::size_t at = 0; at < text.size();) {
    if (!IsWordCharacter(text[at]) || !StartsToken(text, at) || IsEscapeLetter(text, at)) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && IsWordCharacter(text[end])) {
      ++end;
    }
    if (IsSecretName(text.substr(at, end - at))) {
      const Span value = ValueAfter(text, end);
      if (value.begin != value.end) {
        spans.push_back(value);
        end = std::max(end, value.end);
      }
    }
    at = end;
  }
}

void FindRegisteredSecrets(std::string_view text, const std::set<std::string>& secrets,
                           std::vector<Span>& spans) {
  for (const std::string& secret : secrets) {
    const bool wordFirst = IsWordCharacter(secret.front());
    const bool wordLast = IsWordCharacter(secret.back());
    for (std::size_t at = text.find(secret); at != std::string_view::npos; at = text.find(secret, at + 1)) {
      const std::size_t end = at + secret.size();
      if ((!wordFirst || StartsToken(text, at)) && (!wordLast || EndsToken(text, end))) {
        spans.push_back({at, end});
      }
    }
  }
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsPercentEscape(std::string_view text, std::size_t at) {
  return text[at] == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0 &&
         HexValue(text[at + 2]) >= 0;
}

// Text with its %XX escapes decoded, and where each decoded byte starts in the text.
struct Decoded {
  std::string text;
  std::vector<std::size_t> escapes;  // the decoded positions of the bytes that were %XX, ascending

  std::size_t Origin(std::size_t at) const {
    const auto before = std::lower_bound(escapes.begin(), escapes.end(), at) - escapes.begin();
    return at + 2 * static_cast<std::size_t>(before);
  }
};
Decoded PercentDecoded(std::string_view text) {
  Decoded decoded;
  decoded.text.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (IsPercentEscape(text, at)) {
      decoded.escapes.push_back(decoded.text.size());
      decoded.text += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
      at += 3;
    } else {
      decoded.text += text[at];
      ++at;
    }
  }
  return decoded;
}

bool HasPercentEscape(std::string_view text) {
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    if (IsPercentEscape(text, at)) {
      return true;
    }
  }
  return false;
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
  std::vector<Span> spans;
  FindSecretMembers(text, spans);
  {
    Secrets& secrets = Registered();
    std::lock_guard lock(secrets.mutex);
    FindRegisteredSecrets(text, secrets.values, spans);
    // Forms and addresses carry JSON and fields URL-encoded: find them again in the decoded text and mask
    // the encoded bytes they came from.
    if (HasPercentEscape(text)) {
      const Decoded decoded = PercentDecoded(text);
      std::vector<Span> found;
      FindSecretMembers(decoded.text, found);
      FindRegisteredSecrets(decoded.text, secrets.values, found);
      for (const Span& span : found) {
        spans.push_back({decoded.Origin(span.begin), decoded.Origin(span.end)});
      }
    }
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (const Span& span : spans) {
    if (span.end <= copied) {
      continue;  // inside a span already masked
    }
    if (span.begin >= copied) {
      out.append(text.substr(copied, span.begin - copied)).append(kMask);
    }
    copied = span.end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace engine
