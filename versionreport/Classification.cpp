/*
 * Turns the configuration flags and the drivers found into the three classifications that the
 * dialog and the report share. Multipath outranks single path and transparent. When no flag is
 * set, the second adapter alone still gives Multi Path.
 */
#include "versionreport/Classification.h"

ConfigurationType ClassifyConfigurationType(const ConfigurationFlags& flags, DriversFound found) {
  if (flags.multipath) return ConfigurationType::MultiPath;
  if (flags.single_path && flags.transparent) return ConfigurationType::SinglePathAndTransparent;
  if (flags.single_path) return ConfigurationType::SinglePath;
  if (flags.transparent) return ConfigurationType::Transparent;
  return found.second_adapter ? ConfigurationType::MultiPath : ConfigurationType::NotAvailable;
}

ExtendedConfiguration ClassifyExtendedConfiguration(const ConfigurationFlags& flags, DriversFound found) {
  if (flags.queue_depth_15 && found.adapter) return ExtendedConfiguration::Enabled;
  // NotAvailable results only when the second adapter is found without the first, and the same
  // rule holds for topology below.
  if (found.adapter || !found.second_adapter) return ExtendedConfiguration::Disabled;
  return ExtendedConfiguration::NotAvailable;
}

Topology ClassifyTopology(const ConfigurationFlags& flags, DriversFound found) {
  if (flags.topology_auto && found.adapter) return Topology::Auto;
  if (found.adapter || !found.second_adapter) return Topology::Switch;
  return Topology::NotAvailable;
}
