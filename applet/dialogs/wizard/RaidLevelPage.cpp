/*
 * Lets the user pick the new disk's RAID level from a radio group and shows that level's
 * description. The radio index that data exchange reads is used as the level index by LevelTexts
 * and by the other pages, so kRadios and the radio group must keep the same order. Once a level is
 * set, each exchange pushes that level's summary text into the capacity and confirm pages.
 */
#include "applet/dialogs/wizard/RaidLevelPage.h"

#include "applet/resources/WizardResources.h"
#include "applet/dialogs/sheets/SheetSupport.h"
#include "applet/dialogs/wizard/AddVirtualDiskSheet.h"
#include "applet/dialogs/wizard/CapacityPage.h"
#include "applet/dialogs/wizard/ConfirmPage.h"
#include "applet/dialogs/wizard/SelectDevicesPage.h"
#include "applet/dialogs/wizard/WizardRules.h"
#include "platform/ui/DataExchange.h"

namespace {

namespace id = vrel::res::raidlevel;

// The radio buttons by level.
constexpr int kRadios[kAvdLevels] = {id::kRaid0, id::kRaid1, id::kRaid10, id::kRaid5, id::kJbod};

}  // namespace

CAvdRaidLevel::CAvdRaidLevel() : CPropertyPage(vrel::res::kWizardRaidLevelPage) {}

const vrel::ui::MessageMap& CAvdRaidLevel::GetMessageMap() const {
  using namespace vrel::ui;
  // The command range covers the level radios by identifier, from kRaid5 to kRaid1;
  // CheckRadioButton below uses the same bounds.
  static const MessageMap map(&CPropertyPage::GetMessageMap(),
                              {
                                  on::CommandRange(id::kRaid5, id::kRaid1, &CAvdRaidLevel::OnLevelClicked),
                              });
  return map;
}

void CAvdRaidLevel::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, id::kRaid0, m_raidLevel);
  DDX_Control(dx, id::kDescription, m_description);
  auto* sheet = dynamic_cast<CAddVirtualDiskSheet*>(GetParent());
  // While m_raidLevel is still -1, no level has been read, so nothing is pushed to the other
  // pages.
  if (!sheet || m_raidLevel < 0) return;
  const CString summary = LevelTexts(m_raidLevel).summary;
  if (auto* capacity = sheet->PageAt<CAvdCapacity>(CAddVirtualDiskSheet::kCapacityPage)) capacity->m_raidLevelText = summary;
  if (auto* confirm = sheet->PageAt<CAvdDwennConfirm>(CAddVirtualDiskSheet::kConfirmPage)) confirm->m_raidLevelText = summary;
}

BOOL CAvdRaidLevel::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CheckRadioButton(id::kRaid5, id::kRaid1, id::kRaid0);
  // The handler is called directly so that the description matches the radio just checked.
  OnLevelClicked(id::kRaid0);
  if (auto* sheet = dynamic_cast<CAddVirtualDiskSheet*>(GetParent())) {
    if (auto* devices = sheet->PageAt<CAvdSelectDevices>(CAddVirtualDiskSheet::kDevicesPage)) devices->m_refill = 0;
    sheet->SetWizardButtons(PSWIZB_NEXT);
  }
  return TRUE;
}

BOOL CAvdRaidLevel::OnSetActive() {
  HideSheetHelpButton(*this);
  return CPropertyPage::OnSetActive();
}

LRESULT CAvdRaidLevel::OnWizardBack() {
  if (auto* sheet = dynamic_cast<CPropertySheet*>(GetParent())) sheet->SetWizardButtons(PSWIZB_NEXT);
  return CPropertyPage::OnWizardBack();
}

void CAvdRaidLevel::OnLevelClicked(UINT clicked) {
  // This is a linear search. The identifier kRaid5 matches index 3, so the RAID 3/5 description is
  // shown; an identifier not in kRadios leaves the text unchanged.
  for (int level = 0; level < kAvdLevels; ++level) {
    if (kRadios[level] == static_cast<int>(clicked)) m_description.SetWindowText(LevelTexts(level).description);
  }
}
