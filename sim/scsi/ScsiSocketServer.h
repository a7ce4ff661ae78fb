// Serves a SCSI pass-through target to other processes of this user on a local socket (see
// platform/win/ScsiWire.h), one thread a caller, one request at a time on the target. The
// handles a caller opened are closed when it hangs up; a malformed request hangs it up.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/ScsiPassThrough.h"

namespace vrel::sim {

class ScsiSocketServer {
 public:
  explicit ScsiSocketServer(ScsiPassThrough& target);
  ~ScsiSocketServer();
  ScsiSocketServer(const ScsiSocketServer&) = delete;
  ScsiSocketServer& operator=(const ScsiSocketServer&) = delete;

  // Listens at the path (an old socket file there is replaced, no other file); false when it
  // cannot.
  bool Start(const std::string& path);
  // Hangs up every caller, waits for their threads and removes the socket file.
  void Stop();
  // The callers connected now (a caller's handles are closed before it leaves the count).
  int Callers() const;

 private:
  void AcceptLoop();
  void Serve(int fd, std::uint64_t caller);
  // Joins the threads of the callers that hung up.
  void JoinFinished();
  // The answer to one request; false for a malformed one.
  bool Answer(const std::vector<BYTE>& request, std::set<ScsiHandle>& opened, std::vector<BYTE>& answer);

  ScsiPassThrough& target_;
  std::mutex target_lock_;
  mutable std::mutex lock_;
  std::string path_;
  int listener_ = -1;
  bool stopping_ = false;
  std::vector<int> callers_;
  std::map<std::uint64_t, std::thread> threads_;
  std::vector<std::uint64_t> finished_;
  std::uint64_t next_caller_ = 0;
  std::thread accept_thread_;
};

}  // namespace vrel::sim
