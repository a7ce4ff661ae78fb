/*
 * Sends the lines of one change in turn. The first Send opens the status box and takes the
 * configuration lock, and later calls reuse both. A refused lock or a failed line sets stopped_,
 * so every later Send returns 0 without sending. Finish gives the lock back and closes the box
 * before it reads the model again, so the re-read runs without the lock.
 */
#include "applet/view/ChangeSequence.h"

#include "applet/view/ViewUpdater.h"
#include "commands/CliReply.h"
#include "link/ConnectionManager.h"
#include "link/ManagementAccess.h"

CChangeSequence::CChangeSequence(CConnectionManager& connection, const char* caption, bool status_box)
    : connection_(connection), caption_(caption), status_box_(status_box), rule_(connection) {}

CChangeSequence::~CChangeSequence() = default;

int CChangeSequence::Send(const CString& line) {
  if (stopped_) return 0;
  if (status_box_ && !box_) {
    box_ = vrel::Ui().OpenStatusBox(nullptr);
    box_->SetTitleText("Please wait...");
    box_->SetProgressText("Configuring Subsystem");
  }
  if (!lock_) lock_ = std::make_unique<CConfigLockGuard>(connection_);
  if (!lock_->IsGranted()) {
    stopped_ = true;
    connection_lost_ = !lock_->IsAnswered();
    return 0;
  }
  const std::unique_ptr<CString> reply(connection_.ExecuteCommand(line));
  const int result = CheckCliReply(connection_, reply.get(), line, caption_);
  if (result == 1) {
    accepted_ = true;
  } else {
    stopped_ = true;
    connection_lost_ = !reply || reply->IsEmpty() || reply->Find(kManagementAccessDisabled) >= 0;
  }
  return result;
}

CSubsystemRecord* CChangeSequence::Finish() {
  stopped_ = true;
  if (lock_) lock_->Release();
  box_.reset();
  // When no accepted line calls for a re-read, the current record is returned without reading.
  if (!rule_.NeedsReRead()) return connection_.GetSubsystemRecord();
  CSubsystemRecord* model = rule_.ReRead();
  if (model) CViewUpdater().RefreshViews(model);
  return model;
}
