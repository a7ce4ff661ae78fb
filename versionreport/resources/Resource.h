// Resource ids of the report tool.
#pragma once

namespace versionreport {

// These ids are shared by the dialog template, the dialog class and its data exchange.
constexpr unsigned IDD_SYSTEM_CONFIG = 129;
// IDB_BANNER and IDC_BANNER_BITMAP share 131, matching the control text "#131" and the file
// 131.bmp.
constexpr int IDB_BANNER = 131;
constexpr int IDC_BANNER_BITMAP = 131;
constexpr int IDC_ADAPTER_DRIVER = 1000;
constexpr int IDC_SECOND_ADAPTER_DRIVER = 1001;
constexpr int IDC_MULTIPATH_DRIVER = 1002;
constexpr int IDC_CONFIGURATION_TYPE = 1004;
constexpr int IDC_TOPOLOGY = 1005;
constexpr int IDC_SERVICE = 1006;
constexpr int IDC_EXTENDED_CONFIGURATION = 1007;
constexpr int IDC_WRITE_TO_FILE = 1009;
constexpr int IDC_BANNER = 1010;

}  // namespace versionreport
