// The client side of automation: binds a running object by its ProgID (the owner of the
// ProgID's bus name, asked with NameHasOwner) and calls its dispatch methods by id.
// Every call waits at most the call time-out.
#pragma once

#include <string>

#include "platform/ole/OleTypes.h"

class COleDispatchDriver {
 public:
  static constexpr int kCallTimeoutMs = 10000;

  COleDispatchDriver() = default;
  virtual ~COleDispatchDriver() { ReleaseDispatch(); }
  COleDispatchDriver(const COleDispatchDriver&) = delete;
  COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

  // Binds the object registered under progid; FALSE when nobody owns its bus name. The
  // driver then talks to that one owner until it is released.
  BOOL AttachActiveObject(const char* progid);
  void ReleaseDispatch();
  BOOL IsBound() const { return !owner_.empty(); }
  // Calls a dispatch method; FALSE when unbound, on a bus error or time-out. result, when
  // given, receives the method's result.
  BOOL InvokeHelper(DISPID id, const vrel::ole::Arguments& arguments, vrel::ole::Variant* result = nullptr);

 private:
  std::string owner_;  // the unique bus name of the bound object's program
};
