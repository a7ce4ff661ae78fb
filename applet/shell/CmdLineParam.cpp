/*
 * Parses a stand-alone start's command line word by word. A line containing "Embedding", or an
 * empty line, succeeds with nothing set. Words beginning with "FILES" (case-insensitive) are
 * passed over, and the first "-s" or "-n" hands the rest of the line to its own parser, which ends
 * the parse. Any other word, or an option with nothing after it, shows an error box and gives -1.
 */
#include "applet/shell/CmdLineParam.h"

#include "platform/afx/Afx.h"
#include "applet/resources/Resource.h"

namespace {

constexpr const char* kBothForms = "ERROR - Please enter parameters as follows: -n hostname subsysname or -s devicename";
constexpr const char* kAgentForm = "ERROR - Please enter parameters as follows: -n hostname subsysname";
constexpr const char* kDeviceForm = "ERROR - Please enter parameters as follows: -s devicename";

// Shows the box and returns the -1 that Parse passes back as failure.
int Refuse(const CString& text) {
  MessageBox(nullptr, text, vessaview::kProgramCaption, MB_OK | MB_ICONEXCLAMATION);
  return -1;
}

CString WithoutLeadingBlanks(CString text) {
  text.TrimLeft(' ');
  return text;
}

// The text up to its first blank, or all of it.
CString FirstWord(const CString& text) {
  const int blank = text.Find(' ');
  return blank < 0 ? text : text.Left(blank);
}

}  // namespace

int CCmdLineParam::Parse(const CString& line) {
  if (line.Find("Embedding") >= 0 || line.IsEmpty()) return 0;
  CString rest = line;
  while (!rest.IsEmpty()) {
    const int blank = rest.Find(' ');
    // A last word with no blank after it is refused, e.g. a line of only "-s".
    if (blank < 0) return Refuse(kBothForms);
    const CString option = rest.Left(blank);
    rest = WithoutLeadingBlanks(rest.Mid(blank));
    if (rest.IsEmpty()) return Refuse(kBothForms);
    if (option.CompareNoCase("-s") == 0) return ParseDevice(rest);
    if (option.CompareNoCase("-n") == 0) return ParseAgent(rest);
    // Only the first five characters are compared, so "FILES=x.def" is passed over and the next
    // word is read as an option.
    if (option.Left(5).CompareNoCase("FILES") != 0) return Refuse("ERROR - Unknown command line operation: " + option);
  }
  return 0;
}

int CCmdLineParam::ParseDevice(const CString& rest) {
  m_mode = "d";
  m_device = FirstWord(rest);
  if (m_device.IsEmpty()) return Refuse(kDeviceForm);
  return 0;
}

int CCmdLineParam::ParseAgent(const CString& rest) {
  m_mode = "n";
  const int blank = rest.Find(' ');
  if (blank < 0) return Refuse(kAgentForm);
  m_host = rest.Left(blank);
  // Words after the subsystem are ignored: "h1  sub extra" gives host "h1" and subsystem "sub".
  m_subsystem = FirstWord(WithoutLeadingBlanks(rest.Mid(blank)));
  if (m_host.IsEmpty() || m_subsystem.IsEmpty()) return Refuse(kAgentForm);
  return 0;
}
