// SPDX-License-Identifier: MIT
// The public port's routes, by path prefix: the hub at "/signalr" (also reached as "//signalr", the form
// the client builds from its server address), the API channel at the path of APIBaseURL, and later the
// remote calls and back-office endpoints. Runs of slashes read as one and letter case is ignored; the
// first route whose prefix matches whole segments takes the request, and anything else is a 404.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class Router {
 public:
  // `base` is the request's path as written up to the end of the prefix, `rest` what follows it.
  using Handler = std::function<void(const httplib::Request&, httplib::Response&, std::string_view base,
                                     std::string_view rest, const std::atomic<bool>& stopped)>;

  // `prefix` such as "/signalr"; "/" takes every path.
  void Add(std::string prefix, Handler handler);
  void Dispatch(const httplib::Request& request, httplib::Response& response,
                const std::atomic<bool>& stopped) const;

 private:
  struct Route {
    std::string prefix;
    Handler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace standin
