/*
 * Sends a simulated controller the show lines of a full acquisition, in that order, and frames
 * each reply as the transport would before handing it to the matching CSubsystemData parser.
 */
#include "sim/controller/SimParse.h"

namespace vrel::sim {

void ParseSimulatedReplies(SimController& controller, CSubsystemData& data, const ReplyFraming& framing) {
  auto run = [&](const char* line) {
    return CString((framing.echo ? std::string(line) + "\r\n" : "") + controller.Execute("", line) + framing.end);
  };
  data.ParseController(run("sho this"), "this");
  // OTHER is asked for only on a dual subsystem, since a single controller answers that query with
  // an error.
  if (controller.Config().dual) data.ParseController(run("sho other"), "other");
  data.ParseReleaseVersion(run("show release_version"));
  data.ParseHostConnections(run("sho connection full"));
  data.ParseDevices(run("sho device full"));
  data.ParseStoragesets(run("sho stor full"));
  data.ParseUnits(run("sho unit full"));
  run("clear_errors cli");
  data.ParseRemoteCopySets(run("show remote full"));
  data.ParseAssociations(run("show association full"));
}

}  // namespace vrel::sim
