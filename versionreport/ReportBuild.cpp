/*
 * Holds each build's fixed texts as a function-local constant, so each accessor returns a
 * reference that stays valid for the whole run. Each build names the other as its sibling.
 */
#include "versionreport/ReportBuild.h"

const ReportBuild& RennatallyBuild() {
  static constexpr ReportBuild build{u"Rennatally",     u"Rennatally.exe: v1.4.0.0", u"1.4.0.0",
                                     u"Lorvatally.exe", u"Lorvatally.exe:",          u"Lorvatally.exe Version:",
                                     u"--- yarp2300 Tavrelkit Not Installed ---"};
  return build;
}

const ReportBuild& LorvatallyBuild() {
  static constexpr ReportBuild build{u"Lorvatally",     u"Lorvatally.exe: v1.3.0.0", u"1.3.0.0",
                                     u"Rennatally.exe", u"Rennatally.exe:",          u"Rennatally.exe Version:",
                                     u"--- VLMZDRAX Tavrelkit Not Installed ---"};
  return build;
}
