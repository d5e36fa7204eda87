#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace latchkey {

/// A key-value store kept as one JSON object in a file, or only in memory when it is given none.
/// It never throws: trouble with the disk goes to the log, and costs nothing that was stored before.
class Store {
 public:
  /// Drafts that an earlier run left behind are removed. A file that cannot be read as a store is set aside
  /// under another name, and the store starts empty. One that cannot be read at all is left as it is, and
  /// never saved over.
  Store(std::optional<std::filesystem::path> file, Log log);
  ~Store();

  /// Null if the store lacks the key.
  nlohmann::json get(const std::string& key) const;
  std::vector<std::string> keys() const;
  void set(const std::string& key, nlohmann::json value);
  /// In place of every key, in memory; flush() then saves them.
  void replace(nlohmann::json values);
  /// Returns whether the store is saved. Only the first failure after a success goes to the log.
  bool flush();
  /// Whether the last save failed.
  bool failing() const { return failing_; }
  /// Removes every key, from the disk too.
  void clear();

  /// Says in one line what a reader of the store ignored in it. The file is then copied aside before it is
  /// first written over, so that nothing it held is lost.
  void reportIgnored(const std::string& what);

 private:
  std::filesystem::path nameAside(const std::string& suffix) const;
  void setAside(const std::string& reason) const;
  void keepCopy();

  std::optional<std::filesystem::path> file_;
  Log log_;
  std::unique_ptr<nlohmann::json> values_;
  /// Why the file may not be written, if it may not.
  std::string untouchable_;
  bool copyBeforeWriting_ = false;
  bool failing_ = false;
};

}  // namespace latchkey
