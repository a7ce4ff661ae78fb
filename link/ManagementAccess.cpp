/*
 * Shows the lost-management-access report: one beep, then a stop box telling how to re-enable
 * access over a serial connection.
 */
#include "link/ManagementAccess.h"

#include "platform/win/UiService.h"

void ReportLostManagementAccess() {
  Beep(240, 500);
  MessageBox(nullptr,
             " The host management access to this connection has been lost."
             " To enable, issue CLI command \"SET ENABLE_MANAGERS=<the present connection name>\", "
             " connecting in serial mode. ",
             "Lost Management Access to the Controller", MB_OK | MB_ICONSTOP);
}
