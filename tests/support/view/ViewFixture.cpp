/*
 * Builds CSubsystemData models by running a simulated controller's replies through the parser.
 * ViewForm's constructor creates the view's list, caption and physical-view controls at fixed
 * places on a 640 x 480 form and binds them into CViewPanes. It then installs its FakeViewHost,
 * which hands those panes out, as the view host; the destructor clears the host again. RowNames
 * reads back the first column of a list.
 */
#include "tests/support/view/ViewFixture.h"

#include "sim/controller/SimParse.h"

#include "applet/physical/DefinitionFile.h"
#include "platform/ui/ControlWidgets.h"
#include "applet/resources/Resource.h"

namespace vrel::test {

void ParseInto(const vrel::sim::SimSubsystem& subsystem, CSubsystemData& data) {
  vrel::sim::SimController controller(subsystem);
  vrel::sim::ParseSimulatedReplies(controller, data);
}

std::unique_ptr<CSubsystemData> ParseSubsystem(const vrel::sim::SimSubsystem& subsystem) {
  auto data = std::make_unique<CSubsystemData>();
  ParseInto(subsystem, *data);
  return data;
}

ViewForm::ViewForm() {
  // The form is sized first so that every child rectangle below lies inside it.
  form.GetWidget()->resize(640, 480);
  virtual_disks.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(10, 100, 620, 200), &form, vessaview::IDC_VIRTUAL_DISK_LIST);
  associations.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(10, 12, 620, 80), &form, vessaview::IDC_ASSOCIATION_LIST);
  virtual_disk_caption.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 86, 300, 99), &form, vessaview::IDC_VIRTUAL_DISK_CAPTION);
  association_caption.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 0, 300, 13), &form, vessaview::IDC_ASSOCIATION_CAPTION);
  device_caption.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 204, 300, 217), &form, vessaview::IDC_DEVICE_CAPTION);
  // The physical view gets a custom widget made by the platform layer and wraps it through its
  // handle.
  QWidget* place = vrel::ui::CreateControl(vrel::ui::ControlKind::Custom, vessaview::IDC_PHYSICAL_VIEW, WS_CHILD | WS_VISIBLE,
                                           "", QRect(10, 220, 620, 250), form.GetWidget());
  physical_view.Attach(CWnd::HandleOf(place));
  int column = 0;
  for (const char* heading : {"Name", "State", "Capacity", "RAID Level"}) {
    // Only the virtual-disk list gets columns, four of 128 px each.
    virtual_disks.InsertColumn(column++, heading, LVCFMT_LEFT, 128);
  }
  panes.Bind(&virtual_disks, &associations, &virtual_disk_caption, &association_caption, &device_caption, &physical_view);
  // The panes are set on the host before it is installed, so the host never hands out a null pane
  // set while installed.
  host.panes = &panes;
  SetViewHost(&host);
}

// Clears the host before the members are destroyed, so the installed host never points at a
// destroyed object.
ViewForm::~ViewForm() { SetViewHost(nullptr); }

CString ViewForm::WriteCabinetFile() {
  // Each call writes the same file in the fixture's temporary folder, overwriting the last one.
  const std::string path = folder.File("Physical.def");
  vrel::physical::WriteDefinitionFile(path, vrel::physical::DefaultCabinet());
  return path.c_str();
}

std::vector<std::string> RowNames(const CListCtrl& list) {
  std::vector<std::string> names;
  // Reads column 0 of each item in index order.
  for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i, 0).Str());
  return names;
}

}  // namespace vrel::test
