// SPDX-License-Identifier: MIT
#include "engine/render/PictureHeader.h"

#include <cstddef>
#include <cstdint>

namespace engine::render {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

std::uint32_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return BigEndian16(bytes, at) << 16 | BigEndian16(bytes, at + 2);
}

std::optional<PictureSize> Sized(std::uint32_t width, std::uint32_t height) {
  // Far beyond any limit, but kept inside int so that callers compare plainly.
  constexpr std::uint32_t kLargest = 1u << 30;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
    return std::nullopt;
  }
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> PngSize(std::string_view bytes) {
  // The first chunk is IHDR: length, type, then width and height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  return Sized(BigEndian32(bytes, 16), BigEndian32(bytes, 20));
}

// Start-of-frame markers carry the size: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding).
bool IsStartOfFrame(std::uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> JpegSize(std::string_view bytes) {
  std::size_t at = 2;
  while (at < bytes.size()) {
    if (Byte(bytes, at) != 0xFF) {
      return std::nullopt;
    }
    while (at < bytes.size() && Byte(bytes, at) == 0xFF) {
      ++at;  // fill bytes
    }
    if (at >= bytes.size()) {
      return std::nullopt;
    }
    const std::uint32_t marker = Byte(bytes, at++);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      continue;  // markers without a segment
    }
    if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) {
      return std::nullopt;  // the picture or its end before any frame header
    }
    const std::uint32_t length = BigEndian16(bytes, at);
    if (length < 2) {
      return std::nullopt;
    }
    if (IsStartOfFrame(marker)) {
      // Length, precision, height, width.
      if (length < 7 || at + 7 > bytes.size()) {
        return std::nullopt;
      }
      return Sized(BigEndian16(bytes, at + 5), BigEndian16(bytes, at + 3));
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace

PictureFormat FormatOf(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) {
    return PictureFormat::Png;
  }
  if (bytes.starts_with("\xFF\xD8\xFF")) {
    return PictureFormat::Jpeg;
  }
  return PictureFormat::Unknown;
}

std::optional<PictureSize> HeaderSize(std::string_view bytes) {
  switch (FormatOf(bytes)) {
    case PictureFormat::Png:
      return PngSize(bytes);
    case PictureFormat::Jpeg:
      return JpegSize(bytes);
    case PictureFormat::Unknown:
      break;
  }
  return std::nullopt;
}

}  // namespace engine::render
