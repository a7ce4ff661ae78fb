// The decisions the dialog and the report share: which configuration type, extended
// configuration and topology the flags and the drivers found give. Each caller words them.
#pragma once

#include "versionreport/DriverProbe.h"

enum class ConfigurationType { MultiPath, SinglePathAndTransparent, SinglePath, Transparent, NotAvailable };
enum class ExtendedConfiguration { Enabled, Disabled, NotAvailable };
enum class Topology { Auto, Switch, NotAvailable };

struct DriversFound {
  bool adapter = false;
  bool second_adapter = false;
};

ConfigurationType ClassifyConfigurationType(const ConfigurationFlags& flags, DriversFound found);
ExtendedConfiguration ClassifyExtendedConfiguration(const ConfigurationFlags& flags, DriversFound found);
Topology ClassifyTopology(const ConfigurationFlags& flags, DriversFound found);
