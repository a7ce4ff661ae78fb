// The wizard's first step: the RAID level of the new virtual disk.
#pragma once

#include "platform/ui/PropertyPage.h"
#include "platform/ui/Static.h"

class CAvdRaidLevel : public CPropertyPage {
 public:
  CAvdRaidLevel();

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  // A radio button's click shows the level's description.
  void OnLevelClicked(UINT id);

  const vrel::ui::MessageMap& GetMessageMap() const override;

  // The wizard's RAID level (AvdRaidLevel), -1 before the page is first left.
  int m_raidLevel = -1;
  CStatic m_description;
};
