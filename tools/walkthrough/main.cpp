// Makes a level's walkthrough page from its solution: each step's caption, and pictures with the taps marked.

#include <CLI/CLI.hpp>
#include <cmath>
#include <sstream>

#include "levels/table.hpp"
#include "platform/sdl/camera.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "player.hpp"

namespace latchkey {
namespace {

namespace fs = std::filesystem;

constexpr size_t mostTapsInAPicture = 9;

// Enough for text between tags; quotes stay as they are, so the result does not suit an attribute.
std::string escaped(const std::string& text) {
  std::string html;
  for (const char c : text) html += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return html;
}

std::string whole(double number) { return std::to_string(std::lround(number)); }

// Builds the list of steps while the solution plays. A picture is painted just before the first
// press it shows, but its markup is added only when the next picture or step begins or the page
// ends, because only then are all its strokes known. The stage is held by reference and must
// outlive the writer.
class PageWriter {
 public:
  PageWriter(Stage& stage, const Assets& assets, fs::path folder, std::string name)
      : stage_(stage), camera_(assets), folder_(std::move(folder)), name_(std::move(name)) {}

  // Ending the picture first keeps the earlier strokes under their own caption. It also leaves no
  // strokes, so the next press starts a new picture.
  void beginStep(const std::string& caption) {
    endPicture();
    steps_ += "<li><p>" + escaped(caption) + "</p>\n";
  }

  // Has to run before the game handles the event, so that the target and the picture show the
  // stage as it was when the reader must tap. A press starts a stroke and a move extends the
  // latest one; moves before the first press of a picture are ignored.
  void note(const Event& event) {
    if (event.kind == Event::Kind::press) {
      const Clip target = stage_.clipAt(event.at).value_or(Clip());
      if (!fitsThePicture(target)) beginPicture();
      strokes_.push_back({event.at});
      lastTarget_ = target.name();
    } else if (event.kind == Event::Kind::move && !strokes_.empty()) {
      strokes_.back().push_back(event.at);
    }
  }

  std::string finish() {
    endPicture();
    return steps_;
  }

 private:
  bool fitsThePicture(const Clip& target) const {
    // What there is to see before stepping back is often the clue, unless an item has only been picked up.
    const bool stepsBack = target.name() == "Down_btn" || target.name() == "btn";
    if (strokes_.empty() || (stepsBack && !lastTarget_.starts_with("pt"))) return false;
    // The target must also be held by a clip that was armed when the picture was taken. Something
    // that became tappable later therefore gets a new picture.
    return strokes_.size() < mostTapsInAPicture &&
           std::any_of(pictured_.begin(), pictured_.end(),
                       [&](const Clip& clip) { return clip.holds(target); });
  }

  // The old picture is ended before file_ changes, because its markup still needs the old name.
  void beginPicture() {
    endPicture();
    pictured_ = stage_.armedClips();
    file_ = name_ + "-" + std::to_string(++pictures_) + ".webp";
    camera_.paint(stage_.drawList());
    camera_.saveSmallWebp(folder_ / file_);
  }

  void endPicture() {
    if (strokes_.empty()) return;
    // Strokes are written in stage coordinates without scaling, so the view box has to match the
    // stage's size.
    steps_ += R"(<svg viewBox="0 0 800 480"><image width="800" height="480" href=")" + file_ + "\"/>";
    std::map<std::string, std::string> turnsAt;
    char turn = 'a';  // Not digits, which would be taken for a keypad's code.
    for (const std::vector<Point>& stroke : strokes_) {
      // Taps that round to the same place share one ring. Tapping one spot, another and the first
      // again labels them "ac" and "b". The key is also the text that goes into translate() below.
      std::string& turns = turnsAt[whole(stroke[0].x) + " " + whole(stroke[0].y)];
      turns += turn++;
      if (stroke.size() == 1) continue;
      steps_ += "<polyline points=\"";
      for (const Point& p : stroke) steps_ += whole(p.x) + "," + whole(p.y) + " ";
      steps_ += "\"/>";
    }
    for (const auto& [place, turns] : turnsAt) {
      steps_ += "<g transform=\"translate(" + place + ")\"><circle r=\"25\"/>";
      if (strokes_.size() > 1) steps_ += R"(<text x="18" y="-14">)" + turns + "</text>";
      steps_ += "</g>";
    }
    steps_ += "</svg>\n";
    strokes_.clear();
  }

  Stage& stage_;
  sdl::Camera camera_;
  fs::path folder_;
  std::string name_;
  std::string steps_;
  int pictures_ = 0;

  // The picture under way.
  std::string file_;
  std::vector<Clip> pictured_;
  std::vector<std::vector<Point>> strokes_;
  std::string lastTarget_;
};

// Plays the solution with the writer listening, so both callbacks are set before the script runs.
// The page is written only once the whole script has succeeded: a failing line throws first and
// leaves any earlier page alone, though pictures saved up to then remain.
void writePage(int level, const fs::path& solution, const fs::path& folder) {
  replay::Player player({Assets(sdl::assetsBesideProgram())}, levelTable());
  PageWriter writer(player.game().stage(), player.platform().assets(), folder, levelName(level));
  player.onStep = [&](const std::string& caption) { writer.beginStep(caption); };
  player.onPointer = [&](const Event& event) { writer.note(event); };
  player.game().jumpToLevel(level);
  player.runScript(readFile(solution));

  const std::string title = "Room " + std::to_string(level);
  replaceFile(
      folder / (levelName(level) + ".html"),
      R"(<!doctype html><html lang="en"><meta charset="utf-8"><meta name="viewport" content="width=device-width">)"
      R"(<link rel="stylesheet" href="page.css"><title>Latchkey: )" +
          title + "</title>\n<h1>" + title +
          "</h1><p>Read only as far as you need. Tap the rings, in the order of their letters.</p>\n<ol>\n" +
          writer.finish() + "</ol></html>\n");
}

}  // namespace
}  // namespace latchkey

int main(int argc, char** argv) try {
  CLI::App app("Makes a level's walkthrough page from its solution.");
  int level = 0;
  std::string solution;
  std::string folder;
  app.add_option("LEVEL", level)->required()->check(CLI::Range(1, latchkey::levelCount));
  app.add_option("SOLUTION", solution)->required();
  app.add_option("FOLDER", folder, "Where the page and its pictures go")->required();
  CLI11_PARSE(app, argc, argv);

  latchkey::writePage(level, solution, folder);
  return 0;
} catch (const std::exception& failure) {
  latchkey::logToStandardError(failure.what());
  return 1;
}
