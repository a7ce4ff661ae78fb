/*
 * Holds the process-wide view host and console status report behind plain getters and setters. The
 * report falls back to a sink that ignores every report, so GetConsoleStatusReport never yields
 * null.
 */
#include "applet/view/ViewHost.h"

namespace {

class NoConsoleReport : public CConsoleStatusReport {
 public:
  void ReportStatus(const CString&, const CString&, const CString&) override {}
};

NoConsoleReport g_no_report;
CViewHost* g_host = nullptr;
CConsoleStatusReport* g_report = &g_no_report;

}  // namespace

CViewHost* GetViewHost() { return g_host; }
void SetViewHost(CViewHost* host) { g_host = host; }

CConsoleStatusReport& GetConsoleStatusReport() { return *g_report; }
void SetConsoleStatusReport(CConsoleStatusReport* report) { g_report = report ? report : &g_no_report; }
