#include <SDL_image.h>

#include <array>
#include <cstring>
#include <sstream>

#include "bakery.hpp"
#include "harness.hpp"
#include "levels/table.hpp"
#include "platform/sdl/camera.hpp"

namespace latchkey::test {
namespace {

using testing::HasSubstr;

class Bake : public testing::Test {
 protected:
  /// Returns how many pictures had to be drawn.
  size_t bake(const std::string& body, const std::string& kitColour = "#f00") {
    source.write("kit/kit.svg",
                 R"(<svg><defs><rect id="tile" width="20" height="10" fill=")" + kitColour + R"("/>
      <template id="peg" data-with="size=8"><g data-name="top" data-hit="{size} {2*size}"><slot/></g></template></defs></svg>)");
    source.write("screens/main.svg", "<svg viewBox=\"0 0 800 480\">\n" + body + "</svg>");
    std::ostringstream progress;
    return bake::bakeAll(source.path(), target.path(), progress);
  }

  ScratchFolder source;
  ScratchFolder target;
};

TEST_F(Bake, BuildsClipsFramesMotionAndCroppedPictures) {
  bake(R"svg(<g transform="translate(100 50) scale(2)">
         <use data-each="n: 1..2" data-name="m{n}" href="#peg" x="{30*n}" data-with="size={10*n}"><use href="#tile"/></use>
         <g data-frame="2-" data-label="a2 open"><use data-name="lid" href="#tile" data-keys="2:; 4: y=10" data-answer-code="42"/></g></g>)svg");
  const Assets assets(target.path());
  Stage stage([&](const std::string& name) { return assets.scene(name); });
  const Clip& root = stage.root();
  root.load("screens/main");

  EXPECT_EQ(root["m2.top"].hitAreas(), (std::vector<Rect>{{210, 30, 20, 40}}));
  EXPECT_FALSE(root.find("lid"));
  root.show("open");
  EXPECT_EQ(root["lid"].bounds(), (Rect{100, 50, 40, 20}));
  root.show(4);
  EXPECT_EQ(root["lid"].bounds(), (Rect{100, 70, 40, 20}));
  EXPECT_EQ(root.answer("code"), "42");
}

TEST_F(Bake, DrawsOnlyWhatChanged) {
  const std::string scene =
      R"(<use data-name="a" href="#tile"/><use data-name="b" href="#tile" x="50"/><circle r="9"/>)";
  EXPECT_EQ(bake(scene), 3);
  EXPECT_EQ(bake(scene), 0);
  EXPECT_EQ(bake(scene, "#0f0"), 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.path() / "pictures"), {}), 3 + 1);
}

TEST_F(Bake, MistakeGetsItsFileAndLine) {
  for (const auto& [body, message] : std::vector<std::pair<std::string, std::string>>{
           {R"(<use href="#nothing"/>)", "nothing is defined as #nothing"},
           {R"(<g id="tile"/>)", "#tile is already defined"},
           {R"(<g data-nmae="m1"/>)", "data-nmae means nothing"},
           {R"(<g data-frame="two"/>)", "expected numbers"},
           {R"(<use href="#peg" data-with="sise=3"/>)", "#peg has no parameter"},
           {R"(<rect x="{n+1}"/>)", "\"n\" is no variable"},
           {R"(<g opacity=".5"><g data-name="a"/></g>)", "opacity cannot go on"},
           {"<g>", "Start-end tags mismatch"}}) {
    const auto attempt = [this, wrong = body] { bake("\n" + wrong); };
    EXPECT_THAT(attempt,
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("screens/main.svg:3: " + message)));
  }
}

TEST(Painter, DrawingOnlyTheChangesGivesTheSamePictureAsDrawingAll) {
  const ScratchFolder folder;
  replay::Player player(bakedSetup(), levelTable());
  Stage& stage = player.game().stage();
  const auto picture = [&](sdl::Camera& camera) {
    camera.paint(stage.drawList());
    camera.saveSmallWebp(folder.path() / "shot.webp");
    return readFile(folder.path() / "shot.webp");
  };

  sdl::Camera running(player.platform().assets());
  player.onClock = [&](Time until) {
    stage.advanceTo((stage.now() + until) / 2);
    running.paint(stage.drawList());
  };
  player.run("level 2");
  for (const std::string& line : linesOf(solutionOf(2))) {
    player.run(line);
    if (!line.starts_with("tap")) continue;
    sdl::Camera fresh(player.platform().assets());
    ASSERT_TRUE(picture(running) == picture(fresh)) << line;
  }
}

TEST(Painter, KeepsItsTexturesWithinTheirBudgetFromRoomToRoom) {
  replay::Player player(bakedSetup(), levelTable());
  Stage& stage = player.game().stage();
  sdl::Camera camera(player.platform().assets());
  double most = 0;
  const auto paint = [&] {
    camera.paint(stage.drawList());
    most = std::max(most, camera.painter().textures().bytes());
  };
  player.onClock = [&](Time until) {
    stage.advanceTo(until);
    paint();
  };
  // Rooms whose close-ups come one after another, each with its own backdrop and light.
  for (const int level : {1, 2, 3, 4, 5, 6}) {
    player.run("level " + std::to_string(level));
    for (const std::string& line : linesOf(solutionOf(level))) {
      player.run(line);
      paint();
    }
  }
  EXPECT_LE(most, sdl::TextureCache::budgetBytes);
  EXPECT_GT(most, sdl::TextureCache::budgetBytes / 2);
}

TEST(Painter, LinesAreRoundAndTheirGlowSoftAndOnlyTheirChangesAreDrawnAgain) {
  const ScratchFolder folder;
  const Assets assets(LATCHKEY_ASSETS);
  Stage stage([](const std::string&) { return std::string(); });
  const Clip pen = stage.root().addEmpty("pen");
  pen.moveTo({100, 100});
  pen.set(&Pose::scaleX, 2);
  pen.set(&Pose::scaleY, 2);
  pen.lineStyle({.width = 3, .colour = 0xFF66FF});
  pen.lineMoveTo({0, 0});
  pen.lineTo({100, 0});
  pen.lineTo({100, 100});
  pen.setGlow(Glow{0xFFCCFF, 8, 3});
  // The red, green and blue of a stage point.
  const auto shoot = [&](sdl::Camera& camera) {
    camera.paint(stage.drawList());
    camera.savePng(folder.path() / "shot.png");
    return sdl::Surface(
        SDL_ConvertSurfaceFormat(IMG_Load((folder.path() / "shot.png").c_str()), SDL_PIXELFORMAT_RGBA32, 0));
  };
  const auto colour = [](const sdl::Surface& shot, Point at) {
    const auto* pixel = static_cast<const Uint8*>(shot->pixels) +
                        static_cast<int>(at.y * pixelsPerUnit) * shot->pitch +
                        static_cast<int>(at.x * pixelsPerUnit) * 4;
    return std::array<int, 3>{pixel[0], pixel[1], pixel[2]};
  };

  sdl::Camera running(assets);
  const sdl::Surface first = shoot(running);
  EXPECT_EQ(colour(first, {200, 100}), (std::array{0xFF, 0x66, 0xFF}));  // on the line, widths scaled by 2
  EXPECT_EQ(colour(first, {302, 100}), (std::array{0xFF, 0x66, 0xFF}));  // the round join's outer edge
  const std::array<int, 3> glow = colour(first, {200, 108});
  EXPECT_GT(glow[0], 40);
  EXPECT_LT(glow[0], 0xFF);
  EXPECT_EQ(colour(first, {200, 130}), (std::array{0, 0, 0}));

  pen.lineTo({0, 100});
  sdl::Camera fresh(assets);
  const sdl::Surface again = shoot(running);
  const sdl::Surface whole = shoot(fresh);
  ASSERT_EQ(again->h * again->pitch, whole->h * whole->pitch);
  EXPECT_EQ(std::memcmp(again->pixels, whole->pixels, static_cast<size_t>(whole->h * whole->pitch)), 0);
  EXPECT_EQ(colour(whole, {150, 300}), (std::array{0xFF, 0x66, 0xFF}));
}

}  // namespace
}  // namespace latchkey::test
