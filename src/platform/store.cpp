/*
 * Holds the values as one JSON object in memory and writes it out whole. The constructor loads the
 * file, set and replace touch memory only, and flush does the saving. What went wrong earlier
 * steers flush: a reason in untouchable_ blocks writing, copyBeforeWriting_ demands a copy first,
 * and failing_ keeps repeated failures out of the log.
 */
#include "platform/store.hpp"

#include <nlohmann/json.hpp>

namespace latchkey {

namespace fs = std::filesystem;
using nlohmann::json;

Store::Store(std::optional<fs::path> file, Log log)
    : file_(std::move(file)), log_(std::move(log)), values_(std::make_unique<json>(json::object())) {
  if (!file_) return;
  removeStaleDrafts(*file_);
  std::error_code error;
  const fs::file_status status = fs::status(*file_, error);
  // Tested before `error`, which is set for a missing file too; a first run must start empty and
  // stay able to save.
  if (status.type() == fs::file_type::not_found) return;
  try {
    if (error) throw UnreadableFile(error.message());
    *values_ = readSmallJsonObject(*file_);
  } catch (const UnreadableFile& failure) {
    // Doubles as the flag that blocks writing and the reason flush() logs.
    untouchable_ = "it could not be read";
    log_("could not read " + printable(file_->string()) + ": " + failure.what() +
         "; left it as it is, and the game will not be saved");
  } catch (const std::runtime_error& failure) {
    setAside(failure.what());
  }
}

Store::~Store() = default;

json Store::get(const std::string& key) const { return values_->value(key, json()); }

std::vector<std::string> Store::keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : values_->items()) keys.push_back(entry.key());
  return keys;
}

void Store::set(const std::string& key, json value) { (*values_)[key] = std::move(value); }

// Needs a JSON object, since get() calls value() on it, which throws for other types.
void Store::replace(json values) { *values_ = std::move(values); }

bool Store::flush() {
  if (!file_) return true;
  try {
    if (!untouchable_.empty()) throw std::runtime_error(untouchable_);
    // Must come before the write. If copying fails, the exception skips replaceFile and the flag
    // stays set, so the next flush tries again.
    if (copyBeforeWriting_) keepCopy();
    replaceFile(*file_, values_->dump() + "\n");
    failing_ = false;
  } catch (const std::runtime_error& failure) {
    if (!failing_) log_("could not save " + printable(file_->string()) + ": " + failure.what());
    failing_ = true;
  }
  return !failing_;
}

void Store::clear() {
  if (values_->empty()) return;
  values_->clear();
  flush();
}

void Store::reportIgnored(const std::string& what) {
  if (!file_) return;
  copyBeforeWriting_ = true;
  log_("ignored " + printable(what) + " in " + printable(file_->string()) +
       "; a copy will be kept before it is saved over");
}

fs::path Store::nameAside(const std::string& suffix) const {
  std::error_code error;
  fs::path aside = file_->string() + suffix;
  // Finds a free name: ".damaged", then ".damaged2", ".damaged3". Asking for the link's own status
  // makes a dangling link count as taken.
  for (int copy = 2; fs::exists(fs::symlink_status(aside, error)); ++copy) {
    aside = file_->string() + suffix + std::to_string(copy);
  }
  return aside;
}

void Store::keepCopy() {
  std::error_code error;
  if (!fs::exists(*file_, error)) {
    copyBeforeWriting_ = false;
    return;
  }
  const fs::path aside = nameAside(".ignored");
  // Refuses whatever is in the way, a link too, rather than write through it.
  fs::copy_file(*file_, aside, fs::copy_options::none, error);
  if (error) throw std::runtime_error("could not keep a copy of it: " + error.message());
  copyBeforeWriting_ = false;
}

void Store::setAside(const std::string& reason) const {
  std::error_code error;
  const fs::path aside = nameAside(".damaged");
  fs::rename(*file_, aside, error);
  log_("could not read " + printable(file_->string()) + ": " + reason +
       (error ? "; nor set it aside: " + error.message()
              : "; set aside as " + printable(aside.filename().string())));
}

}  // namespace latchkey
