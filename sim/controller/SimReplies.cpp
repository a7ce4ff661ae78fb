/*
 * Renders the simulator's replies to show commands as text built from a SimSubsystem, one function
 * per show command. Every line goes through Line, which formats it printf-style and ends it with
 * CR-LF. At, Columns and Partitions lay out the multi-line name columns and partition tables that
 * several listings share. The listing functions take Listing::kBrief for the summary rows only and
 * Listing::kFull to add each object's switches, state and size; none of them change the
 * configuration.
 */
#include "sim/controller/SimReplies.h"

#include <cstdarg>
#include <cstdio>

namespace vrel::sim {

namespace {

const char* const kRule =
    "------------------------------------------------------------------------------";

// Appends one formatted line and the CLI's line end.
void Line(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Line(std::string& out, const char* format, ...) {
  // The formatted text is cut to 511 characters plus the terminator, so a longer line loses its
  // tail.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out += buffer;
  out += "\r\n";
}

const std::string& At(const std::vector<std::string>& words, std::size_t index) {
  static const std::string kNone;
  // Returns a shared empty string for indexes past the end, so callers can print ragged columns
  // without checking sizes.
  return index < words.size() ? words[index] : kNone;
}

// A name column with continuation lines: the first entries of both columns on the first
// line, the rest on lines of their own.
void Columns(std::string& out, const std::string& head, const std::vector<std::string>& uses,
             const std::vector<std::string>& users) {
  Line(out, "%-45s %-16s %s", head.c_str(), At(uses, 0).c_str(), At(users, 0).c_str());
  // Prints as many lines as the longer list has entries: three uses and one user give three lines,
  // with the user only on the first.
  const std::size_t rows = uses.size() > users.size() ? uses.size() : users.size();
  for (std::size_t i = 1; i < rows; ++i) {
    Line(out, "%-45s %-16s %s", "", At(uses, i).c_str(), At(users, i).c_str());
  }
}

void Partitions(std::string& out, const std::vector<SimPartition>& partitions) {
  // Nothing at all is printed for an object without partitions.
  if (partitions.empty()) return;
  Line(out, "        Partitions:");
  Line(out, "          Partition number        Size               Starting Block     Used by");
  Line(out, "          ---------------------------------------------------------------------");
  for (const SimPartition& p : partitions) {
    // Sizes are in 512-byte blocks and megabytes are decimal: 2048000 blocks print as 1048.58 MB.
    const double megabytes = static_cast<double>(p.size) * 512.0 / 1e6;
    // Partition number 0 marks free space, printed with no number and with "free" in place of a
    // user.
    if (p.number == 0) {
      Line(out, "                       %10lld ( %9.2f MB)  %10lld          free", p.size, megabytes,
           p.start);
    } else {
      Line(out, "            %-10d %10lld ( %9.2f MB)  %10lld          %s", p.number, p.size,
           megabytes, p.start, p.user.c_str());
    }
  }
}

void HostPort(std::string& out, const SimControllerConfig& c, int number) {
  // number is 1 or 2 and picks ports[number - 1].
  const SimHostPort& port = c.ports[number - 1];
  Line(out, "Host PORT_%d:", number);
  Line(out, "        Reported PORT_ID = %s", port.port_id.c_str());
  Line(out, "        PORT_%d_TOPOLOGY = %s (%s)", number, port.topology.c_str(),
       port.topology_state.c_str());
  Line(out, "        PORT_%d_AL_PA = %s (%s)", number, port.al_pa.c_str(), port.al_pa_state.c_str());
  // The remote copy setting is printed once, under the second port only.
  if (number == 2) {
    if (c.remote_copy_node.empty()) Line(out, "        NOREMOTE_COPY");
    else Line(out, "        REMOTE_COPY = %s", c.remote_copy_node.c_str());
  }
}

// The words with one blank between them.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::string ShowController(const SimSubsystem& subsystem, int index) {
  // Index 0 is THIS; any other index shows OTHER, and the partner is whichever controller remains.
  const SimControllerConfig& c = subsystem.controllers[index == 0 ? 0 : 1];
  const SimControllerConfig& partner = subsystem.controllers[index == 0 ? 1 : 0];
  std::string out;
  // The banner leads only THIS's reply, and only on a dual subsystem set to report a mismatch when
  // the two firmware revisions differ.
  if (index == 0 && subsystem.dual && subsystem.misconfigured_on_mismatch && c.firmware != partner.firmware) {
    Line(out, "Controllers misconfigured. Type SHOW THIS_CONTROLLER for details.");
  }
  Line(out, "Controller:");
  const std::string vendor = c.vendor.empty() ? "" : " (C) " + c.vendor;
  Line(out, "        %s%s %s Software %s, Hardware %s", c.model.c_str(), vendor.c_str(),
       c.serial.c_str(), c.firmware.c_str(), c.hardware.c_str());
  Line(out, "        NODE_ID          = %s", c.node_id.c_str());
  Line(out, "        ALLOCATION_CLASS = %s", c.allocation_class.c_str());
  Line(out, "        SCSI_VERSION     = %s", c.scsi_version.c_str());
  // The multibus wording needs dual as well; a non-dual subsystem with multibus set still reports
  // no dual-redundancy.
  if (subsystem.dual && subsystem.multibus) {
    Line(out, "        Configured for MULTIBUS_FAILOVER with %s", partner.serial.c_str());
    Line(out, "            In dual-redundant configuration");
  } else if (subsystem.dual) {
    Line(out, "        Configured for dual-redundancy with %s", partner.serial.c_str());
    Line(out, "            In dual-redundant configuration");
  } else {
    Line(out, "        Not configured for dual-redundancy");
  }
  // Older-family controllers omit "Device Port" from the address line.
  Line(out, c.older_family ? "        SCSI address %d" : "        Device Port SCSI address %d", c.scsi_address);
  Line(out, "        Time: %s", c.time.c_str());
  // A negative console LUN means disabled; otherwise the identifier decides between the two
  // remaining forms.
  if (c.console_lun < 0) {
    Line(out, "        Tessaly LUN is disabled");
  } else if (c.identifier.empty()) {
    Line(out, "        Tessaly LUN is lun %d (NOIDENTIFIER)", c.console_lun);
  } else {
    Line(out, "        Tessaly LUN is lun %d (IDENTIFIER = %s)", c.console_lun, c.identifier.c_str());
  }
  // The host port target line appears only when targets are set; the per-port blocks follow either
  // way.
  if (!c.scsi_targets.empty()) {
    Line(out, "Host PORT:");
    const std::string preferred = c.preferred_targets.empty()
                                      ? std::string("No preferred targets")
                                      : "Preferred target(s) (" + Joined(c.preferred_targets) + ")";
    Line(out, "        SCSI target(s) (%s), %s", Joined(c.scsi_targets).c_str(), preferred.c_str());
  }
  HostPort(out, c, 1);
  HostPort(out, c, 2);
  Line(out, "Cache:");
  Line(out, "        %s megabyte %s cache, version %s", c.cache_size.c_str(), c.cache_type.c_str(),
       c.cache_version.c_str());
  Line(out, "        Cache is %s", c.cache_state.c_str());
  Line(out, "        %s", c.unflushed ? "Unflushed data in cache" : "No unflushed data in cache");
  // Zero stands for the default timer.
  if (c.flush_timer == 0) Line(out, "        CACHE_FLUSH_TIMER = DEFAULT (10 seconds)");
  else Line(out, "        CACHE_FLUSH_TIMER = %d (seconds)", c.flush_timer);
  Line(out, "Mirrored Cache:");
  // The mirrored cache repeats the main cache's size, type and version with its own state, and
  // always reports no unflushed data.
  if (c.mirrored_cache) {
    Line(out, "        %s megabyte %s cache, version %s", c.cache_size.c_str(), c.cache_type.c_str(),
         c.cache_version.c_str());
    Line(out, "        Cache is %s", c.mirror_state.c_str());
    Line(out, "        No unflushed data in cache");
  } else {
    Line(out, "        Not enabled");
  }
  Line(out, "Battery:");
  // ups holds either the literal NOUPS or a mode that is shown after "UPS =".
  if (c.ups == "NOUPS") Line(out, "        NOUPS");
  else Line(out, "        UPS = %s", c.ups.c_str());
  Line(out, "        %s", c.battery_charge.c_str());
  Line(out, "        Expires:              %s", c.battery_expires.c_str());
  return out;
}

std::string ShowReleaseVersion(const SimSubsystem& subsystem) {
  std::string out;
  Line(out, "Release %s", subsystem.release.c_str());
  return out;
}

std::string ShowConnections(const SimSubsystem& subsystem) {
  std::string out;
  Line(out, "Connection                                                                Unit");
  Line(out, "   Name      Operating system    Controller  Port    Address    Status    Offset");
  // Formatting an empty string through "%s" writes a blank line without passing an empty format
  // string.
  Line(out, "%s", "");
  for (const SimHostConnection& h : subsystem.hosts) {
    // An empty address means the connection is offline; the offset is then right-aligned in a wide
    // field in place of the address and status columns.
    if (h.address.empty()) {
      Line(out, "%-14s %-14s %-6s %4d    offline %16d", h.name.c_str(), h.os.c_str(),
           h.controller.c_str(), h.port, h.offset);
    } else {
      Line(out, "%-14s %-14s %-6s %4d    %-8s   OL %-6s %6d", h.name.c_str(), h.os.c_str(),
           h.controller.c_str(), h.port, h.address.c_str(), h.online_to.c_str(), h.offset);
    }
    Line(out, "           HOST_ID=%s         ADAPTER_ID=%s", h.host_id.c_str(), h.adapter_id.c_str());
  }
  return out;
}

std::string ShowDevices(const SimSubsystem& subsystem, Listing listing) {
  std::string out;
  Line(out, "Name          Type          Port Targ  Lun                     Used by");
  Line(out, "%s", kRule);
  Line(out, "%s", "");
  for (const SimDevice& d : subsystem.devices) {
    Line(out, "%-13s %-13s %4d %4d %4d                     %s", d.name.c_str(), d.type.c_str(),
         d.port, d.target, d.lun, At(d.users, 0).c_str());
    // Each further user continues on a line of its own, left blank up to the Used by column.
    for (std::size_t i = 1; i < d.users.size(); ++i) {
      Line(out, "%-62s %s", "", d.users[i].c_str());
    }
    // A brief listing stops at the name rows.
    if (listing == Listing::kBrief) continue;
    Line(out, "        %-8s %s %s", d.vendor.c_str(), d.product.c_str(), d.revision.c_str());
    Line(out, "        Switches:");
    Line(out, "          %s", d.transportable ? "TRANSPORTABLE" : "NOTRANSPORTABLE");
    // Zero MHz means asynchronous; any other rate is shown as negotiated at that same rate.
    if (d.transfer_mhz == 0) {
      Line(out, "          TRANSFER_RATE_REQUESTED = ASYNCHRONOUS");
    } else {
      Line(out, "          TRANSFER_RATE_REQUESTED = %dMHZ (synchronous %d.00 MHZ negotiated)",
           d.transfer_mhz, d.transfer_mhz);
    }
    // The size line is printed only when the size is known.
    if (d.size_known) Line(out, "        Size: %lld blocks", d.size);
    Partitions(out, d.partitions);
    if (d.save_config) Line(out, "        Configuration being backed up on this container");
  }
  return out;
}

std::string ShowStoragesets(const SimSubsystem& subsystem, Listing listing) {
  std::string out;
  Line(out, "Name          Storageset                     Uses             Used by");
  Line(out, "%s", kRule);
  Line(out, "%s", "");
  for (const SimStorageset& s : subsystem.storagesets) {
    char head[64];
    // Name and type share the first column; the 64-byte buffer cuts any longer combination.
    std::snprintf(head, sizeof head, "%-13s %s", s.name.c_str(), s.type.c_str());
    Columns(out, head, s.members, s.users);
    if (listing == Listing::kBrief) continue;
    // Concatsets have no switches block but still get state and size below.
    const bool concat = s.type == "concatset";
    if (!concat) {
      Line(out, "        Switches:");
      if (!s.policy.empty()) Line(out, "          POLICY (for replacement) = %s", s.policy.c_str());
      if (!s.reconstruct.empty()) Line(out, "          RECONSTRUCT (priority) = %s", s.reconstruct.c_str());
      if (s.chunksize > 0) Line(out, "          CHUNKSIZE = %d blocks", s.chunksize);
      if (!s.copy.empty()) Line(out, "          COPY (priority) = %s", s.copy.c_str());
      if (!s.read_source.empty()) Line(out, "          READ_SOURCE = %s", s.read_source.c_str());
      // A negative autospare means unset and prints nothing; a negative members_present likewise
      // omits the membership line.
      if (s.autospare >= 0) Line(out, "          %s", s.autospare ? "AUTOSPARE" : "NOAUTOSPARE");
      if (s.members_present >= 0) {
        // The one count is printed twice, as membership and as members present.
        Line(out, "          MEMBERSHIP = %d, %d members present", s.members_present,
             s.members_present);
      }
    }
    // A zero size skips state, size and partitions, leaving the switches as the object's last
    // lines.
    if (s.size == 0) continue;
    Line(out, "        State:");
    Line(out, "          %s", s.state.c_str());
    for (std::size_t i = 0; i < s.members.size(); ++i) {
      // Members are numbered from 0, and each is reported with the one shared member_state.
      Line(out, "          %s (member %4zu) is %s", s.members[i].c_str(), i, s.member_state.c_str());
    }
    Line(out, "        Size:             %lld blocks", s.size);
    Partitions(out, s.partitions);
  }
  return out;
}

std::string ShowUnits(const SimSubsystem& subsystem, Listing listing) {
  // Firmware after V85 shows the read and write transfer sizes apart.
  const std::string& firmware = subsystem.controllers[0].firmware;
  // Compares the first three characters with "V85": "V86A" counts as later, but "V85S" does not,
  // and neither does shorter or lower-sorting firmware, an empty one included.
  const bool later_firmware = firmware.compare(0, 3, "V85") > 0;
  // The logging default applies only when the fifth character of THIS's firmware is W, in either
  // case.
  const bool host_logging = firmware.size() > 4 && (firmware[4] == 'W' || firmware[4] == 'w');
  std::string out;
  Line(out, "    LUN                                      Uses             Used by");
  Line(out, "%s", kRule);
  Line(out, "%s", "");
  for (const SimUnit& u : subsystem.units) {
    // A unit on a partition gets "(partition)" after what it uses.
    const std::string uses = u.partition ? u.uses + " (partition)" : u.uses;
    Line(out, "  %-42s %-16s %s", u.name.c_str(), uses.c_str(), u.used_by.c_str());
    if (listing == Listing::kBrief) continue;
    Line(out, "        LUN ID: %s", u.lun_id.c_str());
    if (u.identifier.empty()) Line(out, "        NOIDENTIFIER");
    else Line(out, "        IDENTIFIER = %s", u.identifier.c_str());
    Line(out, "        Switches:");
    Line(out, "          %-22s %-22s %s", u.run ? "RUN" : "NORUN",
         u.write_protect ? "WRITE_PROTECT" : "NOWRITE_PROTECT",
         u.read_cache ? "READ_CACHE" : "NOREAD_CACHE");
    Line(out, "          %-22s %s", u.readahead ? "READAHEAD_CACHE" : "NOREADAHEAD_CACHE",
         u.writeback ? "WRITEBACK_CACHE" : "NOWRITEBACK_CACHE");
    // Later firmware reports separate read and write limits; earlier firmware reports one combined
    // limit.
    if (later_firmware) {
      Line(out, "          MAX_READ_CACHED_TRANSFER_SIZE = %d", u.max_read_cached);
      Line(out, "          MAX_WRITE_CACHED_TRANSFER_SIZE = %d", u.max_write_cached);
    } else {
      Line(out, "          MAXIMUM_CACHED_TRANSFER_SIZE = %d", u.max_cached);
    }
    if (u.partition) Line(out, "          PARTITION = %d", u.partition_number);
    Line(out, "        Access:");
    // An empty access list prints ALL.
    if (u.access.empty()) {
      Line(out, "                ALL");
    } else {
      // Two names a line, separated by commas as the controller lists them.
      for (std::size_t i = 0; i < u.access.size(); i += 2) {
        // An odd last name stands alone: A, B, C print as "A, B" and then "C".
        const bool pair = i + 1 < u.access.size();
        Line(out, "                %s%s%s", u.access[i].c_str(), pair ? ", " : "",
             pair ? u.access[i + 1].c_str() : "");
      }
    }
    Line(out, "        State:");
    Line(out, "          %s", u.state.c_str());
    // preferred holds the word that goes before "_CONTROLLER", so "THIS" prints PREFERRED_PATH =
    // THIS_CONTROLLER.
    if (u.preferred.empty()) Line(out, "          NOPREFERRED_PATH");
    else Line(out, "          PREFERRED_PATH = %s_CONTROLLER", u.preferred.c_str());
    Line(out, "        Size:             %lld blocks", u.size);
    // Zero cylinders stands for geometry not yet known.
    if (u.cylinders == 0) {
      Line(out, "        Geometry (C/H/S): NOT YET KNOWN");
    } else {
      Line(out, "        Geometry (C/H/S): ( %d / %d / %d )", u.cylinders, u.heads, u.sectors);
    }
    if (!u.snapshot_of.empty()) Line(out, "        Snapshot of unit %s", u.snapshot_of.c_str());
    if (!u.current_snapshot.empty()) {
      Line(out, "        Current snapshot of this unit: %s", u.current_snapshot.c_str());
    }
    if (u.write_history_log) Line(out, "        Write history log in use");
    // An empty setting shows as "NOT Specified" on host-logging firmware and is left out
    // otherwise; a setting that has a value is always shown.
    const std::string logging = u.host_logging.empty() && host_logging ? "NOT Specified" : u.host_logging;
    if (!logging.empty()) Line(out, "        Host Based Logging %s", logging.c_str());
  }
  return out;
}

std::string ShowRemoteCopies(const SimSubsystem& subsystem, Listing listing) {
  std::string out;
  // With no sets, the reply is that one line, without a header.
  if (subsystem.remote_copies.empty()) {
    Line(out, "No REMOTE_COPY sets");
    return out;
  }
  Line(out, "Name                    Uses             Used by");
  Line(out, "%s", kRule);
  Line(out, "%s", "");
  for (const SimRemoteCopy& r : subsystem.remote_copies) {
    Line(out, "%-23s remote copy      %-15s %s", r.name.c_str(), r.unit.c_str(), r.used_by.c_str());
    if (listing == Listing::kBrief) continue;
    Line(out, "        Reported LUN ID: %s", r.lun_id.c_str());
    Line(out, "        Switches:");
    Line(out, "          OPERATION_MODE = %s", r.operation_mode.c_str());
    Line(out, "          ERROR_MODE = %s", r.error_mode.c_str());
    Line(out, "          FAILOVER_MODE = %s", r.failover_mode.c_str());
    Line(out, "          OUTSTANDING_IOS = %d", r.outstanding_ios);
    Line(out, "        Initiator (%s) is ONLINE", r.initiator.c_str());
    // A set without targets ends its block with "No targets" and skips the target state heading.
    if (r.targets.empty()) {
      Line(out, "        No targets");
      continue;
    }
    Line(out, "        Target state:");
    for (const SimRemoteTarget& t : r.targets) {
      Line(out, "          %s is %s", t.name.c_str(), t.state.c_str());
    }
  }
  return out;
}

std::string ShowAssociations(const SimSubsystem& subsystem, Listing listing) {
  std::string out;
  // As with remote copies, the reply is one line when there are none.
  if (subsystem.associations.empty()) {
    Line(out, "No ASSOCIATIONS");
    return out;
  }
  Line(out, "Name          Association       Uses              Used by");
  Line(out, "%s", kRule);
  Line(out, "%s", "");
  for (const SimAssociation& a : subsystem.associations) {
    Line(out, "%-13s association       %s", a.name.c_str(), At(a.members, 0).c_str());
    // Further members continue on their own lines under the Uses column.
    for (std::size_t i = 1; i < a.members.size(); ++i) Line(out, "%-31s %s", "", a.members[i].c_str());
    if (listing == Listing::kBrief) continue;
    Line(out, "        Switches:");
    Line(out, "          %s", a.fail_all ? "FAIL_ALL" : "NOFAIL_ALL");
    Line(out, "          %s", a.order_all ? "ORDER_ALL" : "NOORDER_ALL");
    if (a.log_unit.empty()) Line(out, "          NOLOG_UNIT");
    else Line(out, "          LOG_UNIT = %s", a.log_unit.c_str());
  }
  return out;
}

}  // namespace vrel::sim
