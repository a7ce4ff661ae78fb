// The controller's refusal of host management access, as the link reports it.
#pragma once

// The text the lost-access handling of the connection puts in place of a reply.
inline constexpr const char* kManagementAccessDisabled = "Management_access_disabled";

// The reply the SCSI transport gives when the controller refuses management access.
inline constexpr const char* kManagementAccessFailure = "management_access_failure";

// Beeps and shows the stop box "Lost Management Access to the Controller".
void ReportLostManagementAccess();
