/*
 * Writes the text report. WriteHeader starts it and chooses between overwriting and appending,
 * then WriteBody puts every section in a fixed order through Put, which sends each fragment to the
 * report file. The driver sections record in found_ which drivers were present, and the closing
 * configuration section combines found_ with the probe's flags, so it has to run last. Registry
 * values come through key_, and INF searches fill names_, which the listing helpers print two
 * names to a line. Labels are padded to fixed widths so that values line up in columns.
 */
#include "versionreport/ReportWriter.h"

#include <string>

namespace {

// Column widths in characters: labels before their values, the first name on each two-name list
// line, and the right-aligned configuration labels.
constexpr std::size_t kLabelWidth = 35;
constexpr std::size_t kListColumnWidth = 30;
constexpr std::size_t kConfigurationLabelWidth = 24;
constexpr std::u16string_view kInfPattern = u"Oem*.inf";
constexpr std::u16string_view kNotLoaded = u"\r\n\t- Driver is not loaded for this device - \r\n";

struct HalvardRow {
  std::u16string_view version;
  std::u16string_view product;
};

constexpr HalvardRow kHalvardProducts[] = {
    {u"3.5.0.12", u"Halvard 3.1a (Possible SP1)"},
    {u"3.5.0.13", u"Halvard 3.1a (SP2 or SR1)"},
    {u"3.5.20.8", u"Halvard 3.1B (Ombra1000)"},
    {u"3.2.0.17", u"Halvard 3.1A (Possible SP1 for 4xxx)"},
    {u"3.5.0.19", u"Halvard 3.1A (SP3)"},
    {u"3.6.2.465", u"Halvard v4.0"},
    {u"3.6.2.467", u"Halvard 4.0 (SP1)"},
};
// Versions that match no table row are compared with this one.
constexpr std::u16string_view kHalvardReference = u"3.6.2.467";

std::u16string HalvardProduct(std::u16string_view version) {
  for (const HalvardRow& row : kHalvardProducts) {
    if (version.find(row.version) != std::u16string_view::npos) return std::u16string(row.product);
  }
  switch (CSysInfo::CompareVersions(kHalvardReference, version)) {
    case 1:
      return u"Halvard 4.0(SP1 or greater)";
    case 2:
      return u"Halvard 3.1a or older.";
    default:
      return u"An unknown version of Halvard has been found on your system.";
  }
}

// Blanks go before the text; text already width characters or longer is returned unchanged.
std::u16string PadLeft(std::u16string_view text, std::size_t width) {
  return std::u16string(text.size() < width ? width - text.size() : 0, u' ') + std::u16string(text);
}

// A number as %d (width 0) or right-aligned in width characters as %2d.
std::u16string Number(int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  // The digits are ASCII, so widening each char to char16_t is exact; a negative number keeps its
  // minus sign.
  return PadLeft(std::u16string(digits.begin(), digits.end()), width);
}

// Each value becomes its starred report text; NotAvailable falls through to the shared final
// return. The extended configuration and topology texts below follow the same pattern.
std::u16string_view ConfigurationTypeText(ConfigurationType type) {
  switch (type) {
    case ConfigurationType::MultiPath:
      return u"* Multi Path *";
    case ConfigurationType::SinglePathAndTransparent:
      return u"* Single Path / Transparent *";
    case ConfigurationType::SinglePath:
      return u"* Single Path *";
    case ConfigurationType::Transparent:
      return u"* Transparent *";
    case ConfigurationType::NotAvailable:
      break;
  }
  return u"* Not Available *";
}

std::u16string_view ExtendedConfigurationText(ExtendedConfiguration extended) {
  switch (extended) {
    case ExtendedConfiguration::Enabled:
      return u"* Enabled *";
    case ExtendedConfiguration::Disabled:
      return u"* Disabled *";
    case ExtendedConfiguration::NotAvailable:
      break;
  }
  return u"* Not Available *";
}

std::u16string_view TopologyText(Topology topology) {
  switch (topology) {
    case Topology::Auto:
      return u"* Auto *";
    case Topology::Switch:
      return u"* Switch *";
    case Topology::NotAvailable:
      break;
  }
  return u"* Not Available *";
}

}  // namespace

std::u16string FoundVersion(std::u16string_view version, bool driver) {
  return u"Version \"" + std::u16string(version) +
         (driver ? u"\" of the driver was found. " : u"\" of the version file was found. ");
}

// Example: ("abc", 5) gives "abc" followed by two blanks.
std::u16string PadRight(std::u16string_view text, std::size_t width) {
  return std::u16string(text) + std::u16string(text.size() < width ? width - text.size() : 0, u' ');
}

// The probe and the registry key both read the inspected installation. file must already be
// created or opened, else Write and Append return 0 and the fragments are lost.
CReportWriter::CReportWriter(const vrel::WindowsInstallation& system, const ReportBuild& build, CSysInfo& file)
    : build_(build), file_(file), probe_(system, build), key_(system.RegistryStore()) {}

// Write replaces bytes from the file's current position onward, so on a file opened with its
// earlier report kept, unappended output overwrites that report from its start. Append always adds
// at the end.
void CReportWriter::Put(std::u16string_view fragment) {
  if (appending_) {
    file_.Append(fragment);
  } else {
    file_.Write(fragment);
  }
}

// appended puts the header after a blank gap at the end of the earlier report; otherwise the
// header is written over the file from its start.
void CReportWriter::WriteHeader(bool appended, const CTime& time) {
  appending_ = appended;
  const std::u16string stars(104, u'*');
  Put(appended ? u"\r\n\r\n" + stars : stars);
  Put(u"\r\nYarp Dravelin");
  Put(u"\r\n" + std::u16string(build_.banner) + u"\r\n\r\n");
  // Minutes and seconds are padded with a blank, not a zero, so 9:05:07 prints as 9: 5: 7; month,
  // day, year and hour are unpadded.
  Put(u"Date:  " + Number(time.GetMonth(), 0) + u"/" + Number(time.GetDay(), 0) + u"/" + Number(time.GetYear(), 0) +
      u" \r\nTime:  " + Number(time.GetHour(), 0) + u":" + Number(time.GetMinute(), 2) + u":" +
      Number(time.GetSecond(), 2) + u"\r\n");
  Put(stars + u"\r\n");
}

void CReportWriter::WriteBody() {
  // Every body fragment goes to the end of the file, after the header just written.
  appending_ = true;
  OperatingSystem();
  // The probe collects versions here, before the first section asks it for any.
  probe_.CollectVersions();
  ToolVersions();
  AdapterSection();
  SecondAdapterSection();
  MultipathSection();
  ArrayDiskSection();
  QlunSection();
  ArrayControllerSection();
  // This section reads found_, which the adapter sections fill, so it stays after them.
  ConfigurationSection();
}

// The dashes match the title's length. first drops the two extra line breaks before the top rule,
// and last adds two more after the bottom one.
void CReportWriter::Section(std::u16string_view title, bool first, bool last) {
  const std::u16string dashes(title.size(), u'-');
  Put((first ? u"\r\n" : u"\r\n\r\n\r\n") + dashes);
  Put(u"\r\n" + std::u16string(title));
  Put(u"\r\n" + dashes + (last ? u"\r\n\r\n\r\n" : u"\r\n"));
}

void CReportWriter::Labelled(std::u16string_view lead, std::u16string_view label, std::u16string_view value) {
  Put(std::u16string(lead) + PadRight(label, kLabelWidth) + std::u16string(value));
}

// A missing key or an unreadable value leaves parameters empty, since ReadValue only assigns on
// success.
void CReportWriter::ParameterList(std::u16string_view key, std::u16string_view value) {
  std::u16string parameters;
  if (key_.Open(key)) {
    key_.ReadValue(value, parameters);
    key_.Close();
  }
  CTokenList items;
  items.Split(parameters, u";");
  // Even indexes start a new tab-indented line padded to the column, and odd ones follow on it:
  // items a;b;c give one line with a and b, then one with c.
  for (int i = 0; const std::u16string* item = items.Get(i); ++i) {
    Put(i % 2 == 0 ? u"\r\n\t" + PadRight(*item, kListColumnWidth) : *item);
  }
}

// names_ holds names with their last three characters removed, so oem12.inf is stored as oem12.
// and printed with inf added back. The result follows FindInfFiles' count, not the number of names
// printed.
bool CReportWriter::InfNames(const InfSearch& search) {
  int found = probe_.SysInfo().FindInfFiles(kInfPattern, search.search, names_, search.section, search.key);
  for (int i = 0; const std::u16string* name = names_.Get(i); ++i) {
    Put(i % 2 == 0 ? u"\r\n\t" + PadRight(*name + u"inf", kListColumnWidth) : *name + u"inf");
  }
  return found > 0;
}

// Works on names_ as the last FindInfFiles left it. A name is shown only when its layout test
// agrees with with_layout. A following name that also passes shares its line and is then skipped;
// a following name that fails starts no line.
void CReportWriter::FilteredInfNames(bool with_layout) {
  const CSysInfo& info = probe_.SysInfo();
  auto passes = [&](const std::u16string* name) {
    std::u16string match;
    // The name itself is the file pattern, so the count is nonzero when that INF file's LayoutFile
    // line in its version section contains layout.inf, ignoring ASCII case; a null name never
    // passes.
    return name && (info.InfFileMatches(*name + u"inf", u"layout.inf", match, u"version", u"LayoutFile") != 0) == with_layout;
  };
  for (int i = 0; const std::u16string* name = names_.Get(i); ++i) {
    if (!passes(name)) continue;
    Put(u"\r\n\t" + PadRight(*name + u"inf", kListColumnWidth));
    if (passes(names_.Get(i + 1))) Put(*names_.Get(++i) + u"inf");
  }
}

void CReportWriter::OperatingSystem() {
  // Only codes 5 and 6 print a line; 4, 0 and any other code print nothing.
  switch (probe_.SysInfo().GetOsCode()) {
    case 6:
      Put(u"\r\nOperating System: \"Microsoft Windows 2003\"\r\n");
      break;
    case 5:
      Put(u"\r\nOperating System: \"Microsoft Windows 2000\"\r\n");
      break;
    default:
      break;
  }
}

void CReportWriter::ToolVersions() {
  Section(u"* Tavrelkit Versions *", true, false);
  std::u16string version;
  if (probe_.GetFibreChannelToolVersion(version)) {
    Labelled(u"\r\n", u"Sorreltally.exe:", FoundVersion(version, false));
  } else {
    Labelled(u"\r\n", u"Sorreltally.exe Version:", u"--- Fibre Channel Tavrelkit Not Installed ---");
  }
  // The sibling's labels and missing text come from the build, so each build reports the other
  // tool.
  std::u16string sibling;
  if (probe_.GetSiblingToolVersion(sibling)) {
    Labelled(u"\r\n\r\n", build_.sibling_label, FoundVersion(sibling, false));
  } else {
    Labelled(u"\r\n\r\n", build_.sibling_missing_label, build_.sibling_missing_value);
  }
}

// found_.adapter is set before any early return, so the configuration section sees it even when
// the INF search finds nothing. The second INF list is printed only when the first search found
// files.
void CReportWriter::AdapterSection() {
  Section(u"* VLMZDRAX Section *", false, false);
  std::u16string version;
  found_.adapter = probe_.GetAdapterDriverVersion(version) != 0;
  if (!found_.adapter) {
    Labelled(u"\r\n", u"VLMZDRAX.sys:", u"--- No Version of VLMZDRAX.sys Found ---\r\n");
    return;
  }
  Labelled(u"\r\n", u"VLMZDRAX.sys:", FoundVersion(version, true) + u"\r\n");
  Put(u"\r\n\r\nRegistry Parameters for VLMZDRAX Driver:\r\n");
  ParameterList(u"System\\CurrentControlSet\\Services\\Vlmzdrax\\Parameters\\Device", u"DriverParameter");
  Put(u"\r\n\r\n\r\nVLMZDRAX Inf(s) Found: \r\n");
  if (!InfNames({u"VLMZDRAX.CAT", u"version", u"CatalogFile"})) {
    Put(kNotLoaded);
    return;
  }
  Put(u"\r\n\r\n\r\nLpsimdev Inf(s) Found: \r\n");
  if (!InfNames({u"Lpsimdev.cat", u"version", u"CatalogFile"})) Put(kNotLoaded);
}

// The same INF search runs twice. The first listing keeps the names whose layout test fails, and
// the second, after the search refills names_, keeps those whose test passes.
void CReportWriter::SecondAdapterSection() {
  Section(u"* yarp2300 Section *", false, false);
  std::u16string version;
  found_.second_adapter = probe_.GetSecondAdapterDriverVersion(version) != 0;
  if (!found_.second_adapter) {
    Labelled(u"\r\n", u"yarp2300.sys:", u"--- No Version of yarp2300.sys Found ---\r\n");
    return;
  }
  Labelled(u"\r\n", u"yarp2300.sys:", FoundVersion(version, true) + u"\r\n");
  Put(u"\r\n\r\nRegistry Parameters for yarp2300:\r\n");
  ParameterList(u"System\\CurrentControlSet\\Services\\yarp2300\\Parameters\\Device", u"DriverParameters");
  Put(u"\r\n\r\n\r\nyarp2300 Inf(s) Found: \r\n");
  const CSysInfo& info = probe_.SysInfo();
  // A zero count here skips both listings.
  if (!info.FindInfFiles(kInfPattern, u"ql2300.CAT", names_, u"version", u"CatalogFile")) {
    Put(kNotLoaded);
    return;
  }
  FilteredInfNames(false);
  Put(u"\r\n\r\n\r\nLayout Inf(s) Found for yarp2300.sys: \r\n");
  if (!info.FindInfFiles(kInfPattern, u"ql2300.CAT", names_, u"version", u"CatalogFile")) {
    Put(kNotLoaded);
    return;
  }
  FilteredInfNames(true);
}

void CReportWriter::MultipathSection() {
  Section(u"* Halvard Section *", false, false);
  std::u16string version;
  // Only a found version is mapped to a product name through the table above.
  if (!probe_.GetMultipathDriverVersion(version)) {
    Labelled(u"\r\n", u"Pondisk.sys Version:", u"--- No Version of Pondisk.sys Found ---");
    return;
  }
  Labelled(u"\r\n", u"Pondisk.sys Version:", FoundVersion(version, true));
  Labelled(u"\r\n", u"Halvard Version:", HalvardProduct(version));
}

// Unlike the other driver sections, this one lists its INF files whether or not the driver version
// was found.
void CReportWriter::ArrayDiskSection() {
  Section(u"* VrexDisk.sys Section *", false, false);
  std::u16string version;
  Labelled(u"\r\n", u"VrexDisk.sys Version:",
           (probe_.GetArrayDiskDriverVersion(version) ? FoundVersion(version, true)
                                                      : u"--- No Version of VrexDisk.sys Found ---") +
               u"\r\n");
  Put(u"\r\n\r\nVrexDisk Inf(s) Found: \r\n");
  if (!InfNames({u"VREXDISK", u"VREXDISK_Inst", u"AddReg"})) Put(u"\r\n\t- Driver is not loaded for this device -\r\n");
}

// Both searches look for the same text but in different sections and keys, so one file may appear
// in both lists.
void CReportWriter::QlunSection() {
  Section(u"* VrelQLUN Section *", false, false);
  Put(u"\r\nHalvard's VrelQLUN Inf(s) Found: \r\n");
  if (!InfNames({u"VRELQLUN", u"VRELQLUN_INST", u"AddReg"})) Put(u"\r\n\t- No Halvard VrelQLUN inf(s) detected -\r\n");
  Put(u"\r\n\r\nDefault VrelQLUN Inf(s) Found: \r\n");
  if (!InfNames({u"VRELQLUN", u"version", u"CatalogFile"})) Put(u"\r\n\t- No default VrelQLUN inf(s) detected -\r\n");
}

// Presence is reported without a version, and both INF lists are printed regardless of it.
void CReportWriter::ArrayControllerSection() {
  Section(u"* Ombra Section *", false, false);
  Labelled(u"\r\n", u"Vlmfcac Driver:",
           probe_.IsArrayControllerDriverPresent() ? u"--- Vlmfcac.sys found on system ---\r\n"
                                                   : u"--- Vlmfcac.sys not found on system ---\r\n");
  Put(u"\r\n\r\nOmbra Inf(s) Found: \r\n");
  if (!InfNames({u"VLMFCAC", u"version", u"CatalogFile"})) Put(u"\r\n\t- No Vlmfcac Inf(s) detected -");
  Put(u"\r\n\r\nOmbra Quilo-Switch Inf(s) Found: \r\n");
  if (!InfNames({u"VLMQUILOSW", u"Version", u"CatalogFile"})) {
    Put(u"\r\n\t- No Quilo-Switch for Ombra Inf(s) detected -\r\n");
  }
}

// Labels are right-aligned to 24 characters and followed by a fixed gap so the colons line up;
// Topology gets 16 leading blanks. Each classification combines the probe's flags with found_ from
// the earlier sections.
void CReportWriter::ConfigurationSection() {
  Section(u"* System Configuration *", false, true);
  const ConfigurationFlags flags = probe_.GetConfigurationFlags();
  auto line = [&](std::u16string_view label, std::u16string_view value) {
    Put(PadLeft(label, kConfigurationLabelWidth) + u":      " + std::u16string(value) + u" \r\n\r\n");
  };
  line(u"Extended Configuration", ExtendedConfigurationText(ClassifyExtendedConfiguration(flags, found_)));
  line(u"Configuration Type", ConfigurationTypeText(ClassifyConfigurationType(flags, found_)));
  line(u"Vrs_Service", flags.service_installed ? u"* Installed *" : u"* Not Installed *");
  line(u"Topology", TopologyText(ClassifyTopology(flags, found_)));
}
