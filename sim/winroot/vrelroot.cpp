// Writes the fixture installation of the report tool into a folder: the drive in
// <folder>/C and its registry export in <folder>/registry.reg, for the demo and for trials.
#include <cstdio>

#include "sim/winroot/ReportRoot.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  vrel::sim::ReportRoot root(argv[1]);
  vrel::sim::ReportRoot::Bare(root);
  vrel::sim::ReportRoot::Full(root);
  root.Write();
  return 0;
}
