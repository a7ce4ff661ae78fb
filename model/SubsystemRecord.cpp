/*
 * Tears down the subsystem root's arrays and makes sure there are two controller slots, THIS and
 * OTHER.
 */
#include "model/SubsystemRecord.h"

CSubsystemRecord::CSubsystemRecord() = default;

CSubsystemRecord::~CSubsystemRecord() {
  controllers.clear();
  devices.clear();
  storagesets.clear();
  units.clear();
  host_connections.clear();
  remote_copy_sets.clear();
  associations.RemoveAll();
}

void CSubsystemRecord::EnsureControllers() {
  // Two existing records are kept; any other count, even one, is replaced by two fresh defaults.
  if (controllers.size() == 2) return;
  controllers.clear();
  controllers.push_back(std::make_unique<CControllerRecord>());
  controllers.push_back(std::make_unique<CControllerRecord>());
}
