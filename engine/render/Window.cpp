// SPDX-License-Identifier: MIT
#include "engine/render/Window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/App.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine::render {
namespace {

// Runs the program's window: Open starts SDL and builds the parts, PumpEvents passes input to the
// event system and the app, and Draw replays the commands gathered by walk_ inside the phone's
// rectangle. UpdateScreenSize derives that rectangle from the renderer's size in pixels, and
// ToScreen and Render both rely on it to convert between SDL's downward y and the screen's upward
// y. A flag and the hash of the last commands drawn let Draw skip a frame that would look the
// same. Colours are clamped before they become bytes, so 0.5 gives 128 and 1.5 gives 255.
Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(const Color& color) {
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

}  // namespace

// The largest centred rectangle of the phone's proportions. A 1080 x 1920 phone in a 1920 x 1080
// window has the ratio 0.5625, so the height is kept, the width becomes 608 and x is 656, which
// leaves bars at the sides. The phone's height must not be zero.
SDL_Rect PhoneRectangle(int width, int height, int phoneWidth, int phoneHeight) {
  const double phone = static_cast<double>(phoneWidth) / phoneHeight;
  SDL_Rect view{0, 0, width, height};
  if (width > height * phone) {
    view.w = static_cast<int>(std::lround(height * phone));
  } else {
    view.h = static_cast<int>(std::lround(width / phone));
  }
  // A window with no height or a very thin one would round to 0; a side of 1 keeps the sizes and
  // the scale derived from them above zero.
  view.w = std::max(view.w, 1);
  view.h = std::max(view.h, 1);
  view.x = (width - view.w) / 2;
  view.y = (height - view.h) / 2;
  return view;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  // Owned from the start, so each early return below runs the destructor, which undoes just the
  // steps that were completed.
  std::unique_ptr<Window> window(new Window());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("window: no display (") + SDL_GetError() + ")");
    return nullptr;
  }
  window->videoStarted_ = true;
  if (TTF_Init() != 0) {
    LogError(std::string("window: no font engine (") + TTF_GetError() + ")");
    return nullptr;
  }
  window->ttfStarted_ = true;
  // Sizes of zero or less become 1, because PhoneRectangle divides by both the height and the
  // ratio.
  window->phoneWidth_ = settings.phoneWidth > 0 ? settings.phoneWidth : 1;
  window->phoneHeight_ = settings.phoneHeight > 0 ? settings.phoneHeight : 1;
  window->window_.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (window->window_ == nullptr) {
    LogError(std::string("window: does not open (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver != nullptr && std::string_view(driver) == "offscreen") {
    LogWarning("window: no display; the window is drawn off screen, where no one sees it");
  }
  window->SetIcon(settings.icon);
  // The best renderer there is; without a GPU SDL draws in software.
  window->renderer_.reset(SDL_CreateRenderer(window->window_.get(), -1, 0));
  if (window->renderer_ == nullptr) {
    LogError(std::string("window: no renderer (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window->renderer_.get(), &info) == 0) {
    LogInfo(std::string("window: open, drawing with ") + info.name);
  }
  SDL_SetRenderDrawBlendMode(window->renderer_.get(), SDL_BLENDMODE_BLEND);
  window->fonts_ = TtfFonts::Open();
  // Missing fonts do not stop the window from opening; it then shows no text. The metrics replaced
  // here are kept so that the destructor can put them back.
  if (window->fonts_ != nullptr) {
    window->previousMetrics_ = ui::SetFontMetrics(window->fonts_);
  }
  window->textures_ = std::make_unique<TextureCache>(window->renderer_.get(), window->fonts_);
  // Needs the window and its renderer, so it comes last; it also requests the first drawing.
  window->UpdateScreenSize();
  return window;
}

Window::~Window() {
  // The order matters: textures go before the renderer they belong to, and the renderer before its
  // window. Fonts are let go before TTF_Quit, since SDL_ttf must still be running when a font is
  // closed.
  textures_.reset();
  renderer_.reset();
  window_.reset();
  if (fonts_ != nullptr) {
    ui::SetFontMetrics(std::move(previousMetrics_));
    fonts_.reset();
  }
  if (ttfStarted_) {
    TTF_Quit();
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// An icon that cannot be found or used leaves the window without one, and Open carries on.
void Window::SetIcon(const std::string& icon) {
  constexpr std::array<std::string_view, 2> kIconExtensions{"png", "svg"};
  const std::optional<std::filesystem::path> file = Resources::Find(icon, kIconExtensions);
  if (!file) {
    LogWarning("window: no icon " + icon);
    return;
  }
  std::optional<PixelBuffer> pixels = LoadPixels(*file);
  if (!pixels || pixels->Empty()) {
    return;
  }
  const auto row = static_cast<std::size_t>(pixels->width) * 4;
  std::vector<std::uint8_t> topDown(row * static_cast<std::size_t>(pixels->height));
  CopyRowsFlipped(pixels->rgba.data(), row, topDown.data(), row, row, pixels->height);
  // This surface does not copy the pixels but points into topDown, so the vector has to outlive
  // it; the surface is freed before the function returns.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), pixels->width, pixels->height, 32,
                                                            static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    LogWarning(std::string("window: the icon cannot be used (") + SDL_GetError() + ")");
    return;
  }
  // SDL copies the pixels.
  SDL_SetWindowIcon(window_.get(), surface);
  SDL_FreeSurface(surface);
}

void Window::UpdateScreenSize() {
  SDL_GetRendererOutputSize(renderer_.get(), &pixelWidth_, &pixelHeight_);
  view_ = PhoneRectangle(pixelWidth_, pixelHeight_, phoneWidth_, phoneHeight_);
  Screen& screen = Screen::Current();
  screen.SetSize(view_.w, view_.h);
  // Real pixels per phone pixel: a rectangle 540 wide for a phone 1080 wide gives 0.5.
  screen.SetPixelScale(static_cast<float>(view_.w) / static_cast<float>(phoneWidth_));
  float dpi = 0;
  // When the display does not report a usable value, the screen keeps the dpi it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    screen.SetDpi(dpi);
  }
  // The rectangle may have moved while the commands and their hash stayed the same, so the hash
  // alone would not bring about a new drawing.
  needsDraw_ = true;
}

Vector2 Window::ToScreen(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  // Mouse positions come in window units, which on a high-density display are larger than pixels:
  // 800 pixels across 400 units give a scale of 2. With view_.x at 100, x = 60 then becomes 60.5 *
  // 2 - 100 = 21, the half aiming at the middle of the unit. Points on the bars are not clamped,
  // so they fall below zero or beyond the screen's size.
  const float scaleX = width > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(width) : 1;
  const float scaleY = height > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(height) : 1;
  // Window coordinates run down from the top; the screen's run up from the bottom of the phone's rectangle.
  return {(static_cast<float>(x) + 0.5f) * scaleX - static_cast<float>(view_.x),
          static_cast<float>(view_.y + view_.h) - (static_cast<float>(y) + 0.5f) * scaleY};
}

// Empties the queue, then returns true. A quit returns false at once and leaves the events behind
// it unread.
bool Window::PumpEvents() {
  ui::EventSystem& events = ui::EventSystem::Current();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          // SDL sends this for a resize by the user and by the program alike.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            needsDraw_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            App::Current().SetPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            App::Current().SetPaused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            App::Current().SetFocused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            App::Current().SetFocused(false);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          events.PointerDown(ToScreen(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        // Movement counts only while the left button is held, so plain hovering sends nothing.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
          events.PointerMove(ToScreen(event.motion.x, event.motion.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          events.PointerUp(ToScreen(event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        // Scrolling needs a place as well as an amount, so the pointer's position is fetched here.
        // The precise values keep the fractions that touchpads report.
        SDL_GetMouseState(&x, &y);
        events.Scroll(ToScreen(x, y), {event.wheel.preciseX, event.wheel.preciseY});
        break;
      }
      case SDL_TEXTINPUT:
        // Typed characters arrive here already composed by the keyboard layout or input method;
        // the key events below handle only editing and navigation.
        events.TypeText(event.text.text);
        break;
      case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK:
            // Holding the key down sends repeats, and without this check one long press would go
            // back several times. Backspace does repeat.
            if (event.key.repeat == 0) {
              Input::Current().PressBack();
            }
            break;
          case SDLK_BACKSPACE:
            events.Backspace();
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            events.Submit();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

void Window::Draw() {
  // The commands are gathered on each call, since their hash is what tells whether the picture
  // changed.
  walk_.Draw();
  if (!needsDraw_ && walk_.Commands().Hash() == presentedHash_) {
    return;
  }
  Render();
  SDL_RenderPresent(renderer_.get());
}

// Draws but does not present: the callers do that, so SaveScreenshot can read the frame in
// between.
void Window::Render() {
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderSetClipRect(renderer, nullptr);
  // Clears the whole window to black, which is what remains visible as the bars.
  SDL_RenderClear(renderer);
  const DrawCommands& commands = walk_.Commands();
  // Screen coordinates run up from the bottom of the phone's rectangle; the renderer's down from the top.
  const auto left = static_cast<float>(view_.x);
  const auto bottom = static_cast<float>(view_.y + view_.h);
  for (const DrawCommand& command : commands.Commands()) {
    SDL_Texture* texture = nullptr;
    if (command.fill == DrawCommand::Fill::Sprite) {
      texture = textures_->Sprite(*command.sprite);
    } else if (command.fill == DrawCommand::Fill::Text) {
      texture = textures_->Text(command.text, command.pixelSize, command.style);
    }
    // Only plain colour is meant to have no texture. A sprite or text without one is skipped,
    // because SDL would otherwise fill its triangles with the bare vertex colour.
    if (texture == nullptr && command.fill != DrawCommand::Fill::Color) {
      continue;
    }
    // Nothing is drawn on the bars.
    SDL_Rect area = view_;
    if (command.clip) {
      const Rect& clip = *command.clip;
      // The left and top edges round down, the right and bottom up, so partly covered pixels stay
      // visible. With left at 0, a clip from 10.4 to 15.6 becomes x = 10 and a width of 6. The top
      // comes from y + height because y is turned over.
      const int x = static_cast<int>(std::floor(left + clip.x));
      const int top = static_cast<int>(std::floor(bottom - (clip.y + clip.height)));
      const SDL_Rect cut{x, top, static_cast<int>(std::ceil(left + clip.x + clip.width)) - x,
                         static_cast<int>(std::ceil(bottom - clip.y)) - top};
      // A clip that is empty or wholly outside the phone's rectangle leaves nothing to draw.
      if (SDL_IntersectRect(&view_, &cut, &area) == SDL_FALSE) {
        continue;
      }
    }
    // Set anew for each command, so one command's clip does not carry over to the next.
    SDL_RenderSetClipRect(renderer, &area);
    const SDL_Color color = ToSdl(command.color);
    // Clearing keeps the capacity, so the vector is not allocated again for each command.
    vertices_.clear();
    for (const Vertex& vertex : commands.VerticesOf(command)) {
      vertices_.push_back(
          {{left + vertex.position.x, bottom - vertex.position.y}, color, {vertex.uv.x, vertex.uv.y}});
    }
    // Without an index list, each three vertices in a row form one triangle, so a command has to
    // bring them in threes.
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  }
  // Comes after the loop, when the textures of this frame carry its number and cannot be swept.
  textures_->EndFrame();
  presentedHash_ = commands.Hash();
  needsDraw_ = false;
  ++presented_;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) {
  // Draws afresh even if nothing changed, since SDL does not promise what the back buffer holds
  // after a present. For the same reason the pixels are read before presenting.
  walk_.Draw();
  Render();
  const std::size_t row = static_cast<std::size_t>(pixelWidth_) * 4;
  std::vector<std::uint8_t> topDown(row * static_cast<std::size_t>(pixelHeight_));
  const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(),
                                        static_cast<int>(row));
  SDL_RenderPresent(renderer_.get());
  if (read != 0) {
    LogWarning(std::string("window: the frame cannot be read (") + SDL_GetError() + ")");
    return false;
  }
  // The picture covers the whole window, bars included. SDL delivers it top row first, so it is
  // turned into a PixelBuffer's order, which SavePng expects and turns back for the file.
  PixelBuffer pixels{pixelWidth_, pixelHeight_, std::vector<std::uint8_t>(topDown.size())};
  CopyRowsFlipped(topDown.data(), row, pixels.rgba.data(), row, row, pixelHeight_);
  return SavePng(pixels, file);
}

}  // namespace engine::render
