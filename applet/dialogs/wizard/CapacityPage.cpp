/*
 * Turns the megabytes typed on the capacity page into a decimal block count, checks it against a 1
 * MB floor and against the maximum the selection offers, and hands the formatted capacity to the
 * confirm page. DoDataExchange derives the shown maximum from m_maxBlocks, which this file only
 * reads, and locks the edit for three placeholder first targets. OnCapacityChange keeps m_typedMb
 * and m_chosenBlocks current on every edit change, and OnWizardNext checks both before the page
 * may be left.
 */
#include "applet/dialogs/wizard/CapacityPage.h"

#include "applet/resources/WizardResources.h"
#include "applet/view/ViewUpdater.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"
#include "applet/dialogs/wizard/WizardRules.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vrel::res::capacity;

constexpr const char* kCaption = "Add Virtual Disk Capacity";
// 1 MB in blocks.
constexpr std::int64_t kSmallestBlocks = 1953;

// Formats with %lld, giving the plain decimal form that m_chosenBlocks and m_maxBlocks hold.
CString BlocksText(std::int64_t blocks) {
  CString text;
  text.Format("%lld", static_cast<long long>(blocks));
  return text;
}

// Text that does not read as megabytes counts as 0, so it can never pass the maximum in
// OnWizardNext's comparison.
double Megabytes(const CString& text) {
  double megabytes = 0;
  return ReadMegabytes(text, megabytes) ? megabytes : 0;
}

}  // namespace

CAvdCapacity::CAvdCapacity() : CPropertyPage(vrel::res::kWizardCapacityPage) {}

const vrel::ui::MessageMap& CAvdCapacity::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::Control(EN_CHANGE, id::kEntered, &CAvdCapacity::OnCapacityChange),
                              });
  return map;
}

void CAvdCapacity::DoDataExchange(CDataExchange* dx) {
  // Recomputed before each exchange, so the shown maximum always follows the current m_maxBlocks.
  m_maxMb = BlocksToMegabytesText(ReadBlocks(m_maxBlocks));
  DDX_Control(dx, id::kMaximum, m_maxStatic);
  DDX_Control(dx, id::kEntered, m_capacityEdit);
  DDX_Text(dx, id::kRaidLevel, m_raidLevelText);
  DDX_Text(dx, id::kEntered, m_enteredMb);
  DDX_Text(dx, id::kMaximum, m_maxMb);
  const auto* sheet = dynamic_cast<CAddVirtualDiskSheet*>(GetParent());
  const auto* devices = sheet ? sheet->PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage) : nullptr;
  const CString first = devices ? devices->FirstSelectedTarget() : CString();
  // With no sheet or device page, first stays empty and the edit stays writable; only these three
  // first-target entries lock it.
  m_capacityEdit.SetReadOnly(first == "(Unassigned)" || first == "(Available)" || first == "(Concatenated Set)");
}

void CAvdCapacity::OnCapacityChange() {
  m_capacityEdit.GetWindowText(m_typedMb);
  double megabytes = 0;
  // On non-numeric text the edit is cleared and m_chosenBlocks keeps the value from the last
  // readable entry.
  if (!ReadMegabytes(m_typedMb, megabytes)) {
    MessageBox("Please enter NUMERIC values only.", kCaption, MB_OK | MB_ICONEXCLAMATION);
    m_capacityEdit.SetWindowText("");
    return;
  }
  m_chosenBlocks = BlocksText(MegabytesToBlocks(megabytes));
}

LRESULT CAvdCapacity::OnWizardNext() {
  const std::int64_t chosen = ReadBlocks(m_chosenBlocks);
  const std::int64_t maximum = ReadBlocks(m_maxBlocks);
  // Returning -1 keeps the wizard on this page.
  if (chosen < kSmallestBlocks) {
    MessageBox("Capacity must be greater or equal to 1MB.", kCaption, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  // Compared as megabytes of the typed text against the shown maximum text, not as block counts.
  if (Megabytes(m_typedMb) > Megabytes(m_maxMb)) {
    MessageBox("Capacity cannot be greater than selected amount.", kCaption, MB_OK | MB_ICONEXCLAMATION);
    m_chosenBlocks = m_maxBlocks;
    return -1;
  }
  // Typing exactly the shown maximum takes the exact block maximum, so the megabytes-to-blocks
  // conversion cannot drop blocks that are below the shown precision.
  if (m_typedMb == m_maxMb) m_chosenBlocks = m_maxBlocks;
  // The confirm page shows what Finish sends: the chosen part, or the whole when nothing
  // less was chosen (an earlier pass may have shown a smaller part).
  const auto* sheet = dynamic_cast<CAddVirtualDiskSheet*>(GetParent());
  if (auto* confirm = sheet ? sheet->PageAt<CAvdDwennConfirm>(CAddVirtualDiskSheet::kConfirmPage) : nullptr) {
    confirm->m_capacity = CViewUpdater::FormatCapacity(ReadBlocks(m_chosenBlocks) < maximum ? m_chosenBlocks : m_maxBlocks);
  }
  return CPropertyPage::OnWizardNext();
}
