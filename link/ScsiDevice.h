// A controller reached by SCSI pass-through: CLI lines in diagnostic page 0x80, mode pages,
// firmware by WRITE BUFFER, and the enumeration of the controllers the host can reach.
#pragma once

#include "link/LinkVariant.h"
#include "link/ScsiDeviceList.h"
#include "platform/afx/CString.h"
#include "platform/afx/File.h"
#include "platform/win/ScsiPassThrough.h"
#include "platform/win/WinTypes.h"

class CHostAccessLock;

class CScsiDevice {
 public:
  // Results of Execute and the command routines.
  static constexpr int kGood = 0;
  static constexpr int kNoDevice = -1;
  static constexpr int kRequestFailed = -2;
  static constexpr int kCheckCondition = -3;
  static constexpr int kAccessDisabled = -4;
  // Data from the target that does not have the form the command expects.
  static constexpr int kMalformedData = -5;

  static constexpr int kSenseLength = 255;
  static constexpr int kDiagnosticLength = 272;

  // The terminal's device lists the units whose INQUIRY text holds "Vrs", exchanges CLI
  // pages without the host-access lock and retries every status but GOOD alike.
  explicit CScsiDevice(LinkVariant variant = LinkVariant::kManager);
  ~CScsiDevice();
  CScsiDevice(const CScsiDevice&) = delete;
  CScsiDevice& operator=(const CScsiDevice&) = delete;

  // Opens a disk by its name "PhysicalDriveN"; 0, -1 (open failed) or -2 (no address).
  int Open(const char* name);
  int OpenPhysicalDrive(int number);
  // Opens a unit on a SCSI port ("\\.\ScsiN:"); 0 or -1.
  int OpenByAddress(const char* device_path, int path, int target, int lun);
  // 0 or -1.
  int Close();
  bool IsOpen() const { return m_Handle != vrel::kNoScsiHandle; }

  void SetTransfer(int cdb_length, vrel::ScsiDirection direction, BYTE* data, int data_length);
  int Execute();

  int TestUnitReady();
  int StartUnit();
  // The INQUIRY text (from byte 8 of the data) goes to text when the second INQUIRY succeeds.
  int Inquiry(CString& text);
  // Copies the page (page length + 2 bytes) into page, which holds room bytes.
  int ModeSense(BYTE page_code, BYTE* page, int room);
  // Sends the parameter list, as long as the CDB's byte 4 says; room is its size.
  int ModeSelect(const BYTE* parameters, int room, const BYTE* cdb);
  int SendDiagnostic(const BYTE* page, int length);
  // Reads up to 272 bytes into buffer (of at least length bytes, 272 or more).
  int ReceiveDiagnosticResults(BYTE* buffer, int length, int page_code_valid, BYTE page_code);

  // Adds every controller the host reaches by its disks and SCSI ports to the list.
  void EnumerateDevices(CScsiDeviceList& list);
  static bool IsListed(const CScsiDeviceList& list, int path, int target, int lun);
  CScsiDeviceList& DeviceList() { return m_DeviceList; }

  // The reply as a new string (never null); the error text is then this exchange's failure's,
  // empty when it had none.
  CString* SendCliCommand(const char* command);
  // Sends one CLI line without collecting a reply.
  void SendCliLine(const char* command);
  // Downloads the file's image with WRITE BUFFER in 512-byte chunks; 0 or a failure.
  int WriteBufferFile(CFile& file, int buffer_id);

  // Copies the last error text out and returns the last error code.
  int GetError(CString& text) const;
  int GetErrorCode() const { return m_ErrorCode; }
  void SetError(const char* text, int code);
  BYTE GetStatus() const { return m_Status; }
  const BYTE* GetSense() const { return m_Sense; }
  int GetPath() const { return m_Path; }
  int GetTarget() const { return m_Target; }
  int GetLun() const { return m_Lun; }

 private:
  // Opens the device of that full name; false with the error set on failure.
  bool OpenHandle(const CString& device);
  void ClearCommand();
  int RunCommand(int cdb_length, vrel::ScsiDirection direction, BYTE* data, int data_length);
  void SetCheckConditionText();
  bool AccessDisabledSense() const;
  void ScanDisk(const CString& name, CScsiDeviceList& list);
  void ScanPort(const CString& name, CScsiDeviceList& list);
  void AddIfController(CScsiDeviceList& list, const CString& name, int type, int claimed);
  // One turn of the CLI exchange; false ends the exchange. Text beyond the most a reply
  // keeps sets dropped.
  bool ReadAnswer(CString& reply, bool& last, bool& dropped, DWORD& paced_ms);
  int WriteBufferChunk(int buffer_id, int offset, BYTE* data, int length);
  // Releases the exchange's lock; the text stays the exchange's, not the release's.
  void ReleaseKeepingError(CHostAccessLock& lock);

  LinkVariant m_Variant;
  CString m_ErrorText;
  int m_ErrorCode = 0;
  vrel::ScsiHandle m_Handle = vrel::kNoScsiHandle;
  int m_Path = 0;
  int m_Target = 0;
  int m_Lun = 0;
  BYTE* m_Data = nullptr;
  vrel::ScsiDirection m_Direction = vrel::ScsiDirection::kNone;
  WORD m_CdbLength = 0;
  WORD m_DataLength = 0;
  WORD m_SenseLength = kSenseLength;
  BYTE m_Status = 0;
  BYTE m_Cdb[16] = {};
  BYTE m_Sense[256] = {};
  CScsiDeviceList m_DeviceList;
};
