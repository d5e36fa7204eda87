/*
 * Reads, replaces and tidies up the game's files, and finds the user's folders for them. A save
 * writes a draft beside the file, forces it to the disk and renames it over the old one; the
 * stale-draft sweep recognises leftovers by the same naming pattern. Failures of system calls
 * start as std::system_error, and the functions for small JSON files and for saving turn them into
 * messages without a path.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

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
constexpr std::string_view draftEnd = ".tmp";

// Reads errno, so it must be called straight after the failed call, before anything else can
// change it.
[[noreturn]] void throwLastError() { throw std::system_error(errno, std::generic_category()); }

// Owns one descriptor and closes it on destruction. Copying is off because two owners would close
// the same descriptor twice. A constructor that throws never reaches the destructor, so a failed
// open closes nothing.
class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : handle_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    if (handle_ < 0) throwLastError();
  }
  /// Makes a new file from the pattern, whose Xs mkostemps fills in; it refuses any file or link already
  /// there.
  explicit OpenFile(std::string& pattern, int suffixLength)
      : handle_(::mkostemps(pattern.data(), suffixLength, O_CLOEXEC)) {
    if (handle_ < 0) throwLastError();
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(handle_); }

  /// Returns once the content is on the disk.
  void writeThrough(std::string_view content) const {
    while (!content.empty()) {
      // A write may take only part of the content, so the loop drops what was taken and goes on
      // with the rest. An interrupted call took nothing and is simply repeated.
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
  // An unset, empty or relative value falls through to the default under HOME, and without HOME to
  // the current folder.
  if (base != nullptr && fs::path(base).is_absolute()) return fs::path(base) / "latchkey";
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / defaultUnderHome / "latchkey";
}

/// A draft's name is the file's, a dot, letters and digits, and the end.
bool isDraftOf(const std::string& name, const std::string& fileName) {
  // Asks for at least one character in the middle. Without this, "save.json.tmp" would pass both
  // tests below for "save.json", its one dot serving twice, and the length of the middle, 13 - 9 -
  // 1 - 4, would wrap round below zero.
  if (name.size() <= fileName.size() + 1 + draftEnd.size()) return false;
  if (!name.starts_with(fileName + ".") || !name.ends_with(draftEnd)) return false;
  const std::string_view middle =
      std::string_view(name).substr(fileName.size() + 1, name.size() - fileName.size() - 1 - draftEnd.size());
  return std::all_of(middle.begin(), middle.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

void logToStandardError(const std::string& line) {
  std::fprintf(stderr, "latchkey: %s\n", printable(line).c_str());
}

std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable, while an escape character,
    // 0x1B, comes out as \x1b.
    if (code >= ' ' && code != 0x7F) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      constexpr std::string_view digits = "0123456789abcdef";
      shown += "\\x";
      shown += digits[code >> 4U];
      shown += digits[code & 0xFU];
    }
  }
  return shown;
}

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
  if (error) throw UnreadableFile(error.message());
  // Checked before reading, so that an oversized file is never loaded into memory.
  if (size > largestSmallFile) throw std::runtime_error("it is far too large");
  std::string content;
  try {
    content = readFile(file);
  } catch (const std::system_error& failure) {
    // Translated so that callers can tell a file that could not be read from one with bad content.
    throw UnreadableFile(failure.code().message());
  }

  // Copying and printing a value recurse, so its depth has to be bounded here.
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > deepestNesting) throw std::runtime_error("it is nested too deeply");
    return true;
  };
  // Turning exceptions off covers the parser's own errors, which give a discarded value; what the
  // depth callback throws still gets out.
  nlohmann::json value = nlohmann::json::parse(content, limitDepth, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw std::runtime_error("it is not valid JSON");
  if (!value.is_object()) throw std::runtime_error("it is not a JSON object");
  return value;
}

void replaceFile(const fs::path& file, std::string_view content) {
  const fs::path folder = fs::absolute(file).parent_path();
  // Beside the file, so the rename stays within one folder and can replace the old file in a
  // single step.
  std::string draft = file.string() + ".XXXXXX" + std::string(draftEnd);
  bool made = false;
  try {
    fs::create_directories(folder);
    // Also writes the chosen name into `draft`, which the rename and the clean-up below rely on.
    const OpenFile out(draft, static_cast<int>(draftEnd.size()));
    made = true;
    // Has to finish before the rename, or a power cut could leave the new name on incomplete
    // content.
    out.writeThrough(content);
    fs::rename(draft, file);
    // Puts the rename itself on the disk. If this fails, the caller gets an exception although the
    // new content is already in place, and removing the vanished draft does nothing.
    OpenFile(folder, O_RDONLY | O_DIRECTORY).sync();
  } catch (const std::system_error& failure) {
    std::error_code ignored;
    // Only a draft made by this call is removed; if making it failed, `draft` names nothing of
    // ours.
    if (made) fs::remove(draft, ignored);
    throw std::runtime_error(failure.code().message());
  }
}

// Does its best and reports nothing: a missing folder ends the loop at once, and a draft that
// cannot be removed is passed over. A draft still being written matches too, so call this while no
// save of the file is under way.
void removeStaleDrafts(const fs::path& file) {
  std::error_code error;
  const std::string fileName = file.filename().string();
  for (fs::directory_iterator entry(fs::absolute(file).parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    // A link goes itself; what it points to stays.
    std::error_code ignored;
    if (isDraftOf(entry->path().filename().string(), fileName)) fs::remove(entry->path(), ignored);
  }
}

fs::path userDataFolder() { return userFolder("XDG_DATA_HOME", ".local/share"); }

fs::path userConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace latchkey
