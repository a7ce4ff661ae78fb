// The re-read rule of a change: after a sequence of CLI lines the model is read again once
// whenever the controller accepted any of them, whatever the last one returned, so partial
// successes reach the views and nothing deleted or half-built stays on screen.
#pragma once

class CConnectionManager;
class CString;
class CSubsystemRecord;

// A reply that came back and reports neither an error ("Error", "error") nor lost
// management access.
bool IsAcceptedReply(const CString* reply);

// Counts the lines that the connection accepts from its construction on.
class CReReadRule {
 public:
  explicit CReReadRule(CConnectionManager& connection);
  CReReadRule(const CReReadRule&) = delete;
  CReReadRule& operator=(const CReReadRule&) = delete;

  // Lines accepted since the rule began.
  int AcceptedLines() const;
  // Whether a line accepted since the rule began has not been read back by a completed
  // full acquisition (one that a command object ran itself counts).
  bool NeedsReRead() const;
  // The full acquisition, with its status box, when one is needed or always is set. The
  // model root when none was needed or the pass completed; null when the pass failed.
  CSubsystemRecord* ReRead(bool always = false);

 private:
  CConnectionManager& connection_;
  int start_;
};
