// The main of every test program: its tests run in a runtime folder of its own.
#include <gtest/gtest.h>

#include "tests/support/OwnRuntimeFolder.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const vrel::test::OwnRuntimeFolder runtime;
  return RUN_ALL_TESTS();
}
