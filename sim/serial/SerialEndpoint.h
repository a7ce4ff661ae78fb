// A controller's maintenance port on a pseudo-terminal: echoes what it receives, forwards
// each line ended by a carriage return to a CLI endpoint and writes the reply in bursts.
// It can go silent, stream text on its own, or hang up.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CliEndpoint.h"

namespace vrel::sim {

class SerialEndpoint {
 public:
  // The subsystem passed to the CLI endpoint is its first one (empty when it lists none).
  explicit SerialEndpoint(CliEndpoint& cli);
  ~SerialEndpoint();
  SerialEndpoint(const SerialEndpoint&) = delete;
  SerialEndpoint& operator=(const SerialEndpoint&) = delete;

  // Opens the pseudo-terminal and starts answering; false when no terminal could be had.
  bool Start();
  // The terminal's device path, the port name a host opens.
  const std::string& DevicePath() const { return device_path_; }

  // The reply is written in this many parts with a pause of pause_ms before each further part
  // (the echo goes out at once).
  void SetBursts(int parts, int pause_ms);
  // Paces what the port writes to a line of that many bits per second (10 bits a byte);
  // 0 writes at once.
  void SetLineRate(int bits_per_second);
  // A silent port reads but neither echoes nor answers.
  void SetSilent(bool silent);
  // Writes the text again and again, pause_ms apart, until StopStream.
  void StartStream(const std::string& text, int pause_ms);
  void StopStream();
  // Closes the terminal's controlling side: the host's line reads fail from then on.
  void HangUp();

  // Every byte received so far, and the lines forwarded (without their carriage return).
  std::string Received() const;
  std::vector<std::string> Lines() const;

 private:
  void Serve();
  void ReadInput();
  void HandleByte(char c);
  void Wake();
  bool TakeWake();
  void Answer(const std::string& line);
  void Send(const std::string& text);
  // Writes the text as fast as the terminal takes it.
  void Write(const std::string& text);
  // False when stopped during the pause.
  bool Pause(int ms);

  CliEndpoint& cli_;
  std::string subsystem_;
  std::string device_path_;
  int master_fd_ = -1;
  int slave_fd_ = -1;
  int wake_fd_ = -1;
  std::thread server_;
  mutable std::mutex lock_;
  std::string received_;
  std::vector<std::string> lines_;
  std::string pending_line_;
  int parts_ = 1;
  int pause_ms_ = 0;
  int line_rate_ = 0;
  std::atomic<bool> silent_{false};
  std::string stream_text_;
  int stream_pause_ms_ = 0;
  std::atomic<bool> streaming_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> hang_up_{false};
  std::atomic<bool> hung_up_{false};
};

}  // namespace vrel::sim
