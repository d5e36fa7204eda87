/*
 * Turns a tree of SVG files into scene JSON and WebP pictures, redrawing as little as it can.
 * Compilation comes first and yields scenes whose layers name pictures by key, together with the
 * drawings for those keys. Keys that the last run's index already covers are reused, and the rest
 * are rasterised on several threads. Scenes can be written only after that, because each picture
 * layer takes its box and opacity flag from the finished index. Files that no current key or scene
 * name accounts for are deleted last.
 */
#include "bakery.hpp"

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>

#include "compiler.hpp"
#include "platform/files.hpp"

namespace latchkey::bake {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Paths are relative to the folder and sorted, so the order of work does not depend on how the
// file system lists them. The extension includes its dot.
std::set<fs::path> filesUnder(const fs::path& folder, const std::string& extension) {
  std::set<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.insert(entry.path().lexically_relative(folder));
  }
  return files;
}

// Forward slashes on every platform keep these names equal to the scene names that removeStale
// looks up.
std::string withoutExtension(fs::path file) { return file.replace_extension().generic_string(); }

Compiled compileAll(const fs::path& source) {
  // A file with a viewBox is a scene. Any other only defines things, for the scenes in its folder.
  std::map<fs::path, std::vector<Element>> definitions;
  std::map<fs::path, std::map<std::string, Element>> scenes;
  for (const fs::path& file : filesUnder(source, ".svg")) {
    Element svg = readSvg(source / file, (source / file).string());
    if (svg.has("viewBox")) {
      scenes[file.parent_path()][withoutExtension(file)] = std::move(svg);
    } else {
      definitions[file.parent_path()].push_back(std::move(svg));
    }
  }

  // Names are looked up along a chain: the scene itself, its folder, then the kit. The libraries
  // are linked by pointer, so each must outlive the ones built on it.
  const Library kit(std::move(definitions["kit"]), nullptr);
  Compiled compiled;
  for (auto& [folder, files] : scenes) {
    const Library common(std::move(definitions[folder]), &kit);
    for (auto& [name, svg] : files) {
      const Library library({std::move(svg)}, &common);
      // The element was moved into the library, so it is read from there and no longer from svg.
      compile(library.documents().front(), name, library, compiled);
    }
  }
  return compiled;
}

/// The index maps each drawing's key to the fields of its layer, or to null if it shows nothing.
json indexEntry(const std::string& key, const Rastered& rastered) {
  const Rect& box = rastered.box;
  // The null is stored too, so that bakeAll knows the drawing is empty and does not try it again
  // on the next run.
  if (box.empty()) return nullptr;
  return {{"picture", key + ".webp"}, {"box", {box.x, box.y, box.w, box.h}}, {"opaque", rastered.opaque}};
}

void drawAll(std::vector<std::pair<std::string, const Drawing*>> jobs, const fs::path& folder, json& index,
             std::ostream& progress) {
  // The long ones first, so that no core is left with one of them at the end.
  std::sort(jobs.begin(), jobs.end(),
            [](const auto& a, const auto& b) { return a.second->content.size() > b.second->content.size(); });
  std::atomic<size_t> next = 0;
  std::mutex mutex;
  size_t done = 0;
  const auto work = [&] {
    // The atomic increment hands each index to one worker only.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const auto& [key, drawing] = jobs[i];
      const Rastered rastered = rasterise(*drawing, folder / (key + ".webp"));
      // Guards index, done and progress. Rasterising stays outside, or the workers would take
      // turns.
      const std::scoped_lock lock(mutex);
      index[key] = indexEntry(key, rastered);
      if (++done % 50 == 0 || done == jobs.size()) {
        progress << "baked " << done << " of " << jobs.size() << " pictures" << std::endl;
      }
    }
  };
  // hardware_concurrency may return 0, which would leave no worker at all.
  std::vector<std::future<void>> workers(std::max(1U, std::thread::hardware_concurrency()));
  for (auto& worker : workers) worker = std::async(std::launch::async, work);
  // get rethrows what a worker threw. The remaining futures then wait for their threads as they
  // are destroyed, before the counter and mutex declared above them go.
  for (auto& worker : workers) worker.get();
}

void writeScene(json scene, const json& index, const fs::path& file) {
  for (json& clip : scene["clips"]) {
    json shown = json::array();
    for (json& layer : clip["layers"]) {
      if (layer.contains("picture")) {
        const json& picture = index.at(layer["picture"].get<std::string>());
        if (picture.is_null()) continue;
        // Replaces the key under "picture" with the file name and adds box and opaque. Layers
        // whose entry is null were dropped above.
        layer.update(picture);
      }
      shown.push_back(std::move(layer));
    }
    clip["layers"] = std::move(shown);
  }
  fs::create_directories(file.parent_path());
  // Without the flush, a full disk might show only when the stream closes, after the test.
  if (!(std::ofstream(file) << scene.dump() << std::flush)) {
    throw std::runtime_error("could not write " + file.string());
  }
}

void removeStale(const fs::path& folder, const std::string& extension, const auto& wanted) {
  for (const fs::path& file : filesUnder(folder, extension)) {
    if (!wanted.contains(withoutExtension(file))) fs::remove(folder / file);
  }
}

}  // namespace

size_t bakeAll(const fs::path& source, const fs::path& target, std::ostream& progress) {
  const Compiled compiled = compileAll(source);
  const fs::path pictures = target / "pictures";
  const fs::path indexFile = pictures / "index.json";
  fs::create_directories(pictures);

  const json known = exists(indexFile) ? json::parse(readFile(indexFile)) : json::object();
  json index = json::object();
  std::vector<std::pair<std::string, const Drawing*>> jobs;
  for (const auto& [key, drawing] : compiled.drawings) {
    // A picture is reused on its key alone, so whatever changes its look must also change the key.
    if (known.contains(key) && (known[key].is_null() || exists(pictures / (key + ".webp")))) {
      index[key] = known[key];
    } else {
      jobs.emplace_back(key, &drawing);
    }
  }
  drawAll(jobs, pictures, index, progress);
  // The index was rebuilt from the current drawings, so old entries drop out. If drawing throws,
  // the old index stays.
  replaceFile(indexFile, index.dump());

  for (const auto& [name, scene] : compiled.scenes)
    writeScene(scene, index, target / "scenes" / (name + ".json"));
  removeStale(pictures, ".webp", compiled.drawings);
  removeStale(target / "scenes", ".json", compiled.scenes);
  return jobs.size();
}

}  // namespace latchkey::bake
