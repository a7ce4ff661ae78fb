// Writes the default view definition files, Physical.def and Grid.def, into a folder.
#include <cstdio>
#include <string>

#include "applet/physical/DefinitionFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!vrel::physical::WriteDefinitionFile(folder + "/Physical.def", vrel::physical::DefaultCabinet()) ||
      !vrel::physical::WriteDefinitionFile(folder + "/Grid.def", vrel::physical::DefaultGrid())) {
    std::fprintf(stderr, "cannot write the definition files into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
