#include <SDL_image.h>
#include <sys/mman.h>

#include <array>
#include <cstring>
#include <numeric>
#include <sstream>

#include "bakery.hpp"
#include "harness.hpp"
#include "levels/table.hpp"
#include "platform/sdl/camera.hpp"
#include "platform/sdl/compositor.hpp"
#include "platform/sdl/large_blocks.hpp"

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

TEST_F(Bake, PainterRedrawsWhatChangedUnderABackdropWhileItWasAway) {
  // The spot lies under the backdrop in the drawing order, though not under its picture.
  bake(R"(<g data-name="spot"><circle r="10" fill="#0f0"/></g>
          <g data-name="back"><rect width="600" height="400" fill="#248"/></g>
          <g data-name="dot"><circle r="10" fill="#f00"/></g>)");
  const ScratchFolder shots;
  const Assets assets(target.path());
  std::filesystem::copy_file(Assets(LATCHKEY_ASSETS).font(), assets.font());
  Stage stage([&](const std::string& name) { return assets.scene(name); });
  const Clip& root = stage.root();
  root.load("screens/main");
  const auto pixels = [&](sdl::Camera& camera) {
    camera.paint(stage.drawList());
    camera.savePng(shots.path() / "shot.png");
    return readFile(shots.path() / "shot.png");
  };
  sdl::Camera running(assets);
  root["spot"].moveTo({700, 440});
  root["dot"].moveTo({100, 100});
  pixels(running);
  root["back"].setVisible(false);
  root["spot"].moveTo({700, 300});
  pixels(running);
  // Back in a new place, it is composed with what lies under it only where it shows.
  root["back"].setVisible(true);
  root["back"].moveTo({10, 0});
  pixels(running);
  // The dot moves to where the spot was while the backdrop was away.
  root["dot"].moveTo({700, 440});
  sdl::Camera fresh(assets);
  EXPECT_TRUE(pixels(running) == pixels(fresh));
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

/// The lengths of the WebP pictures that a picture file holds one after the other.
std::vector<size_t> bandsIn(const std::string& file) {
  std::vector<size_t> lengths;
  for (size_t at = 0; at + 8 <= file.size() && file.compare(at, 4, "RIFF") == 0;) {
    uint32_t length = 0;
    std::memcpy(&length, file.data() + at + 4, 4);
    lengths.push_back(8 + size_t{length});
    at += lengths.back();
  }
  return lengths;
}

class LargePicture : public Bake {
 protected:
  /// A backdrop 800 by 600 pixels whose red grows from top to bottom: lossy, and tall enough to band. Beside
  /// it, a thread one pixel wide.
  LargePicture() {
    bake(R"svg(<defs><linearGradient id="fall" x2="0" y2="1"><stop offset="0" stop-color="#004000"/>
              <stop offset="1" stop-color="#ff4000"/></linearGradient></defs>
            <g data-name="back"><rect width="400" height="300" fill="url(#fall)"/></g>
            <g data-name="thread"><rect x="600" width="0.5" height="200" fill="#fff"/></g>)svg");
    for (const auto& entry : std::filesystem::directory_iterator(target.path() / "pictures")) {
      if (entry.path().extension() == ".webp" && (file.empty() || entry.file_size() > file_size(file))) {
        file = entry.path();
      }
    }
    std::filesystem::copy_file(Assets(LATCHKEY_ASSETS).font(), assets().font());
  }

  Assets assets() const { return Assets(target.path()); }

  /// The red in each row of the backdrop, as the game draws it.
  std::vector<int> redByRow() {
    const Assets baked = assets();
    Stage stage([&](const std::string& name) { return baked.scene(name); });
    stage.root().load("screens/main");
    sdl::Camera camera(baked);
    camera.paint(stage.drawList());
    camera.savePng(shots.path() / "shot.png");
    const sdl::Surface loaded(IMG_Load((shots.path() / "shot.png").c_str()));
    const sdl::Surface shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<int> reds(600);
    for (int y = 0; y < 600; ++y)
      reds[static_cast<size_t>(y)] = static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + 400 * 4];
    return reds;
  }

  std::filesystem::path file;
  ScratchFolder shots;
};

TEST_F(LargePicture, IsWrittenInBandsThatDrawAsOnePicture) {
  const std::string content = readFile(file);
  const std::vector<size_t> bands = bandsIn(content);
  EXPECT_GT(bands.size(), 1U);
  EXPECT_EQ(std::accumulate(bands.begin(), bands.end(), size_t{0}), content.size());
  // Row for row as the drawing has it, across the bands' edges too.
  const std::vector<int> reds = redByRow();
  for (int y = 0; y < 600; ++y)
    ASSERT_NEAR(reds[static_cast<size_t>(y)], (y + 0.5) * 255 / 600, 6) << "row " << y;
}

TEST_F(LargePicture, WithADamagedBandIsRefused) {
  const std::string content = readFile(file);
  const std::vector<size_t> bands = bandsIn(content);
  ASSERT_GT(bands.size(), 2U);
  const size_t second = bands[0];
  std::string unmarked = content;
  unmarked.replace(second, 4, "RIFX");
  for (const auto& [damage, damaged] : std::vector<std::pair<std::string, std::string>>{
           {"cut short inside a band", content.substr(0, second + bands[1] / 2)},
           {"a band unmarked", unmarked},
           {"the last band missing", content.substr(0, content.size() - bands.back())},
           {"a band too many", content + content.substr(second, bands[1])}}) {
    replaceFile(file, damaged);
    EXPECT_THAT([this] { redByRow(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("is damaged")))
        << damage;
  }
}

// Room 24 turns and stretches a fan's leaves and a hat box's lid over close-ups kept composed beneath them.
class DrawingOnlyTheChanges : public testing::TestWithParam<int> {};

TEST_P(DrawingOnlyTheChanges, GivesTheSamePictureAsDrawingAll) {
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
  player.run("level " + std::to_string(GetParam()));
  for (const std::string& line : linesOf(solutionOf(GetParam()))) {
    player.run(line);
    if (!line.starts_with("tap")) continue;
    sdl::Camera fresh(player.platform().assets());
    ASSERT_TRUE(picture(running) == picture(fresh)) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Painter, DrawingOnlyTheChanges, testing::Values(2, 24));

TEST(TurnedPicture, LandsWhereItsMatrixPutsItWithSoftUntintedEdges) {
  // Two rows of red, red, blue, blue and a clear pixel whose green must not bleed into the blue's edge.
  const std::array<Uint32, 10> rows{0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0x0000FF00,
                                    0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0x0000FF00};
  const sdl::PixelGrid source{rows.data(), 5, 2, 5, false};
  // A quarter turn, four canvas pixels to a source pixel: the rows stand upright at x 2 to 10, y 10 to 30.
  const Matrix toCanvas = Matrix::translation({10, 10}) * Matrix::rotation(90) * Matrix::scaling(4, 4);
  std::vector<Uint32> out(16 * 32, 0xDEADBEEF);
  sdl::sampleTurned(source, toCanvas, {0, 0, 16, 32}, out.data(), 16);
  const auto at = [&](int x, int y) { return out[static_cast<size_t>(y * 16 + x)]; };
  EXPECT_EQ(at(6, 13), 0xFFFF0000);
  EXPECT_EQ(at(6, 21), 0xFF0000FF);
  EXPECT_EQ(at(6, 5), 0U);
  EXPECT_EQ(at(13, 20), 0U);
  // Past the blue, fading out in blue alone.
  const Uint32 edge = at(6, 25);
  EXPECT_GT(edge >> 24, 0x40U);
  EXPECT_LT(edge >> 24, 0xE0U);
  EXPECT_EQ(edge & 0xFFFFFF, 0x0000FFU);

  // Opaque pictures ignore their alpha byte, and flipped ones come out the other way up.
  const std::array<Uint32, 8> columns{0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000,
                                      0x000000FF, 0x000000FF, 0x000000FF, 0x000000FF};
  const sdl::PixelGrid opaque{columns.data(), 2, 4, 2, true};
  const Matrix flipped = Matrix::translation({0, 16}) * Matrix::scaling(4, -4);
  std::vector<Uint32> small(8 * 16);
  sdl::sampleTurned(opaque, flipped, {0, 0, 8, 16}, small.data(), 8);
  EXPECT_EQ(small[11 * 8 + 4], 0xFFFF0000);
  EXPECT_EQ(small[3 * 8 + 4], 0xFF0000FF);
}

TEST(TurnedPicture, StretchedStraightGivesTheSamePixelsWhenKnownToBeOpaque) {
  // Solid pixels marked opaque take the quick way of a straight stretch; marked otherwise, the general one.
  constexpr int w = 37;
  constexpr int h = 23;
  std::vector<Uint32> pixels(w * h);
  std::uint32_t seed = 12345;
  for (Uint32& pixel : pixels) {
    seed = seed * 1664525 + 1013904223;
    pixel = seed | 0xFF000000U;
  }
  const Matrix stretches[] = {Matrix::scaling(0.75, 0.75), Matrix::scaling(1.125, 1.125),
                              Matrix::translation({40, 0}) * Matrix::scaling(-1, 1.5),
                              Matrix::translation({3, 2}) * Matrix::scaling(1.7, 0.6)};
  for (const Matrix& toCanvas : stretches) {
    std::vector<Uint32> quick(48 * 40);
    std::vector<Uint32> general(48 * 40);
    sdl::sampleTurned({pixels.data(), w, h, w, true}, toCanvas, {0, 0, 48, 40}, quick.data(), 48);
    sdl::sampleTurned({pixels.data(), w, h, w, false}, toCanvas, {0, 0, 48, 40}, general.data(), 48);
    EXPECT_EQ(quick, general) << toCanvas.a << " by " << toCanvas.d;
  }
}

TEST(Compositor, TouchesNothingOutsideTheClip) {
  const sdl::Surface canvas = sdl::blankSurface(64, 64, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(canvas.get(), nullptr, 0x808080);
  std::vector<Uint32> white(32 * 32, 0xFFFFFFFF);
  sdl::Compositor compositor;
  // One turned, and one copied straight across the clip's edge.
  const Matrix turned = Matrix::translation({32, 0}) * Matrix::rotation(45);
  const Matrix straight = Matrix::translation({16, 40});
  compositor.draw(sdl::Canvas::of(canvas.get()),
                  {{{white.data(), 32, 32, 32, false}, turned}, {{white.data(), 32, 16, 32, true}, straight}},
                  {0, 0, 32, 64}, false);
  const auto at = [&](int x, int y) {
    return static_cast<const Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] & 0xFFFFFF;
  };
  EXPECT_EQ(at(28, 20), 0xFFFFFFU);
  EXPECT_EQ(at(36, 20), 0x808080U);
  EXPECT_EQ(at(4, 4), 0x808080U);
  EXPECT_EQ(at(20, 50), 0xFFFFFFU);
  EXPECT_EQ(at(40, 50), 0x808080U);
}

TEST(Compositor, LaysStraightAlphaOverTheCanvasAndFades) {
  // Five pixels a row, so that both the four at a time and the one left over are drawn.
  const std::array<Uint32, 5> row{0x80FF0000, 0x00FFFFFF, 0xFF0000FF, 0x80FF0000, 0x80FF0000};
  const sdl::Surface canvas = sdl::blankSurface(8, 2, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(canvas.get(), nullptr, 0x404040);
  sdl::Compositor compositor;
  const sdl::PixelGrid picture{row.data(), 5, 1, 5, false};
  compositor.draw(sdl::Canvas::of(canvas.get()),
                  {{picture, Matrix::translation({0, 0})}, {picture, Matrix::translation({0, 1}), 0.5}},
                  {0, 0, 8, 2}, false);
  const auto at = [&](int x, int y) {
    return static_cast<const Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] & 0xFFFFFF;
  };
  // Red at 128 over grey at 64: (255 x 128 + 64 x 127) / 255 is 160, and 64 x 127 / 255 is 32.
  for (const int x : {0, 3, 4}) EXPECT_EQ(at(x, 0), 0xA02020U) << x;
  EXPECT_EQ(at(1, 0), 0x404040U);
  EXPECT_EQ(at(2, 0), 0x0000FFU);
  EXPECT_EQ(at(5, 0), 0x404040U);
  // Faded to half (127 of 255), the blue lies just under half over the grey, and the red a quarter.
  EXPECT_EQ(at(2, 1), 0x20209FU);
  EXPECT_EQ(at(3, 1) >> 16, 0x70U);
}

TEST(LargeBlocks, ComeOnHugePageBoundariesClearedAndKeepTheirBytesWhenTheyGrowOrShrink) {
  sdl::takeLargeBlocksInHugePages();
  constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
  const auto large = [&](void* block) { return reinterpret_cast<std::uintptr_t>(block) % hugePage == 0; };
  auto* cleared = static_cast<unsigned char*>(SDL_calloc(3, sdl::largeBlockBytes));
  ASSERT_NE(cleared, nullptr);
  EXPECT_TRUE(large(cleared));
  EXPECT_EQ(std::count(cleared, cleared + 3 * sdl::largeBlockBytes, 0), 3 * sdl::largeBlockBytes);
  SDL_free(cleared);

  // From small to large and back, the bytes stay.
  auto* block = static_cast<unsigned char*>(SDL_malloc(1000));
  for (size_t i = 0; i < 1000; ++i) block[i] = static_cast<unsigned char>(i * 7);
  block = static_cast<unsigned char*>(SDL_realloc(block, 5 * sdl::largeBlockBytes));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(large(block));
  block[5 * sdl::largeBlockBytes - 1] = 42;
  block = static_cast<unsigned char*>(SDL_realloc(block, 2 * sdl::largeBlockBytes));
  EXPECT_TRUE(large(block));
  block = static_cast<unsigned char*>(SDL_realloc(block, 500));
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(large(block));
  for (size_t i = 0; i < 500; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
  SDL_free(block);
  // Surfaces take theirs through the same, a few bytes in for their own alignment.
  const sdl::Surface surface = sdl::blankSurface(1600, 960, SDL_PIXELFORMAT_RGB888);
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(surface->pixels) % hugePage, 256U);
}

TEST(LargeBlocks, MadeReadyAheadComeFirstClearedAndInAndWhatIsLeftGoesBack) {
  sdl::takeLargeBlocksInHugePages();
  sdl::warmLargeBlocks(2, 3 * sdl::largeBlockBytes);
  const size_t pageSize = 4096;
  // Whether every page of the block is in memory, as only a warm block's are before anybody writes to it.
  const auto allIn = [&](void* block, size_t size) {
    std::vector<unsigned char> in((size + pageSize - 1) / pageSize);
    EXPECT_EQ(mincore(block, size, in.data()), 0);
    return std::all_of(in.begin(), in.end(), [](unsigned char page) { return (page & 1) != 0; });
  };
  const size_t size = 3 * sdl::largeBlockBytes - 100;
  auto* warm = static_cast<unsigned char*>(SDL_calloc(1, size));
  ASSERT_NE(warm, nullptr);
  EXPECT_TRUE(allIn(warm, size));
  EXPECT_EQ(std::count(warm, warm + size, 0), static_cast<std::ptrdiff_t>(size));
  // Larger than any made ready: fresh.
  void* larger = SDL_malloc(4 * sdl::largeBlockBytes);
  EXPECT_FALSE(allIn(larger, 4 * sdl::largeBlockBytes));
  SDL_free(larger);
  SDL_free(warm);
  // The second was never asked for, and is gone: the next block is fresh.
  sdl::releaseWarmBlocks();
  void* after = SDL_malloc(size);
  EXPECT_FALSE(allIn(after, size));
  SDL_free(after);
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
    const sdl::Surface loaded(IMG_Load((folder.path() / "shot.png").c_str()));
    return sdl::Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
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
