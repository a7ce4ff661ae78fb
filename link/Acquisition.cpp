// The acquisition pass: every show command in order, each reply parsed into the model.
#include <memory>
#include <optional>

#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "link/LockedParse.h"
#include "link/MalformedReply.h"
#include "platform/win/UiService.h"

namespace {

constexpr const char* kManagementDisabled = "Management_access_disabled";
constexpr DWORD kRepeatDelayMs = 1000;

// Plain case-sensitive substring search.
bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

// Marks a pass as running for its scope.
class PassGuard {
 public:
  // Sets the flag on entry and clears it on every way out of the scope, exceptions included, so
  // the in_pass_ checks refuse a second pass only while one runs.
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

void LeaveFileView() {
  // Without a frame, or when the frame is not viewing a file, nothing changes.
  if (CFrameContext* frame = GetFrameContext(); frame && frame->IsViewingFile()) {
    frame->SetViewingFile(false);
  }
}

}  // namespace

// Where a pass reports its steps ("Acquiring DEVICE data").
class CConnectionManager::ProgressReport {
 public:
  virtual ~ProgressReport() = default;
  virtual void Show(const char* step) = 0;
};

// The modeless status box, open for the pass.
class CConnectionManager::BoxProgress : public ProgressReport {
 public:
  // The status box opens with the progress object and goes when it is destroyed at the end of the
  // pass scope.
  BoxProgress() : box_(vrel::Ui().OpenStatusBox(nullptr)) {
    box_->SetTitleText("Scanning...");
  }
  void Show(const char* step) override { box_->SetProgressText(step); }
  vrel::StatusBox* Box() const { return box_.get(); }

 private:
  std::unique_ptr<vrel::StatusBox> box_;
};

// Pane 0 of the main frame's status bar; its text comes back when the pass ends.
class CConnectionManager::StatusPaneProgress : public ProgressReport {
 public:
  // Keeps the pane's text so the destructor can put it back; with no frame every call does
  // nothing.
  StatusPaneProgress() : frame_(GetFrameContext()) {
    if (!frame_) return;
    saved_ = frame_->GetStatusPaneText();
    frame_->SetStatusPaneText("Scanning...");
  }
  ~StatusPaneProgress() override {
    if (frame_) frame_->SetStatusPaneText(saved_);
  }
  void Show(const char* step) override {
    if (frame_) frame_->SetStatusPaneText(CString(step) + "...");
  }

 private:
  CFrameContext* frame_;
  CString saved_;
};

// A full pass under the status box: returns the model after success, null when a pass is already
// running or any step fails.
CSubsystemRecord* CConnectionManager::Rescan() {
  if (in_pass_) return nullptr;
  bool completed = false;
  {
    const PassGuard guard(in_pass_);
    LeaveFileView();
    busy_ = 1;
    // The box is up before anything waits and closes after the mutex is given back.
    BoxProgress progress;
    // The box is lent to the mutex hold so a wait for the mutex shows in it; reset gives the mutex
    // back before CompletePass and before the box closes.
    std::optional<CMutexHold> hold(std::in_place, mutex_.get(), progress.Box());
    completed = RunPass(progress, true);
    hold.reset();
    if (completed) {
      // Only this box pass records the acquisition time; the status-bar pass leaves it alone.
      last_acquisition_time_ = CTime::GetCurrentTime().GetTime();
      CompletePass();
    }
    busy_ = 0;
  }
  // Reported after the guard is gone, so in_pass_ is already false while the message box is up.
  if (!completed) ReportStoppedPass();
  return completed ? GetSubsystemRecord() : nullptr;
}

// The same pass with progress in status pane 0 and no box; it takes the mutex before changing the
// pane, never asks the host description and leaves busy_ and the acquisition time untouched.
CSubsystemRecord* CConnectionManager::RescanInStatusBar() {
  if (in_pass_) return nullptr;
  bool completed = false;
  {
    const PassGuard guard(in_pass_);
    LeaveFileView();
    std::optional<CMutexHold> hold(std::in_place, mutex_.get());
    StatusPaneProgress progress;
    completed = RunPass(progress, false);
    hold.reset();
    if (completed) CompletePass();
  }
  if (!completed) ReportStoppedPass();
  return completed ? GetSubsystemRecord() : nullptr;
}

void CConnectionManager::ReportStoppedPass() const {
  // The first pass of a connection is the connect routine's, which ends with the reason.
  if (!pass_completed_ || !IsUnusableReply(last_error_code_)) return;
  const CString text = "The subsystem could not be read again; the views show it as last read.\n\n" + last_error_text_;
  MessageBox(nullptr, text, kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Steps run in order: controllers, host connections, devices, storagesets, units, then remote
// copy. Each reply is parsed before the next command is sent, and the first missing or refused
// reply ends the pass with false.
bool CConnectionManager::RunPass(ProgressReport& progress, bool ask_host_description) {
  if (!AcquireControllers(progress)) return false;
  progress.Show("Acquiring HOST data");
  std::unique_ptr<CString> reply(RequiredReply("sho connection full"));
  if (!reply) return false;
  ParseConnectionReply(*reply);
  // Asked at most once: the flag is set after the first asking pass even when the connection is
  // not an agent, and a failed agent call leaves an empty description.
  if (ask_host_description && !host_description_asked_) {
    if (connection_kind_ == kAgent) {
      const std::unique_ptr<CString> description(channel_->AgentGetHostInfo());
      host_description_ = description ? *description : CString();
    }
    host_description_asked_ = true;
  }
  struct Step {
    const char* progress;
    const char* command;
    CSubsystemRecord* (CConnectionManager::*parse)(CString);
  };
  static constexpr Step kSteps[] = {
      {"Acquiring DEVICE data", "sho device full", &CConnectionManager::ParseDeviceReply},
      {"Acquiring STORAGESET data", "sho stor full", &CConnectionManager::ParseStoragesetReply},
      {"Acquiring UNIT data", "sho unit full", &CConnectionManager::ParseUnitReply},
  };
  for (const Step& step : kSteps) {
    progress.Show(step.progress);
    reply.reset(RequiredReply(step.command));
    if (!reply) return false;
    (this->*step.parse)(*reply);
  }
  return AcquireRemoteCopy(progress);
}

bool CConnectionManager::AcquireControllers(ProgressReport& progress) {
  progress.Show("Acquiring CONTROLLER data");
  std::unique_ptr<CString> reply(ExecuteCommand("sho this"));
  // A missing reply gets exactly one more try after a one-second pause.
  if (!reply) {
    ::Sleep(kRepeatDelayMs);
    reply.reset(ExecuteCommand("sho this"));
  }
  // Fails when the reply is missing, reports disabled management access, or lacks "Controller";
  // only a dual-redundant reply leads on to the other controller.
  if (!reply || Holds(*reply, kManagementDisabled) || !Holds(*reply, "Controller")) return false;
  const bool single = Holds(*reply, "Not configured for dual-redundancy");
  ParseControllerReply(*reply, "this");
  // These two replies may be missing, but one whose text is no text stops the pass.
  if (!single) {
    reply.reset(ExecuteCommand("sho other"));
    // An unusable reply stops the pass, while no reply at all just skips the other controller.
    if (IsUnusableReply(last_error_code_)) return false;
    if (reply) {
      if (Holds(*reply, kManagementDisabled)) return false;
      ParseControllerReply(*reply, "other");
    }
  }
  reply.reset(ExecuteCommand("show release_version"));
  if (IsUnusableReply(last_error_code_)) return false;
  if (reply && Holds(*reply, kManagementDisabled)) return false;
  if (reply && !reply->IsEmpty()) ParseReleaseVersionReply(*reply);
  return true;
}

// The caller owns the returned reply; null covers no reply, an empty one and disabled management
// access alike.
CString* CConnectionManager::RequiredReply(const char* command) {
  std::unique_ptr<CString> reply(ExecuteCommand(command));
  if (!reply || reply->IsEmpty() || Holds(*reply, kManagementDisabled)) return nullptr;
  return reply.release();
}

bool CConnectionManager::AcquireRemoteCopy(ProgressReport& progress) {
  const CControllerRecord* controller = GetSubsystemRecord()->Controller(CSubsystemRecord::kThis);
  // No remote copy data is asked for when the controller record is missing or its remote copy node
  // reads "none" in any case; the pass still succeeds.
  if (!controller ||
      controller->Value(CControllerRecord::kRemoteCopyNode).CompareNoCase("none") == 0) {
    return true;
  }
  progress.Show("Acquiring REMOTE COPY data");
  // Its reply is deleted unread.
  std::unique_ptr<CString>(ExecuteCommand("clear_errors cli"));
  std::unique_ptr<CString> reply(RequiredReply("show remote full"));
  if (!reply) return false;
  ParseRemoteCopyReply(*reply);
  // Associations are asked for only when at least one remote copy set was parsed.
  if (GetSubsystemRecord()->RemoteCopySetCount() < 1) return true;
  progress.Show("Acquiring ASSOCIATION data");
  reply.reset(RequiredReply("show association full"));
  if (!reply) return false;
  ParseAssociationReply(*reply);
  return true;
}

// Each parse wrapper moves its reply into ParseLocked, which runs the matching model member under
// the mutex, and returns what it returns.
CSubsystemRecord* CConnectionManager::ParseControllerReply(CString reply, const char* which) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseController, std::move(reply), which);
}

CSubsystemRecord* CConnectionManager::ParseConnectionReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseHostConnections, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseReleaseVersionReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseReleaseVersion, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseDeviceReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseDevices, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseStoragesetReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseStoragesets, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseUnitReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseUnits, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseRemoteCopyReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseRemoteCopySets, std::move(reply));
}

CSubsystemRecord* CConnectionManager::ParseAssociationReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_, &CSubsystemData::ParseAssociations, std::move(reply));
}
