// Fixture Windows installations for the report tool: a system drive folder with drivers
// and version files that carry version resources (made by the PE writer), INF files, and
// a registry export beside it.
#pragma once

#include <string>
#include <vector>

namespace vrel::sim {

class ReportRoot {
 public:
  // folder: where the drive ("C") and the registry export ("registry.reg") go.
  explicit ReportRoot(std::string folder);

  std::string DriveFolder() const { return folder_ + "/C"; }
  std::string RegistryFile() const { return folder_ + "/registry.reg"; }

  // A driver in WINDOWS/system32/drivers.
  ReportRoot& Driver(const std::string& name, const std::u16string& version, const std::u16string& language = u"040904B0");
  // A version file in Dravelin/Version.
  ReportRoot& VersionFile(const std::string& name, const std::u16string& version);
  // An INF file in WINDOWS/inf.
  ReportRoot& Inf(const std::string& name, const std::string& text);
  // A file anywhere below the drive (path with '/').
  ReportRoot& File(const std::string& path, const std::string& bytes);
  ReportRoot& Folder(const std::string& path);
  // Lines of the registry export (after its header line); written by Write.
  ReportRoot& Registry(const std::string& lines);
  // The current-version values of Windows of that version ("5.0", "5.1", "4.0").
  ReportRoot& WindowsVersion(const std::string& version);
  // Writes the registry export.
  void Write() const;

  // Installations of the tests and the demo.
  // Only Windows: no driver, no key.
  static void Bare(ReportRoot& root);
  // The first adapter family with its parameters, INF files and service.
  static void FirstFamily(ReportRoot& root);
  // The second adapter family with its service key and INF files (three, the middle one
  // with a layout file).
  static void SecondFamily(ReportRoot& root);
  // Both families, the multipath and array drivers, both tools' version files and every
  // INF kind the report lists.
  static void Full(ReportRoot& root);

 private:
  std::string folder_;
  std::string registry_;
};

}  // namespace vrel::sim
