// The controller property sheet: the controller pair and its host connections on six
// pages. The pages write what the user changed into the sheet's change copies; at OK or
// Apply one page, the activated page with the highest page bit, sends them all through the
// command object (the Communications LUN page sends nothing, so when it is the highest the
// highest other page sends).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "commands/ConfigCmd.h"
#include "model/ControllerRecord.h"
#include "model/HostConnectionRecord.h"
#include "platform/ui/PropertySheet.h"

class controllerSheet;

// A page of the controller sheet: its bit, and its fill from the live model.
class CControllerPage : public CPropertyPage {
 public:
  CControllerPage(UINT template_id, int page_bit) : CPropertyPage(template_id), page_bit_(page_bit) {}
  int GetPageBit() const { return page_bit_; }
  // Fills the page from the live model.
  virtual void Fill() = 0;
  // Sets the page's bit in the sheet; the bases activation.
  BOOL OnSetActive() override;

 protected:
  controllerSheet* Sheet() const;
  CSubsystemRecord* Model() const;
  // Marks the page modified when it is not filling and modify access is granted.
  void MarkModified();
  // The column headings: THIS "Top controller:" when THIS is the top controller, "Bottom
  // controller:" when it is the bottom one; the texts stay when the model cannot tell.
  void LabelColumns(int this_id, int other_id, const char* top, const char* bottom);
  // The base's first exchange, its change notices not taken for the user's.
  void InitQuietly();
  void ShowItem(int id, bool show);
  void EnableItem(int id, bool enable);
  void SetItemText(int id, const CString& text) { SetDlgItemText(id, text); }
  int m_filling = 0;

 private:
  int page_bit_;
};

class controllerSheet : public CPropertySheet {
 public:
  enum PageBit : int { kGeneralBit = 1, kHostPortsBit = 2, kCacheBit = 4, kCommunicationsLunBit = 8, kConnectionsBit = 16 };
  static constexpr UINT kHelpContext = 113;
  static constexpr int kHostRecords = CConfigCmd::kHostRecordCount;

  controllerSheet(CConnectionManager& connection, UINT caption_id, CWnd* parent, UINT select_page);

  CConnectionManager& GetConnection() { return connection_; }
  int GetPageBits() const { return page_bits_; }
  void SetPageBit(int bit) { page_bits_ |= bit; }
  CString& GetPendingAutospare() { return pending_autospare_; }
  CControllerRecord& GetThisChanges() { return *controllers_->at(0); }
  CControllerRecord& GetOtherChanges() { return *controllers_->at(1); }
  CHostConnectionRecord& GetConnectionChanges(int index) { return connections_->at(static_cast<std::size_t>(index)); }

  // Drops every pending change and the page bits.
  void ResetRecords();
  // Refills the pages whose bits are set.
  void RefreshPages();
  // When the page of bit has the turn and modify access is granted, sends the pending
  // changes (the host connection copies only for the Connections page): the command's
  // result; nothing when the page does not send.
  std::optional<int> SendChanges(int bit);
  // After a send: empties the pending autospare, re-reads the subsystem and refreshes the
  // views; the re-read model, or null.
  CSubsystemRecord* Reread();

  BOOL OnInitDialog() override;
  // The applet's help at the sheet's context, for the main window.
  BOOL OnHelpInfo(HELPINFO* info) override;

 private:
  using ControllerPair = std::array<std::unique_ptr<CControllerRecord>, 2>;
  void CopyIdentity();

  CConnectionManager& connection_;
  CVirtualDiskRecord request_;
  std::unique_ptr<CConfigCmd> command_;
  int page_bits_ = 0;
  CString pending_autospare_;
  std::unique_ptr<ControllerPair> controllers_;
  std::unique_ptr<std::array<CHostConnectionRecord, kHostRecords>> connections_;
};

// Builds and runs the sheet for the frame's subsystem.
void ShowControllerProperties();
