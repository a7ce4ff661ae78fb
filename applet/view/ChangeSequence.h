// The CLI lines of one change (a dialog's or a command's) sent as one sequence: the
// configuration lock taken once for the whole sequence (and given back only when it was
// granted), each reply checked under the change's caption, nothing more sent after a
// refused line, and one re-read of the model with the views refilled whenever the
// controller accepted any line.
#pragma once

#include <memory>

#include "link/ConfigLockGuard.h"
#include "link/ReReadRule.h"
#include "platform/afx/CString.h"
#include "platform/win/UiService.h"

class CConnectionManager;
class CSubsystemRecord;

class CChangeSequence {
 public:
  // With status_box the box "Please wait..." / "Configuring Subsystem" shows while lines go.
  CChangeSequence(CConnectionManager& connection, const char* caption, bool status_box = true);
  CChangeSequence(const CChangeSequence&) = delete;
  CChangeSequence& operator=(const CChangeSequence&) = delete;
  ~CChangeSequence();

  // 1 when the controller accepted the line; 0 after the reply check's box, and 0 without
  // sending once the lock was refused or a line of the change failed.
  int Send(const CString& line);
  // Whether any line was accepted.
  bool AnyAccepted() const { return accepted_; }
  // Whether a step got no answer: no reply to the lock request, none or an empty one to a
  // line, or one that reports lost management access. The connection is lost then, and a
  // walk of changes goes no further.
  bool ConnectionLost() const { return connection_lost_; }
  // Gives the lock back and, when a line was accepted, reads the model again and refills
  // the views. The model then; null when the read failed.
  CSubsystemRecord* Finish();

 private:
  CConnectionManager& connection_;
  CString caption_;
  bool status_box_;
  std::unique_ptr<vrel::StatusBox> box_;
  std::unique_ptr<CConfigLockGuard> lock_;
  CReReadRule rule_;
  bool stopped_ = false;
  bool accepted_ = false;
  bool connection_lost_ = false;
};
