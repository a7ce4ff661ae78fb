// The reply of "sho this" / "sho other" and of "show release_version".
#include <cstring>
#include <initializer_list>

#include "platform/afx/Afx.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using C = CControllerRecord;

// The most entries one parenthesised text gives a list.
constexpr int kMaxListWords = 8;

enum Section { kNone, kController, kHostPort, kHostPort1, kHostPort2, kCache, kMirrorCache, kBattery };

struct PortFields {
  C::Field port_id, topology, top_state, al_pa, al_pa_state;
  const char* topology_key;
  const char* al_pa_key;
};
const PortFields kPort1 = {C::kPort1PortId, C::kPort1Topology, C::kPort1TopState, C::kPort1AlPa,
                           C::kPort1AlPaState, "PORT_1_TOPOLOGY", "PORT_1_AL_PA"};
const PortFields kPort2 = {C::kPort2PortId, C::kPort2Topology, C::kPort2TopState, C::kPort2AlPa,
                           C::kPort2AlPaState, "PORT_2_TOPOLOGY", "PORT_2_AL_PA"};

// Reads the words of the text between the last "(" and the last ")" into a list.
void ReadParenthesisedList(const CString& text, CFieldPair& count, CPairList& list) {
  // When the line has no parenthesised text to take, the list and its count are left exactly as
  // they were.
  const std::optional<CString> inner = Between(text, text.ReverseFind('('), text.ReverseFind(')'));
  if (!inner) return;
  const CString words = Cleaned(*inner);
  // Old entries go only once new text is known to exist, so a list is replaced, never merged.
  CFieldPair::DeleteArray(list);
  int position = 0;
  // Tokenize makes position negative once the words run out; the loop also stops at kMaxListWords
  // entries and drops any further words. Runs of blanks yield empty tokens, which are skipped.
  for (CString word = words.Tokenize(" \t", position);
       position >= 0 && static_cast<int>(list.size()) < kMaxListWords;
       word = words.Tokenize(" \t", position)) {
    if (!word.IsEmpty()) list.push_back(CFieldPair("", word));
  }
  // The count always matches the entries kept, so three words give "3" and nine words give "8".
  count.value.Format("%d", static_cast<int>(list.size()));
}

// Used before a fresh "SCSI target" line so that lists from an earlier line cannot survive when
// the new line has no parenthesised text.
void ClearList(CFieldPair& count, CPairList& list) {
  count.value = "0";
  CFieldPair::DeleteArray(list);
}

// The two single characters of "Tessaly LUN is target %c, lun %c"; a character the scan
// does not reach stays empty.
void ScanTargetLun(const CString& line, CString& target, CString& lun) {
  // Both outputs start empty, so a line that fails the scan leaves neither holding a stale value.
  target.Empty();
  lun.Empty();
  if (Scan(line, "Tessaly LUN is target %s").empty()) return;
  // The literal words before "target" cannot hold it, so its first occurrence is the one read.
  CString tail = line.Mid(line.Find("target") + 6).TrimLeft();
  // Only one character is taken as the target.
  target = CString(tail[0], 1);
  tail = tail.Mid(1);
  // The lun is read only when a comma follows that one character directly. So "target 5, lun 0"
  // gives "5" and "0", while "target 12, lun 0" gives "1" and an empty lun.
  if (tail.Left(1) != ",") return;
  tail = tail.Mid(1).TrimLeft();
  if (tail.Left(3) != "lun") return;
  tail = tail.Mid(3).TrimLeft();
  if (!tail.IsEmpty()) lun = CString(tail[0], 1);
}

// A line-by-line state machine over a controller reply. Section headers switch section_, and
// counter_ counts the lines within the section. phase_ splits the controller section into identity
// and settings lines (0) and SCSI lines (1). Values are stored into rec_, the partner's status and
// string into partner_, and the controller count into root_.
class ControllerWalk {
 public:
  ControllerWalk(CSubsystemRecord& root, C& record, C& partner, bool terminal)
      : root_(root), rec_(record), partner_(partner), terminal_(terminal) {}

  // False when the parse must end at once.
  bool Line(const CString& line) {
    // A header line only switches section; it is not parsed as content.
    if (Header(line)) return true;
    // Lines before the first recognised header are ignored.
    if (section_ == kNone) return true;
    // Only a failed identity line in phase 0 stops the parse.
    if (!SectionLine(line)) return false;
    RuleP(line);
    // The header sets counter_ to 1, so counter_ is the 1-based position of the current content
    // line in its section.
    ++counter_;
    return true;
  }

  // Runs only when every line was consumed, not after an early stop. It overrides any "enable" set
  // inside a final mirrored cache section.
  void End() {
    if (section_ == kMirrorCache) rec_.Value(C::kMirrorCache) = "disable";
  }

 private:
  // Headers are compared with the whole cleaned line, ignoring case.
  bool Header(const CString& line) {
    const CString header = Cleaned(line);
    int section = kNone;
    if (header.CompareNoCase("controller:") == 0) section = kController;
    else if (Has(header, "Host PORT") || header.CompareNoCase("host port:") == 0) {
      if (header.CompareNoCase("host port:") == 0) section = kHostPort;
      else if (header.CompareNoCase("host port_1:") == 0) section = kHostPort1;
      else if (header.CompareNoCase("host port_2:") == 0) section = kHostPort2;
    } else if (header.CompareNoCase("cache:") == 0) section = kCache;
    else if (header.CompareNoCase("mirrored cache:") == 0) section = kMirrorCache;
    else if (!terminal_ && header.CompareNoCase("battery:") == 0) section = kBattery;
    if (section == kNone) return false;
    section_ = section;
    counter_ = 1;
    return true;
  }

  // Terminal keywords are looked for on every line of every section, before the section's own
  // parsing.
  bool SectionLine(const CString& line) {
    if (terminal_) TerminalKeywords(line);
    switch (section_) {
      // Phase 1 parsing cannot fail.
      case kController: return phase_ == 0 ? ControllerPhase0(line) : (ControllerPhase1(line), true);
      case kHostPort: HostPort(line); break;
      case kHostPort1: NumberedPort(line, kPort1); break;
      case kHostPort2:
        NumberedPort(line, kPort2);
        // RuleN sees every line of port 2, so the last line decides the node.
        if (!terminal_) RuleN(line);
        break;
      case kCache: Cache(line); break;
      case kMirrorCache: MirrorCache(line); break;
      case kBattery: Battery(line); break;
      default: break;
    }
    return true;
  }

  CString& V(C::Field field) { return rec_.Value(field); }
  void Clean(C::Field field, const std::optional<CString>& text) { StoreCleaned(V(field), text); }

  // Picks one of four scan patterns by whether "(C)" appears after the line's start and whether
  // "Firmware" appears. Fields are then taken by position.
  bool Identity(const CString& line) {
    const bool vendor = line.Find("(C)") > 0;
    const bool firmware = line.Find("Firmware") > 0;
    const char* pattern = vendor ? (firmware ? "%s (C) %s %s Firmware %s Hardware %s"
                                             : "%s (C) %s %s Software %s Hardware %s")
                                 : (firmware ? "%s %s Firmware %s Hardware %s"
                                             : "%s %s Software %s Hardware %s");
    const std::vector<CString> words = Scan(line, pattern);
    // The vendor pattern yields name, vendor, serial, firmware and hardware (five words). The
    // plain pattern drops the vendor (four words).
    const std::size_t required = vendor ? 5 : 4;
    if (words.size() < required) {
      // Returning false here ends the whole parse through Line.
      AfxMessageBox("Invalid fields in Controller CLI Info", MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    // Serial sits at index 2 after the vendor, else at index 1; firmware and hardware follow it.
    const int first = vendor ? 2 : 1;
    V(C::kNameStart) = words[0];
    V(C::kVendor) = vendor ? words[1] : CString();
    V(C::kSerialNumber) = words[static_cast<std::size_t>(first)];
    V(C::kFirmware) = Cleaned(words[static_cast<std::size_t>(first + 1)]);
    V(C::kHarware) = Cleaned(words[static_cast<std::size_t>(first + 2)]);
    // The terminal's parser takes only its own models for the family of the identity line.
    if (!terminal_ || Has(words[0], "80") || Has(words[0], "TL7214")) {
      V(C::kFamily) = "80";
      family_code_ = 80;
    }
    return true;
  }

  // The keywords that only the terminal's parser reads, on any line of a section.
  void TerminalKeywords(const CString& line) {
    // ASYNCHRONOUS is tested first because SYNCHRONOUS is a substring of it.
    if (Has(line, "CI_ARBITRATION")) {
      if (Has(line, "ASYNCHRONOUS")) rec_.SetExtraField(C::kCiArbitrationKey, "ASYNCHRONOUS");
      else if (Has(line, "SYNCHRONOUS")) rec_.SetExtraField(C::kCiArbitrationKey, "SYNCHRONOUS");
    }
    if (Has(line, "CI_4K_PACKET_CAPABILITY")) {
      // Every NO-prefixed keyword also contains the plain keyword, so the NO form is tested inside
      // the plain test.
      rec_.SetExtraField(C::kCi4kPacketKey, Has(line, "NOCI_4K_PACKET_CAPABILITY") ? "disable" : "enable");
    }
    if (Has(line, "CACHE_UPS")) rec_.SetExtraField(C::kCacheUpsKey, Has(line, "NOCACHE_UPS") ? "disable" : "enable");
    for (const char* key : {C::kPort1ProfileKey, C::kPort2ProfileKey}) {
      if (!Has(line, key)) continue;
      if (const std::optional<CString> text = AfterLast(line, '=')) rec_.SetExtraField(key, Cleaned(*text));
    }
    // Each path's value is the rest of the line after its words.
    const struct {
      const char* words;
      const char* key;
    } kPaths[] = {{"Path A is", C::kPathAKey}, {"Path B is", C::kPathBKey}};
    for (const auto& path : kPaths) {
      const int at = line.Find(path.words);
      if (at >= 0) rec_.SetExtraField(path.key, Cleaned(line.Mid(at + static_cast<int>(std::strlen(path.words)))));
    }
  }

  bool ControllerPhase0(const CString& line) {
    // Any line containing "Hardware" is treated as the identity line.
    if (Has(line, "Hardware") && !Identity(line)) return false;
    if (Has(line, "NODE_ID")) Clean(C::kNodeId, AfterLast(line, '='));
    if (Has(line, "ALLOCATION_CLASS")) Clean(C::kAllocationClass, AfterLast(line, '='));
    if (Has(line, "SCSI_VERSION")) Clean(C::kScsiVersion, AfterLast(line, '='));
    // Any "Configured"/"configured" line other than the two named forms means dual redundancy.
    if (Has(line, "Configured") || Has(line, "configured")) {
      V(C::kRedundancy) = Has(line, "Configured for MULTIBUS_FAILOVER")     ? "multibus"
                          : Has(line, "Not configured for dual-redundancy") ? "single"
                                                                             : "dual";
    }
    const bool family80 = V(C::kFamily) == "80";
    // For family 80, lines from the sixth on reach RuleR; for other families, lines from the third
    // on.
    if ((family80 && counter_ > 5) || (!family80 && counter_ > 2)) RuleR(line);
    return true;
  }

  void RuleR(const CString& line) {
    const bool single = V(C::kRedundancy).CompareNoCase("single") == 0;
    // The first SCSI line ends phase 0 and is parsed again as phase 1. counter_ set to 0 becomes 1
    // after Line increments it.
    if (Has(line, "SCSI")) {
      phase_ = 1;
      root_.controller_count = single ? 1 : 2;
      counter_ = 0;
      ControllerPhase1(line);
      return;
    }
    // In single mode every status line is appended to this controller's string, and the partner is
    // marked bad.
    if (single) {
      V(C::kString) += line;
      partner_.Value(C::kStatus) = "bad";
      return;
    }
    // The "--" form is excluded. The plain form replaces this controller's string; any other line
    // goes to the partner's string and marks the partner bad.
    if (Has(line, "In dual-redundant configuration") &&
        !Has(line, "In dual-redundant configuration --")) {
      V(C::kString) = line;
    } else {
      partner_.Value(C::kString) += line;
      partner_.Value(C::kStatus) = "bad";
    }
    // This runs after each dual-mode line, so ". " is appended to this controller's string even
    // when the line went to the partner.
    V(C::kString) += ". ";
  }

  void ControllerPhase1(const CString& line) {
    if (Has(line, "SCSI address")) {
      // A device port line marks family 70 unless it is already 80. A plain "SCSI address" line
      // always marks family 40.
      const bool device_port = Has(line, "Device Port SCSI address");
      if (device_port && V(C::kFamily) != "80") {
        V(C::kFamily) = "70";
        family_code_ = 70;
      }
      if (!device_port) {
        V(C::kFamily) = "40";
        family_code_ = 40;
      }
      // The scan pattern follows family_code_, so families 70 and 80 read the device port form.
      V(C::kScsiId) = WordOf(
          Scan(line, family_code_ == 40 ? "SCSI address %s" : "Device Port SCSI address %s"), 1);
    }
    // AfterFirst keeps the time's own colons, so "Time: 12:30:00" keeps "12:30:00".
    if (Has(line, "Time:")) Clean(C::kTime, AfterFirst(line, ':'));
    if (Has(line, "Tessaly")) ConsoleLun(line);
  }

  void ConsoleLun(const CString& line) {
    // "disabled" counts only when it is not at the start of the line.
    if (line.Find("disabled") > 0) {
      V(C::kVirtualTarget) = "disable";
      V(C::kVirtualLun) = "disable";
      V(C::kIdentifier) = "none";
      return;
    }
    // The terminal variant leaves target and lun untouched on enabled lines.
    if (!terminal_) {
      V(C::kVirtualLun) = WordOf(Scan(line, "Tessaly LUN is lun %s"), 1);
      V(C::kVirtualTarget).Empty();
    }
    if (!Has(line, "IDENTIFIER")) return;
    // NOIDENTIFIER contains IDENTIFIER, hence the nested test.
    if (Has(line, "NOIDENTIFIER")) {
      V(C::kIdentifier) = "none";
    } else if (std::optional<CString> text = AfterLast(line, '=')) {
      // The text after the last '=' loses its final character before cleaning.
      Clean(C::kIdentifier, text->Left(text->GetLength() - 1));
    }
  }

  // Each call appends one entry and rewrites the count as the list's size. It is reached from both
  // the host port and cache sections.
  void HostFunction(const CString& line) {
    if (const std::optional<CString> text = AfterLast(line, '=')) {
      rec_.host_functions.push_back(CFieldPair("", Cleaned(*text)));
      V(C::kHostFunctionalityNum).Format("%d", static_cast<int>(rec_.host_functions.size()));
    }
  }

  void HostPort(const CString& line) {
    // "referred" matches both "Preferred" and "preferred"; "No preferred" lines are excluded.
    const bool preferred = Has(line, "referred") && !Has(line, "No preferred");
    if (Has(line, "SCSI target")) {
      ClearList(rec_.Pair(C::kScsiTargetNum), rec_.scsi_targets);
      ClearList(rec_.Pair(C::kPrefTargetNum), rec_.pref_targets);
      ClearList(rec_.Pair(C::kHostFunctionalityNum), rec_.host_functions);
      const int at = line.Find("referred");
      // Cutting one character before "referred" removes its leading P or p. The last parenthesised
      // group before that cut is the target list, and the preferred list is read from the text
      // after the cut.
      const CString targets = at >= 0 ? line.Left(at - 1) : line;
      ReadParenthesisedList(targets, rec_.Pair(C::kScsiTargetNum), rec_.scsi_targets);
      if (preferred) {
        ReadParenthesisedList(line.Mid(at + 1), rec_.Pair(C::kPrefTargetNum), rec_.pref_targets);
      }
    } else if (preferred) {
      ReadParenthesisedList(line, rec_.Pair(C::kPrefTargetNum), rec_.pref_targets);
    }
    if (Has(line, "TRANSFER_RATE")) {
      // The rate is the text between the last '=' and the last 'M', so "= 20MHZ" gives 20.
      Clean(C::kTransferRate, Between(line, line.ReverseFind('='), line.ReverseFind('M')));
    }
    if (Has(line, "Host Function")) HostFunction(line);
    if (Has(line, "Tessaly")) {
      if (line.Find("disabled") > 0) {
        V(C::kVirtualTarget) = "disable";
        V(C::kVirtualLun) = "disable";
      } else {
        CString target;
        ScanTargetLun(line, target, V(C::kVirtualLun));
        V(C::kVirtualTarget) = Cleaned(target);
      }
    }
    if (Has(line, "Node name:")) {
      // Of the six scanned words, only words 1, 5 and 6 are kept; word 5 is stored twice.
      const std::vector<CString> words = Scan(line, "Node name: %s %s %s %s %s %s");
      V(C::kNodeWord1) = Cleaned(WordOf(words, 1));
      V(C::kNodeWord5) = Cleaned(WordOf(words, 5));
      V(C::kNodeWord5Copy) = Cleaned(WordOf(words, 5));
      V(C::kNodeWord6) = Cleaned(WordOf(words, 6));
    }
    if (Has(line, "System ID")) V(C::kSystemId) = Cleaned(WordOf(Scan(line, "System ID %s"), 1));
    if (Has(line, "Host path is")) V(C::kHostPath) = Has(line, "ON") ? "enable" : "disable";
    if (Has(line, "Kestp allocation class")) {
      V(C::kDiskAllocationClass) = Cleaned(WordOf(Scan(line, "Kestp allocation class %s"), 1));
    }
    // A tape line also contains the disk words, so it passes the disk test above as well.
    if (Has(line, "TKestp allocation class")) {
      V(C::kTapeAllocationClass) = Cleaned(WordOf(Scan(line, "TKestp allocation class %s"), 1));
    }
    if (Has(line, "MAXIMUM_HOSTS")) Clean(C::kMaximumHosts, AfterLast(line, '='));
  }

  void NumberedPort(const CString& line, const PortFields& port) {
    if (Has(line, "PORT_ID")) Clean(port.port_id, AfterLast(line, '='));
    if (Has(line, port.topology_key)) {
      // Topology lies between the first '=' and the first '('; its state lies inside the first
      // parentheses.
      Clean(port.topology, Between(line, line.Find('='), line.Find('(')));
      Clean(port.top_state, Between(line, line.Find('('), line.Find(')')));
    }
    if (Has(line, port.al_pa_key)) {
      Clean(port.al_pa, Between(line, line.ReverseFind('='), line.ReverseFind('(')));
      const CString state =
          Between(line, line.ReverseFind('('), line.Find(')')).value_or(CString());
      // The state becomes "Not yet known" when not negotiated. On a LOOP_SOFT topology it copies
      // the AL_PA value; otherwise it keeps the first two characters. Topology must come from an
      // earlier line for the LOOP_SOFT test to hold.
      if (state.CompareNoCase("not yet negotiated") == 0) {
        V(port.al_pa_state) = "Not yet known";
      } else if (V(port.topology).CompareNoCase("LOOP_SOFT") == 0) {
        V(port.al_pa_state) = V(port.al_pa);
      } else {
        V(port.al_pa_state) = state.Left(2);
      }
    }
  }

  // The last line of host port 2 decides the remote copy node.
  void RuleN(const CString& line) {
    CString& node = V(C::kRemoteCopyNode);
    // NOREMOTE_COPY is tested first because it contains REMOTE_COPY. A REMOTE_COPY line without
    // '=' stores "no =".
    if (Has(line, "NOREMOTE_COPY")) {
      node = "none";
    } else if (Has(line, "REMOTE_COPY")) {
      const std::optional<CString> text = AfterLast(line, '=');
      node = text ? Cleaned(*text) : CString("no =");
    } else {
      node = "none";
    }
  }

  void Cache(const CString& line) {
    if (Has(line, ", version")) {
      const std::vector<CString> words = Scan(line, "%s megabyte %s cache, version %s");
      V(C::kCacheSize) = Cleaned(WordOf(words, 1));
      V(C::kCacheType) = Cleaned(WordOf(words, 2));
      V(C::kCacheVersion) = Cleaned(WordOf(words, 3));
    }
    if (Has(line, "Cache is")) V(C::kCacheState) = Cleaned(WordOf(Scan(line, "Cache is %s"), 1));
    if (Has(line, "Battery is")) {
      V(C::kCacheBattery) = Cleaned(WordOf(Scan(line, "Battery is %s"), 1));
    }
    if (Has(line, "No unflushed data in cache")) V(C::kCacheData) = "No";
    if (Has(line, "Unflushed data in cache")) V(C::kCacheData) = "Yes";
    if (Has(line, "CACHE_FLUSH_TIMER")) {
      // In the DEFAULT form the timer is taken between the last '(' and the first 's' after
      // "DEFAULT". So "DEFAULT (10 seconds)" gives 10, since the uppercase letters hold no
      // lowercase s.
      if (Has(line, "DEFAULT")) {
        const CString text = line.Mid(line.Find("DEFAULT"));
        Clean(C::kCacheTimer, Between(text, text.ReverseFind('('), text.Find('s')));
      } else {
        Clean(C::kCacheTimer, Between(line, line.ReverseFind('='), line.ReverseFind('(')));
      }
    }
    if (Has(line, "CACHE_POLICY")) Clean(C::kCachePolicy, AfterLast(line, '='));
    if (Has(line, "Host Function")) HostFunction(line);
  }

  // Any state or battery line marks the mirrored cache enabled, but End resets it when the reply
  // ends in this section.
  void MirrorCache(const CString& line) {
    if (Has(line, "Not enabled")) V(C::kMirrorCache) = "disable";
    if (Has(line, "Cache is")) {
      V(C::kMirrorCacheState) = Cleaned(WordOf(Scan(line, "Cache is %s"), 1));
      V(C::kMirrorCache) = "enable";
    }
    if (Has(line, "Battery is")) {
      V(C::kMirrorCacheBattery) = Cleaned(WordOf(Scan(line, "Battery is %s"), 1));
      V(C::kMirrorCache) = "enable";
    }
  }

  void Battery(const CString& line) {
    if (Has(line, "CHARGED")) V(C::kBatteryCharge) = Cleaned(line);
    else if (Has(line, "BATTERY BAD")) V(C::kBatteryCharge) = "FAILED";
    if (Has(line, "Expires")) Clean(C::kBatteryExpiration, AfterLast(line, ':'));
    else if (Has(line, "WARNING")) V(C::kBatteryWarning) = Cleaned(line.Mid(9));
    // A DANGER line overwrites any warning with the whole cleaned line.
    if (Has(line, "DANGER")) V(C::kBatteryWarning) = Cleaned(line);
    if (Has(line, "UPS = ")) {
      V(C::kCacheUps) = Has(line, "NODE_ONLY") ? "NODE_ONLY" : "DATACENTER_WIDE";
    } else if (Has(line, "NOUPS")) {
      V(C::kCacheUps) = "NOUPS";
    }
  }

  // The prompt is the text before the first '>', and only when '>' is not the first character. The
  // last such line wins.
  void RuleP(const CString& line) {
    const int at = line.Find('>');
    if (at > 0) V(C::kPrompt) = line.Left(at);
  }

  CSubsystemRecord& root_;
  C& rec_;
  C& partner_;
  bool terminal_;
  int section_ = kNone;
  int counter_ = 0;
  int phase_ = 0;
  // Family 40 is assumed until an identity or SCSI line says otherwise.
  int family_code_ = 40;
};

}  // namespace

// Replaces the named slot with a fresh record, so nothing of an earlier parse survives. The other
// slot serves as partner, and the record is returned even when the parse stops early.
CControllerRecord* CSubsystemData::ParseController(CString reply, const char* which) {
  root_->EnsureControllers();
  const bool is_this = CString(which).CompareNoCase("this") == 0;
  const int index = is_this ? CSubsystemRecord::kThis : CSubsystemRecord::kOther;
  root_->controllers[static_cast<std::size_t>(index)] = std::make_unique<C>();
  C& record = *root_->controllers[static_cast<std::size_t>(index)];
  C& partner = *root_->controllers[static_cast<std::size_t>(1 - index)];
  record.Value(C::kObject) = is_this ? "this" : "other";

  ControllerWalk walk(*root_, record, partner, variant_ == ParserVariant::kTerminal);
  ReplyLines lines(reply);
  for (CString line; lines.Next(line);) {
    // An early stop skips End.
    if (!walk.Line(line)) return &record;
  }
  walk.End();
  return &record;
}

// Takes the second scanned word of the first "Release" line as this controller's release; the
// release is left empty when no such line exists.
void CSubsystemData::ParseReleaseVersion(CString reply) {
  root_->EnsureControllers();
  C& this_controller = *root_->controllers[CSubsystemRecord::kThis];
  CString& release = this_controller.Value(C::kReleaseVersion);
  release.Empty();
  for (const CString& line : SplitTrimmedLines(reply)) {
    if (!Has(line, "Release")) continue;
    release = Cleaned(WordOf(Scan(line, "%s %s"), 2));
    // The release is copied to the other controller only in dual redundancy.
    if (this_controller.Value(C::kRedundancy) == "dual") {
      root_->controllers[CSubsystemRecord::kOther]->Value(C::kReleaseVersion) = release;
    }
    return;
  }
}
