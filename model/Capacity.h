// Capacities in gigabytes of 10^9 bytes from counts of 512-byte blocks, and the questions
// about free devices and storage sets that the expand-unit and snapshot dialogs ask. A free
// device has a used-by count of exactly "0" and the status exactly "good"; a free storage
// set has a used-by count of exactly "0".
#pragma once

#include "platform/afx/CString.h"
#include "model/SubsystemRecord.h"

bool IsFreeDevice(const CDeviceRecord& device);
bool IsFreeStorageset(const CStoragesetRecord& set);
// The text's leading decimal integer of blocks in gigabytes (0.0 for a non-number).
double BlocksToGigabytes(CString blocks);
// The set's "Set_Size", or without one the sum of its member devices' sizes; 0.0 for -1.
// A member that names no device adds nothing.
double GetStoragesetCapacity(const CSubsystemRecord* model, int set);
// 1 when the model has at least count free devices.
int CountFreeGoodDevices(const CSubsystemRecord* model, int count);
// 1 when a free set is a "stripeset" (type code 0) or a "raidset" (any other code).
int HasFreeStorageset(const CSubsystemRecord* model, int type_code);
// 1 when one free device alone holds at least gigabytes.
int HasFreeDiskCapacity(const CSubsystemRecord* model, double gigabytes);
// 1 when at least two free devices together hold at least gigabytes.
int HasFreeDisksCapacity(const CSubsystemRecord* model, double gigabytes);
// 1 when a free stripeset holds at least gigabytes.
int HasFreeStripesetCapacity(const CSubsystemRecord* model, double gigabytes);
