// SPDX-License-Identifier: MIT
// One HTTP port on 127.0.0.1 served by cpp-httplib on its own threads. It can be stopped (new connections
// are refused; a request that still arrives on a connection opened before is answered 503 and closed, and
// held polls and streams end) and started again, on the same port. Each start serves through a fresh
// server object; stopped ones finish their requests in the background and are joined by the destructor.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class Listener {
 public:
  using Handler =
      std::function<void(const httplib::Request&, httplib::Response&, const std::atomic<bool>& stopped)>;

  // `threads` bounds the requests served at once (each held poll and each stream takes one). `stopping`
  // runs after the stop flag is set, to wake what waits on it.
  Listener(std::string name, std::size_t threads, Handler handler, std::function<void()> stopping);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Binds 127.0.0.1:`port` (0: any free port, or the port of the last start when there was one) and
  // serves; false, with a logged error, when the port cannot be bound or it already listens.
  bool Start(int port);
  void Stop();
  // Waits for the stopped servers' last requests to end.
  void Join();
  bool Listening() const;
  int Port() const;

 private:
  struct Instance;

  const std::string name_;
  const std::size_t threads_;
  const Handler handler_;
  const std::function<void()> stopping_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Instance>> instances_;
  int port_ = 0;
};

}  // namespace standin
