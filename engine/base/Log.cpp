// SPDX-License-Identifier: MIT
#include "engine/base/Log.h"

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "engine/base/Redact.h"

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
  static constexpr std::string_view kPrefix[] = {"[info] ", "[notice] ", "[warning] ", "[error] "};
  std::cerr << kPrefix[static_cast<int>(level)] << message << '\n';
}

LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

std::atomic<bool>& Detailed() {
  static std::atomic<bool> detailed = [] {
    const char* choice = std::getenv("LUDO_LOG");
    return choice != nullptr && std::string_view(choice) == "detailed";
  }();
  return detailed;
}

enum class LineBreaks { Keep, Escape };

// A terminal acts on control characters (a line break starts a line that looks like the program's own, an
// escape sequence recolours or moves the cursor): written as \n, \x1b, \u0085 they only show.
std::string EscapeControls(std::string_view text, LineBreaks lineBreaks) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == '\n' && lineBreaks == LineBreaks::Keep) {
      out += '\n';
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 0xf]);
    } else if (c == 0xc2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[at + 1]) <= 0x9f) {
      const auto code = static_cast<unsigned char>(text[++at]);  // U+0080..U+009F, the C1 controls
      out.append("\\u00").append(1, kHex[code >> 4]).append(1, kHex[code & 0xf]);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (level == LogLevel::Info && !Detailed()) {
    return;
  }
  if (const LogSink& sink = Sink()) {
    sink(level, EscapeControls(Redact(message), LineBreaks::Keep));
  }
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

bool SetLogDetailed(bool detailed) {
  return Detailed().exchange(detailed);
}

std::string Excerpt(std::string_view outside) {
  // Redacted before the cut, or a secret cut in two would no longer be known; only the head is read, with
  // room past the cut for a secret (a key, URL-encoded) that starts before it, so a 10 MB text costs no
  // more than a short one.
  constexpr std::size_t kLookAhead = 1024;
  const std::string_view head = outside.substr(0, kExcerptBytes + kLookAhead);
  std::string text = Redact(head);
  bool cut = head.size() < outside.size();
  if (text.size() > kExcerptBytes) {
    std::size_t end = kExcerptBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
      --end;  // not inside a UTF-8 character
    }
    text.resize(end);
    cut = true;
  }
  if (cut) {
    text += "... (" + std::to_string(outside.size()) + " bytes)";
  }
  return EscapeControls(text, LineBreaks::Escape);
}

}  // namespace engine
