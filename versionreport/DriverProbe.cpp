/*
 * Probes a Windows installation for the report. CollectVersions reads the versions of six driver
 * and tool files into versions_, and the getters copy them out later. GetConfigurationFlags reads
 * the adapter's DriverParameter from a registry key chosen by operating-system code, normalizes
 * the text and derives the flags from it. When the key is missing, it falls back to the installed
 * drivers. All file access goes through a CSysInfo built over the same installation.
 */
#include "versionreport/DriverProbe.h"

#include "platform/win/Utf16.h"
#include "versionreport/RegistryKey.h"
#include "versionreport/TokenList.h"

namespace {

enum class Folder { Drivers, VersionFiles };

struct ProbedFileInfo {
  Folder folder;
  std::u16string_view name;  // empty: the sibling tool of the build
  // This value is passed as the block choice to GetFileVersion, and only yarp2300.sys uses 1.
  int block_choice;
};

// The entries must follow the order of the ProbedFile enum, because entry i is stored in
// versions_[i].
constexpr ProbedFileInfo kProbedFileInfo[] = {
    {Folder::Drivers, u"VLMZDRAX.sys", 0},      {Folder::Drivers, u"Pondisk.sys", 0},
    {Folder::Drivers, u"yarp2300.sys", 1},      {Folder::Drivers, u"vrexdisk.sys", 0},
    {Folder::VersionFiles, u"", 0},             {Folder::VersionFiles, u"Sorreltally.exe", 0},
};

constexpr std::u16string_view kSecondAdapterService = u"SYSTEM\\CurrentControlSet\\Services\\yarp2300";
constexpr std::u16string_view kVrsService = u"SYSTEM\\CurrentControlSet\\services\\Vrs_Service";

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

// The items of a parameter text, upper-cased, split at ';'.
CTokenList ParameterItems(std::u16string_view parameters) {
  CTokenList items;
  items.Split(vrel::UpperAscii(parameters), u";");
  return items;
}

}  // namespace

CDriverProbe::CDriverProbe(const vrel::WindowsInstallation& system, const ReportBuild& build)
    : system_(system), build_(build), sys_info_(system) {}

std::u16string CDriverProbe::DriversFolder() const { return sys_info_.SystemDirectory() + u"\\Drivers\\"; }

void CDriverProbe::CollectVersions() {
  const std::u16string system = sys_info_.SystemDirectory();
  const std::u16string version_folder = system.substr(0, 3) + u"Dravelin\\Version\\";
  for (std::size_t i = 0; i < kProbedFiles; ++i) {
    const ProbedFileInfo& file = kProbedFileInfo[i];
    // Each text is cleared first, so an empty system directory or a missing file leaves it empty
    // and its getter returns 0.
    versions_[i].clear();
    if (system.empty()) continue;
    std::u16string path = (file.folder == Folder::Drivers ? DriversFolder() : version_folder) +
                          std::u16string(file.name.empty() ? build_.sibling_file : file.name);
    if (sys_info_.FileExists(path)) sys_info_.GetFileVersion(path, versions_[i], file.block_choice);
  }
}

int CDriverProbe::CopyVersion(ProbedFile file, std::u16string& version) const {
  if (versions_[file].empty()) return 0;
  version = versions_[file];
  return 1;
}

int CDriverProbe::ClassifyDrivers() const {
  // Both the driver file and the service key must exist; either one alone gives 0.
  bool installed = sys_info_.FileExists(DriversFolder() + u"yarp2300.sys") &&
                   CRegistryKey(system_.RegistryStore()).KeyExists(kSecondAdapterService);
  return installed ? 6 : 0;
}

int CDriverProbe::IsArrayDiskDriverPresent() const {
  return sys_info_.FileExists(sys_info_.SystemDirectory() + u"\\Drivers\\VrexDisk.sys");
}

int CDriverProbe::IsArrayControllerDriverPresent() const {
  return sys_info_.FileExists(sys_info_.SystemDirectory() + u"\\drivers\\vlmfcac.sys");
}

// Returns 1 only when all three timeouts keep their listed values: an item containing LINKTIMEOUT
// with 500, and items containing HLINKTIMEOUT and NODETIMEOUT with 255.
int CDriverProbe::IsSinglePathParameters(std::u16string_view parameters) const {
  CTokenList items = ParameterItems(parameters);
  bool link = false, hlink = false, node = false;
  for (int i = 0; const std::u16string* item = items.Get(i); ++i) {
    if (Contains(*item, u"LINKTIMEOUT") && Contains(*item, u"500")) link = true;
    if (Contains(*item, u"HLINKTIMEOUT") && Contains(*item, u"255")) hlink = true;
    if (Contains(*item, u"NODETIMEOUT") && Contains(*item, u"255")) node = true;
  }
  return link && hlink && node ? 1 : 0;
}

// All three timeouts must differ from those values. For example,
// LINKTIMEOUT=30;HLINKTIMEOUT=30;NODETIMEOUT=30 sets all three flags, node_60 stays false, and the
// result is 1.
int CDriverProbe::IsMultiPathParameters(std::u16string_view parameters) const {
  CTokenList items = ParameterItems(parameters);
  bool link_changed = false, hlink_changed = false, node_changed = false, node_60 = false;
  for (int i = 0; const std::u16string* item = items.Get(i); ++i) {
    // Each flag is overwritten by every item containing its name, so the last such item decides
    // it.
    if (Contains(*item, u"LINKTIMEOUT")) link_changed = !Contains(*item, u"500");
    if (Contains(*item, u"HLINKTIMEOUT")) hlink_changed = !Contains(*item, u"255");
    if (Contains(*item, u"NODETIMEOUT")) {
      node_changed = !Contains(*item, u"255");
      node_60 = Contains(*item, u"60");
    }
  }
  if (!(link_changed && hlink_changed && node_changed)) return 0;
  // A NODETIMEOUT containing 60, together with the array disk driver, turns a multipath result
  // back to 0.
  return node_60 && IsArrayDiskDriverPresent() ? 0 : 1;
}

// Code 4, and code 6 under WoW64, each get their own key, and every other case uses the VLMZDRAX
// key.
std::u16string_view CDriverProbe::ParameterKey(int os_code) const {
  if (os_code == 4) return u"SYSTEM\\CurrentControlSet\\Services\\Lp6nds35\\Parameters\\Device\\";
  if (os_code == 6 && sys_info_.IsWow64()) return u"SYSTEM\\CurrentControlSet\\Services\\Lpxnds\\Parameters\\Device\\";
  return u"SYSTEM\\CurrentControlSet\\Services\\VLMZDRAX\\Parameters\\Device\\";
}

ConfigurationFlags CDriverProbe::GetConfigurationFlags() const {
  ConfigurationFlags flags;
  const int os_code = sys_info_.GetOsCode();
  const int classification = ClassifyDrivers();
  CRegistryKey key(system_.RegistryStore());
  if (key.Open(ParameterKey(os_code))) {
    std::u16string parameters;
    if (key.ReadValue(u"DriverParameter", parameters) == 1) {
      // Blanks are removed and letters upper-cased, so QueueDepth = 15 matches QUEUEDEPTH=15
      // below.
      CTokenList::RemoveBlanks(parameters);
      parameters = vrel::UpperAscii(parameters);
      // With the array disk driver, exactly one of single_path and transparent is set. Without it,
      // multipath is tried before single path.
      if (IsArrayDiskDriverPresent()) {
        flags.single_path = IsSinglePathParameters(parameters);
        flags.transparent = flags.single_path ? 0 : 1;
      } else if (IsMultiPathParameters(parameters)) {
        flags.multipath = 1;
      } else {
        flags.single_path = IsSinglePathParameters(parameters);
      }
      flags.queue_depth_15 = Contains(parameters, u"QUEUEDEPTH=15") ? 1 : 0;
      // Topology counts as auto unless TOPOLOGY=1 appears without TOPOLOGY=2, so having no
      // topology item also gives auto.
      flags.topology_auto = Contains(parameters, u"TOPOLOGY=2") || !Contains(parameters, u"TOPOLOGY=1") ? 1 : 0;
    }
    key.Close();
  } else if (classification == 6 && os_code == 5) {
    if (IsArrayDiskDriverPresent()) {
      flags.single_path = 1;
      flags.transparent = 1;
    } else {
      flags.multipath = 1;
    }
  }
  // The service flag is read in every case, whether the parameter key opened or not.
  flags.service_installed = CRegistryKey(system_.RegistryStore()).KeyExists(kVrsService);
  return flags;
}
