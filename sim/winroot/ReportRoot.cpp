/*
 * Builds a fixture Windows installation on disk. Each builder writes its file at once below
 * <folder>/C, making folders on the way, while registry lines only collect in memory until Write
 * puts them after the export header. Drivers and version files get a PE image with a version
 * resource from DriverImage; INF files get text. Builders return the root so calls chain, and the
 * static installations are such chains. The demo's main runs Bare first, so the Windows version
 * key leads the export.
 */
#include "sim/winroot/ReportRoot.h"

#include <sys/stat.h>

#include <fstream>

#include "sim/winroot/PeWriter.h"

namespace vrel::sim {

namespace {

// Makes each ancestor in turn by cutting the path at every slash after the first character, so a
// leading '/' never gives an empty name: "out/C/WINDOWS" makes "out", "out/C", then the whole
// path. Failures of mkdir, an existing folder among them, are ignored.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
  mkdir(path.c_str(), 0755);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The parent folder must exist before the stream can open the file; trunc replaces a file
  // written earlier at the same path.
  MakeFolders(path.substr(0, path.rfind('/')));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The CatalogFile value goes in raw, so a caller can pass quotes or a trailing comment, and extra
// text follows it unchanged.
std::string InfText(const std::string& catalog, const std::string& extra = "") {
  return "; fixture INF\r\n[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=SCSIAdapter\r\nCatalogFile=" + catalog +
         "\r\n" + extra;
}

}  // namespace

ReportRoot::ReportRoot(std::string folder) : folder_(std::move(folder)) { MakeFolders(DriveFolder() + "/WINDOWS/system32/drivers"); }

ReportRoot& ReportRoot::File(const std::string& path, const std::string& bytes) {
  WriteFile(DriveFolder() + "/" + path, bytes);
  return *this;
}

ReportRoot& ReportRoot::Folder(const std::string& path) {
  MakeFolders(DriveFolder() + "/" + path);
  return *this;
}

ReportRoot& ReportRoot::Driver(const std::string& name, const std::u16string& version, const std::u16string& language) {
  return File("WINDOWS/system32/drivers/" + name, DriverImage(version, language));
}

ReportRoot& ReportRoot::VersionFile(const std::string& name, const std::u16string& version) {
  return File("Dravelin/Version/" + name, DriverImage(version));
}

ReportRoot& ReportRoot::Inf(const std::string& name, const std::string& text) { return File("WINDOWS/inf/" + name, text); }

ReportRoot& ReportRoot::Registry(const std::string& lines) {
  // Lines are only kept until Write; each caller here ends its keys with a blank line, since
  // nothing is added between calls.
  registry_ += lines;
  return *this;
}

ReportRoot& ReportRoot::WindowsVersion(const std::string& version) {
  return Registry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n\"CurrentVersion\"=\"" +
                  version + "\"\r\n\r\n");
}

void ReportRoot::Write() const { WriteFile(RegistryFile(), "Windows Registry Editor Version 5.00\r\n\r\n" + registry_); }

void ReportRoot::Bare(ReportRoot& root) { root.WindowsVersion("5.0").Folder("WINDOWS/inf"); }

void ReportRoot::FirstFamily(ReportRoot& root) {
  root.Driver("vlmzdrax.sys", u"5-4.82a9 (NT4)")
      .Registry(
          "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\VLMZDRAX\\Parameters\\Device]\r\n"
          "\"DriverParameter\"=\"LinkTimeOut=30;HLinkTimeOut=30;NodeTimeOut=30;QueueDepth = 15;Topology=2\"\r\n\r\n"
          "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Vrs_Service]\r\n\r\n")
      .Inf("oem3.inf", InfText("vlmzdrax.cat"))
      .Inf("oem3.pnf", "not an INF")
      .Inf("oem4.inf", InfText("Lpsimdev.cat"));
}

void ReportRoot::SecondFamily(ReportRoot& root) {
  root.Driver("yarp2300.sys", u"8.2.0.10", u"040904E4")
      .Registry(
          "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\yarp2300]\r\n\"Start\"=dword:00000000\r\n\r\n"
          "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\yarp2300\\Parameters\\Device]\r\n"
          "\"DriverParameters\"=\"UseSameNN=1;BusChange=0;ExtendedLogging=0\"\r\n\r\n")
      .Inf("oem10.inf", InfText("ql2300.cat"))
      .Inf("oem11.inf", InfText("QL2300.CAT", "LayoutFile=layout.inf\r\n"))
      .Inf("oem12.inf", InfText("\"ql2300.cat\" ; quoted"));
}

void ReportRoot::Full(ReportRoot& root) {
  FirstFamily(root);
  SecondFamily(root);
  root.Driver("Pondisk.sys", u"3.5.0.123")
      .Driver("VrexDisk.sys", u"2.0.1.7")
      .Driver("vlmfcac.sys", u"1.2.0.0")
      .VersionFile("Sorreltally.exe", u"2.1.0.0")
      .VersionFile("Lorvatally.exe", u"1.3.0.0")
      .Inf("oem20.inf", InfText("vrexdisk.cat", "[VREXDISK_Inst]\r\nAddReg = vrexdisk.AddReg, \\\r\n  vrexdisk.Extra\r\n"))
      .Inf("oem21.inf", InfText("vrelqlun.cat", "[VrelQLUN_Inst]\r\nAddReg=VrelQLUN_AddReg\r\n"))
      .Inf("oem22.inf", InfText("Vlmfcac.cat"))
      .Inf("oem23.inf", InfText("vlmquilosw.cat"));
}

}  // namespace vrel::sim
