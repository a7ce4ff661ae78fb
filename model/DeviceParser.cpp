// The reply of "sho device full".
#include <optional>

#include "model/ParserLists.h"
#include "model/ReplyText.h"
#include "model/SubsystemData.h"

using namespace vrel::model;

namespace {

using D = CDeviceRecord;

// kNoDevice ignores lines until the next device line; the other states follow the sections of one
// device's block in order.
enum State { kNoDevice, kDescription, kSwitches, kSize, kPartitions };

bool StartsDevice(const CString& line) {
  for (const char* type : {"disk", "tape", "cdrom", "loader"}) {
    if (HasAfterStart(line, type)) return true;
  }
  return false;
}

// Called on every size and partition line, so the last such line decides: any later line without
// the backup sentence sets the value back to disable.
void SetSaveConfig(D& device, const CString& line) {
  device.Value(D::kSaveConfig) =
      Has(line, "Configuration being backed up on this container") ? "enable" : "disable";
}

class DeviceWalk {
 public:
  explicit DeviceWalk(CDeviceArray& devices) : devices_(devices) {}

  // Each line either starts a new device or goes to the handler for the current state; lines
  // before the first device line are dropped.
  void Line(const CString& line) {
    if (StartsDevice(line)) {
      Start(line);
      return;
    }
    if (!device_) return;
    switch (state_) {
      case kDescription: Description(line); break;
      case kSwitches: Switches(line); break;
      case kSize:
        SetSaveConfig(*device_, line);
        // The partition table is bound to this device's count pair and parallel lists; the
        // following lines are read as its rows.
        if (Has(line, "Partitions:")) {
          partitions_.emplace(PartitionLists{device_->Pair(D::kUsedByNum), device_->used_by,
                                             device_->partition_numbers, device_->partition_sizes});
          state_ = kPartitions;
        }
        break;
      case kPartitions:
        partitions_->ReadRow(line);
        SetSaveConfig(*device_, line);
        break;
      default: break;
    }
  }

 private:
  // Drops the previous device's partition table first, so later rows cannot reach the wrong
  // device.
  void Start(const CString& line) {
    partitions_.reset();
    // The passthrough form skips that word, so the same word positions give name, type, port,
    // target and lun in both forms.
    const std::vector<CString> words =
        Scan(line, HasAfterStart(line, "passthrough") ? "%s passthrough %s %s %s %s %s"
                                                      : "%s %s %s %s %s %s");
    devices_.push_back(std::make_unique<D>());
    device_ = devices_.back().get();
    device_->Value(D::kNameStart) = Cleaned(WordOf(words, 1));
    device_->Value(D::kType) = Cleaned(WordOf(words, 2));
    device_->Value(D::kPort) = Cleaned(WordOf(words, 3));
    device_->Value(D::kTarget) = Cleaned(WordOf(words, 4));
    device_->Value(D::kLun) = Cleaned(WordOf(words, 5));
    device_->Value(D::kUsedByNum) = "0";
    // A sixth word is the device's first user and opens its parallel lists; without it the user
    // count stays "0".
    if (words.size() >= 6) {
      StartList(device_->Pair(D::kUsedByNum), device_->used_by,
                {&device_->partition_numbers, &device_->partition_sizes}, words[5]);
    }
    state_ = kDescription;
  }

  // Before "Switches:", a line is a misconfiguration (which ends the block's parsing), another
  // user of the device, or description text, where the last text line wins.
  void Description(const CString& line) {
    if (Has(line, "Switches:")) {
      state_ = kSwitches;
    } else if (Has(line, "Misconfigured")) {
      device_->Value(D::kStatus) = "bad";
      device_->Value(D::kInformation) = Cleaned(line);
      state_ = kNoDevice;
    } else if (const CString word = FirstWord(line); IsUserWord(word)) {
      GrowParallelList(device_->Pair(D::kUsedByNum), device_->used_by,
                       {&device_->partition_numbers, &device_->partition_sizes}, word);
    } else {
      device_->Value(D::kInformation) = Cleaned(line);
    }
  }

  void Switches(const CString& line) {
    if (Has(line, "Size:")) {
      // The size is the text between the colon and "blocks".
      StoreCleaned(device_->Value(D::kSize), Between(line, line.Find(':'), line.Find("blocks")));
      state_ = kSize;
      return;
    }
    if (Has(line, "TRANSPORTABLE")) {
      // "NOTRANSPORTABLE" also contains "TRANSPORTABLE", so this inner test tells the two apart.
      device_->Value(D::kTransportable) = Has(line, "NOTRANSPORTABLE") ? "disable" : "enable";
    }
    if (Has(line, "TRANSFER_RATE_REQUEST")) {
      StoreCleaned(device_->Value(D::kTransfer), Between(line, line.Find('='), line.Find("MHZ")));
      // An ASYNCHRONOUS request replaces the rate just read.
      if (HasAfterStart(line, "ASYNCHRONOUS")) device_->Value(D::kTransfer) = "asynchronous";
    }
  }

  CDeviceArray& devices_;
  D* device_ = nullptr;
  int state_ = kNoDevice;
  std::optional<PartitionTable> partitions_;
};

}  // namespace

// Devices from any earlier parse are discarded; records are added in the order their blocks appear
// in the reply.
CDeviceArray& CSubsystemData::ParseDevices(CString reply) {
  root_->devices.clear();
  DeviceWalk walk(root_->devices);
  ReplyLines lines(reply);
  for (CString line; lines.Next(line);) walk.Line(line);
  return root_->devices;
}
