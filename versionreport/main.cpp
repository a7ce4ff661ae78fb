// Rennatally and Lorvatally, the driver version reports: one source, the build chosen by
// VREL_REPORT_LORVATALLY.
#include "versionreport/DriverVersionApp.h"

#ifdef VREL_REPORT_LORVATALLY
CDriverVersionApp theApp(LorvatallyBuild());
#else
CDriverVersionApp theApp(RennatallyBuild());
#endif

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
