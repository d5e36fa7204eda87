/*
 * Drives a Stage by hand and compares what its callbacks did with what they should have done. A
 * small JSON scene stands in for files, and the tests move time on themselves through advanceTo,
 * so no real clock is involved. They move clips between frames, tap, touch, drag, or start timed
 * work through a Scope; callbacks append to a list of notes, and the order of that list is usually
 * what is checked. A Clip is a handle that may outlive the clip it refers to, and several tests
 * hold on to one for that reason.
 */
#include "stage/stage.hpp"

#include <gmock/gmock.h>

namespace latchkey {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// "box" is one instance on frames 1-2 and another on 4; "lid" lies over part of it and slides away by
// frame 3.
constexpr const char* fixture = R"({"clips": [
  {"layers": [{"hit": [0, 0, 100, 100]}]},
  {"frameCount": 3, "labels": {"a1": 1, "a2": 2}, "layers": [{"name": "knob", "clip": 0}]},
  {"frameCount": 5, "labels": {"one": 1, "two": 2, "also": 2, "four": 4}, "layers": [
    {"name": "box", "clip": 1, "x": 100, "frames": [[1, 2]]},
    {"name": "box", "clip": 1, "x": 300, "frames": [[4, 4]]},
    {"name": "lid", "clip": 0, "eased": false, "keys": [{"frame": 1, "x": 150}, {"frame": 3, "x": 550}]}]}]})";

// A clip of the library that the code makes at run time: a ball of four colours.
constexpr const char* ball = R"({"clips": [
  {"frameCount": 4, "labels": {"red": 1, "blue": 3}, "layers": [
    {"picture": "ball.png", "box": [-10, -10, 20, 20]}, {"hit": [-10, -10, 20, 20]}]}]})";

// Loads the fixture afresh for each test; its last clip, five frames long, becomes the root. On
// frame 1 the box covers x 100 to 200 and the lid 150 to 250, both y 0 to 100, so a point at x 175
// lies in both. The coordinates in the tests depend on this.
class StageTest : public testing::Test {
 protected:
  StageTest() { root.load("fixture"); }

  Action note(const std::string& what) {
    return [this, what] { notes.push_back(what); };
  }
  void tap(Point at) {
    stage.press(at);
    stage.release(at);
  }
  void wait(Time time) { stage.advanceTo(stage.now() + time); }

  // Declared before root and scope because both are initialised from it; members are destroyed in
  // reverse, so the scope ends while its stage still exists.
  Stage stage{[](const std::string& name) { return name == "library/ball" ? ball : fixture; }};
  const Clip root = stage.root();
  Scope scope{stage};
  std::vector<std::string> notes;
};

TEST_F(StageTest, ScriptRunsOnceAtEveryEntryAsPartOfTheMove) {
  root.onFrame("two", note("replaced"));
  // "two" and "also" both name frame 2, and a frame holds one script of this kind, so this
  // replaces the line above.
  root.onFrame("also", note("two"));
  root.show(2);
  notes.emplace_back("after");
  // Already on frame 2, so this is no entry and adds no note. The later two notes come from
  // showPrevious and from playing on from frame 1, where 34 ms is just over one frame of 33.3 ms.
  root.show("two");
  root.showNext();
  root.showPrevious();
  root.playFrom(1);
  wait(34ms);
  EXPECT_THAT(notes, ElementsAre("two", "after", "two", "two"));
}

TEST_F(StageTest, ScriptAttachedToTheShownFrameRunsAfterItsAttacherButBeforeTheMoveReturns) {
  root.onFrame("four", [this] {
    // The new box already stands on a1, yet its script waits until this one has finished, so
    // "parent" is noted first. It then moves the box to a2, and "child" is noted before root.show
    // returns.
    root["box"].onFrame("a1", [this] { root["box"].show("a2"); });
    root["box"].onFrame("a2", note("child"));
    notes.emplace_back("parent");
  });
  root.show("four");
  EXPECT_THAT(notes, ElementsAre("parent", "child"));
}

TEST_F(StageTest, ClipKeepsItsStateWithinItsFramesAndIsBuiltAfreshOutsideThem) {
  const Clip box = root["box"];
  box.onFrame(2, note("old script"));
  // Jumps from frame 1 to 3 without entering frame 2, so the script there stays silent.
  box.show(3);
  root.show(2);
  EXPECT_EQ(root["box"], box);
  EXPECT_EQ(box.frame(), 3);

  root.show(4);
  EXPECT_FALSE(box.alive());
  root.show(1);
  EXPECT_EQ(root["box"].frame(), 1);
  // Same name, new instance: the script attached to the discarded box didn't carry over.
  root["box"].show(2);
  EXPECT_THAT(notes, IsEmpty());
}

TEST_F(StageTest, ClipsHoldStillStopAtTheEndsAndPlayAtThirtyFrames) {
  wait(1s);
  root.showPrevious();
  EXPECT_EQ(root.frame(), 1);
  EXPECT_FALSE(stage.nextDue());

  root.onFrame(4, [this] { root.stop(); });
  root.play();
  // Two frames take 66.7 ms, so the root gets from 1 to 3. Frame 3 has no label of its own and
  // reports the latest one before it.
  wait(67ms);
  EXPECT_EQ(root.frame(), 3);
  EXPECT_EQ(root.label(), "two");
  EXPECT_EQ(root["lid"].position().x, 550);
  wait(1s);
  EXPECT_EQ(root.frame(), 4);
  root.showNext();
  root.showNext();
  EXPECT_EQ(root.frame(), 5);
}

TEST_F(StageTest, DiscardedClipIsSafeToUseEvenFromItsOwnScript) {
  const Clip box = root["box"];
  scope.tween(box, {{&Pose::x, 0}}, 100ms, note("tween done"));
  box.onFrame(2, [=, this] {
    // Frame 3 has no box, so the clip is discarded while its own script runs. What follows must do
    // nothing and not throw, even for a child that doesn't exist. The lambda holds its own copy of
    // the handle, and the tween still reports its end at 100 ms.
    root.show(3);
    box["knob"]["anything"].show("any label");
    box.play();
    notes.emplace_back("script done");
  });
  box.show(2);
  wait(100ms);
  EXPECT_THAT(notes, ElementsAre("script done", "tween done"));
  EXPECT_TRUE(stage.settled());
}

TEST_F(StageTest, MissingArtIsNamedByItsWholePath) {
  EXPECT_THAT([&] { root["box"]["knob"]["pin"]; }, ThrowsMessage<ArtError>(HasSubstr("box.knob.pin")));
  EXPECT_THAT([&] { root["box.knob"].show("end"); },
              ThrowsMessage<ArtError>(HasSubstr(R"("end" in "box.knob")")));
}

TEST_F(StageTest, GesturesGoToTheTopmostClipAndBubble) {
  const Clip lid = root["lid"];
  root["box.knob"].onPress(note("knob press"));
  root["box"].onClick(note("replaced"));
  root["box"].onClick(note("box click"));
  lid.onClick(note("lid click"));
  const auto tapOverlap = [&] {
    notes.clear();
    tap({175, 50});
    return notes;
  };
  const auto reachesTheBox = ElementsAre("knob press", "box click");

  // Full transparency doesn't let a tap through; being invisible or taking no input does.
  lid.set(&Pose::alpha, 0);
  EXPECT_THAT(tapOverlap(), ElementsAre("lid click"));
  lid.setVisible(false);
  EXPECT_THAT(tapOverlap(), reachesTheBox);
  lid.setVisible(true);
  lid.setTakesInput(false);
  EXPECT_THAT(tapOverlap(), reachesTheBox);
  lid.setTakesInput(true);
  root["box"].raise();
  EXPECT_THAT(tapOverlap(), reachesTheBox);
  EXPECT_TRUE(stage.showsHandCursor());
}

TEST_F(StageTest, ClickNeedsPressAndReleaseOnOneClipWithInputOn) {
  root["lid"].onClick(note("click"));
  // At x 120 the press lands on the box alone, while the release lands on the lid, so no click
  // comes of it.
  stage.press({120, 50});
  stage.release({200, 50});

  stage.lockInput();
  stage.lockInput();
  tap({200, 50});
  stage.press({200, 50});
  // Locks don't add up: one unlock undoes both. The press made under the lock was dropped, so the
  // release after it makes no click either.
  stage.unlockInput();
  stage.release({200, 50});
  EXPECT_THAT(notes, IsEmpty());
  tap({200, 50});
  EXPECT_THAT(notes, ElementsAre("click"));
}

TEST_F(StageTest, DragAndOverlapGoThroughRotationAndScale) {
  const Clip box = root["box"];
  // Angles are brought into one turn, 450 to 90. The box's own (x, y) now lies at (100 - y, 2x) on
  // the stage, so its area covers x 0 to 100 and misses the lid, which starts at 150.
  box.set(&Pose::rotation, 450);
  box.set(&Pose::scaleX, 2);
  EXPECT_EQ(box.pose().rotation, 90);
  EXPECT_FALSE(box.overlaps(root["lid"]));

  stage.startDrag(box["knob"]);
  // The knob's origin goes to the pointer: 100 - y = 220 gives y = -120, and 2x = 40 gives x = 20.
  // It then covers x 120 to 220 on the stage, which reaches the lid.
  stage.move({220, 40});
  EXPECT_NEAR(box["knob"].position().x, 20, 1e-9);
  EXPECT_NEAR(box["knob"].position().y, -120, 1e-9);
  EXPECT_TRUE(box.overlaps(root["lid"]));
}

TEST_F(StageTest, DelaysFireInOrderOfDueTimeThenOfStarting) {
  scope.after(200ms, note("b"));
  scope.every(150ms, note("tick"));
  // The inner delay counts from 100 ms, when it is started, not from the end of the wait. It is
  // due at 200 ms together with "b", which goes first because it was started earlier.
  scope.after(100ms, [this] { scope.after(100ms, note("c")); });
  scope.after(100ms, note("a"));
  wait(300ms);
  EXPECT_THAT(notes, ElementsAre("a", "tick", "b", "c", "tick"));
}

TEST_F(StageTest, AdvancingSaysWhetherWhatRanMayHaveChangedThePicture) {
  // The window draws again only when this says so, and the watcher of passes looks again only then too.
  stage.afterEachPass(note("watched"));
  Scope books(stage, Scope::Role::bookkeeping);
  books.every(100ms, note("counted"));
  // Bookkeeping runs at 100 and 200 ms but neither counts as a change nor wakes the watcher. At
  // 350 ms the ordinary delay does both, and the watcher is told once, after it.
  EXPECT_FALSE(stage.advanceTo(stage.now() + 250ms));
  EXPECT_THAT(notes, ElementsAre("counted", "counted"));
  scope.after(100ms, note("shown"));
  EXPECT_TRUE(stage.advanceTo(stage.now() + 100ms));
  EXPECT_THAT(notes, ElementsAre("counted", "counted", "counted", "shown", "watched"));
  stage.afterEachPass({});
  EXPECT_FALSE(stage.advanceTo(stage.now() + 20ms));
  scope.tween(root["box"], {{&Pose::x, 0}}, 500ms);
  EXPECT_TRUE(stage.advanceTo(stage.now() + 20ms));
  books.cancel();
  wait(1s);
  EXPECT_FALSE(stage.advanceTo(stage.now() + 1s));
  root.play();
  EXPECT_TRUE(stage.advanceTo(stage.now() + 50ms));
}

TEST_F(StageTest, TweenEasesOutAndGivesWayToANewerOne) {
  const Clip box = root["box"];
  scope.tween(box, {{&Pose::x, 200}}, 400ms, note("replaced"));
  scope.tween(box, {{&Pose::rotation, -180}}, 400ms);
  wait(200ms);
  // Easing out covers three quarters of the way in half the time: from 100 towards 200 that is
  // 175. The rotation tween drives another property, so it runs beside this one.
  EXPECT_DOUBLE_EQ(box.position().x, 175);
  // Starts from where the clip is now, 175, so halfway to 75 it is at 125. The tween it displaces
  // doesn't run its callback.
  scope.tween(box, {{&Pose::x, 75}}, 400ms, note("done"), Easing::linear);
  wait(200ms);
  EXPECT_DOUBLE_EQ(box.position().x, 125);
  wait(1s);
  EXPECT_EQ(box.position().x, 75);
  // A half turn reads as 180 whichever way it was reached; -180 isn't kept.
  EXPECT_EQ(box.pose().rotation, 180);
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(StageTest, ScopeTakesWhatItStartedWithIt) {
  {
    Scope visit(stage);
    visit.after(10ms, note("delay"));
    visit.tween(root["box"], {{&Pose::x, 0}}, 10ms, note("tween"));
    visit.listen(Gesture::release, note("heard"));
    visit.eachFrame(note("frame"));
    // This point is off the clips, but a scope's listener hears a release wherever it happens.
    stage.release({-50, 900});
  }
  stage.release({-50, 900});
  wait(1s);
  EXPECT_THAT(notes, ElementsAre("heard"));
  EXPECT_EQ(root["box"].position().x, 100);
}

TEST_F(StageTest, FrameEventComesThirtyTimesASecondAfterTheClipsAndCanEndItself) {
  root.play();
  int frames = 0;
  scope.eachFrame([&] {
    // The root has already moved when the event comes, so the first note is 2, not 1.
    notes.push_back(std::to_string(root.frame()));
    if (++frames == 3) scope.eachFrame({});
  });
  EXPECT_FALSE(stage.settled());
  wait(1s);
  EXPECT_THAT(notes, ElementsAre("2", "3", "4"));

  root.stop();
  scope.eachFrame(note("tick"));
  // A frame event alone doesn't keep the stage unsettled, unlike the playing clip above.
  EXPECT_TRUE(stage.settled());
  wait(100ms);
  EXPECT_EQ(notes.size(), 6);
}

TEST_F(StageTest, ClipAddedAtRunTimeOutlastsItsParentsFramesUntilRemoved) {
  const Clip box = root["box"];
  const Clip added = box.add("library/ball", "ball");
  added.moveTo({30, 50});
  added.onClick(note("ball"));
  box["knob"].onClick(note("knob"));
  EXPECT_EQ(box["ball"], added);
  EXPECT_EQ(added.label(), "red");
  added.show(4);
  EXPECT_EQ(added.label(), "blue");

  // The parent's own frames leave an added clip alone. The ball, at 130 on the stage, lies over
  // the knob, and the tap doesn't pass to the knob because gestures climb to parents, not
  // siblings.
  box.show(3);
  tap({130, 50});
  EXPECT_THAT(notes, ElementsAre("ball"));
  // A clip that belongs to the art can't be removed, only one added by code.
  EXPECT_THAT([&] { box["knob"].remove(); }, ThrowsMessage<ArtError>(HasSubstr("box.knob")));

  added.remove();
  EXPECT_FALSE(added.alive());
  EXPECT_FALSE(box.find("ball"));
  tap({130, 50});
  EXPECT_THAT(notes, ElementsAre("ball", "knob"));

  const Clip another = box.add("library/ball", "ball");
  // Discarding the box takes its added children with it.
  root.show(4);
  EXPECT_FALSE(another.alive());
}

TEST_F(StageTest, GlideThroughAWaypointCurvesAndEndsOnTheGoal) {
  const Clip box = root["box"];
  scope.glide(box, {200, 100}, {300, 0}, 400ms, note("done"), Easing::linear);
  wait(200ms);
  // Halfway in time the clip is on the waypoint itself. If the waypoint were merely the control
  // point of a quadratic curve, y would be 50 here.
  EXPECT_NEAR(box.position().x, 200, 1e-9);
  EXPECT_NEAR(box.position().y, 100, 1e-9);
  wait(200ms);
  EXPECT_EQ(box.position().x, 300);
  EXPECT_EQ(box.position().y, 0);
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(StageTest, ClipsOwnFrameScriptAndTheLevelsBothRunOnEntry) {
  const Clip box = root["box"];
  box.onOwnFrame(2, note("own"));
  box.onFrame(2, note("level"));
  // Replaces the script of its own kind only; the clip's own one stays and runs first.
  box.onFrame(2, note("level again"));
  box.show(2);
  box.show(1);
  // Leaving the frame from the clip's own script cancels the other script of that frame.
  box.onOwnFrame(3, [box] { box.show(1); });
  box.onFrame(3, note("not reached"));
  box.show(3);
  EXPECT_THAT(notes, ElementsAre("own", "level again"));
  EXPECT_EQ(box.frame(), 1);
}

TEST_F(StageTest, TouchesBeginAndMoveUnderTheFingerAndEndAtTheListenersInTheirOrder) {
  const auto noteTouch = [this](const std::string& what) {
    return [this, what](const Touch& touch) {
      notes.push_back(what + " " + std::to_string(touch.id) + " at " + std::to_string(int(touch.at.x)) +
                      " in " + std::to_string(int(touch.inClip.x)) + "," +
                      std::to_string(int(touch.inClip.y)));
    };
  };
  const auto touches = [this](TouchPhase phase, int id, Point at) {
    notes.clear();
    stage.touch(phase, id, at);
    return notes;
  };
  root["box.knob"].moveTo({10, 0});
  root["box.knob"].onTouch(TouchPhase::begin, noteTouch("knob"));
  root["box"].onTouch(TouchPhase::begin, noteTouch("box"));
  root["box"].onTouch(TouchPhase::move, noteTouch("box moved"));
  // Coordinates are given in the listening clip: stage x 120 is 20 in the box at 100, and 10 in
  // the knob, moved by 10 inside it.
  EXPECT_THAT(touches(TouchPhase::begin, 1, {120, 50}),
              ElementsAre("knob 1 at 120 in 10,50", "box 1 at 120 in 20,50"));
  EXPECT_THAT(touches(TouchPhase::move, 2, {175, 50}), IsEmpty());  // over the lid, which lies over the box
  EXPECT_THAT(touches(TouchPhase::move, 1, {130, 60}), ElementsAre("box moved 1 at 130 in 30,60"));

  Scope other(stage);
  scope.listenTouchEnd(1, noteTouch("first"));
  other.listenTouchEnd(1, noteTouch("other"));
  // The number is a key within its scope, not a touch id, so two scopes can both use 1. Setting a
  // key again keeps its place in the order, and a listener dropped during the round, like 3 here,
  // isn't called any more.
  scope.listenTouchEnd(2, [this](const Touch&) {
    notes.emplace_back("second");
    scope.listenTouchEnd(3, {});
    scope.listenTouchEnd(2, {});
  });
  scope.listenTouchEnd(3, noteTouch("third"));
  scope.listenTouchEnd(1, noteTouch("first again"));
  EXPECT_THAT(touches(TouchPhase::end, 1, {130, 60}),
              ElementsAre("first again 1 at 130 in 130,60", "other 1 at 130 in 130,60", "second"));
  stage.lockInput();
  EXPECT_THAT(touches(TouchPhase::begin, 1, {120, 50}), IsEmpty());
  EXPECT_THAT(touches(TouchPhase::end, 1, {120, 50}), IsEmpty());
  stage.unlockInput();
  other.cancel();
  // Clears the box's own handlers; those of the knob inside it stay.
  root["box"].disarm();
  EXPECT_THAT(touches(TouchPhase::begin, 3, {120, 50}), ElementsAre("knob 3 at 120 in 10,50"));
  EXPECT_THAT(touches(TouchPhase::end, 3, {0, 0}), ElementsAre("first again 3 at 0 in 0,0"));
  EXPECT_TRUE(stage.showsTouchControls());
  // Frame 4 builds a new box without handlers, so no touch control is left on show.
  root.show(4);
  EXPECT_FALSE(stage.showsTouchControls());
}

TEST_F(StageTest, LinesLieOverTheClipsPicturesAndUnderItsChildrenAndTakeItsGlow) {
  const Clip pen = root.addEmpty("pen");
  EXPECT_EQ(root["pen"], pen);
  pen.set(&Pose::x, 10);
  pen.lineStyle({.width = 6, .colour = 0xFF66FF});
  pen.lineTo({100, 0});
  pen.lineMoveTo({0, 50});
  pen.lineStyle({.width = 3, .colour = 0xFF66FF});
  pen.lineTo({50, 50});
  // Moving without drawing adds no line, so the list below has two. Glows come first, for lines
  // and children alike, so they lie under the things that glow.
  pen.lineMoveTo({70, 70});
  const Clip added = pen.add("library/ball", "ball");
  pen.setGlow(Glow{0xFFCCFF, 8, 3});

  const auto look = [this] {
    std::vector<std::string> looks;
    for (const Sprite& sprite : stage.drawList()) {
      std::string what = sprite.glow ? "glow of " : "";
      if (sprite.picture) what += sprite.picture->file;
      if (sprite.stroke) {
        what += "line " + std::to_string(int(sprite.stroke->style.width));
        for (const Point p : sprite.stroke->points)
          what += " " + std::to_string(int(sprite.toStage.map(p).x));
      }
      looks.push_back(what);
    }
    return looks;
  };
  EXPECT_THAT(look(), ElementsAre("glow of line 6 10 110", "glow of line 3 10 60", "glow of ball.png",
                                  "line 6 10 110", "line 3 10 60", "ball.png"));
  EXPECT_EQ(stage.drawList().front().glow, (Glow{0xFFCCFF, 8, 3}));
  pen.setGlow({});
  pen.clearLines();
  EXPECT_THAT(look(), ElementsAre("ball.png"));
  // Clearing keeps the line style but puts the pen back at the clip's origin: the line starts at
  // stage x 10, not at 80.
  pen.lineTo({5, 5});
  EXPECT_THAT(look(), ElementsAre("line 3 10 15", "ball.png"));
  pen.remove();
  EXPECT_FALSE(added.alive());
  EXPECT_THAT(look(), IsEmpty());
}

TEST(Stage, TakesAnOfferedSceneInPlaceOfReadingItOnce) {
  std::vector<std::string> read;
  Stage stage([&](const std::string& name) {
    read.push_back(name);
    return std::string(fixture);
  });
  // The offered scene has four frames and the one the reader returns has five, so the frame count
  // tells which was loaded.
  stage.offer("fixture", std::make_shared<const Scene>(parseScene(ball)));
  stage.root().load("fixture");
  EXPECT_THAT(read, IsEmpty());
  EXPECT_EQ(stage.root().frameCount(), 4);
  // Only the next read: after it, the library's own.
  stage.root().load("fixture");
  EXPECT_THAT(read, ElementsAre("fixture"));
  EXPECT_EQ(stage.root().frameCount(), 5);
}

}  // namespace
}  // namespace latchkey
