// SPDX-License-Identifier: MIT
#include "match/board/BoardBuilder.h"

#include <string>
#include <string_view>

#include "core/ApplicationManager.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/board/Rotater.h"
#include "match/board/SplahsDot.h"

namespace ludo::board {
namespace {

// Builds the whole board as UI objects under a parent, scaling everything from one cell size.
// BuildBoard makes the root, then the cells, the four homes whose paths refer to those cells, the
// centre, and last the pawns, which are placed on the homes' yard spots. The order matters twice:
// later steps use the objects of earlier ones, and later children are drawn over earlier ones.
// Widgets that the match shows only at times are created inactive, with references to them kept in
// the Cell, HomePanel and Pawn components.
constexpr std::string_view kSquareSprite = "GamePlay/board_square";
constexpr std::string_view kStarSprite = "GamePlay/star_mark";
constexpr std::string_view kSafeSprite = "GamePlay/safe_mark";
constexpr std::string_view kArrowSprite = "GamePlay/arrow_mark";
constexpr std::string_view kYardSprite = "GamePlay/yard";
constexpr std::string_view kYardMiddleSprite = "GamePlay/yard_middle";
constexpr std::string_view kYardSpotSprite = "GamePlay/yard_spot";
constexpr std::string_view kCentreSprite = "GamePlay/board_centre";
constexpr std::string_view kRingSprite = "GamePlay/pawn_ring";
constexpr std::string_view kSplashSprite = "GamePlay/splash_dot";
constexpr std::string_view kPlateSprite = "UI/panel";
constexpr std::string_view kCrownSprite = "icon_star";

// Side of a corner yard, counted in cells.
constexpr int kYardSize = 6;
// Of the yard's side: the white square in its middle.
constexpr float kYardMiddle = 272.0f / 384.0f;
constexpr int kPawnsPerColour = 4;
constexpr float kWinBoxSpread = 2;

// Shared by the builders for placing an object: the position is an offset within the parent, so
// moving a parent carries its children along.
engine::ui::RectTransform& Child(std::string name, engine::ui::RectTransform& parent, engine::Vector2 at,
                                 engine::Vector2 size) {
  engine::ui::RectTransform& transform = engine::ui::CreateUiObject(std::move(name), parent);
  transform.anchoredPosition = at;
  transform.sizeDelta = size;
  return transform;
}

// Images made here keep their sprite's proportions and ignore taps, so decoration cannot catch a
// tap meant for a pawn. Callers whose image must fill its rectangle switch preserveAspect off
// afterwards.
engine::ui::Image& AddImage(engine::ui::RectTransform& transform, std::string_view sprite,
                            engine::Color color = engine::Color::White()) {
  auto& image = transform.Owner().AddComponent<engine::ui::Image>();
  image.sprite = NamedSprite(sprite);
  image.color = color;
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// The board's texts: sized to the cells, white unless given.
engine::ui::Text& AddText(engine::ui::RectTransform& transform, int fontSize,
                          engine::Color color = engine::Color::White()) {
  return ludo::AddText(transform, ui::TextStyle{fontSize, color});
}

// An empty result means the type has no mark; BuildCell tests for it and then creates no icon
// child.
std::string_view MarkOf(CellType type) {
  switch (type) {
    case CellType::Star:
      return kStarSprite;
    case CellType::Door:
      return kSafeSprite;
    case CellType::Arrow:
      return kArrowSprite;
    default:
      return {};
  }
}

// Copies the geometry into a Cell component and adds only the images its type needs: a win box
// gets no square of its own, since the centre picture lies beneath it, and an unmarked cell gets
// no icon. Each cell gets a splash.
Cell& BuildCell(engine::ui::RectTransform& board, const CellGeometry& geometry, float cellSize) {
  engine::ui::RectTransform& transform = Child("Cell" + std::to_string(geometry.id), board,
                                               ToBoardPosition(geometry.at, cellSize), {cellSize, cellSize});
  Cell& cell = transform.Owner().AddComponent<Cell>();
  cell.id = geometry.id;
  cell.sortIndex = geometry.sortIndex;
  cell.type = geometry.type;
  cell.isSafe = geometry.isSafe;
  cell.IsVertical = geometry.isVertical;
  cell.worldScale = cellSize / Cell::kSpread;
  if (geometry.type == CellType::WinBox) {
    // A win box is a triangle, wider than a square where its pawns stand: they spread over two squares.
    cell.worldScale *= kWinBoxSpread;
  }
  if (geometry.type != CellType::WinBox) {
    // White until the corner owning it paints it.
    cell.ImgBackground = engine::Ref<engine::ui::Image>(&AddImage(transform, kSquareSprite));
    // The square is stretched to the full cell, whatever the proportions of its sprite.
    cell.ImgBackground.Get()->preserveAspect = false;
  }
  if (const std::string_view mark = MarkOf(geometry.type); !mark.empty()) {
    engine::ui::RectTransform& icon = Child("Icon", transform, {}, {cellSize * 0.7f, cellSize * 0.7f});
    cell.ImgIcon = engine::Ref<engine::ui::Image>(&AddImage(icon, mark));
    if (geometry.type == CellType::Arrow) {
      // The sprite points up, the way into red's column; each later colour's column turns a quarter
      // clockwise.
      const int colour = ((geometry.id + 2) % kTrackLength) / kStartSpacing;
      // Adding 2 before the wrap counts the last two cells before a start with that start's
      // colour: id kTrackLength - 2 gives colour 0 and no turn, id kStartSpacing - 2 gives colour
      // 1 and -90 degrees.
      icon.localEulerAngles.z = -90.0f * static_cast<float>(colour);
    }
  }
  engine::ui::RectTransform& splash = Child("Splash", transform, {}, {cellSize * 1.4f, cellSize * 1.4f});
  AddImage(splash, kSplashSprite);
  // The object is already inactive when SplahsDot is added, so the splash stays unseen until
  // something activates it.
  splash.Owner().SetActive(false);
  splash.Owner().AddComponent<SplahsDot>();
  cell.splashDot = engine::Ref<engine::Object>(&splash.Owner());
  return cell;
}

// The corner of colour `colour`, counted clockwise from the bottom left, as a grid spot of its centre.
GridPoint YardCentre(int colour) {
  // Grid spots are cell centres, so six cells numbered 0 to 5 have their middle at 2.5.
  constexpr float kNear = (kYardSize - 1) / 2.0f;
  // The same distance measured back from the last cell, whose number is kGridSize - 1.
  constexpr float kFar = kGridSize - 1 - kNear;
  // The second coordinate grows downwards, which makes near and far together the bottom left
  // corner, colour 0.
  constexpr std::array<GridPoint, kColourCount> kCentres{
      {{kNear, kFar}, {kNear, kNear}, {kFar, kNear}, {kFar, kFar}}};
  return kCentres[colour];
}

// Returns the object rather than its transform, because the match switches the whole panel on and
// off; a caller that adds children has to fetch the transform again.
engine::Ref<engine::Object> HiddenPanel(std::string name, engine::ui::RectTransform& parent,
                                        engine::Vector2 at, engine::Vector2 size) {
  engine::ui::RectTransform& panel = Child(std::move(name), parent, at, size);
  AddImage(panel, kPlateSprite).preserveAspect = false;
  panel.Owner().SetActive(false);
  return engine::Ref<engine::Object>(&panel.Owner());
}

// Builds one corner: yard, blink layer, white middle, pawn spots and seat widgets, in drawing
// order from bottom to top. The path stays empty and the yard uncoloured here; BuildBoard fills in
// both once the home exists.
HomePanel& BuildHome(engine::ui::RectTransform& board, int colour, float cellSize) {
  const float side = cellSize * kYardSize;
  engine::ui::RectTransform& transform = Child("Home" + std::to_string(colour), board,
                                               ToBoardPosition(YardCentre(colour), cellSize), {side, side});
  HomePanel& home = transform.Owner().AddComponent<HomePanel>();
  home.id = colour;
  engine::ui::Image& yard = AddImage(transform, kYardSprite);
  yard.preserveAspect = false;
  home.ImgYard = engine::Ref<engine::ui::Image>(&yard);

  // A second copy of the yard picture lies over the first, and the white middle is added after it,
  // so a blink shows only on the coloured border.
  engine::ui::RectTransform& blink = Child("Blink", transform, {}, {side, side});
  engine::ui::Image& blinkImage = AddImage(blink, kYardSprite);
  blinkImage.preserveAspect = false;
  // Fully transparent rather than inactive: raising the alpha is enough to show it.
  blinkImage.color.a = 0;
  home.ImgBackground = engine::Ref<engine::ui::Image>(&blinkImage);

  // The middle stays white whatever the corner's colour, so that the pawns stand out on it.
  const float middle = side * kYardMiddle;
  AddImage(Child("Middle", transform, {}, {middle, middle}), kYardMiddleSprite).preserveAspect = false;
  // The spots stand on a square in the yard's white middle.
  const float offset = cellSize * 1.1f;
  // Top left, top right, bottom left, bottom right. A ring reaches 1.1 + 0.6 = 1.7 cells from the
  // centre, within the white middle's half side of 2.125 cells (6 * 272 / 384 / 2).
  constexpr std::array<engine::Vector2, kPawnsPerColour> kSpotSides{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
  for (int id = 0; id < kPawnsPerColour; ++id) {
    engine::ui::RectTransform& spot =
        Child("Spot" + std::to_string(id), transform, kSpotSides[id] * offset, {cellSize, cellSize});
    // The ring is a child so that it can be wider than the spot, which stays exactly one cell in
    // size.
    AddImage(Child("Ring", spot, {}, {cellSize * 1.2f, cellSize * 1.2f}), kYardSpotSprite);
    // Added in id order, so the index in the list is the pawn's id, by which BuildBoard asks for a
    // spot.
    home.pawnPositions.emplace_back(&spot);
  }

  // Seat widgets along the yard's outer edge; the match shows them.
  const float edge = side / 2 - cellSize * 0.45f;
  // The edge offset is 3 - 0.45 = 2.55 cells, so a plate 0.7 cells high covers 2.2 to 2.9: outside
  // the white middle and still inside the yard.
  engine::ui::RectTransform& plate = Child("NamePlate", transform, {0, edge}, {side * 0.8f, cellSize * 0.7f});
  engine::ui::Image& plateImage = AddImage(plate, kPlateSprite);
  // Sliced, its round ends keep their shape however wide the plate is.
  plateImage.preserveAspect = false;
  plateImage.type = engine::ui::Image::Type::Sliced;
  home.TxtName =
      engine::Ref<engine::ui::Text>(&AddText(Child("TxtName", plate, {}, {side * 0.75f, cellSize * 0.6f}),
                                             static_cast<int>(cellSize * 0.35f), engine::Color::Black()));
  // Players name themselves: a name is shown as spelt, never styled by tags in it.
  home.TxtName.Get()->supportRichText = false;
  plate.Owner().SetActive(false);

  engine::ui::RectTransform& profile =
      Child("ProfilePanel", transform, {}, {cellSize * 1.6f, cellSize * 1.6f});
  home.ImgProfile = engine::Ref<engine::ui::Image>(&AddImage(profile, ApplicationManager::kPictureNotFound));
  profile.Owner().SetActive(false);
  home.ProfilePanel = engine::Ref<engine::Object>(&profile.Owner());

  home.WinnerPanel = HiddenPanel("WinnerPanel", transform, {}, {side * 0.9f, side * 0.9f});
  engine::ui::RectTransform& rank = Child("ImgRank", transform, {}, {cellSize * 2, cellSize * 2});
  // Rank 1 only gives the image a sprite to start with; it is hidden on the next line.
  home.ImgRank = engine::Ref<engine::ui::Image>(&AddImage(rank, ApplicationManager::GetWinnerRank(1)));
  rank.Owner().SetActive(false);
  engine::ui::RectTransform& crown = Child("ImgCrown", transform, {0, cellSize * 1.4f}, {cellSize, cellSize});
  AddImage(crown, kCrownSprite);
  crown.Owner().SetActive(false);
  home.ImgCrown = engine::Ref<engine::Object>(&crown.Owner());
  home.ExitPlayerPanel = HiddenPanel("ExitPlayerPanel", transform, {}, {side * 0.9f, side * 0.9f});

  // The score and the mover's plate show together (Turbo and Timer tables): side by side on the lower edge.
  const float lowerPlate = side * 0.46f;
  // Centred a quarter side left of the middle and 0.46 sides wide, the plate ends 0.02 sides short
  // of the centre line. The mover's plate mirrors it, which leaves a gap of 0.04 sides between
  // them.
  engine::Ref<engine::Object> score =
      HiddenPanel("ScorePanel", transform, {-side * 0.25f, -edge}, {lowerPlate, cellSize * 0.7f});
  // The dereference relies on HiddenPanel having built the object through Child, which works on a
  // RectTransform.
  auto& scoreTransform = *score.Get()->GetComponent<engine::ui::RectTransform>();
  // The cast drops the fraction: a cell size of 64 gives 25.6 and so font size 25.
  const int fontSize = static_cast<int>(cellSize * 0.4f);
  home.txtScore = engine::Ref<engine::ui::Text>(
      &AddText(Child("txtScore", scoreTransform, {}, {lowerPlate, cellSize * 0.6f}), fontSize,
               engine::Color::Black()));
  home.txtScore.Get()->text = "0";
  engine::ui::RectTransform& effect =
      Child("txtScoreEffect", scoreTransform, {0, cellSize * 0.6f}, {lowerPlate, cellSize * 0.6f});
  home.txtScoreEffect = engine::Ref<engine::ui::Text>(&AddText(effect, fontSize));
  // Being a child of the score plate, the effect needs both itself and the plate active to be
  // seen.
  effect.Owner().SetActive(false);
  home.ScorePanel = score;
  home.TurboPanel =
      HiddenPanel("TurboPanel", transform, {side * 0.25f, -edge}, {lowerPlate, cellSize * 0.7f});
  home.txtMover = engine::Ref<engine::ui::Text>(
      &AddText(Child("txtMover", *home.TurboPanel.Get()->GetComponent<engine::ui::RectTransform>(), {},
                     {lowerPlate, cellSize * 0.6f}),
               fontSize, engine::Color::Black()));
  // Nothing is written on the tournament's holder, so it has no plate of its own.
  engine::ui::RectTransform& tourny =
      Child("TournyPanel", transform, {0, -edge}, {side * 0.5f, cellSize * 0.7f});
  tourny.Owner().SetActive(false);
  home.TournyPanel = engine::Ref<engine::Object>(&tourny.Owner());
  return home;
}

// The pawn is a child of the board, not of its home, so it can travel over all cells without
// changing parent. It is created at offset zero, and BuildBoard then moves it to its spot.
Pawn& BuildPawn(engine::ui::RectTransform& board, int colour, int id, float cellSize) {
  engine::ui::RectTransform& transform = Child("Pawn" + std::to_string(colour) + "_" + std::to_string(id),
                                               board, {}, {cellSize * 0.75f, cellSize});
  // The button before the pawn: the pawn listens to it from its OnEnable.
  transform.Owner().AddComponent<engine::ui::Button>();
  engine::ui::RectTransform& ring =
      Child("ImgActiveRing", transform, {0, -cellSize * 0.3f}, {cellSize, cellSize});
  // White: the pawn's owner may have any colour.
  AddImage(ring, kRingSprite);
  Rotater& rotater = ring.Owner().AddComponent<Rotater>();
  ring.Owner().SetActive(false);
  // Added directly, because AddImage would turn off raycastTarget and this image is what a tap on
  // the pawn's button has to hit.
  auto& icon = transform.Owner().AddComponent<engine::ui::Image>();
  icon.sprite = NamedSprite(ApplicationManager::GetPawnSprite(static_cast<PinColor>(colour)));
  icon.preserveAspect = true;
  engine::ui::RectTransform& position =
      Child("txtPosition", transform, {0, cellSize * 0.6f}, {cellSize, cellSize * 0.4f});
  engine::ui::Text& text = AddText(position, static_cast<int>(cellSize * 0.3f), engine::Color::Black());
  position.Owner().SetActive(false);

  Pawn& pawn = transform.Owner().AddComponent<Pawn>();
  pawn.id = id;
  pawn.ImgActiveRing = engine::Ref<Rotater>(&rotater);
  pawn.ImgPawnIcon = engine::Ref<engine::ui::Image>(&icon);
  pawn.txtPosition = engine::Ref<engine::ui::Text>(&text);
  // Comes last, when the ring, icon and text references it may need are set.
  pawn.SetAsDefault();
  return pawn;
}

}  // namespace

// The result holds references only: the objects belong to the scene tree under the parent and go
// when that goes.
Board BuildBoard(engine::ui::RectTransform& parent, float cellSize) {
  Board board;
  engine::ui::RectTransform& root = Child("Board", parent, {}, {cellSize * kGridSize, cellSize * kGridSize});
  board.root = engine::Ref<engine::ui::RectTransform>(&root);
  for (const CellGeometry& geometry : Cells()) {
    // Stored by id, not by the order of Cells(), because the paths below look cells up by id.
    board.cells[geometry.id] = engine::Ref<Cell>(&BuildCell(root, geometry, cellSize));
  }
  for (int colour = 0; colour < kColourCount; ++colour) {
    HomePanel& home = BuildHome(root, colour, cellSize);
    for (const int id : PathOf(static_cast<PinColor>(colour))) {
      // The path holds references to the cells just built, not copies, so a change to a cell shows
      // through every path that contains it.
      home.Path.push_back(board.cells[id]);
    }
    // Must follow the path loop: the corner paints the cells it owns, and with an empty path it
    // would have none to paint.
    home.SetColor(static_cast<PinColor>(colour));
    board.homes[colour] = engine::Ref<HomePanel>(&home);
  }
  engine::ui::RectTransform& centre = Child("Centre", root, {}, {cellSize * 3, cellSize * 3});
  AddImage(centre, kCentreSprite).preserveAspect = false;
  board.centre = engine::Ref<engine::ui::RectTransform>(&centre);
  // The win boxes lie on the centre: draw it under them.
  centre.Owner().SetSiblingIndex(0);
  // A loop of its own, after all homes and the centre: pawns made along with their home would be
  // drawn beneath the homes that follow.
  for (int colour = 0; colour < kColourCount; ++colour) {
    for (int id = 0; id < kPawnsPerColour; ++id) {
      Pawn& pawn = BuildPawn(root, colour, id, cellSize);
      if (engine::ui::RectTransform* spot = board.homes[colour].Get()->GetPawnPosition(id)) {
        // Spot and pawn have different parents, so the spot's anchored offset would be wrong here;
        // Position and SetPosition carry the place across.
        pawn.Transform().SetPosition(spot->Position());
      }
      board.pawns[colour][id] = engine::Ref<Pawn>(&pawn);
    }
  }
  return board;
}

}  // namespace ludo::board
