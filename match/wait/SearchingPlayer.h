// SPDX-License-Identifier: MIT
// One slot of the matchmaking wait panel: a name and a picture window in which two frames spin through the
// avatars of "Default/User/default_Images" until a player takes the slot.
//
// The spin: the frame `index` gets avatar `i` (modulo the avatars found), slides from Positions[0] (above)
// to Positions[1] (the window) in 0.3 s and on to Positions[2] (below) in 0.3 s, then jumps back above; as
// soon as its second slide starts, `index` and `i` step on and, while IsEnableSearching, the next frame
// starts, so the two run one behind the other. SetPlayerInfo stops the spin on the current frame: the
// slides end and the other frame hides, the frame slides into the window in 0.4 s and then shows the
// player's picture. A slot still spinning when the app comes
// back from a pause starts its spin over (Reset).
//
// Lifecycle:
//   OnEnable   AvtarImages = the folder's sprites, in name order.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class SearchingPlayer final : public engine::Component {
 public:
  static constexpr std::string_view kAvatarFolder = "Default/User/default_Images";
  static constexpr std::string_view kSearchingName = "???";
  static constexpr double kSlideSeconds = 0.3;
  static constexpr double kStopSeconds = 0.4;
  static constexpr double kCoinSeconds = 0.7;
  static constexpr float kCoinGap = 0.05f;

  // The frames that spin (at least two) and the three anchors: 0 above, 1 the window, 2 below.
  std::vector<engine::Ref<engine::ui::Image>> images;
  std::vector<engine::Ref<engine::ui::RectTransform>> Positions;
  engine::Ref<engine::ui::Text> TxtName;
  // Flown to the stake box when the match starts.
  std::vector<engine::Ref<engine::ui::RectTransform>> Coins;
  bool IsEnableSearching = false;
  std::vector<engine::ui::SpriteRef> AvtarImages;
  // In use: spinning or filled.
  bool IsActive = false;
  std::string PicUrl;
  // Start delay of the next coin; grows by kCoinGap a coin and is never reset.
  float delay = 0;
  int index = 0;
  int i = 0;

  // Shows or hides the slot, then Reset.
  void SetActive(bool value);
  // Shows the slot with the player's name (shortened to 10 letters) and stops the spin on PicUrl.
  void SetPlayerInfo(std::string_view Name, std::string_view PicUrl);
  // Back to "???" and spinning from the first avatar.
  void Reset();
  // True starts the spin; false stops it on the current frame.
  void SetIsSearching(bool value);
  void StartSearching();
  void StopSearching(engine::ui::Image& frame);
  // Each coin flies to (x, y + 0.01 k) in 0.7 s after `delay`, which grows by 0.05 a coin; it hides at the
  // end.
  void CollectBetAnim(float x, float y, float z);

 protected:
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void KillFrameTweens();
};

}  // namespace ludo
