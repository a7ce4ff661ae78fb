// Texts of a connection: the checks on names that travel to the agent, the subsystem cut
// rule and the console's caption.
#pragma once

#include <initializer_list>

#include "platform/afx/CString.h"

// Whether a host or subsystem name may travel in an agent message field: no '|' and no
// control character.
bool IsSafeConnectionName(const CString& name);
// Shows why a name is refused (what: "host", "subsystem", "device") and returns false
// when it is not safe; true without a box otherwise.
bool CheckConnectionName(const CString& name, const char* what);
// A text of a console's connection request with the word that names it in a refusal.
struct ConnectionText {
  const char* text;
  const char* what;
};
// CheckConnectionName of each text in turn: false at the first one refused.
bool CheckConnectionTexts(std::initializer_list<ConnectionText> texts);
// The word for the target of a connection of that kind in a refusal: "port" (serial),
// "device" (SCSI) or "host" (agent).
const char* TargetWord(int kind);

// The subsystem name of an agent list entry: the text before the first ',' (or, when the
// entry begins with ',', before the first ':'), else the whole text.
CString CutSubsystemName(const CString& entry);

// The live caption of a connection: "Oriel for port, baud" (serial), "Oriel for device,
// Direct SCSI" (SCSI), "Oriel for host, subsystem" (agent).
CString OrielCaption(int kind, const CString& target, const CString& subsystem, const CString& baud);

// The host and subsystem named by a console caption of the form "Oriel for host, subsystem".
struct ConsoleCaptionNames {
  CString host;
  CString subsystem;
};
ConsoleCaptionNames ParseConsoleCaption(const CString& caption);
