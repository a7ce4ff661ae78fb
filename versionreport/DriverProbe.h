// The driver and version-file probes of the report tool and the classification of the
// adapter's registry parameters.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "versionreport/ReportBuild.h"
#include "versionreport/SysInfo.h"

// The classification of the storage configuration from the adapter's parameters.
struct ConfigurationFlags {
  int multipath = 0;
  int single_path = 0;
  int transparent = 0;
  int queue_depth_15 = 0;
  int service_installed = 0;
  int topology_auto = 0;
};

class CDriverProbe {
 public:
  CDriverProbe(const vrel::WindowsInstallation& system, const ReportBuild& build);

  // Clears every version text and reads the version of each probed file that exists.
  void CollectVersions();

  // Each copies its file's version text into version and returns 1; 0 (version left
  // alone) when the text is empty.
  int GetAdapterDriverVersion(std::u16string& version) const { return CopyVersion(kAdapterDriver, version); }
  int GetMultipathDriverVersion(std::u16string& version) const { return CopyVersion(kMultipathDriver, version); }
  int GetSecondAdapterDriverVersion(std::u16string& version) const { return CopyVersion(kSecondAdapterDriver, version); }
  int GetArrayDiskDriverVersion(std::u16string& version) const { return CopyVersion(kArrayDiskDriver, version); }
  int GetSiblingToolVersion(std::u16string& version) const { return CopyVersion(kSiblingTool, version); }
  int GetFibreChannelToolVersion(std::u16string& version) const { return CopyVersion(kFibreChannelTool, version); }

  // 6 when the second adapter family is installed (its driver file and service key), else 0.
  int ClassifyDrivers() const;
  int IsArrayDiskDriverPresent() const;
  int IsArrayControllerDriverPresent() const;
  int IsSinglePathParameters(std::u16string_view parameters) const;
  int IsMultiPathParameters(std::u16string_view parameters) const;
  ConfigurationFlags GetConfigurationFlags() const;

  const CSysInfo& SysInfo() const { return sys_info_; }

 private:
  enum ProbedFile { kAdapterDriver, kMultipathDriver, kSecondAdapterDriver, kArrayDiskDriver, kSiblingTool, kFibreChannelTool, kProbedFiles };

  int CopyVersion(ProbedFile file, std::u16string& version) const;
  std::u16string DriversFolder() const;
  // The parameter key of the adapter for this operating system.
  std::u16string_view ParameterKey(int os_code) const;

  const vrel::WindowsInstallation& system_;
  const ReportBuild& build_;
  CSysInfo sys_info_;
  std::array<std::u16string, kProbedFiles> versions_;
};
