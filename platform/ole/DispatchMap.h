// Dispatch maps: the automation methods an object exports, each with its name, its
// dispatch id (its place in the map, from 1), its result type and its parameter types.
//
//   const DispatchMap& CMyDoc::GetDispatchMap() const {
//     static const DispatchMap map({
//         disp::Function("SetViewStatus", &CMyDoc::SetViewStatus, VT_BOOL, {VT_BSTR}),
//     });
//     return map;
//   }
//
// Handlers take LONG (VT_I4), BOOL (VT_BOOL) or LPCTSTR (VT_BSTR) parameters and return
// BOOL, LONG or nothing.
#pragma once

#include <cassert>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ole/OleTypes.h"

namespace vrel::ole {

class CDispatchTarget;

struct DispatchEntry {
  std::string name;
  VARTYPE result;
  std::vector<VARTYPE> params;
  // Called with arguments already checked against params.
  std::function<Variant(CDispatchTarget&, const Arguments&)> handler;
  DISPID id = 0;
  // Whether a call with these (checked) arguments, held behind one like it, is met by that
  // one: it gets the same answer when that one has been served. Null: never.
  std::function<bool(const Arguments&)> joins_held;
};

class DispatchMap {
 public:
  explicit DispatchMap(std::initializer_list<DispatchEntry> entries);

  const DispatchEntry* FindByName(const std::string& name) const;
  const DispatchEntry* FindById(DISPID id) const;
  const std::vector<DispatchEntry>& Entries() const { return entries_; }

 private:
  std::vector<DispatchEntry> entries_;
};

// An object whose methods can be called through automation.
class CDispatchTarget {
 public:
  virtual ~CDispatchTarget() = default;
  virtual const DispatchMap& GetDispatchMap() const = 0;
  // Calls a method whose arguments match its parameter types; false (nothing called) when
  // they do not.
  bool Invoke(const DispatchEntry& entry, const Arguments& arguments, Variant& result);
};

// Whether arguments fit the parameter types, count included.
bool ArgumentsMatch(const std::vector<VARTYPE>& params, const Arguments& arguments);

namespace detail {

template <class A>
A FromVariant(const Variant& value);

template <>
inline LONG FromVariant<LONG>(const Variant& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? TRUE : FALSE;
  return std::get<LONG>(value);
}

template <>
inline LPCSTR FromVariant<LPCSTR>(const Variant& value) {
  return std::get<std::string>(value).c_str();
}

inline Variant ToVariant(LONG value, VARTYPE type) {
  if (type == VT_BOOL) return value != 0;
  return value;
}

template <class T, class R, class... A, std::size_t... I>
Variant Call(T& target, R (T::*f)(A...), VARTYPE result, const Arguments& arguments, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (target.*f)(FromVariant<std::decay_t<A>>(arguments[I])...);
    return {};
  } else {
    return ToVariant((target.*f)(FromVariant<std::decay_t<A>>(arguments[I])...), result);
  }
}

}  // namespace detail

namespace disp {

template <class T, class R, class... A>
DispatchEntry Function(const char* name, R (T::*f)(A...), VARTYPE result, std::initializer_list<VARTYPE> params) {
  assert(params.size() == sizeof...(A));
  return {name, result, params, [f, result](CDispatchTarget& target, const Arguments& arguments) {
            return detail::Call(static_cast<T&>(target), f, result, arguments, std::index_sequence_for<A...>{});
          }};
}

// The entry with its rule for joining: a held call for which joins holds is met by the held
// call of the entry just before it.
inline DispatchEntry Joining(DispatchEntry entry, std::function<bool(const Arguments&)> joins) {
  entry.joins_held = std::move(joins);
  return entry;
}

}  // namespace disp
}  // namespace vrel::ole
