// SPDX-License-Identifier: MIT
// ApplicationManager: the shared sprites, the seat colours and the picture scaling.
#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Pictures.h"
#include "engine/storage/SafeFileName.h"

namespace ludo {
namespace {

using engine::render::Pictures;

// Supplies the look of shared interface elements: resource paths for icons, pawns and flags, seat
// colours, pictures put into images, and pictures resized to a fixed height. Both GetImageFromURL
// variants run through FetchImage, which tries a resource sprite, then the network, and afterwards
// hands a decoded picture to KeepJpegCopy. Sprites reach an image through SetSprite, which looks
// the reference up at that moment, so an image destroyed during a download is passed over.
// CachePath must be set before copies are kept; until then they are skipped.
void SetSprite(const engine::Ref<engine::ui::Image>& image, engine::ui::SpriteRef sprite) {
  if (engine::ui::Image* alive = image.Get()) {
    alive->sprite = std::move(sprite);
  }
}

void ShowNotFound(const engine::Ref<engine::ui::Image>& image) {
  SetSprite(image, Pictures::Current().LoadSprite(ApplicationManager::kPictureNotFound));
}

// A copy the program never reads back: a failure is only logged.
void KeepJpegCopy(const engine::render::PixelBuffer& pixels, std::string_view address) {
  // With an empty CachePath the name below would be a relative path, and the copy would land in
  // the current folder.
  if (ApplicationManager::CachePath.empty()) {
    return;
  }
  const std::optional<std::string> jpeg = Pictures::Current().EncodeJpeg(pixels);
  if (!jpeg) {
    return;
  }
  // The name comes from the address's last part, so two addresses that end alike share one file
  // and the later copy replaces the earlier.
  const std::string file =
      ApplicationManager::CachePath + engine::storage::SafeFileName(ApplicationManager::GetFileName(address));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(jpeg->data(), static_cast<std::streamsize>(jpeg->size()));
  // A failed open leaves the stream in an error state in which write does nothing, so this one
  // test covers both opening and writing.
  if (!out) {
    engine::LogWarning("Cannot keep the picture copy " + file);
  }
}

// Both variants; `OnDownload` empty for the plain one.
engine::Routine FetchImage(std::string path, engine::Ref<engine::ui::Image> image,
                           std::function<void()> OnDownload) {
  // Read once at the start: whether a callback was passed is what tells the two variants apart
  // from here on.
  const bool reports = static_cast<bool>(OnDownload);
  // The path is tried as a resource first, so a bundled picture needs no request and gets no JPEG
  // copy.
  if (engine::ui::SpriteRef sprite = Pictures::Current().LoadSprite(path)) {
    SetSprite(image, std::move(sprite));
  } else if (Quillet::Extensions::IsNullOrEmpty(path)) {
    if (reports) {
      ShowNotFound(image);
    }
  } else {
    engine::net::HttpRequest request;
    request.url = path;
    // The routine is suspended here. Path, image and callback are by-value parameters, so they
    // live in the coroutine's frame and stay usable after the wait.
    const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
    // Declared outside the branches because the copy step at the end needs it; it stays empty when
    // the fetch or the decoding fails.
    std::optional<engine::render::PixelBuffer> pixels;
    if (!response.Ok()) {
      // The size test stands before Decode in the condition, so an oversized body is refused
      // without being decoded.
      engine::LogWarning("WWW ERROR " + response.error);
    } else if (response.body.size() > Pictures::kMaximumPictureBytes ||
               !(pixels = Pictures::Current().Decode(response.body))) {
      engine::LogWarning("Not a picture: " + path);
      ShowNotFound(image);
    } else if (engine::ui::SpriteRef sprite = Pictures::Current().MakeSprite(*pixels)) {
      SetSprite(image, std::move(sprite));
    } else {
      ShowNotFound(image);
    }
    // Called before the JPEG copy, so the caller does not wait for encoding and disk writing.
    if (reports) {
      OnDownload();
    }
    if (pixels) {
      KeepJpegCopy(*pixels, path);
    }
    // Leaves before the shared call below, which serves the two branches without a download;
    // falling through would call OnDownload twice.
    co_return;
  }
  if (reports) {
    OnDownload();
  }
}

}  // namespace

std::string ApplicationManager::GetNetworkIcon() {
  return std::string(Constant::ICON_NETWORK);
}

std::string ApplicationManager::GetOopsIcon() {
  return std::string(Constant::ICON_OOPS);
}

std::string ApplicationManager::GetServerDisconnectIcon() {
  return std::string(Constant::ICON_DISCONNECT_SERVER);
}

std::string ApplicationManager::GetArrowIcon() {
  return std::string(Constant::ICON_ARROW);
}

std::string ApplicationManager::GetStarIcon() {
  return std::string(Constant::ICON_STAR);
}

std::string ApplicationManager::GetHandIcon(bool IsLeft) {
  return std::string(IsLeft ? Constant::HAND_ICON_LEFT : Constant::HAND_ICON_RIGHT);
}

std::string ApplicationManager::GetToggleIcon(bool status) {
  return std::string(status ? Constant::ICON_CHECK_BOX : Constant::ICON_UNCHECK_BOX);
}

std::string ApplicationManager::GetRadioIcon(bool status) {
  return std::string(status ? Constant::ICON_RADION_ON : Constant::ICON_RADION_OFF);
}

// The rank is appended as it is, without a range check: rank 2 gives the path prefix followed by
// "2".
std::string ApplicationManager::GetWinnerRank(int rank) {
  return std::string(Constant::WINNER_RANK_PATH) + std::to_string(rank);
}

std::string ApplicationManager::GetPawnSprite(PinColor color) {
  switch (color) {
    case PinColor::red:
      return std::string(Constant::PAWN_RED);
    case PinColor::green:
      return std::string(Constant::PAWN_GREEN);
    case PinColor::yellow:
      return std::string(Constant::PAWN_YELLOW);
    case PinColor::blue:
      return std::string(Constant::PAWN_BLUE);
  }
  // Reached by a value that is none of the four, such as an integer cast to PinColor. With no
  // default label, compilers that check enum switches can report a colour added later.
  return {};
}

std::string ApplicationManager::GetDefaultImage(std::string_view ImageName) {
  return std::string(ImageName);
}

std::string ApplicationManager::GetCountryFlag(std::string_view defaultImageName) {
  if (defaultImageName.empty()) {
    return std::string(Constant::PATH_COUNTRY_FLAGS) + std::string(Constant::ICON_DEFAULT_FLAG_IMAGE);
  }
  // Must come before the cut at the first dot, which would shorten a web address to the part
  // before its host's first dot.
  if (defaultImageName.starts_with("http")) {
    return std::string(defaultImageName);
  }
  return std::string(Constant::PATH_COUNTRY_FLAGS) +
         std::string(defaultImageName.substr(0, defaultImageName.find('.')));
}

engine::Color ApplicationManager::GetColor(PinColor color) {
  std::string_view code;
  switch (color) {
    case PinColor::red:
      code = BoardColor::RED;
      break;
    case PinColor::green:
      code = BoardColor::GREEN;
      break;
    case PinColor::yellow:
      code = BoardColor::YELLOW;
      break;
    case PinColor::blue:
      code = BoardColor::BLUE;
      break;
  }
  // A code that does not parse gives the clear colour instead of dereferencing an empty optional.
  return engine::Color::FromHtml(code).value_or(engine::Color::Clear());
}

engine::ui::SpriteRef ApplicationManager::GetSpriteFromTexture(engine::render::PixelBuffer texture) {
  return Pictures::Current().MakeSprite(std::move(texture));
}

engine::Routine ApplicationManager::GetImageFromURL(std::string defaultImagePath,
                                                    engine::Ref<engine::ui::Image> image) {
  return FetchImage(std::move(defaultImagePath), std::move(image), nullptr);
}

engine::Routine ApplicationManager::GetImageFromURL(std::string defaultImagePath,
                                                    engine::Ref<engine::ui::Image> image,
                                                    std::function<void()> OnDownload) {
  if (!OnDownload) {
    // FetchImage takes an empty callback for the plain variant. The do-nothing callable keeps this
    // overload's behaviour, so a blank path still shows kPictureNotFound.
    OnDownload = [] {};
  }
  return FetchImage(std::move(defaultImagePath), std::move(image), std::move(OnDownload));
}

std::optional<engine::render::PixelBuffer> ApplicationManager::ScaleTexture(
    const engine::render::PixelBuffer& texture) {
  // Has to precede the division by the picture's height below.
  if (texture.Empty()) {
    engine::LogWarning("ScaleTexture: the picture has no pixels");
    return std::nullopt;
  }
  // The cast keeps the division out of integers, where 480 / 1080 would be 0. A 1920 x 1080 source
  // gives 853.33, floored to 853.
  const double width = std::floor(static_cast<double>(kScaledHeight) / texture.height * texture.width);
  // Tested while still a double, since converting a value too large for int is undefined. A source
  // 1 wide and 1000 high gives 0 and is refused, as is one more than about 17 times wider than
  // high.
  if (width < 1 || width > kMaximumScaledWidth) {
    engine::LogWarning("ScaleTexture: a picture of " + std::to_string(texture.width) + " x " +
                       std::to_string(texture.height) + " cannot be scaled to " +
                       std::to_string(kScaledHeight) + " pixels high");
    return std::nullopt;
  }
  engine::render::PixelBuffer scaled{static_cast<int>(width), kScaledHeight, {}};
  const std::size_t count = static_cast<std::size_t>(scaled.width) * kScaledHeight;
  // Four values per pixel: 853 x 480 is 409,440 pixels and 1,637,760 values.
  scaled.rgba.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    // The running index is split into column and row: at width 853, index 1000 is x 147, y 1. Both
    // are floats so that the divisions below give fractions, which start at 0 and stay below 1.
    const auto x = static_cast<float>(i % static_cast<std::size_t>(scaled.width));
    const auto y = static_cast<float>(i / static_cast<std::size_t>(scaled.width));
    const auto pixel = texture.SampleBilinear(x / static_cast<float>(scaled.width), y / kScaledHeight);
    std::copy(pixel.begin(), pixel.end(), scaled.rgba.begin() + static_cast<std::ptrdiff_t>(i * 4));
  }
  return scaled;
}

}  // namespace ludo
