// A simulated controller behind the SCSI pass-through interface: its logical units as disks
// and on ports, the CLI in diagnostic page 0x80 (answers in parts, with pacing delays), the
// host-access page 0x20 with foreign holders, WRITE BUFFER capture, and injected faults
// (statuses with any sense, failed requests, lost management access). A closing WRITE
// BUFFER hands the image to the controller; while the controller restarts (after an image,
// "restart this" or "shutdown this") every command but INQUIRY meets NOT READY.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sim/CliEndpoint.h"
#include "platform/win/ScsiPassThrough.h"

namespace vrel::sim {

class ScsiTarget : public ScsiPassThrough {
 public:
  static constexpr BYTE kLockPage = 0x20;
  static constexpr int kLockPageSize = 34;
  // A download of fewer bytes is a patch.
  static constexpr std::size_t kPatchSize = 10000;

  // A host other than this one that holds the lock page.
  enum class Holder {
    kNone,
    kLive,       // renews its page every 30 s
    kStale,      // never changes its page; the controller lets it go after 120 s
    kReleasing,  // gives the lock up after release_after_s
  };

  struct Command {
    std::vector<BYTE> cdb;
    std::vector<BYTE> data_out;
  };
  struct BufferWrite {
    int mode;
    int buffer_id;
    int offset;
    int length;
    std::vector<BYTE> data;
  };

  explicit ScsiTarget(CliEndpoint& cli);

  // A logical unit: drive >= 0 lists it as "PhysicalDrive<drive>"; port lists it on
  // "Scsi<port>:" (AddPort). The inquiry text starts at byte 8 of the INQUIRY data.
  void AddUnit(int drive, ScsiAddress address, const std::string& inquiry_text);
  void AddPort(int port);
  // The inquiry text of a controller: its product names "Vrelmont" and "Vrs", so that both
  // applets list it.
  static std::string ControllerInquiry();

  // Answers are cut into parts of part_size text bytes, each with the pacing byte; the
  // first answer of a command is preceded by empty_parts parts without text.
  void SetAnswerParts(int part_size, BYTE pacing_tenths, int empty_parts = 0);
  // The answer never ends (parts without text, never the last).
  void SetEndlessAnswer(bool endless);
  // The page length of every answer page is this value (0: the true one).
  void SetAnswerPageLength(int length);
  // Every request takes this long (on the UI service's clock) before it completes.
  void SetRequestTimeMs(DWORD ms) { request_time_ms_ = ms; }

  void SetLockPagePresent(bool present);
  void SetForeignHolder(Holder holder, int release_after_s = 0);
  // The page length byte of page 0x20 (0: the true one, 32) and block descriptors.
  void SetLockPageLength(BYTE length);
  void SetBlockDescriptors(bool present);
  // True while this host holds the page's lock.
  bool HostHoldsLock() const;
  std::vector<BYTE> LockPage() const;

  // The next count commands with that operation code end with the status and sense.
  void InjectStatus(BYTE opcode, int count, BYTE status, BYTE key = 0, BYTE asc = 0, BYTE ascq = 0);
  // The next count requests with that operation code fail with the error code.
  void InjectRequestFailure(BYTE opcode, int count, DWORD error);
  // Every CLI page ends with the sense of disabled management access.
  void SetManagementAccessDisabled(bool disabled);
  // The WRITE BUFFER chunk of that index (from 0) ends with CHECK CONDITION.
  void FailWriteBufferAt(int chunk);

  const std::vector<Command>& Commands() const { return commands_; }
  std::vector<Command> CommandsWith(BYTE opcode) const;
  const std::vector<BufferWrite>& BufferWrites() const { return buffer_writes_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The images handed to the controller by closing writes, in order.
  const std::vector<std::vector<BYTE>>& Images() const { return images_; }
  // True while the controller restarts.
  bool Restarting() const;
  int OpenHandles() const { return static_cast<int>(handles_.size()); }
  // How often a device was opened so far.
  int TimesOpened() const { return static_cast<int>(next_handle_ - 1); }

  std::vector<std::string> DeviceNames() override;
  ScsiHandle Open(const std::string& device, DWORD& error) override;
  DWORD Close(ScsiHandle handle) override;
  DWORD GetAddress(ScsiHandle handle, ScsiAddress& address) override;
  DWORD GetUnits(ScsiHandle handle, std::vector<ScsiUnitData>& units) override;
  DWORD Execute(ScsiHandle handle, ScsiRequest& request) override;

 private:
  struct Unit {
    int drive;
    ScsiAddress address;
    std::string inquiry;
  };
  struct Opened {
    bool port;
    int number;
  };
  struct Fault {
    BYTE opcode;
    bool request_failure;
    DWORD error;
    BYTE status;
    BYTE key;
    BYTE asc;
    BYTE ascq;
  };
  struct Part {
    std::string text;
    bool last;
  };

  const Unit* FindUnit(const Opened& opened, const ScsiRequest& request) const;
  bool TakeFault(BYTE opcode, Fault& fault);
  static void SetSense(ScsiRequest& request, BYTE key, BYTE asc, BYTE ascq);
  void CheckCondition(ScsiRequest& request, BYTE key, BYTE asc, BYTE ascq);
  DWORD Dispatch(const Unit& unit, ScsiRequest& request);
  void Inquiry(const Unit& unit, ScsiRequest& request);
  void ModeSense(ScsiRequest& request);
  DWORD ModeSelect(ScsiRequest& request);
  void SendDiagnostic(ScsiRequest& request);
  void ReceiveDiagnostic(ScsiRequest& request);
  void WriteBuffer(ScsiRequest& request);
  // The controller is unreachable for the outage it reports after a line or an image.
  void TakeOutage();
  void QueueAnswer(const std::string& reply);
  // Brings the foreign holder's page up to the clock.
  void AgeForeignHolder();
  void WriteForeignPage();
  static void CopyIn(ScsiRequest& request, const std::vector<BYTE>& data);

  CliEndpoint& cli_;
  std::string subsystem_;
  std::vector<Unit> units_;
  std::vector<int> ports_;
  std::map<ScsiHandle, Opened> handles_;
  ScsiHandle next_handle_ = 1;

  int part_size_ = 200;
  BYTE pacing_ = 0;
  int empty_parts_ = 0;
  bool endless_ = false;
  DWORD request_time_ms_ = 0;
  int answer_page_length_ = 0;
  std::deque<Part> answer_;

  bool lock_page_present_ = true;
  std::vector<BYTE> lock_page_;
  BYTE lock_page_length_ = 0;
  bool block_descriptors_ = false;
  Holder holder_ = Holder::kNone;
  std::int64_t holder_since_ = 0;
  std::int64_t holder_changed_ = 0;
  int holder_release_after_s_ = 0;
  bool host_holds_ = false;

  std::deque<Fault> faults_;
  bool access_disabled_ = false;
  int fail_chunk_ = -1;
  int chunks_ = 0;
  std::vector<BYTE> image_;
  std::vector<std::vector<BYTE>> images_;
  std::uint64_t ready_at_ms_ = 0;

  std::vector<Command> commands_;
  std::vector<BufferWrite> buffer_writes_;
  std::vector<std::string> lines_;
};

}  // namespace vrel::sim
