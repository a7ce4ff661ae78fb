// Where automation objects live on the session bus.
//
// A program registered under a ProgID (an automation server, or a running object such as
// a console's manager object) owns the bus name made from that ProgID by one fixed rule:
//   "org.vrel.ole." followed by the ProgID in lower case (ProgIDs compare without case),
//   each character other than a letter, a digit or '.' becoming '_', and each
//   '.'-separated element that is empty or begins with a digit getting a leading '_'.
// So "DravelinWindow.VrelmontV85.1" lives at "org.vrel.ole.dravelinwindow.vrelmontv85._1"
// and "Pellor.MGR.1" at "org.vrel.ole.pellor.mgr._1". Every object is exported at the
// path kObjectPath with the interface kInterface.
#pragma once

#include <string>

namespace vrel::ole {

inline constexpr const char* kBusNamePrefix = "org.vrel.ole.";
inline constexpr const char* kObjectPath = "/org/vrel/ole/Object";
inline constexpr const char* kInterface = "org.vrel.ole.Automation";
// The member that calls a dispatch method by its dispatch id: Invoke(i id, av args) -> av.
inline constexpr const char* kInvokeMember = "Invoke";

// The bus name of a ProgID; empty for an empty ProgID or one too long for a bus name.
std::string BusNameOf(const std::string& progid);

}  // namespace vrel::ole
