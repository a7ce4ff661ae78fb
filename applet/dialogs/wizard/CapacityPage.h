// The wizard's third step: all or part of the capacity that the selection offers.
#pragma once

#include "platform/ui/Edit.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/Static.h"

class CAvdCapacity : public CPropertyPage {
 public:
  CAvdCapacity();

  void DoDataExchange(CDataExchange* dx) override;
  LRESULT OnWizardNext() override;
  void OnCapacityChange();

  const vrel::ui::MessageMap& GetMessageMap() const override;

  // Decimal block counts: what the request will use, and the most the selection offers.
  CString m_chosenBlocks;
  CString m_maxBlocks;
  // The edit's text as last typed.
  CString m_typedMb;
  CStatic m_maxStatic;
  CEdit m_capacityEdit;
  CString m_raidLevelText;
  CString m_enteredMb;
  CString m_maxMb;
};
