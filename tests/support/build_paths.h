// Where tests find the checkout and what the build made from it.
#pragma once

#include <filesystem>

namespace murvel::test {

std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

}  // namespace murvel::test
