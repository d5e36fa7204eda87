#include "platform/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace latchkey {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t largestSmallFile = 256 * 1024;
constexpr int deepestNesting = 8;

[[noreturn]] void throwLastError() { throw std::system_error(errno, std::generic_category()); }

class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : handle_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    if (handle_ < 0) throwLastError();
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(handle_); }

  /// Returns once the content is on the disk.
  void writeThrough(std::string_view content) const {
    while (!content.empty()) {
      const ssize_t written = ::write(handle_, content.data(), content.size());
      if (written < 0 && errno != EINTR) throwLastError();
      if (written > 0) content.remove_prefix(static_cast<size_t>(written));
    }
    sync();
  }

  void sync() const {
    if (::fsync(handle_) != 0) throwLastError();
  }

 private:
  int handle_;
};

fs::path userFolder(const char* variable, const char* defaultUnderHome) {
  const char* base = std::getenv(variable);
  if (base != nullptr && fs::path(base).is_absolute()) return fs::path(base) / "latchkey";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / defaultUnderHome / "latchkey";
}

}  // namespace

void logToStandardError(const std::string& line) { std::fprintf(stderr, "latchkey: %s\n", line.c_str()); }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), file.string());
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

nlohmann::json readSmallJsonObject(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) throw std::runtime_error(error.message());
  if (size > largestSmallFile) throw std::runtime_error("it is far too large");

  // Copying and printing a value recurse, so its depth has to be bounded here.
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > deepestNesting) throw std::runtime_error("it is nested too deeply");
    return true;
  };
  nlohmann::json value = nlohmann::json::parse(readFile(file), limitDepth, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw std::runtime_error("it is not valid JSON");
  if (!value.is_object()) throw std::runtime_error("it is not a JSON object");
  return value;
}

void replaceFile(const fs::path& file, std::string_view content) {
  const fs::path folder = fs::absolute(file).parent_path();
  const fs::path draft = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  try {
    fs::create_directories(folder);
    OpenFile(draft, O_WRONLY | O_CREAT | O_TRUNC).writeThrough(content);
    fs::rename(draft, file);
    OpenFile(folder, O_RDONLY | O_DIRECTORY).sync();
  } catch (const std::system_error& failure) {
    std::error_code ignored;
    fs::remove(draft, ignored);
    throw std::runtime_error(failure.code().message());
  }
}

fs::path userDataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }

fs::path userConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace latchkey
