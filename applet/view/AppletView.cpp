#include "applet/view/AppletView.h"

#include "applet/connect/AppletSettings.h"
#include "applet/resources/Resource.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DataExchange.h"

using namespace vessaview;

CAppletView::CAppletView() : CAppletViewBase(IDD_APPLET_FORM) {}

const vrel::ui::MessageMap& CAppletView::GetMessageMap() const {
  using namespace vrel::ui;
  static const MessageMap map(&CAppletViewBase::GetMessageMap(), {
                                                               on::UpdateUi(ID_FILE_NEW, &CAppletView::OnUpdateFileNew),
                                                               on::Command(ID_VIEW_REFRESH, &CAppletView::OnRefresh),
                                                               on::Timer(&CAppletView::OnTimer),
                                                               on::Command(ID_VIEW_GRID, &CAppletView::OnViewGrid),
                                                               on::Command(ID_VIEW_CABINET, &CAppletView::OnViewCabinet),
                                                               on::UpdateUi(ID_VIEW_GRID, &CAppletView::OnUpdateViewGrid),
                                                               on::UpdateUi(ID_VIEW_CABINET, &CAppletView::OnUpdateViewCabinet),
                                                               on::Command(ID_VIEW_LEGEND, &CAppletView::OnLegend),
                                                           });
  return map;
}

void CAppletView::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_ASSOCIATION_CAPTION, m_associationCaption);
  DDX_Control(dx, IDC_VIRTUAL_DISK_CAPTION, m_virtualDiskCaption);
  DDX_Control(dx, IDC_DEVICE_CAPTION, m_deviceCaption);
}

void CAppletView::OnInitialUpdate() {
  CAppletViewBase::OnInitialUpdate();
  StartRefreshTimer();
}

void CAppletView::OnUpdateFileNew(CCmdUI* cmd_ui) {
  cmd_ui->Enable(!AppletSettings()->IsEmbedded());
  cmd_ui->SetCheck(0);
}
