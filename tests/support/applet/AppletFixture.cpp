/*
 * Prepares each applet test: it installs the applet's resources, points the registry store at the
 * test's folder, creates a program folder with two view definition files, writes a default
 * registry and starts a simulated agent whose port goes into KETAGENT_PORT. TearDown undoes these
 * steps and fails the test for each injected reply the controller never used. Frames are built
 * through the program object's document template, and file dialogs are answered by scripted
 * handlers.
 */
#include "tests/support/applet/AppletFixture.h"

#include <QFileDialog>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "applet/view/AppletView.h"
#include "applet/shell/MainFrm.h"
#include "link/SocketHelper.h"
#include "applet/resources/Resource.h"
#include "applet/resources/VessaviewResources.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/TestHooks.h"
#include "platform/win/Utf16.h"

namespace vrel::test {

// Keeps the default simulated subsystem's contents and only renames it, so the controller serves
// it under the fixture's name.
sim::SimSubsystem AppletFixture::SimSubsystemNamed(const char* name) {
  sim::SimSubsystem subsystem = sim::DefaultSubsystem();
  subsystem.name = name;
  return subsystem;
}

sim::SimSubsystem AppletFixture::VrelsimSubsystem() {
  sim::SimSubsystem subsystem = sim::DemoSubsystem();
  subsystem.name = kSubsystem;
  return subsystem;
}

void AppletFixture::ExpectConfigFileDialog(ModalScript& script, bool save, const std::string& path) {
  // The handler checks the accept mode and the filters of the Qt dialog behind the CFileDialog,
  // then selects and accepts path, or rejects the dialog when path is empty so the command sees a
  // cancel.
  script.Expect(0, [save, path](CDialog& dialog) {
    QFileDialog* files = static_cast<CFileDialog&>(dialog).GetFileDialog();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(files->nameFilters(), (QStringList{"Config files (*.cfg)", "All Files (*.*)"}));
    if (path.empty()) {
      files->reject();
      return;
    }
    files->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();
  });
}

void WriteDefinitionFile(const std::string& path, const std::string& title) {
  // The file is 80 bytes: 48 zero bytes, the title, then zero padding; for "Cabinet" bytes 48 to
  // 54 hold the title and 55 to 79 are zero, and a title longer than 32 bytes is cut at byte 80.
  std::string bytes(48, '\0');
  bytes += title;
  bytes.resize(80, '\0');
  std::ofstream(path, std::ios::binary) << bytes;
}

void AppletFixture::SetUp() {
  res::SetResources(&vessaview::Resources());
  setenv("VREL_REGISTRY", folder_.File("registry.reg").c_str(), 1);
  std::filesystem::create_directory(ProgramFolder());
  // This module path is the one the server key written by WriteRegistry names,
  // ProgramFolder()/vessaview.
  app_.SetModulePath(ProgramFolder() + "/vessaview");
  WriteDefinitionFile(ProgramFolder() + "/Physical.def", "Cabinet");
  WriteDefinitionFile(ProgramFolder() + "/Grid.def", "Grid");
  WriteRegistry({});
  CSocketHelper::SetReceiveTimeoutMs(5000);
  StartAgent();
  WindowClassName() = "QZTVrelOrielClass";
}

void AppletFixture::TearDown() {
  // Closing the frame's window ends the process; the test ends the frame object instead.
  delete app_.m_pMainWnd;
  // Pending messages are processed before the agent is stopped and the resources are unset.
  ui::PumpMessages();
  if (agent_) agent_->Stop();
  unsetenv("KETAGENT_PORT");
  unsetenv("VREL_REGISTRY");
  res::SetResources(nullptr);
  // A reply a test put in that no line reached tried nothing.
  for (const std::string& words : controller_.UnusedCommands()) ADD_FAILURE() << "injected reply never used: " << words;
}

void AppletFixture::WriteRegistry(RegistrySetup setup) {
  // Lines end in CRLF; dword:0000012c is 300 in decimal.
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  if (setup.server_key) {
    text += "[HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server]\r\n@=\"" +
            ProgramFolder() + "/vessaview\"\r\n\r\n";
  }
  if (setup.applet_key) {
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85]\r\n"
            "\"AutoRefreshRate\"=dword:0000012c\r\n";
    if (setup.detection_value) text += "\"VrelmontV85\"=\"VrelmontV85\"\r\n";
  }
  // Truncation replaces the store of any earlier call; with utf16_without_mark the text goes out
  // as UTF-16LE with no byte-order mark, so byte 1 is zero, the case RefusedRegistryText
  // describes.
  std::ofstream(folder_.File("registry.reg"), std::ios::binary | std::ios::trunc)
      << (setup.utf16_without_mark ? EncodeUtf16Le(ToUtf16(text)) : text);
}

std::string AppletFixture::RefusedRegistryText() const {
  return "The registry file " + folder_.File("registry.reg") +
         " cannot be used: it holds a zero byte at byte 1, as UTF-16 text does, but does not begin with the "
         "byte-order mark of UTF-16 little-endian text.";
}

void AppletFixture::StartAgent(sim::AgentOptions options) {
  // An agent from SetUp or an earlier call is stopped before its replacement starts, and
  // KETAGENT_PORT is then overwritten with the new port.
  if (agent_) agent_->Stop();
  agent_ = std::make_unique<sim::AgentServer>(controller_, std::move(options));
  ASSERT_TRUE(agent_->Start());
  setenv("KETAGENT_PORT", std::to_string(agent_->Port()).c_str(), 1);
}

CMainFrame* AppletFixture::CreateFrame(bool embedded) {
  // OnFileNew runs in embedded mode; the requested mode is set only after the frame exists.
  app_.SetEmbedded(1);
  app_.AddDocTemplate(CSingleDocTemplate::Of<CDocument, CMainFrame, CAppletView>(vessaview::IDR_MAINFRAME));
  app_.OnFileNew();
  app_.SetEmbedded(embedded ? 1 : 0);
  return dynamic_cast<CMainFrame*>(app_.m_pMainWnd);
}

}  // namespace vrel::test
