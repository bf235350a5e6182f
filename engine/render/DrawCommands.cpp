// SPDX-License-Identifier: MIT
#include "engine/render/DrawCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Utf8.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::render {
namespace {

using ui::Affine2;
using ui::Image;

// FNV-1a: cheap, and any change of a drawn value changes it in practice.
class Hasher {
 public:
  // Successive calls continue one running hash, so the order of the bytes counts as well as their
  // values.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
    }
  }
  // Hashes the value's raw bytes, so T must be trivially copyable and without padding, whose bytes
  // could differ between equal values.
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  // The length goes in first, so that "ab" then "c" does not feed the same bytes as "a" then "bc".
  void Text(std::string_view text) {
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  std::uint64_t Result() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The part of a picture over a quad: u from the left edge, v from the top edge.
struct UvRect {
  float u0 = 0;
  float v0 = 0;
  float u1 = 1;
  float v1 = 1;
};

// False for a negative or NaN size as well as for zero.
bool HasArea(const Rect& rect) {
  return rect.width > 0 && rect.height > 0;
}

// y grows upwards in these rectangles, while v grows downwards in the picture; the code below
// turns one into the other.
float Top(const Rect& rect) {
  return rect.y + rect.height;
}

enum class Snap { No, Yes };

// Appends to the two vectors it refers to, in the order Begin, shapes, End. A command's vertices
// must form one unbroken run, so the next Begin has to wait for the End before it.
class Builder {
 public:
  Builder(std::vector<DrawCommand>& commands, std::vector<Vertex>& vertices)
      : commands_(commands), vertices_(vertices) {}

  // Keeps its own copy of the command, so a caller can change its one and pass it again, as
  // AddText does for each run.
  void Begin(const DrawCommand& command, const Affine2& toScreen) {
    current_ = command;
    current_.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    toScreen_ = toScreen;
  }
  // Keeps the command when it got any triangles.
  void End() {
    current_.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - current_.firstVertex;
    if (current_.vertexCount > 0) {
      commands_.push_back(current_);
    }
  }

  // `area` in the graphic's own space; its top-left corner shows `uv`'s. Snapped, its corners go to whole
  // pixels: quads that meet then share their edges exactly, where a software rasteriser would otherwise
  // draw a seam pixel twice (a line through a translucent sliced image).
  void Quad(const Rect& area, const UvRect& uv, Snap snap = Snap::No) {
    // Sliced relies on this: a border of zero gives cells without area, which are dropped here.
    if (!HasArea(area)) {
      return;
    }
    const auto at = [&](Vector2 point) {
      const Vector2 screen = toScreen_.Apply(point);
      return snap == Snap::Yes ? Vector2{std::round(screen.x), std::round(screen.y)} : screen;
    };
    const Vertex topLeft{at({area.x, Top(area)}), {uv.u0, uv.v0}};
    const Vertex topRight{at({area.x + area.width, Top(area)}), {uv.u1, uv.v0}};
    const Vertex bottomRight{at({area.x + area.width, area.y}), {uv.u1, uv.v1}};
    const Vertex bottomLeft{at({area.x, area.y}), {uv.u0, uv.v1}};
    // Two triangles that share the diagonal from top left to bottom right, with the shared corners
    // repeated because there are no indices.
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  }
  // A triangle of points in `area` (own space), the picture stretched over `area`.
  void Triangle(const Rect& area, std::array<Vector2, 3> points) {
    for (const Vector2& point : points) {
      // Divides by the size, so `area` must not be empty; AddImage turns empty rectangles away
      // beforehand. A point on the top edge gets v = 0.
      const Vector2 uv{(point.x - area.x) / area.width, (Top(area) - point.y) / area.height};
      vertices_.push_back({toScreen_.Apply(point), uv});
    }
  }

 private:
  std::vector<DrawCommand>& commands_;
  std::vector<Vertex>& vertices_;
  DrawCommand current_;
  Affine2 toScreen_;
};

// The sprite's shape, as large as fits in `rect`, centred.
Rect Fitted(const Rect& rect, const ui::Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || !HasArea(rect)) {
    return rect;
  }
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  Vector2 size = rect.Size();
  // A square sprite in a 200 by 100 rectangle: 2 is more than 1, so the width drops to 100. In 100
  // by 200 the height drops to 100 instead.
  if (size.x / size.y > aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  const Vector2 centre = rect.Center();
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Cuts the picture into three by three cells: corners keep their border size, edges stretch one
// way and the middle both ways. The sprite's width and height must be positive, since the texture
// coordinates are divided by them.
void Sliced(Builder& builder, const Rect& rect, const ui::Sprite& sprite) {
  const ui::SpriteBorder& border = sprite.border;
  const float across = border.left + border.right;
  const float up = border.bottom + border.top;
  // Borders too large for the rectangle shrink in proportion until they meet: 30 and 10 in a width
  // of 20 become 15 and 5, leaving no middle column. The texture coordinates still span the full
  // borders, so the picture's border is squeezed, not cropped.
  const float shrinkX = across > rect.width ? rect.width / across : 1;
  const float shrinkY = up > rect.height ? rect.height / up : 1;
  const std::array<float, 4> xs{rect.x, rect.x + border.left * shrinkX,
                                rect.x + rect.width - border.right * shrinkX, rect.x + rect.width};
  const std::array<float, 4> ys{rect.y, rect.y + border.bottom * shrinkY, Top(rect) - border.top * shrinkY,
                                Top(rect)};
  const auto width = static_cast<float>(sprite.width);
  const auto height = static_cast<float>(sprite.height);
  const std::array<float, 4> us{0, border.left / width, 1 - border.right / width, 1};
  // From the top of the picture, for ys from the bottom of the rectangle.
  const std::array<float, 4> vs{1, 1 - border.bottom / height, border.top / height, 0};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      // Row 0 is the bottom one, and vs falls as ys rises, so vs[row + 1] belongs to the cell's
      // top edge.
      builder.Quad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                   {us[column], vs[row + 1], us[column + 1], vs[row]}, Snap::Yes);
    }
  }
}

// Where the ray from the centre of the unit square at `radians` leaves it.
Vector2 EdgePoint(float radians) {
  // Infinity marks a direction parallel to a pair of sides, which the ray never meets; sine and
  // cosine cannot both be near zero, so the minimum is finite. At an eighth of a turn both
  // distances are about 0.707 and the point is the corner (1, 1).
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const float dx = std::cos(radians);
  const float dy = std::sin(radians);
  const float tx = std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : kNever;
  const float ty = std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : kNever;
  const float t = std::min(tx, ty);
  return {0.5f + dx * t, 0.5f + dy * t};
}

// The sector of `amount` turns from the origin's side, as a fan from the centre through the corners it
// passes. Angles are taken on the rectangle as if it were square, so an eighth reaches a corner.
void Radial(Builder& builder, const Rect& rect, const Image& image, float amount) {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  // Origins 0 to 3: bottom, right, top, left.
  constexpr std::array<float, 4> kOriginAngles{-kTurn / 4, 0, kTurn / 4, kTurn / 2};
  // An origin out of range is taken as the nearest valid one, which keeps the index inside the
  // array.
  const float start = kOriginAngles[static_cast<std::size_t>(std::clamp(image.fillOrigin, 0, 3))];
  // Angles grow counterclockwise with y upwards, so a clockwise fill runs through them backwards.
  const float direction = image.fillClockwise ? -1.f : 1.f;
  const float sweep = amount * kTurn;
  const auto place = [&rect](Vector2 unit) {
    return Vector2{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height};
  };

  // The unit square's corners by how far along the sweep they lie.
  std::array<std::pair<float, Vector2>, 4> corners{{{0, {0, 0}}, {0, {1, 0}}, {0, {1, 1}}, {0, {0, 1}}}};
  for (auto& [along, corner] : corners) {
    const float angle = std::atan2(corner.y - 0.5f, corner.x - 0.5f);
    // The difference can be as low as about one turn below zero, and the two added turns keep
    // fmod's argument positive. Clockwise from the bottom, the lower left corner is at -3/8 turn
    // and the start at -1/4, so it lies 1/8 turn along.
    along = std::fmod((angle - start) * direction + 2 * kTurn, kTurn);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const Vector2 centre = place({0.5f, 0.5f});
  Vector2 previous = place(EdgePoint(start));
  for (const auto& [along, corner] : corners) {
    // Needs the corners sorted, as each triangle begins where the last one ended. A quarter
    // clockwise from the bottom passes only the lower left corner (1/8; the next is at 3/8), then
    // the closing triangle ends in the middle of the left edge. A full turn passes all four
    // corners and closes at the start.
    if (along < sweep) {
      builder.Triangle(rect, {centre, previous, place(corner)});
      previous = place(corner);
    }
  }
  builder.Triangle(rect, {centre, previous, place(EdgePoint(start + direction * sweep))});
}

void Filled(Builder& builder, const Rect& rect, const Image& image) {
  const float amount = std::clamp(image.fillAmount, 0.f, 1.f);
  // Nothing is drawn here, so End drops the command.
  if (amount <= 0) {
    return;
  }
  // Origin 1 fills from the right or the top, other values from the left or the bottom; Radial
  // reads the origin by itself.
  const bool fromFar = image.fillOrigin == 1;
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: {
      const float width = rect.width * amount;
      const float x = fromFar ? rect.x + rect.width - width : rect.x;
      // The picture is uncovered, not squeezed: a quarter from the right shows u from 0.75 to 1.
      builder.Quad({x, rect.y, width, rect.height}, {fromFar ? 1 - amount : 0, 0, fromFar ? 1 : amount, 1});
      break;
    }
    case Image::FillMethod::Vertical: {
      const float height = rect.height * amount;
      const float y = fromFar ? Top(rect) - height : rect.y;
      // With v counted from the top, a quarter filled from the bottom shows v from 0.75 to 1.
      builder.Quad({rect.x, y, rect.width, height}, {0, fromFar ? 0 : 1 - amount, 1, fromFar ? amount : 1});
      break;
    }
    case Image::FillMethod::Radial360:
      Radial(builder, rect, image, amount);
      break;
  }
}

void AddImage(Builder& builder, const ui::DrawItem& item, const Image& image, DrawCommand command) {
  const ui::Sprite* sprite = image.ActiveSprite().get();
  if (sprite != nullptr) {
    command.fill = DrawCommand::Fill::Sprite;
    command.sprite = sprite;
  }
  if (!HasArea(item.rect)) {
    return;
  }
  // A sliced image covers its whole rectangle even when preserveAspect is set.
  const bool fit = sprite != nullptr && image.preserveAspect && image.type != Image::Type::Sliced;
  const Rect rect = fit ? Fitted(item.rect, *sprite) : item.rect;
  builder.Begin(command, item.toScreen);
  switch (image.type) {
    case Image::Type::Simple:
      builder.Quad(rect, {});
      break;
    case Image::Type::Sliced:
      // Without a sprite size there is nothing to divide the borders by, so one plain quad is
      // drawn.
      if (sprite != nullptr && sprite->width > 0 && sprite->height > 0) {
        Sliced(builder, rect, *sprite);
      } else {
        builder.Quad(rect, {});
      }
      break;
    case Image::Type::Filled:
      Filled(builder, rect, image);
      break;
  }
  builder.End();
}

// Adds up advances by whole UTF-8 characters. The loop ends only because each character's length
// is at least one byte.
float RunWidth(std::string_view text, int size, ui::FontStyle style, const ui::FontMetrics& metrics) {
  float width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharLength(text, at);
    width += metrics.Advance(text.substr(at, length), size, style);
    at += length;
  }
  return width;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Makes one command for each run that is not blank, since size, style and colour can change from
// run to run.
void AddText(Builder& builder, const ui::DrawItem& item, const ui::Text& text, DrawCommand command) {
  const ui::TextLayout& layout = text.Layout();
  const Rect& rect = item.rect;
  std::size_t shown = layout.lines.size();
  float blockHeight = layout.height;
  if (text.verticalOverflow == ui::Text::VerticalWrapMode::Truncate) {
    constexpr float kFitTolerance = 1e-3f;
    blockHeight = 0;
    shown = 0;
    // Only whole lines are kept: lines of 20 in a height of 50 show two, with a block of 40. The
    // tolerance saves a last line that rounding makes a hair too tall.
    while (shown < layout.lines.size() &&
           blockHeight + layout.lines[shown].height <= rect.height + kFitTolerance) {
      blockHeight += layout.lines[shown++].height;
    }
  }
  const ui::FontMetrics& metrics = ui::CurrentFontMetrics();
  const Affine2& map = item.toScreen;
  // The root of the area scale gives one factor for both axes: 4 by 1 counts as 2. Rotation leaves
  // it alone, and fabs allows for mirroring.
  const float pixelsPerUnit = std::sqrt(std::fabs(map.a * map.d - map.b * map.c));
  command.fill = DrawCommand::Fill::Text;
  const float alignX = ui::AlignmentOnAxis(text.alignment, ui::Axis::Horizontal);
  const float alignY = ui::AlignmentOnAxis(text.alignment, ui::Axis::Vertical);
  // A factor of 0 puts the block at the top and 1 at the bottom; at 0.5, a block of 40 in a height
  // of 100 starts 30 below the top. A block taller than the rectangle makes the difference
  // negative and sticks out.
  float lineTop = Top(rect) - (rect.height - blockHeight) * alignY;
  for (std::size_t l = 0; l < shown; ++l) {
    const ui::TextLine& line = layout.lines[l];
    const float lineBottom = lineTop - line.height;
    float x = rect.x + (rect.width - line.width) * alignX;
    for (const ui::TextRun& run : line.runs) {
      const int size = run.size.value_or(layout.fontSize);
      const ui::FontStyle style = ui::StyleOf(text.fontStyle, run);
      const float width = RunWidth(run.text, size, style, metrics);
      // A blank run gets no command, but x still moves past it so that the next run keeps its
      // place.
      if (!IsBlank(run.text)) {
        command.text = run.text;
        // Size 16 at a scale of 1.5 asks for 24 pixels; a tiny scale still asks for 1. The quad
        // itself stays in unscaled units, as `map` scales it.
        command.pixelSize =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
        command.style = style;
        // A run's own colour replaces the item's, but its alpha is multiplied by the item's, so
        // fading the item fades coloured runs too.
        command.color = run.color
                            ? Color{run.color->r, run.color->g, run.color->b, run.color->a * item.color.a}
                            : item.color;
        builder.Begin(command, map);
        builder.Quad({x, lineBottom, width, metrics.LineHeight(size)}, {});
        builder.End();
      }
      x += width;
    }
    lineTop = lineBottom;
  }
}

// A sprite counts by its path, not its address, so the hash does not depend on where it was
// loaded. The item's index is left out: the same drawing from other positions in the list hashes
// alike.
void HashCommand(Hasher& hasher, const DrawCommand& command, std::span<const Vertex> vertices) {
  hasher.Value(command.fill);
  hasher.Text(command.sprite != nullptr ? std::string_view(command.sprite->path) : std::string_view());
  hasher.Text(command.text);
  hasher.Value(command.pixelSize);
  hasher.Value(command.style);
  hasher.Value(command.color);
  hasher.Value(command.clip.has_value());
  if (command.clip) {
    hasher.Value(*command.clip);
  }
  hasher.Bytes(vertices.data(), vertices.size_bytes());
}

}  // namespace

// Rebuilds everything from the items, in their order, and then hashes the result. Clearing the
// vectors keeps their memory for the next build, but spans and pointers into the previous commands
// or vertices no longer hold.
void DrawCommands::Build(const std::vector<ui::DrawItem>& items) {
  commands_.clear();
  vertices_.clear();
  Builder builder(commands_, vertices_);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ui::DrawItem& item = items[i];
    if (!item.visible || item.color.a <= 0) {
      continue;
    }
    // An item whose bounds lie outside its clip, or merely touch it, is skipped; one partly inside
    // keeps all its vertices and carries the clip along.
    if (item.clip && !HasArea(ui::Intersection(*item.clip, ui::MapBounds(item.toScreen, item.rect)))) {
      continue;
    }
    DrawCommand command;
    command.item = i;
    command.color = item.color;
    command.clip = item.clip;
    // A graphic that is neither an image nor a text adds no command.
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(builder, item, *image, command);
    } else if (const auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
      AddText(builder, item, *text, command);
    }
  }
  Hasher hasher;
  for (const DrawCommand& command : commands_) {
    HashCommand(hasher, command, VerticesOf(command));
  }
  hash_ = hasher.Result();
}

}  // namespace engine::render
