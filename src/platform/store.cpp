#include "platform/store.hpp"

#include <nlohmann/json.hpp>

namespace latchkey {

namespace fs = std::filesystem;
using nlohmann::json;

Store::Store(std::optional<fs::path> file, Log log)
    : file_(std::move(file)), log_(std::move(log)), values_(std::make_unique<json>(json::object())) {
  std::error_code ignored;
  if (!file_ || !fs::exists(*file_, ignored)) return;
  try {
    *values_ = readSmallJsonObject(*file_);
  } catch (const std::runtime_error& failure) {
    setAside(failure.what());
  }
}

Store::~Store() = default;

json Store::get(const std::string& key) const { return values_->value(key, json()); }

void Store::set(const std::string& key, json value) { (*values_)[key] = std::move(value); }

void Store::flush() {
  if (!file_) return;
  try {
    replaceFile(*file_, values_->dump() + "\n");
  } catch (const std::runtime_error& failure) {
    log_("could not save " + file_->string() + ": " + failure.what());
  }
}

void Store::clear() {
  if (values_->empty()) return;
  values_->clear();
  flush();
}

void Store::setAside(const std::string& reason) const {
  std::error_code error;
  fs::path aside = file_->string() + ".damaged";
  for (int copy = 2; fs::exists(aside, error); ++copy) {
    aside = file_->string() + ".damaged" + std::to_string(copy);
  }
  fs::rename(*file_, aside, error);
  log_("could not read " + file_->string() + ": " + reason +
       (error ? "; nor set it aside: " + error.message() : "; set aside as " + aside.filename().string()));
}

}  // namespace latchkey
