/*
 * Builds the applet's form view, routes its commands and binds its three captions. It also passes
 * property sheet requests on to the view host. The message map is chained to CAppletViewBase's, so
 * any message not listed here falls through to the base. The refresh timer is started from the
 * initial update, after the base has done its own setup.
 */
#include "applet/view/AppletView.h"

#include "connect/AppletSettings.h"
#include "applet/resources/Resource.h"
#include "applet/view/ViewHost.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DataExchange.h"

using namespace vessaview;

// The form's controls come from the dialog template IDD_APPLET_FORM, so the control ids bound in
// DoDataExchange must exist there.
CAppletView::CAppletView() : CAppletViewBase(IDD_APPLET_FORM) {}

const vrel::ui::MessageMap& CAppletView::GetMessageMap() const {
  using namespace vrel::ui;
  // Built once on the first call and returned by reference after that. Some handlers serve more
  // than one id: OnLocate answers both Locate commands, and OnUpdateSecurity sets both security
  // items. Popup and menu forms of the same command have separate handlers.
  static const MessageMap map(&CAppletViewBase::GetMessageMap(), {
                                                               on::UpdateUi(ID_FILE_NEW, &CAppletView::OnUpdateFileNew),
                                                               on::Command(ID_VIEW_REFRESH, &CAppletView::OnRefresh),
                                                               on::Timer(&CAppletView::OnTimer),
                                                               on::Command(ID_VIEW_GRID, &CAppletView::OnViewGrid),
                                                               on::Command(ID_VIEW_CABINET, &CAppletView::OnViewCabinet),
                                                               on::UpdateUi(ID_VIEW_GRID, &CAppletView::OnUpdateViewGrid),
                                                               on::UpdateUi(ID_VIEW_CABINET, &CAppletView::OnUpdateViewCabinet),
                                                               on::Command(ID_VIEW_LEGEND, &CAppletView::OnLegend),
                                                               on::Command(ID_VIEW_CHANGE_VIEW, &CAppletView::OnChangeView),
                                                               on::Command(ID_SECURITY_VIEW_ONLY, &CAppletView::OnViewOnly),
                                                               on::Command(ID_SECURITY_MAKE_CHANGES, &CAppletView::OnMakeChanges),
                                                               on::UpdateUi(ID_SECURITY_VIEW_ONLY, &CAppletView::OnUpdateSecurity),
                                                               on::UpdateUi(ID_SECURITY_MAKE_CHANGES, &CAppletView::OnUpdateSecurity),
                                                               on::Command(ID_DELETE, &CAppletView::OnDeleteVirtualDisk),
                                                               on::Command(ID_DEVICE_DELETE, &CAppletView::OnDeleteDevices),
                                                               on::Command(ID_DEVICE_ADD, &CAppletView::OnAddDevices),
                                                               on::Command(ID_STORAGE_LOCATE, &CAppletView::OnLocate),
                                                               on::Command(ID_STORAGE_LOCATE_OTHER, &CAppletView::OnLocate),
                                                               on::Command(ID_LOCATE, &CAppletView::OnLocatePopup),
                                                               on::Command(ID_DEVICE_MAKE_SPARE, &CAppletView::OnMakeSpare),
                                                               on::Command(ID_POPUP_MAKE_SPARE, &CAppletView::OnMakeSparePopup),
                                                               on::Command(ID_DEVICE_REMOVE_SPARE, &CAppletView::OnRemoveSpare),
                                                               on::Command(ID_POPUP_REMOVE_SPARE, &CAppletView::OnRemoveSparePopup),
                                                               on::Command(ID_VIRTUAL_DISK_REMOVE_MEMBER, &CAppletView::OnRemoveMember),
                                                               on::Command(ID_CREATE_SNAPSHOT, &CAppletView::OnCreateSnapshot),
                                                               on::Command(ID_EXPAND, &CAppletView::OnExpand),
                                                               on::UpdateUi(ID_CREATE_SNAPSHOT, &CAppletView::OnUpdateCreateSnapshot),
                                                               on::UpdateUi(ID_EXPAND, &CAppletView::OnUpdateExpand),
                                                               on::Command(ID_MOVE_INITIATOR, &CAppletView::OnMoveInitiator),
                                                               on::Command(ID_DELETE_ASSOCIATION, &CAppletView::OnDeleteAssociations),
                                                               on::Command(ID_STORAGE_ENABLE_VOLUME_SHADOWING, &CAppletView::OnEnableVolumeShadowing),
                                                               on::Command(ID_ENABLE_VOLUME_SHADOWING, &CAppletView::OnEnableVolumeShadowingPopup),
                                                               on::Command(ID_DISABLE_VOLUME_SHADOWING, &CAppletView::OnDisableVolumeShadowingPopup),
                                                               on::Command(ID_STORAGE_DISABLE_VOLUME_SHADOWING, &CAppletView::OnDisableVolumeShadowing),
                                                               on::UpdateUi(ID_STORAGE_ENABLE_VOLUME_SHADOWING, &CAppletView::OnUpdateEnableVolumeShadowing),
                                                               on::UpdateUi(ID_STORAGE_DISABLE_VOLUME_SHADOWING, &CAppletView::OnUpdateDisableVolumeShadowing),
                                                           });
  return map;
}

void CAppletView::DoDataExchange(CDataExchange* dx) {
  // Binds each caption member to its control on the template by id. Until the exchange has run,
  // the CStatic members are not attached to any window.
  DDX_Control(dx, IDC_ASSOCIATION_CAPTION, m_associationCaption);
  DDX_Control(dx, IDC_VIRTUAL_DISK_CAPTION, m_virtualDiskCaption);
  DDX_Control(dx, IDC_DEVICE_CAPTION, m_deviceCaption);
}

void CAppletView::OnInitialUpdate() {
  // The base's initial update runs first, so the timer starts only once the base has set the view
  // up.
  CAppletViewBase::OnInitialUpdate();
  StartRefreshTimer();
}

void CAppletView::OnUpdateFileNew(CCmdUI* cmd_ui) {
  // File > New stays disabled while the applet runs embedded, since the console supplies the
  // connection then. The item is always shown unchecked.
  cmd_ui->Enable(!AppletSettings()->IsEmbedded());
  cmd_ui->SetCheck(0);
}

void CAppletView::ShowControllerProperties() {
  // Without a view host the request is dropped without a word; the same holds for the device and
  // virtual disk sheets below.
  if (CViewHost* host = GetViewHost()) host->ShowControllerProperties();
}

// The port and target of the device slot are passed on unchanged; the host decides which device
// sheet they name.
void CAppletView::ShowDeviceProperties(int port, int target) {
  if (CViewHost* host = GetViewHost()) host->ShowDeviceProperties(port, target);
}

// The unit text selects the virtual disk whose sheet the host opens.
void CAppletView::ShowVirtualDiskProperties(const CString& unit) {
  if (CViewHost* host = GetViewHost()) host->ShowVirtualDiskProperties(unit);
}
