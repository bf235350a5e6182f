// SPDX-License-Identifier: MIT
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstddef>

namespace engine::ui {
namespace {

// The parse runs in three passes: Tokenize cuts the text into plain stretches and well-formed
// tags, PairTags marks the tags that match up, and ParseRichText replays the tokens, turning
// paired tags into style changes and appending the rest as text. The tokens hold views into the
// caller's text, so that text must stay alive until the parse returns; the finished runs own their
// characters. Nothing is reported as an error: whatever fails a check falls back to being text.
constexpr int kLargestSize = 300;
// Longer than any tag this parser knows ("<color=\"#RRGGBBAA\">"), so a text full of '<' scans in one pass.
constexpr std::size_t kLongestTag = 32;

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
  enum class Type { Text, Open, Close };

  Type type = Type::Text;
  std::string_view raw;
  TagKind kind = TagKind::Bold;
  std::optional<Color> color;
  int size = 0;
  // Paired with its opening or closing tag; an unpaired tag is written out as text.
  bool paired = false;
};

std::optional<TagKind> KindNamed(std::string_view name) {
  if (name == "b") {
    return TagKind::Bold;
  }
  if (name == "i") {
    return TagKind::Italic;
  }
  if (name == "color") {
    return TagKind::Color;
  }
  if (name == "size") {
    return TagKind::Size;
  }
  return std::nullopt;
}

// The whole value must be one number in range: "12px" stops at the 'p' and is refused, as are
// "301", "0" and a number too large for an int.
std::optional<int> SizeValue(std::string_view value) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (error != std::errc() || end != value.data() + value.size() || size < 1 || size > kLargestSize) {
    return std::nullopt;
  }
  return size;
}

// `raw` runs from '<' to '>'.
std::optional<Token> ParseTag(std::string_view raw) {
  Token token;
  token.raw = raw;
  // The raw tag has at least two characters, because the search for '>' starts after the '<'. "<>"
  // therefore gives an empty inner part, which names no kind.
  std::string_view inner = raw.substr(1, raw.size() - 2);
  if (inner.starts_with('/')) {
    const std::optional<TagKind> kind = KindNamed(inner.substr(1));
    if (!kind) {
      return std::nullopt;
    }
    token.type = Token::Type::Close;
    token.kind = *kind;
    return token;
  }
  const std::size_t equals = inner.find('=');
  // Without an '=' the position is npos and the whole inner part is taken as the name.
  const std::optional<TagKind> kind = KindNamed(inner.substr(0, equals));
  if (!kind) {
    return std::nullopt;
  }
  token.type = Token::Type::Open;
  token.kind = *kind;
  const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
  // Refuses both mismatches: a value where none belongs ("<b=1>") and a missing one ("<color>").
  if (takesValue != (equals != std::string_view::npos)) {
    return std::nullopt;
  }
  if (!takesValue) {
    return token;
  }
  std::string_view value = inner.substr(equals + 1);
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (*kind == TagKind::Color) {
    token.color = Color::FromHtml(value);
    return token.color ? std::optional<Token>(token) : std::nullopt;
  }
  const std::optional<int> size = SizeValue(value);
  if (!size) {
    return std::nullopt;
  }
  token.size = *size;
  return token;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t textStart = 0;
  const auto flushText = [&](std::size_t end) {
    if (end > textStart) {
      Token token;
      token.raw = text.substr(textStart, end - textStart);
      tokens.push_back(token);
    }
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '<') {
      continue;
    }
    // The view ends 32 characters after the '<', so each '<' costs a bounded search even if no '>'
    // follows.
    const std::size_t close = text.substr(0, at + kLongestTag).find('>', at + 1);
    if (close == std::string_view::npos) {
      continue;
    }
    // A '<' that does not start a tag is text, and the scan goes on right after it.
    if (std::optional<Token> tag = ParseTag(text.substr(at, close - at + 1))) {
      flushText(at);
      tokens.push_back(*tag);
      // The loop's own step then moves past the '>'. In "a<b>c" the tag spans 1 to 3: "a" is
      // flushed, and the next text starts at 4.
      at = close;
      textStart = close + 1;
    }
  }
  flushText(text.size());
  return tokens;
}

void PairTags(std::vector<Token>& tokens) {
  // The pointers stay valid because the token vector does not grow during this loop.
  std::vector<Token*> open;
  for (Token& token : tokens) {
    if (token.type == Token::Type::Open) {
      open.push_back(&token);
    } else if (token.type == Token::Type::Close && !open.empty() && open.back()->kind == token.kind) {
      // Only the innermost open tag can be closed, and a wrong closing tag leaves the stack alone.
      // In "<b><i>x</b></i>" the </b> meets the open <i> and stays text, then </i> pairs with <i>,
      // and <b> is never paired. The result is a plain "<b>" followed by "x</b>" in italics.
      open.back()->paired = true;
      token.paired = true;
      open.pop_back();
    }
  }
}

void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
  if (text.empty()) {
    return;
  }
  if (runs.empty() || !runs.back().SameStyle(style)) {
    runs.push_back(style);
    runs.back().text.clear();
  }
  runs.back().text += text;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<Token> tokens = Tokenize(text);
  PairTags(tokens);
  std::vector<TextRun> runs;
  // The style outside each open tag, so a close restores it at once (paired tags nest).
  std::vector<TextRun> outer;
  TextRun style;
  for (const Token& token : tokens) {
    if (!token.paired) {
      Append(runs, style, token.raw);
      continue;
    }
    if (token.type == Token::Type::Close) {
      // The stack cannot be empty here: a paired closing tag comes after its opening tag, which
      // pushed an entry, and unpaired tags push nothing.
      style = std::move(outer.back());
      outer.pop_back();
      continue;
    }
    outer.push_back(style);
    style.bold = style.bold || token.kind == TagKind::Bold;
    style.italic = style.italic || token.kind == TagKind::Italic;
    if (token.kind == TagKind::Color) {
      style.color = token.color;
    }
    if (token.kind == TagKind::Size) {
      style.size = token.size;
    }
  }
  return runs;
}

std::string PlainTextOf(const std::vector<TextRun>& runs) {
  std::string plain;
  for (const TextRun& run : runs) {
    plain += run.text;
  }
  return plain;
}

}  // namespace engine::ui
