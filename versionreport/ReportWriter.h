// The report of the "Write To File" button: a header, the operating system line and the
// sections of tool versions, drivers, their registry parameters and INF files, and the
// system configuration, written as UTF-16 fragments to the report file.
#pragma once

#include <string>
#include <string_view>

#include "platform/afx/Time.h"
#include "versionreport/Classification.h"
#include "versionreport/DriverProbe.h"
#include "versionreport/RegistryKey.h"
#include "versionreport/TokenList.h"

class CReportWriter {
 public:
  CReportWriter(const vrel::WindowsInstallation& system, const ReportBuild& build, CSysInfo& file);

  // The header; appended: the file held an earlier report, which this one follows.
  void WriteHeader(bool appended, const CTime& time);
  // The operating system line and every section, probing the system afresh.
  void WriteBody();

 private:
  struct InfSearch {
    std::u16string_view search;
    std::u16string_view section;
    std::u16string_view key;
  };

  void Put(std::u16string_view fragment);
  void Section(std::u16string_view title, bool first, bool last);
  void Labelled(std::u16string_view lead, std::u16string_view label, std::u16string_view value);
  void ParameterList(std::u16string_view key, std::u16string_view value);
  // The names of an INF search, two to a line; false when it found none.
  bool InfNames(const InfSearch& search);
  // The names of the second adapter's INF files whose layout test gives with_layout.
  void FilteredInfNames(bool with_layout);
  void OperatingSystem();
  void ToolVersions();
  void AdapterSection();
  void SecondAdapterSection();
  void MultipathSection();
  void ArrayDiskSection();
  void QlunSection();
  void ArrayControllerSection();
  void ConfigurationSection();

  const ReportBuild& build_;
  CSysInfo& file_;
  CDriverProbe probe_;
  CRegistryKey key_;
  CTokenList names_;
  bool appending_ = false;
  DriversFound found_;
};

// A found version as the report words it: Version "<text>" of the driver (or version
// file) was found.
std::u16string FoundVersion(std::u16string_view version, bool driver);
// text followed by blanks up to width characters (longer text stays whole).
std::u16string PadRight(std::u16string_view text, std::size_t width);
