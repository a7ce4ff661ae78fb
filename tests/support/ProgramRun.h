// Runs a shell command line as a person would, collecting its standard output.
#pragma once

#include <string>

namespace vrel::test {

struct ProgramRun {
  // The exit code, or -1 when the command did not end by itself.
  int status;
  std::string output;
};

ProgramRun RunProgram(const std::string& command);

}  // namespace vrel::test
