// The packer run as a process in a folder of the test's own, with the
// stand-in runner there: the fixture of the packer's tests, whatever they
// ask the packer to do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/read_whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/pack/pack_process.h"
#include "tests/tools/pack/stand_in_runner.h"

namespace corvane::testing {

class Packer : public ::testing::Test {
 protected:
  Packer() { runner_ = folder_.Write("runner", kRunner); }

  Outcome RunProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::string& input = "", const Setting& setting = {}) {
    return testing::RunProcess(folder_, program, arguments, input, setting);
  }

  // Packs a script with the stand-in runner into "program".
  Outcome Pack(const std::string& source, std::vector<std::string> options = {}) {
    const std::filesystem::path script = folder_.Write("script.cvr", source);
    std::vector<std::string> arguments{script.string(), "-o", program().string(), "--runner", runner_.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunProcess(CORVANE_PACK, arguments);
  }

  std::filesystem::path program() const { return folder_.path() / "program"; }
  std::string Packed() const { return ReadWholeFile(program()); }

  // What the folder holds besides the stand-in runner and the script.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      const auto name = entry.path().filename().string();
      if (name != "runner" && name != "script.cvr") names.push_back(name);
    }
    return names;
  }

  TempFolder folder_;
  std::filesystem::path runner_;
};

}  // namespace corvane::testing
