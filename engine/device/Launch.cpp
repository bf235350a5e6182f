// SPDX-License-Identifier: MIT
#include "engine/device/Launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine::device {

bool LaunchDetached(std::string_view who, const std::string& program, std::vector<std::string> arguments) {
  std::string name = program;
  std::vector<char*> argv{name.data()};
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    LogError(std::string(who) + ": cannot run " + program + ": " + std::string(std::strerror(error)));
    return false;
  }
  // The program hands its arguments on and ends; reap it off the main thread so no zombie is left.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace engine::device
