/*
 * Builds the report tool's dialog. The constructor probes the installation once and turns each
 * driver version and each classification result into a ready line of text, and data exchange moves
 * those texts into the static controls. The Write To File button, routed through the message map,
 * creates or appends to SysInfo.log under the drive root's Dravelin\Version folder, has the report
 * writer fill it, and then asks the shell to open it. The installation and build are held by
 * reference, so both must outlive the dialog.
 */
#include "versionreport/SystemConfigDlg.h"

#include "platform/afx/Time.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/WinUi.h"
#include "platform/win/UiService.h"
#include "platform/win/Utf16.h"
#include "versionreport/Classification.h"
#include "versionreport/DriverProbe.h"
#include "versionreport/ReportWriter.h"
#include "versionreport/resources/Resource.h"

namespace {

using namespace versionreport;

constexpr const char* kFileWritingCaption = "File Writing";

// A driver version as the dialog shows it: up to its first blank.
std::u16string CutAtBlank(const std::u16string& version) { return version.substr(0, version.find(u' ')); }

// For example, a found driver with version "5.2.1 beta" gives lead + "--- 5.2.1 ---"; when found
// is zero, the missing text follows the lead directly and version is ignored.
CString DriverLine(int found, std::u16string_view lead, const std::u16string& version, std::u16string_view missing) {
  return vrel::ToUtf8(found ? std::u16string(lead) + u"--- " + CutAtBlank(version) + u" ---" : std::u16string(lead) + std::u16string(missing));
}

// NotAvailable and any unlisted value fall through to the Not Available line, as in the two
// switches below.
const char* ConfigurationTypeLine(ConfigurationType type) {
  switch (type) {
    case ConfigurationType::MultiPath:
      return "Configuration Type:          * Multi Path *";
    case ConfigurationType::SinglePathAndTransparent:
      return "Configuration Type:          * Single / Trans *";
    case ConfigurationType::SinglePath:
      return "Configuration Type:          * Single Path *";
    case ConfigurationType::Transparent:
      return "Configuration Type:          * Transparent *";
    case ConfigurationType::NotAvailable:
      break;
  }
  return "Configuration Type:          * Not Available *";
}

const char* ExtendedConfigurationLine(ExtendedConfiguration extended) {
  switch (extended) {
    case ExtendedConfiguration::Enabled:
      return "Extended Configuration:   * Enabled *";
    case ExtendedConfiguration::Disabled:
      return "Extended Configuration:   * Disabled *";
    case ExtendedConfiguration::NotAvailable:
      break;
  }
  return "Extended Configuration:   * Not Available *";
}

const char* TopologyLine(Topology topology) {
  switch (topology) {
    case Topology::Auto:
      return "Topology:       * Auto *";
    case Topology::Switch:
      return "Topology:       * Switch *";
    case Topology::NotAvailable:
      break;
  }
  return "Topology:       * Not Available *";
}

}  // namespace

CSystemConfigDlg::CSystemConfigDlg(const vrel::WindowsInstallation& system, const ReportBuild& build, CWnd* parent)
    : CDialog(IDD_SYSTEM_CONFIG, parent), system_(system), build_(build) {
  CDriverProbe probe(system, build);
  probe.CollectVersions();
  DriversFound found;
  std::u16string version;
  // The probe fills the version string through its out parameter; a nonzero result marks the
  // driver as found, and that flag also feeds the classifications below.
  found.adapter = probe.GetAdapterDriverVersion(version) != 0;
  m_adapterDriver = DriverLine(found.adapter, u"VLMZDRAX Driver Version:      ", version, u"--- No Driver Found ---");
  std::u16string second;
  found.second_adapter = probe.GetSecondAdapterDriverVersion(second) != 0;
  m_secondAdapterDriver =
      DriverLine(found.second_adapter, u"yarp2300 Driver Version:             ", second, u"--- No Driver Found ---");
  std::u16string multipath;
  // The multipath result goes straight to DriverLine and is not recorded in found.
  m_multipathDriver = DriverLine(probe.GetMultipathDriverVersion(multipath), u"Pondisk Driver Version:             ",
                                 multipath, u"--- No Version of Pondisk Found ---");
  const ConfigurationFlags flags = probe.GetConfigurationFlags();
  // Each classification combines the probe's flags with which adapter drivers were found.
  m_configurationType = ConfigurationTypeLine(ClassifyConfigurationType(flags, found));
  m_extendedConfiguration = ExtendedConfigurationLine(ClassifyExtendedConfiguration(flags, found));
  m_service = flags.service_installed ? "Vrs_Service:  * Installed *" : "Vrs_Service:  * Not Installed *";
  m_topology = TopologyLine(ClassifyTopology(flags, found));
  m_banner = vrel::ToUtf8(build.banner);
}

CSystemConfigDlg::~CSystemConfigDlg() = default;

const vrel::ui::MessageMap& CSystemConfigDlg::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once and chained to CDialog's map, so a click on Write To File reaches OnWriteToFile.
  static const MessageMap map(&CDialog::GetMessageMap(),
                              {on::Control(BN_CLICKED, IDC_WRITE_TO_FILE, &CSystemConfigDlg::OnWriteToFile)});
  return map;
}

BOOL CSystemConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The value lines are padded with blanks.
  for (int id : {IDC_ADAPTER_DRIVER, IDC_SECOND_ADAPTER_DRIVER, IDC_MULTIPATH_DRIVER, IDC_CONFIGURATION_TYPE,
                 IDC_EXTENDED_CONFIGURATION, IDC_SERVICE, IDC_TOPOLOGY}) {
    // A fixed-pitch font makes the blank padding line up; a missing control is skipped.
    if (CWnd* line = GetDlgItem(id)) vrel::ui::UseFixedPitchFont(*line);
  }
  vrel::ui::ScheduleScreenshot(*this, "VREL_REPORT_SCREENSHOT");
  return TRUE;
}

// One binding serves both directions; the exchange object decides whether texts go to the controls
// or back into the members.
void CSystemConfigDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_CONFIGURATION_TYPE, m_configurationType);
  DDX_Text(dx, IDC_ADAPTER_DRIVER, m_adapterDriver);
  DDX_Text(dx, IDC_EXTENDED_CONFIGURATION, m_extendedConfiguration);
  DDX_Text(dx, IDC_SERVICE, m_service);
  DDX_Text(dx, IDC_SECOND_ADAPTER_DRIVER, m_secondAdapterDriver);
  DDX_Text(dx, IDC_MULTIPATH_DRIVER, m_multipathDriver);
  DDX_Text(dx, IDC_TOPOLOGY, m_topology);
  DDX_Text(dx, IDC_BANNER, m_banner);
}

std::u16string CSystemConfigDlg::ReportPath() const {
  const vrel::SystemRoot& root = system_.Root();
  std::u16string path = root.SystemDirectory().substr(0, 3) + u"Dravelin";
  root.CreateFolder(path);
  path += u"\\Version";
  root.CreateFolder(path);
  return path + u"\\SysInfo.log";
}

void CSystemConfigDlg::ShowWriteFailure(std::u16string_view path) {
  MessageBox(
             ("The configuration information could not be written to " + vrel::ToUtf8(path) + ".").c_str(),
             kFileWritingCaption, MB_OK | MB_ICONEXCLAMATION);
}

void CSystemConfigDlg::OnWriteToFile() {
  CSysInfo file(system_);
  const std::u16string path = ReportPath();
  // The time is taken before any prompt, so the header records when the button was clicked.
  const CTime now = CTime::GetCurrentTime();
  bool append = false;
  // Answering No keeps the old file and appends to it; answering Yes, or having no file at all,
  // creates the file anew.
  if (file.FileExists(path)) {
    append = MessageBox( "Would you like to overwrite the existing configuration information?",
                        kFileWritingCaption, MB_YESNO | MB_ICONQUESTION) == IDNO;
  }
  if (!(append ? file.Open(path) : file.Create(path))) {
    ShowWriteFailure(path);
    return;
  }
  vrel::Ui().BeginWaitCursor();
  CReportWriter writer(system_, build_, file);
  writer.WriteHeader(append, now);
  writer.WriteBody();
  // A successful close still counts as a failure when the file reports an earlier failure.
  const bool written = file.Close() && !file.Failed();
  // The wait cursor ends before any message box can appear.
  vrel::Ui().EndWaitCursor();
  if (!written) {
    ShowWriteFailure(path);
    return;
  }
  if (!file.OpenWithShell(path)) {
    // The file as this machine names it, under the installation's folder.
    const std::string host_path = system_.Root().Find(path).value_or(vrel::ToUtf8(path));
    MessageBox(("The configuration information was written to " + host_path + ", but it could not be opened.").c_str(),
               kFileWritingCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}
