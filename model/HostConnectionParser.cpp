// The reply of "sho connection full".
#include "afx/Crt.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using H = CHostConnectionRecord;

// Whether THIS controller is the top one of the pair: for the families "70" and "80" the
// controller at SCSI ID 7 is the bottom one, for the others the top one.
bool ThisIsTop(const CControllerRecord& controller) {
  const CString& family = controller.Value(CControllerRecord::kFamily);
  const bool at7 = vrel::crt::AtoI(controller.Value(CControllerRecord::kScsiId)) == 7;
  const bool newer = family.CompareNoCase("70") == 0 || family.CompareNoCase("80") == 0;
  return newer ? !at7 : at7;
}

CString IdAfter(const CString& line, int equals) {
  return equals < 0 ? CString() : Cleaned(line.Mid(equals + 1, 19));
}

void FillConnection(H& host, const CString& p, const CString& l, bool this_is_top) {
  if (Has(p, "offline")) {
    const std::vector<CString> words = Scan(p, "%s %s %s %s offline %s ");
    host.Value(H::kHostName) = Cleaned(WordOf(words, 1));
    host.Value(H::kOperatingSystem) = Cleaned(WordOf(words, 2));
    host.Value(H::kController) = Cleaned(WordOf(words, 3));
    host.Value(H::kPort) = Cleaned(WordOf(words, 4));
    host.Value(H::kUnitOffset) = Cleaned(WordOf(words, 5));
    host.Value(H::kAddress).Empty();
    host.Value(H::kStatus) = "Offline";
  } else {
    const std::vector<CString> words = Scan(p, "%s %s %s %s %s %s %s %s");
    host.Value(H::kHostName) = Cleaned(WordOf(words, 1));
    host.Value(H::kOperatingSystem) = Cleaned(WordOf(words, 2));
    host.Value(H::kController) = Cleaned(WordOf(words, 3));
    host.Value(H::kPort) = Cleaned(WordOf(words, 4));
    host.Value(H::kAddress) = Cleaned(WordOf(words, 5));
    host.Value(H::kUnitOffset) = Cleaned(WordOf(words, 8));
    const bool to_this = WordOf(words, 7).CompareNoCase("this") == 0;
    host.Value(H::kStatus) = to_this == this_is_top ? "Online Top" : "Online Bottom";
  }
  if (Has(l, "=")) {
    host.Value(H::kHostId) = IdAfter(l, l.Find('='));
    host.Value(H::kPortId) = IdAfter(l, l.ReverseFind('='));
  }
}

}  // namespace

void CSubsystemData::ParseHostConnections(CString reply) {
  root_->host_connections.clear();
  root_->EnsureControllers();
  const bool this_is_top = ThisIsTop(*root_->controllers[CSubsystemRecord::kThis]);
  ReplyLines lines(reply);
  CString previous;
  for (CString line; lines.Next(line); previous = line) {
    if ((Has(previous, "THIS") || Has(previous, "OTHER")) && Has(line, "HOST_ID") &&
        Has(line, "ADAPTER_ID")) {
      root_->host_connections.push_back(std::make_unique<H>());
      FillConnection(*root_->host_connections.back(), previous, line, this_is_top);
    }
  }
}
