// Owns one subsystem model and rebuilds its parts from the replies of the CLI show commands.
// The caller holds the subsystem's named mutex around each parse.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/afx/CString.h"
#include "model/SubsystemRecord.h"

// Which applet's replies a model reads. The terminal's parsers know a few more controller
// keywords and the units of other controller families, and fill a smaller set of fields.
enum class ParserVariant { kManager, kTerminal };

class CSubsystemData {
 public:
  explicit CSubsystemData(ParserVariant variant = ParserVariant::kManager);
  ~CSubsystemData();
  CSubsystemData(const CSubsystemData&) = delete;
  CSubsystemData& operator=(const CSubsystemData&) = delete;

  CSubsystemRecord* GetRecord() const { return root_.get(); }
  ParserVariant GetVariant() const { return variant_; }

  // "sho this" / "sho other": which "this" (any case) selects THIS, anything else OTHER.
  // Replaces that controller's record and returns it.
  CControllerRecord* ParseController(CString reply, const char* which);
  // "show release_version".
  void ParseReleaseVersion(CString reply);
  // "sho connection full".
  void ParseHostConnections(CString reply);
  // "sho device full".
  CDeviceArray& ParseDevices(CString reply);
  // "sho stor full", then the raid10 pass, the concatenated types and the list completion.
  CStoragesetArray& ParseStoragesets(CString reply);
  // Gives concatenated sets the type of what they concatenate.
  void FixConcatsetTypes();
  // "sho unit full"; recounts the snapshot units.
  CUnitArray& ParseUnits(CString reply);
  // Appends to the unit's access list a blank and the buffer's text before its first
  // "State:" (nothing when it has none).
  void AppendUnitState(std::string_view buffer, int unit);
  // The snapshot rule for one line of a unit.
  void ParseSnapshotLine(const CString& line, int unit);
  // "show remote full".
  CRemoteCopySetArray& ParseRemoteCopySets(CString reply);
  // 0 when the reply says "No REMOTE_", else the number of "remote copy" in it.
  static int CountRemoteCopySets(const CString& reply);
  // "show association full".
  void ParseAssociations(CString reply);

  // Cuts the next line off the front of the buffer and returns it trimmed.
  static CString NextLine(CString& buffer);
  // Blanks control characters, characters of code 128 and above and commas; trims.
  static void CleanLine(CString& text);

 private:
  // A stripeset whose members are mirrorsets becomes a raid10.
  void MarkRaid10Sets();
  static void CompleteSetLists(CStoragesetRecord& set);
  // Fills one set from its remote copy line at next; next is left at the next set's line.
  void ParseRemoteCopySet(const std::vector<CString>& lines, std::size_t& next,
                          CRemoteCopySetRecord& set);
  void ParseAssociationLines(const std::vector<CString>& lines);
  // Enters a new association for the line; false when the line has fewer than three words.
  bool AddAssociation(const CString& line);
  // Adds the member lines from next on; next is left at the line that ends them.
  void ParseAssociationMembers(const std::vector<CString>& lines, std::size_t& next);
  // "FAIL_ALL", "ORDER_ALL" and "LOG_UNIT" lines of the current association.
  void ParseAssociationSwitch(const CString& line);

  ParserVariant variant_;
  std::unique_ptr<CSubsystemRecord> root_;
  // The association the switch lines apply to while the association parser runs.
  CAssociation* current_association_ = nullptr;
};
