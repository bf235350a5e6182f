// SPDX-License-Identifier: MIT
// The classic hub protocol over HTTP for the stand-in: negotiate, connect, reconnect, poll, start, send,
// abort and ping, on longPolling and serverSentEvents, routed by the end of the path ignoring letter case.
//   - negotiate and ping need no token; every other request needs a known transport and a well-formed
//     token, else 400 with the real server's text; connectionData may name only the hub "Event" (500).
//   - longPolling: /connect answers the init frame at once; /poll and /reconnect answer at once when
//     messages wait, else hold the request, writing a space every half KeepAliveTimeout, until a message
//     comes or ConnectionTimeout passes (then an empty frame).
//   - serverSentEvents: "data: initialized", the init frame on /connect, then frames as messages come and
//     "data: {}" every half KeepAliveTimeout.
//   - /send answers {"I":id} at once (or the hub error); the hub answers later through the queue.
//   - /abort ends the receive channel cleanly and the connection gives up its seats.
// When the control interface forgets the connections, held polls end with the reconnect hint (T:1) and
// streams end, as when a server host shuts down, or (CloseMode::Cut) they break off as a dropped network
// link would. The channels of a stopped listener break off.
#pragma once

#include <atomic>
#include <string_view>

#include "tools/standin-server/Connections.h"
#include "tools/standin-server/Hub.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

struct HubTiming {
  // Seconds; 0 turns keep-alives off.
  double keepAliveTimeout = 20;
  double disconnectTimeout = 30;
  double connectionTimeout = 110;
};

class HubEndpoint {
 public:
  HubEndpoint(Connections& connections, Hub& hub, HubTiming timing)
      : connections_(connections), hub_(hub), timing_(timing) {}

  // `base` is the request's path up to the hub's suffix, as the client wrote it ("//signalr"); `suffix`
  // the rest ("/negotiate"); `stopped` the listener's flag.
  void Handle(const httplib::Request& request, httplib::Response& response, std::string_view base,
              std::string_view suffix, const std::atomic<bool>& stopped);

 private:
  void Negotiate(const httplib::Request& request, httplib::Response& response, std::string_view base);
  void Send(const httplib::Request& request, httplib::Response& response, const std::string& id);
  // Answers a long poll now or holds it (see above).
  void Hold(httplib::Response& response, const Receiver& receiver, const std::atomic<bool>& stopped);
  void Stream(httplib::Response& response, const Receiver& receiver, bool init,
              const std::atomic<bool>& stopped);

  Connections& connections_;
  Hub& hub_;
  const HubTiming timing_;
};

}  // namespace standin
