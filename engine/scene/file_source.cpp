/*
 * Serves data files from a directory or from a map in memory, with the same missing-file message
 * and the same sorted listings, so the loader works alike on both. Listed paths are relative to
 * the data root and can be passed straight back to read.
 */
#include "engine/scene/file_source.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/relative_path.h"
#include "engine/scene/yaml_doc.h"

namespace mf::scene {

bool checkDataPath(std::string_view path, std::string& error) {
  auto fail = [&] {
    error = "expected a .yaml path under data/ with plain parts (like layouts/level_01.yaml), found \"" +
            std::string(path) + "\"";
    return false;
  };
  if (!isPlainRelativePath(path) || !path.ends_with(".yaml")) return fail();
  return true;
}

bool DirectorySource::read(const std::string& path, std::string& text, std::string& error) const {
  std::error_code ec;
  // The path is joined as it stands, and an absolute one would replace root_, so it must already
  // be a plain relative path.
  const auto full = root_ / path;
  if (!std::filesystem::is_regular_file(full, ec)) {
    error = "expected an existing file data/" + path + ", found none";
    return false;
  }
  // The size is checked before the file is opened, so one over the limit is never loaded into
  // memory.
  const auto size = std::filesystem::file_size(full, ec);
  if (ec || size > kMaxYamlBytes) {
    error = "expected a readable file of at most " + std::to_string(kMaxYamlBytes >> 20) + " MB, found " +
            (ec ? ec.message() : std::to_string(size) + " bytes");
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  // An empty file sets the fail bit on buf, not on in, so it still reads, as empty text; a file
  // that could not be opened is caught here.
  if (!in.good() && !in.eof()) {
    error = "expected a readable file, found a read error";
    return false;
  }
  text = std::move(buf).str();
  return true;
}

std::vector<std::string> DirectorySource::list(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  std::error_code ec;
  const auto dir = root_ / folder;
  // A missing folder gives an empty list, not an error.
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = std::filesystem::relative(it->path(), root_, ec).generic_string();
    if (!ec && rel.ends_with(extension)) out.push_back(std::move(rel));
  }
  // Directory iteration has no set order.
  std::sort(out.begin(), out.end());
  return out;
}

bool MemorySource::read(const std::string& path, std::string& text, std::string& error) const {
  auto it = files_.find(path);
  if (it == files_.end()) {
    error = "expected an existing file data/" + path + ", found none";
    return false;
  }
  text = it->second;
  return true;
}

std::vector<std::string> MemorySource::list(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  // The map iterates in key order, so no sort is needed. The folder is a bare text prefix: without
  // its final '/', "scenes" would also match "scenes_old/a.yaml".
  for (const auto& [path, text] : files_)
    if (path.starts_with(folder) && path.ends_with(extension)) out.push_back(path);
  return out;
}

}  // namespace mf::scene
