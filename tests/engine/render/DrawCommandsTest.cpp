// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawCommands.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::render {
namespace {

using ui::Image;
using ui::RectTransform;
using ui::Text;

// Drawn through the harness's headless backend, one frame at a time.
class DrawCommandsTest : public ::testing::Test, public ui::UiTestScene {
 protected:
  // Base classes are constructed before members, so the scene is ready when this initializer adds
  // the canvas.
  RectTransform& root = AddCanvas("Canvas");

  // A frame has to run before changes to the scene show in the commands. The result refers to the
  // harness's last draw, so the tests finish reading it before they call Draw again.
  const DrawCommands& Draw() {
    harness.Frames(1);
    return harness.LastDrawCommands();
  }
  // The item is an index into the harness's last draw, so the command must come from the latest
  // frame.
  std::string NameOf(const DrawCommand& command) {
    return harness.LastDraw()[command.item].graphic->Owner().Name();
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const DrawCommand& command : Draw().Commands()) {
      names.push_back(NameOf(command));
    }
    return names;
  }
  // The screen rectangle the command's vertices span.
  static Rect Bounds(const DrawCommands& commands, const DrawCommand& command) {
    // The limits start inside out, so the first vertex replaces both. A command without vertices
    // would give a width and height of about -2e9, which matches no expected rectangle.
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    for (const Vertex& vertex : commands.VerticesOf(command)) {
      low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
      high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
  // Takes the vertices three at a time as separate triangles and adds half the cross product of
  // two sides. The absolute value makes the winding irrelevant; triangles that overlap would count
  // twice.
  static float Area(const DrawCommands& commands, const DrawCommand& command) {
    const std::span<const Vertex> vertices = commands.VerticesOf(command);
    float area = 0;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
      const Vector2 a = vertices[i].position;
      const Vector2 b = vertices[i + 1].position;
      const Vector2 c = vertices[i + 2].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
  }
  // Every call makes a new object, so tests can tell sprites apart by pointer even though the path
  // is the same.
  static ui::SpriteRef SpriteOfSize(int width, int height, ui::SpriteBorder border = {}) {
    return std::make_shared<const ui::Sprite>(ui::Sprite{"Test/sprite", width, height, border});
  }
};

using Names = std::vector<std::string>;

TEST_F(DrawCommandsTest, KeepsTheDrawOrderAndLeavesOutWhatShowsNothing) {
  // Added before the other images, yet expected last: the order of the canvases outranks the order
  // in which images are made.
  AddImage(AddCanvas("Above", 1), "OnTop", {0, 0, 10, 10});
  AddImage(root, "Back", {0, 0, 10, 10});
  AddImage(root, "Clear", {0, 0, 10, 10}).color.a = 0;
  RectTransform& faded = CreateUiObject("Faded", root);
  // The image below keeps its own colour; it is the group's zero alpha that has to hide it.
  faded.Owner().AddComponent<ui::CanvasGroup>().alpha = 0;
  AddImage(faded, "UnderFadedGroup", {0, 0, 10, 10});
  Image& mask = AddImage(root, "Mask", {100, 100, 50, 50});
  // The mask's own picture is not shown, but it still cuts its children.
  mask.Owner().AddComponent<ui::Mask>().showMaskGraphic = false;
  AddImage(mask.Transform(), "InsideMask", {10, 10, 10, 10});
  // Starts at x = 100 + 60 = 160 on the screen, past the mask's right edge at 150. InsideMask
  // covers 110 to 120 and stays.
  AddImage(mask.Transform(), "OutsideMask", {60, 0, 10, 10});
  // No width, so there is no area to draw.
  AddImage(root, "Empty", {0, 0, 0, 10});
  AddImage(root, "Front", {0, 0, 10, 10});
  EXPECT_EQ(DrawnNames(), (Names{"Back", "InsideMask", "Front", "OnTop"}));
}

TEST_F(DrawCommandsTest, CarriesColourAlphaAndClip) {
  RectTransform& panel = UiTestScene::Place(CreateUiObject("Panel", root), {0, 0, 1000, 2000});
  // The group's alpha multiplies that of the graphics below it: 0.8 x 0.5 gives the 0.4 expected
  // further down.
  panel.Owner().AddComponent<ui::CanvasGroup>().alpha = 0.5f;
  Image& clipper = AddImage(panel, "Clipper", {100, 200, 300, 400});
  clipper.Owner().AddComponent<ui::RectMask2D>();
  Image& image = AddImage(clipper.Transform(), "Image", {0, 0, 50, 50});
  image.color = {1, 0.5f, 0.25f, 0.8f};

  const DrawCommands& commands = Draw();
  ASSERT_EQ(commands.Commands().size(), 2u);
  // Parents are drawn before their children, so command 0 is the clipper and command 1 the image.
  const DrawCommand& drawn = commands.Commands()[1];
  EXPECT_EQ(drawn.fill, DrawCommand::Fill::Color);
  EXPECT_EQ(drawn.color, (Color{1, 0.5f, 0.25f, 0.4f}));
  // The clip is the clipper's rectangle on the screen, not the smaller one of the image.
  EXPECT_EQ(drawn.clip, (Rect{100, 200, 300, 400}));
  // A RectMask2D clips what is below it, not the graphic on its own object.
  EXPECT_FALSE(commands.Commands()[0].clip.has_value());
}

TEST_F(DrawCommandsTest, SimpleImageIsOneQuadOverItsRectangle) {
  Image& image = AddImage(root, "Image", {100, 200, 50, 40});
  image.sprite = SpriteOfSize(10, 10);
  const DrawCommands& commands = Draw();
  ASSERT_EQ(commands.Commands().size(), 1u);
  const DrawCommand& quad = commands.Commands()[0];
  EXPECT_EQ(quad.fill, DrawCommand::Fill::Sprite);
  // The command holds a plain pointer to the sprite, so identity is compared, not content.
  EXPECT_EQ(quad.sprite, image.sprite.get());
  ASSERT_EQ(quad.vertexCount, 6u);
  EXPECT_EQ(Bounds(commands, quad), (Rect{100, 200, 50, 40}));
  // The picture's top-left corner at the rectangle's top-left.
  const Vertex& topLeft = commands.VerticesOf(quad)[0];
  // Screen y points up, so the top edge is 200 + 40 = 240, while v runs down the picture from 0 at
  // its top. A mix-up of the two would draw pictures upside down.
  EXPECT_EQ(topLeft.position, (Vector2{100, 240}));
  EXPECT_EQ(topLeft.uv, (Vector2{0, 0}));
  const Vertex& bottomRight = commands.VerticesOf(quad)[2];
  EXPECT_EQ(bottomRight.position, (Vector2{150, 200}));
  EXPECT_EQ(bottomRight.uv, (Vector2{1, 1}));
}

// The scale is the smaller of 100 / 100 and 100 / 50, so the sprite stays 100 x 50. The 50 units
// of height left over are split evenly, which puts the bottom at y = 25.
TEST_F(DrawCommandsTest, PreserveAspectFitsTheSpriteInsideAndCentres) {
  Image& image = AddImage(root, "Image", {0, 0, 100, 100});
  image.sprite = SpriteOfSize(100, 50);
  image.preserveAspect = true;
  const DrawCommands& commands = Draw();
  EXPECT_EQ(Bounds(commands, commands.Commands()[0]), (Rect{0, 25, 100, 50}));
}

TEST_F(DrawCommandsTest, AnOverrideSpriteIsDrawnAndFittedUntilItIsCleared) {
  Image& image = AddImage(root, "Image", {0, 0, 100, 100});
  image.sprite = SpriteOfSize(100, 50);
  image.preserveAspect = true;
  image.overrideSprite = SpriteOfSize(50, 100);
  const DrawCommands& over = Draw();
  EXPECT_EQ(over.Commands()[0].sprite, image.overrideSprite.get());
  // Fitted by the override's shape: 50 x 100 at scale 1, with (100 - 50) / 2 = 25 left free on
  // either side. The sprite below it would have given {0, 25, 100, 50}.
  EXPECT_EQ(Bounds(over, over.Commands()[0]), (Rect{25, 0, 50, 100}));
  // Layout has to follow the sprite that is shown: 50 wide with the override, 100 again once it is
  // cleared.
  EXPECT_EQ(image.PreferredSize(ui::Axis::Horizontal), 50);

  image.overrideSprite = nullptr;
  const DrawCommands& own = Draw();
  EXPECT_EQ(own.Commands()[0].sprite, image.sprite.get());
  EXPECT_EQ(image.PreferredSize(ui::Axis::Horizontal), 100);
}

TEST_F(DrawCommandsTest, TurnedAndScaledRectanglesMapTheirCorners) {
  Image& image = AddImage(root, "Image", {100, 100, 40, 20});
  RectTransform& rect = image.Transform();
  rect.pivot = {0.5f, 0.5f};
  // With the pivot in the middle, the position names the centre: 100 + 40 / 2 = 120 and 100 + 20 /
  // 2 = 110. Turning and scaling then leave that point where it is.
  rect.anchoredPosition = {120, 110};
  rect.localEulerAngles = {0, 0, 90};
  rect.localScale = {2, 2, 1};
  const DrawCommands& commands = Draw();
  // 40 x 20 doubled and turned a quarter: 40 wide, 80 tall about the same centre.
  EXPECT_EQ(Bounds(commands, commands.Commands()[0]), (Rect{100, 70, 40, 80}));
}

// Sliced images come as a grid of cells, each a quad of six vertices, starting at the bottom left.
// Corners keep the border's size while the cells between them stretch.
TEST_F(DrawCommandsTest, SlicedKeepsTheBorderAndStretchesTheMiddle) {
  Image& image = AddImage(root, "Image", {0, 0, 200, 100});
  image.sprite = SpriteOfSize(96, 96, {32, 32, 32, 32});
  image.type = Image::Type::Sliced;
  const DrawCommands& commands = Draw();
  const DrawCommand& sliced = commands.Commands()[0];
  ASSERT_EQ(sliced.vertexCount, 9u * 6u);
  const std::span<const Vertex> vertices = commands.VerticesOf(sliced);
  // The first cell is the bottom-left corner: 32 x 32 on the screen, the picture's lower-left third.
  EXPECT_EQ(vertices[0].position, (Vector2{0, 32}));
  // Vertex 2 of a quad is its bottom-right corner, here one border width from the left.
  EXPECT_EQ(vertices[2].position, (Vector2{32, 0}));
  // v runs down from the top, so the upper edge of the bottom border lies at 1 - 32 / 96 = 2/3.
  EXPECT_NEAR(vertices[0].uv.y, 2.f / 3, 1e-6);
  EXPECT_NEAR(vertices[2].uv.x, 1.f / 3, 1e-6);
  EXPECT_EQ(Bounds(commands, sliced), (Rect{0, 0, 200, 100}));

  // Smaller than the border: the border shrinks evenly and the middle row and column vanish.
  image.Transform().sizeDelta = {40, 40};
  // Two borders of 32 need 64 but only 40 are there, so each is scaled by 40 / 64 to 20. Nothing
  // remains between them, which leaves 2 x 2 corner cells.
  const DrawCommands& small = Draw();
  const std::span<const Vertex> shrunk = small.VerticesOf(small.Commands()[0]);
  ASSERT_EQ(shrunk.size(), 4u * 6u);
  EXPECT_EQ(shrunk[2].position, (Vector2{20, 0}));
}

// A fill crops the picture instead of squeezing it, so the texture coordinates must move with the
// visible part. Origin 0 is left or bottom, 1 is right or top. A quarter from the right starts at
// x = 75 with u = 0.75; a quarter from the bottom has its top edge at y = 10, where v = 1 - 0.25 =
// 0.75.
TEST_F(DrawCommandsTest, LinearFillsShowTheirPartFromTheOrigin) {
  const struct {
    Image::FillMethod method;
    int origin;
    Rect bounds;
    Vector2 topLeftUv;
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, {0, 0, 25, 40}, {0, 0}},
      {Image::FillMethod::Horizontal, 1, {75, 0, 25, 40}, {0.75f, 0}},
      {Image::FillMethod::Vertical, 0, {0, 0, 100, 10}, {0, 0.75f}},
      {Image::FillMethod::Vertical, 1, {0, 30, 100, 10}, {0, 0}},
  };
  Image& image = AddImage(root, "Image", {0, 0, 100, 40});
  image.sprite = SpriteOfSize(10, 10);
  image.type = Image::Type::Filled;
  image.fillAmount = 0.25f;
  for (const auto& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    const DrawCommands& commands = Draw();
    ASSERT_EQ(commands.Commands().size(), 1u);
    EXPECT_EQ(Bounds(commands, commands.Commands()[0]), c.bounds) << c.origin;
    EXPECT_EQ(commands.VerticesOf(commands.Commands()[0])[0].uv, c.topLeftUv) << c.origin;
  }
  // An amount of zero leaves out the command altogether, not just its vertices.
  image.fillAmount = 0;
  EXPECT_TRUE(Draw().Commands().empty());
}

// Origins 0 to 3 are bottom, right, top and left. Half a turn clockwise from the top covers the
// right half; from the right it covers the lower half. An eighth from the bottom is the triangle
// between the centre, the middle of the bottom edge and the lower-left corner: 50 x 50 / 2 = 1250,
// an eighth of 10000.
TEST_F(DrawCommandsTest, RadialFillCoversItsShareTurningFromTheOrigin) {
  const struct {
    float amount;
    int origin;
    bool clockwise;
    Rect bounds;  // of the filled part, in a 100 x 100 rectangle at the origin
  } cases[] = {
      // From the bottom, clockwise: to the left first (y points up).
      {0.25f, 0, true, {0, 0, 50, 50}},  {0.25f, 0, false, {50, 0, 50, 50}},
      {0.125f, 0, true, {0, 0, 50, 50}}, {0.5f, 2, true, {50, 0, 50, 100}},
      {0.5f, 1, true, {0, 0, 100, 50}},  {0.75f, 3, false, {0, 0, 100, 100}},
      {1, 0, true, {0, 0, 100, 100}},
  };
  Image& image = AddImage(root, "Image", {0, 0, 100, 100});
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  for (const auto& c : cases) {
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    const DrawCommands& commands = Draw();
    ASSERT_EQ(commands.Commands().size(), 1u);
    const DrawCommand& fan = commands.Commands()[0];
    // All the amounts are multiples of an eighth, so the fan ends at a corner or the middle of a
    // side and its bounds are round numbers.
    const Rect bounds = Bounds(commands, fan);
    EXPECT_NEAR(bounds.x, c.bounds.x, 1e-3) << c.amount << " from " << c.origin;
    EXPECT_NEAR(bounds.y, c.bounds.y, 1e-3) << c.amount << " from " << c.origin;
    EXPECT_NEAR(bounds.width, c.bounds.width, 1e-3) << c.amount << " from " << c.origin;
    EXPECT_NEAR(bounds.height, c.bounds.height, 1e-3) << c.amount << " from " << c.origin;
    // On a square every eighth of a turn is an eighth of the area.
    EXPECT_NEAR(Area(commands, fan), 10000 * c.amount, 1e-1) << c.amount << " from " << c.origin;
  }
}

TEST_F(DrawCommandsTest, TextDrawsARunAtATimeInItsStyleAndPlace) {
  // Headless metrics: a character is 0.55 x the size wide, a line 1.2 x the size tall.
  RectTransform& rect = CreateUiObject("Label", root);
  UiTestScene::Place(rect, {100, 100, 200, 100});
  Text& text = rect.Owner().AddComponent<Text>();
  // The tags split the line into two runs and are not drawn themselves.
  text.text = "ab <color=#ff0000><b>cd</b></color>";
  text.fontSize = 20;
  text.color = {0, 0, 1, 0.5f};

  const DrawCommands& commands = Draw();
  ASSERT_EQ(commands.Commands().size(), 2u);
  const DrawCommand& plain = commands.Commands()[0];
  const DrawCommand& styled = commands.Commands()[1];
  EXPECT_EQ(plain.fill, DrawCommand::Fill::Text);
  EXPECT_EQ(plain.text, "ab ");
  EXPECT_EQ(plain.pixelSize, 20);
  EXPECT_EQ(plain.style, ui::FontStyle::Normal);
  EXPECT_EQ(plain.color, (Color{0, 0, 1, 0.5f}));
  // Three characters of 0.55 x 20 = 11 make 33. The line is 24 tall and hangs from the top edge at
  // 200, so its bottom is at 176.
  EXPECT_EQ(Bounds(commands, plain), (Rect{100, 176, 33, 24}));
  EXPECT_EQ(styled.text, "cd");
  EXPECT_EQ(styled.style, ui::FontStyle::Bold);
  // The tag replaces red, green and blue, but the alpha of 0.5 still comes from the text's own
  // colour.
  EXPECT_EQ(styled.color, (Color{1, 0, 0, 0.5f}));
  // Starts where the first run ended, at 100 + 33, and is 2 x 11 wide.
  EXPECT_EQ(Bounds(commands, styled), (Rect{133, 176, 22, 24}));

  // Centred: the line's width without its trailing space, and the block in the middle.
  text.alignment = ui::TextAnchor::MiddleCenter;
  const DrawCommands& centred = Draw();
  // The two runs are centred as one line of five characters, 55 wide; the space between them
  // counts. Upwards, (100 - 24) / 2 = 38 is left below the line.
  EXPECT_EQ(Bounds(centred, centred.Commands()[0]).Min(), (Vector2{100 + (200 - 55) / 2.f, 100 + 38}));
}

TEST_F(DrawCommandsTest, TextLinesBelowTheRectangleAreCutUnlessItOverflows) {
  RectTransform& rect = CreateUiObject("Label", root);
  UiTestScene::Place(rect, {0, 0, 200, 50});
  Text& text = rect.Owner().AddComponent<Text>();
  text.text = "one\ntwo\nthree";
  text.fontSize = 20;  // lines of 24
  // Draws a new frame on each call, so the change of overflow between the two checks takes effect.
  const auto drawnTexts = [this] {
    std::vector<std::string> texts;
    for (const DrawCommand& command : Draw().Commands()) {
      texts.emplace_back(command.text);
    }
    return texts;
  };
  // Two lines take 48 of the 50 units; a third would need 72.
  EXPECT_EQ(drawnTexts(), (Names{"one", "two"}));
  text.verticalOverflow = Text::VerticalWrapMode::Overflow;
  EXPECT_EQ(drawnTexts(), (Names{"one", "two", "three"}));
}

TEST_F(DrawCommandsTest, TextPixelSizeFollowsTheCanvasScale) {
  root.Owner().GetComponent<ui::Canvas>()->scaleFactor = 2;
  RectTransform& rect = CreateUiObject("Label", root);
  UiTestScene::Place(rect, {0, 0, 200, 50});
  Text& text = rect.Owner().AddComponent<Text>();
  text.text = "x";
  text.fontSize = 15;
  // The font size of 15 is multiplied by the canvas scale of 2, so glyphs are made at the size
  // they have on the screen.
  EXPECT_EQ(Draw().Commands()[0].pixelSize, 30);
}

// The changes pile up, and each hash is compared with the one just before it, so every step has to
// alter the hash by itself.
TEST_F(DrawCommandsTest, HashChangesWithWhatIsDrawnOnly) {
  Image& image = AddImage(root, "Image", {0, 0, 100, 100});
  RectTransform& rect = CreateUiObject("Label", root);
  Text& text = rect.Owner().AddComponent<Text>();
  text.text = "10";
  Image& hidden = AddImage(root, "Hidden", {0, 0, 10, 10});
  // Inactive, so it yields no command and its colour must not reach the hash.
  hidden.Owner().SetActive(false);
  const std::uint64_t first = Draw().Hash();
  EXPECT_EQ(Draw().Hash(), first) << "an unchanged frame";
  hidden.color = {1, 0, 0, 1};
  EXPECT_EQ(Draw().Hash(), first) << "a change to something not drawn";

  image.color = {1, 0, 0, 1};
  const std::uint64_t recoloured = Draw().Hash();
  EXPECT_NE(recoloured, first);
  // As long as "10", and headless characters are equally wide, so the vertices stay the same. The
  // hash has to take in the characters themselves.
  text.text = "09";
  const std::uint64_t retexted = Draw().Hash();
  EXPECT_NE(retexted, recoloured);
  // The rectangle and the colour stay as they were; what changes is the fill, from plain colour to
  // a sprite.
  image.sprite = SpriteOfSize(4, 4);
  const std::uint64_t resprited = Draw().Hash();
  EXPECT_NE(resprited, retexted);
  // Only the vertices move here, by one unit.
  image.Transform().anchoredPosition.x += 1;
  EXPECT_NE(Draw().Hash(), resprited);
}

}  // namespace
}  // namespace engine::render
