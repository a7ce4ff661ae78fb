/*
 * Builds and checks the texts of a connection. Names bound for the agent are refused when they
 * hold '|' or a control character, agent list entries are cut to a subsystem name, and the console
 * caption is built and parsed back into its host and subsystem.
 */
#include "connect/SubsystemNames.h"

#include "platform/afx/Afx.h"
#include "connect/ConnectResources.h"

using namespace vrel::connect;

namespace {

bool IsControlCharacter(char c) {
  // The unsigned cast makes bytes 0x80 and above count as ordinary characters rather than negative
  // values below 0x20.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// An empty name holds nothing to refuse, so it passes.
bool IsSafeConnectionName(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    if (name[i] == '|' || IsControlCharacter(name[i])) return false;
  }
  return true;
}

bool CheckConnectionName(const CString& name, const char* what) {
  if (IsSafeConnectionName(name)) return true;
  CString text;
  text.Format("ERROR - The %s name may not hold '|' or control characters.  Nothing was sent.", what);
  MessageBox(nullptr, text, kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool CheckConnectionTexts(std::initializer_list<ConnectionText> texts) {
  for (const ConnectionText& text : texts) {
    // Stops at the first refusal, so at most one box is shown.
    if (!CheckConnectionName(text.text, text.what)) return false;
  }
  return true;
}

const char* TargetWord(int kind) { return kind == 0 ? "port" : kind == 1 ? "device" : "host"; }

CString CutSubsystemName(const CString& entry) {
  int cut = entry.Find(',');
  // Examples: "SUB1,ready" gives "SUB1", ",a:b" gives ",a", and "SUB1" with no ',' is returned
  // whole.
  if (cut == 0) cut = entry.Find(':');
  return cut > 0 ? entry.Left(cut) : entry;
}

ConsoleCaptionNames ParseConsoleCaption(const CString& caption) {
  CString rest = caption;
  int position = 0;
  for (CString word = caption.Tokenize(" ", position); !word.IsEmpty(); word = caption.Tokenize(" ", position)) {
    if (word == "for") {
      // rest takes the text after the word "for"; with no such word it stays the whole caption.
      rest = caption.Mid(position);
      rest.TrimLeft(' ');
      break;
    }
  }
  ConsoleCaptionNames names;
  CString trimmed = rest;
  trimmed.TrimRight(' ');
  names.subsystem = trimmed.Mid(trimmed.ReverseFind(' ') + 1);
  // Example: "Oriel for hostA, SUB1" gives subsystem "SUB1" (the last word) and host "hostA"
  // (before the last ", "). With no ", " the host stays empty.
  for (int at = rest.GetLength() - 2; at >= 0; --at) {
    if (rest[at] == ',' && rest[at + 1] == ' ') {
      names.host = rest.Left(at);
      break;
    }
  }
  return names;
}

CString OrielCaption(int kind, const CString& target, const CString& subsystem, const CString& baud) {
  CString caption;
  switch (kind) {  // the connection kinds: 0 serial line, 1 SCSI, 2 agent
    case 0:
      caption.Format("Oriel for %s, %s", target.GetString(), baud.GetString());
      break;
    case 1:
      caption.Format("Oriel for %s, Direct SCSI", target.GetString());
      break;
    // Kind 2 and any other value take the agent form.
    default:
      caption.Format("Oriel for %s, %s", target.GetString(), subsystem.GetString());
      break;
  }
  return caption;
}
