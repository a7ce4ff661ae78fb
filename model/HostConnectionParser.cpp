// The reply of "sho connection full".
#include "model/Lookups.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using H = CHostConnectionRecord;

// Up to 19 characters after the equals sign, cleaned; a missing sign gives empty text.
CString IdAfter(const CString& line, int equals) {
  return equals < 0 ? CString() : Cleaned(line.Mid(equals + 1, 19));
}

// Words 1-4 of a connection line: name, operating system, controller and port.
void FillIdentity(H& host, const std::vector<CString>& words) {
  const H::Field fields[] = {H::kHostName, H::kOperatingSystem, H::kController, H::kPort};
  for (int i = 0; i < 4; ++i) host.Value(fields[i]) = Cleaned(WordOf(words, i + 1));
}

// p is the THIS/OTHER connection line and l the ID line that follows it.
void FillConnection(H& host, const CString& p, const CString& l, bool this_is_top) {
  // An offline line has no address, and its unit offset is the word after "offline".
  if (Has(p, "offline")) {
    const std::vector<CString> words = Scan(p, "%s %s %s %s offline %s ");
    FillIdentity(host, words);
    host.Value(H::kUnitOffset) = Cleaned(WordOf(words, 5));
    host.Value(H::kAddress).Empty();
    host.Value(H::kStatus) = "Offline";
  } else {
    const std::vector<CString> words = Scan(p, "%s %s %s %s %s %s %s %s");
    FillIdentity(host, words);
    host.Value(H::kAddress) = Cleaned(WordOf(words, 5));
    host.Value(H::kUnitOffset) = Cleaned(WordOf(words, 8));
    // The connection is on the top side when this word is "this" and THIS is top, or when it isn't
    // and THIS is bottom.
    const bool to_this = WordOf(words, 7).CompareNoCase("this") == 0;
    host.Value(H::kStatus) = to_this == this_is_top ? "Online Top" : "Online Bottom";
  }
  if (Has(l, "=")) {
    host.Value(H::kHostId) = IdAfter(l, l.Find('='));
    // With only one equals sign in the line, both IDs read the same text.
    host.Value(H::kPortId) = IdAfter(l, l.ReverseFind('='));
  }
}

}  // namespace

void CSubsystemData::ParseHostConnections(CString reply) {
  root_->host_connections.clear();
  root_->EnsureControllers();
  // The side of an online connection follows whether THIS is the top controller.
  const bool this_is_top = IsTopController(root_.get(), "this") == 1;
  ReplyLines lines(reply);
  CString previous;
  // previous trails line by one step, so each HOST_ID/ADAPTER_ID line is paired with the line just
  // above it.
  for (CString line; lines.Next(line); previous = line) {
    if ((Has(previous, "THIS") || Has(previous, "OTHER")) && Has(line, "HOST_ID") &&
        Has(line, "ADAPTER_ID")) {
      root_->host_connections.push_back(std::make_unique<H>());
      FillConnection(*root_->host_connections.back(), previous, line, this_is_top);
    }
  }
}
