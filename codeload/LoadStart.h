// What the code load dialogs of both applets do before a load: read the controllers they
// show, take the software file's path from the file edit with the user's go-ahead, and
// open the file.
#pragma once

#include <cstdint>
#include <memory>

#include "model/SubsystemRecord.h"
#include "platform/afx/CString.h"
#include "platform/afx/File.h"
#include "platform/win/UiService.h"

// The controllers' serial numbers and software revisions a code load dialog shows; OTHER's
// stay empty unless THIS belongs to a dual-redundant pair.
struct CLoadControllers {
  CString this_name;
  CString this_software;
  CString other_name;
  CString other_software;
};

// Reads "sho this" and "sho other" through the connection into its model under a status
// box of that title; a controller that does not answer is passed over.
template <class Connection>
void ReadLoadControllers(Connection& connection, const char* title) {
  const std::unique_ptr<vrel::StatusBox> box = vrel::Ui().OpenStatusBox(nullptr);
  box->SetTitleText(title);
  box->SetProgressText("Acquiring CONTROLLER data");
  for (const char* which : {"this", "other"}) {
    const std::unique_ptr<CString> reply(connection.ExecuteCommand(CString("sho ") + which));
    if (reply) connection.ParseControllerReply(*reply, which);
  }
}

// The controllers of the model, both made present first.
CLoadControllers LoadControllersOf(CSubsystemRecord& root);

// The path named in the file edit's text (see LoadPathOf); false, after a box owned by
// owner that asks for a file, when the text is empty.
bool TakeLoadPath(HWND owner, const CString& edit_text, CString& path);
// Asks the user to halt all I/O to the subsystem first; true when the user chose OK.
bool ConfirmHaltedIo(HWND owner);

// Opens the software file for reading: its size; -1 when it cannot be opened (error then
// holds the text to report and code the system's error code) or is not a regular file with
// something in it (code 0).
std::int64_t OpenLoadFile(const CString& path, CFile& file, CString& error, int& code);
