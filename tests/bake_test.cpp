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

}  // namespace
}  // namespace latchkey::test
