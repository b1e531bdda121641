#pragma once
// Where the loader reads data files from: the data/ directory, or memory (tests, the fuzz target,
// generated benchmark scenes). Paths are relative to data/ and checked before they are used, so a
// file can never name anything outside it.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mf::scene {

// A relative path of plain parts ending in .yaml: no "..", no ".", no leading '/', no backslash.
bool checkDataPath(std::string_view path, std::string& error);

class FileSource {
public:
  virtual ~FileSource() = default;
  // False with `error` ("expected an existing file, found none") when it cannot be read.
  virtual bool read(const std::string& path, std::string& text, std::string& error) const = 0;
  // Every file under `folder` (a path under data/ ending in '/') whose name ends in `extension`, sorted.
  virtual std::vector<std::string> list(std::string_view folder, std::string_view extension) const = 0;
};

class DirectorySource final : public FileSource {
public:
  explicit DirectorySource(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  bool read(const std::string& path, std::string& text, std::string& error) const override;
  std::vector<std::string> list(std::string_view folder, std::string_view extension) const override;

private:
  std::filesystem::path root_;
};

class MemorySource final : public FileSource {
public:
  void add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
  bool read(const std::string& path, std::string& text, std::string& error) const override;
  std::vector<std::string> list(std::string_view folder, std::string_view extension) const override;

private:
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace mf::scene
