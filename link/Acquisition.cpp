// The acquisition pass: every show command in order, each reply parsed into the model.
#include <memory>

#include "ConnectionManager.h"
#include "FrameContext.h"
#include "win/UiService.h"

namespace {

constexpr const char* kManagementDisabled = "Management_access_disabled";
constexpr DWORD kRepeatDelayMs = 1000;

// Set once the host description has been asked for in this process.
bool g_host_description_asked = false;

bool Holds(const CString& text, const char* word) { return text.Find(word) >= 0; }

// Marks a pass as running for its scope.
class PassGuard {
 public:
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

void LeaveFileView() {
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
  BoxProgress() : box_(vrel::Ui().OpenStatusBox(nullptr)) {
    box_->SetTitleText("Scanning...");
  }
  void Show(const char* step) override { box_->SetProgressText(step); }

 private:
  std::unique_ptr<vrel::StatusBox> box_;
};

// Pane 0 of the main frame's status bar; its text comes back when the pass ends.
class CConnectionManager::StatusPaneProgress : public ProgressReport {
 public:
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

CSubsystemRecord* CConnectionManager::Rescan() {
  if (in_pass_) return nullptr;
  const PassGuard guard(in_pass_);
  LeaveFileView();
  busy_ = 1;
  BoxProgress progress;
  bool completed;
  {
    const CMutexHold hold(mutex_.get());
    completed = RunPass(progress, true);
  }
  if (completed) last_acquisition_time_ = CTime::GetCurrentTime().GetTime();
  busy_ = 0;
  return completed ? GetSubsystemRecord() : nullptr;
}

CSubsystemRecord* CConnectionManager::RescanInStatusBar() {
  if (in_pass_) return nullptr;
  const PassGuard guard(in_pass_);
  LeaveFileView();
  StatusPaneProgress progress;
  const CMutexHold hold(mutex_.get());
  return RunPass(progress, false) ? GetSubsystemRecord() : nullptr;
}

bool CConnectionManager::RunPass(ProgressReport& progress, bool ask_host_description) {
  if (!AcquireControllers(progress)) return false;
  progress.Show("Acquiring HOST data");
  std::unique_ptr<CString> reply(RequiredReply("sho connection full"));
  if (!reply) return false;
  ParseConnectionReply(*reply);
  if (ask_host_description && !g_host_description_asked) {
    if (connection_kind_ == kAgent) {
      const std::unique_ptr<CString> description(channel_->AgentGetHostInfo());
      host_description_ = description ? *description : CString();
    }
    g_host_description_asked = true;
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
  if (!reply) {
    ::Sleep(kRepeatDelayMs);
    reply.reset(ExecuteCommand("sho this"));
  }
  if (!reply || Holds(*reply, kManagementDisabled) || !Holds(*reply, "Controller")) return false;
  const bool single = Holds(*reply, "Not configured for dual-redundancy");
  ParseControllerReply(*reply, "this");
  if (!single) {
    reply.reset(ExecuteCommand("sho other"));
    if (reply) {
      if (Holds(*reply, kManagementDisabled)) return false;
      ParseControllerReply(*reply, "other");
    }
  }
  reply.reset(ExecuteCommand("show release_version"));
  if (reply && Holds(*reply, kManagementDisabled)) return false;
  if (reply && !reply->IsEmpty()) ParseReleaseVersionReply(*reply);
  return true;
}

CString* CConnectionManager::RequiredReply(const char* command) {
  std::unique_ptr<CString> reply(ExecuteCommand(command));
  if (!reply || reply->IsEmpty() || Holds(*reply, kManagementDisabled)) return nullptr;
  return reply.release();
}

bool CConnectionManager::AcquireRemoteCopy(ProgressReport& progress) {
  const CControllerRecord* controller = GetSubsystemRecord()->Controller(CSubsystemRecord::kThis);
  if (!controller ||
      controller->Value(CControllerRecord::kRemoteCopyNode).CompareNoCase("none") == 0) {
    return true;
  }
  progress.Show("Acquiring REMOTE COPY data");
  delete ExecuteCommand("clear_errors cli");
  std::unique_ptr<CString> reply(RequiredReply("show remote full"));
  if (!reply) return false;
  ParseRemoteCopyReply(*reply);
  if (GetSubsystemRecord()->RemoteCopySetCount() < 1) return true;
  progress.Show("Acquiring ASSOCIATION data");
  reply.reset(RequiredReply("show association full"));
  if (!reply) return false;
  ParseAssociationReply(*reply);
  return true;
}

namespace {
// Runs one parse of the model under the subsystem's mutex.
template <typename Parse>
CSubsystemRecord* ParseLocked(CLockObject* mutex, CSubsystemData& model, Parse parse) {
  const CMutexHold hold(mutex);
  parse(model);
  return model.GetRecord();
}
}  // namespace

CSubsystemRecord* CConnectionManager::ParseControllerReply(CString reply, const char* which) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseController(std::move(reply), which); });
}

CSubsystemRecord* CConnectionManager::ParseConnectionReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseHostConnections(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseReleaseVersionReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseReleaseVersion(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseDeviceReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseDevices(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseStoragesetReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseStoragesets(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseUnitReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseUnits(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseRemoteCopyReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseRemoteCopySets(std::move(reply)); });
}

CSubsystemRecord* CConnectionManager::ParseAssociationReply(CString reply) {
  return ParseLocked(mutex_.get(), *model_,
                     [&](CSubsystemData& m) { m.ParseAssociations(std::move(reply)); });
}
