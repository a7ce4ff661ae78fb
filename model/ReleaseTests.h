// Tests of THIS controller's firmware release, port topology and failover mode that switch features on
// and off. Each gives 1 or 0; a model without a THIS controller gives 0.
#pragma once

#include "model/SubsystemRecord.h"

// The release version has 'V' first and 'P' fourth.
int SupportsRemoteCopy(const CSubsystemRecord* model);
// The release version has 'V' first and 'V' fourth.
int IsVVariantRelease(const CSubsystemRecord* model);
// The release version is exactly "V85P" or "V85S".
int SupportsSnapshots(const CSubsystemRecord* model);
// Host port 1's topology is "FABRIC" (any case).
int IsFabricTopology(const CSubsystemRecord* model);
// The firmware's first three characters sort after "V85" (any case).
int HasFirmwareAfterV85(const CSubsystemRecord* model);
// The pair is configured for multibus failover.
int IsMultibusPair(const CSubsystemRecord* model);
