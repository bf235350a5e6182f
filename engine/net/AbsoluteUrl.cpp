// SPDX-License-Identifier: MIT
#include "engine/net/AbsoluteUrl.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>

namespace engine::net {
namespace {

// Rebuilds an http or https address in one normal spelling, or gives nothing when a part cannot be
// accepted. AbsoluteHttpUrl cuts the trimmed text into scheme, user info, host, port, path, query
// and fragment, working on views of the caller's text. HostOf and PortOf check and normalise their
// parts, and AppendEscaped writes the user info, path, query and fragment with the separators each
// may hold. The helpers share no state besides the constant tables.
constexpr std::string_view kBlanks = " \t\r\n\f\v";
constexpr std::string_view kHex = "0123456789ABCDEF";

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
  // The cast is needed because isxdigit is undefined for negative values, which a plain char above
  // 127 may have.
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Bytes an address holds as they stand: the unreserved ones, the sub-delimiters, ":" and "@", and the
// separators `extra` allows in this part.
bool StandsAsItIs(char c, std::string_view extra) {
  // "%" is missing here on purpose of the escape check in AppendEscaped: a lone one has to become
  // "%25".
  static constexpr std::string_view kPlain = "-._~!$&'()*+,;=:@";
  return IsAsciiLetterOrDigit(c) || kPlain.find(c) != std::string_view::npos ||
         extra.find(c) != std::string_view::npos;
}

void AppendEscaped(std::string& out, std::string_view part, std::string_view extra) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    // A "%" with two hex digits after it passes through, so an address already normalised is not
    // escaped twice: "%41" stays, while "100%" becomes "100%25".
    const bool escape = c == '%' && i + 2 < part.size() && IsHexDigit(part[i + 1]) && IsHexDigit(part[i + 2]);
    if (escape || StandsAsItIs(c, extra)) {
      out += c;
      continue;
    }
    const auto byte = static_cast<std::uint8_t>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

// A name (letters, digits, "-", ".", "_") or an IPv6 literal in brackets; lower-cased.
std::optional<std::string> HostOf(std::string_view host) {
  if (host.empty()) {
    return std::nullopt;
  }
  const bool literal = host.front() == '[';
  // Three characters are the least a literal can have, so "[]" is refused as empty.
  if (literal && (host.size() < 3 || host.back() != ']')) {
    return std::nullopt;
  }
  const std::string_view inner = literal ? host.substr(1, host.size() - 2) : host;
  for (const char c : inner) {
    const bool fits = literal ? IsHexDigit(c) || c == ':' || c == '.'
                              : IsAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_';
    if (!fits) {
      return std::nullopt;
    }
  }
  // Lower-cases the host with its brackets, which the output needs around an IPv6 literal.
  return Lower(host);
}

// The port as written in the address: empty when it is none or the scheme's own.
std::optional<std::string> PortOf(std::string_view port, std::string_view scheme) {
  if (port.empty()) {
    return std::string();
  }
  // Five digits at most also keep the sum below far inside an int. Leading zeros count, so
  // "000080" is refused.
  if (port.size() > 5) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value > 65535) {
    return std::nullopt;
  }
  // Relies on the caller having lower-cased the scheme and let only http and https through.
  const int own = scheme == "https" ? 443 : 80;
  // Going through the number drops leading zeros: "08080" is written as "8080".
  return value == own ? std::string() : std::to_string(value);
}

}  // namespace

std::optional<std::string> AbsoluteHttpUrl(std::string_view address) {
  const std::size_t first = address.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  address = address.substr(first, address.find_last_not_of(kBlanks) - first + 1);

  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string scheme = Lower(address.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") {
    return std::nullopt;
  }
  const std::string_view rest = address.substr(schemeEnd + 3);
  // A backslash ends the authority just as "/" does, since it is read as one in the path. When no
  // separator is found, find_first_of gives npos and min turns that into the length.
  const std::size_t authorityEnd = std::min(rest.find_first_of("/\\?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);

  // The last "@" separates the user info, so in "a@b@host" the host is "host" and the user info is
  // "a@b".
  const std::size_t at = authority.rfind('@');
  const std::string_view userInfo =
      at == std::string_view::npos ? std::string_view() : authority.substr(0, at);
  const std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  // The port's colon comes after an IPv6 literal's closing bracket.
  const std::size_t bracket = hostAndPort.rfind(']');
  // In "[::1]:8080" the search starts at the bracket, index 4, and finds the colon at 5 instead of
  // one inside the literal.
  const std::size_t portColon = hostAndPort.find(':', bracket == std::string_view::npos ? 0 : bracket);
  const std::optional<std::string> host = HostOf(hostAndPort.substr(0, portColon));
  const std::optional<std::string> port = PortOf(
      portColon == std::string_view::npos ? std::string_view() : hostAndPort.substr(portColon + 1), scheme);
  if (!host || !port) {
    return std::nullopt;
  }

  const std::string_view tail = rest.substr(authorityEnd);
  const std::size_t pathEnd = std::min(tail.find_first_of("?#"), tail.size());
  std::string path(tail.substr(0, pathEnd));
  // Done before escaping, which would otherwise write a backslash as "%5C".
  for (char& c : path) {
    c = c == '\\' ? '/' : c;
  }
  const std::string_view queryAndFragment = tail.substr(pathEnd);
  // This part is empty or starts with "?" or "#". For "?x#y" the index is 2, and for "#y" it is 0,
  // which means there is no query.
  const std::size_t hash = std::min(queryAndFragment.find('#'), queryAndFragment.size());

  std::string absolute = scheme + "://";
  if (at != std::string_view::npos) {
    AppendEscaped(absolute, userInfo, "");
    absolute += '@';
  }
  absolute += *host;
  if (!port->empty()) {
    absolute += ':' + *port;
  }
  // A path that is not empty already starts with a slash, because a separator ended the authority.
  AppendEscaped(absolute, path.empty() ? "/" : path, "/");
  // A bare "?" gives an index of 1, so the mark is kept with an empty query after it.
  if (hash > 0) {
    absolute += '?';
    AppendEscaped(absolute, queryAndFragment.substr(1, hash - 1), "/?");
  }
  if (hash < queryAndFragment.size()) {
    absolute += '#';
    AppendEscaped(absolute, queryAndFragment.substr(hash + 1), "/?");
  }
  return absolute;
}

}  // namespace engine::net
