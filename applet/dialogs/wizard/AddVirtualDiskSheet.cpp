#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"

#include <memory>

#include "applet/view/ViewUpdater.h"
#include "commands/ConfigCmd.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/wizard/AddVirtualDiskPages.h"
#include "link/ConfigLockGuard.h"
#include "link/ConnectionManager.h"
#include "link/FrameContext.h"
#include "link/ReReadRule.h"
#include "model/HelpFiles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/UiService.h"

namespace {

using C = CControllerRecord;

// The help context of each page, by its place.
constexpr DWORD kHelpContexts[] = {136, 157, 2039, 152, 131};

const C* ThisController(const CSubsystemRecord* model) {
  return model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
}

// Sends the request: the storage and, when it stands, the unit, inside the configuration
// lock; then the subsystem is read again whatever the controller did with them. The lines
// the device page sent are read back even when the lock was refused.
void CreateRequestedVirtualDisk(CConnectionManager& connection, CVirtualDiskRecord& request, CReReadRule& rule) {
  CConfigCmd command(connection, request);
  if (CWnd* main = AfxGetMainWnd()) main->UpdateWindow();
  const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(nullptr);
  box->SetTitleText("Please wait...");
  box->SetProgressText("Configuring Subsystem");
  bool locked = false;
  {
    CConfigLockGuard lock(connection);
    locked = lock.IsGranted();
    CStoragesetRecord& set = *request.storageset;
    if (locked && command.CreateVirtualDisk(set, request.text, 1) == 1) {
      command.AddUnit(*request.unit, set.Value(CStoragesetRecord::kType));
    }
  }
  if (!locked && !rule.NeedsReRead()) return;
  if (CSubsystemRecord* model = rule.ReRead(locked)) CViewUpdater().RefreshViews(model);
}

}  // namespace

CAddVirtualDiskSheet::CAddVirtualDiskSheet(LPCTSTR title, CWnd* parent, UINT select_page,
                                           CConnectionManager& connection, CVirtualDiskRecord& request)
    : CPropertySheet(title, parent, select_page), connection_(connection), request_(request) {}

CSubsystemRecord* CAddVirtualDiskSheet::GetModel() const { return connection_.GetSubsystemRecord(); }

void CAddVirtualDiskSheet::ResetOptions() {
  if (auto* options = PageAt<CAvdDwennOptions>(kOptionsPage)) options->SetDefaults(*this);
}

bool CAddVirtualDiskSheet::HasNewerFirmware() const {
  const C* self = ThisController(GetModel());
  return self && self->Value(C::kFirmware).Left(3).CompareNoCase("V85") > 0;
}

bool CAddVirtualDiskSheet::IsMultibus() const {
  const C* self = ThisController(GetModel());
  return self && self->Value(C::kRedundancy).EqualsNoCase("multibus");
}

DWORD CAddVirtualDiskSheet::GetHelpContext() const {
  const int index = GetActiveIndex();
  return index >= 0 && index < static_cast<int>(std::size(kHelpContexts)) ? kHelpContexts[index] : kHelpContexts[0];
}

BOOL CAddVirtualDiskSheet::OnHelpInfo(HELPINFO*) {
  ShowAppletHelp(MainWindowHandle(), GetHelpContext());
  return TRUE;
}

void RunAddVirtualDiskWizard(CVirtualDiskRecord& request) {
  CConnectionManager* connection = ChangeConnection();
  if (!connection) return;
  // Nothing of an earlier run, perhaps on another subsystem, may reach this one's lines.
  request = CVirtualDiskRecord();
  // The device page's lines take effect at once, whatever ends the wizard.
  CReReadRule rule(*connection);
  CAddVirtualDiskSheet sheet("Add Virtual Disk", nullptr, 0, *connection, request);
  CAddVirtualDiskPages pages(sheet);
  if (sheet.DoModal() == ID_WIZFINISH) {
    CreateRequestedVirtualDisk(*connection, request, rule);
  } else if (rule.NeedsReRead()) {
    if (CSubsystemRecord* model = rule.ReRead()) CViewUpdater().RefreshViews(model);
  }
}
