/*
 * Writes the subsystem model as a text file of key/value line pairs and reads it back.
 * WriteConfigFile writes a header of record counts, then each record in the order of its layout
 * table; a count field is followed by the entries of the lists it counts, interleaved.
 * CConfigFileText loads a file under byte, line and line-length limits, pairs its lines as key and
 * value, and marks the keys that start a record. ReadConfigFile finds each kind's records through
 * the header count and the records' start keys, and looks up each field only inside its own
 * record. It returns 1 only when nothing was cut, missing or extra.
 */
#include "model/ConfigFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include "platform/afx/Crt.h"
#include "platform/win/AtomicFile.h"

namespace {

// A sub-list that a count field of a record counts, and the key of its entries in files.
template <typename Record>
struct ConfigList {
  // Pointer to the record's list member; null marks an unused slot of ConfigItem::lists.
  CPairList Record::*list = nullptr;
  const char* key = nullptr;
};

// One item of a record's file layout: a field, and the sub-lists it counts (written entry
// by entry, the lists interleaved).
template <typename Record>
struct ConfigItem {
  // Unused list slots stay null; lists[0] is the list that bounds how many entries are written.
  int field;
  std::array<ConfigList<Record>, 3> lists{};
};

using CR = CControllerRecord;
// The table sets the order of writing; reading looks each key up anywhere inside the record, so a
// reordered file still reads.
const ConfigItem<CR> kControllerLayout[] = {
    {CR::kNameStart}, {CR::kTime}, {CR::kObject}, {CR::kFamily}, {CR::kSerialNumber},
    {CR::kFirmware}, {CR::kReleaseVersion}, {CR::kHarware}, {CR::kString}, {CR::kVendor},
    {CR::kCacheSize}, {CR::kCacheType}, {CR::kCacheVersion}, {CR::kRedundancy},
    {CR::kPrompt}, {CR::kScsiId},
    {CR::kScsiTargetNum, {{{&CR::scsi_targets, "Controller_Scsi_Target"}}}},
    {CR::kPrefTargetNum, {{{&CR::pref_targets, "Controller_Pref_Target"}}}},
    {CR::kHostFunctionalityNum, {{{&CR::host_functions, "Controller_Host_Functionality"}}}},
    {CR::kTransferRate}, {CR::kVirtualTarget}, {CR::kVirtualLun}, {CR::kCacheTimer},
    {CR::kCachePolicy}, {CR::kCacheUps}, {CR::kMirrorCache}, {CR::kStatus},
    {CR::kCacheState}, {CR::kMirrorCacheState}, {CR::kMirrorCacheBattery},
    {CR::kCacheBattery}, {CR::kCacheData}, {CR::kNodeId}, {CR::kPort1PortId},
    {CR::kPort1Profile}, {CR::kPort1Topology}, {CR::kPort1TopState}, {CR::kPort1AlPa},
    {CR::kPort1AlPaState}, {CR::kPort2PortId}, {CR::kPort2Profile}, {CR::kPort2Topology},
    {CR::kPort2TopState}, {CR::kPort2AlPa}, {CR::kPort2AlPaState}, {CR::kAllocationClass},
    {CR::kScsiVersion}, {CR::kIdentifier}, {CR::kRemoteCopyNode}, {CR::kBatteryCharge},
    {CR::kBatteryExpiration}, {CR::kBatteryWarning},
};

using DR = CDeviceRecord;
// The used-by count governs three lists, written entry by entry: UsedBy, Partition_Num and
// Partition_Size of entry 0, then of entry 1, and so on.
const ConfigItem<DR> kDeviceLayout[] = {
    {DR::kNameStart}, {DR::kInformation}, {DR::kType}, {DR::kPort}, {DR::kTarget},
    {DR::kLun}, {DR::kSize}, {DR::kTransportable}, {DR::kTransfer}, {DR::kNegotiate},
    {DR::kUsedByNum,
     {{{&DR::used_by, "Device_UsedBy"},
       {&DR::partition_numbers, "Device_Partition_Num"},
       {&DR::partition_sizes, "Device_Partition_Size"}}}},
    {DR::kSaveConfig}, {DR::kStatus},
};

using SR = CStoragesetRecord;
const ConfigItem<SR> kStoragesetLayout[] = {
    {SR::kNameStart}, {SR::kType}, {SR::kSize}, {SR::kPolicy}, {SR::kReconstruct},
    {SR::kMembersPresent}, {SR::kCopy}, {SR::kReadSource}, {SR::kAutospare},
    {SR::kChunksize},
    {SR::kMemberNum, {{{&SR::members, "Set_Member"}, {&SR::member_states, "Set_Member_State"}}}},
    {SR::kUsedByNum,
     {{{&SR::used_by, "Set_UsedBy"},
       {&SR::partition_numbers, "Set_Partition_Num"},
       {&SR::partition_sizes, "Set_Partition_Size"}}}},
    {SR::kStatus}, {SR::kState},
};

using UR = CUnitRecord;
const ConfigItem<UR> kUnitLayout[] = {
    {UR::kNameStart}, {UR::kSize}, {UR::kUsedBy}, {UR::kUses}, {UR::kPartition},
    {UR::kReadCache}, {UR::kWritebackCache}, {UR::kCacheTransfer}, {UR::kVolumeShadowing},
    {UR::kReadCacheTransfer}, {UR::kWriteCacheTransfer}, {UR::kAccessId},
    {UR::kPartitionNumber}, {UR::kPreferredPath}, {UR::kTapeFormat}, {UR::kWriteProtect},
    {UR::kStatus}, {UR::kState}, {UR::kRunState}, {UR::kLunId}, {UR::kReadaheadCache},
    {UR::kNumHeads}, {UR::kNumCyl}, {UR::kNumSectorsTrack}, {UR::kIdentifier},
    {UR::kHostAccess},
};

// The fields that the restore composes its lines from: a record that lacks one of them is
// not whole (a file cut inside it).
const int kControllerRestored[] = {CR::kRedundancy, CR::kCacheTimer, CR::kCacheUps, CR::kMirrorCache,
                                   CR::kAllocationClass, CR::kIdentifier, CR::kRemoteCopyNode};
const int kDeviceRestored[] = {DR::kTransportable, DR::kTransfer, DR::kUsedByNum};
const int kStoragesetRestored[] = {SR::kType, SR::kPolicy, SR::kReconstruct, SR::kCopy,
                                   SR::kReadSource, SR::kAutospare, SR::kMemberNum, SR::kUsedByNum};
const int kUnitRestored[] = {UR::kUses, UR::kPartition, UR::kWritebackCache, UR::kCacheTransfer,
                             UR::kReadCacheTransfer, UR::kWriteCacheTransfer, UR::kPartitionNumber,
                             UR::kPreferredPath, UR::kReadaheadCache, UR::kHostAccess};

// ASCII control characters and DEL become blanks, so a value can never break the pairing of key
// and value lines.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

// Counts are written in decimal; blanks around one are allowed.
bool IsCountText(CString text) { return vrel::crt::IsDecimal(text.Trim()); }

// A count field of a record: a count, or empty for an empty list.
bool IsListCountText(CString text) { return text.Trim().IsEmpty() || IsCountText(text); }

CString CountText(int count) {
  CString text;
  text.Format("%d", count);
  return text;
}

// The number of entries written for a count field: the count, bounded by the first list.
template <typename Record>
int WrittenEntryCount(const Record& record, const ConfigItem<Record>& item) {
  // ListCount combines the count field with the first list, which gives the number of entries
  // written.
  return ListCount(record.Pair(static_cast<typename Record::Field>(item.field)),
                   record.*(item.lists[0].list));
}

template <typename Record, std::size_t N>
int WriteRecord(CConfigFileWriter& file, const Record& record, const ConfigItem<Record> (&layout)[N]) {
  for (const ConfigItem<Record>& item : layout) {
    const CFieldPair& pair = record.Pair(static_cast<typename Record::Field>(item.field));
    if (!item.lists[0].list) {
      WriteTo(file, pair);
      continue;
    }
    // The count written is the number of entries that follow it.
    const int count = WrittenEntryCount(record, item);
    // The stored count text is kept only when it already names that number; otherwise it is
    // rewritten. A stored "3" over a list of two entries comes out as "2" followed by two entries.
    const bool kept = IsListCountText(pair.value) && vrel::crt::AtoI(pair.value) == count;
    file.WritePair(pair.name, kept ? pair.value : CountText(count));
    for (int i = 0; i < count; ++i) {
      for (const ConfigList<Record>& list : item.lists) {
        if (list.list) file.WritePair(list.key, ListEntry(record.*(list.list), i));
      }
    }
  }
  // Writing cannot fail here; the result is always 1.
  return 1;
}

bool KeyEquals(const CString& key, const char* wanted) {
  // A null or empty wanted key never matches; the compare ignores case.
  return wanted && *wanted && key.CompareNoCase(wanted) == 0;
}

// The first pair from `from` on whose key is key, or -1 when a record start other than
// the record's own (at record_start) comes first.
int FindKeyInRecord(const CConfigFileText& file, int from, const char* key, int record_start) {
  for (int pair = from; pair < file.PairCount(); ++pair) {
    // record_start is excluded so a search may begin on the record's own start pair; ReadLists
    // passes -1, so any start pair ends its search.
    if (pair != record_start && file.StartsRecord(pair)) return -1;
    if (KeyEquals(file.Key(pair), key)) return pair;
  }
  return -1;
}

// The same, and -1 as well when the file ends after that key.
int FindPairInRecord(const CConfigFileText& file, int from, const char* key, int record_start) {
  const int pair = FindKeyInRecord(file, from, key, record_start);
  // A key on the file's last line has no value line and counts as absent; -1 in gives -1 out.
  return file.HasValue(pair) ? pair : -1;
}

// Reads the entries of the lists that the count pair at position counts; false when the
// count is neither empty nor a count, is above what a list keeps, or is not the number of
// entries of each list that follow it in the record.
template <typename Record>
bool ReadLists(const CConfigFileText& file, int position, Record& record,
               const ConfigItem<Record>& item) {
  CString& count_text = record.Value(static_cast<typename Record::Field>(item.field));
  bool whole = IsListCountText(count_text);
  // A negative count is read as 0.
  int count = std::max(vrel::crt::AtoI(count_text), 0);
  // An oversized count is cut down and its text rewritten, so the field matches the entries
  // actually kept.
  if (count > kMaxConfigListEntries) {
    count = kMaxConfigListEntries;
    count_text = CountText(count);
    whole = false;
  }
  for (const ConfigList<Record>& list : item.lists) {
    if (!list.list) continue;
    CPairList& entries = record.*(list.list);
    // With a count of 0 the list keeps the entries it had.
    if (count > 0) entries.assign(static_cast<std::size_t>(count), CFieldPair());
    int next = position + 1;
    for (int i = 0; i < count; ++i) {
      // Entry i is the first pair with the list's key after entry i-1, still inside the record: a
      // count of 2 takes the first two Set_Member pairs after the count.
      const int found = FindPairInRecord(file, next, list.key, -1);
      if (found < 0) {
        whole = false;
        break;
      }
      entries[static_cast<std::size_t>(i)].value = file.Value(found);
      next = found + 1;
    }
    // One more entry with this key after the counted ones means the count was short.
    if (FindKeyInRecord(file, next, list.key, -1) >= 0) whole = false;
  }
  return whole;
}

template <typename Record, std::size_t N, std::size_t R>
bool ReadRecord(const CConfigFileText& file, int position, Record& record,
                const ConfigItem<Record> (&layout)[N], const int (&restored)[R]) {
  bool whole = true;
  for (const ConfigItem<Record>& item : layout) {
    CFieldPair& pair = record.Pair(static_cast<typename Record::Field>(item.field));
    // The search starts at the record's own start pair and stops at the next start; a missing
    // field keeps its default and marks the record not whole only when the restore composes lines
    // from that field.
    const int found = FindPairInRecord(file, position, pair.name, position);
    if (found < 0) {
      if (std::find(std::begin(restored), std::end(restored), item.field) != std::end(restored)) whole = false;
      continue;
    }
    pair.value = file.Value(found);
    if (item.lists[0].list && !ReadLists(file, found, record, item)) whole = false;
  }
  return whole;
}

// The records of one kind that the header counts.
template <typename Record>
struct RecordsRead {
  std::vector<std::unique_ptr<Record>> records;
  bool whole = true;
};

// The header's count of records of a kind: record i at the next name-start pair after
// record i-1; records that the file lacks keep their defaults and make the read not whole,
// and so do records past the count and a record without a name when named is set.
template <typename Record>
RecordsRead<Record> ReadRecords(const CConfigFileText& file, const char* count_key, int limit,
                                const char* start_key, bool named) {
  RecordsRead<Record> read;
  bool cut = false;
  const int count = ReadConfigCount(file, count_key, limit, &cut);
  read.whole = !cut;
  int from = 0;
  bool more = true;
  for (int i = 0; i < count; ++i) {
    read.records.push_back(std::make_unique<Record>());
    // FindConfigRecord gives 0 for not found, and pair 0 is a header count, never a record start.
    // After one miss no later record is searched, yet each counted slot still gets a default
    // record.
    const int position = more ? FindConfigRecord(file, start_key, from) : 0;
    more = position != 0;
    if (!more) {
      read.whole = false;
      continue;
    }
    Record& record = *read.records.back();
    if (!ReadFrom(file, position, record)) read.whole = false;
    // For named kinds, a record whose name is blank after trimming makes the read not whole.
    if (named && CString(record.Value(Record::kNameStart)).Trim().IsEmpty()) read.whole = false;
    from = position + 1;
  }
  // A start key after the last counted record means the file holds more records than its header
  // says.
  if (more && FindConfigRecord(file, start_key, from) != 0) read.whole = false;
  return read;
}

template <typename Record>
int CountRecords(const std::vector<std::unique_ptr<Record>>& records) {
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [](const auto& record) { return record != nullptr; }));
}

template <typename Record>
void WriteRecords(CConfigFileWriter& file, const std::vector<std::unique_ptr<Record>>& records) {
  for (const auto& record : records) {
    if (record) WriteTo(file, *record);
  }
}

// The controllers a file holds: the first controller_count slots that have a record.
std::vector<const CControllerRecord*> SavedControllers(const CSubsystemRecord& model) {
  std::vector<const CControllerRecord*> saved;
  // At most two controllers are saved, and empty slots are skipped, so the header count matches
  // the controllers actually written.
  const int count = std::clamp(model.controller_count, 0, 2);
  for (int i = 0; i < count; ++i) {
    if (const CControllerRecord* controller = model.Controller(i)) saved.push_back(controller);
  }
  return saved;
}

}  // namespace

void CConfigFileWriter::WriteLine(const char* text) {
  // A null text writes just the line end; every line ends in CRLF.
  for (const char* p = text; p && *p; ++p) text_ += IsControl(*p) ? ' ' : *p;
  text_ += "\r\n";
}

void CConfigFileWriter::WritePair(const char* key, const CString& value) {
  WriteLine(key);
  WriteLine(value);
}

bool CConfigFileText::Read(CFile& file) {
  // Reading starts from the beginning whatever the file's position was.
  if (!file.IsOpen() || file.Seek(0, CFile::begin) != 0) return false;
  std::string bytes;
  char chunk[65536];
  // Reads in chunks of 64 KiB until end of file or kMaxConfigBytes.
  while (bytes.size() < kMaxConfigBytes) {
    const unsigned room = static_cast<unsigned>(std::min(sizeof(chunk), kMaxConfigBytes - bytes.size()));
    const unsigned got = file.Read(chunk, room);
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  Load(bytes);
  // This follows Load because Load resets cut_; the file is cut only when the limit was filled and
  // one more byte remains.
  if (bytes.size() == kMaxConfigBytes && file.Read(chunk, 1) > 0) cut_ = true;
  return true;
}

void CConfigFileText::Load(std::string_view bytes) {
  lines_.clear();
  record_starts_.clear();
  cut_ = false;
  // Lines past kMaxConfigLines are dropped, and the bytes left over mark the text as cut.
  while (!bytes.empty() && static_cast<int>(lines_.size()) < kMaxConfigLines) {
    const std::size_t end = bytes.find('\n');
    AddLine(bytes.substr(0, end));
    // Every line is written with its line end: a last line without one was cut.
    if (end == std::string_view::npos) cut_ = true;
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  if (!bytes.empty()) cut_ = true;
}

bool CConfigFileText::StartsRecord(int pair) const {
  return pair >= 0 && static_cast<std::size_t>(pair) < record_starts_.size() &&
         record_starts_[static_cast<std::size_t>(pair)];
}

void CConfigFileText::AddLine(std::string_view line) {
  // Removes the CR of a CRLF line end.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > static_cast<std::size_t>(kMaxConfigLineLength)) {
    line = line.substr(0, static_cast<std::size_t>(kMaxConfigLineLength));
    cut_ = true;
  }
  std::string text(line);
  std::replace_if(text.begin(), text.end(), IsControl, ' ');
  // Even lines are keys, so record_starts_ holds one flag per pair; any key that contains
  // "_NAME_START" in any case starts a record.
  if (lines_.size() % 2 == 0) {
    CString key(text);
    record_starts_.push_back(key.MakeUpper().Find("_NAME_START") >= 0);
  }
  lines_.emplace_back(std::move(text));
}

const CString& CConfigFileText::FirstLine() const {
  static const CString kNone;
  return lines_.empty() ? kNone : lines_.front();
}

const CString& CConfigFileText::Key(int pair) const {
  static const CString kNone;
  const std::size_t line = static_cast<std::size_t>(pair) * 2;
  return pair >= 0 && line < lines_.size() ? lines_[line] : kNone;
}

bool CConfigFileText::HasValue(int pair) const {
  return pair >= 0 && static_cast<std::size_t>(pair) * 2 + 1 < lines_.size();
}

const CString& CConfigFileText::Value(int pair) const {
  static const CString kNone;
  const std::size_t line = static_cast<std::size_t>(pair) * 2 + 1;
  return pair >= 0 && line < lines_.size() ? lines_[line] : kNone;
}

void WriteTo(CConfigFileWriter& file, const CFieldPair& pair) { file.WritePair(pair.name, pair.value); }

int WriteTo(CConfigFileWriter& file, const CControllerRecord& record) {
  return WriteRecord(file, record, kControllerLayout);
}

int WriteTo(CConfigFileWriter& file, const CDeviceRecord& record) {
  return WriteRecord(file, record, kDeviceLayout);
}

int WriteTo(CConfigFileWriter& file, const CStoragesetRecord& record) {
  return WriteRecord(file, record, kStoragesetLayout);
}

int WriteTo(CConfigFileWriter& file, const CUnitRecord& record) {
  return WriteRecord(file, record, kUnitLayout);
}

int WriteTo(CConfigFileWriter& file, const CHostConnectionRecord& record) {
  // A host connection is written field by field with no count lists.
  for (const CFieldPair& pair : record.Fields()) WriteTo(file, pair);
  return 1;
}

int WriteTo(CConfigFileWriter& file, const CRemoteCopySetRecord& record) {
  using RC = CRemoteCopySetRecord;
  // Remote copy sets use a fixed field order; each target is written as an "RC_targets" pair with
  // its name, then a pair with no key holding its state, and the outstanding I/O field comes last.
  // The header holds no count for them and ReadConfigFile does not read them.
  for (RC::Field field : {RC::kName, RC::kInitiator, RC::kUses, RC::kStatus, RC::kState,
                          RC::kRunState, RC::kOperationMode, RC::kErrorMode, RC::kFailoverMode,
                          RC::kTargetNum, RC::kLunId}) {
    WriteTo(file, record.Pair(field));
  }
  for (const CRemoteCopyTarget& target : record.targets) {
    file.WritePair("RC_targets", target.name.value);
    file.WritePair("", target.state.value);
  }
  WriteTo(file, record.Pair(RC::kOutstandingIo));
  return 1;
}

void WriteConfigFile(CConfigFileWriter& file, const CSubsystemRecord& model) {
  const std::vector<const CControllerRecord*> controllers = SavedControllers(model);
  // Header counts include only non-null records, which matches what WriteRecords writes.
  file.WritePair("Subsys_Controller_Num", CountText(static_cast<int>(controllers.size())));
  file.WritePair("Subsys_Device_Num", CountText(CountRecords(model.devices)));
  file.WritePair("Subsys_Set_Num", CountText(CountRecords(model.storagesets)));
  file.WritePair("Subsys_Unit_Num", CountText(CountRecords(model.units)));
  file.WritePair("Subsys_Host_Num", CountText(CountRecords(model.host_connections)));
  for (const CControllerRecord* controller : controllers) WriteTo(file, *controller);
  WriteRecords(file, model.devices);
  WriteRecords(file, model.storagesets);
  WriteRecords(file, model.units);
  WriteRecords(file, model.host_connections);
  WriteRecords(file, model.remote_copy_sets);
}

bool SaveConfigFile(const CSubsystemRecord& model, const char* path, int& cause) {
  CConfigFileWriter writer;
  WriteConfigFile(writer, model);
  // ReplaceFileContents reports an errno-style code; cause is set only when it fails.
  const int error = vrel::ReplaceFileContents(path, writer.Text());
  if (error != 0) cause = CFileException::CauseFromErrno(error);
  return error == 0;
}

int ReadConfigCount(const CConfigFileText& file, const char* key, int limit, bool* cut) {
  for (int pair = 0; pair < file.PairCount(); ++pair) {
    if (KeyEquals(file.Key(pair), key)) {
      // A value above limit is clamped and marks the file cut: with limit 2 and "3", the result is
      // 2 with cut true; a missing or non-decimal value marks it cut as well.
      const int count = vrel::crt::AtoI(file.Value(pair));
      if (cut) *cut = count > limit || !file.HasValue(pair) || !IsCountText(file.Value(pair));
      return std::clamp(count, 0, limit);
    }
  }
  // Every header holds each count.
  if (cut) *cut = true;
  return 0;
}

int FindConfigRecord(const CConfigFileText& file, const char* key, int from) {
  for (int pair = std::max(from, 0); pair < file.PairCount(); ++pair) {
    if (KeyEquals(file.Key(pair), key)) return pair;
  }
  // 0 serves as not found, as pair 0 is always a header count.
  return 0;
}

void ReadFrom(const CConfigFileText& file, int position, CFieldPair& pair) {
  const int found = FindPairInRecord(file, position, pair.name, position);
  if (found >= 0) pair.value = file.Value(found);
}

bool ReadFrom(const CConfigFileText& file, int position, CControllerRecord& record) {
  const bool whole = ReadRecord(file, position, record, kControllerLayout, kControllerRestored);
  // The time field is emptied after every read, so a loaded controller carries no time from the
  // file.
  record.Value(CControllerRecord::kTime).Empty();
  return whole;
}

bool ReadFrom(const CConfigFileText& file, int position, CDeviceRecord& record) {
  return ReadRecord(file, position, record, kDeviceLayout, kDeviceRestored);
}

bool ReadFrom(const CConfigFileText& file, int position, CStoragesetRecord& record) {
  return ReadRecord(file, position, record, kStoragesetLayout, kStoragesetRestored);
}

bool ReadFrom(const CConfigFileText& file, int position, CUnitRecord& record) {
  return ReadRecord(file, position, record, kUnitLayout, kUnitRestored);
}

int ReadConfigFile(CSubsystemRecord& model, const CConfigFileText& file) {
  auto controllers = ReadRecords<CControllerRecord>(file, "Subsys_Controller_Num", 2,
                                                    "Controller_Name_Start", false);
  // The count comes from the number of records read, which is the header count clamped to two,
  // even for records the file lacked; the list is then padded to two slots.
  model.controller_count = static_cast<int>(controllers.records.size());
  while (controllers.records.size() < 2) controllers.records.push_back(std::make_unique<CControllerRecord>());
  model.controllers = std::move(controllers.records);
  auto devices = ReadRecords<CDeviceRecord>(file, "Subsys_Device_Num", kMaxConfigRecords,
                                            "Device_Name_Start", true);
  auto sets = ReadRecords<CStoragesetRecord>(file, "Subsys_Set_Num", kMaxConfigRecords,
                                             "Set_Name_Start", true);
  auto units = ReadRecords<CUnitRecord>(file, "Subsys_Unit_Num", kMaxConfigRecords,
                                        "Unit_Name_Start", true);
  model.devices = std::move(devices.records);
  model.storagesets = std::move(sets.records);
  model.units = std::move(units.records);
  // Host connections are not read; their count is still part of every header.
  bool hosts_cut = false;
  // The host count is only checked for presence and form; its value is not used.
  ReadConfigCount(file, "Subsys_Host_Num", std::numeric_limits<int>::max(), &hosts_cut);
  // A file without a line lacks even its header.
  const bool whole = file.HasLines() && !file.IsCut() && controllers.whole && devices.whole && sets.whole &&
                     units.whole && !hosts_cut;
  return whole ? 1 : 0;
}
