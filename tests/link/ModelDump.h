// The fixed fields of every record of a model as text, to compare two models.
#pragma once

#include <string>

#include "model/SubsystemRecord.h"

namespace vrel::test {

// Appends one line per record: the kind, a colon, then " name=value" for each field. A null record
// still gives a bare "kind:" line, so two dumps with different numbers of slots differ even where
// the slots are empty.
template <typename Record>
void DumpRecords(const std::vector<std::unique_ptr<Record>>& records, const char* kind, std::string& out) {
  for (const auto& record : records) {
    out += kind;
    out += ":";
    if (record) {
      for (const CFieldPair& field : record->Fields()) out += " " + field.name.Str() + "=" + field.value.Str();
    }
    out += "\n";
  }
}

// Sections come in a fixed order (count line, controllers, hosts, devices, sets, units, remote
// copies, then associations), so two models compare equal only when every section matches line for
// line.
inline std::string DumpModel(const CSubsystemRecord& root) {
  std::string out = "controllers " + std::to_string(root.controller_count) + "\n";
  DumpRecords(root.controllers, "controller", out);
  DumpRecords(root.host_connections, "host", out);
  DumpRecords(root.devices, "device", out);
  DumpRecords(root.storagesets, "set", out);
  DumpRecords(root.units, "unit", out);
  DumpRecords(root.remote_copy_sets, "remote copy", out);
  // Associations are keyed by name and come out in the map's own iteration order; each line
  // carries the key in place of a kind.
  for (const auto& [name, association] : root.associations) {
    out += "association " + name.Str() + ":";
    for (const CFieldPair& field : association->Fields()) out += " " + field.name.Str() + "=" + field.value.Str();
    out += "\n";
  }
  return out;
}

}  // namespace vrel::test
