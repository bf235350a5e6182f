// SPDX-License-Identifier: MIT
// What a backend draws for the draw list (DrawList.h): triangles filled with a sprite, with one run of text
// or with a plain colour, back to front. The window rasterises them; the headless backend only builds them,
// so tests and the bench see the window's work without pixels.
//
// Positions are screen pixels (origin bottom-left, y up); uv runs over the sprite's or the text run's
// picture from its top-left corner (0, 0) to its bottom-right corner (1, 1).
//
//   Image  Simple: one quad over the rectangle (with preserveAspect: the sprite's shape, fitted inside it
//          and centred). Sliced: nine quads, the border at its pixel size (shrunk evenly where the
//          rectangle is smaller than the border), their corners at whole screen pixels. Filled: the part that
//          fillAmount shows, Radial360 as a fan of triangles about the centre. Without a sprite: the same
//          shapes in plain colour.
//   Text   a quad for each run of each line shown (Text.h: lines below the rectangle are cut unless
//          verticalOverflow is Overflow), placed by the alignment. A run's picture is made at the run's
//          size in screen pixels, in the run's colour (its alpha × the graphic's) or else the graphic's.
// Left out: graphics not shown (a Mask's hidden graphic), fully transparent ones, those wholly outside
// their mask, and shapes without area (fillAmount 0, whitespace).
//
// Commands point into the graphics they come from (sprites, texts): they are for the frame they are built
// in. Hash() changes with anything drawn, so a backend can skip a frame that would look the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

struct Vertex {
  Vector2 position;
  Vector2 uv;
};

struct DrawCommand {
  enum class Fill { Color, Sprite, Text };

  Fill fill = Fill::Color;
  std::size_t item = 0;                         // its DrawItem, by index in the draw list
  const ui::Sprite* sprite = nullptr;           // Fill::Sprite
  std::string_view text;                        // Fill::Text: one run of one line
  int pixelSize = 0;                            // Fill::Text: the font size in screen pixels
  ui::FontStyle style = ui::FontStyle::Normal;  // Fill::Text
  Color color;                                  // multiplies the fill
  std::optional<Rect> clip;                     // screen space
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // three a triangle
};

class DrawCommands {
 public:
  // Replaces the commands with those of `items`, using CurrentFontMetrics() for texts as the layout does.
  void Build(const std::vector<ui::DrawItem>& items);

  const std::vector<DrawCommand>& Commands() const { return commands_; }
  std::span<const Vertex> VerticesOf(const DrawCommand& command) const {
    return std::span<const Vertex>(vertices_).subspan(command.firstVertex, command.vertexCount);
  }
  std::uint64_t Hash() const { return hash_; }

 private:
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  std::uint64_t hash_ = 0;
};

}  // namespace engine::render
