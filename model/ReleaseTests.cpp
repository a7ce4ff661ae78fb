/*
 * Answers feature questions by comparing THIS controller's fields with fixed texts. A null model
 * or a missing controller reads as an empty text, and an empty text makes every test give 0.
 */
#include "model/ReleaseTests.h"

namespace {

CString ThisValue(const CSubsystemRecord* model, CControllerRecord::Field field) {
  const CControllerRecord* controller = model ? model->Controller(CSubsystemRecord::kThis) : nullptr;
  return controller ? controller->Value(field) : CString();
}

// 'V' first and the given letter fourth.
int HasReleaseLetter(const CSubsystemRecord* model, char fourth) {
  const CString release = ThisValue(model, CControllerRecord::kReleaseVersion);
  // For example, "V85P" with 'P' gives 1. A release shorter than four characters gives 0.
  return release.GetLength() >= 4 && release[0] == 'V' && release[3] == fourth ? 1 : 0;
}

}  // namespace

int SupportsRemoteCopy(const CSubsystemRecord* model) { return HasReleaseLetter(model, 'P'); }

int IsVVariantRelease(const CSubsystemRecord* model) { return HasReleaseLetter(model, 'V'); }

int SupportsSnapshots(const CSubsystemRecord* model) {
  const CString release = ThisValue(model, CControllerRecord::kReleaseVersion);
  // The comparison is exact, so "v85p" gives 0.
  return release == "V85P" || release == "V85S" ? 1 : 0;
}

int IsFabricTopology(const CSubsystemRecord* model) {
  return ThisValue(model, CControllerRecord::kPort1Topology).CompareNoCase("FABRIC") == 0 ? 1 : 0;
}

int HasFirmwareAfterV85(const CSubsystemRecord* model) {
  // For example, "V86A" gives "V86", which sorts after "V85" and gives 1. "V85P" gives "V85",
  // which is equal and gives 0.
  return ThisValue(model, CControllerRecord::kFirmware).Left(3).CompareNoCase("V85") > 0 ? 1 : 0;
}

int IsMultibusPair(const CSubsystemRecord* model) {
  return ThisValue(model, CControllerRecord::kRedundancy).EqualsNoCase("multibus") ? 1 : 0;
}
