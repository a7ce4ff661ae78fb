// Configuration files: the records of a subsystem model as key line / value line pairs
// (CR LF line ends), written in model order and read back by key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/File.h"
#include "model/SubsystemRecord.h"

// Bounds of what a reader takes from a file. A file past them is read as cut.
constexpr int kMaxConfigRecords = 1024;   // records of one kind
constexpr int kMaxConfigListEntries = 256;  // entries of one sub-list
constexpr int kMaxConfigLineLength = 4096;  // the rest of a longer line is dropped
constexpr int kMaxConfigLines = 1 << 18;
constexpr std::size_t kMaxConfigBytes = 16u << 20;

// The text of a configuration file being written.
class CConfigFileWriter {
 public:
  // One pair: the key line, then the value line. Control characters become blanks so that
  // every value stays on its own line.
  void WritePair(const char* key, const CString& value);
  const std::string& Text() const { return text_; }

 private:
  void WriteLine(const char* text);
  std::string text_;
};

// The lines of a configuration file being read: line ends and carriage returns removed,
// other control characters turned into blanks, lengths and line numbers bounded (a file
// past a bound is cut). The file is read in pairs: pair n is line 2n (the key) and line
// 2n+1 (the value).
class CConfigFileText {
 public:
  // Reads an open file from its start; false when it cannot be read.
  bool Read(CFile& file);
  void Load(std::string_view bytes);

  bool HasLines() const { return !lines_.empty(); }
  // True when the file held more bytes, lines or longer lines than were kept, or its last
  // line has no line end.
  bool IsCut() const { return cut_; }
  const CString& FirstLine() const;
  int PairCount() const { return static_cast<int>((lines_.size() + 1) / 2); }
  const CString& Key(int pair) const;
  // The value line of a pair (empty when the file ends after its key).
  const CString& Value(int pair) const;
  // False when the file ends after the pair's key line.
  bool HasValue(int pair) const;
  // True when the pair's key contains "_Name_Start" (any case): it begins a record.
  bool StartsRecord(int pair) const;

 private:
  void AddLine(std::string_view line);
  std::vector<CString> lines_;
  std::vector<bool> record_starts_;
  bool cut_ = false;
};

// Writers: one record in the file's order; each returns 1.
void WriteTo(CConfigFileWriter& file, const CFieldPair& pair);
int WriteTo(CConfigFileWriter& file, const CControllerRecord& record);
int WriteTo(CConfigFileWriter& file, const CDeviceRecord& record);
int WriteTo(CConfigFileWriter& file, const CStoragesetRecord& record);
int WriteTo(CConfigFileWriter& file, const CUnitRecord& record);
int WriteTo(CConfigFileWriter& file, const CHostConnectionRecord& record);
int WriteTo(CConfigFileWriter& file, const CRemoteCopySetRecord& record);
// The header counts and every record of the model.
void WriteConfigFile(CConfigFileWriter& file, const CSubsystemRecord& model);
// Writes the model to path through a temporary file beside it that is renamed into place;
// on failure the old file stays whole and false is returned with errno's cause code.
bool SaveConfigFile(const CSubsystemRecord& model, const char* path, int& cause);

// Readers. Key comparisons ignore case; a record is the run of pairs from its name-start
// pair up to the next pair whose key contains "_Name_Start".
// The count in the first pair with that key, 0 when absent (bounded to 0..limit; cut, when
// given, is set for an absent key, a count above the limit and a key whose value line is
// missing or holds no decimal number between blanks).
int ReadConfigCount(const CConfigFileText& file, const char* key, int limit = kMaxConfigRecords,
                    bool* cut = nullptr);
// The position of the first pair at or after from whose key equals the key; 0 for none.
int FindConfigRecord(const CConfigFileText& file, const char* key, int from = 0);
// The pair's value from the record at position, when the record holds its key.
void ReadFrom(const CConfigFileText& file, int position, CFieldPair& pair);
// A record from its name-start pair at position. False when the record lacks a field that
// the restore composes lines from, or a sub-list's count is neither empty nor a decimal
// number between blanks, or is not the number of each of its lists' entries that follow it
// in the record (empty only when none follows), or counts more than a list keeps (what was
// found is kept).
bool ReadFrom(const CConfigFileText& file, int position, CControllerRecord& record);
bool ReadFrom(const CConfigFileText& file, int position, CDeviceRecord& record);
bool ReadFrom(const CConfigFileText& file, int position, CStoragesetRecord& record);
bool ReadFrom(const CConfigFileText& file, int position, CUnitRecord& record);
// Replaces the model's controllers (always two slots), devices, storage sets and units
// with the file's; host connections, remote copy sets and associations stay. Returns 1
// when the file held all it counts; 0 when it is incomplete: empty, cut (also inside a line
// or after a count's key), lacking one of the five header counts or holding one that is no
// decimal number, holding more or fewer controllers, devices, storage sets or units than
// counted, lacking a restored field of a record, with a sub-list count that is no decimal
// number or not the number of entries that follow it, or holding a device, storage set or
// unit without a name. The model then holds what could be read, defaults in place of what
// is missing.
int ReadConfigFile(CSubsystemRecord& model, const CConfigFileText& file);
