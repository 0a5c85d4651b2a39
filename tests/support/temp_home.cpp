/*
 * Makes a uniquely named folder in the system temporary directory with mkdtemp, and deletes it
 * with everything inside when the object is destroyed.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace vantor::test {

TempHome::TempHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantor-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so pattern then holds the created folder's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary home folder");
  path_ = pattern;
}

TempHome::~TempHome() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace vantor::test
