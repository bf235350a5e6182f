// SPDX-License-Identifier: MIT
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine::device {
namespace {

std::unique_ptr<Clipboard>& Current() {
  static std::unique_ptr<Clipboard> clipboard = std::make_unique<SystemClipboard>();
  return clipboard;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  // SDL takes a C string: a NUL would cut the text short without a word.
  if (text.find('\0') != std::string_view::npos) {
    LogWarning("Clipboard: a text with a NUL is not copied");
    return false;
  }
  return Put(std::string(text));
}

Clipboard& Clipboard::Current() {
  return *device::Current();
}

void Clipboard::Reset() {
  device::Current() = std::make_unique<SystemClipboard>();
}

void Clipboard::Replace(std::unique_ptr<Clipboard> clipboard) {
  device::Current() = std::move(clipboard);
}

bool SystemClipboard::Put(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    LogWarning(std::string("Clipboard: nothing copied: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::device
