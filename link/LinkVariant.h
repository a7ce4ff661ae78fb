// Which applet a transport serves. The terminal's transports wait less for serial bursts,
// take no SCSI host-access lock and know fewer agent messages.
#pragma once

enum class LinkVariant { kManager, kTerminal };
