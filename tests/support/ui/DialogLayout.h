// Checks the layout of a dialog built from its template, as a person would look at it:
// visible controls that overlap (a group box may hold others), a control whose text does not
// fit it, a list column whose heading or texts do not fit it, a control that leaves the
// dialog. Saves a picture of a dialog for a person to see.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vrel::test {

// One line per fault ("control 1004 \"&Detect Subsystems\": text needs 130 x 14 px, has
// 110 x 24"); empty when the dialog is clean.
std::vector<std::string> DialogLayoutFaults(QWidget* dialog);

// The report columns of a list control whose heading or texts do not fit them, one line
// each; empty when every column shows its texts whole.
std::vector<std::string> ListColumnFaults(QWidget* list);

// Saves the dialog as a PNG picture (its folders are made); false when it cannot.
bool SaveDialogPicture(QWidget* dialog, const std::string& path);

}  // namespace vrel::test
