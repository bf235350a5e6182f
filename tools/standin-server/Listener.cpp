// SPDX-License-Identifier: MIT
#include "tools/standin-server/Listener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>

#include "engine/base/Log.h"

namespace standin {

struct Listener::Instance {
  httplib::Server server;
  std::atomic<bool> stopped{false};
  std::thread thread;
};

Listener::Listener(std::string name, std::size_t threads, Handler handler, std::function<void()> stopping)
    : name_(std::move(name)),
      threads_(threads),
      handler_(std::move(handler)),
      stopping_(std::move(stopping)) {}

Listener::~Listener() {
  Stop();
  Join();
}

void Listener::Join() {
  std::lock_guard lock(mutex_);
  for (const auto& instance : instances_) {
    if (instance->stopped && instance->thread.joinable()) {
      instance->thread.join();
    }
  }
}

bool Listener::Start(int port) {
  std::lock_guard lock(mutex_);
  if (!instances_.empty() && !instances_.back()->stopped) {
    engine::LogError("standin: the " + name_ + " port already listens");
    return false;
  }
  auto instance = std::make_unique<Instance>();
  Instance& current = *instance;
  httplib::Server& server = current.server;
  const std::size_t threads = threads_;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // SO_REUSEADDR only: the default also sets SO_REUSEPORT, which would let two stand-ins share a port.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Replies go out in several writes (head, then body chunks); Nagle's algorithm would hold the later ones
  // back until the client's delayed acknowledgement.
  server.set_tcp_nodelay(true);
  // Idle connections close soon, so a stopped port lets go of its clients quickly.
  server.set_keep_alive_timeout(2);
  const auto serve = [this, &current](const httplib::Request& request, httplib::Response& response) {
    if (current.stopped) {
      response.status = 503;
      response.set_header("Connection", "close");
      response.set_content("Service unavailable: the stand-in's port is stopped",
                           "text/plain; charset=UTF-8");
      return;
    }
    handler_(request, response, current.stopped);
  };
  server.Get(".*", serve);
  server.Post(".*", serve);
  server.Put(".*", serve);
  server.Delete(".*", serve);
  server.Options(".*", serve);
  server.set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        engine::LogError("standin: the " + name_ + " port failed on " + request.method + " " + request.path);
        response.status = 500;
        response.set_content("Internal error", "text/plain; charset=UTF-8");
      });
  const int wanted = port != 0 ? port : port_;
  const int bound = wanted != 0 ? (server.bind_to_port("127.0.0.1", wanted) ? wanted : -1)
                                : server.bind_to_any_port("127.0.0.1");
  if (bound <= 0) {
    engine::LogError("standin: cannot listen on 127.0.0.1:" + std::to_string(wanted) + " for the " + name_ +
                     " port");
    return false;
  }
  port_ = bound;
  current.thread = std::thread([&server] { server.listen_after_bind(); });
  // stop() does nothing before the accept loop runs, so a stop right after this start must find it running.
  for (int i = 0; i < 5000 && !server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  instances_.push_back(std::move(instance));
  return true;
}

void Listener::Stop() {
  std::lock_guard lock(mutex_);
  if (instances_.empty() || instances_.back()->stopped) {
    return;
  }
  Instance& current = *instances_.back();
  current.stopped = true;
  current.server.stop();
  if (stopping_) {
    stopping_();
  }
}

bool Listener::Listening() const {
  std::lock_guard lock(mutex_);
  return !instances_.empty() && !instances_.back()->stopped;
}

int Listener::Port() const {
  std::lock_guard lock(mutex_);
  return port_;
}

}  // namespace standin
