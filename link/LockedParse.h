// One parser of a model run on a reply under the subsystem's named mutex.
#pragma once

#include <utility>

#include "link/NamedMutex.h"
#include "model/SubsystemData.h"

template <typename Result, typename... Args>
CSubsystemRecord* ParseLocked(CLockObject* mutex, CSubsystemData& model,
                              Result (CSubsystemData::*parse)(CString, Args...), CString reply, Args... args) {
  const CMutexHold hold(mutex);
  (model.*parse)(std::move(reply), args...);
  return model.GetRecord();
}
