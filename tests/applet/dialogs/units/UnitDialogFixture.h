// The unit dialogs against the simulated controller behind the simulated agent: the sheets'
// fixture (the frame's connection through a view host, the program's resources, a modal
// script) with storage of the test's own in the simulated configuration.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ListBox.h"
#include "tests/applet/dialogs/sheets/SheetFixture.h"

namespace vrel::test {

class UnitDialogFixture : public SheetFixture {
 protected:
  // A disk at a port and target (name DISK<port><target>00), used by the named holders.
  void AddDisk(int port, int target, std::vector<std::string> users = {});
  // A set of those disks (they must not be used yet) and, when unit is given, a unit on it.
  void AddSet(const std::string& name, const std::string& type, const std::vector<std::string>& members,
              const std::string& unit = "");
  // The names at the start of each row of a list box, top to bottom.
  static std::vector<std::string> ListNames(const CListBox& list);
  // Selects the row that starts with the name; fails the test without one.
  static void Select(CListBox& list, const std::string& name);
  // A list box of the dialog.
  static CListBox& List(CDialog& d, int list) { return Item<CListBox>(d, list); }
  // Selects each named row of the available list in turn and clicks the add button.
  static void AddRows(CDialog& d, int available, int add, const std::vector<std::string>& names);
  // The full acquisitions since the lines were last cleared.
  int ReReads() const;
  bool LockFree() { return environment_.Agent().LockHolder(Sim().name) == 0; }
  // Another client of the agent that holds the configuration lock.
  std::unique_ptr<CConnectionManager> HoldLockElsewhere();
};

}  // namespace vrel::test
