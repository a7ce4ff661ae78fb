// The program's UI service: Qt boxes and clock, with the status box and the password
// prompt of the applet's own dialogs.
#pragma once

#include <memory>

#include "connect/ConnectionVariant.h"
#include "platform/afx/CString.h"
#include "platform/ui/QtUi.h"

namespace vrel::connect {

// The progress box of an operation as the applet's status dialog.
std::unique_ptr<vrel::StatusBox> OpenSubsystemStatusBox(HWND parent);
// The status box of a login to an agent host, up before the login waits for the agent.
std::unique_ptr<vrel::StatusBox> OpenConnectingBox(HWND parent, const CString& host);
// The Security Check prompt; false when cancelled. The dialog's copies are wiped.
bool PromptForPassword(HWND parent, std::size_t max_length, vrel::SecretText& entered,
                       ConnectionVariant variant = ConnectionVariant::kManager);

class AppletUi : public vrel::QtUi {
 public:
  explicit AppletUi(ConnectionVariant variant = ConnectionVariant::kManager) : variant_(variant) {}

  // Takes over from the plain Qt service a program starts with; a test's own service stays.
  void InstallInPlaceOfQt();
  std::unique_ptr<vrel::StatusBox> OpenStatusBox(HWND parent) override { return OpenSubsystemStatusBox(parent); }
  bool PromptPassword(HWND parent, std::size_t max_length, vrel::SecretText& entered) override {
    return PromptForPassword(parent, max_length, entered, variant_);
  }

 private:
  ConnectionVariant variant_;
};

}  // namespace vrel::connect
