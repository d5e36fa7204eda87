#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/files.hpp"

namespace latchkey {

/// A key-value store kept as one JSON object in a file, or only in memory when it is given none.
/// It never throws: trouble with the disk goes to the log, and costs nothing that was stored before.
class Store {
 public:
  /// A file that cannot be read as a store is set aside under another name, and the store starts empty.
  Store(std::optional<std::filesystem::path> file, Log log);
  ~Store();

  /// Null if the store lacks the key.
  nlohmann::json get(const std::string& key) const;
  void set(const std::string& key, nlohmann::json value);
  void flush();
  /// Removes every key, from the disk too.
  void clear();

 private:
  void setAside(const std::string& reason) const;

  std::optional<std::filesystem::path> file_;
  Log log_;
  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace latchkey
