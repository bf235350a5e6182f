// SPDX-License-Identifier: MIT
#include "engine/net/CurlTransport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"

namespace engine::net {
namespace {

// Where libcurl's write callback puts the bytes of the body: those of a stream's 2xx response wait in
// `streamed` for the pump to hand them on outside libcurl, everything else is the response's body.
struct BodySink {
  // Lets the callback ask for the status of the response whose bytes it is given.
  CURL* easy = nullptr;
  bool streaming = false;
  std::string body;
  std::string streamed;
};

// The status is read for each block, so the body of a stream's error response, say a 404, goes to
// `body` and reaches the completion instead of onData.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* owner) {
  auto& sink = *static_cast<BodySink*>(owner);
  long status = 0;
  curl_easy_getinfo(sink.easy, CURLINFO_RESPONSE_CODE, &status);
  (sink.streaming && status >= 200 && status <= 299 ? sink.streamed : sink.body).append(data, size * count);
  // Any other count would make libcurl abort the transfer with a write error.
  return size * count;
}

}  // namespace

// One request from Send until Remove, with all that libcurl uses for it. libcurl keeps pointers to
// the sink, the error buffer, the header list and the POST body, so a Transfer must not move in
// memory; it is held by unique_ptr and cannot be copied.
struct CurlTransport::Transfer {
  enum class State { Queued, Running };

  Transfer(HttpRequest request, Completion<HttpResponse> completion)
      : request(std::move(request)), completion(std::move(completion)), easy(curl_easy_init()) {
    sink.easy = easy;
    // The parameter of the same name has been moved from by now, so the member has to be asked.
    sink.streaming = this->request.onData != nullptr;
  }
  ~Transfer() {
    // The easy handle goes first, because it still refers to the form and the header list.
    curl_easy_cleanup(easy);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  HttpRequest request;
  Completion<HttpResponse> completion;
  State state = State::Queued;
  CURL* easy;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  BodySink sink;
  char error[CURL_ERROR_SIZE] = {};
  // No real count of received bytes is -1, so the first look in Pump always differs and progress
  // is reported even at 0 bytes.
  std::int64_t reportedReceived = -1;
  std::int64_t reportedTotal = -1;
};

namespace {

long Milliseconds(double seconds) {
  // At least 1, because libcurl reads a timeout of 0 as "no limit" or "the default": 0.0004
  // seconds would otherwise be cut to 0.
  return std::max(1L, static_cast<long>(seconds * 1000));
}

// False when libcurl refused a part of the request (out of memory, an option it was built without).
bool Prepare(CURL* easy, HttpRequest& request, curl_slist*& headers, curl_mime*& mime, BodySink& sink,
             char* error) {
  // Each step runs only while `ok` holds, so the first refusal skips the later options. What was
  // allocated until then is already in the Transfer's own fields, and its destructor frees it.
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  // Redirects have their own list of protocols, so a server cannot send the request on to another
  // kind of address.
  ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  // With 2 the certificate must also carry the name of the host, not just be signed by a known
  // authority.
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  // Keeps libcurl from using signals for its timeouts, which does not go well with several
  // threads.
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  // Zero or less means no limit on the whole transfer; the time to connect is still limited below.
  const long timeout = request.timeoutSeconds > 0 ? Milliseconds(request.timeoutSeconds) : 0L;
  ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds)) ==
                 CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error) == CURLE_OK;
  for (const HttpHeader& header : request.headers) {
    curl_slist* more = curl_slist_append(headers, (header.name + ": " + header.value).c_str());
    ok = ok && more != nullptr;
    // On failure curl_slist_append returns null and leaves the old list alone, so the old head is
    // kept for the destructor to free.
    headers = more != nullptr ? more : headers;
  }
  if (request.method == HttpMethod::Post) {
    // The body goes with the request: libcurl would otherwise hold a larger one back for the server's 100
    // Continue, a frame or more later.
    curl_slist* more = curl_slist_append(headers, "Expect:");
    ok = ok && more != nullptr;
    headers = more != nullptr ? more : headers;
  }
  if (request.method == HttpMethod::Post && request.parts.empty()) {
    if (!request.contentType.empty()) {
      curl_slist* more = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
      ok = ok && more != nullptr;
      headers = more != nullptr ? more : headers;
    }
    // The explicit size lets the body hold zero bytes; libcurl would otherwise measure it with
    // strlen.
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(request.body.size())) == CURLE_OK;
    // libcurl does not copy these bytes, so `request.body` must stay unchanged until the transfer
    // is removed.
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK;
  } else if (request.method == HttpMethod::Post) {
    mime = curl_mime_init(easy);
    ok = ok && mime != nullptr;
    for (const HttpFormPart& part : request.parts) {
      // Once a step has failed, `added` is null and `ok` stays false for the remaining parts.
      curl_mimepart* added = ok ? curl_mime_addpart(mime) : nullptr;
      ok = added != nullptr && curl_mime_name(added, part.name.c_str()) == CURLE_OK &&
           curl_mime_data(added, part.data.data(), part.data.size()) == CURLE_OK &&
           (part.fileName.empty() || curl_mime_filename(added, part.fileName.c_str()) == CURLE_OK) &&
           (part.contentType.empty() || curl_mime_type(added, part.contentType.c_str()) == CURLE_OK);
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime) == CURLE_OK;
  }
  // The list is not copied either, which is why the Transfer owns it.
  return ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
}

}  // namespace

CurlTransport::CurlTransport() : multi_(curl_multi_init()) {
  ENGINE_VERIFY(multi_ != nullptr);
}

CurlTransport::~CurlTransport() {
  // Remove erases the entry, so the loop takes the last one until none is left. The multi handle
  // is cleaned up only after the easy handles are gone, the order libcurl asks for.
  while (!transfers_.empty()) {
    Transfer& transfer = *transfers_.back();
    if (!transfer.completion.IsAbandoned()) {
      transfer.completion.Complete(HttpResponse::Failed(HttpFailure::Cancelled, "transport shut down"));
    }
    Remove(transfer);
  }
  curl_multi_cleanup(multi_);
}

// The completion is called from here only when the request cannot be prepared, and then before
// Send returns. All other results wait for Pump, which alone reads libcurl's messages.
void CurlTransport::Send(HttpRequest request, Completion<HttpResponse> completion) {
  App::Current().Part<HttpPump>();
  auto transfer = std::make_unique<Transfer>(std::move(request), std::move(completion));
  if (transfer->easy == nullptr || !Prepare(transfer->easy, transfer->request, transfer->headers,
                                            transfer->mime, transfer->sink, transfer->error)) {
    LogWarning("HTTP: libcurl could not prepare the request to " + transfer->request.url);
    transfer->completion.Complete(HttpResponse::Failed(HttpFailure::Network, "request not prepared"));
    return;
  }
  // Lets Pump find the Transfer from the handle in a message. The pointer stays good when the list
  // grows, since only the unique_ptr moves.
  curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
  Start(*transfer);
  transfers_.push_back(std::move(transfer));
  // Only libcurl's own callbacks run in here, which keep what comes for the pump. libcurl looks at a new
  // connection again only in its next perform: one to a near server is up by then, and the request goes
  // out now instead of at the next frame.
  int running = 0;
  for (int look = 0; look < 2; ++look) {
    curl_multi_perform(multi_, &running);
  }
}

void CurlTransport::Start(Transfer& transfer) {
  // When libcurl does not take the handle the transfer stays Queued, and each Pump tries again.
  transfer.state = curl_multi_add_handle(multi_, transfer.easy) == CURLM_OK ? Transfer::State::Running
                                                                            : Transfer::State::Queued;
}

// One round of work: drops abandoned transfers, starts queued ones, lets libcurl move data,
// finishes those that are done, and then hands stream bytes and progress of the others to their
// handlers.
void CurlTransport::Pump() {
  for (std::size_t i = 0; i < transfers_.size();) {
    Transfer& transfer = *transfers_[i];
    if (transfer.completion.IsAbandoned()) {
      Remove(transfer);
      // The next transfer has moved into this index, so `i` stays.
      continue;
    }
    if (transfer.state == Transfer::State::Queued) {
      Start(transfer);
    }
    ++i;
  }
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    void* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    // The result is passed by value because Finish removes the handle, after which the message is
    // no longer valid.
    Finish(*static_cast<Transfer*>(owner), message->data.result);
  }
  // Stream bytes and progress outside libcurl's callbacks and over a list, so that a handler may send more
  // requests.
  std::vector<Transfer*> moved;
  for (const std::unique_ptr<Transfer>& transfer : transfers_) {
    curl_off_t received = 0;
    // libcurl also gives -1 while the length is unknown, and the progress handler receives it as
    // it is.
    curl_off_t total = -1;
    curl_easy_getinfo(transfer->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    const bool progressed = transfer->request.progress &&
                            (received != transfer->reportedReceived || total != transfer->reportedTotal);
    if (progressed) {
      transfer->reportedReceived = received;
      transfer->reportedTotal = total;
    }
    if (progressed || !transfer->sink.streamed.empty()) {
      moved.push_back(transfer.get());
    }
  }
  for (Transfer* transfer : moved) {
    // A handler called earlier in this loop may have abandoned this transfer. It stays in the list
    // until the next Pump, so the pointer is still good.
    if (transfer->completion.IsAbandoned()) {
      continue;
    }
    Deliver(*transfer);
    if (transfer->request.progress) {
      transfer->request.progress(transfer->reportedReceived, transfer->reportedTotal);
    }
  }
}

void CurlTransport::WaitForActivity(double seconds) {
  // Returns early when a connection has something to do, but moves no data itself; that takes a
  // Pump afterwards.
  curl_multi_poll(multi_, nullptr, 0, static_cast<int>(Milliseconds(seconds)), nullptr);
}

void CurlTransport::Finish(Transfer& transfer, CURLcode result) {
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  if (!transfer.completion.IsAbandoned()) {
    // The last stream bytes go out before the completion, so onData has seen the whole body by
    // then.
    Deliver(transfer);
  }
  if (result == CURLE_OK && transfer.request.progress) {
    curl_off_t received = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    // The received count serves as the total too, so the last report reads as complete even when
    // the server gave no length.
    transfer.request.progress(received, received);
  }
  HttpResponse response;
  response.statusCode = static_cast<int>(status);
  if (result == CURLE_OK) {
    // A failed transfer leaves the response's body empty, even if part of it came in; an error
    // status keeps its body.
    response.body = std::move(transfer.sink.body);
    if (status < 200 || status > 299) {
      response.failure = HttpFailure::Status;
      response.error = "HTTP status " + std::to_string(status);
    }
  } else {
    response.failure = result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::Timeout : HttpFailure::Network;
    // The buffer stays empty when libcurl has no details, and the general text for the code is
    // used then.
    response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(result);
  }
  // Asked again, because the handlers called above may have abandoned the request.
  if (!transfer.completion.IsAbandoned()) {
    transfer.completion.Complete(std::move(response));
  }
  Remove(transfer);
}

void CurlTransport::Deliver(Transfer& transfer) {
  if (!transfer.sink.streamed.empty()) {
    // The buffer is emptied before the handler runs, so no byte is delivered twice. Only a request
    // with onData ever fills it, so the handler is set here.
    transfer.request.onData(std::exchange(transfer.sink.streamed, {}));
  }
}

// Destroys the Transfer, so the caller's reference is dead afterwards. The handle has to leave the
// multi handle before the destructor cleans it up.
void CurlTransport::Remove(Transfer& transfer) {
  if (transfer.state == Transfer::State::Running) {
    curl_multi_remove_handle(multi_, transfer.easy);
  }
  const auto slot =
      std::find_if(transfers_.begin(), transfers_.end(),
                   [&](const std::unique_ptr<Transfer>& held) { return held.get() == &transfer; });
  ENGINE_VERIFY(slot != transfers_.end());
  transfers_.erase(slot);
}

}  // namespace engine::net
