// Writes the fixture installation of the report tool into a folder: the drive in
// <folder>/C and its registry export in <folder>/registry.reg, for the demo and for trials.
#include <cstdio>

#include "tests/support/versionreport/ReportRoot.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  vrel::test::ReportRoot root(argv[1]);
  vrel::test::ReportRoot::Bare(root);
  vrel::test::ReportRoot::Full(root);
  root.Write();
  return 0;
}
