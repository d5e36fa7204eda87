#include "shell/clip_classes.hpp"

#include <memory>
#include <utility>

namespace latchkey {
namespace {

void defineButtons(Stage& stage, Platform& platform) {
  stage.defineClass("MoreGamesButton", [&platform](const Clip& button) {
    button.setVisible(!platform.settings().moreGamesLink.empty());
    button.onPress([&platform] { platform.openLink(platform.settings().moreGamesLink); });
    button.setHandCursor(false);
  });
  stage.defineClass("PrivacyButton", [&platform](const Clip& button) {
    button.onPress([&platform] {
      const std::string& link = platform.settings().privacyLink;
      platform.openLink(link.empty() ? platform.assets().pageLink("privacy-policy") : link);
    });
  });
  stage.defineClass("ExitDialog", [&platform](const Clip& dialog) {
    dialog["okBtn"].onClick([&platform] { platform.exit(); });
  });
  stage.defineClass("RatePanel", [](const Clip& panel) { panel["rateBtn"].onPress([] {}); });
}

void defineDecorations(Stage& stage) {
  // A drawer or lid that opens as its stage appears. Reached by a progress jump, it is found open.
  stage.defineClass("Opening", [](const Clip& clip) {
    if (clip.builtWithParent()) return clip.show(clip.frameCount());
    clip.onOwnFrame(clip.frameCount(), [clip] { clip.stop(); });
    clip.play();
  });
  stage.defineClass("PassiveStillClip", [](const Clip& clip) { clip.setTakesInput(false); });
  stage.defineClass("PassiveOnFrame2Clip",
                    [](const Clip& clip) { clip.onOwnFrame(2, [clip] { clip.setTakesInput(false); }); });
  stage.defineClass("PassiveAnimClip", [](const Clip& clip) {
    clip.onOwnFrame(1, [clip] { clip.setTakesInput(false); });
    clip.play();
  });
  stage.defineClass("LongAnimClip", [](const Clip& clip) {
    clip.onOwnFrame(960, [clip] {
      clip.stop();
      clip.parent().show(4);
    });
    clip.play();
  });
  stage.defineClass("InputLockAnimClip", [&stage](const Clip& clip) {
    clip.onOwnFrame(1, [clip] { clip.stop(); });
    clip.onOwnFrame(2, [&stage] { stage.lockInput(); });
    clip.onOwnFrame(32, [&stage] { stage.unlockInput(); });
    clip.onOwnFrame(33, [clip] { clip.stop(); });
  });
}

// Rooms whose art carries behaviour of its own, beside the rules of their level.
void defineRoomBehaviours(Stage& stage) {
  // The gangway: the lamp's light on the door takes no taps, and goes as the door opens.
  stage.defineClass("FiveHotspotRoomClip", [](const Clip& room) {
    room.onOwnFrame(1, [room] {
      room.stop();
      room["m6"].setTakesInput(false);
    });
  });
  stage.defineClass("KeypadViewClip", [](const Clip& view) {
    view.onOwnFrame(3, [view] { view.parent()["m6"].setVisible(false); });
    view.onOwnFrame(18, [view] {
      view.parent()["m6"].setVisible(false);
      view.stop();
    });
  });
  // The turnstile labyrinth: a turnstile drawn turned, its arm across the way from left to right.
  stage.defineClass("TurnedTurnstile", [](const Clip& turnstile) {
    turnstile.onOwnFrame(1, [turnstile, built = std::make_shared<bool>(false)] {
      if (std::exchange(*built, true)) return;
      turnstile.show(2);
    });
  });
}

}  // namespace

void defineClipClasses(Stage& stage, Platform& platform) {
  defineButtons(stage, platform);
  defineDecorations(stage);
  defineRoomBehaviours(stage);
}

}  // namespace latchkey
