// The Settings page of the virtual disk sheet: the unit's caches, transfer sizes, write
// protection, identifier and preferred path, and the storage set's chunk size and policies.
#pragma once

#include "applet/dialogs/sheets/VirtualDiskSheet.h"
#include "platform/ui/ComboBox.h"

class CVDSettingsPage : public CVirtualDiskPage {
 public:
  CVDSettingsPage();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnOK() override;
  void Fill() override;

  void OnChange() { MarkModified(); }
  void OnIdentifierClicked();
  void OnPathClicked();

  const vrel::ui::MessageMap& GetMessageMap() const override;

 private:
  // The set whose policies the page shows: a raid10 set's first mirrorset, else the set.
  const CStoragesetRecord* PolicySet() const;
  void FillTransfers(const CUnitRecord& unit);
  void FillChunkSize(const CUnitRecord& unit, const CStoragesetRecord* set);
  void FillPolicies(const CStoragesetRecord* set);
  void FillPreferredPath(const CUnitRecord& unit);
  // Selects the first item that begins with the value; none when none does.
  void SelectPrefix(int combo_id, const CString& value);
  // The steps of OnApply; false after a refusal (its box shown, the edit focused).
  bool CaptureChunkSize(const CStoragesetRecord* set, CStoragesetRecord& edit);
  bool CaptureTransfers(const CUnitRecord& unit, CUnitRecord& edit);
  void CapturePolicies(const CStoragesetRecord& set, CStoragesetRecord& edit);
  bool CaptureIdentifier(const CUnitRecord& unit, CUnitRecord& edit);
  bool CachesAgree();
  void CapturePreferredPath(const CUnitRecord& unit, CUnitRecord& edit);
  // A range check of an edit's text; false after its box, the edit focused.
  bool ReadRange(int edit_id, const char* label, double minimum, double maximum, CString& text);
  // The refusal of OnApply: the change copies are re-created.
  BOOL Refuse();
  // The selected text of a combo with its first blank turned into '_'; empty without one.
  CString ComboWord(int combo_id) const;
};
