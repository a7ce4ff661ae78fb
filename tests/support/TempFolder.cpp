/*
 * Makes a fresh folder under the system temporary directory with mkdtemp, leaving the path empty
 * when that fails, and deletes the folder with everything in it on destruction.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace vrel::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vrel-test-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace vrel::test
